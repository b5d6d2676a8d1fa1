#pragma once
// The particle task: a drawable task with the Movable and Draw3DUsable blocks
// and the particle's own fields. ParticleScript runs a script on it.

#include "world/ITask.h"
#include "world/TaskBlocks.h"

namespace YMB {

class ParticleTask : public ITaskDrawable, public Movable, public Draw3DUsable {
 public:
  // Priority 22 (PRIORITY_NONE) and layer 50 (LAYER_NONE_PARTICLE).
  ParticleTask(int kind, int x, int y, int way, const std::weak_ptr<ITask>& parent);

  bool isParticle() const override { return true; }
  // A particle that has started lives through a section scroll only with its own flag.
  bool isRemovedOnScroll() const override { return c_status != 0 && !keepInScroll; }
  // Asked by the script naming: a scripted particle runs its numbered script.
  virtual bool usesKindScript() const { return false; }
  // One step of the built-in motion: the exact position advances by the
  // speed and the integer position follows (unless c_NotMoveF).
  void moveStep();

  int c_half = 0;
  int c_param = 0;
  bool c_TimeStop = false;
  bool c_AllTimeStop = false;
  float c_power = 0.0f;
  int c_init_x = 0;
  int c_init_y = 0;
  // c_ScrollDrawF of particles: kept alive during a section scroll.
  bool keepInScroll = false;
};

}  // namespace YMB
