#include "scene/SceneFactory.h"

#include "scene/PlaceholderScene.h"

namespace YMB::SceneFactory {

std::shared_ptr<IScene> Create(int id) {
  if (id < kFirstSceneId || id > kLastSceneId) return nullptr;
  // Every scene stands in as a placeholder until its screen is built.
  return std::make_shared<PlaceholderScene>(id);
}

}  // namespace YMB::SceneFactory
