#pragma once
// What the scene directors share beyond the figures' conventions: the camera
// step they take off the scroll, the darkness over the screen, the talk
// flags the talk text raises, counters that hold on a frame while a talk
// runs, the music, and the player they pose.

#include "enemy/EnemyStatic.h"
#include "world/map/MapMath.h"

namespace YMB {

class ICtx;
class ICtxEnemy;

namespace Event {

// The camera step of the directors; applied after each of their frames.
int& CameraStep();
void ApplyCameraStep();

// Both camera steps (the vertical one, which no director sets, as well).
void ApplyCameraSteps();

// The darkness over the whole screen: 1 black, 0 clear.
float& Darkness(ICtx& ctx);
// Lowers it by `step`; true once it has fallen below 0 (then held at 0).
bool Brighten(ICtx& ctx, float step);
// Raises it by `step`; true once it has reached 1 (then held at 1).
bool Darken(ICtx& ctx, float step);

// Talk flag n, 0 for a number past the table.
int TalkFlag(int n);
void RaiseTalkFlag(int n);
bool TalkRunning();

// A counter that holds: at frame `at`, while `holding`, the counter is set
// back by one so the same frame comes again after the step's count.
void HoldAt(EnemyTask& enemy, int at, bool holding);

// Every music start of the directors: from its beginning, looping.
void StartMusic(const char* name);
void FadeOutMusic();

// The story openings' shared fade-in, one frame of step 1: from frame
// `from` the darkness falls by `step`; at frame 100 the music comes back at
// full volume. True once the screen is clear.
bool OpeningFade(EnemyTask& director, ICtx& ctx, int from, float step);
// The shared close, steps 305, 11 and 13: from frame `from` of step 305 the
// screen darkens, then the music fades and the scene is asked to go on.
// False when the director is in none of them.
bool CloseScene(EnemyTask& director, ICtxEnemy& ctx, int from);

// The column of a ping-pong animation of n columns, `interval` frames each,
// at frame `count`: 0, 1, .., n - 1, n - 2, .., 1 and again.
using Math::PingPongFrame;

// The player's centre on the screen.
double PlayerScreenCentre();
void PlayerFaces(int way);

}  // namespace Event
}  // namespace YMB
