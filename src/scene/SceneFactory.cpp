/*
 * Turns a scene id into a newly built scene object, handed out through the common IScene pointer.
 * Nothing is cached: each call makes a fresh object owned by the returned pointer, so a scene that
 * is opened again starts from its initial member values. A new scene needs its header here and a
 * case in the switch.
 */
#include "scene/SceneFactory.h"

#include "scene/MainScene.h"
#include "scene/MenuScene.h"
#include "scene/PauseScene.h"
#include "scene/ClearScene.h"
#include "scene/ConfigScene.h"
#include "scene/ContinueScene.h"
#include "scene/DecisionScene.h"
#include "scene/GameoverScene.h"
#include "scene/story/PrologueScene.h"
#include "scene/attract/LogoScene.h"
#include "scene/attract/DemoScene.h"
#include "scene/story/EndScene.h"
#include "scene/story/BattleDrawScene.h"
#include "scene/story/EndingScene.h"
#include "scene/story/EpilogueScene.h"
#include "scene/story/StoryDemoScenes.h"
#include "scene/map/UfoScene.h"
#include "scene/map/MapScene.h"
#include "scene/GetScene.h"
#include "scene/replay/ReplayScene.h"
#include "scene/SelectScene.h"
#include "scene/TitleScene.h"

namespace YMB::SceneFactory {

// No default: a scene id without its case draws a compiler warning.
std::shared_ptr<IScene> Create(SceneId id) {
  switch (id) {
    case SceneId::None:
      // None is a valid request and gives null, so a caller has to test the result before using
      // it.
      return nullptr;
    case SceneId::MenuScene:
      return std::make_shared<MenuScene>();
    case SceneId::PauseScene:
      // Only the object is built here; the pause text, like the menu's pictures, is loaded later
      // by the scene's load().
      return std::make_shared<PauseScene>();
    case SceneId::MainScene:
      return std::make_shared<MainScene>();
    case SceneId::TitleScene:
      return std::make_shared<TitleScene>();
    case SceneId::SelectScene:
      return std::make_shared<SelectScene>();
    case SceneId::ClearScene:
      return std::make_shared<ClearScene>();
    case SceneId::GameoverScene:
      return std::make_shared<GameoverScene>();
    case SceneId::ContinueScene:
      return std::make_shared<ContinueScene>();
    case SceneId::ConfigScene:
      return std::make_shared<ConfigScene>();
    case SceneId::DecisionScene:
      return std::make_shared<DecisionScene>();
    case SceneId::PrologueScene:
      return std::make_shared<PrologueScene>();
    case SceneId::LogoScene:
      return std::make_shared<LogoScene>();
    case SceneId::DemoScene:
      return std::make_shared<DemoScene>();
    case SceneId::EndScene:
      return std::make_shared<EndScene>();
    case SceneId::BattleDrawScene:
      return std::make_shared<BattleDrawScene>();
    case SceneId::OpeningScene:
      return std::make_shared<OpeningScene>();
    case SceneId::EndingScene:
      return std::make_shared<EndingScene>();
    case SceneId::EpilogueScene:
      return std::make_shared<EpilogueScene>();
    case SceneId::Epilogue2Scene:
      return std::make_shared<Epilogue2Scene>();
    case SceneId::UfoScene:
      return std::make_shared<UfoScene>();
    case SceneId::VdStartScene:
      return std::make_shared<VdStartScene>();
    case SceneId::ZerlaStartScene:
      return std::make_shared<ZerlaStartScene>();
    case SceneId::GetScene:
      return std::make_shared<GetScene>();
    case SceneId::MapScene:
      return std::make_shared<MapScene>();
    case SceneId::ReplayScene:
      return std::make_shared<ReplayScene>();
  }
  // An enum variable can hold a number without an enumerator, for example after a cast. Such a
  // value passes every case, and without this return the function would run off its end, which is
  // undefined behaviour.
  return nullptr;  // a number that names no scene
}

}  // namespace YMB::SceneFactory
