/*
 * Checks the small rules that stage drawing leans on: which chip codes are valid, how the fake map
 * treats cells outside its bounds, and which values a new SpriteFields starts with.
 */
#include "app/stagedraw/StageDrawContext.h"

#include <gtest/gtest.h>

#include "FakeStageDrawContext.h"
#include "app/stagedraw/SpriteFields.h"

namespace YMB {
namespace {

TEST(StageDrawContextTest, TheTransparentChipRuleKeepsCodesInsideTheTable) {
  struct Case {
    int code, columns, rows;
    bool valid;
  };
  // A table of 0 by 0 sets no limit, so 30005 passes there while code 0 still fails. With 6 by 4
  // the last column is 5 and the last row 3: 40005 is row 4 and 30006 is column 6.
  for (const Case& c : {Case{0, 0, 0, false}, Case{30005, 0, 0, true}, Case{30005, 6, 4, true},
                        Case{40005, 6, 4, false}, Case{30006, 6, 4, false}, Case{-10002, 6, 4, true}}) {
    EXPECT_EQ(Draw::IsValidChipCode(c.code, c.columns, c.rows), c.valid) << c.code;
  }
}

TEST(StageDrawContextTest, TheFakeMapReadsZeroOutsideAndIgnoresWritesThere) {
  Testing::FakeStageDrawContext world;
  world.setAttribute(29, 19, 6);
  world.setAttribute(30, 0, 6);
  world.setAttribute(-1, 0, 6);
  EXPECT_EQ(world.attribute(29, 19), 6);
  EXPECT_EQ(world.attribute(30, 0), 0);
  EXPECT_EQ(world.mapCells().attribute(29, 19), 6);
  EXPECT_EQ(world.mapCells().attribute(30, 0), 0);
  world.tableColumns = 2;
  world.tableRows = 2;
  world.setChip(Draw::ChipLayer::Front, 1, 1, 10001);
  world.setChip(Draw::ChipLayer::Front, 2, 1, 10002);
  EXPECT_EQ(world.mapCells().chip(Draw::ChipLayer::Front, 1, 1), 10001);
  EXPECT_EQ(world.mapCells().chip(Draw::ChipLayer::Front, 2, 1), 0);  // column 2 is past the table
  EXPECT_TRUE(world.mapCells().isOpaqueFrontChip(1, 1));
  EXPECT_FALSE(world.mapCells().isOpaqueFrontChip(2, 1));
  // The chip is still in the table; listing its code as transparent is enough to make it no longer
  // opaque.
  world.transparentCodes = {10001};
  EXPECT_FALSE(world.mapCells().isOpaqueFrontChip(1, 1));
}

TEST(StageDrawContextTest, SpriteFieldsStartAsAFreshTaskHasThem) {
  const SpriteFields fields;
  EXPECT_EQ(fields.orgX, -1);
  EXPECT_EQ(fields.picture, nullptr);
  EXPECT_EQ(static_cast<int>(DrawType::Polygon), 16);
}

}  // namespace
}  // namespace YMB
