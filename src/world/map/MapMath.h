#pragma once
// Small math shared by the player, enemy and shot movement code.

namespace YMB::Math {

// Frame of a ping-pong animation (frames 4: 0, 1, 2, 3, 2, 1, 0, ...), one
// step every `interval` counts. 0 for frames < 2 or interval < 1.
int PingPongFrame(int count, int frames, int interval);
// 2, 1, 0, 2, 1, 0 ... changing every 4 counts.
int FrameCycle3(int count);
// x facing right (way 1), -x facing left (way 0).
double ApplyWay(double x, int way);
// which 0: trunc(length x cos angle), 1: trunc(length x sin angle), else 0;
// the cosine or sine is rounded to float first.
int ScaledTrig(int which, float angle, float length);
double Distance(double x1, double y1, double x2, double y2);
// One correction into 0 .. 2 pi (2 pi as a float).
float WrapRadian(float angle);
void AddRadian(float& angle, float delta);

}  // namespace YMB::Math
