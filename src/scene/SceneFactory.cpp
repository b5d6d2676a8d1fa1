#include "scene/SceneFactory.h"

#include "scene/MainScene.h"
#include "scene/MenuScene.h"
#include "scene/PauseScene.h"
#include "scene/ClearScene.h"
#include "scene/ConfigScene.h"
#include "scene/ContinueScene.h"
#include "scene/DecisionScene.h"
#include "scene/GameoverScene.h"
#include "scene/PlaceholderScene.h"
#include "scene/SelectScene.h"
#include "scene/TitleScene.h"

namespace YMB::SceneFactory {

// No default: a scene id without its case draws a compiler warning.
std::shared_ptr<IScene> Create(SceneId id) {
  switch (id) {
    case SceneId::None:
      return nullptr;
    case SceneId::MenuScene:
      return std::make_shared<MenuScene>();
    case SceneId::PauseScene:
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
    case SceneId::OpeningScene:
    case SceneId::LogoScene:
    case SceneId::DemoScene:
    case SceneId::EndScene:
    case SceneId::EndingScene:
    case SceneId::EpilogueScene:
    case SceneId::Epilogue2Scene:
    case SceneId::GetScene:
    case SceneId::MapScene:
    case SceneId::UfoScene:
    case SceneId::ReplayScene:
    case SceneId::BattleDrawScene:
    case SceneId::VdStartScene:
    case SceneId::ZerlaStartScene:
      // The scenes whose screens are not built yet stand in as placeholders.
      return std::make_shared<PlaceholderScene>(id);
  }
  return nullptr;  // a number that names no scene
}

}  // namespace YMB::SceneFactory
