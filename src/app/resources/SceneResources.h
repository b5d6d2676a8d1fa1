#pragma once
// Pictures and sounds a scene loads for the figures of its world. Each goes
// into the stage's shared variable of its path, the one the figures look up
// by that path, so a figure draws and plays what its scene loaded. The scene
// owns what it loaded: its end releases each file that still holds its
// variable (a resource release in between has already cleared it, and a
// later load of the same path belongs to its loader).

#include <string>
#include <vector>

namespace YMB {

class SceneResources {
 public:
  SceneResources() = default;
  ~SceneResources() { release(); }
  SceneResources(const SceneResources&) = delete;
  SceneResources& operator=(const SceneResources&) = delete;

  // Graphic::Load, Sound::LoadEffect or Sound::LoadVoice into the shared
  // variable of `path`; the loader's result.
  int loadPicture(const std::string& path);
  int loadEffect(const std::string& path);
  int loadVoice(const std::string& path);
  // The shared variable of `path`, as the figures find it.
  static int* variable(const std::string& path);
  void release();

 private:
  enum class Kind { Picture, Effect, Voice };
  struct Loaded {
    std::string path;
    Kind kind;
    int handle;
  };
  int remember(const std::string& path, Kind kind, int result);

  std::vector<Loaded> loaded_;
};

}  // namespace YMB
