/*
 * Runs one particle's frame and draws it. update goes through updateGate, which may kill the
 * particle or hold it for this frame, then calls behave and, if the particle survived, moveStep.
 * The exact position in c_move_x and c_move_y is the master copy: moveStep rewrites the sprite's
 * integer position from it, so code that shifts the sprite must copy the shift there too. draw
 * drops boxes that are off the screen before it calls drawParticle, which may use drawDefault.
 */
#include "effect/ParticleTask.h"

#include <cmath>
#include <limits>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/ICtxParticle.h"
#include "world/Scroll.h"

namespace YMB {

namespace {

constexpr int kScriptTimeStop = 2;
constexpr PlayerKind kTimeKeeper = PlayerKind::Third;
constexpr int kFirstBossArc = 1190;
constexpr int kLastBossArc = 1200;

// Casting a NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest is
// clamped. The cast drops the fraction towards zero: 3.9 gives 3, -3.9 gives -3.
int Truncate(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

ParticleTask::ParticleTask(int priority, int kind, int x, int y, int way, int param, int half,
                           const std::weak_ptr<ITask>& parent)
    : ITaskDrawable(priority, kind, parent), c_half(half), c_param(param) {
  c_layer = Const::LAYER_NONE_PARTICLE;
  sprite.x = x;
  sprite.y = y;
  sprite.way = way;
  sprite.blend = Const::ALPHA_NORMAL;
  sprite.drawType = Const::DRAW_FLAT;
  c_move_x = x;
  c_move_y = y;
  // Nothing falls by default; kinds that need gravity clear this in their set-up.
  c_flyF = true;
}

void ParticleTask::update(ICtx& ctx) { updateGate(ctx); }

void ParticleTask::updateGate(ICtx& ctx) {
  // A built-in particle's set-up step always runs, even mid-scroll.
  if (c_status != 0) {
    // The flag first: most particles keep through a scroll and never ask.
    if (!keepInScroll && !isDead() && ctx.isScrolling()) {
      kill(ctx);
      return;
    }
    // Every particle asks, every frame: the state is looked up once.
    const GameState& state = State();
    const bool timeStopped = state.stage.timeStopped != 0;
    if (state.player.record.stopTimeState == kScriptTimeStop && c_TimeStop) return;
    if (timeStopped && c_AllTimeStop) return;
    // Nothing here clears the flag again. It is set after the scripted stop was tested, so it
    // counts for that test only from the next update.
    if (state.player.kind == kTimeKeeper && c_num >= kFirstBossArc && c_num <= kLastBossArc) c_TimeStop = true;
    if (c_TimeStop && (timeStopped || Task::IsSlowMotionSkipFrame(ctx))) return;
  }
  behave(ctx.particleContext());
  if (isDead()) return;
  moveStep();
}

void ParticleTask::moveStep() {
  if (!c_flyF) {
    // Speed builds up even while c_NotMoveF holds the position. The limit caps the fall, not an
    // upward speed.
    c_vy += kGravity;
    if (c_vy > kFallLimit) c_vy = kFallLimit;
  }
  if (c_NotMoveF) return;
  c_move_x += c_vx;
  c_move_y += c_vy;
  sprite.x = Truncate(c_move_x);
  sprite.y = Truncate(c_move_y);
}

bool Particle::IsBoxOffScreen(const SpriteFields& box) {
  // Wide integers keep left + sizeX from overflowing for boxes at extreme positions.
  const long long sx = Scroll::XInt();
  const long long sy = Scroll::Y();
  const long long left = box.x;
  const long long top = box.y;
  const long long right = left + box.sizeX;
  const long long bottom = top + box.sizeY;
  return right + sx < 0 || left + sx > Const::SCREEN_X || bottom + sy < 0 || top + sy > Const::SCREEN_Y;
}

void ParticleTask::draw(ICtxDraw& ctx) {
  if (sprite.notDraw != 0 || sprite.picture == nullptr) return;
  // A polygon's projected shape does not follow its box: never culled.
  if (sprite.drawType != Const::DRAW_POLYGON && Particle::IsBoxOffScreen(sprite)) return;
  drawParticle(ctx);
}

void ParticleTask::drawDefault() {
  // Thousands of particles a frame: the frame test and the kit once each.
  if (sprite.picture == nullptr || !System::IsFrameDrawn()) return;
  Draw::Pen pen(CurrentKit());
  const int mirror = sprite.way == 1 && sprite.notDrawWay == 0 ? 1 : 0;
  const int upsideDown = sprite.turnStatus == 2 ? 1 : 0;
  if (sprite.bright != 0) pen.setBright(sprite.red, sprite.green, sprite.blue);
  if (sprite.blend == Const::ALPHA_DELETE_ADD) {
    // Cut the shape out, then add it back over the hole.
    sprite.blend = Const::ALPHA_DELETE;
    Draw::ParticleSprite(pen, sprite, *sprite.picture, mirror, upsideDown);
    sprite.blend = Const::ALPHA_ADD;
    Draw::ParticleSprite(pen, sprite, *sprite.picture, mirror, upsideDown);
    // Restored so that the next draw takes this branch again.
    sprite.blend = Const::ALPHA_DELETE_ADD;
  } else {
    Draw::ParticleSprite(pen, sprite, *sprite.picture, mirror, upsideDown);
  }
  if (sprite.bright != 0) pen.resetBright();
  pen.resetBlend();
}

}  // namespace YMB
