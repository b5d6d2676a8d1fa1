#pragma once
// The player's figures: the stage's player task, the weapon-get scene's
// displayed player and the figure of the scenes outside stage play.

#include "world/TaskSystem.h"

namespace YMB {

class ITask;

class PlayerSpawner {
 public:
  explicit PlayerSpawner(TaskSystem::Impl& world) : world_(world) {}

  ITask* createPlayer(int character);
  // The weapon-get scene's player: drawn by the second pass only, never
  // attached or updated; it becomes the world's player.
  ITask* addPlayerForDisplay(int character);
  // The player figure of the scenes outside stage play.
  ITask* addDemoPlayerEvent();

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
