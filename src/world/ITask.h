#pragma once
// The three interface levels every object of the stage world implements:
// ITask (life, kind, update order), ITaskDrawable (a box, a draw layer, the
// screen tests) and ITaskCharacter (facing, hit box and freezing, implemented
// by the NPC base and the player).
//
// A task is owned only by the task container's indexes; every other reference
// to a task is weak or plain and is tested before use.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/stagedraw/SpriteFields.h"
#include "app/state/Square.h"
#include "script/runtime/values/Any.h"
#include "world/GameConstants.h"
#include "world/WrappingInt.h"

namespace YMB {

class ICtx;
class ICtxDraw;

class ITask {
 public:
  // The parent is kept only while it is alive.
  ITask(int priority, int kind, const std::weak_ptr<ITask>& parent = {});
  virtual ~ITask();
  ITask(const ITask&) = delete;
  ITask& operator=(const ITask&) = delete;

  // Called once when the task enters the world; by default its first update.
  virtual void onAttach(ICtx& ctx) { update(ctx); }
  // Called once, by kill.
  virtual void onDispose(ICtx&) {}
  virtual void update(ICtx& ctx) = 0;
  bool isDead() const { return !alive_; }
  virtual void onStartScroll(int /*position*/) {}
  virtual void onEndScroll() {}

  // Which kill-all requests remove the task.
  virtual bool isRemovedOnRestart() const { return true; }
  virtual bool isRemovedOnWarp() const { return true; }
  // Each kind says whether a section scroll takes it.
  virtual bool isRemovedOnScroll() const = 0;
  virtual bool isRemovedOnBossDefeat() const { return false; }
  virtual bool isRemovedByShotClear() const { return false; }

  virtual bool isEnemy() const { return false; }
  bool isShot() const { return isEnemyShot() || isPlayerShot(); }
  virtual bool isEnemyShot() const { return false; }
  virtual bool isPlayerShot() const { return false; }
  virtual bool isPlayer() const { return false; }
  virtual bool isItem() const { return false; }
  virtual bool isParticle() const { return false; }
  virtual bool isBg() const { return false; }
  // Every task of the game is drawable (ITaskDrawable); a bare task is a test's.
  virtual bool isDrawable() const = 0;
  // The draw-order key as the update pass sees it; 0 for a task that is not drawn.
  virtual int drawLayer() const = 0;
  virtual bool isCharacter() const { return false; }
  virtual bool isNPC() const { return false; }
  // Hides a gauge it covers (the player, NPCs that hurt on contact).
  virtual bool isGaugeObstacle() const { return false; }
  // A boss that keeps the stage effects running while time stands still.
  virtual bool ignoresTimeStop() const { return false; }
  virtual bool isNotMoveWall() const { return c_priority != Const::PRIORITY_MOVEWALL; }

  // Enters the world: keeps the self reference, then onAttach.
  void attach(ICtx& ctx, const std::shared_ptr<ITask>& self);
  // The one way a task is removed: onDispose once, then the task is dead and
  // leaves the indexes at the next sweep. A kill reached again from inside
  // onDispose does nothing.
  void kill(ICtx& ctx);
  static bool isNullOrDead(const ITask* task) { return task == nullptr || task->isDead(); }
  // The parent while it still exists, taking no ownership; else null.
  static ITask* getParent(const ITask& task) { return task.parent_.lock().get(); }

  const std::weak_ptr<ITask>& self() const { return self_; }
  const std::weak_ptr<ITask>& parent() const { return parent_; }
  std::vector<std::weak_ptr<ITask>>& children() { return children_; }

  int c_priority;
  // The step and frame counters, which scripts may set to any value.
  WrappingInt c_status;
  int c_num;
  WrappingInt c_count;
  // Written only by the script native set_c_script_instance; handed to scripts
  // by the fire operations.
  moss::AnyRef scriptValue;

 private:
  bool alive_ = true;
  bool disposing_ = false;
  std::weak_ptr<ITask> self_;
  std::weak_ptr<ITask> parent_;
  std::vector<std::weak_ptr<ITask>> children_;
};

class ITaskDrawable : public ITask {
 public:
  using ITask::ITask;

  bool isDrawable() const override { return true; }
  int drawLayer() const override { return isOutOfScreen() ? 0 : c_layer; }

  virtual void draw(ICtxDraw& ctx) = 0;
  // The second pass: the blink draw, shown for the first blink period of
  // every two.
  virtual void drawOverlap(ICtxDraw& ctx);

  virtual int centerX() const { return sprite.x + sprite.sizeX / 2; }
  virtual int centerY() const { return sprite.y + sprite.sizeY / 2; }
  // The box edges are the sprite's for every task: not virtual, since the
  // update and draw passes read them for every task every frame.
  int left() const { return sprite.x; }
  int right() const { return sprite.x + sprite.sizeX; }
  int top() const { return sprite.y; }
  int bottom() const { return sprite.y + sprite.sizeY; }
  virtual Square boxRect() const { return {left(), top(), right(), bottom()}; }
  // Wholly outside the screen; touching it by one pixel counts as on it.
  bool isOutOfScreen() const;
  // Strictly inside the screen.
  virtual bool isInScreen() const;
  virtual Square hitRect() const { return {left(), top(), right(), bottom()}; }

  int screenLeft() const;
  int screenRight() const;

  // The drawing fields the default sprite draws read, by their script names
  // (c_x, c_y, c_size_x, ...): position and size of the box, offsets, sheet
  // cell, picture and the draw flags.
  SpriteFields sprite;
  int c_layer = 0;
  // Read when the task enters the world: it also joins the second draw pass.
  bool c_overlapF = false;
  bool c_sandWall = true;
};

// Facing and hit box. The NPC base and the player implement them.
class ITaskCharacter : public ITaskDrawable {
 public:
  using ITaskDrawable::ITaskDrawable;

  bool isCharacter() const override { return true; }

  virtual bool usesKindScript() const { return false; }
  virtual int way() const = 0;
  virtual int hitLeftOffset() const = 0;
  virtual int hitRightOffset() const = 0;
  virtual int hitTopOffset() const = 0;
  virtual int hitBottomOffset() const = 0;
  virtual int hitLeft() const = 0;
  virtual int hitRight() const = 0;
  virtual int hitTop() const = 0;
  virtual int hitBottom() const = 0;
};

namespace Task {

// The freeze count-down over the frozen task's fields: false once the freeze
// ends (both fields cleared); in the last 100 frames it shakes shiftX by 2
// pixels either way in pairs of frames.
bool TickFreeze(int& frozenCount, bool& frozen, int& shiftX);

// True on the world frames that slow motion holds still: the flag is set and
// the world frame counter is not a multiple of 3. Background objects ignore it.
bool IsSlowMotionSkipFrame(const ICtx& ctx);

}  // namespace Task

}  // namespace YMB
