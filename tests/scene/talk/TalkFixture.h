#pragma once
// A story-mode world with talk files in a fresh working folder, a recording
// kit, and a world frame's talk calls: UpdateTalk while a talk is active, then
// the faces' step and DrawTalk while the window is visible. Talk texts are written
// here in UTF-8 and stored in Shift-JIS, as the game reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "platform/Kit.h"
#include "platform/RecordingKit.h"
#include "platform/ShiftJis.h"
#include "scene/talk/TalkData.h"
#include "scene/talk/TalkDriver.h"
#include "scene/talk/TalkInterpreter.h"
#include "scene/talk/TalkWindow.h"
#include "support/TestWorkingFolder.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Testing {

inline std::string Sjis(const std::string& utf8) { return ShiftJisFromUtf8(utf8); }

// Three speakers with faces and a narrator without one.
inline constexpr char kSampleIni[] =
    "リナ 0 リナ rina 255 128 160 0\n"
    "ボス 1 ガーディアン guardian 128 160 255 1\n"
    "ミオ 0 ミオ mio 128 255 160 0\n"
    "語り 1 語り dummy 200 200 200 0\n";

class TalkFixture : public ::testing::Test {
 protected:
  TalkFixture() {
    State().shell.progressFlags.storyMode = 1;
    State().input.buttons.fill(Input::KEY_FREE);
    State().player.record.way = 1;
    State().sound.menuSound = 77;
    State().graphics.cursor = 88;
    State().graphics.talkTextCanvas = 99;
    State().graphics.fontEdged14 = 5;
    kit.setAnswer("KitIsInitialized", 1);
  }

  void writeIni(const std::string& utf8 = kSampleIni) {
    folder.write("data/common/scenario/talk.ini", Sjis(utf8));
    Talk::LoadTalkIni();
  }
  void writeScenario(const std::string& utf8, const char* path = Talk::kScenarioPath) {
    folder.write(path, Sjis(utf8));
  }
  // talk.ini and a scenario holding one section for talk 101.
  void writeTalk(const std::string& sectionUtf8) {
    writeIni();
    writeScenario("*OP戦闘後 " + sectionUtf8 + "\n");
  }
  void start(int id = 101) { ASSERT_EQ(Talk::RequestTalk(id), 1); }

  // One frame as the talk task runs it.
  void frame() {
    if (Talk::IsTalkActive() && State().talk.id != -1) Talk::UpdateTalk(world);
    if (Talk::IsTalkWindowShown()) {
      Talk::AdvanceFaces();
      Talk::DrawTalk(world);
    }
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Frames until the window state is `wanted`; false after `limit`.
  bool runUntil(Talk::WindowState wanted, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (State().talk.windowState == wanted) return true;
      frame();
    }
    return State().talk.windowState == wanted;
  }
  void push(int button) { State().input.buttons[static_cast<std::size_t>(button)] = Input::KEY_PUSH; }
  // One frame with OK pushed.
  void pressOk() {
    push(Input::kOk);
    frame();
  }
  std::vector<std::string> logLines() const { return kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("}); }

  TestWorkingFolder folder{"talk"};
  RecordingKit kit;
  ScopedKit kitScope{kit};
  ScriptManager scripts;
  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
};

}  // namespace YMB::Testing
