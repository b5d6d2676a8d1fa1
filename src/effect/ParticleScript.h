#pragma once
// A particle driven by its script: "/effect/Effect_s%03d" by its kind number.

#include <memory>

#include "binding/object/ScriptImpl.h"
#include "effect/ParticleTask.h"
#include "world/ICtxParticle.h"

namespace YMB {

class ParticleScript : public ParticleTask {
 public:
  class Impl;

  // argument: null or the Map the creator passed.
  ParticleScript(int kind, int x, int y, int way, const std::weak_ptr<ITask>& parent, const moss::Any& argument);
  ~ParticleScript() override;

  // Asked by the script naming: a scripted particle runs its numbered script.
  bool usesKindScript() const { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;

  Impl& implementation() { return *impl_; }

 protected:
  int behave(ICtxParticle& ctx) override;
  void drawParticle(ICtxDraw& ctx) override;

 private:
  std::shared_ptr<Impl> impl_;
};

using ParticleObject = ScriptObject<ParticleScript, ParticleScript::Impl, ICtxParticle>;

template <>
struct ScriptKindTraits<ParticleScript> {
  static constexpr ScriptKind kind = ScriptKind::Particle;
  static constexpr const char* className = "ParticleObjectType";
  static constexpr const char* publishedName = "ScriptObject< ParticleScript, ParticleScript::Impl, ICtxParticle >";
  static const HandleList& images(ICtx& ctx, const ITask& task) { return ctx.effectImageHandles(task); }
  static const HandleList& sounds(ICtx& ctx, const ITask& task) { return ctx.effectSoundHandles(task); }
  static const HandleList* voices(ICtxParticle&, const ITask&) { return nullptr; }
  static bool usesKindScript(const ParticleScript& task) { return task.usesKindScript(); }
};

class ParticleScript::Impl : public ScriptImpl<ParticleScript, ParticleScript::Impl, ICtxParticle> {
 public:
  using ScriptImpl::ScriptImpl;
  // Also records the scroll position at creation.
  void initTask(ICtxParticle& face) override;
  // The particle's sprite.
  void drawDefault(ICtxDraw& draw) override;
};


}  // namespace YMB
