/*
 * Checks what the layer tasks ask for when they are drawn, by reading calls instead of pixels. A
 * task built by make() shares one RecordingRoutines with the test; draw() leaves its calls there
 * as text, and take() hands them over and empties the log. Tasks that draw through the kit
 * directly are read from the fixture's recording kit. Movement is kept apart from drawing: the
 * display step and AdvanceSubTitle change the counters, and several tests check that drawing does
 * not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/background/StageGimmickFixture.h"
#include "world/layer/LayerTasks.h"

namespace YMB::Testing {
namespace {

// Records the routine calls of the layer tasks as text.
class RecordingRoutines final : public ILayerRoutines {
 public:
  // The divisor is a float, and std::to_string prints it with six decimals, hence endings such as
  // 6.000000 in the expected texts.
  void mapLayer(ICtxDraw&, Draw::LayerKind kind, int baseX, int baseY, float divisor) override {
    log("mapLayer " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(baseX) + " " +
        std::to_string(baseY) + " " + std::to_string(divisor));
  }
  void mapEffect(ICtxDraw&, int scrollX, int scrollY, int quakeX, int quakeY, int effect) override {
    log("mapEffect " + std::to_string(scrollX) + " " + std::to_string(scrollY) + " " + std::to_string(quakeX) + " " +
        std::to_string(quakeY) + " " + std::to_string(effect));
  }
  // The coordinates are dropped from the text, so a test that relies on this entry checks the pass
  // and nothing else.
  void stageChips(ICtxDraw&, int pass, int, int) override { log("stageChips " + std::to_string(pass)); }
  void playerEffect(ICtxDraw&) override { log("playerEffect"); }
  void shotEffect(ICtxDraw&, int argument) override { log("shotEffect " + std::to_string(argument)); }
  void simpleEffect(ICtxDraw&) override { log("simpleEffect"); }
  void lifeGauge() override { log("life"); }
  void weaponGauge() override { log("weapon"); }
  void bossGauge(bool) override { log("boss"); }
  void fillScreen(int red, int green, int blue) override {
    log("fill " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
  }
  void updateTalk(ICtx&) override { log("updateTalk"); }
  void drawTalk(ICtxDraw&) override { log("drawTalk"); }
  void advanceTalk() override { log("advanceTalk"); }
  void drawWrapScrollX(ICtxDraw&, int wrapWidth, int, int, int, int) override {
    log("wrap " + std::to_string(wrapWidth));
  }
  void demoPlayerEvent(ICtxDraw&, int, int) override { log("demoPlayer"); }

  // The exchange leaves an empty list behind, so the next take() returns just the calls made since
  // this one.
  std::vector<std::string> take() { return std::exchange(calls_, {}); }

 private:
  void log(std::string call) { calls_.push_back(std::move(call)); }
  std::vector<std::string> calls_;
};

class LayerTaskTest : public StageGimmickFixture {
 protected:
  template <typename Task>
  std::shared_ptr<Task> make() {
    // The task receives the same shared recorder the fixture holds, which is how its calls become
    // visible to the test.
    return std::make_shared<Task>(routines);
  }
  std::shared_ptr<RecordingRoutines> routines = std::make_shared<RecordingRoutines>();
};

TEST_F(LayerTaskTest, MiddleLayerOf160ScrollsAtSixAndQuakeSharesAreRounded) {
  // For id 160 the divisor handed on is 6 although the rate is 2. The expected shares fit adding
  // 0.5 and dropping the fraction: 12 / 6 = 2 gives 2.5 and so 2, while -12 / 6 = -2 gives -1.5
  // and so -1.
  layers().middleLayer.id = 160;
  layers().middleLayer.rate = 2.0f;
  world.setQuakeOffsets(12, -12);
  make<MapMiddle>()->draw(world);
  EXPECT_EQ(routines->take(), std::vector<std::string>{"mapLayer 1 2 -1 6.000000"});

  // An ordinary layer keeps its rate as the divisor. With the same rounding, 3 / 2 = 1.5 becomes 2
  // and -3 / 2 = -1.5 becomes -1.
  layers().shortLayer.rate = 2.0f;
  world.setQuakeOffsets(3, -3);
  make<MapShort>()->draw(world);
  EXPECT_EQ(routines->take(), std::vector<std::string>{"mapLayer 2 2 -1 2.000000"});
}

TEST_F(LayerTaskTest, DivisorZeroPassesTheQuakeWhole) {
  // A rate of zero cannot be divided by, so the quake offsets 5 and -7 must arrive undivided.
  layers().longLayer.rate = 0.0f;
  world.setQuakeOffsets(5, -7);
  make<MapLong>()->draw(world);
  EXPECT_EQ(routines->take(), std::vector<std::string>{"mapLayer 0 5 -7 0.000000"});
}

TEST_F(LayerTaskTest, MiddleLongDrawsOnlyWithItsFlags) {
  auto task = make<MapMiddleLong>();
  task->draw(world);
  EXPECT_TRUE(routines->take().empty());
  gimmicks().layers.middleLong.next = true;
  task->draw(world);
  EXPECT_EQ(routines->take().size(), 1u);
}

// The world's display step advances each background layer task the draw
// pass would show, once a frame and in the draw order: the middle layer's
// effects see the flicker as the middle layer left it.
TEST_F(LayerTaskTest, TheDisplayStepAdvancesTheBackgroundLayersTheDrawPassShows) {
  State().stage.gameMode = GameMode::Play;
  layers().middleLayer.id = 302;  // flickers by itself, 0.025 a count
  layers().shortLayer.id = 303;   // 0.04 a count
  // The short layer is added before the middle one, so the order of adding differs from the draw
  // order that the values below prove.
  world.add(make<MapShort>());
  world.add(make<MapMiddle>());
  world.updateTasks();  // in the draw index from here
  State().stage.drawValues.animationCounter = 9;  // falling
  world.stageFields().flickerValue = 1.0f;
  // Faded out, the layers draw nothing and nothing moves.
  State().player.record.overlayFade = 1.0f;
  world.advanceDisplayState();
  EXPECT_FLOAT_EQ(world.stageFields().flickerValue, 1.0f);
  State().player.record.overlayFade = 0.0f;
  world.advanceDisplayState();
  // The counts follow one another: the middle layer takes 1.0 to 0.975, and the short layer then
  // takes 0.04 from that, which gives 0.935. In the other order flickerAfterMiddle would not be
  // 0.975.
  EXPECT_FLOAT_EQ(world.stageFields().flickerAfterMiddle, 0.975f);
  EXPECT_FLOAT_EQ(world.stageFields().flickerValue, 0.935f);
  // The ready mode's first frame draws nothing either.
  State().stage.gameMode = GameMode::Ready;
  State().player.record.modeCount = 0;
  world.advanceDisplayState();
  EXPECT_FLOAT_EQ(world.stageFields().flickerValue, 0.935f);
  EXPECT_TRUE(routines->take().empty()) << "the step draws nothing";
}

TEST_F(LayerTaskTest, MapEffectsPassTheirIdAndTheWholeQuake) {
  world.setQuakeOffsets(3, 4);
  make<MapEffectLongLong>()->draw(world);
  make<MapEffectShort>()->draw(world);
  make<ShotEffect>()->draw(world);
  const std::vector<std::string> calls = routines->take();
  // The checks below index the list and cut off the end of its strings, so a wrong count has to
  // stop the test here.
  ASSERT_EQ(calls.size(), 3u);
  // Comparing just the tail leaves the scroll values out. The tail reads quake x, quake y, effect:
  // 3 and 4 arrive undivided, followed by -1 for this layer and 3 for the short one.
  EXPECT_EQ(calls[0].substr(calls[0].size() - 6), "3 4 -1");
  EXPECT_EQ(calls[1].substr(calls[1].size() - 5), "3 4 3");
  EXPECT_EQ(calls[2], "shotEffect 62");
}

TEST_F(LayerTaskTest, DarknessBlendsTheFadePictureAndNoDarknessDrawsNothing) {
  auto task = make<AllDark>();
  task->draw(world);
  EXPECT_TRUE(kit.callsStartingWith({"KitSetBlendMode", "KitDrawImageStretched"}).empty());
  world.stageData().drawFields.darkAlpha = 0.5f;
  task->draw(world);
  const auto calls = kit.callsStartingWith({"KitSetBlendMode", "KitDrawImageStretched"});
  ASSERT_EQ(calls.size(), 3u);
  // Half darkness gives 0.5 * 255 = 127.5, cut to 127. The last call must put the blend mode back
  // to 0 at 255, or whatever is drawn next would be blended too.
  EXPECT_EQ(calls[0], "KitSetBlendMode(1, 127)");
  EXPECT_EQ(calls[2], "KitSetBlendMode(0, 255)");
}

TEST_F(LayerTaskTest, FlashAskedOnASkippedFrameShowsOnceOnTheNextDrawnFrame) {
  auto task = make<Flash>();
  State().stage.number = 2;
  State().stage.flashRequest = true;
  // A skipped frame must neither draw the flash nor use up the request. The first drawn frame
  // consumes it, so the two draws below leave a single fill.
  State().shell.frameSkipFlag = 1;
  task->draw(world);
  EXPECT_TRUE(routines->take().empty());
  State().shell.frameSkipFlag = 0;
  task->draw(world);
  task->draw(world);
  EXPECT_EQ(routines->take(), std::vector<std::string>{"fill 255 255 255"});

  // On stage 1 the flash is a box drawn through the kit and not a fillScreen call, so the other
  // recorder is read.
  State().stage.number = 1;
  State().stage.flashRequest = true;
  task->draw(world);
  EXPECT_EQ(kit.callsStartingWith({"KitDrawBox"}).size(), 1u);
}

TEST_F(LayerTaskTest, WithNoObstacleEveryGaugeDrawsInTheSecondPassOnly) {
  State().enemy.bossBattleStep = 50;
  auto gauge = make<Gauge>();
  gauge->draw(world);
  EXPECT_TRUE(routines->take().empty());
  // The gauge is silent in the normal pass and draws in the overlap pass. The boss gauge joins in
  // because the battle step was set to 50.
  gauge->drawOverlap(world);
  EXPECT_EQ(routines->take(), (std::vector<std::string>{"life", "weapon", "boss"}));
}

TEST_F(LayerTaskTest, GaugesInTheWholeWorldDrawInBothPassesOnlyWhenCovered) {
  world.add(make<Gauge>());
  world.drawTasks();
  // drawTasks runs the whole world, so a gauge that drew in both passes would list life and weapon
  // twice.
  EXPECT_EQ(routines->take(), (std::vector<std::string>{"life", "weapon"}));
}

TEST_F(LayerTaskTest, ShortSubtitleDissolveStartsAtFortyNineAndLastsFiftyFrames) {
  State().stage.gameMode = GameMode::Ready;
  world.stagePictures().subtitle = 77;
  kit.setImageSize(77, 320, 64);
  gimmicks().subtitle.counter = 1;
  auto task = make<SubTitle>();
  int draws = 0;
  // The limit of 100 ends the loop if the level never rises. Starting from 1, the counter reaches
  // 49 when the level first becomes positive.
  while (!(gimmicks().subtitle.level > 0.0) && draws < 100) {
    AdvanceSubTitle(world);
    task->draw(world);
    ++draws;
  }
  EXPECT_EQ(gimmicks().subtitle.counter, 49);
  EXPECT_NEAR(gimmicks().subtitle.level, 0.98, 1e-9);
  EXPECT_EQ(world.subtitleState().enabled, 1);
  // The count starts at 1 because the frame that ended the first loop already belongs to the
  // dissolve. Falling from 0.98 to 0 takes 49 more frames, 0.02 a frame on average, which makes
  // 50.
  int dissolve = 1;
  while (gimmicks().subtitle.level > 0.0 && dissolve < 100) {
    AdvanceSubTitle(world);
    task->draw(world);
    ++dissolve;
  }
  EXPECT_EQ(dissolve, 50);
  // When the dissolve ends, the counter returns to 0 and the picture handle to -1, so the subtitle
  // does not start again.
  EXPECT_EQ(gimmicks().subtitle.counter, 0);
  EXPECT_EQ(world.stagePictures().subtitle, -1);
}

TEST_F(LayerTaskTest, DrawingTheSubtitleMovesNothing) {
  State().stage.gameMode = GameMode::Ready;
  world.stagePictures().subtitle = 77;
  kit.setImageSize(77, 320, 64);
  gimmicks().subtitle.counter = 48;
  auto task = make<SubTitle>();
  AdvanceSubTitle(world);
  ASSERT_NEAR(gimmicks().subtitle.level, 0.98, 1e-9);
  // Sixty draws outlast the 50 frame dissolve, so if drawing moved the level, it would be at zero
  // and the picture gone by now.
  for (int draw = 0; draw < 60; ++draw) task->draw(world);
  EXPECT_EQ(gimmicks().subtitle.counter, 49);
  EXPECT_NEAR(gimmicks().subtitle.level, 0.98, 1e-9);
  EXPECT_EQ(world.stagePictures().subtitle, 77);
}

TEST_F(LayerTaskTest, EveryLayerClassIsABackgroundTaskOfPriority22ButTheDemoBackdrops) {
  EXPECT_TRUE(make<MapLong>()->isBg());
  EXPECT_FALSE(make<DemoMapChip>()->isBg());
  EXPECT_EQ(make<Flash>()->c_priority, 22);
  // The overlap flag goes with drawOverlap: the gauge draws there, and the flash has no such pass.
  EXPECT_TRUE(make<Gauge>()->c_overlapF);
  EXPECT_FALSE(make<Flash>()->c_overlapF);
}

// The stage's layers stay through warps and section scrolls (the gauge fill
// and the flash run in them); only a restart removes them.
TEST_F(LayerTaskTest, LayerTasksOutliveWarpsAndScrollsButNotARestart) {
  for (const std::shared_ptr<ITask>& task :
       std::vector<std::shared_ptr<ITask>>{make<MapLong>(), make<SimpleEffect>(), make<Flash>(), make<Gauge>(),
                                           make<DemoMapChip>()}) {
    // The demo backdrop is in the list although isBg() is false for it, since its lifetime follows
    // the same rule.
    EXPECT_FALSE(task->isRemovedOnScroll());
    EXPECT_FALSE(task->isRemovedOnWarp());
    EXPECT_TRUE(task->isRemovedOnRestart());
  }
}

}  // namespace
}  // namespace YMB::Testing
