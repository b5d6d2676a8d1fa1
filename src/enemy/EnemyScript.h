#pragma once
// An enemy driven by its script: "/enemy/Enemy_s%03d" by its kind number
// (millions for the large ones, "Enemy_s123m").

#include <memory>

#include "binding/object/ScriptImpl.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxEnemy.h"

namespace YMB {

class EnemyScript : public EnemyTask {
 public:
  class Impl;

  // Priority 22 (PRIORITY_NONE); argument: null or the creator's Map.
  EnemyScript(int kind, int way, int cellId, int x, int y, bool roomFlag, const TaskParent& parent,
              const moss::Any& argument, int parameter);
  ~EnemyScript() override;

  bool usesKindScript() const override { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  int behave(ICtx& ctx) override;
  void drawEnemy(ICtxDraw& ctx) override;
  void onStartScroll(int position) override;
  void onEndScroll() override;
  int onLose() override;
  int onWeak() override;
  int onDead() override;
  int onDeadEffectEnd() override;

  Impl& implementation() { return *impl_; }

 protected:
  // Binds the script object to this enemy and makes its script instance.
  void createScriptInstance(ICtx& ctx);

 private:
  std::shared_ptr<Impl> impl_;
};

using EnemyObject = ScriptObject<EnemyScript, EnemyScript::Impl, ICtxEnemy>;

template <>
struct ScriptKindTraits<EnemyScript> {
  static constexpr ScriptKind kind = ScriptKind::Enemy;
  static constexpr const char* className = "EnemyObjectType";
  static constexpr const char* publishedName = "ScriptObject< EnemyScript, EnemyScript::Impl, ICtxEnemy >";
  static const HandleList& images(ICtx& ctx, const ITask& task) { return ctx.enemyImageHandles(task); }
  static const HandleList& sounds(ICtx& ctx, const ITask& task) { return ctx.enemySoundHandles(task); }
  static const HandleList* voices(ICtxEnemy& face, const ITask& task) { return &face.enemyVoiceHandles(task); }
  static bool usesKindScript(const EnemyScript& task) { return task.usesKindScript(); }
};

class EnemyScript::Impl : public ScriptImpl<EnemyScript, EnemyScript::Impl, ICtxEnemy> {
 public:
  using ScriptImpl::ScriptImpl;
  // The enemy's set-up once its instance exists: the template's, then it
  // waits for the screen to stand still; a moving wall updates after the
  // other tasks; the scroll origin is taken anew.
  void initTask(ICtxEnemy& face) override;
  // The battle state: c_on_win once the player is beaten, the cruel phase
  // and c_on_cruel (once per driver) once life falls to c_c_life.
  void beforeState() override;
  // The enemy sprite.
  void drawDefault(ICtxDraw& draw) override;

 private:
  bool cruelSent_ = false;
};

}  // namespace YMB
