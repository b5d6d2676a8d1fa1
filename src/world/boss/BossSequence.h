#pragma once
// The world's boss-sequence part: the boss-room entry (landing, music, gauge
// phase, defeat flashes and the run-out to stage clear) and the boss defeat
// once the boss's life is down, with the counters the entry steps through.
// The boss phase itself is the game state's (scripts read and set it); the
// defeat-pending flag is the stage record's (the enemy code raises it).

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
  // Every frame, from the flash layer: the boss defeat once its life is down.
  void updateDefeat();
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
