#pragma once
// The script implementation a scripted task owns: its script object, its
// script instance and its creation argument, and the protocols the world
// runs through it: creation of the instance when the task enters the world,
// one callState per update, one drawState per draw, the events, dispose.
// The kinds derive their implementation class from this template and supply
// drawDefault (and may extend initTask and beforeState).

#include <string>

#include "app/FrameTiming.h"
#include "app/Log.h"
#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/SpriteFields.h"
#include "binding/ScriptKind.h"
#include "binding/ScriptLoader.h"
#include "binding/object/CallbackSend.h"
#include "binding/object/InvalidStateException.h"
#include "binding/object/ObjectClasses.h"
#include "binding/object/ScriptObject.h"
#include "platform/Kit.h"
#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Map.h"
#include "world/GameConstants.h"

namespace YMB {

class ICtxDraw;

namespace ScriptProtocol {
// The byte the kit gets for a fraction 0..1; out-of-range and non-finite
// values are clamped first.
int FractionToByte(float fraction);
// The direction a start-of-scroll event names for the current game mode.
const char* ScrollDirection();
}  // namespace ScriptProtocol

template <class Task, class Impl, class Face>
class ScriptImpl {
 public:
  using Object = ScriptObject<Task, Impl, Face>;
  using Traits = ScriptKindTraits<Task>;

  // Makes a fresh, unbound script object; the argument is null or a Map.
  explicit ScriptImpl(const moss::Any& argument) : argument_(argument) {
    // The kinds' binders are set before any of their classes is made.
    ScriptObjects::RegisterObjectClasses();
    moss::Class* klass = moss::class_of_type<Object>();
    if (klass == nullptr) return;  // no script environment
    // Binder A first, so the object already counts as an IScriptObject.
    klass->prebind();
    scriptObject_ = moss::AnyRef::adopt(moss::new_object<Object>(), klass);
  }

  // Releases the argument, the instance and the object; the object, which a
  // script may keep, no longer reaches the task, its world or its lists.
  virtual ~ScriptImpl() {
    argument_ = moss::AnyRef();
    instance_ = moss::AnyRef();
    if (Object* held = object()) held->unbind();
    scriptObject_ = moss::AnyRef();
  }

  ScriptImpl(const ScriptImpl&) = delete;
  ScriptImpl& operator=(const ScriptImpl&) = delete;

  virtual void initTask(Face&) {
    if (Traits::usesKindScript(*owner)) owner->c_status = 1;
    if (owner->sprite.picture == nullptr) owner->sprite.notDraw = 1;
  }

  virtual void createInstance(Impl& implementation, Face& face) {
    Object* held = object();
    if (held == nullptr || owner == nullptr) return;
    held->bind(implementation, *owner, face);
    const std::string name = scriptName();
    moss::Map* options = moss::as_map(argument_);
    if (options != nullptr && options->size() > 0)
      instance_ = Script::CallScriptWithArg(name, scriptObject_, argument_);
    else
      instance_ = Script::CallScript(name, scriptObject_);
    initTask(face);
  }

  // Sends c_dispose, then marks the object disposed; a second dispose sends
  // c_dispose again and is logged as an invalid state.
  virtual void dispose(Face&) {
    callHook(CallbackSlot::Dispose);
    Object* held = object();
    if (held == nullptr) return;
    try {
      if (held->disposed) throw Exception::InvalidStateException();
      held->disposed = true;
    } catch (const Exception::InvalidStateException& error) {
      Log::Error("ScriptImpl::dispose", "%s", error.what());
    }
  }

  // The frame's script step: the result the kind's task acts on (-1: an
  // error or no c_state).
  virtual int callState() {
    beforeState();
    if (callHook(CallbackSlot::SetUp) != 0) return 0;
    Object* held = object();
    if (held == nullptr) return -1;
    const moss::AnyRef& state = held->callback(CallbackSlot::State);
    if (!ScriptObjects::IsCallbackSet(state)) {
      // A task whose script file is missing has no script at all: that fault, not c_state, is told.
      if (owner != nullptr && Script::IsMissingScript(scriptName())) {
        Script::TellMissingScript(scriptName());
        return -1;
      }
      // One whose file does not compile or gives no function was told so as
      // the task was made.
      if (owner != nullptr && Script::IsUnusableScript(scriptName())) return -1;
      Script::WarnStateUnset(Script::BuildScriptName(Traits::kind, owner != nullptr ? owner->c_num : -1));
      return -1;
    }
    Script::SendResult sent = Script::SendMethod(instance_, state);
    if (sent.raised) return -1;
    const int result = Script::ResultToInt(sent.value);
    callHook(CallbackSlot::TearDown);
    return result;
  }

  virtual void beforeState() {}
  virtual int onWin() { return callHook(CallbackSlot::OnWin); }
  virtual int onLose() { return callHook(CallbackSlot::OnLose); }
  virtual int onCruel() { return callHook(CallbackSlot::OnCruel); }
  virtual int onWeak() { return callHook(CallbackSlot::OnWeak); }
  virtual int onDead() { return callHook(CallbackSlot::OnDead); }
  virtual int onDeadEffectEnd() { return callHook(CallbackSlot::OnDeadEffectEnd); }

  virtual void onStartScroll(float x, float y) {
    Object* held = object();
    if (held == nullptr || !ScriptObjects::IsCallbackSet(held->callback(CallbackSlot::OnStartScroll))) return;
    moss::AnyRef direction = moss::make_string(ScriptProtocol::ScrollDirection());
    Script::SendMethod(instance_, held->callback(CallbackSlot::OnStartScroll), moss::Any(x), moss::Any(y),
                       direction);
  }

  virtual int onEndScroll() { return callHook(CallbackSlot::OnEndScroll); }

  virtual void drawState(ICtxDraw& draw) {
    Object* held = object();
    if (held == nullptr || owner == nullptr || !ScriptObjects::IsCallbackSet(held->callback(CallbackSlot::DrawState))) {
      drawDefault(draw);
      return;
    }
    const SpriteFields& sprite = owner->sprite;
    const bool drawn = System::IsFrameDrawn();
    // Fields a script wrote may be anything: the kit gets bytes 0..255.
    const float red = static_cast<float>(ScriptProtocol::FractionToByte(sprite.red)) / 255.0f;
    const float green = static_cast<float>(ScriptProtocol::FractionToByte(sprite.green)) / 255.0f;
    const float blue = static_cast<float>(ScriptProtocol::FractionToByte(sprite.blue)) / 255.0f;
    const float alpha = static_cast<float>(ScriptProtocol::FractionToByte(sprite.alpha)) / 255.0f;
    const int drawType = sprite.drawType;
    const bool bright = sprite.bright != 0;
    if (bright) Draw::SetBright(red, green, blue);
    if (drawType == 1) {
      if (drawn && sprite.blend != Const::ALPHA_DELETE_ADD)
        KitSetBlendMode(sprite.blend, ScriptProtocol::FractionToByte(sprite.alpha));
    } else if (drawType != 0) {
      KitSetTextureFilter(Draw::kFilterBilinear);
      Draw::SetBlendAlpha(sprite.blend, alpha);
    }
    // The script may drop its task meanwhile: the fields are read again only through `owner`.
    Script::SendMethod(instance_, held->callback(CallbackSlot::DrawState));
    if (drawType == 1) {
      if (drawn) KitSetBlendMode(Const::ALPHA_NONE, 255);
    } else if (drawType != 0) {
      if (drawn) KitSetBlendMode(Const::ALPHA_NONE, 255);
      KitSetTextureFilter(Draw::kFilterNearest);
    }
    if (bright && drawn) KitSetBright(255, 255, 255);
    KitSetDrawArea(0, 0, Const::SCREEN_X, Const::SCREEN_Y);
  }

  virtual void drawDefault(ICtxDraw& draw) = 0;

  // Sends one callback slot; 0 when unset, -1 when it raised, else its result as an int.
  int callHook(CallbackSlot slot) {
    Object* held = object();
    if (held == nullptr) return 0;
    const moss::AnyRef callback = held->callback(slot);
    if (!ScriptObjects::IsCallbackSet(callback)) return 0;
    Script::SendResult sent = Script::SendMethod(instance_, callback);
    return sent.raised ? -1 : Script::ResultToInt(sent.value);
  }

  // The script the task runs: its kind's numbered one, or the kind's common one.
  std::string scriptName() const {
    const int number = Traits::usesKindScript(*owner) ? owner->c_num : -1;
    return Script::BuildScriptName(Traits::kind, number);
  }

  Object* object() const { return static_cast<Object*>(scriptObject_.base()); }
  const moss::AnyRef& scriptObject() const { return scriptObject_; }
  const moss::AnyRef& instance() const { return instance_; }
  const moss::AnyRef& argument() const { return argument_; }

  // The task stores itself here when it enters the world.
  Task* owner = nullptr;

 private:
  moss::AnyRef scriptObject_;
  moss::AnyRef instance_;
  moss::AnyRef argument_;
};

}  // namespace YMB
