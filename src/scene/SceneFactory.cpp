#include "scene/SceneFactory.h"

#include "scene/MainScene.h"
#include "scene/MenuScene.h"
#include "scene/PauseScene.h"
#include "scene/PlaceholderScene.h"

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
    case SceneId::PrologueScene:
    case SceneId::OpeningScene:
    case SceneId::GameoverScene:
    case SceneId::ClearScene:
    case SceneId::ContinueScene:
    case SceneId::LogoScene:
    case SceneId::DemoScene:
    case SceneId::TitleScene:
    case SceneId::EndScene:
    case SceneId::EndingScene:
    case SceneId::EpilogueScene:
    case SceneId::Epilogue2Scene:
    case SceneId::SelectScene:
    case SceneId::DecisionScene:
    case SceneId::GetScene:
    case SceneId::MapScene:
    case SceneId::UfoScene:
    case SceneId::ReplayScene:
    case SceneId::ConfigScene:
    case SceneId::BattleDrawScene:
    case SceneId::VdStartScene:
    case SceneId::ZerlaStartScene:
      // The scenes whose screens are not built yet stand in as placeholders.
      return std::make_shared<PlaceholderScene>(id);
  }
  return nullptr;  // a number that names no scene
}

}  // namespace YMB::SceneFactory
