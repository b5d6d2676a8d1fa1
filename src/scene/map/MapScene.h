#pragma once
// The area map (scene 20) before stages 10 to 17: the map picture for about
// eight seconds (after a thunderstorm before stage 10), then the route
// picture with the way already travelled and, step by step, the way to the
// next stage; 81 frames after it ends, stage play. The map ignores buttons.

#include <array>

#include "app/draw/WaveRect.h"
#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "scene/map/MapRoute.h"

namespace YMB {

class MapScene : public SceneBase {
 public:
  class Impl;
  MapScene();
};

class MapScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kStartDelay = 500;
  static constexpr int kEndFrames = 81;

  struct Marker {
    int active = -1;  // -1: none
    int x = 0, y = 0, width = 64, height = 64;
    int column = 0, row = 0;
    int blinkCounter = 0;
    int mode = 1;  // 1 still, 2 blinking
  };

  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  int counter = 0;
  int routeCounter = 0;
  int endCounter = 0;
  int startDelay = kStartDelay;
  bool routeStarted = false;
  bool routeEnded = false;
  float mapAlpha = 1.0f;
  MapRoute::Cell cursor;
  MapRoute::Cell branchCursor;
  MapRoute::Route route;
  int routeIndex = 0;
  MapRoute::Grid grid;
  std::array<Marker, 5> markers{};
  bool thunderFlash = false;
  bool whiteFlash = false;
  Draw::WaveRecord wave{.enabled = 0, .frequency = 1.0f, .bandHeight = 10};

 private:
  bool secondMap() const { return stage_ >= 14; }
  void loadPictures();
  void setUpRoute();
  void setUpMarkers();
  void stepRoute();
  void drawPicture(int graph);
  void drawRoute();

  int stage_ = 0;
  OwnedPicture map_;
  OwnedPicture routeMap_;
  OwnedPicture line_;
  OwnedPicture points_;
  OwnedPicture thunder_;
  OwnedSound thunderSound_{OwnedSound::Kind::Effect};
  OwnedSound step_{OwnedSound::Kind::Effect};
};

}  // namespace YMB
