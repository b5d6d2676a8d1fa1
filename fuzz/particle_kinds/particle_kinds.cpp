// Built-in particles made from bytes over a small map, then run for a few
// world frames with drawing: every kind's set-up and steps, with or without
// a parent of each class, during scrolls and time stops.
//   0   scroll x, scroll y     int16 each
//   4   flags                  uint8: 1 a section scroll runs, 2 time stands still, 4 the script
//                              time stop, 8 player kind 2, 16 a boss battle, 32 story mode,
//                              64 the parent enemy is the boss, 128 draw every frame
//   5   frames                 uint8: below 252 that many modulo 6, else 63
//   6   stage values           uint8: stage number (mod 18), then uint8 bits: snow setting (2),
//                              candle, unused, flame, bat wrap, ghost setting 0/2/9 (2)
//   8   particles, 14 bytes each:
//       kind int32, param int32, half int8, parent uint8 (mod 5: none, enemy, enemy shot,
//       particle, dead enemy), x int16, y int16
//
// One script host serves the whole process (GameFuzzEnvironment.h); the world
// and the game state are made anew for each input, in a folder whose data
// holds only the weapon scripts (EnterWorldDataFolder). A world frame costs about a millisecond here, mostly the
// map's scans and the chips drawn: most inputs run a few frames, one in
// sixty-four 63 (at one in sixteen the long runs were most of the frames run).

#include <memory>
#include <vector>

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "effect/ParticleStatic.h"
#include "enemy/EnemyTask.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kWidth = 30;
constexpr int kHeight = 20;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kRecord = 14;
constexpr std::size_t kMostParticles = 64;

int Int16At(const std::uint8_t* at) { return static_cast<std::int16_t>(YMB::Archive::LoadU16(at)); }
int Int32At(const std::uint8_t* at) { return static_cast<std::int32_t>(YMB::Archive::LoadU32(at)); }

// A parent that stands still.
class FuzzParentEnemy final : public YMB::EnemyTask {
 public:
  FuzzParentEnemy(int x, int y) : EnemyTask(100, 0, -1, x, y, false, 22, {}, -1) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
    c_life = 14;
  }
  void update(YMB::ICtx&) override {}
  void draw(YMB::ICtxDraw&) override {}
  int behave(YMB::ICtx&) override { return 0; }
  void drawEnemy(YMB::ICtxDraw&) override {}
  // The fight's events, which the game tells an enemy's script, tell nothing.
  int onLose() override { return 0; }
  int onWeak() override { return 0; }
  int onDead() override { return 0; }
  int onDeadEffectEnd() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv, {YMB::fuzzing::kBranchesNotCounts});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  YMB::fuzzing::EnterWorldDataFolder();
  YMB::fuzzing::GameEnvironment::begin();
  {
    YMB::GameState& game = YMB::fuzzing::GameEnvironment::gameState();
    const int flags = data[4];
    const int frames = data[5] >= 252 ? 63 : data[5] % 6;
    game.stage.drawValues.scrollX = Int16At(data);
    game.stage.drawValues.scrollY = Int16At(data + 2);
    game.stage.number = data[6] % 18;
    game.player.kind = (flags & 8) != 0 ? YMB::PlayerKind::Third : YMB::PlayerKind::First;
    game.player.record.width = 96;
    game.player.record.height = 96;
    game.player.record.stopTimeState = (flags & 4) != 0 ? 2 : 0;
    game.stage.timeStopped = (flags & 2) != 0 ? 1 : 0;
    game.enemy.bossBattleStep = (flags & 16) != 0 ? 50 : 0;
    game.shell.progressFlags.storyMode = (flags & 32) != 0 ? 1 : 0;

    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::fuzzing::MakeBlankMap(world, kWidth, kHeight);
    std::int32_t* map = world.stageMap().memory().layerData(0);
    for (int column = 0; column < kWidth; ++column) map[(kHeight - 2) * kWidth + column] = 1;
    world.startStage();
    game.stage.gameMode = (flags & 1) != 0 ? YMB::GameMode::TransitionLeft : YMB::GameMode::Play;

    const int values = data[7];
    YMB::StageData& stage = world.stageData();
    stage.gimmicks.fields.snow = values & 3;
    stage.gimmicks.fixedSets.candles = (values & 4) != 0;
    stage.particleValues.flameF = (values & 16) != 0;
    stage.particleValues.batWrap = (values >> 5) & 1;
    stage.particleValues.ghostSetting = (values >> 6) == 1 ? 2 : (values >> 6) == 2 ? 9 : 0;

    auto enemy = std::make_shared<FuzzParentEnemy>(300, 200);
    world.add(enemy);
    auto dead = std::make_shared<FuzzParentEnemy>(100, 100);
    world.add(dead);
    dead->kill(world);
    if ((flags & 64) != 0) game.enemy.bossTask = enemy;
    // A bullet that stands still: a sweeping laser here fired a scripted beam
    // every frame (a missing script looked up and an error printed each), a
    // quarter of the target's time for no particle's sake.
    constexpr int kStillBullet = 3;
    YMB::ITask* shot = world.createEnemyShot(kStillBullet, {320, 240}, YMB::Facing::Left, 22, {});
    std::vector<std::weak_ptr<YMB::ITask>> made;

    for (std::size_t at = kHeader; at + kRecord <= size && made.size() < kMostParticles; at += kRecord) {
      const int kind = Int32At(data + at);
      const int param = Int32At(data + at + 4);
      const int half = static_cast<std::int8_t>(data[at + 8]);
      std::weak_ptr<YMB::ITask> parent;
      switch (data[at + 9] % 5) {
        case 1: parent = enemy; break;
        case 2: if (shot != nullptr) parent = shot->self(); break;
        case 3: if (!made.empty()) parent = made.back(); break;
        case 4: parent = dead; break;
        default: break;
      }
      YMB::ITask* particle = world.createEffect({.kind = kind,
                                            .at = {Int16At(data + at + 10), Int16At(data + at + 12)},
                                            .parameter = param,
                                            .half = half,
                                            .priority = 4,
                                            .parent = parent});
      if (particle != nullptr) made.push_back(particle->self());
    }
    for (int frame = 0; frame < frames; ++frame) {
      world.runWorldStep();
      if ((flags & 128) != 0 || frame % 4 == 0) world.drawWorld();
      // Half-way the parent enemy falls, so the kinds that follow it see it go.
      if (frame == frames / 2) enemy->c_life = 0;
    }
    world.resetRoom();
    world.killAllTasks();
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
