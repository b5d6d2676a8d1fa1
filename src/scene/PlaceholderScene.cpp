#include "scene/PlaceholderScene.h"

#include <memory>

#include "app/FrameTiming.h"
#include "app/InputButtons.h"
#include "app/SceneBaseImpl.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

struct SceneRoute {
  const char* name;
  int onStart;      // next id when START or PAUSE is pushed; -1: not by button
  int afterFrames;  // finishes by itself at this frame count; 0: never
  int timedNext;
  bool canPause;
};

// Ids 2..26. Next id 0 returns to the scene below.
constexpr SceneRoute kRoutes[] = {
    {"MainScene", 19, 0, 0, true},        {"MenuScene", 0, 0, 0, true},
    {"PauseScene", 0, 0, 0, false},       {"PrologueScene", -1, 1, 2, false},
    {"OpeningScene", 5, 0, 0, false},     {"GameoverScene", 17, 0, 0, false},
    {"ClearScene", 17, 0, 0, false},      {"ContinueScene", 12, 0, 0, false},
    {"LogoScene", 12, 251, 11, false},    {"DemoScene", 12, 3350, 12, false},
    {"TitleScene", 17, 0, 0, false},      {"EndScene", 22, 0, 0, false},
    {"EndingScene", 13, 0, 0, false},     {"EpilogueScene", 16, 0, 0, false},
    {"Epilogue2Scene", 14, 0, 0, false},  {"SelectScene", 18, 0, 0, false},
    {"DecisionScene", -1, 291, 2, false}, {"GetScene", 8, 0, 0, false},
    {"MapScene", 2, 0, 0, false},         {"UfoScene", 20, 0, 0, false},
    {"ReplayScene", 12, 0, 0, false},     {"ConfigScene", 12, 0, 0, false},
    {"BattleDrawScene", -1, 401, 0, false}, {"VdStartScene", 17, 0, 0, false},
    {"ZerlaStartScene", 21, 0, 0, false},
};

constexpr int kFirstId = 2;

class PlaceholderImpl : public SceneBase::Impl {
 public:
  PlaceholderImpl(int id, const SceneRoute& route) : id_(id), route_(route) {}

  void load() override {}
  void leave() override {}

  void update(int& result) override {
    result = 0;
    const bool pushed =
        Input::buttons[Input::kStart] == Input::KEY_PUSH || Input::buttons[Input::kPause] == Input::KEY_PUSH;
    if (route_.onStart >= 0 && frameCounter > 0 && pushed) {
      finish(route_.onStart, true, false);
    } else if (route_.afterFrames > 0 && frameCounter >= route_.afterFrames) {
      finish(route_.timedNext, true, false);
    }
    // The next scene starts with a frame drawn in full.
    if (finished) System::frameSkipFlag = 0;
  }

  void draw() override {
    if (!System::IsFrameDrawn()) return;
    KitDrawFormattedText(240, 220, KitMakeColor(255, 255, 255), "scene %d: %s", id_, route_.name);
    if (route_.onStart >= 0) KitDrawText(240, 240, "START: next scene", KitMakeColor(160, 160, 160));
  }

  bool canPause() override { return route_.canPause; }

 private:
  int id_;
  const SceneRoute& route_;
};

}  // namespace

PlaceholderScene::PlaceholderScene(int id)
    : SceneBase(std::make_shared<PlaceholderImpl>(id, kRoutes[id - kFirstId])) {}

}  // namespace YMB
