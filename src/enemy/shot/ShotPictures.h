#pragma once
// The pictures and sounds of the built-in enemy shots by file name: the
// common set the game loads at start, else the fixed variable the stage's
// preload fills.

namespace YMB::EnemyShot {

// "s001.bmp": under "data/common/graphic/shot/" (or "effect/" for the
// effect pictures); never null (a variable never loaded draws nothing).
const int* Picture(const char* fileName);
// "enemy/e10600.bmp" and other pictures by their path under "data/common/graphic/".
const int* PictureAt(const char* path);
// "s003.wav": a common sound, else the fixed variable of
// "data/common/sound/" + name.
const int* Sound(const char* fileName);

}  // namespace YMB::EnemyShot
