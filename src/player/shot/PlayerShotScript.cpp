/*
 * Connects a player shot to its script instance. The task side handles registration and lifetime,
 * while impl_ holds the instance that behave and drawShot pass their work to. onHitted and
 * weaponParam call optional script callbacks and fall back to a fixed answer when there is no
 * object, no callback or an error.
 */
#include "player/shot/PlayerShotScript.h"

#include "app/stagedraw/SpriteDraw.h"
#include "binding/object/CallbackSend.h"
#include "player/weapon/WeaponRecords.h"

namespace YMB {

namespace {

bool HasScriptValue(const ITask& task) { return task.isEnemy() || task.isEnemyShot() || task.isPlayerShot(); }

// Null, undefined and false.
bool IsNothing(const moss::Any& value) { return !value.is_true(); }

}  // namespace

PlayerShotScript::PlayerShotScript(int kind, int way, int x, int y, const TaskParent& parent,
                                   const moss::Any& argument)
    : PlayerShotTask(parent, kind, Const::LAYER_NONE_PLAYERSHOT, way, x, y), impl_(std::make_shared<Impl>(argument)) {}

PlayerShotScript::~PlayerShotScript() = default;

void PlayerShotScript::onAttach(ICtx& ctx) {
  // initTask uses owner without a null test, so it is set before the instance is created.
  impl_->owner = this;
  PlayerShotTask::onAttach(ctx);
  impl_->createInstance(*impl_, ctx.playerShotContext());
}

void PlayerShotScript::onDispose(ICtx& ctx) {
  // The script side is released first, before the base class disposes of the shot; this reverses
  // the order of onAttach.
  impl_->dispose(ctx.playerShotContext());
  PlayerShotTask::onDispose(ctx);
}

bool PlayerShotScript::isWeaponShot() const {
  // The argument is tested before the number, so a shot made for an event is no weapon shot even
  // if its c_num matches one.
  if (Weapons::IsEventArgument(impl_->argument())) return false;
  return Weapons::IsNormalShotNumber(c_num) || Weapons::IsChargedShotNumber(c_num);
}

int PlayerShotScript::behave(ICtxPlayerShot&) { return impl_->callState(); }

void PlayerShotScript::drawShot(ICtxDraw& ctx) { impl_->drawState(ctx); }

bool PlayerShotScript::onHitted(ICtx&, ITask* other) {
  Impl::Object* object = impl_->object();
  if (object == nullptr) return true;
  const moss::AnyRef callback = object->callback(CallbackSlot::OnHitted);
  if (!ScriptObjects::IsCallbackSet(callback)) return true;
  moss::AnyRef argument(moss::null_value());
  // Tasks without a script value of their own reach the callback as null.
  if (other != nullptr && HasScriptValue(*other) && !other->scriptValue.is_undefined()) argument = other->scriptValue;
  const Script::SendResult sent = Script::SendMethod(impl_->instance(), callback, argument);
  if (sent.raised) return true;
  if (IsNothing(sent.value)) return false;
  // A result that converts to 0 refuses the hit as well.
  return Script::ResultToInt(sent.value) != 0;
}

moss::AnyRef PlayerShotScript::weaponParam() {
  Impl::Object* object = impl_->object();
  if (object == nullptr) return moss::AnyRef(moss::null_value());
  const moss::AnyRef callback = object->callback(CallbackSlot::OnWeaponParamInitialized);
  if (!ScriptObjects::IsCallbackSet(callback)) return moss::AnyRef(moss::null_value());
  const Script::SendResult sent = Script::SendMethod(impl_->instance(), callback);
  // An error and an empty answer both become null, so callers have one case to test.
  if (sent.raised || IsNothing(sent.value)) return moss::AnyRef(moss::null_value());
  return sent.value;
}

void PlayerShotScript::Impl::initTask(ICtxPlayerShot& face) {
  ScriptImpl::initTask(face);
  owner->checkWater(face, false);
}

void PlayerShotScript::Impl::drawDefault(ICtxDraw&) {
  if (owner == nullptr || owner->isDead()) return;
  Draw::PlayerShotSprite(owner->sprite, owner->c_num, owner->c_count);
}

template class ScriptImpl<PlayerShotScript, PlayerShotScript::Impl, ICtxPlayerShot>;

}  // namespace YMB
