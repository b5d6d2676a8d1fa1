#pragma once
// A boss fight in one room: a 20 x 15 world with a floor and two walls, the
// real enemy update and script host, player shots that hurt by their attack,
// the player record set by the test before every frame, a seeded generator,
// and what the fight leaves behind: sounds and voices played (by file),
// enemy shots, enemies and particles alive (by kind), talks and music.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../binding/BindingWorldFixture.h"
#include "app/state/GameState.h"
#include "enemy/EnemyStatic.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/shot/EnemyShotTask.h"
#include "player/shot/PlayerShotScript.h"
#include "world/GameConstants.h"
#include "world/resources/EnemyResourceTables.h"

namespace YMB::Testing {

class BossFightFixture : public BindingWorldFixture {
 protected:
  static constexpr int kFloorRow = 13;        // the floor's top at y 416
  static constexpr int kFloorY = kFloorRow * 32;

  void SetUp() override {
    BindingWorldFixture::SetUp();
    KitSeedRandom(seed);
    State().stage.gameMode = GameMode::Play;
    State().enemy = {};
    writeScript("/enemy/Enemy_common", probeSource("return 0"));
    for (int column = 0; column < kMapWidth; ++column) wall(column, kFloorRow);
    for (int row = 0; row < kMapHeight; ++row) {
      wall(0, row);
      wall(kMapWidth - 1, row);
    }
    standPlayer(320.0);
  }
  void TearDown() override {
    State().enemy = {};
    State().player.record = {};
    BindingWorldFixture::TearDown();
  }

  void wall(int column, int row) {
    world->stageMap().setAttribute(world->stageData().header, column, row, Const::WALL);
  }

  // The player standing on the floor with its frame's left edge at x.
  static void standPlayer(double x) {
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.x = x;
    player.y = kFloorY - 96;
    player.life = 28;
    player.moveState = Player::MoveState::Ground;
  }
  static PlayerRecord& player() { return State().player.record; }

  // A built-in enemy of `kind` at (x, y) facing left, after its set-up frame.
  EnemyStatic& addBoss(int kind, int x, int y, int way = 0) {
    ITask* task = world->createEnemy({.kind = kind, .at = {x, y}, .facing = FacingOf(way)}, Const::PRIORITY_BOSS);
    auto* boss = dynamic_cast<EnemyStatic*>(task);
    EXPECT_NE(boss, nullptr);
    return *boss;
  }

  // One world frame; the player record is the test's (no player task moves it).
  void frame() { BindingWorldFixture::frame(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until the boss reaches `step` (at most `limit`); false when it never does.
  bool runUntilStep(const EnemyStatic& boss, int step, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (boss.c_status == step) return true;
      frame();
    }
    return boss.c_status == step;
  }

  // A player shot of `kind` with `attack` standing over the boss's hit box.
  void hit(const ITaskDrawable& boss, int attack, int kind = 0) {
    char name[32];
    std::snprintf(name, sizeof name, "/weapon/Weapon_s%03d", kind);
    writeScript(name, probeSource("return 0", "",
                                  "me.set_c_sizes(16, 16); me.set_c_collisions(0, 0, 16, 16); me.c_flyF = true; "
                                  "me.c_attack = " + std::to_string(attack)));
    const Square box = boss.hitRect();
    world->createPlayerShotScript(kind, {(box.x1 + box.x2) / 2 - 8, (box.y1 + box.y2) / 2 - 8}, Facing::Left, {},
                                  moss::null_value());
  }

  // How often the sound of "data/common/sound/" + name played.
  int soundPlays(const std::string& name) const {
    return playsOf(State().stage.fixedResources.handle("data/common/sound/" + name));
  }
  int voicePlays(int kind, int n) const {
    return playsOf(State().stage.fixedResources.handle(Preload::BossVoicePath(kind, n)));
  }
  int anyVoicePlays(int kind) const {
    int plays = 0;
    for (int n = 0; n < Preload::BossVoiceCount(kind); ++n) plays += voicePlays(kind, n);
    return plays;
  }
  int playsOf(int handle) const {
    if (handle == -1) return 0;
    return static_cast<int>(kit.callsStartingWith({"KitPlaySound(" + std::to_string(handle) + ","}).size());
  }
  int musicLoads(const std::string& name) const {
    int loads = 0;
    for (const std::string& call : kit.callsStartingWith({"KitLoadSoundBuffered("}))
      if (call.find(name) != std::string::npos) ++loads;
    return loads;
  }

  // Live tasks of a kind by what they are.
  int shots(int kind) const { return count(kind, [](ITask& t) { return dynamic_cast<EnemyShotTask*>(&t) != nullptr; }); }
  int enemies(int kind) const { return count(kind, [](ITask& t) { return dynamic_cast<EnemyTask*>(&t) != nullptr; }); }
  int particles(int kind) const { return count(kind, [](ITask& t) { return t.isParticle(); }); }
  template <class Is>
  int count(int kind, Is is) const {
    int found = 0;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == kind && !task.isDead() && is(task)) ++found;
        },
        nullptr);
    return found;
  }

  std::uint32_t seed = 46;
};

}  // namespace YMB::Testing
