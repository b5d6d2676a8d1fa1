#pragma once
// The stand-in for every scene whose screen is not built yet: it shows its id
// and class name and finishes the way its real scene's simplest path does
// (START after the first frame, or PAUSE where the scene cannot be paused, or
// after a fixed number of frames).

#include "app/scene/SceneBase.h"
#include "app/scene/SceneId.h"

namespace YMB {

class PlaceholderScene : public SceneBase {
 public:
  // id names a scene (not None).
  explicit PlaceholderScene(SceneId id);
};

}  // namespace YMB
