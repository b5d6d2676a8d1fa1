#include "world/ITask.h"

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/ICtxDraw.h"
#include "world/StageData.h"

namespace YMB {

ITask::ITask(int priority, int kind, const std::weak_ptr<ITask>& parent) : c_priority(priority), c_num(kind) {
  if (auto held = parent.lock(); held && !held->isDead()) parent_ = parent;
}

ITask::~ITask() {
  scriptValue = moss::AnyRef();
  children_.clear();
  parent_.reset();
  self_.reset();
}

void ITask::attach(ICtx& ctx, const std::shared_ptr<ITask>& self) {
  self_ = self;
  onAttach(ctx);
}

void ITask::kill(ICtx& ctx) {
  if (!alive_ || disposing_) return;
  // Marked first: onDispose may reach kill again (through a kill-all, say),
  // and must not run twice.
  disposing_ = true;
  onDispose(ctx);
  alive_ = false;
}

void ITaskDrawable::drawOverlap(ICtxDraw& ctx) {
  const int period = System::BlinkPeriod();
  const long long frame = ctx.stageData().worldFrame;
  if (frame % (2LL * period) < period) draw(ctx);
}

bool ITaskDrawable::isOutOfScreen() const {
  // One look-up of the scroll: the update pass asks this of every task.
  const auto& scroll = State().stage.drawValues;
  // Wide sums: a script may put a task anywhere an int reaches, and the
  // edges plus the scroll must not overflow there.
  const long long sx = static_cast<int>(scroll.scrollX);
  const long long sy = scroll.scrollY;
  const long long x = sprite.x, y = sprite.y;
  return x + sx >= Const::SCREEN_X || x + sprite.sizeX + sx <= 0 || y + sy >= Const::SCREEN_Y ||
         y + sprite.sizeY + sy <= 0;
}

bool ITaskDrawable::isInScreen() const {
  const long long sx = Scroll::XInt();
  const long long sy = Scroll::Y();
  const long long x = sprite.x, y = sprite.y;
  return x + sx > 0 && x + sprite.sizeX + sx < Const::SCREEN_X && y + sy > 0 && y + sprite.sizeY + sy < Const::SCREEN_Y;
}

int ITaskDrawable::screenLeft() const { return left() + Scroll::XInt(); }
int ITaskDrawable::screenRight() const { return right() + Scroll::XInt(); }

bool Task::TickFreeze(int& frozenCount, bool& frozen, int& shiftX) {
  --frozenCount;
  if (frozenCount <= 0) {
    frozen = false;
    frozenCount = 0;
    return false;
  }
  if (frozenCount <= 100) shiftX += (frozenCount % 4 < 2) ? 2 : -2;
  return true;
}

bool Task::IsSlowMotionSkipFrame(const ICtx& ctx) {
  return State().stage.slowMotion && ctx.stageData().worldFrame % 3 != 0;
}

}  // namespace YMB
