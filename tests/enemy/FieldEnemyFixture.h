#pragma once
// A 40 x 15-cell field for the built-in field enemies: a floor on row 12, a
// ceiling on row 2, a wall at column 30, a ladder in column 20 and a 6 x 3
// pool against the wall. The player is placed by its feet; the fixture logs
// every task the world makes (kind, place and facing before its first
// update, parent) and knows the handles of the sounds the kinds play.

#include <string>
#include <vector>

#include "../world/WorldFixture.h"
#include "app/resources/CommonResources.h"
#include "enemy/EnemyStatic.h"
#include "world/GameConstants.h"

namespace YMB::Testing {

struct FieldCreation {
  int kind = 0;
  int x = 0;
  int y = 0;
  int way = 0;
  int priority = 0;
  const ITask* parent = nullptr;
  bool enemy = false;
  bool shot = false;
  bool particle = false;
};

class FieldEnemyFixture : public WorldFixture {
 public:
  static constexpr int kColumns = 40;
  static constexpr int kRows = 15;
  static constexpr int kFloorRow = 12;
  static constexpr int kFloorY = kFloorRow * 32;
  static constexpr int kCeilingRow = 2;
  static constexpr int kWallColumn = 30;
  static constexpr int kLadderColumn = 20;
  static constexpr int kLadderTopRow = 6;
  static constexpr int kPoolLeft = 31;
  static constexpr int kPoolTop = 9;
  static constexpr int kPoolWidth = 6;
  static constexpr int kPoolHeight = 3;

  FieldEnemyFixture() {
    world.stageData().header.width = kColumns;
    world.stageData().header.height = kRows;
    world.stageMap().memory().allocateMapMemory(kRows, kColumns);
    world.stageMap().memory().clear();
    for (int column = 0; column < kColumns; ++column) {
      setCell(column, kFloorRow, Const::WALL);
      setCell(column, kCeilingRow, Const::WALL);
    }
    for (int row = kCeilingRow; row < kFloorRow; ++row) setCell(kWallColumn, row, Const::WALL);
    for (int row = kLadderTopRow; row < kFloorRow; ++row) setCell(kLadderColumn, row, Const::LADDER);
    for (int row = kPoolTop; row < kPoolTop + kPoolHeight; ++row) {
      for (int column = kPoolLeft; column < kPoolLeft + kPoolWidth; ++column) setCell(column, row, Const::WATER);
      setCell(kPoolLeft + kPoolWidth, row, Const::WALL);
    }
    State().stage.gameMode = GameMode::Play;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    placePlayer(1000, 200);
    world.creationWatch = [this](const ITask& task) {
      FieldCreation made{.kind = task.c_num, .priority = task.c_priority, .parent = ITask::getParent(task), .enemy = task.isEnemy(),
                         .shot = task.isEnemyShot(), .particle = task.isParticle()};
      if (task.isDrawable()) {
        const auto& box = static_cast<const ITaskDrawable&>(task);
        made.x = box.sprite.x;
        made.y = box.sprite.y;
        made.way = box.sprite.way;
      }
      created.push_back(made);
    };
    // Known handles for the sounds, so a play can be told apart.
    using Start::CommonSound;
    *Start::CommonSoundVariable(CommonSound::S001) = kS001;
    *Start::CommonSoundVariable(CommonSound::S003) = kS003;
    *Start::CommonSoundVariable(CommonSound::Burn) = kBurn;
    *Start::CommonSoundVariable(CommonSound::BomSet) = kBomSet;
    State().stage.fixedResources.variable("data/common/sound/j001.wav") = kJ001;
    State().stage.fixedResources.variable("data/common/sound/g001.wav") = kG001;
  }
  ~FieldEnemyFixture() override { world.creationWatch = nullptr; }

  static constexpr int kS001 = 901;
  static constexpr int kS003 = 903;
  static constexpr int kBurn = 904;
  static constexpr int kBomSet = 905;
  static constexpr int kJ001 = 906;
  static constexpr int kG001 = 907;

  void setCell(int column, int row, int code) {
    world.stageMap().memory().layerData(0)[row * kColumns + column] = code;
  }
  int cell(int column, int row) { return world.stageMap().memory().layerData(0)[row * kColumns + column]; }

  // The player's 96 x 96 frame placed so its hit box (34..62 x 50..95) has
  // its feet at `feet`.
  static void placePlayer(double x, int feet) {
    PlayerRecord& player = State().player.record;
    player.x = x;
    player.y = feet - player.hitBottom;
  }
  // The view's left edge at world x `left` (enemies wholly beyond the
  // screen wait there).
  static void viewFrom(int left) { State().stage.drawValues.scrollX = -left; }
  // A player whose frame centre is at (x, y).
  static void centrePlayer(int x, int y) {
    PlayerRecord& player = State().player.record;
    player.x = x - player.width / 2;
    player.y = y - player.height / 2;
  }

  // A built-in enemy made as another task makes one; its set-up has run.
  EnemyStatic& spawn(int kind, int x, int y, int way = 0) {
    ITask* task = world.createEnemy({.kind = kind, .at = {x, y}, .facing = FacingOf(way)}, Const::PRIORITY_NONE);
    EXPECT_NE(task, nullptr);
    created.clear();
    return *static_cast<EnemyStatic*>(task);
  }
  // World frames, as the stage runs them.
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until `done` holds, at most `limit`; the number run.
  template <typename Done>
  int framesUntil(Done done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (done()) return i;
    }
    return -1;
  }

  std::vector<FieldCreation> made(bool FieldCreation::*what) const {
    std::vector<FieldCreation> found;
    for (const FieldCreation& c : created)
      if (c.*what) found.push_back(c);
    return found;
  }
  std::vector<FieldCreation> shots() const { return made(&FieldCreation::shot); }
  std::vector<FieldCreation> enemies() const { return made(&FieldCreation::enemy); }
  int plays(int handle) const {
    return static_cast<int>(kit.callsStartingWith({"KitPlaySound(" + std::to_string(handle) + ","}).size());
  }

  TaskSystem::Impl& stage() { return world; }
  RecordingKit& recorder() { return kit; }
  std::vector<FieldCreation> created;
};

}  // namespace YMB::Testing
