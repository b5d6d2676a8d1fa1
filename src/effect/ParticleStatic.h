#pragma once
// A particle with built-in behaviour, chosen by its kind number. It runs no
// script: its first update runs inside its creation (the kind's set-up step),
// then one frame per world update through the particle gate.

#include "effect/ParticleTask.h"
#include "app/draw/Placement.h"

namespace YMB {

class ParticleStatic final : public ParticleTask {
 public:
  // Always facing 0; the spawners pass priority 4, c_fire_effect_old 22.
  ParticleStatic(int kind, int x, int y, int param, int half, int priority, const std::weak_ptr<ITask>& parent);

  // Shot clears take the feathers and the shot afterimages.
  bool isRemovedByShotClear() const override { return c_num == 29 || c_num == 30; }
  // Where it was created, before its set-up moved it.
  Point origin() const { return origin_; }

 protected:
  int behave(ICtxParticle& ctx) override;
  void drawParticle(ICtxDraw& ctx) override;

 private:
  Point origin_;
};

}  // namespace YMB
