#pragma once
// The outer half of every concrete scene: it implements IScene by forwarding
// to its implementation object (SceneBase::Impl, see SceneBaseImpl.h), which
// holds the common state and runs the common per-frame work around the
// scene's own update. A concrete scene only creates its implementation.

#include <memory>

#include "app/scene/IScene.h"

namespace YMB {

class SceneBase : public IScene {
 public:
  class Impl;

  void resume() override;
  void enter(GameMaster::Impl& game) override;
  void leave() override;
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;
  bool takeFinished() override;
  SceneId nextSceneId() const override;
  bool popSelfRequested() const override;
  bool popAllRequested() const override;
  void onGraphicsRestored() override;
  void onScreenModeChanged() override;

  Impl& impl() { return *impl_; }

 protected:
  explicit SceneBase(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace YMB
