// The background commands and event cells of a small map: layers 5 to 7 and
// the scroll come from the input; every room direction is selected with and
// without reload, then a few frames run the event cells, the stage-wide
// effects and both draw passes.
//   0   scroll x, scroll y   int32 each, wrapped into +-2^24 (the chip drawing
//                            reaches cells by pixel, 32 per cell)
//   8   game mode            uint8 (mod 16)
//   9   frames               uint8 (mod 3, plus 1)
//   10  flags                uint8: 1 player kind 1, 2 time stopped, 4 a boss
//   11  unused
//   12  cells                7 bytes each (PlaceCells): cell of a 24 x 18 map, layer 5, 6 or 7, value
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the world and the game state are made anew
// for each input, in a folder whose data holds only the weapon scripts. Inputs are at
// most 512 bytes (72 cells).

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "world/ITask.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"
#include "world/effects/StageEffects.h"

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 18;
const std::vector<int> kLayers = {5, 6, 7};
constexpr int kScrollRange = 1 << 24;

int Int32At(const std::uint8_t* at) { return static_cast<std::int32_t>(YMB::Archive::LoadU32(at)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv, {"-max_len=512"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kArguments = 12;
  if (size < kArguments) return 0;

  // Creation arguments are script values: the host outlives the world.
  YMB::fuzzing::EnterWorldDataFolder();
  YMB::fuzzing::GameEnvironment::begin();
  {
    YMB::GameState& game = YMB::fuzzing::GameEnvironment::gameState();
    const int flags = data[10];
    if ((flags & 1) != 0) game.player.kind = YMB::PlayerKind::Second;

    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::fuzzing::MakeBlankMap(world, kWidth, kHeight);
    YMB::fuzzing::PlaceCells(world, kLayers, kWidth * kHeight, data, size, kArguments);
    world.startStage();
    game.stage.drawValues.scrollX = Int32At(data) % kScrollRange;
    game.stage.drawValues.scrollY = Int32At(data + 4) % kScrollRange;
    if ((flags & 4) != 0) {
      YMB::ITask* boss = world.fireEnemyWithPriority(10300, {0, 0}, YMB::Facing::Left, 1, {});
      if (boss != nullptr) game.enemy.bossTask = boss->self();
      game.enemy.currentBoss.life = 10;
      world.stageData().gimmicks.spiral.on = true;
    }
    game.stage.timeStopped = (flags & 2) != 0 ? 1 : 0;
    game.stage.gameMode = static_cast<YMB::GameMode>(data[8] % 16);  // 14 and 15 are no mode
    for (int direction = 0; direction <= 4; ++direction) {
      YMB::Background::SelectForRoom(world, direction, true);
      YMB::Background::SelectForRoom(world, direction, false);
    }
    const int frames = data[9] % 3 + 1;
    for (int frame = 0; frame < frames; ++frame) {
      world.handleEventCells();
      world.updateTasks();
      YMB::Stage::UpdateEffects(world);
      world.container().sweep();
      world.drawWorld();
    }
    world.killAllTasks();
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
