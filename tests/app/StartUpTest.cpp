// The process from entry to shut-down on the recording kit, with fake game
// services in place of the game library.
#include "ShellFixture.h"
#include "app/App.h"
#include "app/FrameTiming.h"
#include "app/MissingGameData.h"
#include "app/ShellMessages.h"
#include "app/Version.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/GameState.h"
#include "platform/ShiftJis.h"
#include "scene/SceneNames.h"

namespace YMB::Testing {
namespace {

// A scene that ends the game after a few frames by popping itself.
class CountdownImpl : public SceneBase::Impl {
 public:
  // The count has to start at 1 or more: from 0 the first update steps to -1 and passes the test
  // for zero.
  CountdownImpl(int frames, std::vector<std::string>& events) : frames_(frames), events_(events) {}
  void load() override { events_.push_back("load"); }
  void leave() override { events_.push_back("leave"); }
  void update(int& result) override {
    result = 0;
    // With 3 frames the third update asks to be popped. That frame is still drawn and flipped, so
    // a run shows three flips before the stack is empty.
    if (--frames_ == 0) finish(SceneId::None, true, false);
  }
  void draw() override {}
  void onGraphicsRestored() override { events_.push_back("restored"); }
  void onScreenModeChanged() override { events_.push_back("mode changed"); }

 private:
  int frames_;
  std::vector<std::string>& events_;
};

class CountdownScene : public SceneBase {
 public:
  CountdownScene(int frames, std::vector<std::string>& events)
      : SceneBase(std::make_shared<CountdownImpl>(frames, events)) {}
};

// Writes service calls into the same list that its scenes use, so a test can check the order of
// start-up steps and scene events together.
class FakeServices : public IGameServices {
 public:
  // The id only decides the name in the event; whichever scene is asked for, a countdown scene is
  // returned.
  std::shared_ptr<IScene> createScene(SceneId id) override {
    events.push_back("create " + std::string(SceneName(id)));
    return std::make_shared<CountdownScene>(framesPerScene, events);
  }
  std::shared_ptr<IScriptHost> createScriptHost() override {
    events.push_back("script host");
    // The base class can be created as it is, and these tests need nothing more from a script
    // host.
    return std::make_shared<IScriptHost>();
  }
  void registerScriptLibrary() override { events.push_back("script library"); }
  void loadTalkIni() override { events.push_back("talk"); }
  void restoreTalkText() override {}
  void resetPlayerState() override { events.push_back("reset player"); }
  void resetWeapons() override { events.push_back("reset weapons"); }
  void resetGameState() override { events.push_back("reset game"); }

  int framesPerScene = 3;
  std::vector<std::string> events;
};

class StartUpTest : public ShellFixture {
 protected:
  // The game starts in its run folder, which holds its data.
  StartUpTest() { std::filesystem::create_directory("data"); }
  // The application object outlives a single test unless it is dropped here. Its scenes refer to
  // services.events, and a destructor's body runs before the members go, so they can still note
  // their leave.
  ~StartUpTest() override { App::instance().reset(); }

  FakeServices services;
  // Declared after the services it installs, so it is taken down before they are destroyed.
  ScopedGameServices installedServices{services};
};

TEST_F(StartUpTest, StartUpConfiguresTheKitInOrder) {
  ASSERT_EQ(Start::YMB_Init(), 0);
  const std::vector<std::string> expected = {
      "KitSetModeToggleCallback(1)",
      "KitSetWindowTitle(\"MorgenfalkstreiterTQ[wolkentau] ver1.04a\")",
      "KitSetWindowIcon(101)",
      "KitChangeWindowMode(1)",
      "KitSetScreenMode(640, 480, 32, 60)",
      "KitInit()",
      "KitSetRestoreCallback()",
      "KitEnableArchive(1)",
      "KitSetArchiveExtension(\"dat\")",
      "KitSetDrawTarget(-2)",
      "KitSetDrawArea(0, 0, 640, 480)",
  };
  // The filter also names KitSetVSyncWait and KitUseDirectInput, which the expected list lacks:
  // with the default settings neither may be called. A new kit call in start-up fails this test
  // only if its name begins with one of these prefixes.
  EXPECT_EQ(kit.callsStartingWith({"KitSetModeToggle", "KitSetWindow", "KitChangeWindowMode", "KitSetScreenMode",
                                   "KitInit", "KitSetRestoreCallback", "KitEnableArchive", "KitSetArchiveExtension",
                                   "KitSetDrawTarget", "KitSetDrawArea", "KitSetVSyncWait", "KitUseDirectInput"}),
            expected);
  // Counted apart from the ordered list, so the expectations do not depend on its argument.
  EXPECT_EQ(kit.countOf("KitSetArchiveKey"), 1);
  EXPECT_EQ(services.events, (std::vector<std::string>{"talk", "reset player"}));
  EXPECT_TRUE(logged("Start::YMB_Init - MorgenfalkstreiterTQ[wolkentau] ver1.04a"));
  // 32 fields of 4 bytes and a name of 9 bytes make 128 + 9 = 137; start-up writes this default
  // file when there is none.
  EXPECT_EQ(ReadFile("config.dat").size(), 137u);
  EXPECT_EQ(State().shell.frameTiming.vsyncPacing, 1);
}

TEST_F(StartUpTest, SettingsDifferentFromTheKitDefaultsAreApplied) {
  auto& s = State().shell.settings;
  s.fullScreen = 1;
  s.directInput = 0;
  s.backgroundRun = 1;
  s.resizableWindow = 1;
  s.windowScale = 200;
  s.colour16 = 1;
  s.pacingMode = 1;
  s.drawFrequency = 1;
  // Start-up reads its settings from the file, so the values have to be saved before it runs.
  System::SaveConfig();
  ASSERT_EQ(Start::YMB_Init(), 0);
  // Full screen shows as the absence of KitChangeWindowMode. The scale of 200 percent becomes the
  // factor 2, and pacing mode 1 turns the vertical sync wait off.
  EXPECT_EQ(kit.callsStartingWith({"KitUseDirectInput", "KitChangeWindowMode", "KitSetRunInBackground",
                                   "KitSetWindowResizable", "KitSetWindowScale", "KitSetScreenMode",
                                   "KitSetVSyncWait"}),
            (std::vector<std::string>{"KitUseDirectInput(0)", "KitSetRunInBackground(1)", "KitSetWindowResizable(1, 1)",
                                      "KitSetWindowScale(2, -1)", "KitSetScreenMode(640, 480, 16, 60)",
                                      "KitSetVSyncWait(0)"}));
  EXPECT_EQ(State().shell.frameTiming.vsyncPacing, 0);
  // The stored frequency counts from zero: 1 means that every second frame is drawn, hence an
  // interval of 2.
  EXPECT_EQ(State().shell.frameTiming.drawInterval, 2);
  EXPECT_EQ(System::BlinkPeriod(), 2);
}

// The draw frequency changed in play (the hot key, the config screen) moves
// the frames drawn only: the blink period is the one start-up read.
TEST_F(StartUpTest, TheBlinkPeriodIsTheSettingStartUpRead) {
  struct Case {
    int stored;
    int period;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
    // Marks the settings as loaded, so start-up keeps the frequency set here instead of taking one
    // from config.dat.
    State().shell.settingsLoaded = 1;
    State().shell.settings.drawFrequency = c.stored;
    ASSERT_EQ(Start::YMB_Init(), 0);
    EXPECT_EQ(System::BlinkPeriod(), c.period) << c.stored;
    // Runs through all three frequencies after start-up. The draw interval follows each, for
    // example 2 gives 3, while the blink period has to stay at the stored value plus one.
    for (int later = 0; later <= 2; ++later) {
      State().shell.settings.drawFrequency = later;
      System::SetDrawFrequency();
      EXPECT_EQ(State().shell.frameTiming.drawInterval, later + 1);
      EXPECT_EQ(System::BlinkPeriod(), c.period) << c.stored << " then " << later;
    }
  }
}

TEST_F(StartUpTest, SettingsAreReadOnlyOnce) {
  ASSERT_EQ(Start::YMB_Init(), 0);
  State().shell.settings.windowScale = 250;
  // An emptied file would bring back the default scale of 100 if it were read again, so the 250
  // proves that the second start-up left the settings alone.
  WriteFile("config.dat", "");
  ASSERT_EQ(Start::YMB_Init(), 0);
  EXPECT_EQ(State().shell.settings.windowScale, 250);
}

TEST_F(StartUpTest, LeftoverWorkingFilesAreDeletedAndVoiceDataDetected) {
  WriteFile("replay.cache", "old");
  WriteFile("temp_", "old");
  // Four bytes are enough here: the sound is not played, the file only has to be found.
  WriteFile("data/voice/welmira/logo.wav", "RIFF");
  // Buttons left as held must read free after start-up, or a key from before would count as still
  // down.
  State().input.workingButtons.fill(Input::KEY_HOLD);
  ASSERT_EQ(Start::YMB_Init(), 0);
  EXPECT_FALSE(std::filesystem::exists("replay.cache"));
  EXPECT_FALSE(std::filesystem::exists("temp_"));
  EXPECT_EQ(State().shell.voiceDataInstalled, 1);
  EXPECT_EQ(State().input.workingButtons[0], Input::KEY_FREE);
}

TEST_F(StartUpTest, FailedKitInitialisationEndsTheProcessWithMinusOne) {
  kit.setAnswer("KitInit", -1);
  // Both answers are needed: the first makes the initialisation fail, and the second tells the
  // shell that the kit is down, so its last message goes to the debugger output and not to the
  // kit's log.
  kit.setAnswer("KitIsInitialized", 0);
  EXPECT_EQ(App::run("ymb"), -1);
  const auto debugLines = kit.callsStartingWith({"KitDebugOutput"});
  ASSERT_FALSE(debugLines.empty());
  EXPECT_NE(debugLines.back().find(std::string("WinMain - ") + ShellMessages::kInitFailed), std::string::npos);
  // A kit that never came up is not shut down, and the game services are not called at all.
  EXPECT_EQ(kit.countOf("KitEnd"), 0);
  EXPECT_TRUE(services.events.empty());
}

// A kit that is up only once KitInit has answered, as the real one.
class StartingKit : public ClockKit {
 public:
  int Init() override {
    up_ = ClockKit::Init() == 0;
    return up_ ? 0 : -1;
  }
  // Calls the base class so that the call is recorded, but answers from up_ instead of using its
  // result.
  int IsInitialized() override {
    ClockKit::IsInitialized();
    return up_ ? 1 : 0;
  }

 private:
  bool up_ = false;
};

// A field of "config.dat" put right at start-up is told in the kit's log,
// where the player reads what happened, though the file is read before the
// kit is up; none of it goes to the debugger output.
TEST_F(StartUpTest, SettingsPutRightAtStartUpAreToldInTheLogFile) {
  StartingKit starting;
  // Takes the place of the fixture's kit for this test, so the calls have to be looked up in this
  // one.
  ScopedKit installedStarting{starting};
  System::Settings defaults;
  defaults.padMasks[5] = 3;  // pad mask 6: two directions, no button
  const auto bytes = System::EncodeConfig(defaults);
  WriteFile("config.dat", std::string(bytes.begin(), bytes.end()));
  ASSERT_EQ(Start::YMB_Init(), 0);
  // 512 is the default of the sixth pad mask.
  EXPECT_EQ(State().shell.settings.padMasks[5], 512);
  const auto logged = starting.logLines();
  // The message counts pad masks from 1, so index 5 is reported as pad mask 6, together with the
  // rejected value 3.
  const auto told = std::find_if(logged.begin(), logged.end(), [](const std::string& line) {
    return line.find("System::LoadConfig - config.dat: pad mask 6 3 is out of range") != std::string::npos;
  });
  EXPECT_NE(told, logged.end());
  for (const std::string& call : starting.callsStartingWith({"KitDebugOutput"}))
    EXPECT_EQ(call.find("out of range"), std::string::npos) << call;
}

// Started in a folder without the game data: one box names the folder and
// says how to start the game, the kit is never started, nothing is written
// into the folder, and the process ends.
TEST_F(StartUpTest, WithoutGameDataOneBoxNamesTheFolderAndNothingIsWritten) {
  std::filesystem::remove("data");
  const std::string folder = std::filesystem::current_path().string();
  // The shortcut arguments make no difference, because the check for the data comes before any
  // scene is started.
  EXPECT_EQ(App::run("ymb /t /s stage 1 p1"), -1);
  const auto boxes = kit.callsStartingWith({"KitMessageBox"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(folder), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("cd build/release/run && ../src/ymb"), std::string::npos) << boxes[0];
  // The box text is Shift-JIS, so it is converted before the comparison with this UTF-8 literal.
  // The start command above is plain ASCII and can be searched for directly.
  EXPECT_NE(Utf8FromShiftJis(boxes[0]).find("ゲームのデータ (data フォルダー) が見つかりません。"), std::string::npos);
  EXPECT_EQ(kit.countOf("KitInit"), 0);
  EXPECT_EQ(kit.countOf("KitLogAdd"), 0);
  EXPECT_TRUE(services.events.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "config.dat, Log.txt or any other file";
  // A data archive in place of the folder is game data too.
  WriteFile("data.dat", "");
  // An empty archive passes, as only the presence of the file is asked for.
  EXPECT_TRUE(Start::GameDataFound());
}

TEST_F(StartUpTest, RunStartsAtTheLogoAndShutsDownWhenTheStackEmpties) {
  WriteFile("temp_", "x");
  EXPECT_EQ(App::run("ymb"), 0);
  // The script host and the script library have to be ready before the first scene is created. The
  // list ends with the leave, so nothing calls the services during shut-down.
  EXPECT_EQ(services.events,
            (std::vector<std::string>{"talk", "reset player", "script host", "script library", "create LogoScene", "load",
                                      "leave"}));
  EXPECT_EQ(kit.countOf("KitFlip"), 3);
  EXPECT_EQ(kit.countOf("KitEnd"), 1);
  EXPECT_FALSE(std::filesystem::exists("temp_"));
}

TEST_F(StartUpTest, ClosingTheWindowEndsTheLoopAndCleansUp) {
  services.framesPerScene = 1000;
  // The kit's answer of -1 stands for the closed window. It ends the loop before a frame is shown,
  // but the kit still has to be shut down once.
  kit.setAnswer("KitProcessMessage", -1);
  EXPECT_EQ(App::run("ymb"), 0);
  EXPECT_EQ(kit.countOf("KitFlip"), 0);
  EXPECT_EQ(kit.countOf("KitEnd"), 1);
  WriteFile("replay.cache", "x");  // left by the run: the next shut-down removes it
  // Drops the application object of the first run so that the second one starts with a new one.
  App::instance().reset();
  EXPECT_EQ(App::run("ymb"), 0);
  EXPECT_FALSE(std::filesystem::exists("replay.cache"));
}

TEST_F(StartUpTest, QuitRequestEndsTheLoopAfterTheFrame) {
  services.framesPerScene = 1000;
  // Asked for before the run begins: start-up keeps the request, and the loop looks at it after a
  // frame, which gives exactly one flip.
  System::RequestQuit();
  EXPECT_EQ(App::run("ymb"), 0);
  EXPECT_EQ(kit.countOf("KitFlip"), 1);
  EXPECT_EQ(kit.countOf("KitEnd"), 1);
}

TEST_F(StartUpTest, KitCallbacksReachOnlyTheTopScene) {
  App::onGraphicsRestored();  // no application object yet: nothing happens
  auto& app = *App::instance();
  App::init(app, "ymb");
  kit.fireRestore();
  kit.fireModeToggle();
  // The two callbacks were fired in this order, so they are the last two events. The images are
  // reloaded once for both together.
  EXPECT_EQ(services.events.back(), "mode changed");
  EXPECT_EQ(services.events[services.events.size() - 2], "restored");
  EXPECT_EQ(kit.countOf("KitReloadAllImages"), 1);
}

TEST_F(StartUpTest, ShortcutStartSceneReplacesTheLogo) {
  // The first column matches the stage number given after /s stage.
  WriteFile("data/common/stage/stage_point.csv", "4,x,1,2\n");
  EXPECT_EQ(App::run("ymb /t /s stage 4 p1"), 0);
  // In a normal start the logo is created at index 4. Here the weapons are reset at that point,
  // and the main scene follows at index 6. at() throws if the list is shorter, so a missing step
  // fails the test.
  EXPECT_EQ(services.events.at(4), "reset weapons");
  EXPECT_EQ(services.events.at(6), "create MainScene");
  EXPECT_EQ(State().stage.number, 4);
}

TEST(VersionTest, EncodeAndDecode) {
  EXPECT_EQ(Start::kVersionCode, 10400);
  // The major version counts 10000, the minor one 100 and the letter 1: 2 * 10000 + 13 * 100 + 25
  // = 21325. Letters count from 0 for a, so 25 is z.
  EXPECT_EQ(Start::EncodeVersion(25, 2, 13), 21325);
  // 26 is past z and is encoded as 0, the letter a.
  EXPECT_EQ(Start::EncodeVersion(26, 1, 4), 10400);
  Start::Version version;
  Start::DecodeVersion(version, 21325);
  EXPECT_EQ(version.major, 2);
  EXPECT_EQ(version.minor, 13);
  EXPECT_STREQ(version.letter, "z");
  // The letter part of 10499 is 99, which is no letter. Decoding then leaves the letter as it was,
  // so the caller has to set it beforehand.
  Start::Version kept{0, 0, {'q', '\0'}};
  Start::DecodeVersion(kept, 10499);
  EXPECT_STREQ(kept.letter, "q");
}

}  // namespace
}  // namespace YMB::Testing
