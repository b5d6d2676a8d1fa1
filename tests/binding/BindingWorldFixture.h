#pragma once
// A stage world with the real script host, shared by the script-object and
// script-action tests: the real contexts (one TaskSystem), a 20 x 15 map, the
// player at a known place, the recording kit (its log lines are the log sink,
// its KitMessageBox calls the MessageWarn boxes), and helpers that write a
// probe script for a kind and make a task of that kind running it.
//
// A probe script's instance keeps its object in `me` and sends the method
// "state" each frame, whose body is the test's snippet:
//   ParticleScript& p = addParticle("me.c_x = 5; return 1");
//   frame();
//   EXPECT_EQ(p.sprite.x, 5);

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"
#include "archive/ScrambleKey.h"
#include "binding/ScriptManager.h"
#include "binding/CallKeepingError.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "platform/RecordingKit.h"
#include "player/shot/PlayerShotScript.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptLoader.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/values/String.h"
#include "support/TestWorkingFolder.h"
#include "support/TaskGone.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Testing {

class BindingWorldFixture : public ::testing::Test {
 protected:
  static constexpr int kMapWidth = 20;
  static constexpr int kMapHeight = 15;
  static constexpr double kPlayerX = 320.0;
  static constexpr double kPlayerY = 224.0;
  static constexpr int kProbeKind = 7;

  void SetUp() override {
    Archive::SetExtension("dat");
    Archive::SetKey(Archive::BuiltInKeyString());
    State().shell.frameSkipFlag = 0;
    State().replay.seekFlag = 0;
    State().player.record.overlayFade = 1.0f;
    State().player.record.x = kPlayerX;
    State().player.record.y = kPlayerY;
    manager = std::make_unique<ScriptManager>();
    Script::RegisterGameLibrary();
    system = std::make_unique<TaskSystem>();
    world = &system->impl();
    world->stageData().header.width = kMapWidth;
    world->stageData().header.height = kMapHeight;
    world->stageMap().memory().allocateMapMemory(kMapHeight, kMapWidth);
    world->stageMap().memory().clear();
  }

  void TearDown() override {
    // Tasks hold script values: they go while the environment still exists.
    system.reset();
    error = moss::AnyRef();
    manager.reset();
    Archive::CloseAll();
    Archive::SetExtension(nullptr);
    Archive::SetKey(nullptr);
  }

  // The probe script of a kind: "state" runs the snippet; `members` adds
  // methods and fields to the class (c_set_up targets and the like).
  // `init` runs at the end of initialize, with the object in `me`.
  static std::string probeSource(const std::string& snippet, const std::string& members = "",
                                 const std::string& init = "") {
    return "class Probe {\n  _me: null;\n  method initialize(me) { _me = me; me.c_state = \"state\"; " + init +
           "\n }\n  method state() { me: _me; " + snippet + "\n }\n" + members + "\n}\nreturn |me| Probe(me)\n";
  }

  // Writes a script source; the cache is emptied, as a stage load does, so it is read anew.
  void writeScript(const std::string& name, const std::string& source) const {
    folder.write("data/script" + name + ".moss", source);
    Script::ClearScriptCache();
  }

  // A scripted particle of kind kProbeKind at (x, y), entered into the world.
  ParticleScript& addParticle(const std::string& snippet, const std::string& members = "",
                              const std::string& init = "", int x = 100, int y = 100,
                              const moss::Any& argument = moss::null_value()) {
    writeScript("/effect/Effect_s007", probeSource(snippet, members, init));
    return *static_cast<ParticleScript*>(world->createEffectScript(kProbeKind, {x, y}, Facing::Left, {}, argument));
  }

  BgScript& addBg(const std::string& snippet, const std::string& members = "", const std::string& init = "",
                  int x = 100, int y = 100) {
    writeScript("/bg/Bg_s007", probeSource(snippet, members, init));
    return *static_cast<BgScript*>(world->createBgScript(kProbeKind, {x, y}, -1, {}, moss::null_value()));
  }

  EnemyScript& addEnemy(const std::string& snippet, const std::string& members = "", const std::string& init = "",
                        int x = 100, int y = 100) {
    writeScript("/enemy/Enemy_s007", probeSource(snippet, members, init));
    return *static_cast<EnemyScript*>(
        world->createEnemyScript({.kind = kProbeKind, .at = {x, y}, .facing = Facing::Left}, moss::null_value(), -1));
  }

  // A scripted player shot of `kind` at (x, y) facing right, entered into the world.
  PlayerShotScript& addPlayerShot(const std::string& snippet, const std::string& members = "",
                                  const std::string& init = "", int x = 100, int y = 100, int kind = kProbeKind,
                                  const moss::Any& argument = moss::null_value()) {
    char name[32];
    std::snprintf(name, sizeof name, "/weapon/Weapon_s%03d", kind);
    writeScript(name, probeSource(snippet, members, init));
    return *static_cast<PlayerShotScript*>(world->createPlayerShotScript(kind, {x, y}, Facing::Right, {}, argument));
  }

  // One world frame: the update pass, the sweep and both draw passes.
  void frame() {
    world->updateTasks();
    world->container().sweep();
    world->drawTasks();
    ++world->stageData().worldFrame;
  }

  // Compiles and runs a snippet outside any task; its first result, the error in `error`.
  moss::AnyRef run(const std::string& source) {
    moss::AnyRef code = moss::compile_text(source.data(), static_cast<int>(source.size()));
    error = moss::AnyRef();
    return code.is_true() ? CallKeepingError(code, {}, error) : moss::AnyRef();
  }

  // Runs `source`, which must return a function of one parameter, with the
  // value; the function's result, the error it raised in `error`.
  moss::AnyRef callWith(const moss::Any& value, const std::string& source) {
    moss::AnyRef function = run(source);
    if (!function.is_true()) return moss::AnyRef();
    return CallKeepingError(function, {value}, error);
  }

  // The catalogue key whose text the pending error's message follows ("" when none).
  std::string errorKey() const {
    if (!error.is_true()) return "";
    const moss::Exception* exception = moss::as_exception(error);
    const std::string message = exception != nullptr ? text(exception->message()) : text(error);
    for (const char* key : {"MRE1001", "MRE1006", "MRE1007", "MRE1011"}) {
      const char* format = moss::catalogue_text(key);
      if (format == nullptr) continue;
      // Every literal piece between the placeholders, in order.
      std::string pattern(format);
      std::size_t at = 0, from = 0;
      bool matches = true;
      while (matches && from <= pattern.size()) {
        const std::size_t open = pattern.find("%(", from);
        const std::string piece = pattern.substr(from, open == std::string::npos ? std::string::npos : open - from);
        const std::size_t found = message.find(piece, at);
        matches = found != std::string::npos;
        at = found + piece.size();
        if (open == std::string::npos) break;
        from = pattern.find(")s", open) + 2;
      }
      if (matches) return key;
    }
    return "other: " + message;
  }

  static std::string text(const moss::Any& value) { return std::string(moss::string_view_of(value.to_s())); }

  std::vector<std::string> logLines() const { return kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("}); }
  int logCount(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : logLines())
      if (line.find(fragment) != std::string::npos) ++count;
    return count;
  }
  int warnBoxes() const { return static_cast<int>(kit.callsStartingWith({"KitMessageBox("}).size()); }
  // The kit's drawing-state calls (blend, filter, brightness, draw area) in order.
  std::vector<std::string> drawStateCalls() const {
    return kit.callsStartingWith({"KitSetBlendMode(", "KitSetTextureFilter(", "KitSetBright(", "KitSetDrawArea("});
  }

  RecordingKit kit;
  ScopedKit installed{kit};
  TestWorkingFolder folder{"ymb_binding_world"};
  std::unique_ptr<ScriptManager> manager;
  std::unique_ptr<TaskSystem> system;
  TaskSystem::Impl* world = nullptr;
  moss::AnyRef error;
};

}  // namespace YMB::Testing
