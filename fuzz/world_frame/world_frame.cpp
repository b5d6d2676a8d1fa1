// World frames over a small map whose object and event layers and scroll come
// from the input: stage start, then map spawning, event cells, the update
// pass and the requests, on the stand-in tasks.
//   0   scroll x, scroll y   int32 each
//   8   game mode            uint8
//   9   stop word            uint8
//   10  frames               uint8 (mod 3, plus 1)
//   11  flags                uint8: 1 vertical section, 2 scroll finished, 4 and 32 together
//                             character 2, 8 the room reset after the frames, 16 draw every frame
//   12  cells                7 bytes each (PlaceCells): cell of a 24 x 18 map, layer 3, 5, 6 or 7, value
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the world and the game state are made anew
// for each input, in a folder whose data holds only the weapon scripts
// (EnterWorldDataFolder). Inputs are at
// most 512 bytes (72 cells): each spawned object costs a script look-up and
// a frame's work, and a few show what hundreds would. Character 2's stage
// start fires every weapon to read its parameters, the same work whatever
// the input, and the room reset spawns the map's
// objects again: one input in four starts as character 2, one in two resets
// the room, and the world is drawn after the first frame only unless asked.

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 18;
const std::vector<int> kLayers = {3, 5, 6, 7};

// The input's numbers are little-endian, as the game's files are.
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
    game.stage.drawValues.scrollX = Int32At(data);
    game.stage.drawValues.scrollY = Int32At(data + 4);
    const int flags = data[11];
    if ((flags & 36) == 36) game.player.kind = static_cast<YMB::PlayerKind>(2);

    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::fuzzing::MakeBlankMap(world, kWidth, kHeight);
    YMB::fuzzing::PlaceCells(world, kLayers, kWidth * kHeight, data, size, kArguments);

    world.startStage();
    world.stageData().setVerticalSection((flags & 1) != 0);
    game.stage.gameMode = static_cast<YMB::GameMode>(data[8] % 16);  // 14 and 15 are no mode
    game.stage.drawValues.stopWord = data[9] & 1;
    const int frames = data[10] % 3 + 1;
    for (int frame = 0; frame < frames; ++frame) {
      world.setMapScrolled((flags & 2) != 0);
      world.runWorldStep();
      if ((flags & 16) != 0 || frame == 0) world.drawWorld();
    }
    if ((flags & 8) != 0) world.resetRoom();
    world.killAllTasks();
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
