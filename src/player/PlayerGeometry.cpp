/*
 * Derives the player's pixel boxes from the record without changing it. Offsets are added to the
 * truncated position, so the rectangles and centres agree on the same whole pixel.
 */
#include "player/PlayerGeometry.h"

#include "player/Numbers.h"

namespace YMB::PlayerGeometry {

int PosX(const PlayerRecord& record) { return Numbers::Trunc(record.x); }
int PosY(const PlayerRecord& record) { return Numbers::Trunc(record.y); }

int HitLeftOffset(const PlayerRecord& record) { return record.hitLeft; }
int HitRightOffset(const PlayerRecord& record) { return record.hitRight; }

// Mirroring swaps the roles of the two offsets: with a height of 96, top 50 and bottom 95 become 1
// and 46, so the top stays the smaller number.
int HitTopOffset(const PlayerRecord& record) {
  return record.reversedGravityF ? record.height - record.hitBottom : record.hitTop;
}

int HitBottomOffset(const PlayerRecord& record) {
  return record.reversedGravityF ? record.height - record.hitTop : record.hitBottom;
}

int HitCenterY(const PlayerRecord& record) {
  return PosY(record) + record.hitTop + (record.hitBottom - record.hitTop) / 2;
}

int CenterX(const PlayerRecord& record) { return PosX(record) + record.width / 2; }
int CenterY(const PlayerRecord& record) { return PosY(record) + record.height / 2; }

// The full frame of the picture, which reversed gravity does not change, unlike the hit box.
Square BoxRect(const PlayerRecord& record) {
  return {PosX(record), PosY(record), PosX(record) + record.width, PosY(record) + record.height};
}

Square HitRect(const PlayerRecord& record) {
  return {PosX(record) + HitLeftOffset(record), PosY(record) + HitTopOffset(record),
          PosX(record) + HitRightOffset(record), PosY(record) + HitBottomOffset(record)};
}

}  // namespace YMB::PlayerGeometry
