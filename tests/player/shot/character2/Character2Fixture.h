#pragma once
// A fresh world of 20 x 15 empty cells with player kind 2 standing at
// (200, 100) in a 96 x 96 frame, facing right, every weapon full, and helpers
// to fire a built-in kind and follow the shots it makes.

#include <memory>
#include <vector>

#include "../ShotFixture.h"
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Testing {

class Character2Fixture : public ShotFixture {
 protected:
  Character2Fixture() {
    State().player.kind = PlayerKind::Third;
    PlayerRecord& player = State().player.record;
    player.x = 200.0;
    player.y = 100.0;
    player.width = 96;
    player.height = 96;
    player.way = 1;
    for (WeaponRecord& weapon : State().player.weaponRecords) weapon.energy = 28.0;
    State().player.currentWeapon = 0;
    KitSeedRandom(1234);
  }

  std::shared_ptr<PlayerShotTask> fire(int kind, int x = 0, int y = 0) {
    ITask* made = face().createPlayerShot(kind, {x, y}, FacingOf(State().player.record.way), Const::PRIORITY_NONE, {});
    if (made == nullptr) return nullptr;
    return std::dynamic_pointer_cast<PlayerShotTask>(made->self().lock());
  }

  // The live player shots of one kind number, in the world's order.
  std::vector<std::shared_ptr<PlayerShotTask>> shotsOf(int num) {
    std::vector<std::shared_ptr<PlayerShotTask>> found;
    world.forEachTask(
        [&](ITask& task) {
          if (task.isPlayerShot() && task.c_num == num && !task.isDead())
            found.push_back(std::dynamic_pointer_cast<PlayerShotTask>(task.self().lock()));
        },
        nullptr);
    return found;
  }

  void run(int frames) {
    for (int n = 0; n < frames; ++n) frame();
  }

  void press(int button, int state) { State().input.buttons[static_cast<std::size_t>(button)] = state; }

  // Cells from (column, row) to (lastColumn, lastRow), both included.
  void fill(int column, int row, int lastColumn, int lastRow, int value = 1) {
    for (int r = row; r <= lastRow; ++r)
      for (int c = column; c <= lastColumn; ++c) setCell(c, r, value);
  }
};

}  // namespace YMB::Testing
