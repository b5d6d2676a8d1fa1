#pragma once
// A player shot driven by its weapon script: "/weapon/Weapon_s%03d" by its
// kind number. Besides the behaviour and drawing, the script answers whether
// a hit on the shot counts (c_on_hitted) and what its weapon's parameters are
// (c_on_weapon_param_initialized). The built-in shot class derives from it
// and runs the weapons' common script.

#include <memory>

#include "binding/object/ScriptImpl.h"
#include "player/shot/PlayerShotTask.h"
#include "world/ICtxShot.h"

namespace YMB {

class PlayerShotScript : public PlayerShotTask {
 public:
  class Impl;

  // Layer 61, priority 22; argument: null or the creator's Map.
  PlayerShotScript(int kind, int way, int x, int y, const TaskParent& parent, const moss::Any& argument);
  ~PlayerShotScript() override;

  bool usesKindScript() const override { return true; }
  // Owner, then registration and spending, then the script instance: a
  // weapon script cannot change what its shot costs.
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;

  // Not for an event argument ({"on_weapon_changed": true}, ...); else by c_num.
  bool isWeaponShot() const override;
  int behave(ICtxPlayerShot& face) override;
  void drawShot(ICtxDraw& ctx) override;
  // c_on_hitted with the other task's script value: unset or raising counts
  // the hit; null, undefined and false refuse it; anything else by its to_i.
  bool onHitted(ICtx& ctx, ITask* other) override;
  // c_on_weapon_param_initialized's Map, or null.
  moss::AnyRef weaponParam() override;

  Impl& implementation() { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

using PlayerShotObject = ScriptObject<PlayerShotScript, PlayerShotScript::Impl, ICtxPlayerShot>;

template <>
struct ScriptKindTraits<PlayerShotScript> {
  static constexpr ScriptKind kind = ScriptKind::PlayerShot;
  static constexpr const char* className = "PlayerShotObjectType";
  static constexpr const char* publishedName =
      "ScriptObject< PlayerShotScript, PlayerShotScript::Impl, ICtxPlayerShot >";
  static const HandleList& images(ICtx& ctx, const ITask& task) { return ctx.weaponImageHandles(task); }
  static const HandleList& sounds(ICtx& ctx, const ITask& task) { return ctx.weaponSoundHandles(task); }
  static const HandleList* voices(ICtxPlayerShot&, const ITask&) { return nullptr; }
  static bool usesKindScript(const PlayerShotScript& task) { return task.usesKindScript(); }
};

class PlayerShotScript::Impl : public ScriptImpl<PlayerShotScript, PlayerShotScript::Impl, ICtxPlayerShot> {
 public:
  using ScriptImpl::ScriptImpl;
  // Also settles the water state the shot starts in, without a splash.
  void initTask(ICtxPlayerShot& face) override;
  // The player-shot sprite while the shot lives.
  void drawDefault(ICtxDraw& draw) override;
};

}  // namespace YMB
