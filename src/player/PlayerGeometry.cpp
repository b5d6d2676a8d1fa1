#include "player/PlayerGeometry.h"

#include "player/Numbers.h"

namespace YMB::PlayerGeometry {

int PosX(const PlayerRecord& record) { return Numbers::Trunc(record.x); }
int PosY(const PlayerRecord& record) { return Numbers::Trunc(record.y); }

int HitLeftOffset(const PlayerRecord& record) { return record.hitLeft; }
int HitRightOffset(const PlayerRecord& record) { return record.hitRight; }

int HitTopOffset(const PlayerRecord& record) {
  return record.reversedGravityF ? record.height - record.hitBottom : record.hitTop;
}

int HitBottomOffset(const PlayerRecord& record) {
  return record.reversedGravityF ? record.height - record.hitTop : record.hitBottom;
}

int HitCenterXUnmirrored(const PlayerRecord& record) {
  return PosX(record) + record.hitLeft + (record.hitRight - record.hitLeft) / 2;
}

int HitCenterXMirrored(const PlayerRecord& record) {
  return PosX(record) + record.width - record.hitRight + (record.hitRight - record.hitLeft) / 2;
}

int HitCenterX(const PlayerRecord& record) {
  return record.way != 0 ? HitCenterXMirrored(record) : HitCenterXUnmirrored(record);
}

int HitCenterY(const PlayerRecord& record) {
  return PosY(record) + record.hitTop + (record.hitBottom - record.hitTop) / 2;
}

int CenterX(const PlayerRecord& record) { return PosX(record) + record.width / 2; }
int CenterY(const PlayerRecord& record) { return PosY(record) + record.height / 2; }

Square BoxRect(const PlayerRecord& record) {
  return {PosX(record), PosY(record), PosX(record) + record.width, PosY(record) + record.height};
}

Square HitRect(const PlayerRecord& record) {
  return {PosX(record) + HitLeftOffset(record), PosY(record) + HitTopOffset(record),
          PosX(record) + HitRightOffset(record), PosY(record) + HitBottomOffset(record)};
}

}  // namespace YMB::PlayerGeometry
