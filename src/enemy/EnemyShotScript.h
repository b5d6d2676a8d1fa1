#pragma once
// An enemy shot driven by its script: "/shot/Shot_s%03d" by its kind number.
// The script's c_set_up, c_state and c_tear_down are the shot's behaviour;
// the motion, removal and touch tests around it are every enemy shot's.

#include <memory>

#include "binding/object/ScriptImpl.h"
#include "enemy/shot/EnemyShotTask.h"
#include "world/ICtxShot.h"

namespace YMB {

class EnemyShotScript : public EnemyShotTask {
 public:
  class Impl;

  // Priority 22 from the shot base; argument: null or the creator's Map.
  EnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent, const moss::Any& argument);
  ~EnemyShotScript() override;

  bool usesKindScript() const override { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  int behave(ICtxEnemyShot& face) override;
  void drawShot(ICtxDraw& ctx) override;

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
  // A shot without a picture is not drawn; the shot starts in or out of the
  // water as it stands, without a splash.
  void initTask(ICtxEnemyShot& face) override;
  // The shot sprite, while the shot lives.
  void drawDefault(ICtxDraw& draw) override;
};

}  // namespace YMB
