/*
 * This supplies a world whose map is small, empty and freely writable, together with a shot that
 * does nothing unless a test tells it to. The fixture sizes and clears the map when it is built;
 * tests then set cells and add shots. TestShot hands its behaviour to a replaceable function and
 * records draws and hits, so a test can see which of its hooks the motion code called.
 */
#pragma once
// A fresh world with an empty map of 20 x 15 cells and a player shot whose
// behaviour a test supplies.

#include <functional>
#include <memory>

#include "../../world/WorldFixture.h"
#include "player/shot/PlayerShotTask.h"
#include "world/ICtxShot.h"
#include "world/StageData.h"

namespace YMB::Testing {

class TestShot : public PlayerShotTask {
 public:
  TestShot(int num, int way, int x, int y) : PlayerShotTask({}, num, Const::LAYER_NONE_PLAYERSHOT, way, x, y) {}
  bool isWeaponShot() const override { return weaponShot; }
  int behave(ICtxPlayerShot& face) override { return onBehave ? onBehave(*this, face) : 0; }
  void drawShot(ICtxDraw&) override { ++draws; }
  // The latest partner is only remembered, not owned, and every hit is accepted.
  bool onHitted(ICtx&, ITask* other) override {
    hitBy = other;
    return true;
  }
  moss::AnyRef weaponParam() override { return moss::AnyRef(moss::null_value()); }

  std::function<int(TestShot&, ICtxPlayerShot&)> onBehave;
  bool weaponShot = false;
  int draws = 0;
  ITask* hitBy = nullptr;
};

class ShotFixture : public WorldFixture {
 protected:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 15;

  ShotFixture() {
    // The header and the allocated memory must describe the same size. Note that the allocation
    // takes rows first.
    world.stageData().header.width = kColumns;
    world.stageData().header.height = kRows;
    world.stageMap().memory().allocateMapMemory(kRows, kColumns);
    world.stageMap().memory().clear();
  }
  void setCell(int column, int row, int value) {
    // Cells lie row after row, so column 5 in row 2 is index 2 * 20 + 5 = 45. Nothing checks the
    // range, so column and row must stay inside the map.
    world.stageMap().memory().layerData(0)[row * kColumns + column] = value;
  }
  void wallColumn(int column) {
    for (int row = 0; row < kRows; ++row) setCell(column, row, 1);
  }
  // A 32 x 32 shot with its hit box the whole box, set up (status 1), not yet
  // in the world.
  std::shared_ptr<TestShot> makeShot(int x, int y, int num = 20) {
    auto shot = std::make_shared<TestShot>(num, 1, x, y);
    shot->sprite.sizeX = 32;
    shot->sprite.sizeY = 32;
    shot->c_hit_l = 0;
    shot->c_hit_r = 32;
    shot->c_hit_u = 0;
    shot->c_hit_d = 32;
    shot->c_status = 1;
    return shot;
  }
  std::shared_ptr<TestShot> addShot(int x, int y, int num = 20) {
    auto shot = makeShot(x, y, num);
    world.add(shot);
    return shot;
  }
  ICtxPlayerShot& face() { return world.playerShotContext(); }
};

}  // namespace YMB::Testing
