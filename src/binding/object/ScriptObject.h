#pragma once
// The script object of one kind: IScriptObject with the kind's task,
// implementation and context face. Made unbound (by its implementation's
// constructor, or by a script calling the kind's class); bound when the task
// enters the world; cleared again by the implementation's destructor, so an
// object a script keeps after its task is gone reaches nothing.

#include "binding/object/IScriptObject.h"
#include "binding/object/ScriptKindTraits.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/String.h"

namespace YMB {

template <class Task, class Impl, class Face>
class ScriptObject final : public IScriptObject {
 public:
  using TaskType = Task;
  using ImplType = Impl;
  using FaceType = Face;
  using Traits = ScriptKindTraits<Task>;

  // Binds to the task and its world, publishes the kind's class on the
  // environment's first bind, and copies the kind's handle lists.
  void bind(Impl& implementation, Task& task, Face& face) {
    implementation_ = &implementation;
    task_ = &task;
    context_ = &face;
    bound_ = true;
    publishClass();
    imageHandles = Traits::images(face, task);
    soundHandles = Traits::sounds(face, task);
    if (const HandleList* voices = Traits::voices(face, task)) voiceHandles = *voices;
  }

  // The implementation is going: nothing of the task, world or stage stays reachable.
  void unbind() {
    implementation_ = nullptr;
    task_ = nullptr;
    context_ = nullptr;
    bound_ = false;
    HandleList().swap(imageHandles);
    HandleList().swap(soundHandles);
    HandleList().swap(voiceHandles);
  }

  // Only while usable(): natives test that first.
  Task& boundTaskRef() const { return *task_; }
  Face& context() const { return *context_; }
  Impl* implementation() const { return implementation_; }

  // Defines the kind's class in lib under its published name, once per environment.
  static void publishClass() {
    moss::LibObject* lib = moss::lib_library();
    if (lib == nullptr) return;
    moss::AnyRef name = moss::make_interned(Traits::publishedName);
    if (!lib->own_member(name, moss::undefined_value()).is_undefined()) return;
    lib->define(name, moss::Any(moss::class_of_type<ScriptObject>()));
  }

 protected:
  ITask* boundTask() const override { return task_; }

 private:
  Impl* implementation_ = nullptr;
  Task* task_ = nullptr;
  Face* context_ = nullptr;
};

}  // namespace YMB
