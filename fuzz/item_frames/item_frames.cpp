// Items spawned from arbitrary map values over a small map, then three world
// frames: placement, falling against the map and water, pick-ups by a player
// the input places, refills, checkpoints, dropped items running out.
//   0   scroll x, scroll y     int16 each
//   4   player x, player y     int16 each
//   8   flags                  uint8: 1 alone character 1, 1 and 2 character 2, 4 a weapon's energy is spent,
//                              8 the player hurt (life 10), 16 draw every frame
//   9   current weapon         int8 (any value)
//   10  cells                  7 bytes each (PlaceCells): cell of a 20 x 15 map, layer 3 (objects)
//                              or 0 (map chips), value; an object's value is taken modulo 200, the
//                              items' range (negative: the room's items)
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the world and the game state are made anew
// for each input, in a folder whose data holds only the weapon scripts
// (EnterWorldDataFolder). Inputs are at most 512 bytes (71 cells).
// Character 2's stage start fires every weapon to read its parameters, the
// same work whatever the input: one input in four plays character 2.

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "player/weapon/WeaponRecords.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 15;
constexpr int kCells = kWidth * kHeight;
constexpr int kObjectLayer = 3;
// Object values from here on make enemies: nineteen inputs in twenty made
// some, most of them script enemies whose missing script each reported.
constexpr int kItemValues = 200;
// A few frames: spawning, the first fall and pick-ups; each frame scans the
// map around the view. Five frames were a third of an input's time; the
// stage start and the room reset around them are the rest.
constexpr int kFrames = 3;

int Int16At(const std::uint8_t* at) { return static_cast<std::int16_t>(YMB::Archive::LoadU16(at)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv, {"-max_len=512"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kArguments = 10;
  if (size < kArguments) return 0;

  // Creation arguments are script values: the host outlives the world.
  YMB::fuzzing::EnterWorldDataFolder();
  YMB::fuzzing::GameEnvironment::begin();
  {
    YMB::GameState& game = YMB::fuzzing::GameEnvironment::gameState();
    const int flags = data[8];
    constexpr int kKindOfFlags[] = {0, 1, 0, 2};
    const auto kind = static_cast<YMB::PlayerKind>(kKindOfFlags[flags & 3]);
    game.player.kind = kind;
    YMB::Weapons::ResetForNewGame(kind);
    game.player.currentWeapon = static_cast<std::int8_t>(data[9]);
    if ((flags & 4) != 0)
      for (auto& record : game.player.weaponRecords) record.energy = 3.0;
    game.stage.drawValues.scrollX = Int16At(data);
    game.stage.drawValues.scrollY = Int16At(data + 2);

    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::fuzzing::MakeBlankMap(world, kWidth, kHeight);
    YMB::fuzzing::PlaceCells(world, {kObjectLayer, 0}, kCells, data, size, kArguments);
    std::int32_t* objects = world.stageMap().memory().layerData(kObjectLayer);
    for (int cell = 0; cell < kCells; ++cell) objects[cell] %= kItemValues;

    world.startStage();
    game.stage.gameMode = YMB::GameMode::Play;
    YMB::PlayerRecord& player = game.player.record;
    player.x = Int16At(data + 4);
    player.y = Int16At(data + 6);
    player.width = 96;
    player.height = 96;
    player.life = (flags & 8) != 0 ? 10 : 28;
    for (int frame = 0; frame < kFrames; ++frame) {
      world.runWorldStep();
      if ((flags & 16) != 0 || frame % 4 == 0) world.drawWorld();
    }
    world.resetRoom();
    world.killAllTasks();
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
