#pragma once
// The world's player-controller part: the one player task of the stage (and
// the demo scene's figure), its frame, the room-transition step that carries
// it and the screen into the next room, and the moves the enemies and
// gimmicks make on it.

#include <memory>

#include "world/TaskSystem.h"
#include "world/CreationRequests.h"

namespace YMB {

class ITask;

class PlayerController {
 public:
  explicit PlayerController(TaskSystem::Impl& world) : world_(world) {}
  PlayerController(const PlayerController&) = delete;
  PlayerController& operator=(const PlayerController&) = delete;

  void setPlayer(const std::shared_ptr<ITask>& player) { player_ = player; }
  void setDemoFigure(const std::shared_ptr<ITask>& figure) { demoFigure_ = figure; }
  ITask* player() const { return player_.lock().get(); }
  const std::weak_ptr<ITask>& playerWeak() const { return player_; }
  ITask* demoFigure() const { return demoFigure_.lock().get(); }

  // The player's frame, before the map spawning and the other tasks.
  void run();
  // One frame of a room transition (game modes 7 to 10).
  void stepRoomTransition();

  // Carried by a moving floor or wall; ignored in knockback unless forced.
  void move(double dx, double extraX, bool force);
  void push(double dx, int a, int b, int c);
  void pushVertical(double dy, double second);
  void pushWithSparkles(double speed, int way, const TaskParent& parent);
  void cancelSlide();
  void fireBurst(int a);

 private:
  TaskSystem::Impl& world_;
  std::weak_ptr<ITask> player_;
  std::weak_ptr<ITask> demoFigure_;
};

}  // namespace YMB
