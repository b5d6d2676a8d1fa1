#pragma once
// What the digit-coded platforms share: their set-up by size, their pictures,
// the speed toward a facing, and the map cell they return to.

#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/gimmicks/PlatformDigits.h"

namespace YMB::Gimmick {

const int* PlatformPicture(PlatformImage image);
// A floor picture's variant ("_left.bmp", "_down.bmp" ...).
const int* FloorVariant(const char* suffix);

// Size and picture by T, a moving wall on the wall layer that takes the
// facing digit's directions; K = 1 crushes.
void SetUpPlatform(EnemyStatic& platform, ICtx& ctx, const GimmickDigits& digits, bool wall, int firstStep = 1);
// Size, hit box and picture by T (after a platform was hidden).
void TakePlatformSize(EnemyStatic& platform, const GimmickDigits& digits);

// +speed toward the facing (right, or down), -speed against it.
double Toward(int direction, int speed);

// The top-left of the map cell the platform came from, or where it was set
// up when no cell placed it.
Point HomeCell(const EnemyStatic& platform);

// The box is wholly off the screen (left, right, above) or its top lies
// below screen y `bottomLimit`.
bool LeftScreen(const EnemyStatic& platform, int bottomLimit);

}  // namespace YMB::Gimmick
