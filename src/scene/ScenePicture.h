#pragma once
// A picture a scene loads for itself: a graph variable that lives inside the
// scene object. The graphic registries keep the variable's address, so the
// picture is released (and its address unregistered) no later than the scene
// dies, whichever way the scene leaves the stack.

namespace YMB {

class ScenePicture {
 public:
  ScenePicture() = default;
  ~ScenePicture() { release(); }
  ScenePicture(const ScenePicture&) = delete;
  ScenePicture& operator=(const ScenePicture&) = delete;

  // Graphic::Load into this variable: 0 when loaded, -1 otherwise.
  int load(const char* path);
  // Deletes the picture and unregisters the variable; nothing when neither
  // is left (a release of every scene picture may have come first).
  void release();

  int handle() const { return handle_; }

 private:
  int handle_ = -1;
};

}  // namespace YMB
