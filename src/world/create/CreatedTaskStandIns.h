#pragma once
// Stand-ins for the task classes of the enemies and enemy shots until their
// owners land: each keeps what its creation
// was asked for. Enemies and items from the map mark their cell while they
// live, so the map does not spawn them twice.

#include "script/runtime/values/Any.h"
#include "world/ICtx.h"
#include "world/ITask.h"

namespace YMB {

// What a creation operation was asked for.
struct CreationArguments {
  int kind = 0;
  int way = 0;
  int cellId = -1;  // -1: not from the map
  int x = 0;
  int y = 0;
  bool roomFlag = false;
  int parameter = -1;
  int half = 0;
  moss::AnyRef argument;
};

class CreatedTaskStandIn : public ITaskDrawable {
 public:
  CreatedTaskStandIn(int priority, const CreationArguments& arguments, const TaskParent& parent);

  void update(ICtx&) override {}
  void draw(ICtxDraw&) override {}
  const CreationArguments& creation() const { return creation_; }
  int way() const { return creation_.way; }

 private:
  CreationArguments creation_;
};

// Enemies (built-in and script): keep their map cell marked while they live.
class EnemyStandInTask final : public CreatedTaskStandIn {
 public:
  EnemyStandInTask(bool script, int priority, const CreationArguments& arguments, const TaskParent& parent)
      : CreatedTaskStandIn(priority, arguments, parent), script_(script) {}
  bool isEnemy() const override { return true; }
  bool isScript() const { return script_; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  // The platform enemies of the special items 9 and 10 (3900, 3910) live on
  // the layers their items watch; 3910 drains weapon 10 while it lives.
  void update(ICtx& ctx) override;

 private:
  bool script_;
};

// Built-in enemy shots keep their creation arguments until their kinds land;
// player shots have their own classes.
class ShotStandInTask final : public CreatedTaskStandIn {
 public:
  ShotStandInTask(int priority, const CreationArguments& arguments, const TaskParent& parent)
      : CreatedTaskStandIn(priority, arguments, parent) {}
  bool isShot() const override { return true; }
  bool isEnemyShot() const override { return true; }
};

}  // namespace YMB
