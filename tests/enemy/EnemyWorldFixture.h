#pragma once
// A 20 x 15 stage map in a real world, in play, with the player record at a
// known place, and built-in enemies that do nothing by themselves: the tests
// move them and call the framework's operations on them.

#include <gtest/gtest.h>

#include <memory>

#include "../world/WorldFixture.h"
#include "app/state/Square.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"
#include "world/GameConstants.h"

namespace YMB::Testing {

class PlainEnemy : public Testing::EnemyTaskDouble {
 public:
  PlainEnemy(int kind, int x, int y, int priority)
      : EnemyTaskDouble(kind, 0, -1, x, y, false, priority, std::weak_ptr<ITask>(), -1) {}
  void update(ICtx&) override {}
  void draw(ICtxDraw&) override {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
};

class EnemyWorldFixture : public WorldFixture {
 protected:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 15;

  EnemyWorldFixture() {
    world.stageData().header.width = kColumns;
    world.stageData().header.height = kRows;
    world.stageMap().memory().allocateMapMemory(kRows, kColumns);
    world.stageMap().memory().clear();
    State().stage.gameMode = GameMode::Play;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.life = 28;
  }

  void set(int column, int row, int code) {
    world.stageMap().setAttribute(world.stageData().header, column, row, code);
  }
  void floor(int row, int firstColumn, int lastColumn) {
    for (int column = firstColumn; column <= lastColumn; ++column) set(column, row, Const::WALL);
  }

  // An enemy of `kind` with its box at (x, y) and the hit box `hit` ({l, u, r, d}).
  std::shared_ptr<PlainEnemy> addEnemy(int kind, int x, int y, int sizeX, int sizeY, const Square& hit,
                                       int priority = Const::PRIORITY_NONE) {
    auto enemy = std::make_shared<PlainEnemy>(kind, x, y, priority);
    enemy->sprite.sizeX = sizeX;
    enemy->sprite.sizeY = sizeY;
    enemy->c_hit_l = hit.x1;
    enemy->c_hit_u = hit.y1;
    enemy->c_hit_r = hit.x2;
    enemy->c_hit_d = hit.y2;
    enemy->setPosition(x, y);
    world.add(enemy);
    return enemy;
  }

  // A 64 x 32 moving wall (priority 28) at (x, y), solid over its whole box.
  std::shared_ptr<PlainEnemy> addWall(int x, int y, int kind = 500) {
    auto wall = addEnemy(kind, x, y, 64, 32, {0, 0, 64, 32}, Const::PRIORITY_MOVEWALL);
    wall->fields.moveWallF = true;
    wall->c_life = 1;
    wall->c_flyF = true;
    return wall;
  }

  // The player's frame placed so its hit box (34..62 x 50..95 of 96 x 96) has its feet at `feet`.
  static void placePlayer(double x, int feet) {
    PlayerRecord& player = State().player.record;
    player.x = x;
    player.y = feet - player.hitBottom;
  }
};

}  // namespace YMB::Testing
