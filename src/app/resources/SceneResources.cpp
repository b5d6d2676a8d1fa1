/*
 * Loads pictures and sounds into stage variables shared by path and remembers which of them this
 * object filled. Each load passes its result to remember, which lists the path, kind and handle;
 * release walks that list.
 */
#include "app/resources/SceneResources.h"

#include "app/draw/Graphic.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"

namespace YMB {

int* SceneResources::variable(const std::string& path) { return &State().stage.fixedResources.variable(path); }

// The load runs as an argument of this call, so the variable already holds its outcome when it is
// read here.
int SceneResources::remember(const std::string& path, Kind kind, int result) {
  const int handle = *variable(path);
  // A file already there under the same path stays its loader's.
  if (result == 0 && handle != -1) loaded_.push_back({path, kind, handle});
  return result;
}

int SceneResources::loadPicture(const std::string& path) {
  return remember(path, Kind::Picture, Graphic::Load(path.c_str(), variable(path)));
}

int SceneResources::loadEffect(const std::string& path) {
  return remember(path, Kind::Effect, Sound::LoadEffect(path.c_str(), variable(path)));
}

int SceneResources::loadVoice(const std::string& path) {
  return remember(path, Kind::Voice, Sound::LoadVoice(path.c_str(), variable(path)));
}

void SceneResources::release() {
  for (const Loaded& file : loaded_) {
    int* shared = variable(file.path);
    // A file listed with handle 7 is skipped when its variable now holds -1 or 9, as that content
    // is no longer this object's to free.
    if (*shared != file.handle) continue;
    switch (file.kind) {
      case Kind::Picture: Graphic::Release(shared); break;
      case Kind::Effect: Sound::DeleteEffect(shared); break;
      case Kind::Voice: Sound::DeleteVoice(shared); break;
    }
  }
  loaded_.clear();
}

}  // namespace YMB
