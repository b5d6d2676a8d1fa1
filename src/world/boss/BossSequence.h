#pragma once
// The world's boss-sequence part: the boss-room entry (landing, music, gauge
// phase, defeat flashes and the run-out to stage clear) and the boss's cruel
// transition once its life falls to its cruel life, with the counters the
// entry steps through. The boss phase and the boss-cruel watch are the game
// state's (the enemy code declaring a boss turns the watch on).

#include "world/TaskSystem.h"

namespace YMB::Stage {

class BossSequence {
 public:
  explicit BossSequence(TaskSystem::Impl& world) : world_(world) {}
  BossSequence(const BossSequence&) = delete;
  BossSequence& operator=(const BossSequence&) = delete;

  // Every frame while the player's boss-entry flag is set; turnOnly 1 only
  // turns the player toward the boss.
  void updateEntry(int turnOnly);
  // Every frame, from the flash layer: the boss's cruel transition, once,
  // when its life has fallen to its cruel life.
  void updateCruelTransition();
  // Stage start and demo worlds.
  void reset() {
    entryCounter_ = 0;
    defeatFlashCounter_ = 0;
    musicStopped_ = false;
  }

 private:
  TaskSystem::Impl& world_;
  int entryCounter_ = 0;        // the frames to the fight music
  int defeatFlashCounter_ = 0;  // the second flash comes ten frames after the first
  bool musicStopped_ = false;
};

}  // namespace YMB::Stage
