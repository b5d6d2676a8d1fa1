#pragma once
// A fresh world with an empty map of 20 x 15 cells, the player parked far
// from everything, and enemy shots whose behaviour a test supplies.

#include <functional>
#include <memory>
#include <vector>

#include "../world/WorldFixture.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "enemy/shot/EnemyShotTask.h"
#include "world/ICtxShot.h"
#include "world/StageData.h"

namespace YMB::Testing {

class TestEnemyShot : public EnemyShotTask {
 public:
  TestEnemyShot(int num, int way, int x, int y) : EnemyShotTask(num, x, y, way, {}) {}
  // The attach runs no frame: the test's own updates are the first.
  void onAttach(ICtx&) override {}
  int behave(ICtxEnemyShot& face) override {
    ++behaviours;
    return onBehave ? onBehave(*this, face) : 0;
  }
  void drawShot(ICtxDraw&) override { ++draws; }

  std::function<int(TestEnemyShot&, ICtxEnemyShot&)> onBehave;
  int behaviours = 0;
  int draws = 0;
};

class EnemyShotFixture : public WorldFixture {
 protected:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 15;

  EnemyShotFixture() {
    world.stageData().header.width = kColumns;
    world.stageData().header.height = kRows;
    world.stageMap().memory().allocateMapMemory(kRows, kColumns);
    world.stageMap().memory().clear();
    parkPlayer(2000, 2000);
  }
  void setCell(int column, int row, int value) {
    world.stageMap().memory().layerData(0)[row * kColumns + column] = value;
  }
  void wallColumn(int column) {
    for (int row = 0; row < kRows; ++row) setCell(column, row, 1);
  }
  void wallRow(int row) {
    for (int column = 0; column < kColumns; ++column) setCell(column, row, 1);
  }
  // The player's 96 x 96 frame at (x, y); its hit box is 34..62 x 50..95.
  void parkPlayer(int x, int y) {
    State().player.record.x = x;
    State().player.record.y = y;
  }
  // A 32 x 32 shot with its hit box the whole box, past its set-up (status
  // 1), in the world.
  std::shared_ptr<TestEnemyShot> addShot(int x, int y, int num = 40, int way = 0) {
    auto shot = std::make_shared<TestEnemyShot>(num, way, x, y);
    shot->sprite.sizeX = 32;
    shot->sprite.sizeY = 32;
    shot->c_hit_r = 32;
    shot->c_hit_d = 32;
    shot->c_status = 1;
    shot->c_flyF = true;
    world.add(shot);
    return shot;
  }
  ICtxEnemyShot& face() { return world.enemyShotContext(); }
  // A built-in shot of `kind` made through the world, as an enemy fires it.
  EnemyShotStatic* fire(int kind, int x, int y, Facing facing = Facing::Left, const TaskParent& parent = {}) {
    return dynamic_cast<EnemyShotStatic*>(world.createEnemyShot(kind, {x, y}, facing, 6, parent));
  }
  int countKind(int kind) {
    int count = 0;
    world.forEachTask([&](ITask& task) { count += task.isEnemyShot() && !task.isDead() && task.c_num == kind; },
                      nullptr);
    return count;
  }
  std::vector<EnemyShotStatic*> liveOf(int kind) {
    std::vector<EnemyShotStatic*> found;
    world.forEachTask(
        [&](ITask& task) {
          if (task.c_num == kind && !task.isDead())
            if (auto* shot = dynamic_cast<EnemyShotStatic*>(&task)) found.push_back(shot);
        },
        nullptr);
    return found;
  }
};

}  // namespace YMB::Testing
