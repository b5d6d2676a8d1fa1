/*
 * Checks how a 640 by 480 picture that scrolls vertically and wraps is drawn as an upper and a
 * lower piece, and how a growing picture, rows of noise and a dissolve are laid over it. The tests
 * set fields of a fake stage context, call the draw and compare the recorded kit calls as text,
 * order included. The noise shifts come from a separate step that uses the random generator; the
 * draw receives them as an argument and leaves the generator alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"
#include "app/stagedraw/MapLayer.h"
#include "app/state/GameState.h"
#include "app/Random.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

constexpr int kLong = 21;
constexpr int kSecond = 22;
constexpr int kSpecial = 40;
constexpr int kOver = 41;
constexpr int kNoise = 42;
constexpr int kDelete = 43;

class MapLayerSpecialTest : public Testing::DrawingFixture {
 protected:
  // Each picture gets its own handle, so the picture argument in a recorded call tells which one
  // was drawn. The long layer's entry matters to the test that goes through MapLayer; the others
  // pass the handles directly.
  MapLayerSpecialTest() {
    world.layers.longLayer = {.picture = kLong, .secondPicture = kSecond, .id = 6, .width = 640};
    world.pictures.special = kSpecial;
    world.pictures.specialOver = kOver;
    world.pictures.specialNoise = kNoise;
    world.pictures.specialDelete = kDelete;
  }
  // Leaves out blend and brightness calls, so indexes into the result count image draws only.
  std::vector<std::string> draws() const {
    return kit.callsStartingWith({"KitDrawImagePart", "KitDrawImageStretched", "KitDrawImagePartStretched"});
  }
  Testing::FakeStageDrawContext world;
};

TEST_F(MapLayerSpecialTest, TheScrollSplitsThePictureAtItsPositionEitherWay) {
  struct Case {
    int position;
    float rate;
    std::string upper, lower;
  };
  // The position is divided by the rate and wrapped at 480: 200 at rate 2 splits at row 100, and a
  // rate of 0 gives the same result as 1. For -1060 the remainder is -100, so the split falls at
  // 480 - 100 = 380.
  for (const Case& c : {Case{100, 1.0f, "KitDrawImagePart(0, 0, 0, 380, 640, 100, 21, 1, 0)",
                             "KitDrawImagePart(0, 100, 0, 0, 640, 380, 21, 1, 0)"},
                        Case{200, 2.0f, "KitDrawImagePart(0, 0, 0, 380, 640, 100, 21, 1, 0)",
                             "KitDrawImagePart(0, 100, 0, 0, 640, 380, 21, 1, 0)"},
                        Case{100, 0.0f, "KitDrawImagePart(0, 0, 0, 380, 640, 100, 21, 1, 0)",
                             "KitDrawImagePart(0, 100, 0, 0, 640, 380, 21, 1, 0)"},
                        Case{-1060, 1.0f, "KitDrawImagePart(0, 0, 0, 100, 640, 380, 21, 1, 0)",
                             "KitDrawImagePart(0, 380, 0, 0, 640, 100, 21, 1, 0)"}}) {
    kit.clearCalls();
    Draw::MapLayerSpecial(world, kLong, kSecond, c.position, c.rate);
    EXPECT_THAT(draws(), ElementsAre(c.upper, c.lower)) << c.position << " / " << c.rate;
  }
}

TEST_F(MapLayerSpecialTest, TypeThirteenGrowsTheSpecialPictureAboutItsUpperMiddle) {
  world.fields.specialType = 13;
  world.fields.specialValue = 0.5f;
  Draw::MapLayerSpecial(world, kLong, kSecond, 0, 1.0f);
  // The corners (160, 60) and (480, 300) span 320 by 240, half the full size each way, centred on
  // column 320.
  EXPECT_THAT(draws(), ElementsAre("KitDrawImageStretched(160, 60, 480, 300, 40, 1)"));
}

TEST_F(MapLayerSpecialTest, TheSpecialPiecesTakeTheSecondOrTheSpecialPicture) {
  world.fields.specialPiece = 1;
  world.fields.specialType = 5;
  Draw::MapLayerSpecial(world, kLong, kSecond, 100, 1.0f);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 0, 380, 640, 100, 21, 1, 0)",
                                   "KitDrawImagePart(0, 100, 0, 0, 640, 380, 22, 1, 0)"));
  kit.clearCalls();
  // specialPiece is still 1 from the first half; only the type and the replaced flag change which
  // pictures the pieces take.
  world.fields.specialType = 0;
  world.fields.longPictureReplaced = 1;
  Draw::MapLayerSpecial(world, kLong, kSecond, 300, 1.0f);
  // The special picture in both pieces; noise rows over the upper one from
  // row 180; the lower piece starts below row 240 and gets none.
  const std::vector<std::string> d = draws();
  EXPECT_EQ(d.front(), "KitDrawImagePart(0, 0, 0, 180, 640, 300, 40, 1, 0)");
  // Noise covers picture rows above 240. The upper piece shows rows 180 to 479, so 240 - 180 = 60
  // rows qualify; they fill d[1] to d[60], which puts the lower piece at d[61].
  EXPECT_EQ(std::count_if(d.begin(), d.end(), [](const std::string& call) { return call.find(", 42, 1, 0)") != std::string::npos; }), 60);
  EXPECT_EQ(d[61], "KitDrawImagePart(0, 300, 0, 0, 640, 180, 40, 1, 0)");
}

TEST_F(MapLayerSpecialTest, ARisingValueEatsThePictureAndBringsTheOverPicture) {
  world.fields.specialValue = 0.5f;
  Draw::MapLayerSpecial(world, kLong, kSecond, 0, 1.0f);
  // Uses the full record, because the blend and brightness calls must stand in the right place
  // between the draws. A value of 0.5 gives 127, as 127.5 is cut to a whole number.
  const std::vector<std::string>& all = calls();
  EXPECT_EQ(all[0], "KitDrawImagePart(160, 0, 160, 0, 320, 240, 21, 1, 0)");
  EXPECT_EQ(all[1], "KitDrawImagePart(0, 0, 0, 0, 640, 480, 21, 1, 0)");
  EXPECT_EQ(all[2], "KitSetBlendMode(3, 255)");
  EXPECT_EQ(all[3], "KitDrawImagePart(246, -66, 0, 0, 320, 240, 43, 1, 0)");
  EXPECT_EQ(all[5], "KitSetBright(127, 127, 127)");
  EXPECT_EQ(all[6], "KitDrawImagePart(0, 0, 0, 0, 640, 480, 41, 1, 0)");
  EXPECT_EQ(all[7], "KitSetBlendMode(1, 127)");
  EXPECT_EQ(all.size(), 8u + 240u + 2u);  // the over picture's upper middle row by row
  EXPECT_EQ(all.back(), "KitSetBlendMode(0, 255)");
}

TEST_F(MapLayerSpecialTest, TheLongLayerDrawsItUnderTheFlagWhereTheStepLeftIt) {
  world.fields.specialLongLayer = 1;
  world.fields.specialPosition = 99.5;
  world.fields.specialSpeed = 2.0;
  Draw::AdvanceMapLayer(world, Draw::LayerKind::Long);
  EXPECT_DOUBLE_EQ(world.fields.specialPosition, 101.5);
  // The long layer draws the position it had before the step moved it on.
  Draw::MapLayer(world, Draw::LayerKind::Long, 0, 0);
  // 99.5 is cut to 99, so the upper piece starts at picture row 480 - 99 = 381. Drawing from the
  // advanced 101.5 would give 379 instead.
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 0, 381, 640, 99, 21, 1, 0)",
                                   "KitDrawImagePart(0, 99, 0, 0, 640, 381, 21, 1, 0)"));
  EXPECT_DOUBLE_EQ(world.fields.specialPosition, 101.5);
}

// The step draws one shift for every noise row the draw then makes, in the
// draw's order, whichever pieces and dissolve the position and value give.
TEST_F(MapLayerSpecialTest, TheStepDrawsAShiftForEveryNoiseRowTheDrawMakes) {
  struct Case {
    int position;
    int type;
    int piece;
    float value;
    int rows;
  };
  // At 100 the lower piece alone holds rows 0 to 239. At -100 the upper piece holds rows 100 to
  // 239 and the lower 0 to 99, again 240. A dissolve adds 240 of its own, so 300 with value 0.5
  // needs 60 + 240. Type 13 needs none, even with a piece and a value set.
  for (const Case& c : {Case{300, 0, 1, 0.0f, 60}, Case{100, 0, 1, 0.0f, 240}, Case{-100, 0, 1, 0.0f, 240},
                        Case{100, 0, 0, 0.5f, 240}, Case{300, 0, 1, 0.5f, 300}, Case{100, 18, 1, 0.0f, 240},
                        Case{300, 5, 1, 0.0f, 60}, Case{100, 13, 1, 0.5f, 0}}) {
    kit.clearCalls();
    world.fields.specialType = c.type;
    world.fields.specialPiece = c.piece;
    world.fields.longPictureReplaced = 1;
    world.fields.specialValue = c.value;
    System::SeedRand(11);
    const std::vector<int> shifts = Draw::SpecialNoiseShifts(world, kLong, kSecond, c.position, 1.0f);
    EXPECT_EQ(static_cast<int>(shifts.size()), c.rows) << c.position << " / " << c.type;
    for (const int shift : shifts) ASSERT_TRUE(shift >= -20 && shift < 20) << shift;
    // The draw takes no value of the generator and places each row by its shift.
    const int next = System::Rand();
    // Seeding again and repeating the step brings the generator back to the point where next was
    // taken, so a draw that used a random number would make the comparison fail.
    System::SeedRand(11);
    (void)Draw::SpecialNoiseShifts(world, kLong, kSecond, c.position, 1.0f);
    Draw::MapLayerSpecial(world, kLong, kSecond, c.position, 1.0f, shifts);
    EXPECT_EQ(System::Rand(), next);
    const std::vector<std::string> d = draws();
    const auto noise = std::count_if(d.begin(), d.end(), [](const std::string& call) {
      // Two kinds of row count: noise picture rows, and rows of the over picture 320 wide and 1
      // high. The size in the second pattern keeps the full 640 by 480 over picture out of the
      // count.
      return call.find(", 42, 1, 0)") != std::string::npos || call.find(", 320, 1, 41, 1, 0)") != std::string::npos;
    });
    EXPECT_EQ(noise, c.rows) << c.position << " / " << c.type;
  }
}

TEST_F(MapLayerSpecialTest, ANoiseRowMovesByItsShift) {
  world.fields.specialPiece = 1;
  world.fields.longPictureReplaced = 1;
  // Position 300 makes 60 noise rows, so the list holds one shift for each.
  const std::vector<int> shifts(60, 7);
  Draw::MapLayerSpecial(world, kLong, kSecond, 300, 1.0f, shifts);
  const std::vector<std::string> d = draws();
  // Row 180 of the noise picture, 160 + 7 across, at the top.
  EXPECT_EQ(d[1], "KitDrawImagePart(167, 0, 0, 180, 320, 1, 42, 1, 0)");
}

}  // namespace
}  // namespace YMB
