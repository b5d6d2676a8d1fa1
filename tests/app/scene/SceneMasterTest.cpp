// The scene stack and the frame step, with fake scenes that write what happens
// to them into one shared list.
#include <map>
#include <optional>

#include "../ShellFixture.h"
#include "SceneNames.h"
#include "app/scene/InterceptException.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/scene/SceneMaster.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

// What a fake scene does in its next update.
struct Plan {
  // Anything but 0 makes the frame skip draw and the post step.
  int result = 0;
  // SceneId::None is a set value too: it finishes the scene without naming a follower, which
  // differs from an empty optional.
  std::optional<SceneId> next{};  // none: do not finish
  bool popSelf = false;
  bool popAll = false;
  bool throwInUpdate = false;
  bool throwInDraw = false;
  bool throwInLoad = false;
  bool canPause = false;
};

// Writes each call it receives to the shared list and acts out its plan. The list and the plan are
// held by reference, so a test can change the plan between frames, and both must outlive the
// scene.
class FakeImpl : public SceneBase::Impl {
 public:
  FakeImpl(SceneId id, std::vector<std::string>& events, Plan& plan) : id_(id), events_(events), plan_(plan) {}

  void load() override {
    note("load");
    // Thrown after the note, so an interrupted load still shows in the list.
    if (plan_.throwInLoad) throw Exception::InterceptException(Exception::InterceptReason::EffectInterrupted);
  }
  void leave() override { note("leave"); }
  void resume() override {
    note("resume");
    SceneBase::Impl::resume();
  }
  void update(int& result) override {
    note("update");
    // The transition is asked for before the throw below, which lets a test combine both: the
    // request stands even though the update is cut short.
    if (plan_.next) {
      finish(*plan_.next, plan_.popSelf, plan_.popAll);
      // Clears the entry in the test's own map, so the scene finishes once and not again in the
      // next frame.
      plan_.next.reset();
    }
    if (plan_.throwInUpdate) throw Exception::InterceptException(Exception::InterceptReason::EscapePressed);
    result = plan_.result;
  }
  void draw() override {
    note("draw");
    if (plan_.throwInDraw) throw Exception::InterceptException(Exception::InterceptReason::EscapePressed);
  }
  void postDraw(int& result) override {
    note("post");
    SceneBase::Impl::postDraw(result);
  }
  bool canPause() override { return plan_.canPause; }

 private:
  // For example, note("load") in the title scene adds "load TitleScene".
  void note(const char* what) { events_.push_back(std::string(what) + " " + std::string(SceneName(id_))); }

  SceneId id_;
  std::vector<std::string>& events_;
  Plan& plan_;
};

class FakeScene : public SceneBase {
 public:
  FakeScene(SceneId id, std::vector<std::string>& events, Plan& plan)
      : SceneBase(std::make_shared<FakeImpl>(id, events, plan)) {}
};

class SceneMasterTest : public ShellFixture {
 protected:
  SceneMasterTest() {
    // Stands in for the real scene table: null for ids outside the scene range, otherwise a fake
    // scene tied to the plan of its id.
    master = std::make_unique<SceneMaster::Impl>([this](SceneId id) -> std::shared_ptr<IScene> {
      if (!IsSceneId(ToInt(id))) return nullptr;
      // Creates a default plan when the test set none. A std::map keeps references to its entries
      // valid as others are added, so the scenes may hold on to them.
      return std::make_shared<FakeScene>(id, events, plans[id]);
    });
  }

  // The events since the last call.
  std::vector<std::string> take() { return std::exchange(events, {}); }

  // Must be declared before master: members are destroyed in reverse order, and destroying master
  // makes the remaining scenes leave, which writes to this list.
  std::vector<std::string> events;
  std::map<SceneId, Plan> plans;
  std::unique_ptr<SceneMaster::Impl> master;
};

TEST_F(SceneMasterTest, StartPushesTheLogoAndEntersIt) {
  master->start();
  EXPECT_EQ(take(), (std::vector<std::string>{"load LogoScene", "resume LogoScene"}));
  EXPECT_EQ(master->game().chosenKind, PlayerKind::Third);  // the shortcut's default kind
}

TEST_F(SceneMasterTest, EnterLeaveAndResumeFollowPushPopSelfAndPopAll) {
  master->pushScene(SceneId::LogoScene);
  take();

  // The old scene leaves before the new one loads, and both happen after the post step of the same
  // frame.
  plans[SceneId::LogoScene] = {.next = SceneId::TitleScene, .popSelf = true};
  EXPECT_EQ(master->update(), 0);
  EXPECT_EQ(take(), (std::vector<std::string>{"update LogoScene", "draw LogoScene", "post LogoScene", "leave LogoScene", "load TitleScene",
                                              "resume TitleScene"}));

  // The scene underneath gets no leave, and it will not load a second time when it comes back.
  plans[SceneId::TitleScene] = {.next = SceneId::PauseScene};  // pushed over without popping
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update TitleScene", "draw TitleScene", "post TitleScene", "load PauseScene", "resume PauseScene"}));
  ASSERT_EQ(master->stack().size(), 2u);

  // Nothing new is pushed, so the title scene is uncovered and gets only a resume.
  plans[SceneId::PauseScene] = {.next = SceneId::None, .popSelf = true};  // back to the scene below
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update PauseScene", "draw PauseScene", "post PauseScene", "leave PauseScene", "resume TitleScene"}));

  plans[SceneId::TitleScene] = {.next = SceneId::ConfigScene};
  master->update();
  take();
  // Unwinds from the top, config before title, and then pushes the logo, which leaves a stack of
  // one.
  plans[SceneId::ConfigScene] = {.next = SceneId::LogoScene, .popSelf = true, .popAll = true};
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update ConfigScene", "draw ConfigScene", "post ConfigScene", "leave ConfigScene", "leave TitleScene", "load LogoScene",
                                              "resume LogoScene"}));
  EXPECT_EQ(master->stack().size(), 1u);
}

TEST_F(SceneMasterTest, FinishingWithoutNextOrPopResumesTheSameScene) {
  master->pushScene(SceneId::TitleScene);
  take();
  // With neither a follower nor a pop, the scene stays on the stack and is simply resumed.
  plans[SceneId::TitleScene] = {.next = SceneId::None};
  master->update();
  EXPECT_EQ(take().back(), "resume TitleScene");
  EXPECT_EQ(master->stack().size(), 1u);
}

TEST_F(SceneMasterTest, PoppingTheLastSceneEndsTheLoop) {
  master->pushScene(SceneId::BattleDrawScene);
  plans[SceneId::BattleDrawScene] = {.next = SceneId::None, .popSelf = true};
  // -1 tells the caller to end the loop. It is returned in the very frame that empties the stack,
  // and again for later updates, which reach no scene.
  EXPECT_EQ(master->update(), -1);
  EXPECT_TRUE(master->stack().empty());
  take();
  EXPECT_EQ(master->update(), -1);
  EXPECT_TRUE(take().empty());
}

TEST_F(SceneMasterTest, NonZeroUpdateResultSkipsDrawAndPostStep) {
  master->pushScene(SceneId::TitleScene);
  take();
  plans[SceneId::TitleScene].result = 1;
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update TitleScene"}));
  // A skipped frame is not flipped to the screen either.
  EXPECT_EQ(kit.countOf("KitFlip"), 0);
}

TEST_F(SceneMasterTest, InterceptionAbortsTheRestOfTheFrameOnly) {
  master->pushScene(SceneId::TitleScene);
  take();
  // The fake calls finish() before it throws, so the request already exists when the frame is
  // aborted.
  plans[SceneId::TitleScene] = {.next = SceneId::SelectScene, .popSelf = true, .throwInUpdate = true};
  EXPECT_EQ(master->update(), 0);
  // No draw and no post step, but the transition already asked for happens.
  EXPECT_EQ(take(), (std::vector<std::string>{"update TitleScene", "leave TitleScene", "load SelectScene", "resume SelectScene"}));

  // An interception in draw skips the post step; no transition was asked for, so the scene stays.
  plans[SceneId::SelectScene] = {.throwInDraw = true};
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update SelectScene", "draw SelectScene"}));
  // A default plan again: the next frame runs in full, so nothing of the interception carries
  // over.
  plans[SceneId::SelectScene] = {};
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update SelectScene", "draw SelectScene", "post SelectScene"}));
}

TEST_F(SceneMasterTest, UnknownIdIsLoggedAndPushesNothing) {
  master->pushScene(SceneId::TitleScene);
  take();
  // 27 is one past the last scene id, 26, so the factory returns null.
  master->pushScene(static_cast<SceneId>(27));
  master->pushScene(SceneId::None);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(master->stack().size(), 1u);
  EXPECT_TRUE(logged("no scene has the id 27"));
}

TEST_F(SceneMasterTest, InterruptedEntryPushesNothing) {
  master->pushScene(SceneId::TitleScene);
  plans[SceneId::MapScene] = {.throwInLoad = true};
  // The title scene is popped before the map scene loads. When that load throws, nothing takes its
  // place: the stack is empty, this update still returns 0 and the next one returns -1.
  plans[SceneId::TitleScene] = {.next = SceneId::MapScene, .popSelf = true};
  EXPECT_EQ(master->update(), 0);
  EXPECT_TRUE(master->stack().empty());
  EXPECT_EQ(master->update(), -1);
}

TEST_F(SceneMasterTest, DestructionLeavesEverySceneTopFirst) {
  master->pushScene(SceneId::TitleScene);
  master->pushScene(SceneId::PauseScene);
  take();
  // Runs the destructor by hand while the list can still be read.
  master.reset();
  EXPECT_EQ(take(), (std::vector<std::string>{"leave PauseScene", "leave TitleScene"}));
}

TEST_F(SceneMasterTest, FrameCounterStartsAtZeroOnTheFirstUpdate) {
  master->pushScene(SceneId::MainScene);
  auto& impl = static_cast<SceneBase&>(*master->stack().back()).impl();
  // Pushing leaves the counter at -1, so the first update brings it to 0 and frame 0 is the
  // scene's first frame.
  EXPECT_EQ(impl.frameCounter, -1);
  master->update();
  EXPECT_EQ(impl.frameCounter, 0);
}

// Sets up everything a pause needs: a scene that allows it, a recording in progress and the pause
// key held down. Each test then takes away or changes one part.
class PauseTest : public SceneMasterTest {
 protected:
  PauseTest() {
    plans[SceneId::MainScene].canPause = true;
    master->pushScene(SceneId::MainScene);
    State().replay.mode = Replay::kRecording;
    State().replay.activeFlag = 1;
    kit.setKey(State().shell.settings.keyCodes[Input::kPause], true);
  }
};

TEST_F(PauseTest, PausePushPushesThePauseSceneAfterTheFirstFrame) {
  master->update();  // frame 0: PAUSE reads PUSH but the scene has just started
  EXPECT_EQ(master->stack().size(), 1u);

  // One frame with the key up is needed, because a key that stays down reads as held and not as a
  // new press.
  kit.setKey(State().shell.settings.keyCodes[Input::kPause], false);
  master->update();
  kit.setKey(State().shell.settings.keyCodes[Input::kPause], true);
  take();
  // The frame runs to its end before the pause scene is pushed; the screen is captured once and
  // the replay's active flag drops to 0.
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update MainScene", "draw MainScene", "post MainScene", "load PauseScene", "resume PauseScene"}));
  EXPECT_EQ(State().replay.activeFlag, 0);
  EXPECT_EQ(kit.countOf("KitCaptureScreen"), 1);
}

TEST_F(PauseTest, NoPauseWithoutReplayModeOrDuringPlaybackOrWhenTheSceneCannotPause) {
  struct Case {
    int mode;
    bool canPause;
  };
  for (const Case& c : {Case{Replay::kNone, true}, Case{Replay::kPlayback, true}, Case{Replay::kRecording, false}}) {
    State().replay.mode = c.mode;
    plans[SceneId::MainScene].canPause = c.canPause;
    // Forgets the earlier state of the buttons, so the key, which is down throughout, can read as
    // a new press in each case.
    State().input.workingButtons.fill(Input::KEY_FREE);
    master->update();
    master->update();
    EXPECT_EQ(master->stack().size(), 1u) << c.mode;
  }
}

// The press that opened the pause must not open it again once the pause closes. The button is
// published as free on resume, but the next update finds the key still down and reads HOLD instead
// of PUSH.
TEST_F(PauseTest, HeldButtonReadsHoldAfterThePauseCloses) {
  master->update();
  kit.setKey(State().shell.settings.keyCodes[Input::kPause], false);
  master->update();
  kit.setKey(State().shell.settings.keyCodes[Input::kPause], true);
  master->update();
  ASSERT_EQ(master->stack().size(), 2u);
  plans[SceneId::PauseScene] = {.next = SceneId::None, .popSelf = true};
  master->update();
  ASSERT_EQ(master->stack().size(), 1u);
  EXPECT_EQ(State().input.buttons[Input::kPause], Input::KEY_FREE);  // resumed: published FREE
  // Rules out a new pause, so the button state can be read after a plain frame.
  plans[SceneId::MainScene].canPause = false;
  master->update();
  EXPECT_EQ(State().input.buttons[Input::kPause], Input::KEY_HOLD);
}

// Both scenes leave from the top down without an update, the logo is pushed onto the emptied
// stack, and the replay mode is reset.
TEST_F(SceneMasterTest, EscapeGoesBackToTheLogoWithTheWholeStackPopped) {
  master->pushScene(SceneId::TitleScene);
  master->pushScene(SceneId::ConfigScene);
  take();
  kit.setKey(1, true);
  EXPECT_EQ(master->update(), 0);
  // Nothing after the hot-key check runs in that frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"leave ConfigScene", "leave TitleScene", "load LogoScene", "resume LogoScene"}));
  ASSERT_EQ(master->stack().size(), 1u);
  EXPECT_EQ(State().replay.mode, Replay::kNone);
}

}  // namespace
}  // namespace YMB::Testing
