#include "scene/PlaceholderScene.h"

#include <memory>
#include <string>

#include "app/FrameTiming.h"
#include "app/input/InputButtons.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

struct SceneRoute {
  SceneId id;
  bool byButton;    // START or PAUSE after the first frame finishes it
  SceneId onStart;  // the next scene then
  int afterFrames;  // finishes by itself at this frame count; 0: never
  SceneId timedNext;
  bool canPause;
};

// Next scene None returns to the scene below.
constexpr SceneRoute kRoutes[] = {
    {SceneId::MainScene, true, SceneId::GetScene, 0, SceneId::None, true},
    {SceneId::MenuScene, true, SceneId::None, 0, SceneId::None, true},
    {SceneId::PauseScene, true, SceneId::None, 0, SceneId::None, false},
    {SceneId::PrologueScene, false, SceneId::None, 1, SceneId::MainScene, false},
    {SceneId::OpeningScene, true, SceneId::PrologueScene, 0, SceneId::None, false},
    {SceneId::LogoScene, true, SceneId::TitleScene, 251, SceneId::DemoScene, false},
    {SceneId::DemoScene, true, SceneId::TitleScene, 3350, SceneId::TitleScene, false},
    {SceneId::EndScene, true, SceneId::ReplayScene, 0, SceneId::None, false},
    {SceneId::EndingScene, true, SceneId::EndScene, 0, SceneId::None, false},
    {SceneId::EpilogueScene, true, SceneId::Epilogue2Scene, 0, SceneId::None, false},
    {SceneId::Epilogue2Scene, true, SceneId::EndingScene, 0, SceneId::None, false},
    {SceneId::GetScene, true, SceneId::ClearScene, 0, SceneId::None, false},
    {SceneId::MapScene, true, SceneId::MainScene, 0, SceneId::None, false},
    {SceneId::UfoScene, true, SceneId::MapScene, 0, SceneId::None, false},
    {SceneId::ReplayScene, true, SceneId::TitleScene, 0, SceneId::None, false},
    {SceneId::BattleDrawScene, false, SceneId::None, 401, SceneId::None, false},
    {SceneId::VdStartScene, true, SceneId::SelectScene, 0, SceneId::None, false},
    {SceneId::ZerlaStartScene, true, SceneId::UfoScene, 0, SceneId::None, false},
};

const SceneRoute& RouteOf(SceneId id) {
  for (const SceneRoute& route : kRoutes)
    if (route.id == id) return route;
  return kRoutes[0];  // not reached: the factory passes only ids of the table
}

class PlaceholderImpl : public SceneBase::Impl {
 public:
  explicit PlaceholderImpl(const SceneRoute& route) : route_(route) {}

  void load() override {}
  void leave() override {}

  void update(int& result) override {
    result = 0;
    // PAUSE belongs to the pause check in a scene that can be paused.
    const bool pausePushed = State().input.buttons[Input::kPause] == Input::KEY_PUSH && !route_.canPause;
    const bool pushed = State().input.buttons[Input::kStart] == Input::KEY_PUSH || pausePushed;
    if (route_.byButton && frameCounter > 0 && pushed) {
      finish(route_.onStart, true, false);
    } else if (route_.afterFrames > 0 && frameCounter >= route_.afterFrames) {
      finish(route_.timedNext, true, false);
    }
    // The next scene starts with a frame drawn in full.
    if (finished) State().shell.frameSkipFlag = 0;
  }

  void draw() override {
    if (!System::IsFrameDrawn()) return;
    KitDrawFormattedText(240, 220, KitMakeColor(255, 255, 255), "scene %d: %s", ToInt(route_.id),
                         std::string(SceneName(route_.id)).c_str());
    if (route_.byButton) KitDrawText(240, 240, "START: next scene", KitMakeColor(160, 160, 160));
  }

  bool canPause() override { return route_.canPause; }

 private:
  const SceneRoute& route_;
};

}  // namespace

PlaceholderScene::PlaceholderScene(SceneId id) : SceneBase(std::make_shared<PlaceholderImpl>(RouteOf(id))) {}

}  // namespace YMB
