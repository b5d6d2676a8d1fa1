#pragma once
// The scene factory: the scene class of each scene id.

#include <memory>

#include "app/scene/IScene.h"
#include "app/scene/SceneId.h"

namespace YMB::SceneFactory {

// A new scene, or null for None and numbers outside the table.
std::shared_ptr<IScene> Create(SceneId id);

}  // namespace YMB::SceneFactory
