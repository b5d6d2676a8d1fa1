/*
 * Carries out what a script asks of its own task: lifecycle calls, searches for other tasks,
 * moving and resizing, and geometry and screen tests. The actions look the task up through
 * ActionTarget on every call, so a task that has gone is met by a null test and a neutral answer.
 * Position writes end in SetX and SetY, which change the exact double and the sprite's integer
 * together, after the screen forms have taken off the scroll. Vectors start from CenterHit, and
 * the rectangle tests come down to OverlapsWide.
 */
#include "binding/actions/TaskActions.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "app/state/GameState.h"
#include "binding/actions/PlayerFunctions.h"
#include "player/ITaskNPC.h"
#include "script/runtime/values/Array.h"
#include "world/ICtx.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Action {

// Cuts toward zero, so 3.9 gives 3 and -3.9 gives -3. The tests must come before the cast, because
// casting NaN or a value outside the int range is undefined in C++; here NaN becomes 0 and large
// values stop at the nearest limit.
std::int32_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  if (v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

// NaN or an infinity becomes 0, since once stored it would spoil every later sum made with the
// exact position.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Both forms of the coordinate must be written together: x = -1.5 stores -1.5 as the exact value
// and -1 in the sprite. Writing only one would leave the two disagreeing about where the task is.
void SetX(ActionTarget& target, double x) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return;
  target.exactX() = Finite(x);
  task->sprite.x = Truncate(x);
}

void SetY(ActionTarget& target, double y) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return;
  target.exactY() = Finite(y);
  task->sprite.y = Truncate(y);
}

namespace {

using Script::Pair;

Pair PairOf(std::int64_t x, std::int64_t y) { return {static_cast<double>(x), static_cast<double>(y)}; }

// A task's half-open hit rectangle: NPC kinds their hit box, drawables their box.
Square HitRectOf(const ITask& task) {
  // The cast below is unchecked, so it is valid only after isDrawable() has answered true.
  if (!task.isDrawable()) return {};
  return static_cast<const ITaskDrawable&>(task).hitRect();
}

// Half-open overlap computed in 64 bits: a script's rectangle may hold any Int.
bool OverlapsWide(const Square& a, const Square& b) {
  // Says that one rectangle ends before the other begins. The far edge is exclusive: an edge of 10
  // against a start of 10 gives 9 < 10, so touching boxes do not overlap, while an edge of 11
  // gives 10 < 10 and they do. Widening first keeps edge - 1 from overflowing at the smallest int.
  auto lt = [](std::int64_t edge, std::int64_t other) { return edge - 1 < other; };
  return !(lt(a.x2, b.x1) || lt(b.x2, a.x1) || lt(a.y2, b.y1) || lt(b.y2, a.y1));
}

moss::AnyRef ValueOf(const ITask* task) { return task == nullptr ? moss::AnyRef() : task->scriptValue; }

}  // namespace

void SetScriptInstance(ActionTarget& target, const moss::Any& value) {
  if (ITaskDrawable* task = target.task()) task->scriptValue = value;
}

moss::AnyRef ParentValue(ActionTarget& target) {
  if (target.detached()) return moss::AnyRef();
  ITaskDrawable* task = target.task();
  if (task == nullptr) return moss::AnyRef();
  // The link to the parent is weak; locking it keeps the parent alive until its value has been
  // read. A parent that is gone or dead gives null.
  std::shared_ptr<ITask> parent = task->parent().lock();
  if (parent == nullptr || parent->isDead()) return moss::AnyRef();
  return parent->scriptValue;
}

bool IsParentFrozen(ActionTarget& target) {
  if (target.detached()) return false;
  ITaskDrawable* task = target.task();
  if (task == nullptr) return false;
  std::shared_ptr<ITask> parent = task->parent().lock();
  // A missing parent and a parent that is no NPC both come out of the cast as null, so the single
  // test below covers them.
  const auto* npc = dynamic_cast<const ITaskNPC*>(parent.get());
  return npc != nullptr && !npc->isDead() && npc->c_frozen;
}

bool IsTerminated(ActionTarget& target) {
  if (target.detached()) return true;
  ITaskDrawable* task = target.task();
  return task == nullptr || task->isDead();
}

// Only a detached object gives false. With no task or no context nothing is killed, yet the answer
// is still true, so true does not prove that a task ended here.
bool Terminate(ActionTarget& target) {
  if (target.detached()) return false;
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task != nullptr && ctx != nullptr) task->kill(*ctx);
  return true;
}

moss::AnyRef GetTask(ActionTarget& target, int priority) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return moss::AnyRef();
  // The predicate accepts everything, so priority alone selects the task. Passing our own task
  // last keeps the search from answering with the caller.
  return ValueOf(ctx->findTaskByPriority(priority, [](ITask&) { return true; }, task));
}

moss::AnyRef GetTasks(ActionTarget& target, int priority) {
  // Made before any test, so a script always receives an Array and can loop over it without a null
  // check.
  moss::AnyRef array = moss::make_array();
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return array;
  moss::Array* items = moss::as_array(array);
  // A task's value is added even when it is null, so the Array may hold null elements.
  ctx->forEachTaskByPriority(priority, [&](ITask& other) { items->push_back(other.scriptValue); }, task);
  return array;
}

namespace {

moss::AnyRef CollidingTasks(ActionTarget& target, int key, bool byLayer) {
  moss::AnyRef array = moss::make_array();
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (target.kind() != ScriptKind::Enemy || task == nullptr || ctx == nullptr) return array;
  moss::Array* items = moss::as_array(array);
  // The caller's rectangle is read once, before the walk, and every candidate is compared with
  // that same copy.
  const Square mine = task->hitRect();
  auto keep = [&](ITask& other) {
    if (other.isCharacter() && OverlapsWide(HitRectOf(other), mine)) items->push_back(other.scriptValue);
  };
  if (byLayer)
    ctx->forEachTaskByLayer(key, keep, task);
  else
    ctx->forEachTaskByPriority(key, keep, task);
  return array;
}

}  // namespace

moss::AnyRef GetInCollisionTasks(ActionTarget& target, int priority) { return CollidingTasks(target, priority, false); }
moss::AnyRef GetInCollisionTasksLayer(ActionTarget& target, int layer) { return CollidingTasks(target, layer, true); }

// With a scroll of -100, a screen x of 20 becomes 120, and -1 becomes 640 and then 740. Zero is
// not negative, so it stays the near edge.
double ScreenToWorldX(double screenX) {
  if (screenX < 0) screenX += 641.0;
  return screenX - Scroll::X();
}

double ScreenToWorldY(double screenY) {
  if (screenY < 0) screenY += 481.0;
  return screenY - Scroll::Y();
}

void SetPositionInt(ActionTarget& target, int x, int y) {
  SetX(target, x);
  SetY(target, y);
}

void SetPositionX(ActionTarget& target, double x) { SetX(target, x); }
void SetPositionY(ActionTarget& target, double y) { SetY(target, y); }

// The scroll is read at the moment of the call; the stored position is a world one and does not
// follow later scrolling.
void SetPositionScreen(ActionTarget& target, double x, double y) {
  SetX(target, ScreenToWorldX(x));
  SetY(target, ScreenToWorldY(y));
}

void SetPositionScreenX(ActionTarget& target, double x) { SetX(target, ScreenToWorldX(x)); }
void SetPositionScreenY(ActionTarget& target, double y) { SetY(target, ScreenToWorldY(y)); }

void Stop(ActionTarget& target) {
  if (target.task() == nullptr) return;
  target.speedX() = 0.0;
  target.speedY() = 0.0;
}

void TurnPc(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return;
  const auto& player = State().player.record;
  if (target.kind() == ScriptKind::Enemy || target.kind() == ScriptKind::EnemyShot) {
    // Faces the player: compared by horizontal centres, as doubles.
    const double centre = static_cast<double>(task->sprite.x) + task->sprite.sizeX / 2;
    // A tie counts as facing right-hand values: a sprite at x 100 with width 32 has its centre at
    // 116, and a player centre of 116 or more gives way 1.
    task->sprite.way = centre <= player.x + player.width / 2 ? 1 : 0;
  } else {
    // These kinds compare vertical centres.
    const std::int64_t playerCentre = static_cast<std::int64_t>(Truncate(player.y)) + player.height / 2;
    // Here a tie gives 0. A player at y 50.7 with height 40 is cut to 50 and has its centre at 70,
    // so a task centre of 71 gives 1 and one of 70 gives 0.
    task->sprite.way = playerCentre < task->centerY() ? 1 : 0;
  }
}

void SetSizes(ActionTarget& target, int x, int y) {
  if (ITaskDrawable* task = target.task()) {
    task->sprite.sizeX = x;
    task->sprite.sizeY = y;
  }
}

void SetOrgSizes(ActionTarget& target, int x, int y) {
  if (ITaskDrawable* task = target.task()) {
    task->sprite.orgX = x;
    task->sprite.orgY = y;
  }
}

void SetCollisions(ActionTarget& target, int left, int top, int right, int bottom) {
  if (target.task() == nullptr || !target.isNpcKind()) return;
  // The order changes here: scripts pass left, top, right, bottom, while setHitRect takes both
  // horizontal sides first. All four are ints, so the compiler would not notice a swap.
  target.setHitRect(left, right, top, bottom);
}

void SetMoveProperties(ActionTarget& target, bool wall, bool fly) {
  if (target.task() == nullptr) return;
  // Flying applies to every kind, but the wall flag is dropped for kinds that are not NPCs.
  target.setFly(fly);
  if (target.isNpcKind()) target.setWall(wall);
}

Pair Center(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  return task == nullptr ? Pair{} : PairOf(task->centerX(), task->centerY());
}

// Picks the point by kind: a background gives its raw sprite position, not a centre; an NPC kind
// gives the middle of its hit box; the rest give the middle of the drawn box.
Pair CenterHit(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return {};
  if (target.kind() == ScriptKind::Bg) return PairOf(task->sprite.x, task->sprite.y);
  if (const auto* npc = dynamic_cast<const ITaskNPC*>(task); npc != nullptr && target.isNpcKind())
    return PairOf(npc->hitCenterX(), npc->hitCenterY());
  return PairOf(task->centerX(), task->centerY());
}

Pair Size(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  return task == nullptr ? Pair{} : PairOf(task->sprite.sizeX, task->sprite.sizeY);
}

Square BoxSquare(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return {};
  const auto& s = task->sprite;
  // The far edges are position plus size, so x 10 with width 32 ends at 42. They are summed in 64
  // bits before Wrap, because overflow in a plain int sum would be undefined.
  return {s.x, s.y, Wrap(static_cast<std::int64_t>(s.x) + s.sizeX), Wrap(static_cast<std::int64_t>(s.y) + s.sizeY)};
}

Square Collision(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return {};
  // The meaning differs by kind: NPC kinds answer with the offsets of their hit box, the others
  // with the edges of their box in world coordinates. CollisionPosition gives the placed edges for
  // NPC kinds.
  if (target.isNpcKind()) {
    if (ITaskCharacter* c = target.character())
      return {c->hitLeftOffset(), c->hitTopOffset(), c->hitRightOffset(), c->hitBottomOffset()};
    return {};
  }
  return {task->left(), task->top(), task->right(), task->bottom()};
}

Square CollisionPosition(ActionTarget& target) {
  if (!target.isNpcKind()) return {};
  ITaskCharacter* c = target.character();
  if (c == nullptr) return {};
  return {c->hitLeft(), c->hitTop(), c->hitRight(), c->hitBottom()};
}

int HitRelative(ActionTarget& target, int side) {
  if (target.kind() != ScriptKind::Enemy) return 0;
  ITaskCharacter* c = target.character();
  if (c == nullptr) return 0;
  switch (side) {
    case 0: return c->hitLeftOffset();
    case 1: return c->hitRightOffset();
    case 2: return c->hitTopOffset();
    // Any side other than 0, 1 or 2 is answered as the bottom.
    default: return c->hitBottomOffset();
  }
}

Pair ReferencePoint(ActionTarget& target) { return CenterHit(target); }

Pair VectorToPc(ActionTarget& target) {
  if (target.task() == nullptr) return {};
  const Pair reference = ReferencePoint(target);
  // Points from the task to the player: a reference of (100, 50) and a player hit centre of (130,
  // 40) give (30, -10).
  return {Script::PlayerHitCenterX() - reference.x, Script::PlayerHitCenterY() - reference.y};
}

Pair VectorToPoint(ActionTarget& target, double x, double y) {
  if (target.task() == nullptr) return {};
  const Pair reference = ReferencePoint(target);
  return {x - reference.x, y - reference.y};
}

Pair Quake(ActionTarget& target) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return {};
  return PairOf(ctx->quakeOffsetX(), ctx->quakeOffsetY());
}

int StageCount(ActionTarget& target) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return 0;
  return ctx->stageData().worldFrame;
}

bool IsOutOfScreen(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  return task != nullptr && task->isOutOfScreen();
}

// Not simply the opposite of IsOutOfScreen, since without a task both answer false.
bool IsInnerScreen(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  return task != nullptr && task->isInScreen();
}

bool IsLeftOutOfScreen(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  // One edge past the border is enough. With a scroll of -100, a left edge of 99 lands on -1 and
  // counts as out, while 100 lands on 0 and does not.
  return task != nullptr && static_cast<std::int64_t>(task->left()) + Scroll::XInt() < 0;
}

bool IsRightOutOfScreen(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  return task != nullptr && static_cast<std::int64_t>(task->right()) + Scroll::XInt() > 639;
}

bool IsTopOutOfScreen(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  // World y grows upward, so the top is passed above 479 and the bottom below 0.
  return task != nullptr && static_cast<std::int64_t>(task->top()) + Scroll::Y() > 479;
}

bool IsBottomOutOfScreen(ActionTarget& target) {
  ITaskDrawable* task = target.task();
  return task != nullptr && static_cast<std::int64_t>(task->bottom()) + Scroll::Y() < 0;
}

bool IsCollision(ActionTarget& target, const Square& rect) {
  ITaskDrawable* task = target.task();
  return task != nullptr && OverlapsWide(task->hitRect(), rect);
}

bool IsCollisionPc(ActionTarget& target, int left, int top, int right, int bottom) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return false;
  const Square hit = task->hitRect();
  // The arguments are added to the edges of the hit box and are not a rectangle themselves: a box
  // from 100 to 132 with left -8 and right 8 is tested as 92 to 140, and four zeros test the box
  // unchanged.
  const Square moved{Wrap(static_cast<std::int64_t>(hit.x1) + left), Wrap(static_cast<std::int64_t>(hit.y1) + top),
                     Wrap(static_cast<std::int64_t>(hit.x2) + right), Wrap(static_cast<std::int64_t>(hit.y2) + bottom)};
  return OverlapsWide(moved, Script::PlayerCollisionSquare());
}

bool IsCollisionWithTask(ActionTarget& target, const ITask* other) {
  ITaskDrawable* task = target.task();
  // Unlike the collision searches above, this test does not depend on the caller's kind.
  if (task == nullptr || other == nullptr || other->isDead() || !other->isCharacter()) return false;
  return OverlapsWide(HitRectOf(*other), task->hitRect());
}

}  // namespace YMB::Action
