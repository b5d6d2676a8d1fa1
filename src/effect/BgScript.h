#pragma once
// A background object driven by its script ("/bg/Bg_s%03d"): a drawable task
// with the Movable and Draw3DUsable blocks that draws nothing by default and
// hears the room-scroll events. It has no motion of its own: its speed and
// flags are kept for its script, which alone moves it. Section scrolls keep
// it (scenery outlives the room change); a restart or a warp clears it.

#include <memory>

#include "binding/object/ScriptImpl.h"
#include "world/ICtxDraw.h"
#include "world/ITask.h"
#include "world/TaskBlocks.h"

namespace YMB {

class BgScript : public ITaskDrawable, public Movable, public Draw3DUsable {
 public:
  class Impl;

  // Priority 2 (PRIORITY_BG), facing 0, layer LAYER_NONE.
  BgScript(int kind, int x, int y, const std::weak_ptr<ITask>& parent, const moss::Any& argument);
  ~BgScript() override;

  bool isBg() const override { return true; }
  bool isRemovedOnScroll() const override { return false; }
  virtual bool usesKindScript() const { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
  // Sends the scroll event's position (the world's, while it notifies).
  void onStartScroll(int direction) override;
  void onEndScroll() override;

  Impl& implementation() { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

using BgObject = ScriptObject<BgScript, BgScript::Impl, ICtxDraw>;

template <>
struct ScriptKindTraits<BgScript> {
  static constexpr ScriptKind kind = ScriptKind::Bg;
  static constexpr const char* className = "BgObjectType";
  static constexpr const char* publishedName = "ScriptObject< BgScript, BgScript::Impl, ICtxDraw >";
  static const HandleList& images(ICtx& ctx, const ITask& task) { return ctx.bgImageHandles(task); }
  static const HandleList& sounds(ICtx& ctx, const ITask& task) { return ctx.bgSoundHandles(task); }
  static const HandleList* voices(ICtxDraw&, const ITask&) { return nullptr; }
  static bool usesKindScript(const BgScript& task) { return task.usesKindScript(); }
};

class BgScript::Impl : public ScriptImpl<BgScript, BgScript::Impl, ICtxDraw> {
 public:
  using ScriptImpl::ScriptImpl;
  // The object starts with the first picture its script header lists.
  void createInstance(Impl& implementation, ICtxDraw& face) override;
  // Background objects draw only through their script.
  void drawDefault(ICtxDraw&) override {}
};

}  // namespace YMB
