#pragma once
// The boss presentation (scene 18): the chosen stage's picture and boss
// over a scrolling strip, the boss figure falling in with its shadow, the
// name plate sliding open, sparkles; after 291 frames stage play begins,
// no earlier than 6.5 seconds after this scene was entered.

#include <memory>
#include <optional>

#include "app/resources/OwnedResources.h"
#include "app/resources/SceneResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

class DecisionScene : public SceneBase {
 public:
  class Impl;
  DecisionScene();
};

// The square of the boss's shadow for its height y and landing height: side
// 80 x y / landing at (316 - e, 277 - e), e = 40 x y / landing rounded. None
// while the boss is not above the ground or the landing height is unknown.
struct ShadowSquare {
  int x = 0, y = 0, side = 0;
};
std::optional<ShadowSquare> BossShadow(double y, int landingY);

class DecisionScene::Impl : public WorldSceneImpl {
 public:
  // The boss figure of a stage is this kind plus the stage number.
  static constexpr int kBossFigureKinds = 19050;
  static constexpr int kFramesShown = 290;
  static constexpr int kSparkleKind = 402;

  void load() override;
  void leave() override { leaveWorldScene(); }
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  // The landing height the boss figure keeps in its path table; 0 for a
  // task that keeps none.
  static int LandingYOf(const ITask& boss);

  int ownCounter = 0;
  float stripPosition = 0.0f;
  float plateReveal = 0.0f;
  int leaveFlag = 0;
  std::weak_ptr<ITask> boss;

 private:
  void loadStagePictures(int stage);
  void drawShadow();
  void createSparkles();

  OwnedPicture picture_;
  OwnedPicture plate_;
  OwnedPicture strip_;
  OwnedPicture shadow_;
  // The sparkles' picture, the scene's own: the shared effect pictures of
  // those paths belong to the stage's common resources.
  OwnedPicture sparkle_;
  // The boss figure's pictures (its own and its effects'), where the figure
  // looks them up by path.
  SceneResources figurePictures_;
};

}  // namespace YMB
