// The scene factory's ids and the placeholder scenes' ways out.
#include <gtest/gtest.h>

#include "app/FrameTiming.h"
#include "app/Settings.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayState.h"
#include "app/scene/SceneMaster.h"
#include "app/state/GameState.h"
#include "platform/RecordingKit.h"
#include "scene/SceneFactory.h"

namespace YMB {
namespace {

class PlaceholderSceneTest : public ::testing::Test {
 protected:
  // The game state is shared by the whole program, so timing, replay mode and buttons are set here
  // and not left as an earlier test had them.
  PlaceholderSceneTest() {
    State().shell.frameTiming = System::FrameTiming{};
    State().shell.frameTiming.vsyncPacing = 1;  // the recording kit's clock stands still: no timer waits
    State().shell.frameSkipFlag = 0;
    State().replay.mode = Replay::kNone;
    State().input.buttons.fill(Input::KEY_FREE);
    State().input.workingButtons.fill(Input::KEY_FREE);
  }

  // Frames until the top scene changes; -1 when it stays for the limit.
  int framesUntilChange(int limit) {
    // Scenes are told apart by address, and the stack must not be empty on entry. A scene popped,
    // replaced or covered by another all count as a change.
    const IScene* top = master.stack().back().get();
    for (int frame = 1; frame <= limit; ++frame) {
      master.update();
      if (master.stack().empty() || master.stack().back().get() != top) return frame;
    }
    return -1;
  }

  SceneId topId() const { return lastCreated; }

  // The order matters: members are destroyed in reverse, so the master and its scenes go while the
  // kit is still installed and lastCreated, which the creator writes, still exists.
  RecordingKit kit;
  ScopedKit installed{kit};
  SceneId lastCreated = SceneId::None;
  SceneMaster::Impl master{[this](SceneId id) {
    lastCreated = id;
    return SceneFactory::Create(id);
  }};
};

TEST_F(PlaceholderSceneTest, FactoryKnowsEverySceneIdAndNothingElse) {
  for (int number = ToInt(kFirstSceneId); number <= ToInt(kLastSceneId); ++number)
    EXPECT_NE(SceneFactory::Create(static_cast<SceneId>(number)), nullptr) << number;
  // Numbers outside the range and a gap give null instead of a scene.
  for (int number : {-1, 1, 27, 100}) EXPECT_EQ(SceneFactory::Create(static_cast<SceneId>(number)), nullptr) << number;
  EXPECT_EQ(SceneFactory::Create(SceneId::None), nullptr);
}

TEST_F(PlaceholderSceneTest, LogoGoesToTheDemoByItselfAndToTheTitleOnStart) {
  master.pushScene(SceneId::LogoScene);
  EXPECT_EQ(framesUntilChange(400), 252);
  EXPECT_EQ(topId(), SceneId::DemoScene);

  master.popAll();
  master.pushScene(SceneId::LogoScene);
  master.update();
  // The key is looked up in the settings, so the test follows whatever key is bound to the button.
  kit.setKey(State().shell.settings.keyCodes[Input::kStart], true);
  master.update();
  EXPECT_EQ(topId(), SceneId::TitleScene);
  // The title replaced the logo; it was not put on top of it.
  EXPECT_EQ(master.stack().size(), 1u);
}

TEST_F(PlaceholderSceneTest, ItsDrawShowsTheSceneId) {
  master.pushScene(SceneId::ReplayScene);
  master.update();
  bool shown = false;
  for (const auto& call : kit.calls()) shown = shown || call.find("scene " + std::to_string(ToInt(SceneId::ReplayScene)) + ": ReplayScene") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(PlaceholderSceneTest, BattleDrawReturnsToTheSceneBelow) {
  master.pushScene(SceneId::MainScene);
  master.pushScene(SceneId::BattleDrawScene);
  EXPECT_EQ(framesUntilChange(500), 402);
  // Only the draw scene went, and the main scene below it was kept.
  EXPECT_EQ(master.stack().size(), 1u);
}

}  // namespace
}  // namespace YMB
