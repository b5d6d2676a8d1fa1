// One built-in enemy shot of any kind, with a parent of any class or none,
// run through world frames over a small map: every kind's set-up and steps,
// its lookups of a parent that changes or dies, the motion against the map.
//   0   kind                   int32
//   4   flags                  uint8: 1 facing right, 2 alone player kind 1, 2 and 4 player kind 2, 8 a boss battle,
//                              16 time stopped, 32 a vertical section, 64 draw every frame, 128 version 10400
//   5   parent                 uint8 mod 4: 0 none, 1 an enemy, 2 an enemy shot, 3 a player shot
//   6   x, y                   int16 each
//   10  frames                 uint8: below 252 that many modulo 8, else 160 (past the longest fuse);
//                              a run ends early once no enemy shot or enemy but the parent is left
//   11  the parent's step      int8
//   12  the parent's count     int16 (c_next_end of an enemy; bit 0 makes it cruel, the high byte
//                              its path list: entry 2 bit 0, entry 3 bits 1-2, entry 4 bits 3-7)
//   14  the parent's life      int8; the frame it dies: uint8 (0: never)
//   16  boss phase             uint8
//   17  map cells              uint8 each: layer 0 of a 20 x 15 map, row by row
//
// Kept from one input to the next (GameFuzzEnvironment.h): the script host
// with its compiled scripts, the folder whose data holds only the world
// scripts (EnterWorldDataFolder), the kit, and the game state's memory.
// Put back before or after every input: the game state (constructed again),
// the kit's generator (seeded again, so an input draws the same numbers
// however often it runs), the interpreter. Made anew for every input: the
// world (task container, map, stage start, player), as the game makes it
// for every stage; its making and unmaking are a few per cent of an input.
//
// Most inputs run a few frames, one in sixty-four the longest fuse (at one
// in sixteen the long runs were two thirds of the frames run, and the runs
// kept none of them). The fuzzer still comes to favour long runs, which
// reach more: by the end of a minute one input in six is one. So a run
// stops as soon as the input's shot and whatever it fired or made are gone:
// the frames left would run only the player, the parent and lingering
// particles, the same whatever the shot was. And the fuzzer counts whether a
// branch ran rather than how often (kBranchesNotCounts): counting, it kept a
// long run for each further step of the per-frame branches' counts, and by
// the end of a minute long runs were nine frames in ten of those run; now it
// keeps one that reaches a branch, one input in seven by then.

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "enemy/EnemyTask.h"
#include "platform/NullKit.h"
#include "world/ICtxShot.h"
#include "world/TaskContainer.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 15;
constexpr int kCells = kWidth * kHeight;
constexpr int kMaxFrames = 160;
constexpr int kLongFrom = 252;
constexpr int kShortFrames = 8;
constexpr std::size_t kArguments = 17;

// An enemy that stands where it was put, as the shots see a parent.
class StandingEnemy final : public YMB::EnemyTask {
 public:
  StandingEnemy(int x, int y) : EnemyTask(1000, 0, -1, x, y, false, 20, {}, -1) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
    c_hit_r = 64;
    c_hit_d = 64;
  }
  void update(YMB::ICtx&) override {}
  int behave(YMB::ICtx&) override { return 0; }
  void drawEnemy(YMB::ICtxDraw&) override {}
  // The fight's events, which the game tells an enemy's script, tell nothing.
  int onLose() override { return 0; }
  int onWeak() override { return 0; }
  int onDead() override { return 0; }
  int onDeadEffectEnd() override { return 0; }
};

int Int16At(const std::uint8_t* at) { return static_cast<std::int16_t>(YMB::Archive::LoadU16(at)); }

std::shared_ptr<YMB::ITask> MakeParent(YMB::TaskSystem::Impl& world, int parentClass, int x, int y,
                                       const std::uint8_t* data) {
  switch (parentClass) {
    case 1: {
      auto enemy = std::make_shared<StandingEnemy>(x + 40, y - 20);
      enemy->c_status = static_cast<std::int8_t>(data[11]);
      enemy->fields.nextEnd = static_cast<std::int16_t>(Int16At(data + 12));
      enemy->c_life = static_cast<std::int8_t>(data[14]);
      enemy->fields.cruel = (data[12] & 1) != 0;
      // The guns and balls of a built-in boss read its path list.
      const int path = data[13];
      enemy->fields.pathX = {0, 0, static_cast<std::int16_t>(path & 1), static_cast<std::int16_t>((path >> 1) & 3),
                             static_cast<std::int16_t>(path >> 3)};
      world.add(enemy);
      return enemy;
    }
    case 2: {
      YMB::ITask* shot = world.createEnemyShot(18, {x + 40, y}, YMB::Facing::Left, 6, {});
      return shot == nullptr ? nullptr : shot->self().lock();
    }
    case 3: {
      YMB::ITask* shot = world.createPlayerShot(0, {x, y}, YMB::Facing::Left, 22, {});
      return shot == nullptr ? nullptr : shot->self().lock();
    }
    default: return nullptr;
  }
}

// Whether an enemy shot or an enemy other than the parent is still alive:
// the input's shot, what it fired or made. Once none is, the frames left
// would run only the player, the parent and lingering particles, whatever
// the input.
bool ShotsLeft(YMB::TaskSystem::Impl& world, const YMB::ITask* parent) {
  return world.container().find(YMB::TaskIndexId::Update, std::nullopt,
                                [](YMB::ITask& task) { return task.isEnemyShot() || task.isEnemy(); },
                                parent) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv, {YMB::fuzzing::kBranchesNotCounts});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kArguments) return 0;

  YMB::fuzzing::EnterWorldDataFolder();
  YMB::fuzzing::GameEnvironment::begin();
  {
    YMB::GameState& game = YMB::fuzzing::GameEnvironment::gameState();
    const int flags = data[4];
    // Character 2's stage start fires all twelve weapons, the same work for
    // every input that plays it: one input in four does.
    constexpr YMB::PlayerKind kKindOfFlags[] = {YMB::PlayerKind::First, YMB::PlayerKind::Second,
                                                YMB::PlayerKind::First, YMB::PlayerKind::Third};
    game.player.kind = kKindOfFlags[(flags >> 1) & 3];
    game.enemy.shotRemovalRangeFactor = (flags & 8) != 0 ? 1 : 0;
    game.enemy.bossBattleStep = data[16];
    game.stage.timeStopped = (flags & 16) != 0 ? 1 : 0;
    game.replay.header.versionCode = (flags & 128) != 0 ? 10400 : 10500;

    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::fuzzing::MakeBlankMap(world, kWidth, kHeight);
    std::int32_t* map = world.stageMap().memory().layerData(0);
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(kCells) && kArguments + cell < size; ++cell)
      map[cell] = data[kArguments + cell];
    world.startStage();
    world.stageData().drawFields.scrollY = (flags & 32) != 0 ? 1 : 0;
    game.stage.gameMode = YMB::GameMode::Play;
    YMB::PlayerRecord& player = game.player.record;
    player.x = 200;
    player.y = 300;
    player.width = 96;
    player.height = 96;
    player.life = 28;

    const int x = Int16At(data + 6);
    const int y = Int16At(data + 8);
    std::shared_ptr<YMB::ITask> parent = MakeParent(world, data[5] % 4, x, y, data);
    const auto kind = static_cast<std::int32_t>(YMB::Archive::LoadU32(data));
    world.createEnemyShot(kind, {x, y}, (flags & 1) != 0 ? YMB::Facing::Right : YMB::Facing::Left, 6, parent);
    const int frames = data[10] >= kLongFrom ? kMaxFrames : data[10] % kShortFrames;
    const int parentDies = data[15];
    for (int frame = 0; frame < frames && ShotsLeft(world, parent.get()); ++frame) {
      if (frame + 1 == parentDies && parent) parent->kill(world);
      world.runWorldStep();
      if ((flags & 64) != 0 || frame % 8 == 0) world.drawWorld();
    }
    parent.reset();
    world.resetRoom();
    world.killAllTasks();
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
