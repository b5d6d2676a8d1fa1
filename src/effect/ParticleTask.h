#pragma once
// The particle task: a drawable task with the Movable and Draw3DUsable blocks
// and the particle's own fields. It owns the frame gate, the motion and the
// drawing; what a particle does each frame (behave) and how it draws itself
// (drawParticle) are its class's: ParticleScript runs a script,
// ParticleStatic the built-in code of its kind.

#include "world/ITask.h"
#include "world/TaskBlocks.h"

namespace YMB {

class ICtxParticle;

class ParticleTask : public ITaskDrawable, public Movable, public Draw3DUsable {
 public:
  static constexpr double kGravity = 0.65;
  static constexpr double kFallLimit = 18.0;

  ParticleTask(int priority, int kind, int x, int y, int way, int param, int half,
               const std::weak_ptr<ITask>& parent);

  bool isParticle() const override { return true; }
  // Only the particle's own flag keeps it through a section scroll.
  bool isRemovedOnScroll() const override { return !keepInScroll; }
  bool isNotMoveWall() const override { return c_priority != Const::PRIORITY_MOVEWALL; }

  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;

  // The frame: the gate (scroll, time stop, slow motion), the behaviour, then
  // gravity and the move for a particle still alive.
  void updateGate(ICtx& ctx);
  // Gravity (unless c_flyF) and one step of the exact position (unless
  // c_NotMoveF), the integer position following it.
  void moveStep();
  // The sprite with the particle's own blend rules (the delete-add mode draws
  // twice), brightness and facing.
  void drawDefault();

  int c_half = 0;
  int c_param = 0;
  bool c_TimeStop = false;
  bool c_AllTimeStop = false;
  float c_power = 0.0f;
  int c_init_x = 0;
  int c_init_y = 0;
  // c_ScrollDrawF of particles: kept alive during a section scroll.
  bool keepInScroll = false;

 protected:
  // One frame of the particle's own behaviour; -1 when it disposed itself.
  virtual int behave(ICtxParticle& ctx) = 0;
  virtual void drawParticle(ICtxDraw& ctx) = 0;
};

namespace Particle {

// The frame test of the draw: a box wholly beyond an edge of the screen is
// not drawn; a left edge exactly at 640 still is.
bool IsBoxOffScreen(const SpriteFields& box);

}  // namespace Particle

}  // namespace YMB
