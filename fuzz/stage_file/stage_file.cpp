// A stage file behind 24 bytes of query arguments: the stage reader on the
// file, then the map queries and the sand fills at the cells and rectangles
// the arguments choose.
//   0   x, y             int32 each: the rectangle's position
//   8   left, right      int16 each
//   12  top, bottom      int16 each
//   16  flags            int16: map-check flags
//   18  scroll y         int16
//   20  column, row      int16 each: the sand fill's start cell
//   24  the stage file

#include "app/stagedraw/MapCells.h"
#include "app/stagedraw/StageDrawContext.h"
#include "archive/LittleEndian.h"
#include "platform/NullKit.h"
#include "support/MemorySource.h"
#include "world/map/ByteSource.h"
#include "world/map/LoneMapWorld.h"
#include "world/map/MapCheck.h"
#include "world/map/StageFile.h"

namespace {

// The second player kind, so its own map rules are reached too.
struct FuzzWorld : YMB::LoneMapWorld {
  FuzzWorld() { kind = YMB::PlayerKind::Second; }
};

// The input's numbers are little-endian, as the game's files are.
int Int32At(const std::uint8_t* at) { return static_cast<std::int32_t>(YMB::Archive::LoadU32(at)); }
int Int16At(const std::uint8_t* at) { return static_cast<std::int16_t>(YMB::Archive::LoadU16(at)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static YMB::NullKit kit;
  static YMB::ScopedKit installed(kit);
  constexpr std::size_t kArguments = 24;
  if (size < kArguments) return 0;
  const int x = Int32At(data), y = Int32At(data + 4);
  const int left = Int16At(data + 8), right = Int16At(data + 10);
  const int top = Int16At(data + 12), bottom = Int16At(data + 14);
  const int flags = Int16At(data + 16);
  const int column = Int16At(data + 20), row = Int16At(data + 22);

  FuzzWorld world;
  world.viewY = Int16At(data + 18);
  YMB::MapData::MemorySource source(data + kArguments, size - kArguments);
  YMB::StageFile::Header header;
  if (YMB::StageFile::ReadHeader(source, header).accepted()) {
    world.map.memory().allocateMapMemory(header.height, header.width);
    YMB::StageFile::ReadLayers(source, header, world.map.memory(), nullptr);
    world.record = header;
    YMB::StageFile::AlignStartX(header.startX);
    YMB::StageFile::AlignStartY(header.startY);
  }
  world.playerRecord.x = x;
  world.playerRecord.y = y;
  world.playerRecord.lastStepDirection = flags & 7;
  world.playerRecord.moveState = YMB::Player::MoveState::Ground;
  world.playerRecord.vx = (flags & 8) != 0 ? -4.0 : 0.5;
  for (const YMB::MapSubject& subject :
       {YMB::MapSubject{YMB::MapSubjectKind::Npc}, YMB::MapSubject::Player(), YMB::MapSubject{}}) {
    YMB::MapCheck::CheckRect(world, subject, x, y, left, right, top, bottom, 0, flags);
    YMB::MapCheck::CheckWater(world, subject, x, y, left, right, top, bottom, flags & 1, (flags >> 1) & 1,
                              (flags >> 2) & 1);
  }
  YMB::MapCheck::RectHasOChip(world, x, y, left, right, top, bottom);
  YMB::MapCheck::GetCenterChip(world, x, y, left, right, top, bottom);
  YMB::MapCheck::GetWaterChip(world, column, row, 0, 0, 1);
  YMB::MapCheck::GetChip(world, row, column, flags);
  YMB::MapCheck::IsFallChip(world, row, column);
  YMB::MapCheck::MarkSandDeath(world, column, row);
  YMB::MapCheck::UnmarkSandDeath(world, column, row);
  const YMB::Draw::MapCells cells(world.map.drawView(world.record));
  cells.chip(YMB::Draw::ChipLayer::Front, column, row);
  cells.isOpaqueFrontChip(column, row);
  return 0;
}
