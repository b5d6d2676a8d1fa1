/*
 * Shows a picture with the time from the replay state and waits for START. The press is noted by
 * update() in exitFlag and acted on by postDraw(), so the frame is drawn in full before the fade
 * begins.
 */
#include "scene/story/EndScene.h"

#include <cstdio>
#include <memory>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/ResourceRegistries.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

struct TimePlace {
  int x, y;
};
// By player kind.
constexpr TimePlace kTimePlaces[] = {{150, 102}, {320, 237}, {500, 92}};
constexpr int kFontSize = 16;
constexpr int kFontThickness = 4;
constexpr int kFontType = 2;

}  // namespace

std::string FormatTotalTime(int ms) {
  const int t = ms < 0 ? 0 : ms;
  char text[32];
  // 754321 ms gives 12'34'32, the last pair being hundredths cut off, not rounded. Minutes do not
  // wrap into hours and may take more than two digits.
  std::snprintf(text, sizeof text, "%02d'%02d'%02d", t / 60000, (t / 1000) % 60, (t / 10) % 100);
  return text;
}

EndScene::EndScene() : SceneBase(std::make_shared<Impl>()) {}

void EndScene::Impl::load() {
  // A result of 1 ends the load with the old stage's resources still in place.
  if (Draw::ScreenTransition(Draw::kFadeToBlack, *this, 5) == 1) return;
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  picture_.load(State().player.kind == PlayerKind::Second ? "data/common/graphic/ed/end_g.bmp"
                                                          : "data/common/graphic/ed/end.bmp");
}

void EndScene::Impl::update(int& result) {
  result = 0;
  exitFlag = 0;
  if (frameCounter > 0 && State().input.buttons[Input::kStart] == Input::KEY_PUSH) {
    exitFlag = 1;
    State().shell.frameSkipFlag = 0;
  }
}

void EndScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, picture_.handle(), 1, 0, 0);
  if (System::IsFrameDrawn()) {
    KitSetDefaultFont(nullptr, kFontSize, kFontThickness, kFontType);
    // The kind is used directly as the index, so the table needs one entry per player kind, in the
    // order of their numbers.
    const TimePlace& place = kTimePlaces[ToInt(State().player.kind)];
    KitDrawFormattedText(place.x, place.y, KitMakeColor(12, 81, 170), "%s", FormatTotalTime(State().replay.elapsedMs).c_str());
  }
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5);
}

void EndScene::Impl::postDraw(int& result) {
  result = 0;
  if (exitFlag != 1) return;
  if (Draw::ScreenTransition(Draw::kFadeToBlack, *this, 5) == 1) return;
  finish(SceneId::ReplayScene, true, false);
  result = 1;
}

}  // namespace YMB
