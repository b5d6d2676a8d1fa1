/*
 * Exercises room selection for the background layers: a test writes packed commands into map
 * cells, calls SelectForRoom with a direction, then reads the layer record, the gimmick flags and
 * the kit's recorded calls. Direction zero works on the room in view, while the other directions
 * prepare the neighbour being entered. The last tests call the rate and quake arithmetic directly,
 * without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "world/background/StageGimmickFixture.h"
#include "world/background/Background.h"
#include "world/layer/LayerTasks.h"

namespace YMB::Testing {
namespace {

constexpr int kLong = 5;
constexpr int kMiddle = 6;

// Counts the scroll events a task receives.
class ScrollListener final : public ITaskDrawable {
 public:
  ScrollListener() : ITaskDrawable(10, 0) {}
  void update(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
  void onStartScroll(int direction) override { starts.push_back(direction); }
  void onEndScroll() override { ++ends; }
  std::vector<int> starts;
  int ends = 0;
};

class BackgroundSelectTest : public StageGimmickFixture {
 protected:
  // Puts cell (20, 16) at the view's top left, so that cell holds the command of the room in view,
  // and column 40, one 20-cell room further on, that of the room to the right.
  void SetUp() override { view(20, 16); }
  int loadsOf(const std::string& file) {
    const auto& calls = kit.calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
      return call.rfind("KitLoadImage", 0) == 0 && call.find(file) != std::string::npos;
    }));
  }
};

// With reload the same file is loaded twice, giving current and next their own handles. Without it
// the two handles only change places, so the load count after clearCalls must stay 0.
TEST_F(BackgroundSelectTest, DirectionZeroLoadsCurrentAndNextWithReloadAndSwapsThemWithout) {
  setCell(kLong, 20, 16, -40'000'012);
  Background::SelectForRoom(world, Background::kHere, true);
  BackgroundLayer& layer = layers().longLayer;
  EXPECT_EQ(layer.id, 12);
  EXPECT_EQ(loadsOf("data/common/graphic/bg/bg012.bmp"), 2);
  EXPECT_NE(layer.picture, -1);
  EXPECT_NE(layer.secondPicture, -1);
  EXPECT_NE(layer.picture, layer.secondPicture);
  EXPECT_EQ(layer.incomingId, (std::array<int, 4>{12, 12, 12, 12}));
  // Rate tenths 4, a 1280-wide picture: 0.4 x 640 / 1280.
  EXPECT_FLOAT_EQ(layer.rate, 0.2f);

  const int current = layer.picture;
  const int next = layer.secondPicture;
  kit.clearCalls();
  Background::SelectForRoom(world, Background::kHere, false);
  EXPECT_EQ(layer.picture, next);
  EXPECT_EQ(layer.secondPicture, current);
  EXPECT_EQ(loadsOf("bg012"), 0);
}

// -7'000'033 has graphic 33, which lands in slot 1 for kRight while the layer's own id stays 0. A
// graphic of -1 and an empty cell differ: the first sets the slot to 0, the second leaves it
// alone, as the planted 5 shows.
TEST_F(BackgroundSelectTest, DirectionTwoLoadsTheNextPictureAndMinusOneClearsTheDestination) {
  setCell(kMiddle, 40, 16, -7'000'033);
  Background::SelectForRoom(world, Background::kRight, false);
  BackgroundLayer& middle = layers().middleLayer;
  EXPECT_EQ(middle.incomingId[1], 33);
  EXPECT_EQ(middle.id, 0);
  EXPECT_EQ(loadsOf("bg033"), 1);
  EXPECT_EQ(middle.incomingPicture[1], middle.secondPicture);
  EXPECT_EQ(middle.incomingWidth[1], 1280);

  setCell(kMiddle, 40, 16, -1);
  Background::SelectForRoom(world, Background::kRight, false);
  EXPECT_EQ(middle.incomingId[1], 0);
  // An empty cell keeps the old destination.
  middle.incomingId[1] = 5;
  setCell(kMiddle, 40, 16, 0);
  Background::SelectForRoom(world, Background::kRight, false);
  EXPECT_EQ(middle.incomingId[1], 5);
}

TEST_F(BackgroundSelectTest, EveryTaskHearsTheScrollStartWithItsDirectionAndTheEnd) {
  auto first = std::make_shared<ScrollListener>();
  auto second = std::make_shared<ScrollListener>();
  world.add(first);
  world.add(second);
  Background::SelectForRoom(world, Background::kDown, false);
  EXPECT_EQ(first->starts, std::vector<int>{Background::kDown});
  EXPECT_EQ(second->starts, std::vector<int>{Background::kDown});
  EXPECT_FALSE(world.stageData().scrollEvent.set);
  EXPECT_FALSE(world.isScrollFinished());

  Background::SelectForRoom(world, Background::kHere, false);
  EXPECT_EQ(first->ends, 1);
  EXPECT_EQ(second->ends, 1);
  EXPECT_TRUE(world.isScrollFinished());
}

TEST_F(BackgroundSelectTest, ScriptMarkTakesThePlaceOfTheEffectCodeForOtherCharacters) {
  // -150,002,034: two-digit rate tenths (script mark 1), effect code 2 as the kind.
  setCell(kLong, 20, 16, -150'002'034);
  gimmicks().fixedSets.candles = true;
  Background::SelectForRoom(world, Background::kHere, true);
  EXPECT_FALSE(gimmicks().fixedSets.candles) << "the default character applies code 2, the room reset";

  State().player.kind = PlayerKind::Second;
  world.createPlayer(1);
  // Set again because the first selection cleared it; only then can a surviving flag show that no
  // reset ran.
  gimmicks().fixedSets.candles = true;
  Background::SelectForRoom(world, Background::kHere, true);
  EXPECT_TRUE(gimmicks().fixedSets.candles) << "a background object of kind 2 is made instead";
  EXPECT_EQ(layers().longLayer.id, 34);
}

TEST_F(BackgroundSelectTest, CellsOutsideTheMapReadAsEmpty) {
  // Column 200 and row 200 lie so far beyond the 60 by 48 map that the neighbouring rooms miss it
  // too.
  view(200, 200);
  for (int direction = 0; direction <= 4; ++direction) Background::SelectForRoom(world, direction, true);
  EXPECT_EQ(layers().longLayer.id, 0);
}

TEST_F(BackgroundSelectTest, DirectionsOutsideTheFiveRoomsSelectNothing) {
  // The cell in view is filled, so a direction wrongly treated as kHere would show up as id 12 and
  // a load.
  setCell(kLong, 20, 16, -40'000'012);
  for (int direction : {-1, 5, 1000}) Background::SelectForRoom(world, direction, true);
  EXPECT_EQ(layers().longLayer.id, 0);
  EXPECT_TRUE(kit.callsStartingWith({"KitLoadImage"}).empty());
}

struct RateCase {
  int width;
  float divisor;
  float derived;
};

class LayerRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(LayerRateTest, DerivesFromTheDivisorAndPictureWidth) {
  RecordingKit kit;
  ScopedKit scope(kit);
  kit.setImageSize(7, GetParam().width, 480);
  BackgroundLayerRecord record;
  record.longLayer.picture = 7;
  record.longLayer.rate = GetParam().divisor;
  // The rate field carries the divisor in and the derived rate out.
  Background::ComputeLayerRates(record, 0);
  EXPECT_FLOAT_EQ(record.longLayer.rate, GetParam().derived);
  EXPECT_EQ(record.longLayer.width, GetParam().width);
}

// From 1 upwards the result is the divisor minus 1 whatever the width, as 9 gives 8 at width 650.
// Below 1 it is the divisor times 640 over the width, so 0.5 x 640 / 1280 = 0.25.
INSTANTIATE_TEST_SUITE_P(Table, LayerRateTest,
                         ::testing::Values(RateCase{1280, 3.0f, 2.0f}, RateCase{640, 3.0f, 2.0f},
                                           RateCase{1280, 1.0f, 0.0f}, RateCase{640, 1.0f, 0.0f},
                                           RateCase{1280, 0.5f, 0.25f}, RateCase{650, 9.0f, 8.0f}));

// Halves round upwards: 3 / 2 = 1.5 gives 2, and -3 / 2 = -1.5 gives -1. A divisor of -1 also
// counts as one, so -5 keeps its sign.
TEST(LayerQuakeShareTest, DividesAndRoundsAndCountsADivisorOfZeroAsOne) {
  EXPECT_EQ(QuakeShare(3, 2.0f), 2);
  EXPECT_EQ(QuakeShare(-3, 2.0f), -1);
  EXPECT_EQ(QuakeShare(5, 0.0f), 5);
  EXPECT_EQ(QuakeShare(-5, -1.0f), -5);
}

TEST(LayerRateStopTest, AStopFlagOnlyReadsTheSizes) {
  RecordingKit kit;
  ScopedKit scope(kit);
  kit.setImageSize(3, 640, 480);
  BackgroundLayerRecord record;
  record.shortLayer.secondPicture = 3;
  record.shortLayer.rate = 1.5f;
  // With 2 as the second argument the width is still read from the picture, but the rate of 1.5
  // stays as it was.
  Background::ComputeLayerRates(record, 2);
  EXPECT_EQ(record.shortLayer.secondWidth, 640);
  EXPECT_FLOAT_EQ(record.shortLayer.rate, 1.5f);
}

}  // namespace
}  // namespace YMB::Testing
