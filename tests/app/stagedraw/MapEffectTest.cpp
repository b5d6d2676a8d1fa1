/*
 * Checks the stage effects drawn around the map layers, from side bands, rain, clouds and fog to
 * the score display and full-screen fades, through the exact kit calls they produce. A test sets
 * flags, pictures and tables in a fake stage context and values in the global State(), then draws
 * one layer and compares the recorded calls. Values that change over time belong to the Advance
 * steps, which run before the draw; separate tests confirm that drawing alone changes none of the
 * fades, cloud heights or waves they check. Expected coordinates are worked out for a 640 by 480
 * screen.
 */
#include "app/stagedraw/MapEffect.h"

#include <climits>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"
#include "app/stagedraw/MapEffectShapes.h"
#include "app/stagedraw/MapLayer.h"
#include "app/Random.h"

namespace YMB {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Draw::MapEffectLayer;

class MapEffectTest : public Testing::DrawingFixture {
 protected:
  // Keeps image draws only. Tests that care about blend modes, the draw area or complete silence
  // look at calls() instead.
  std::vector<std::string> draws() const {
    return kit.callsStartingWith({"KitDrawImagePart", "KitDrawImageStretched", "KitDrawImagePartStretched"});
  }
  // ShotEffect is a separate entry point that MapEffect does not stand in for: rain behind the map
  // comes out there and not in the Chip layer.
  void drawAll() {
    for (const MapEffectLayer layer : {MapEffectLayer::LongLong, MapEffectLayer::Long, MapEffectLayer::Middle,
                                       MapEffectLayer::Chip, MapEffectLayer::Short}) {
      Draw::MapEffect(world, layer, 0, 0, 0, 0);
    }
    Draw::ShotEffect(world, Draw::kShotEffectBehind);
  }
  // One frame of the middle layer: the world's step, then the layer's draw.
  void middleFrame() {
    Draw::AdvanceMiddleEffects(world, 0);
    Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, 0);
  }
  // One frame of the long and the short layer: the world's step, then the draw.
  void longFrame() {
    Draw::AdvanceLongEffects(world);
    Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, 0, 0);
  }
  // The step and the draw must get the same offset, because the step follows the change in offset
  // from one frame to the next.
  void shortFrame(int offsetY) {
    Draw::AdvanceShortEffects(world, offsetY);
    Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, offsetY);
  }
  Testing::FakeStageDrawContext world;
};

TEST_F(MapEffectTest, AStageWithoutEffectFlagsDrawsNothing) {
  drawAll();
  // Checked on the full record, so even a stray blend mode or draw area call fails the test.
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(MapEffectTest, SideBandsMoveOneTwoThreePixelsAndTheFastestSitsAt120And336) {
  world.pictures.sideBand = 7;
  State().stage.drawValues.animationCounter = 10;
  world.fields.sideBands = {1, 0, 0, 0};
  Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, 0);
  // Variant 0 hangs upside down: source row 0 at the lower edge (first y).
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePartStretched(-10, 200, 630, -280, 0, 0, 256, 192, 7, 1)",
                                   "KitDrawImagePartStretched(630, 200, 1270, -280, 0, 0, 256, 192, 7, 1)",
                                   "KitDrawImagePartStretched(-20, 160, 620, -320, 0, 0, 256, 192, 7, 1)",
                                   "KitDrawImagePartStretched(620, 160, 1260, -320, 0, 0, 256, 192, 7, 1)",
                                   "KitDrawImagePartStretched(-30, 120, 610, -360, 0, 0, 256, 192, 7, 1)",
                                   "KitDrawImagePartStretched(610, 120, 1250, -360, 0, 0, 256, 192, 7, 1)"));
  EXPECT_EQ(calls().front(), "KitSetDrawArea(0, 0, 640, 480)");
  EXPECT_EQ(calls().back(), "KitSetDrawArea(0, 0, 640, 480)");
  kit.clearCalls();
  world.fields.sideBands = {0, 0, 1, 0};
  Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, 0);
  // Index 4 is the first tile of the third and fastest band. This variant is upright, so its first
  // y, 336, is the upper edge.
  EXPECT_EQ(draws()[4], "KitDrawImagePartStretched(-30, 336, 610, 816, 0, 0, 256, 192, 7, 1)");
}

TEST_F(MapEffectTest, TheOtherRoomsBandsAreClippedToTheSlidingRoom) {
  world.fields.sideBands = {0, 1, 0, 0};
  world.scrolling = true;
  State().stage.gameMode = GameMode::TransitionDown;
  Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, -100);
  // The second flag belongs to the other room, which lies 512 below the offset: -100 + 512 = 412,
  // and 412 + 480 = 892. The area may reach past the lower edge of the screen.
  EXPECT_EQ(calls().front(), "KitSetDrawArea(0, 412, 640, 892)");
}

TEST_F(MapEffectTest, DropRoomTwoDrawsNothingOutsideTransitions) {
  world.fields.rainDrops = 1;
  world.fields.dropRoom = 2;
  world.pictures.rainDrop = 5;
  // Both tables are filled with drops on the screen, so an empty result comes from the room rule
  // and not from missing drops.
  for (auto& drop : world.tables.drops0) drop = {100.0f, 50.0f};
  for (auto& drop : world.tables.drops2) drop = {100.0f, 50.0f};
  Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, 0);
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());
  world.fields.dropRoom = 0;
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, 0);
  ASSERT_EQ(draws().size(), 10u);
  // A drop is 12 wide and 96 high, from 50 to 146. With longDrops the height doubles to 192, which
  // ends at 242.
  EXPECT_EQ(draws()[0], "KitDrawImageStretched(100, 50, 112, 146, 5, 1)");
  kit.clearCalls();
  world.fields.longDrops = 1;
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, 0);
  EXPECT_EQ(draws()[0], "KitDrawImageStretched(100, 50, 112, 242, 5, 1)");
}

TEST(DropOutsideRoomTest, BeyondThePlayerByTransitionDirection) {
  // This test has no fixture, so it holds its own game state for as long as it reads and writes
  // State().
  ScopedGameState state;
  auto& player = State().player.record;
  player.x = 300.0;
  player.width = 96;   // centre x 348
  player.y = 200.0;
  player.height = 96;  // centre y 248
  struct Case {
    GameMode mode;
    float x, y;
    bool beyond;
  };
  // The pairs bracket the border for each direction. Going right or down it lies around the
  // player's centre, between 340 and 350 or between 240 and 250; going left or up it lies before
  // the centre, between 330 and 340 or between 200 and 220. Rooms 1 and 2 must give opposite
  // answers, so a drop belongs to exactly one of them.
  for (const Case& c : {Case{GameMode::TransitionLeft, 340.0f, 0.0f, true}, Case{GameMode::TransitionLeft, 330.0f, 0.0f, false}, Case{GameMode::TransitionRight, 340.0f, 0.0f, true},
                        Case{GameMode::TransitionRight, 350.0f, 0.0f, false}, Case{GameMode::TransitionUp, 0.0f, 220.0f, true}, Case{GameMode::TransitionUp, 0.0f, 200.0f, false},
                        Case{GameMode::TransitionDown, 0.0f, 240.0f, true}, Case{GameMode::TransitionDown, 0.0f, 250.0f, false}}) {
    State().stage.gameMode = c.mode;
    EXPECT_EQ(Draw::DropOutsideRoom(1, c.x, c.y, 32), c.beyond) << c.mode << " " << c.x << " " << c.y;
    EXPECT_EQ(Draw::DropOutsideRoom(2, c.x, c.y, 32), !c.beyond) << c.mode << " " << c.x << " " << c.y;
  }
  State().stage.gameMode = GameMode::Play;
  // Outside a transition there is no border: room 1 keeps its drops wherever they are, and room 2
  // has all of its drops outside.
  EXPECT_FALSE(Draw::DropOutsideRoom(1, 0.0f, 0.0f, 32));
  EXPECT_TRUE(Draw::DropOutsideRoom(2, 0.0f, 0.0f, 32));
}

TEST_F(MapEffectTest, PerspectiveLinesDrawSixPairsAndTheirFadeRises) {
  world.fields.perspectiveLines = 1;
  world.pictures.perspective = 4;
  longFrame();
  EXPECT_EQ(draws().size(), 12u);
  EXPECT_FLOAT_EQ(world.fields.perspectiveFade, 0.02f);
  // Strip 0 at count 0 has m = 0: alpha 0, the strips at their narrowest.
  EXPECT_EQ(kit.calls()[1], "KitSetBlendMode(2, 0)");
  EXPECT_EQ(draws()[0], "KitDrawImagePartStretched(0, 200, 640, 280, 0, 0, 320, 40, 4, 1)");
  EXPECT_EQ(draws()[1], "KitDrawImagePartStretched(0, 200, 640, 440, 0, 200, 320, 40, 4, 1)");
  // The fade gains 0.02 a frame, so 61 frames would reach 1.22; the test shows it stops at 1.
  for (int frame = 0; frame < 60; ++frame) longFrame();
  EXPECT_FLOAT_EQ(world.fields.perspectiveFade, 1.0f);
}

TEST_F(MapEffectTest, HighCloudFadeRisesForKindsOneAndTwoOnly) {
  world.fields.highCloud = 1;
  longFrame();
  EXPECT_FLOAT_EQ(world.fields.highCloudFade, 0.0f);
  // With the fade still 0 the far clouds are drawn at 0.6 x 255 = 153, so they do not depend on
  // it.
  EXPECT_THAT(calls(), Contains("KitSetBlendMode(1, 153)"));
  State().player.kind = PlayerKind::Second;
  // The fade gains 0.01 a frame: 50 frames give 0.5, and 80 more would give 1.3 but stop at 1.
  for (int frame = 0; frame < 50; ++frame) longFrame();
  EXPECT_NEAR(world.fields.highCloudFade, 0.5f, 1e-4f);
  for (int frame = 0; frame < 80; ++frame) longFrame();
  EXPECT_FLOAT_EQ(world.fields.highCloudFade, 1.0f);
  kit.clearCalls();
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, 0);  // the near clouds read it, 0.7 x 255
  EXPECT_THAT(calls(), Contains("KitSetBlendMode(1, 178)"));
}

TEST_F(MapEffectTest, HighCloudsSlideBetweenFarApartRoomOffsetsWithoutDividingByZero) {
  world.fields.highCloud = 1;
  world.pictures.highCloud = 3;
  // The offsets differ by more than 512, so 512 / -1000 in whole numbers would be 0 and then serve
  // as a divisor. The quotient has to be kept as a fraction, -0.512.
  world.layers.longOffset = {.inUse = true, .current = 0, .entering = 1000};
  State().stage.gameMode = GameMode::TransitionUp;
  Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, 0, 256);
  // 1000 + (512 - 256) / (512 / -1000) = 1000 - 500.
  EXPECT_EQ(draws()[0], "KitDrawImagePartStretched(0, -400, 640, 280, 0, 0, 256, 180, 3, 1)");
  kit.clearCalls();
  world.layers.longOffset = {.inUse = true, .current = 40, .entering = 40};
  State().stage.gameMode = GameMode::TransitionDown;
  Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, 0, 256);  // a difference of 0 counts as 1
  EXPECT_EQ(draws()[0], "KitDrawImagePartStretched(0, 60, 640, 740, 0, 0, 256, 180, 3, 1)");
}

TEST_F(MapEffectTest, NearHighCloudsTrackTheVerticalOffsetWhileItMoves) {
  world.fields.highCloud = 1;
  shortFrame(30);
  shortFrame(50);
  EXPECT_EQ(world.fields.highCloudHeight, 50);
  // Returning to 0 resets the remembered offset without moving the clouds, so the height stays 50.
  // The next frame then adds only its own change: 50 - 20 = 30.
  shortFrame(0);
  shortFrame(-20);
  EXPECT_EQ(world.fields.highCloudHeight, 30);
}

TEST_F(MapEffectTest, DrawingAloneLeavesTheFadesAndTheCloudHeight) {
  world.fields.highCloud = 1;
  world.fields.perspectiveLines = 1;
  State().player.kind = PlayerKind::Second;
  // These are the offsets that move the height when the step runs, so a draw that still tracked
  // them would show up here.
  for (int offsetY : {30, 50, 0, -20}) {
    Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, 0, offsetY);
    Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, offsetY);
  }
  // Without this check the test would also pass if nothing had been drawn at all.
  EXPECT_FALSE(draws().empty());
  EXPECT_FLOAT_EQ(world.fields.highCloudFade, 0.0f);
  EXPECT_FLOAT_EQ(world.fields.perspectiveFade, 0.0f);
  EXPECT_EQ(world.fields.highCloudHeight, 0);
  EXPECT_EQ(world.fields.highCloudLastOffset, 0);
}

TEST_F(MapEffectTest, ScoreAndTimerDigitsAreClampedToWhatTheyCanShow) {
  world.fields.scoreDisplay = 1;
  world.fields.score = 1234567;
  world.fields.time = 42;
  world.pictures.score = 8;
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, 0);
  const std::vector<std::string> d = draws();
  ASSERT_EQ(d.size(), 4u + 6u + 2u + 3u);
  for (int i = 0; i < 6; ++i) {
    // The score is held at 999999, so all six digits are 9: source column 9 x 12 = 108. Digits are
    // cells 12 wide, and they stand 12 pixels apart on the screen.
    EXPECT_EQ(d[static_cast<std::size_t>(4 + i)],
              "KitDrawImagePart(" + std::to_string(124 + 12 * i) + ", 55, 108, 46, 12, 18, 8, 1, 0)");
  }
  EXPECT_EQ(d[10], "KitDrawImagePart(296, 55, 0, 46, 12, 18, 8, 1, 0)");
  // A time of 42 fills the last two of three places: 4 x 12 = 48 and 2 x 12 = 24 are the source
  // columns.
  EXPECT_EQ(d[13], "KitDrawImagePart(525, 55, 48, 46, 12, 18, 8, 1, 0)");
  EXPECT_EQ(d[14], "KitDrawImagePart(537, 55, 24, 46, 12, 18, 8, 1, 0)");
  EXPECT_EQ(Draw::ClampToDigits(1000, 3), 999);
  EXPECT_EQ(Draw::ClampToDigits(-1, 2), 0);
  EXPECT_EQ(Draw::ClampToDigits(7, 1), 7);
}

TEST_F(MapEffectTest, TheHurryTextBlinksByTheDrawFrequency) {
  world.fields.hurry = 1;
  world.pictures.hurryText = 9;
  world.tables.hurryBlocks[0][0].cleared = 1;
  std::vector<int> shown;
  for (int t = 0; t < 6; ++t) {
    kit.clearCalls();
    world.fields.hurryCounter = t;
    Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, 0);
    if (!draws().empty()) shown.push_back(t);
  }
  // The text shows on even counts only.
  EXPECT_THAT(shown, ElementsAre(0, 2, 4));
  kit.clearCalls();
  Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, 0);
  // The blocks are drawn by the Middle layer, one for each cell of the grid except the one marked
  // cleared.
  EXPECT_EQ(draws().size(), static_cast<std::size_t>(kHurryRows * kHurryColumns - 1));
}

TEST_F(MapEffectTest, RainStripsFollowTheirFlagAndStopAboveTheBoss) {
  world.fields.rainStrip = 1;
  world.pictures.rainStrip = 2;
  // Forty strips 16 pixels apart span the 640 pixel width, all at height 0.
  for (int i = 0; i < 40; ++i) world.tables.stripsSmall[static_cast<std::size_t>(i)] = {16 * i, 0};
  Draw::MapEffect(world, MapEffectLayer::Chip, 0, 0, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());  // rain behind: only the shot-effect layer draws it
  Draw::ShotEffect(world, Draw::kShotEffectBehind);
  // The 40 strips of this row and 21 further draws.
  EXPECT_EQ(draws().size(), 61u);
  kit.clearCalls();
  world.bossAlive = true;
  world.boss = Draw::TaskBox{200, 0, 64, 40};  // centre 232, bottom 40
  // The boss centre is 200 + 32 = 232. Strip 11 at x 176 is 56 away and still drawn, strip 12 is
  // 40 away and ends the row, which leaves 12. The other 21 draws are unaffected.
  Draw::ShotEffect(world, Draw::kShotEffectBehind);
  // Strip 12 (x 192) is the first within 48 pixels of the boss: row 0 ends there.
  EXPECT_EQ(draws().size(), 12u + 21u);
}

TEST_F(MapEffectTest, FadesDarknessAndWhiteOverTheScreen) {
  State().graphics.fadePanel = 11;
  State().graphics.whitePicture = 12;
  State().player.record.overlayFade = 0.5f;
  world.fields.darkAlpha = 1.0f;
  world.fields.whiteAlpha = 0.2f;
  Draw::MapEffect(world, MapEffectLayer::Chip, 0, 0, 0, 0);
  // Each overlay sets its blend, draws and puts the mode back, so the next one starts from the
  // same state. A darkness of 1.0 reaches only 127, the same as an overlay fade of 0.5, while
  // white at 0.2 gives 51.
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(1, 127)", "KitDrawImageStretched(0, 0, 640, 480, 11, 1)",
                                   "KitSetBlendMode(0, 255)", "KitSetBlendMode(1, 127)",
                                   "KitDrawImageStretched(0, 0, 640, 480, 11, 1)", "KitSetBlendMode(0, 255)",
                                   "KitSetBlendMode(1, 51)", "KitDrawImageStretched(0, 0, 640, 480, 12, 1)",
                                   "KitSetBlendMode(0, 255)"));
  kit.clearCalls();
  State().player.record.overlayFade = 1.0f;  // a full fade is the fade layer's, not this one's
  world.fields.darkAlpha = 0.0f;
  world.fields.whiteAlpha = 0.0f;
  Draw::MapEffect(world, MapEffectLayer::Chip, 0, 0, 0, 0);
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(MapEffectTest, RisingWavesAdvanceUnlessTimeStandsAndRestartAtTheTop) {
  world.fields.risingWaves = {1, 0};
  world.fields.risingWaveAlpha = 1.0f;
  world.fields.flickerValue = 1.0f;
  middleFrame();
  // A reference into the live state, so later frames show through it; before is a copy and keeps
  // the earlier values for comparison.
  const Stage::RisingWaves& waves = State().stage.drawValues.risingWaves;
  ASSERT_TRUE(waves.started);
  for (const auto& band : waves.bands) {
    EXPECT_EQ(band.height, 8);
    EXPECT_GE(band.growth, 4);
    EXPECT_LE(band.growth, 7);
    EXPECT_EQ(band.width, band.growth);
  }
  const Stage::RisingWaves before = waves;
  State().stage.timeStopped = 1;
  middleFrame();
  EXPECT_EQ(waves.bands[0].height, before.bands[0].height);
  EXPECT_EQ(waves.bands[0].width, before.bands[0].width);
  State().stage.timeStopped = 0;
  // Bands rise 8 pixels a frame. The first frame counts and the one with time stopped does not, so
  // 1 + 119 = 120 frames make 960.
  for (int frame = 0; frame < 119; ++frame) middleFrame();
  EXPECT_EQ(waves.bands[0].height, 0);  // 960 reached: a new band
  EXPECT_EQ(waves.bands[0].width, 0);
  EXPECT_LT(waves.bands[0].alpha, 1.0f);  // faded near the top; back to 1 on the next step
}

TEST_F(MapEffectTest, TheWavePositionFollowsTheScroll) {
  world.fields.risingWaves = {0, 1};
  State().stage.drawValues.previousScrollX = 0.0;
  State().stage.drawValues.scrollX = -60.0;
  middleFrame();
  // The scroll went from 0 to -60, and these 60 pixels move the wave by 10. The same scroll values
  // with scrolling switched on add 30 more, hence 40.
  EXPECT_DOUBLE_EQ(world.fields.wavePosition, 10.0);
  world.scrolling = true;
  middleFrame();
  EXPECT_DOUBLE_EQ(world.fields.wavePosition, 40.0);
}

TEST_F(MapEffectTest, DrawingTheWavesMovesNothing) {
  world.fields.risingWaves = {1, 0};
  world.fields.risingWaveAlpha = 1.0f;
  world.fields.flickerValue = 1.0f;
  State().stage.drawValues.scrollX = -60.0;
  middleFrame();
  const Stage::RisingWaves before = State().stage.drawValues.risingWaves;
  const double position = world.fields.wavePosition;
  // Looks at the generator's next value and puts its state back, so the peek itself uses up
  // nothing. If a draw took a random number, the final comparison would differ.
  const int nextRand = [] {
    const std::uint32_t state = System::RandState();
    const int value = System::Rand();
    System::SeedRand(state);
    return value;
  }();
  // Enough draws to show up any movement: at the step's 8 pixels each they would carry a band 1600
  // pixels, past the point at 960 where it restarts.
  for (int draw = 0; draw < 200; ++draw) Draw::MapEffect(world, MapEffectLayer::Middle, 0, 0, 0, 0);
  const Stage::RisingWaves& after = State().stage.drawValues.risingWaves;
  for (std::size_t i = 0; i < after.bands.size(); ++i) {
    EXPECT_EQ(after.bands[i].height, before.bands[i].height);
    EXPECT_EQ(after.bands[i].anchor, before.bands[i].anchor);
  }
  EXPECT_DOUBLE_EQ(world.fields.wavePosition, position);
  EXPECT_EQ(System::Rand(), nextRand);
}

TEST_F(MapEffectTest, FogBandFramesAndItsShiftInHorizontalTransitions) {
  world.fields.light = 1.0f;
  world.fields.keepDrawingWhileFaded = 1;
  world.pictures.fogBands = {13, 14};
  State().stage.drawValues.animationCounter = 20;  // frame 5: column 128, row 96
  Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, 50, 0);  // e = 6, g = 1
  // Frame 5 is the second cell of the second row, with four cells of 128 by 96 in a row. The band
  // wraps inside its cell: the last source column, 128 + 127 = 255, fills the first 6 pixels and
  // the other 127 columns fill the rest.
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePartStretched(0, 0, 6, 480, 255, 96, 1, 96, 13, 1)",
                                   "KitDrawImagePartStretched(6, 0, 640, 480, 128, 96, 127, 96, 13, 1)"));
  kit.clearCalls();
  State().stage.gameMode = GameMode::TransitionLeft;
  // During the transition the wrap is taken from this value, so the split stays 6 wide although
  // the layer's offset is now -100.
  State().stage.drawValues.transitionPosition = 50;
  Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, -100, 0);  // the band slides with the room
  EXPECT_EQ(draws()[0], "KitDrawImagePartStretched(-100, 0, -94, 480, 255, 96, 1, 96, 13, 1)");
  kit.clearCalls();
  world.fields.fogBandMode = 0;
  Draw::MapEffect(world, MapEffectLayer::Long, 0, 0, -100, 0);  // a = -100 + 640
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePartStretched(540, 0, 546, 480, 255, 96, 1, 96, 13, 1)",
                                   "KitDrawImagePartStretched(546, 0, 1180, 480, 128, 96, 127, 96, 13, 1)"));
}

TEST_F(MapEffectTest, LensFlareSpritesLieOnALineThroughTheCentre) {
  world.fields.lensFlare = 1;
  world.fields.lensFlareMode = 1;
  world.fields.lensFlareCounter = 25;
  world.fields.lensFlareSourceX = 1280;  // d = 1280: angle 1 + pi/4, g = 0
  for (auto& flare : world.tables.flares) flare = {.width = 40, .height = 40, .cellWidth = 32, .cellHeight = 32, .picture = 3};
  Draw::MapEffect(world, MapEffectLayer::Chip, 0, 0, 0, 0);
  EXPECT_EQ(calls()[1], "KitSetBlendMode(2, 127)");
  // r = -60: sin(1.785) = 0.977, cos(1.785) = -0.213.
  EXPECT_EQ(draws()[0], "KitDrawImagePartStretched(242, 232, 282, 272, 0, 0, 32, 32, 3, 1)");
  EXPECT_EQ(draws().size(), 5u);
}

TEST_F(MapEffectTest, TheMirroredLongPictureWrapsBySlowScroll) {
  world.fields.longMirror = {1, 0};
  world.layers.longLayer.picture = 21;
  State().stage.drawValues.scrollX = -800.0;  // |-100 mod 640| = 100
  State().stage.drawValues.effectCounters.mirror = 20;
  Draw::MapEffect(world, MapEffectLayer::LongLong, 0, 0, 0, 0);
  // The split lies at 111: source columns 529 to 639 come first, then 0 to 528 from 111 on. The
  // widths 111 + 529 make up the full 640, so the wrap leaves no gap.
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 529, 0, 111, 480, 21, 1, 0)",
                                   "KitDrawImagePart(111, 0, 0, 0, 529, 480, 21, 1, 0)"));
}

TEST_F(MapEffectTest, WaterTintsCoverTheirRoomInVerticalTransitions) {
  world.fields.waterTint = {1, 1};
  world.pictures.waterChips = 30;
  State().stage.gameMode = GameMode::TransitionDown;
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 0, -200);
  // The rooms meet at -200 + 512 = 312. One tint ends there and the other begins, so they neither
  // overlap nor leave a strip bare.
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePartStretched(0, 0, 640, 312, 0, 32, 32, 32, 30, 1)",
                                   "KitDrawImagePartStretched(0, 312, 640, 512, 0, 32, 32, 32, 30, 1)"));
}

TEST_F(MapEffectTest, ShortScrollStandsStillInStageOne) {
  world.fields.shortScroll = 1;
  world.pictures.shortEffect = 17;
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 100, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 240, 0, 0, 640, 240, 17, 1, 0)"));
  kit.clearCalls();
  State().stage.number = 3;
  Draw::MapEffect(world, MapEffectLayer::Short, 0, 0, 100, 0);
  // In stage 3 the picture moves two pixels for each pixel of offset: 100 gives 200, so source
  // columns 440 to 639 lead and the rest follow from x 200.
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 240, 440, 0, 200, 240, 17, 1, 0)",
                                   "KitDrawImagePart(200, 240, 0, 0, 440, 240, 17, 1, 0)"));
}

TEST_F(MapEffectTest, ExtremeScriptValuesDrawSafely) {
  world.fields.curtainWidth = 2'147'483'000;
  world.fields.hurry = 1;
  world.fields.hurryCounter = -2'000'000'000;
  world.fields.lensFlare = 1;
  world.fields.lensFlareSourceX = 2'147'483'000;
  world.fields.specialLongLayer = 1;
  world.fields.specialValue = 1e30f;
  world.fields.specialPosition = 1e300;
  world.layers.longLayer = {.picture = 21, .id = 6, .width = 640};
  State().stage.drawValues.scrollX = -2'000'000'000.0;
  // Under the sanitizers an overflow or an out-of-range conversion ends the test.
  drawAll();
  // drawAll does not include the map layers, so the huge special position and value are put
  // through the long layer here.
  Draw::MapLayer(world, Draw::LayerKind::Long, 0, 0);
  EXPECT_THAT(draws(), Not(IsEmpty()));
  // Converting NaN or a number outside the range of int with a plain cast is undefined in C++.
  // Truncate therefore turns NaN into 0, holds values beyond the range at the limit and otherwise
  // cuts toward zero.
  EXPECT_EQ(Draw::MapEffects::Truncate(std::nan("")), 0);
  EXPECT_EQ(Draw::MapEffects::Truncate(-1e12), INT_MIN);
  EXPECT_EQ(Draw::MapEffects::Truncate(-2.75), -2);
}

}  // namespace
}  // namespace YMB
