#include "effect/BgScript.h"

#include <limits>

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
}

BgScript::~BgScript() = default;

void BgScript::onAttach(ICtx& ctx) {
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.drawContext());
}

void BgScript::onDispose(ICtx& ctx) { impl_->dispose(ctx.drawContext()); }

void BgScript::update(ICtx&) { impl_->callState(); }

void BgScript::draw(ICtxDraw& ctx) { impl_->drawState(ctx); }

void BgScript::onStartScroll(int position) { impl_->onStartScroll(static_cast<float>(position), 0.0f); }

void BgScript::onEndScroll() { impl_->onEndScroll(); }

template class ScriptImpl<BgScript, BgScript::Impl, ICtxDraw>;

}  // namespace YMB
