/*
 * Connects a background task to its script: the task holds the sprite and movement fields, while
 * its attach, update, draw, scroll and dispose calls go on to impl_. The constructor only sets
 * starting values; the script instance is created on attach.
 */
#include "effect/BgScript.h"

#include <limits>

#include "world/StageData.h"

namespace YMB {

BgScript::BgScript(int kind, int x, int y, const std::weak_ptr<ITask>& parent, const moss::Any& argument)
    : ITaskDrawable(Const::PRIORITY_BG, kind, parent), impl_(std::make_shared<Impl>(argument)) {
  c_layer = Const::LAYER_NONE;
  sprite.x = x;
  sprite.y = y;
  sprite.blend = Const::ALPHA_NORMAL;
  sprite.drawType = Const::DRAW_FLAT;
  c_move_x = x;
  c_move_y = y;
  c_flyF = true;
  c_ScrollDrawF = true;
}

BgScript::~BgScript() = default;

void BgScript::onAttach(ICtx& ctx) {
  // Must be set first, since createInstance reaches the sprite through owner.
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.drawContext());
}

void BgScript::onDispose(ICtx& ctx) { impl_->dispose(ctx.drawContext()); }

void BgScript::update(ICtx&) { impl_->callState(); }

void BgScript::draw(ICtxDraw& ctx) { impl_->drawState(ctx); }

void BgScript::onStartScroll(int) {
  const BgObject* held = impl_->object();
  // Without a bound script object there is no context to read the position from, so the event is
  // dropped.
  if (held == nullptr || !held->bound()) return;
  const ScrollEventPosition& event = held->context().stageData().scrollEvent;
  impl_->onStartScroll(static_cast<float>(event.x), static_cast<float>(event.y));
}

void BgScript::onEndScroll() { impl_->onEndScroll(); }

void BgScript::Impl::createInstance(Impl& implementation, ICtxDraw& face) {
  if (owner != nullptr) {
    // An empty list or a null first handle leaves the sprite's picture unchanged.
    const HandleList& images = Traits::images(face, *owner);
    if (!images.empty() && images.front() != nullptr) owner->sprite.picture = images.front();
  }
  ScriptImpl::createInstance(implementation, face);
}

template class ScriptImpl<BgScript, BgScript::Impl, ICtxDraw>;

}  // namespace YMB
