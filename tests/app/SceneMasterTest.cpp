// The scene stack and the frame step, with fake scenes that write what happens
// to them into one shared list.
#include <map>

#include "ShellFixture.h"
#include "app/InterceptException.h"
#include "app/SceneBaseImpl.h"
#include "app/SceneMaster.h"

namespace YMB::Testing {
namespace {

// What a fake scene does in its next update.
struct Plan {
  // Handed back by update(); anything but 0 makes the master skip the draw and the post step of
  // that frame.
  int result = 0;
  // 0 finishes without naming a following scene, so what happens next depends on the two pop
  // flags.
  int next = -1;  // -1: do not finish
  bool popSelf = false;
  bool popAll = false;
  bool throwInUpdate = false;
  bool throwInDraw = false;
  bool throwInLoad = false;
  bool canPause = false;
};

// Holds references to the shared event list and to its own plan, so a test can change the plan of
// a scene already on the stack and the next update follows it.
class FakeImpl : public SceneBase::Impl {
 public:
  FakeImpl(int id, std::vector<std::string>& events, Plan& plan) : id_(id), events_(events), plan_(plan) {}

  void load() override {
    note("load");
    // Thrown after the note, so an interrupted load still shows up in the events.
    if (plan_.throwInLoad) throw Exception::InterceptException("closing");
  }
  void leave() override { note("leave"); }
  void resume() override {
    note("resume");
    SceneBase::Impl::resume();
  }
  void update(int& result) override {
    note("update");
    if (plan_.next >= 0) {
      finish(plan_.next, plan_.popSelf, plan_.popAll);
      // The request is made once. A scene that stays on the stack would otherwise finish again in
      // each later update.
      plan_.next = -1;
    }
    // Comes after finish(), so a plan can ask for a transition and abort the same update; the
    // result is then left unset.
    if (plan_.throwInUpdate) throw Exception::InterceptException("abort");
    result = plan_.result;
  }
  void draw() override {
    note("draw");
    if (plan_.throwInDraw) throw Exception::InterceptException("abort");
  }
  void postDraw(int& result) override {
    note("post");
    SceneBase::Impl::postDraw(result);
  }
  bool canPause() override { return plan_.canPause; }

 private:
  void note(const char* what) { events_.push_back(std::string(what) + " " + std::to_string(id_)); }

  int id_;
  std::vector<std::string>& events_;
  Plan& plan_;
};

class FakeScene : public SceneBase {
 public:
  FakeScene(int id, std::vector<std::string>& events, Plan& plan)
      : SceneBase(std::make_shared<FakeImpl>(id, events, plan)) {}
};

class SceneMasterTest : public ShellFixture {
 protected:
  SceneMasterTest() {
    // Ids 2 to 26 give a scene and others give null, which stands for an unknown id. plans[id]
    // adds a default plan when the test has set none.
    master = std::make_unique<SceneMaster::Impl>([this](int id) -> std::shared_ptr<IScene> {
      if (id < 2 || id > 26) return nullptr;
      return std::make_shared<FakeScene>(id, events, plans[id]);
    });
  }

  // The events since the last call.
  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  // The scenes keep references to these entries. A map leaves them valid when plans for further
  // ids are added; a vector that grows would not.
  std::map<int, Plan> plans;
  // Declared last and so destroyed first: the scenes still on the stack note their leave while the
  // events and plans exist.
  std::unique_ptr<SceneMaster::Impl> master;
};

TEST_F(SceneMasterTest, StartPushesTheLogoAndEntersIt) {
  master->start();
  EXPECT_EQ(take(), (std::vector<std::string>{"load 10", "resume 10"}));
  EXPECT_EQ(master->game().playerKind, 2);  // the shortcut's default kind
}

TEST_F(SceneMasterTest, EnterLeaveAndResumeFollowPushPopSelfAndPopAll) {
  master->pushScene(10);
  take();

  // Assigning a whole Plan also puts the fields not named here back to their defaults.
  plans[10] = {.next = 12, .popSelf = true};
  EXPECT_EQ(master->update(), 0);
  EXPECT_EQ(take(), (std::vector<std::string>{"update 10", "draw 10", "post 10", "leave 10", "load 12",
                                              "resume 12"}));

  plans[12] = {.next = 4};  // pushed over without popping
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update 12", "draw 12", "post 12", "load 4", "resume 4"}));
  ASSERT_EQ(master->stack().size(), 2u);

  plans[4] = {.next = 0, .popSelf = true};  // back to the scene below
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update 4", "draw 4", "post 4", "leave 4", "resume 12"}));

  plans[12] = {.next = 23};
  master->update();
  take();
  // With popAll the scene on top leaves first, then the ones below it, and only then is the next
  // scene loaded.
  plans[23] = {.next = 10, .popSelf = true, .popAll = true};
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update 23", "draw 23", "post 23", "leave 23", "leave 12", "load 10",
                                              "resume 10"}));
  EXPECT_EQ(master->stack().size(), 1u);
}

TEST_F(SceneMasterTest, FinishingWithoutNextOrPopResumesTheSameScene) {
  master->pushScene(12);
  take();
  plans[12] = {.next = 0};
  master->update();
  EXPECT_EQ(take().back(), "resume 12");
  EXPECT_EQ(master->stack().size(), 1u);
}

TEST_F(SceneMasterTest, PoppingTheLastSceneEndsTheLoop) {
  master->pushScene(24);
  plans[24] = {.next = 0, .popSelf = true};
  // An empty stack gives -1 in the very frame that popped the last scene, and again on each later
  // call, with no scene touched.
  EXPECT_EQ(master->update(), -1);
  EXPECT_TRUE(master->stack().empty());
  take();
  EXPECT_EQ(master->update(), -1);
  EXPECT_TRUE(take().empty());
}

TEST_F(SceneMasterTest, NonZeroUpdateResultSkipsDrawAndPostStep) {
  master->pushScene(12);
  take();
  plans[12].result = 1;
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update 12"}));
  // The flip belongs to the skipped part, so the screen keeps the previous picture.
  EXPECT_EQ(kit.countOf("KitFlip"), 0);
}

TEST_F(SceneMasterTest, InterceptionAbortsTheRestOfTheFrameOnly) {
  master->pushScene(12);
  take();
  // finish() has already run when the update throws, which is why scene 17 is still entered.
  plans[12] = {.next = 17, .popSelf = true, .throwInUpdate = true};
  EXPECT_EQ(master->update(), 0);
  // No draw and no post step, but the transition already asked for happens.
  EXPECT_EQ(take(), (std::vector<std::string>{"update 12", "leave 12", "load 17", "resume 17"}));

  plans[17] = {.throwInDraw = true};
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update 17", "draw 17"}));
  plans[17] = {};
  master->update();
  EXPECT_EQ(take(), (std::vector<std::string>{"update 17", "draw 17", "post 17"}));
}

TEST_F(SceneMasterTest, UnknownIdIsLoggedAndPushesNothing) {
  master->pushScene(12);
  take();
  // 27 and 0 lie just outside and below the factory's range of 2 to 26; the stack has to stay as
  // it was.
  master->pushScene(27);
  master->pushScene(0);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(master->stack().size(), 1u);
  EXPECT_TRUE(logged("no scene has the id 27"));
}

TEST_F(SceneMasterTest, InterruptedEntryPushesNothing) {
  master->pushScene(12);
  // Scene 12 has been popped by the time the load of 20 throws, so nothing is left. That frame
  // still returns 0 and the next one reports -1.
  plans[20] = {.throwInLoad = true};
  plans[12] = {.next = 20, .popSelf = true};
  EXPECT_EQ(master->update(), 0);
  EXPECT_TRUE(master->stack().empty());
  EXPECT_EQ(master->update(), -1);
}

TEST_F(SceneMasterTest, DestructionLeavesEverySceneTopFirst) {
  master->pushScene(12);
  master->pushScene(4);
  take();
  master.reset();
  EXPECT_EQ(take(), (std::vector<std::string>{"leave 4", "leave 12"}));
}

TEST_F(SceneMasterTest, FrameCounterStartsAtZeroOnTheFirstUpdate) {
  master->pushScene(2);
  auto& impl = static_cast<SceneBase&>(*master->stack().back()).impl();
  // The counter rests at -1 after the push because update() counts up first, making the first
  // frame number 0.
  EXPECT_EQ(impl.frameCounter, -1);
  master->update();
  EXPECT_EQ(impl.frameCounter, 0);
}

// Scene 2 may pause, a recording is active and the PAUSE key is already down before the first
// frame. Each test changes one of these conditions or the timing of the key.
class PauseTest : public SceneMasterTest {
 protected:
  PauseTest() {
    plans[2].canPause = true;
    master->pushScene(2);
    Replay::mode = Replay::kRecording;
    Replay::activeFlag = 1;
    kit.setKey(System::settings.keyCodes[Input::kPause], true);
  }
};

TEST_F(PauseTest, PausePushPushesThePauseSceneAfterTheFirstFrame) {
  master->update();  // frame 0: PAUSE reads PUSH but the scene has just started
  EXPECT_EQ(master->stack().size(), 1u);

  // One frame with the key up is needed: a key that stays down reads HOLD, and only a new PUSH
  // opens the pause.
  kit.setKey(System::settings.keyCodes[Input::kPause], false);
  master->update();
  kit.setKey(System::settings.keyCodes[Input::kPause], true);
  take();
  master->update();
  // Scene 2 notes no leave, as the pause scene is put on top of it and it stays on the stack.
  EXPECT_EQ(take(), (std::vector<std::string>{"update 2", "draw 2", "post 2", "load 4", "resume 4"}));
  EXPECT_EQ(Replay::activeFlag, 0);
  EXPECT_EQ(kit.countOf("KitCaptureScreen"), 1);
}

TEST_F(PauseTest, NoPauseWithoutReplayModeOrDuringPlaybackOrWhenTheSceneCannotPause) {
  struct Case {
    int mode;
    bool canPause;
  };
  for (const Case& c : {Case{Replay::kNone, true}, Case{Replay::kPlayback, true}, Case{Replay::kRecording, false}}) {
    Replay::mode = c.mode;
    plans[2].canPause = c.canPause;
    // Clears the button state left by the case before, so that the key held since the fixture does
    // not start as HOLD.
    Input::workingButtons.fill(Input::KEY_FREE);
    master->update();
    master->update();
    EXPECT_EQ(master->stack().size(), 1u) << c.mode;
  }
}

TEST_F(PauseTest, HeldButtonReadsHoldAfterThePauseCloses) {
  master->update();
  kit.setKey(System::settings.keyCodes[Input::kPause], false);
  master->update();
  kit.setKey(System::settings.keyCodes[Input::kPause], true);
  master->update();
  ASSERT_EQ(master->stack().size(), 2u);
  plans[4] = {.next = 0, .popSelf = true};
  master->update();
  ASSERT_EQ(master->stack().size(), 1u);
  EXPECT_EQ(Input::buttons[Input::kPause], Input::KEY_FREE);  // resumed: published FREE
  // Rules out another pause, so this frame shows the button state alone. HOLD rather than PUSH
  // means that a key held all along does not open the pause again.
  plans[2].canPause = false;
  master->update();
  EXPECT_EQ(Input::buttons[Input::kPause], Input::KEY_HOLD);
}

TEST_F(SceneMasterTest, EscapeGoesBackToTheLogoWithTheWholeStackPopped) {
  master->pushScene(12);
  master->pushScene(23);
  take();
  // Key 1 is Escape. The hot keys are checked before the scene's update, so no update is noted for
  // scene 23.
  kit.setKey(1, true);
  EXPECT_EQ(master->update(), 0);
  // Nothing after the hot-key check runs in that frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"leave 23", "leave 12", "load 10", "resume 10"}));
  ASSERT_EQ(master->stack().size(), 1u);
  EXPECT_EQ(Replay::mode, Replay::kNone);
}

}  // namespace
}  // namespace YMB::Testing
