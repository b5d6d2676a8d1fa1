// The player's task and figures enter the world and become its player.
#include "world/create/PlayerSpawner.h"

#include <memory>

#include "player/PlayerTask.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

// Builds player figures and hands them to the world in two steps: the task is first put into the
// world, through add or directly into its container, and only then named as player or demo player.
// The caller gets a raw pointer.
ITask* PlayerSpawner::createPlayer(int character) {
  auto player = PlayerTask::create(character);
  world_.add(player);
  world_.setPlayer(player);
  return player.get();
}

ITask* PlayerSpawner::addPlayerForDisplay(int character) {
  std::shared_ptr<ITask> player = PlayerTask::create(character);
  world_.container().insertOverlapOnly(player);
  world_.setPlayer(player);
  return player.get();
}

ITask* PlayerSpawner::addDemoPlayerEvent() {
  std::shared_ptr<ITask> figure = std::make_shared<DemoPlayerEvent>();
  figure->attach(world_, figure);
  world_.container().insertOutsideWallFree(figure);
  world_.setDemoPlayer(figure);
  return figure.get();
}

}  // namespace YMB
