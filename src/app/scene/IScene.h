#pragma once

#include "app/scene/GameMaster.h"
#include "app/scene/SceneId.h"

namespace YMB {

// A scene on the scene master's stack. Only the top scene receives frames and
// the kit's graphics hooks. A scene asks for a change by finishing with the
// next scene's id (0 none) and whether to pop itself or the whole stack.
class IScene {
 public:
  virtual ~IScene() = default;
  // Becomes the top scene again.
  virtual void resume() = 0;
  // Pushed: loads, then resumes.
  virtual void enter(GameMaster::Impl& game) = 0;
  virtual void leave() = 0;
  // result 0 lets the frame be drawn.
  virtual void update(int& result) = 0;
  virtual void draw() = 0;
  virtual void postDraw(int& result) = 0;
  // The finished flag; reading it clears it.
  virtual bool takeFinished() = 0;
  // SceneId::None: no next scene.
  virtual SceneId nextSceneId() const = 0;
  virtual bool popSelfRequested() const = 0;
  virtual bool popAllRequested() const = 0;
  virtual void onGraphicsRestored() = 0;
  virtual void onScreenModeChanged() = 0;
};

}  // namespace YMB
