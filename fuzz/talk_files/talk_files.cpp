// The talk files as a talk runs them: bytes as talk.ini and as the scenario,
// then a talk of a few ids, up to 300 frames each of the driver and the window
// with OK pushed every other frame (a talk that ends with its window closed
// runs no more of them).
//   0   ini length     uint16 (the rest of the input after the ini is the scenario)
//   2   flags          uint8: 1 player kind 1 (its own scenario file), 2 the player faces left,
//                      4 START on frame 100, 8 a live boss facing right
//   3   talk choice    uint8: which ids to run, one bit each of 101, 104, 3010, 10011, 20000
//   4   ini bytes, then the scenario bytes
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the files (the folder's data archive), the
// world and the game state are made anew for each input.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "GameFuzzEnvironment.h"
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "player/ITaskNPC.h"
#include "scene/talk/TalkData.h"
#include "scene/talk/TalkDriver.h"
#include "scene/talk/TalkWindow.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kFrames = 300;
constexpr int kIds[] = {101, 104, 3010, 10011, 20000};

class StillBoss final : public YMB::ITaskNPC {
 public:
  StillBoss() : ITaskNPC({}, 10, 0, 40, 1, 100, 200) {}
  void update(YMB::ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(YMB::ICtxDraw&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv, {YMB::fuzzing::kBranchesNotCounts});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 4;
  if (size < kHeader) return 0;
  YMB::fuzzing::EnterDataArchiveFolder("ymb_fuzz_talk_files_");
  const std::size_t iniSize = std::min<std::size_t>(YMB::Archive::LoadU16(data), size - kHeader);
  const int flags = data[2];
  const int choice = data[3];
  const auto bytes = [&](std::size_t from, std::size_t count) {
    return std::string_view(reinterpret_cast<const char*>(data + from), count);
  };
  // Paths inside "data".
  constexpr std::size_t kData = sizeof("data/") - 1;
  const char* scenario = (flags & 1) != 0 ? YMB::Talk::kKind1ScenarioPath : YMB::Talk::kScenarioPath;
  YMB::fuzzing::WriteDataArchive({{YMB::Talk::kTalkIniPath + kData, bytes(kHeader, iniSize)},
                                  {scenario + kData, bytes(kHeader + iniSize, size - kHeader - iniSize)}});

  YMB::fuzzing::GameEnvironment::begin();
  {
    YMB::GameState& game = YMB::fuzzing::GameEnvironment::gameState();
    game.shell.progressFlags.storyMode = 1;
    game.player.kind = (flags & 1) != 0 ? YMB::PlayerKind::Second : YMB::PlayerKind::First;
    game.player.record.way = (flags & 2) != 0 ? 0 : 1;
    std::shared_ptr<StillBoss> boss;
    if ((flags & 8) != 0) {
      boss = std::make_shared<StillBoss>();
      game.enemy.bossTask = boss;
    }
    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::Talk::LoadTalkIni();

    for (int bit = 0; bit < 5; ++bit) {
      if ((choice & (1 << bit)) == 0) continue;
      YMB::Talk::RequestTalk(kIds[bit]);
      for (int frame = 0; frame < kFrames; ++frame) {
        // Game code answers the stops now and then.
        if (frame % 50 == 25) game.talk.flags[static_cast<std::size_t>(frame / 50 % YMB::Talk::kFlagCount)] = 1;
        const bool running = YMB::Talk::IsTalkActive() && game.talk.id != -1;
        // A talk that is over with its window closed does nothing more this
        // run; most talks end long before the last frame.
        if (!running && !YMB::Talk::IsTalkWindowShown()) continue;
        game.input.buttons.fill(YMB::Input::KEY_FREE);
        if (frame % 2 == 1) game.input.buttons[YMB::Input::kOk] = YMB::Input::KEY_PUSH;
        if ((flags & 4) != 0 && frame == 100) game.input.buttons[YMB::Input::kStart] = YMB::Input::KEY_PUSH;
        if (running) YMB::Talk::UpdateTalk(world);
        if (YMB::Talk::IsTalkWindowShown()) YMB::Talk::DrawTalk(world);
      }
    }
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
