#pragma once
// The scene factory: the scene class of each scene id 2..26.

#include <memory>

#include "app/IScene.h"

namespace YMB::SceneFactory {

inline constexpr int kFirstSceneId = 2;
inline constexpr int kLastSceneId = 26;

// A new scene, or null for an id outside 2..26.
std::shared_ptr<IScene> Create(int id);

}  // namespace YMB::SceneFactory
