#pragma once
// The player's box and hit box as the character operations answer them, from
// the player record: the player task and the demo figure share them.

#include "app/state/PlayerRecord.h"
#include "app/state/Square.h"

namespace YMB::PlayerGeometry {

int PosX(const PlayerRecord& record);
int PosY(const PlayerRecord& record);
// Never mirrored.
int HitLeftOffset(const PlayerRecord& record);
int HitRightOffset(const PlayerRecord& record);
// Under reversed gravity the vertical pair is read mirrored in the frame.
int HitTopOffset(const PlayerRecord& record);
int HitBottomOffset(const PlayerRecord& record);
int HitCenterY(const PlayerRecord& record);
int CenterX(const PlayerRecord& record);
int CenterY(const PlayerRecord& record);
Square BoxRect(const PlayerRecord& record);
// {left, top, right, bottom} of the hit box in world pixels.
Square HitRect(const PlayerRecord& record);

}  // namespace YMB::PlayerGeometry
