/*
 * Drives stage loading from files written into a working folder and checks the result code, the
 * header record, the cells, the log and the kit's clock. A typical test encodes a stage, perhaps
 * damages it, sets the load inputs, loads, and reads cells back through the map with the record
 * that the load filled. Some tests drive the header and layer readers directly on a byte source,
 * header first, since the layers are read from where the header ended. The kit's pump count and
 * clock decide when the window closes and how long a load waits, so they are set before the load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <filesystem>

#include "StageFileFixture.h"
#include "app/ExecShortCut.h"
#include "app/FrameTiming.h"
#include "app/draw/Graphic.h"
#include "app/state/GameState.h"
#include "app/scene/InterceptException.h"
#include "support/MemorySource.h"
#include "world/map/MapMessages.h"
#include "world/map/StageMap.h"

namespace YMB {

// A map memory whose layers of more cells than the budget fail to allocate as
// on an exhausted heap: the refusal without gigabytes.
struct StageMapMemoryProbe {
  // Affects only the memory passed in, so it has to be called before the load that allocates the
  // layers.
  static void setMaxCells(StageMapMemory& memory, std::size_t cells) { memory.maxCells_ = cells; }
};

namespace {

using Testing::StageFileFixture;

// Counts through the Linux process folder. Walking that folder opens a descriptor too, which each
// call counts the same way, so the result is meaningful only when compared with another call's
// result.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// A small stage whose cells tell their layer and place: layer L at (c, r)
// holds L x 1000 + r x 10 + c.
StageFile::Image NumberedStage(int width = 4, int height = 3) {
  // Every cell is unique within this size, so a swapped row and column or a wrong layer shows up
  // as a wrong number: layer 5 at column 2, row 1 holds 5012. That stays true only while width and
  // height are at most 10.
  StageFile::Image image = StageFile::Image::Blank(width, height);
  image.startX = 47;
  image.startY = 95;
  image.word4 = 7;
  image.chipSet = 1;
  for (int layer = 0; layer < 8; ++layer) {
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) image.at(layer, column, row) = layer * 1000 + row * 10 + column;
    }
  }
  return image;
}

// The record is both the output of a load and the bounds for later lookups, so a test that loads
// twice reads the newer header. Tests that need an untouched map for a second load create their
// own StageMap::Impl and keep using the same record and inputs.
class StageLoaderTest : public StageFileFixture {
 protected:
  StageLoadResult load() { return map.loadStage(record, inputs); }

  StageMap::Impl map;
  StageFile::Header record;
  // Stage 5 makes the loader look for stage005.dat. The other inputs keep their defaults, with
  // which the shared folder data/common/stage is the one that serves these tests.
  StageLoadInputs inputs{.stageNumber = 5};
};

// The files in present are created before the name is asked for, and expected is the path that
// must come back whether or not a file exists there.
struct PathCase {
  const char* name;
  PlayerKind playerKind;
  std::vector<const char*> present;
  const char* expected;
};

class StageFileNameTest : public StageFileFixture, public ::testing::WithParamInterface<PathCase> {};

// One byte is enough as content, because the choice rests on a file being present and not on what
// it holds.
TEST_P(StageFileNameTest, PicksTheFolderByPlayerKind) {
  for (const char* path : GetParam().present) folder.write(path, "x");
  EXPECT_EQ(StageMap::Impl::stageFileName(GetParam().playerKind, 5), GetParam().expected);
}

// The Second kind looks in data/stage_p and the Third in data/stage. Each falls back to the shared
// folder when its own file is absent, even if the other kind's folder has one. The First kind gets
// the shared path although both other files exist.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StageFileNameTest,
    ::testing::Values(
        PathCase{"Kind1Own", PlayerKind::Second, {"data/stage_p/stage005.dat"}, "data/stage_p/stage005.dat"},
        PathCase{"Kind1Shared", PlayerKind::Second, {"data/stage/stage005.dat"}, "data/common/stage/stage005.dat"},
        PathCase{"Kind2Own", PlayerKind::Third, {"data/stage/stage005.dat"}, "data/stage/stage005.dat"},
        PathCase{"Kind2Shared", PlayerKind::Third, {"data/stage_p/stage005.dat"}, "data/common/stage/stage005.dat"},
        PathCase{"Kind0NeverLooks", PlayerKind::First, {"data/stage_p/stage005.dat", "data/stage/stage005.dat"},
                 "data/common/stage/stage005.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected values show which layer each accessor reads: attributes 0, objects 3, the third
// chip 4, and the long, middle and short commands 5, 6 and 7. So 6020 is layer 6 at column 0, row
// 2.
TEST_F(StageLoaderTest, LoadsTheHeaderAndEveryLayer) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  ASSERT_EQ(load(), StageLoadResult::Loaded);
  EXPECT_EQ(record.width, 4);
  EXPECT_EQ(record.height, 3);
  EXPECT_EQ(record.word4, 7);
  EXPECT_EQ(record.chipSet, 1);
  EXPECT_EQ(map.attributeAt(record, 3, 2), 23);
  EXPECT_EQ(map.objectAt(record, 1, 0), 3001);
  EXPECT_EQ(map.longCommandAt(record, 2, 1), 5012);
  EXPECT_EQ(map.middleCommandAt(record, 0, 2), 6020);
  EXPECT_EQ(map.shortCommandAt(record, 3, 0), 7003);
  EXPECT_EQ(map.cellAt(record, MapLayer::ThirdChip, 1, 1), 4011);
  // One step past each of the four edges of the 4 x 3 map. Reads there give 0 and writes must be
  // dropped, since column 4 of row 0 would otherwise land in the first cell of row 1.
  for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) {
    EXPECT_EQ(map.longCommandAt(record, column, row), 0);
    map.setAttribute(record, column, row, 99);
    map.clearObjectCell(record, column, row);
  }
  map.setAttribute(record, 0, 0, 1);
  map.clearObjectCell(record, 1, 0);
  EXPECT_EQ(map.attributeAt(record, 0, 0), 1);
  EXPECT_EQ(map.objectAt(record, 1, 0), 0);
  // The loader itself says nothing (the preload reports the files this
  // stage's cells name and the test folder lacks).
  EXPECT_EQ(logCount("YMB::StageMap::Impl::loadStage -"), 0);
}

struct StartCase {
  int x, y, expectedX, expectedY;
};

// Each coordinate is cut to a multiple of 32 toward zero, then y moves up by 32: 95 becomes 64 and
// then 32, and 10 becomes 0 and then -32. Rounding down instead would turn -40 into -64. INT_MIN
// is already a multiple of 32, and its step up must stop at INT_MIN instead of wrapping.
TEST_F(StageLoaderTest, TheStartPointIsAlignedTowardZeroAndOneCellUp) {
  for (const StartCase& start : {StartCase{47, 95, 32, 32}, StartCase{-40, 10, -32, -32},
                                 StartCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, StartCase{INT_MAX, 31, 2147483616, -32}}) {
    StageFile::Image image = NumberedStage();
    image.startX = start.x;
    image.startY = start.y;
    writeStage("data/common/stage/stage005.dat", image);
    StageMap::Impl fresh;
    ASSERT_EQ(fresh.loadStage(record, inputs), StageLoadResult::Loaded);
    EXPECT_EQ(record.startX, start.expectedX) << start.x;
    EXPECT_EQ(record.startY, start.expectedY) << start.y;
  }
}

// The expected points follow (-1 - point) * 32, so -6 gives 5 * 32 = 160 and -4 gives 3 * 32 = 96.
// No cell is taken off y here, unlike for the start point in the file.
TEST_F(StageLoaderTest, TheStartShortcutReplacesTheStartPointUnaligned) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  inputs.shortcutStage = 3;
  inputs.shortcutPointX = -6;
  inputs.shortcutPointY = -4;
  ASSERT_EQ(load(), StageLoadResult::Loaded);
  EXPECT_EQ(record.startX, 160);
  EXPECT_EQ(record.startY, 96);

  // A point of -1 means none is given, so the file's own start of 47, 95 applies and is aligned to
  // 32, 32.
  inputs.shortcutPointX = -1;
  inputs.shortcutPointY = -1;
  StageMap::Impl again;
  again.loadStage(record, inputs);
  EXPECT_EQ(record.startX, 32);
  EXPECT_EQ(record.startY, 32);

  inputs.shortcutStage = -1;  // no shortcut stage: its point is ignored
  inputs.shortcutPointX = -6;
  StageMap::Impl third;
  third.loadStage(record, inputs);
  EXPECT_EQ(record.startX, 32);

  inputs.shortcutStage = 3;
  // Both extremes overflow when multiplied by 32 and have to be clamped. The sign flips on the
  // way, so INT_MIN ends at INT_MAX and INT_MAX at INT_MIN.
  inputs.shortcutPointX = INT_MIN;
  inputs.shortcutPointY = INT_MAX;
  StageMap::Impl fourth;
  fourth.loadStage(record, inputs);
  EXPECT_EQ(record.startX, INT_MAX);
  EXPECT_EQ(record.startY, INT_MIN);
}

// A missing file ends the load before the closing wait: the clock stays at 0 and the minimum time
// is left as it was, although 1500 ms were asked for. Lookups on the unallocated map still have to
// answer 0.
TEST_F(StageLoaderTest, AMissingFileLogsOneLineAndLeavesAnEmptyMap) {
  StageLoadTimes times{.loadStartMs = 0, .minimumLoadMs = 1500};
  inputs.times = &times;
  EXPECT_EQ(load(), StageLoadResult::Missing);
  EXPECT_EQ(logLines(), 1);
  EXPECT_EQ(logCount("data/common/stage/stage005.dat"), 1);
  EXPECT_FALSE(map.memory().valid());
  EXPECT_EQ(map.longCommandAt(record, 0, 0), 0);
  EXPECT_EQ(kit.timeMs(), 0u);  // no minimum time
  EXPECT_EQ(times.minimumLoadMs, 1500u);
}

struct DamageCase {
  const char* name;
  std::function<std::string(std::string)> damage;  // the damaged bytes of a good 4 x 3 stage
  const char* reason;
};

// Writes the value low byte first, as the header stores it. The damage cases use offset 0 for the
// width, 4 for the height and 20 for the chip set.
std::string SetWord(std::string bytes, int offset, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(offset + i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

class StageDamageTest : public StageLoaderTest, public ::testing::WithParamInterface<DamageCase> {};

// The record starts out filled with 9 so that the comparison with a default header proves the
// loader resets it, even when the file is refused before any field is accepted.
TEST_P(StageDamageTest, IsRefusedWithItsReasonAndReadsNothing) {
  const std::string good = Bytes(StageFile::Encode(NumberedStage()));
  folder.write("data/common/stage/stage005.dat", GetParam().damage(good));
  record = StageFile::Header{.width = 9, .height = 9, .startX = 9, .startY = 9, .word4 = 9, .chipSet = 9};
  EXPECT_EQ(load(), StageLoadResult::Rejected);
  EXPECT_EQ(record, StageFile::Header{});  // nothing of an earlier stage's record stays
  EXPECT_EQ(logCount("stage005.dat"), 2);  // the load error and its reason
  EXPECT_EQ(logCount(GetParam().reason), 1);
  EXPECT_FALSE(map.memory().valid());
  for (int layer = 0; layer < 8; ++layer) EXPECT_EQ(map.cellAt(record, static_cast<MapLayer>(layer), 0, 0), 0);
}

// Sizes follow from 40 header bytes plus 8 layers of 4 x 3 cells at 4 bytes each: 40 + 384 = 424,
// so 423 is one short. The 65536 x 65536 case has a cell count of 2^32, which would wrap to 0 in
// 32 bits, but the width limit refuses it before such a product matters.
INSTANTIATE_TEST_SUITE_P(
    Headers, StageDamageTest,
    ::testing::Values(
        DamageCase{"Empty", [](std::string) { return std::string(); }, "file size 0 below the 40-byte header"},
        DamageCase{"ShortHeader", [](std::string b) { return b.substr(0, 39); }, "file size 39"},
        DamageCase{"ZeroWidth", [](std::string b) { return SetWord(b, 0, 0); }, "width 0 outside 1..10000"},
        DamageCase{"NegativeWidth", [](std::string b) { return SetWord(b, 0, -4); }, "width -4 outside"},
        DamageCase{"NegativeHeight", [](std::string b) { return SetWord(b, 4, -3); }, "height -3 outside"},
        DamageCase{"TooManyColumns", [](std::string b) { return SetWord(b, 0, 10001); }, "width 10001 outside"},
        DamageCase{"TooManyRows", [](std::string b) { return SetWord(b, 4, 10001); }, "height 10001 outside 1..10000"},
        DamageCase{"CellsPast32Bits", [](std::string b) { return SetWord(SetWord(b, 0, 65536), 4, 65536); },
                   "width 65536 outside"},
        DamageCase{"NegativeChipSet", [](std::string b) { return SetWord(b, 20, -1); }, "chip set -1 below 0"},
        DamageCase{"OneByteShort", [](std::string b) { return b.substr(0, b.size() - 1); },
                   "file size 423 below the 424 bytes of a 4 x 3 map"}),
    [](const auto& info) { return std::string(info.param.name); });

// Extra bytes are no reason to refuse a stage. The very last cell, layer 7 at column 3, row 2, is
// checked to show that the tail did not shift the data.
TEST_F(StageLoaderTest, ALongerFileLoadsWithOneWarning) {
  folder.write("data/common/stage/stage005.dat", Bytes(StageFile::Encode(NumberedStage())) + "tail");
  EXPECT_EQ(load(), StageLoadResult::Loaded);
  EXPECT_EQ(logCount("4 bytes after the last layer ignored"), 1);
  EXPECT_EQ(map.shortCommandAt(record, 3, 2), 7023);
}

// An interrupt here leaves by exception, so the descriptor count before and after is what shows
// that the file is closed while the stack unwinds.
TEST_F(StageLoaderTest, ClosingTheWindowDuringTheLayersInterruptsAndClosesTheFile) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  const int descriptors = OpenDescriptors();
  // The pump runs once before the layers and once after each, so the check after layer n is call n
  // + 2.
  for (int call : {4, 7}) {  // after layer 2, after layer 5
    kit.closeAtCall = call;
    // The calls count from 1 for each load, so the counter and the quit flag have to start afresh
    // in every round.
    kit.processCalls = 0;
    State().shell.quitFlag = 0;
    StageMap::Impl fresh;
    try {
      fresh.loadStage(record, inputs);
      ADD_FAILURE() << "no interrupt at call " << call;
    } catch (const Exception::InterceptException& interrupt) {
      EXPECT_STREQ(interrupt.what(), MapMessages::kKeyInterrupt);
    }
    EXPECT_EQ(State().shell.quitFlag, 1);
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

// Closing at this stage is reported as a result, not thrown as it is during the layers or the
// wait. Call 9 follows layer 7, which makes call 10 the first one past the layer reading. The
// count staying at 10 shows that nothing pumps messages after the close was seen.
TEST_F(StageLoaderTest, ClosingTheWindowDuringThePreloadEndsTheLoadQuietly) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  StageLoadTimes times{.loadStartMs = 0, .minimumLoadMs = 1500};
  inputs.times = &times;
  kit.closeAtCall = 10;  // the check after the map scan
  EXPECT_EQ(load(), StageLoadResult::WindowClosing);
  EXPECT_EQ(State().shell.quitFlag, 1);
  EXPECT_EQ(kit.processCalls, 10);
  EXPECT_EQ(times.minimumLoadMs, 1500u);  // no wait
}

// The load began at 9600 and must last 1500 ms, so with the clock at 10000 the wait runs until
// 11100, with one millisecond of slack. Both times are then set to 0, so they do not hold up a
// later load.
TEST_F(StageLoaderTest, TheClosingWaitMakesUpTheMinimumTimeAtNormalSpeedOnly) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  kit.setTimeMs(10000);
  StageLoadTimes times{.loadStartMs = 9600, .minimumLoadMs = 1500};
  inputs.times = &times;
  ASSERT_EQ(load(), StageLoadResult::Loaded);
  EXPECT_GE(kit.timeMs(), 11100u);
  EXPECT_LE(kit.timeMs(), 11101u);
  EXPECT_EQ(times.loadStartMs, 0u);
  EXPECT_EQ(times.minimumLoadMs, 0u);

  times = StageLoadTimes{.loadStartMs = 9600, .minimumLoadMs = 1500};
  // A frame period of 0 skips the wait, yet the minimum time is still used up.
  inputs.framePeriod = 0;  // fast replay
  const std::uint32_t before = kit.timeMs();
  StageMap::Impl fast;
  ASSERT_EQ(fast.loadStage(record, inputs), StageLoadResult::Loaded);
  EXPECT_EQ(kit.timeMs(), before);
  EXPECT_EQ(times.minimumLoadMs, 0u);
}

// Call 20 lies past the ten calls of the layers and the map scan, inside the wait for the minimum
// time. With the start at 0 and 1500 ms to fill, the wait lasts long enough to reach it.
TEST_F(StageLoaderTest, ClosingTheWindowDuringTheWaitInterrupts) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  StageLoadTimes times{.loadStartMs = 0, .minimumLoadMs = 1500};
  inputs.times = &times;
  kit.closeAtCall = 20;
  EXPECT_THROW(load(), Exception::InterceptException);
  EXPECT_EQ(State().shell.quitFlag, 1);
}

// The cell count, nearly 2^62, does not fit in 32 bits. The failure gives one log line for the
// whole map, not one per layer. The row count is kept even so, which makes valid() the test for
// usable storage. Clearing and releasing such a map must be harmless.
TEST_F(StageLoaderTest, AFailedLayerAllocationIsLoggedAndLeavesTheMapEmpty) {
  StageMapMemory memory;
  memory.allocateMapMemory(INT_MAX, INT_MAX);
  EXPECT_FALSE(memory.valid());
  EXPECT_EQ(memory.rows(), INT_MAX);
  EXPECT_EQ(logCount("YMB::StageMapMemory::allocateMapMemory"), 1);
  EXPECT_EQ(memory.layerData(0), nullptr);
  memory.clear();
  memory.release();
}

TEST_F(StageLoaderTest, AStageTooLargeForMemoryIsLoggedAndReadsNothing) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  // One cell below the 12 that a layer of this stage needs, so the header is accepted and the
  // allocation is what fails.
  StageMapMemoryProbe::setMaxCells(map.memory(), 4 * 3 - 1);
  EXPECT_EQ(load(), StageLoadResult::NoMemory);
  EXPECT_EQ(logCount(MapMessages::kMapMemoryFailed), 1);
  EXPECT_FALSE(map.memory().valid());
  EXPECT_EQ(map.objectAt(record, 1, 0), 0);
}

// A source whose size says more than it gives, as a file cut short after its
// size was taken.
class ShortSource : public MapData::ByteSource {
 public:
  // The reads run dry after the given number of bytes while size() keeps reporting the full
  // length.
  ShortSource(const std::vector<std::uint8_t>& bytes, std::size_t gives) : inner_(bytes.data(), gives),
                                                                           claimed_(static_cast<std::int64_t>(bytes.size())) {}
  std::size_t read(void* buffer, std::size_t bytes) override { return inner_.read(buffer, bytes); }
  std::int64_t size() const override { return claimed_; }

 private:
  MapData::MemorySource inner_;
  std::int64_t claimed_;
};

// The reported size cannot be relied on, so a short read has to be noticed where it happens. With
// 10 bytes given, the reason names 10 and not the 424 that the source claims.
TEST_F(StageLoaderTest, ASourceThatGivesLessThanItsSizeIsJudgedByWhatItGave) {
  const std::vector<std::uint8_t> bytes = StageFile::Encode(NumberedStage());
  StageFile::Header header;
  ShortSource shortHeader(bytes, 10);
  EXPECT_EQ(StageFile::ReadHeader(shortHeader, header).reason, "file size 10 below the 40-byte header");

  // Cut inside layer 0, row 1: what was read is kept, the rest of every layer is 0.
  ShortSource shortLayers(bytes, 40 + 4 * 6);
  ASSERT_TRUE(StageFile::ReadHeader(shortLayers, header).accepted());
  StageMapMemory memory;
  memory.allocateMapMemory(header.height, header.width);
  // Filling the cells with -1 makes the zeros below meaningful: they can only come from ReadLayers
  // clearing what it could not read. The 24 layer bytes hold 6 cells, so column 1 of row 1 is the
  // last one given and column 2 the first one cleared.
  for (int layer = 0; layer < 8; ++layer)
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) memory.cell(layer, column, row) = -1;
  EXPECT_FALSE(StageFile::ReadLayers(shortLayers, header, memory, nullptr));
  EXPECT_EQ(memory.cell(0, 1, 1), 11);
  EXPECT_EQ(memory.cell(0, 2, 1), 0);
  EXPECT_EQ(memory.cell(0, 3, 2), 0);
  EXPECT_EQ(memory.cell(7, 0, 0), 0);
}

// The same source serves all three calls after one header read. The two refusals must therefore
// happen before any byte is taken, or the last call would start in the wrong place and run short.
TEST_F(StageLoaderTest, LayersAreReadOnlyIntoStorageOfTheirSize) {
  const std::vector<std::uint8_t> bytes = StageFile::Encode(NumberedStage());
  StageFile::Header header;
  MapData::MemorySource source(bytes.data(), bytes.size());
  ASSERT_TRUE(StageFile::ReadHeader(source, header).accepted());
  StageMapMemory memory;
  EXPECT_FALSE(StageFile::ReadLayers(source, header, memory, nullptr));  // nothing allocated
  memory.allocateMapMemory(header.height, header.width - 1);
  EXPECT_FALSE(StageFile::ReadLayers(source, header, memory, nullptr));  // too narrow
  memory.allocateMapMemory(header.height, header.width);
  int calls = 0;
  // The callback gets the layer numbers 0 to 7 in order, once each.
  EXPECT_TRUE(StageFile::ReadLayers(source, header, memory, [&](int layer) { EXPECT_EQ(layer, calls++); }));
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(memory.cell(7, 3, 2), 7023);
}

// A lookup has to respect the allocated size as well as the record. With 2 columns stored, column
// 50 of row 1 would be index 52 of a 4-cell layer.
TEST_F(StageLoaderTest, LookupsStayInsideTheAllocationWhenTheRecordIsLarger) {
  map.memory().allocateMapMemory(2, 2);
  record.width = 100;
  record.height = 100;
  EXPECT_EQ(map.attributeAt(record, 50, 50), 0);
  map.setAttribute(record, 50, 1, 5);
  EXPECT_EQ(map.attributeAt(record, 1, 1), 0);
  map.memory().clear();
  map.memory().release();
  EXPECT_EQ(map.attributeAt(record, 0, 0), 0);
}

// Both the timing and the shortcut are put back before the checks, so the numbers compared are
// those the inputs hold themselves. The load times are the exception: they are passed as a pointer
// into the game state, so a load changes them there. The shortcut's y was not set and reads as -1,
// meaning no point.
TEST_F(StageLoaderTest, TheGameStateGivesTheInputs) {
  State().stage.number = 7;
  State().player.kind = PlayerKind::Third;
  State().shell.frameTiming.framePeriod = 0;
  Debug::ExecShortCut::instance().stage = 7;
  Debug::ExecShortCut::instance().startX = -3;
  int sheet = -1;
  const StageLoadInputs game = CurrentStageLoadInputs(&sheet);
  State().shell.frameTiming = System::FrameTiming{};
  Debug::ExecShortCut::instance() = Debug::ExecShortCut::Impl{};
  EXPECT_EQ(game.stageNumber, 7);
  EXPECT_EQ(game.playerKind, PlayerKind::Third);
  EXPECT_EQ(game.framePeriod, 0);
  EXPECT_EQ(game.shortcutStage, 7);
  EXPECT_EQ(game.shortcutPointX, -3);
  EXPECT_EQ(game.shortcutPointY, -1);
  EXPECT_EQ(game.times, &State().stage.loadTimes);
  EXPECT_EQ(game.chipSheetGraph, &sheet);
}

// Chip set 1 of the numbered stage selects mapchip001.bmp. The handle is written through the
// pointer in the inputs, and the test releases it.
TEST_F(StageLoaderTest, TheChipSheetOfTheChipSetIsLoadedIntoItsVariable) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  folder.write("data/common/graphic/mapchip/mapchip001.bmp", "BM");
  int sheet = -1;
  inputs.chipSheetGraph = &sheet;
  ASSERT_EQ(load(), StageLoadResult::Loaded);
  // The preload loads the chip set's extras too: count the sheet's loads only.
  int sheetLoads = 0;
  for (const auto& call : kit.callsStartingWith({"KitLoadImage("}))
    if (call.find("mapchip/mapchip001.bmp") != std::string::npos) ++sheetLoads;
  EXPECT_EQ(sheetLoads, 1);
  EXPECT_NE(sheet, -1);
  Graphic::Release(&sheet);
}

// The table is found by the stage number, 5, just as the stage file is. A return of 0 means the
// record was copied out, and its second field holds the value of the second line.
TEST_F(StageLoaderTest, TheCapsuleTableComesWithTheStage) {
  writeStage("data/common/stage/stage005.dat", NumberedStage());
  folder.write("data/stage/capsel005.ini", "a = 1\nb = 2\n");
  ASSERT_EQ(load(), StageLoadResult::Loaded);
  CapselTable::Record out{};
  EXPECT_EQ(map.capsules().getRecord(0, &out), 0);
  EXPECT_EQ(out[1], 2);
}

}  // namespace
}  // namespace YMB
