#pragma once
// A world with an empty map and the player record standing at (200, 100),
// for the built-in shot kinds: they are created through the world as the
// firing routine creates them and stepped frame by frame.

#include <vector>

#include "ShotFixture.h"
#include "app/state/GameState.h"
#include "player/shot/PlayerShotStatic.h"
#include "world/GameConstants.h"

namespace YMB::Testing {

class BuiltinShotFixture : public ShotFixture {
 protected:
  BuiltinShotFixture() {
    PlayerRecord& player = State().player.record;
    player.x = 200.0;
    player.y = 100.0;
    player.width = 96;
    player.height = 96;
    player.way = 1;
    player.life = 28;
    State().player.kind = PlayerKind::First;
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
    KitSeedRandom(4357);
  }

  PlayerRecord& player() { return State().player.record; }
  WeaponRecord& weapon(int n) { return State().player.weaponRecords[static_cast<std::size_t>(n)]; }

  PlayerShotStatic* fire(int kind, int way = -1) {
    const int facing = way < 0 ? player().way : way;
    ITask* made = world.createPlayerShot(kind, {static_cast<int>(player().x), static_cast<int>(player().y)},
                                         FacingOf(facing), Const::PRIORITY_NONE, {});
    return dynamic_cast<PlayerShotStatic*>(made);
  }
  // A shot created at a point, as a parent creates its children.
  PlayerShotStatic* fireAt(int kind, int way, int x, int y) {
    return dynamic_cast<PlayerShotStatic*>(
        world.createPlayerShot(kind, {x, y}, FacingOf(way), Const::PRIORITY_NONE, {}));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // The live player shots of a kind.
  std::vector<PlayerShotStatic*> live(int kind) {
    std::vector<PlayerShotStatic*> found;
    world.forEachTask(
        [&](ITask& task) {
          auto* shot = dynamic_cast<PlayerShotStatic*>(&task);
          if (shot != nullptr && !shot->isDead() && shot->c_num == kind) found.push_back(shot);
        },
        nullptr);
    return found;
  }
  int liveCount(int kind) { return static_cast<int>(live(kind).size()); }
};

}  // namespace YMB::Testing
