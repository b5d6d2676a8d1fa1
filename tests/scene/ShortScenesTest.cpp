// The logo, the attract demo, the prologue, the end screen and the battle
// draw through the scene driver.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "SceneDriver.h"
#include "app/input/ProgressKeySequence.h"
#include "app/replay/ReplayState.h"
#include "scene/story/BattleDrawScene.h"
#include "scene/attract/DemoScene.h"
#include "scene/story/EndScene.h"
#include "scene/attract/LogoScene.h"
#include "scene/ClearScene.h"
#include "scene/ConfigScene.h"
#include "scene/ContinueScene.h"
#include "scene/DecisionScene.h"
#include "scene/GameoverScene.h"
#include "scene/GetScene.h"
#include "scene/MainScene.h"
#include "scene/MenuScene.h"
#include "scene/PauseScene.h"
#include "scene/SelectScene.h"
#include "scene/TitleScene.h"
#include "scene/map/MapScene.h"
#include "scene/map/UfoScene.h"
#include "scene/replay/ReplayScene.h"
#include "scene/story/EndingScene.h"
#include "scene/story/EpilogueScene.h"
#include "scene/story/PrologueScene.h"
#include "scene/story/StoryDemoScenes.h"

namespace YMB {
namespace {

// Drives short scenes frame by frame and checks when they hand over, what they draw and which
// shared state they leave. The driving tests call start, which makes the scene under test for
// real, while a scene it hands over to is a stub; a change of the top scene thus marks the
// handover. The script's frame count runs on across popAll and a new start, so a push for the next
// frame is placed at scriptFrame. Drawing, loading and sound are judged from the kit's recorded
// calls. The two factory tests ask the factory directly and need no stack.
class ShortScenesTest : public Testing::SceneDriver {
 protected:
  // Matches the start of a recorded call: the closing quote makes the text match as a whole, while
  // the arguments after it stay open.
  bool drewText(const std::string& text, int x, int y) const {
    const std::string call = "KitDrawText(" + std::to_string(x) + ", " + std::to_string(y) + ", \"" + text + "\"";
    return countCalls(call) > 0;
  }
};

TEST_F(ShortScenesTest, FactoryKnowsEverySceneIdAndNothingElse) {
  for (int number = ToInt(kFirstSceneId); number <= ToInt(kLastSceneId); ++number)
    EXPECT_NE(SceneFactory::Create(static_cast<SceneId>(number)), nullptr) << number;
  // 1 and 27 lie just outside the ids 2 to 26 that the next test lists, so a range check off by
  // one at either end fails here.
  for (int number : {-1, 1, 27, 100}) EXPECT_EQ(SceneFactory::Create(static_cast<SceneId>(number)), nullptr) << number;
  EXPECT_EQ(SceneFactory::Create(SceneId::None), nullptr);
}

// Each id makes its own scene: the numbers written out here, so two ids
// swapped in the factory or in the id table fail.
TEST_F(ShortScenesTest, FactoryMakesTheSceneOfEachId) {
  // A type_index can be stored and compared by value, which a type_info, not being copyable, does
  // not allow.
  const std::pair<int, std::type_index> expected[] = {
      {2, typeid(MainScene)},        {3, typeid(MenuScene)},       {4, typeid(PauseScene)},
      {5, typeid(PrologueScene)},    {6, typeid(OpeningScene)},    {7, typeid(GameoverScene)},
      {8, typeid(ClearScene)},       {9, typeid(ContinueScene)},   {10, typeid(LogoScene)},
      {11, typeid(DemoScene)},       {12, typeid(TitleScene)},     {13, typeid(EndScene)},
      {14, typeid(EndingScene)},     {15, typeid(EpilogueScene)},  {16, typeid(Epilogue2Scene)},
      {17, typeid(SelectScene)},     {18, typeid(DecisionScene)},  {19, typeid(GetScene)},
      {20, typeid(MapScene)},        {21, typeid(UfoScene)},       {22, typeid(ReplayScene)},
      {23, typeid(ConfigScene)},     {24, typeid(BattleDrawScene)}, {25, typeid(VdStartScene)},
      {26, typeid(ZerlaStartScene)},
  };
  for (const auto& [number, type] : expected) {
    const std::shared_ptr<IScene> scene = SceneFactory::Create(static_cast<SceneId>(number));
    ASSERT_NE(scene, nullptr) << number;
    // Through a reference to a polymorphic object typeid yields the dynamic type, so the concrete
    // scene is compared and not IScene.
    const IScene& made = *scene;
    EXPECT_EQ(std::type_index(typeid(made)), type) << number;
  }
}

TEST_F(ShortScenesTest, LogoGoesToTheDemoAfter252Updates) {
  start(SceneId::LogoScene);
  EXPECT_EQ(runUntilChange(400), 252);
  // The log lists what left before what came, so the pop of the logo stands ahead of the push of
  // the demo.
  EXPECT_EQ(events, (std::vector<Testing::SceneEvent>{Testing::Pushed(SceneId::LogoScene), Testing::Popped(SceneId::LogoScene),
                                                      Testing::Pushed(SceneId::DemoScene)}));
}

// The fade picture covers the logo on counters 31..60 and from 171 on.
TEST_F(ShortScenesTest, LogoFadesInToCounter60AndOutFromCounter171) {
  start(SceneId::LogoScene);
  std::vector<int> faded;
  // 210 frames stay below the 252 at which the logo leaves, so topAs still finds the logo in each
  // pass.
  for (int frame = 0; frame < 210; ++frame) {
    kit.clearCalls();
    run(1);
    if (countCalls("KitDrawImageStretched(0, 0, 640, 480, ") > 0) faded.push_back(topAs<LogoScene::Impl>().counter);
  }
  // Counters 31 to 60 give 30 entries and 171 to 201 give 31, so index 29 is the last of the
  // fade-in and index 30 the first of the fade-out.
  ASSERT_EQ(faded.size(), 30u + 31u);
  EXPECT_EQ(faded.front(), 31);
  EXPECT_EQ(faded[29], 60);
  EXPECT_EQ(faded[30], 171);
  EXPECT_EQ(faded.back(), 201);
}

TEST_F(ShortScenesTest, LogoSkipsToTheTitleOnlyOnAPushAfterTheFirstFrame) {
  // START held from the scene before: no push on the first frame, and held on it never becomes one.
  hold(Input::kStart, 0, 20);
  start(SceneId::LogoScene);
  // The 30 frames outlast the hold, which ends with frame 20, so the release is shown not to count
  // as a push either.
  EXPECT_EQ(runUntilChange(30), -1);

  master.popAll();
  start(SceneId::LogoScene);
  // One frame without the button comes first, so the press that follows is a fresh push and not
  // one on the entry frame.
  run(1);
  pushAt(Input::kStart, scriptFrame);
  EXPECT_EQ(runUntilChange(3), 1);
  EXPECT_EQ(topId(), SceneId::TitleScene);

  master.popAll();
  start(SceneId::LogoScene);
  run(1);
  pushAt(Input::kPause, scriptFrame);
  EXPECT_EQ(runUntilChange(3), 1);
  EXPECT_EQ(topId(), SceneId::TitleScene);
}

TEST_F(ShortScenesTest, TheHiddenSequenceSwitchesTheKindAndPlaysItsVoice) {
  start(SceneId::LogoScene);
  run(1);
  const int voice = State().sound.switchToKindOneVoice;
  // With -1 as the handle the count of plays below would prove nothing about a loaded voice.
  ASSERT_NE(voice, -1);
  const int buttons[] = {Input::kWeaponChangeL, Input::kWeaponChangeR, Input::kWeaponChangeL, Input::kLeft};
  for (int button : buttons) {
    pushAt(button, scriptFrame);
    // The second frame releases the button, so each entry of the sequence arrives as a push of its
    // own.
    run(2);
  }
  EXPECT_EQ(master.game().chosenKind, PlayerKind::Second);
  EXPECT_EQ(plays(voice), 1);
}

TEST_F(ShortScenesTest, DemoEndsAtItsFrame3350OrAfterAFadeOnStart) {
  start(SceneId::DemoScene);
  EXPECT_EQ(runUntilChange(4000), 3351);
  EXPECT_EQ(topId(), SceneId::TitleScene);

  master.popAll();
  start(SceneId::DemoScene);
  run(5);
  pushAt(Input::kStart, scriptFrame);
  const int frames = runUntilChange(100);
  // The push does not end the demo at once: 19 to 23 frames are accepted, counted from the frame
  // of the push itself.
  EXPECT_GT(frames, 18);
  EXPECT_LT(frames, 24);
  EXPECT_EQ(topId(), SceneId::TitleScene);
}

TEST_F(ShortScenesTest, DemoCaptionsFadeInHoldAndFadeOutAndAThirdIsDropped) {
  start(SceneId::DemoScene);
  run(102);
  auto& demo = topAs<DemoScene::Impl>();
  const auto& first = demo.captions[0];
  ASSERT_TRUE(first.active);
  EXPECT_EQ(first.height, 3 * 48);
  // Three lines of 48 make 144, and half of that above 240 puts the top at 168, so the caption is
  // centred on the middle row.
  EXPECT_EQ(first.y, 240 - 72);
  EXPECT_EQ(first.step, DemoScene::Impl::CaptionStep::FadingIn);
  EXPECT_FALSE(demo.captions[1].active);

  EXPECT_TRUE(demo.showCaption(17, 1, 200));
  EXPECT_FALSE(demo.showCaption(3, 2, 350));
  EXPECT_EQ(demo.captions[1].firstLine, 17);
}

TEST_F(ShortScenesTest, PrologueDrawsOneFrameThenStartsStageOneAfterAWait) {
  // Both values differ from the ones expected at the end, so the checks pass only if they were
  // written on the way.
  State().stage.number = 7;
  State().stage.loadState = StageLoadState::EntryPending;
  start(SceneId::PrologueScene);
  kit.clearCalls();
  EXPECT_EQ(runUntilChange(5), 2);
  EXPECT_EQ(topId(), SceneId::MainScene);
  EXPECT_EQ(State().stage.number, 1);
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().stage.loadState, StageLoadState::NotLoaded);
  EXPECT_EQ(State().stage.loadTimes.minimumLoadMs, 1500u);
}

TEST_F(ShortScenesTest, EndShowsTheTotalTimeWhereTheKindHasIt) {
  struct Case {
    PlayerKind kind;
    int ms;
    const char* text;
    int x, y;
  };
  // 62345 ms is 1 minute, 2 seconds and 345 ms, cut to 34 hundredths. A negative time shows as
  // zero, and 100 minutes widen the field instead of wrapping or becoming hours.
  for (const Case& c : {Case{PlayerKind::First, 62345, "01'02'34", 150, 102}, Case{PlayerKind::Second, 0, "00'00'00", 320, 237},
                        Case{PlayerKind::Third, -5, "00'00'00", 500, 92}, Case{PlayerKind::First, 6000000, "100'00'00", 150, 102}}) {
    player().kind = c.kind;
    State().replay.elapsedMs = c.ms;
    start(SceneId::EndScene);
    kit.clearCalls();
    run(2);
    EXPECT_TRUE(drewText(c.text, c.x, c.y)) << c.ms;
    master.popAll();
  }
  EXPECT_EQ(FormatTotalTime(62345), "01'02'34");
}

TEST_F(ShortScenesTest, EndGoesToTheReplaySceneOnStartAfterTheFirstFrame) {
  // START is down on the entry frame alone, which must not count; the later push falls on a frame
  // after it and leaves at once.
  hold(Input::kStart, 0, 0);
  start(SceneId::EndScene);
  EXPECT_EQ(runUntilChange(3), -1);
  pushAt(Input::kStart, scriptFrame);
  EXPECT_EQ(runUntilChange(3), 1);
  EXPECT_EQ(topId(), SceneId::ReplayScene);
}

// The battle draw (24), which no flow enters: each kind's picture loaded and
// drawn over the whole screen every frame.
TEST_F(ShortScenesTest, BattleDrawShowsItsKindsPictureOverTheWholeScreen) {
  constexpr int kPicture = 4242;
  struct Case {
    PlayerKind kind;
    const char* path;
  };
  for (const Case& c : {Case{PlayerKind::First, "data/graphic/system/draw_p.bmp"},
                        Case{PlayerKind::Second, "data/graphic/system/draw_p.bmp"},
                        Case{PlayerKind::Third, "data/graphic/system/draw.bmp"}}) {
    player().kind = c.kind;
    // Fixes the handle that image loads return, so the draw calls below can be tied to the loaded
    // picture. It has to be set before the scene is pushed.
    kit.setAnswer("KitLoadImage", kPicture);
    kit.clearCalls();
    // Pushed without start, so the stage below is a stub and loads no pictures of its own.
    master.pushScene(SceneId::MainScene);
    start(SceneId::BattleDrawScene);
    EXPECT_EQ(countCalls(std::string("KitLoadImage(\"") + c.path + "\""), 1) << c.path;
    kit.clearCalls();
    run(3);
    // At least one full-screen draw per frame is asked for, hence 3 for the 3 frames run.
    EXPECT_GE(countCalls("KitDrawImagePart(0, 0, 0, 0, 640, 480, " + std::to_string(kPicture) + ", 0, 0)"), 3) << c.path;
    kit.clearAnswer("KitLoadImage");
    master.popAll();
  }
}

TEST_F(ShortScenesTest, BattleDrawReturnsToTheStageBelowAfter401Updates) {
  master.pushScene(SceneId::MainScene);
  start(SceneId::BattleDrawScene);
  // The fixture logs each scene the master makes, so an equal size afterwards shows that the stage
  // was uncovered and not created anew.
  const int below = static_cast<int>(lastCreated.size());
  EXPECT_EQ(runUntilChange(500), 401);
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(static_cast<int>(lastCreated.size()), below);  // the stage was not made again
}

}  // namespace
}  // namespace YMB
