#pragma once
// The scene master: the stack of scenes and the game-wide state. The top scene
// (the back of the stack) receives every frame; after the frame the master
// carries out the change the scene asked for (push, pop itself, pop all).

#include <deque>
#include <functional>
#include <memory>

#include "app/scene/GameMaster.h"
#include "app/scene/IScene.h"
#include "app/scene/SceneId.h"

namespace YMB {

// Creates the scene of an id; null for an id that names no scene.
using SceneCreator = std::function<std::shared_ptr<IScene>(SceneId id)>;

class SceneMaster {
 public:
  class Impl;

  explicit SceneMaster(SceneCreator creator);
  Impl& impl() { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

class SceneMaster::Impl {
 public:
  explicit Impl(SceneCreator creator);
  // Leaves and pops every scene still on the stack.
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The first scene: the start-up shortcut's, else the logo.
  void start();
  // One frame of the top scene and its transition; -1 once the stack is empty.
  int update();
  // Creates and enters a scene, then pushes it; an unknown id or an
  // interrupted entry pushes nothing.
  void pushScene(SceneId id);
  void popAll();
  std::shared_ptr<IScene> createScene(SceneId id);

  const std::deque<std::shared_ptr<IScene>>& stack() const { return stack_; }
  GameMaster::Impl& game() { return *game_; }

 private:
  void leaveAndPop();

  std::deque<std::shared_ptr<IScene>> stack_;
  std::shared_ptr<GameMaster::Impl> game_;
  SceneCreator creator_;
};

}  // namespace YMB
