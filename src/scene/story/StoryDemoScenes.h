#pragma once
// The four story scenes a director enemy plays inside a small world: the
// final part's opening (26), the enemy group's opening (25), the game's
// opening (6) and the second epilogue (16). Each loads its backdrop and
// figures, creates its director and draws the world; the director's scene
// request, or START in arcade mode, leads on to the next scene.

#include <deque>
#include <string>

#include "app/resources/OwnedResources.h"
#include "app/resources/SceneResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

class StoryDemoImpl : public WorldSceneImpl {
 public:
  // What one scene loads and where it leads, by player kind where it differs.
  struct Setting {
    SceneId id = SceneId::None;
    SceneId next = SceneId::None;
    bool noiseIn = false;  // a noise transition starts the load
    const char* chipSheet = nullptr;
    const char* longLayer = nullptr;
    const char* middleLayer = nullptr;  // null: none
    int longId = 0, middleId = 0, shortId = 0;
    int director = 0;
    const char* music = nullptr;
    int musicLoop = -1;
    float longRate = 0.0f, middleRate = 0.0f, shortRate = 0.0f;
    bool ratesAsLoaded = false;  // the long layer keeps its own width and rate
    std::deque<std::string> pictures;
    std::deque<std::string> sounds;
    std::deque<std::string> voices;
  };
  // The scene's setting for the player kind in play.
  static Setting SettingFor(SceneId id);

  explicit StoryDemoImpl(SceneId id) : id_(id) {}

  void load() override;
  void leave() override { leaveWorldScene(); }
  void update(int& result) override { updateWorldScene(result); }
  void draw() override;
  void goToNextScene() override;
  // CANCEL hurries the second epilogue's transitions.
  bool isEndingSequence() override { return id_ == SceneId::Epilogue2Scene; }

 private:
  void loadBackdrop();
  bool loadOwnResources();
  void setLayerRates();
  // The second epilogue's snow, its particles and its white fade-in; false
  // when the window is closing.
  bool startSnow();

  SceneId id_;
  Setting setting_;
  OwnedPicture chipSheet_;
  OwnedPicture snow_;
  // The figures' pictures, sounds and voices.
  SceneResources figureFiles_;
};

class ZerlaStartScene : public SceneBase {
 public:
  ZerlaStartScene();
};
class VdStartScene : public SceneBase {
 public:
  VdStartScene();
};
class OpeningScene : public SceneBase {
 public:
  OpeningScene();
};
class Epilogue2Scene : public SceneBase {
 public:
  Epilogue2Scene();
};

}  // namespace YMB
