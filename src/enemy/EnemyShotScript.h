#pragma once
// An enemy shot driven by its script: "/shot/Shot_s%03d" by its kind number.
// What the shot's script needs of it: the shot base (an NPC with the shot
// fields), the frame's script step with the built-in motion after it, and
// the shot sprite as its default draw.

#include <memory>

#include "binding/object/ScriptImpl.h"
#include "player/shot/IShotTask.h"
#include "world/ICtxShot.h"

namespace YMB {

class EnemyShotScript : public IShotTask {
 public:
  class Impl;

  // Priority 22 from the shot base; argument: null or the creator's Map.
  EnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent, const moss::Any& argument);
  ~EnemyShotScript() override;

  bool isEnemyShot() const override { return true; }
  // A boss's defeat clears the enemy shots, but not those kept as effects.
  bool isRemovedOnBossDefeat() const override { return c_priority != Const::PRIORITY_EFFECT; }
  bool usesKindScript() const override { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;

  // One step of the built-in motion: gravity unless c_flyF, then the speed,
  // with c_x and c_y following the exact position (no move with c_NotMoveF);
  // c_count counts the steps.
  void moveStep();

  Impl& implementation() { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

using EnemyShotObject = ScriptObject<EnemyShotScript, EnemyShotScript::Impl, ICtxEnemyShot>;

template <>
struct ScriptKindTraits<EnemyShotScript> {
  static constexpr ScriptKind kind = ScriptKind::EnemyShot;
  static constexpr const char* className = "EnemyShotObjectType";
  static constexpr const char* publishedName = "ScriptObject< EnemyShotScript, EnemyShotScript::Impl, ICtxEnemyShot >";
  static const HandleList& images(ICtx& ctx, const ITask& task) { return ctx.shotImageHandles(task); }
  static const HandleList& sounds(ICtx& ctx, const ITask& task) { return ctx.shotSoundHandles(task); }
  static const HandleList* voices(ICtxEnemyShot&, const ITask&) { return nullptr; }
  static bool usesKindScript(const EnemyShotScript& task) { return task.usesKindScript(); }
};

class EnemyShotScript::Impl : public ScriptImpl<EnemyShotScript, EnemyShotScript::Impl, ICtxEnemyShot> {
 public:
  using ScriptImpl::ScriptImpl;
  // The shot sprite, while the shot lives.
  void drawDefault(ICtxDraw& draw) override;
};

}  // namespace YMB
