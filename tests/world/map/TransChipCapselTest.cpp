/*
 * Checks two tables that accompany a stage: the transparency flags of a chip sheet, and records of
 * five numbers parsed from text. Flag tables are built from words in memory or loaded from a file,
 * then judged through the drawing's map view, because that is where a flag decides whether a front
 * chip hides what is behind it. Record tables are parsed from a string or loaded from a file and
 * read back by index. The file tests rely on the fixture's working folder, since their paths are
 * relative.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StageFileFixture.h"
#include "app/stagedraw/MapCells.h"
#include "app/stagedraw/StageDrawContext.h"
#include "support/MemorySource.h"
#include "world/map/ByteSource.h"
#include "world/map/CapselTable.h"
#include "world/map/StageMap.h"
#include "world/map/TransChipTable.h"

namespace YMB {
namespace {

using Testing::StageFileFixture;

// Packs each word low byte first, the order in which the table reader takes it.
std::vector<std::uint8_t> Words(const std::vector<std::int32_t>& words) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return bytes;
}

TransChipTable TableFrom(const std::vector<std::int32_t>& words) {
  const std::vector<std::uint8_t> bytes = Words(words);
  MapData::MemorySource source(bytes.data(), bytes.size());
  TransChipTable table;
  table.read(source);
  return table;
}

// The drawing reads a table through the map view the world hands out
// (Draw::MapCells); here a view of one cell holding `value` in every layer.
Draw::MapMemoryView OneCell(const TransChipTable& table, const std::int32_t& value) {
  return {.layers = {&value, &value, &value, nullptr, &value},
          .stride = 1,
          .columns = 1,
          .rows = 1,
          .tableColumns = table.columns(),
          .tableRows = table.rows(),
          .opacity = &table.flags()};
}
// The view holds the address of value, so it is built and used within this call, while the
// parameter still exists.
int SheetChip(const TransChipTable& table, std::int32_t value) {
  return Draw::MapCells(OneCell(table, value)).chip(Draw::ChipLayer::Back, 0, 0);
}
bool OpaqueChip(const TransChipTable& table, std::int32_t value) {
  return Draw::MapCells(OneCell(table, value)).isOpaqueFrontChip(0, 0);
}

// A chip value is row * 10000 + column. On a sheet of 16 columns and 8 rows, 70015 is the last
// chip, 80000 asks for row 8 and 10016 for column 16. Without a table there are no limits, so
// 999999 passes unchanged.
TEST(TransChipTest, ValuesOutsideTheSheetReadAsEmpty) {
  const TransChipTable table = TableFrom({16, 8});
  EXPECT_EQ(SheetChip(table, 70015), 70015);
  EXPECT_EQ(SheetChip(table, 80000), 0);
  EXPECT_EQ(SheetChip(table, 10016), 0);
  EXPECT_EQ(SheetChip(table, -100000), -100000);  // animated groups always pass
  EXPECT_EQ(SheetChip(TransChipTable{}, 999999), 999999);
}

// The words are the columns, the rows and then the flags, two per column here: 0, 1 for column 0
// and 1, 0 for column 1. The array is indexed by row first. A flag of 0 means opaque, so 10001
// hides what lies behind it, while value 0 does not, although its flag is 0 as well.
TEST(TransChipTest, FlagsAreListedColumnByColumn) {
  const TransChipTable table = TableFrom({4, 2, 0, 1, 1, 0, 1, 1, 1, 1});
  EXPECT_EQ(table.flags()[0][0], 0);
  EXPECT_EQ(table.flags()[1][0], 1);
  EXPECT_EQ(table.flags()[0][1], 1);
  EXPECT_EQ(table.flags()[1][1], 0);
  EXPECT_EQ(table.flags()[0][2], 1);
  EXPECT_TRUE(OpaqueChip(table, 10001));
  EXPECT_FALSE(OpaqueChip(table, 0));  // no front chip hides nothing
  EXPECT_FALSE(OpaqueChip(table, 1));
  EXPECT_FALSE(OpaqueChip(table, -10001));
  EXPECT_FALSE(OpaqueChip(TransChipTable{}, 10001));  // without a table none hides
}

// Storage ends at column 99, but the wider file still has to be stepped through in full, or the
// flags after a dropped one would land in the wrong place. Flags the file does not supply stay 1,
// which is transparent.
TEST(TransChipTest, FlagsPastTheTableAreDroppedAndShortFilesStayTransparent) {
  std::vector<std::int32_t> words = {120, 2};
  for (int i = 0; i < 240; ++i) words.push_back(0);
  const TransChipTable wide = TableFrom(words);
  EXPECT_EQ(wide.columns(), 120);
  EXPECT_EQ(wide.flags()[1][99], 0);
  EXPECT_FALSE(OpaqueChip(wide, 10100));  // column 100 is past the table
  EXPECT_TRUE(OpaqueChip(wide, 10099));

  const TransChipTable shortFile = TableFrom({3, 3, 0});
  EXPECT_EQ(shortFile.flags()[0][0], 0);
  EXPECT_EQ(shortFile.flags()[1][0], 1);
  // Reading has to stop when the data runs out, since the counts alone would ask for about 2^62
  // flags.
  const TransChipTable huge = TableFrom({INT32_MAX, INT32_MAX, 0});  // ends with the data
  EXPECT_EQ(huge.flags()[0][0], 0);
  const TransChipTable noRows = TableFrom({INT32_MAX, 0, 0});  // nothing to read
  EXPECT_EQ(noRows.flags()[0][0], 1);
}

class TransChipFileTest : public StageFileFixture {};

// The earlier 16 x 8 table must not survive the refused read, or 999999 would still be checked
// against its limits.
TEST_F(TransChipFileTest, NegativeCountsMeanNoTable) {
  TransChipTable table = TableFrom({16, 8});
  const std::vector<std::uint8_t> bytes = Words({-1, 8});
  MapData::MemorySource source(bytes.data(), bytes.size());
  table.read(source);
  EXPECT_EQ(table.columns(), 0);
  EXPECT_EQ(SheetChip(table, 999999), 999999);
  EXPECT_EQ(logCount("no table"), 1);
}

TEST_F(TransChipFileTest, TheTableOfAChipSetIsReadFromTheGraphicFolderOnly) {
  // The single 0 is flag 14, counted from 0. With 4 rows per column that is 3 * 4 + 2, so column
  // 3, row 2, the chip 20003.
  const std::vector<std::uint8_t> bytes = Words({4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1});
  folder.write("data/common/graphic/mapchip/transchip002.dat", Bytes(bytes));
  TransChipTable table;
  table.load(2);
  EXPECT_EQ(table.columns(), 0);
  folder.write("data/graphic/mapchip/transchip002.dat", Bytes(bytes));
  table.load(2);
  EXPECT_EQ(table.columns(), 4);
  EXPECT_EQ(table.flags()[2][3], 0);  // column 3, row 2

  // Through the map: a front chip 20003 is opaque and hides the back chip.
  StageMap::Impl map;
  StageFile::Header record;
  record.width = 2;
  record.height = 1;
  map.memory().allocateMapMemory(1, 2);
  map.loadTransChip(2);
  // Layer 2 holds the front chips and layer 1 the back chips, both addressed by column and then
  // row.
  map.memory().cell(2, 0, 0) = 20003;
  map.memory().cell(2, 1, 0) = 30003;
  map.memory().cell(1, 0, 0) = 50000;  // row 5 is past the sheet
  map.memory().cell(1, 1, 0) = 30003;
  const Draw::MapCells cells(map.drawView(record));
  EXPECT_TRUE(cells.isOpaqueFrontChip(0, 0));
  EXPECT_FALSE(cells.isOpaqueFrontChip(1, 0));
  EXPECT_FALSE(cells.isOpaqueFrontChip(5, 0));
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 0, 0), 0);
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 1, 0), 30003);
}

CapselTable Parsed(const std::string& text) {
  CapselTable table;
  table.parse(text.data(), text.size());
  return table;
}

CapselTable::Record RecordOf(const CapselTable& table, int index) {
  CapselTable::Record out{};
  EXPECT_EQ(table.getRecord(index, &out), 0);
  return out;
}

// Names are ignored and only a standalone equals sign counts. In the last line =1 is a single
// token, so its 1 is skipped and y supplies the first field. Five values fill a record, and fields
// without one stay 0.
TEST(CapselTest, EqualsSignsTakeTheNextValueInFileOrder) {
  const CapselTable table = Parsed("a = 1 b = 2\nc = 3 d = 4 e = -1\r\nf = 5");
  EXPECT_EQ(RecordOf(table, 0), (CapselTable::Record{1, 2, 3, 4, -1}));
  EXPECT_EQ(RecordOf(table, 1), (CapselTable::Record{5, 0, 0, 0, 0}));
  EXPECT_EQ(RecordOf(Parsed("x =1 y = 2 z = 3"), 0), (CapselTable::Record{2, 3, 0, 0, 0}));
}

// A bad value still uses up its field, which keeps the later ones in place: 7 remains the fifth
// field. 2147483648 is one above the 32-bit range, while -2147483648 just fits.
TEST(CapselTest, AValueThatIsNoWholeNumberLeavesItsFieldZero) {
  const CapselTable table = Parsed("a = 1x b = 2147483648 c = -2147483648 d = + e = 7 f =");
  EXPECT_EQ(RecordOf(table, 0), (CapselTable::Record{0, 0, INT32_MIN, 0, 7}));
}

// The 210 values would make 42 records, of which 40 are kept. The last field of record 39 is value
// 39 * 5 + 4 = 199. A refused index leaves the caller's record untouched.
TEST(CapselTest, RecordsStopAtForty) {
  std::string text;
  for (int i = 0; i < 210; ++i) text += "k = " + std::to_string(i) + "\n";
  const CapselTable table = Parsed(text);
  EXPECT_EQ(RecordOf(table, 39)[4], 199);
  CapselTable::Record out{9, 9, 9, 9, 9};
  EXPECT_EQ(table.getRecord(40, &out), -1);
  EXPECT_EQ(table.getRecord(-1, &out), -1);
  EXPECT_EQ(out, (CapselTable::Record{9, 9, 9, 9, 9}));
  EXPECT_EQ(table.getRecord(0, nullptr), -1);
}

// The length cuts the number in the middle, so reading on to the string's end would give 12345.
TEST(CapselTest, TheTokenizerStaysInsideTheBytesGiven) {
  const std::string text = "a = 12345";
  CapselTable table;
  table.parse(text.data(), 7);  // "a = 123"
  EXPECT_EQ(RecordOf(table, 0)[0], 123);
}

class CapselFileTest : public StageFileFixture {};

// The copy under data wins over the one in stage once both exist. Each load starts from zeroed
// records, so a failed one returns -1 and does not leave the 8 of the previous file behind.
TEST_F(CapselFileTest, TheFileIsFoundUnderDataFirst) {
  CapselTable table;
  EXPECT_EQ(table.load(1), -1);
  folder.write("stage/capsel001.ini", "a = 4");
  EXPECT_EQ(table.load(1), 0);
  EXPECT_EQ(RecordOf(table, 0)[0], 4);
  folder.write("data/stage/capsel001.ini", "a = 8");
  EXPECT_EQ(table.load(1), 0);
  EXPECT_EQ(RecordOf(table, 0)[0], 8);
  std::filesystem::remove_all("data");
  std::filesystem::remove_all("stage");
  EXPECT_EQ(table.load(1), -1);
  EXPECT_EQ(RecordOf(table, 0)[0], 0);  // zeroed even when the file is missing
}

}  // namespace
}  // namespace YMB
