#pragma once
// What enemies, gimmicks and the player routine do to the player through the
// faces: carry, push, slide cancel, nearness, turning toward it, the burst,
// the room transition's step and the boss entry's hold. The player
// controller does the work.

#include "world/faces/WorldFaces.h"

namespace YMB {

class PlayerMoveFace : public virtual WorldFaces {
 public:
  explicit PlayerMoveFace(TaskSystem::Impl& world) : world_(world) {}

  void movePlayer(double dx, double extraX, bool force) override;
  void pushPlayer(double dx, int a, int b, int c) override;
  void pushPlayerY(double dy, double second) override;
  void cancelPlayerSlide() override;
  void pushPlayerWithSparkles(double speed, int way, const TaskParent& parent) override;
  void firePlayerBurst(int a) override;
  void stepScreenScroll() override;
  void updateBossEntry(int turnOnly) override;

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
