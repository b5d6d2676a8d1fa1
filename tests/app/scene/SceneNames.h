#pragma once
// Scene ids as the shell's tests write them: the class name of each id in the
// scene table, so the event lists the tests compare read as scene names.

#include <string_view>

#include "app/scene/SceneId.h"

namespace YMB::Testing {

// True for the ids of a scene class (2..26); None and anything else is false.
inline constexpr bool IsSceneId(int value) { return value >= ToInt(kFirstSceneId) && value <= ToInt(kLastSceneId); }

// The class name of a scene ("TitleScene"); empty for None and unknown ids.
inline constexpr std::string_view SceneName(SceneId id) {
  switch (id) {
    case SceneId::None:
      return {};
#define YMB_SCENE_ID_NAME(name, id) \
  case SceneId::name:               \
    return #name;
      YMB_SCENE_IDS(YMB_SCENE_ID_NAME)
#undef YMB_SCENE_ID_NAME
  }
  return {};
}

}  // namespace YMB::Testing
