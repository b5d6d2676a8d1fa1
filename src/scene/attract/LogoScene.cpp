/*
 * Shows the logo for a fixed number of updates, with fades at both ends, and leaves for the title
 * on a key or for the demo when the time is up. One counter, raised first thing in each update,
 * decides what the drawing shows. The key sequence is watched after that and can bring in the
 * rolling caution line, whose place, angle and opacity the update moves and the drawing reads.
 */
#include "scene/attract/LogoScene.h"

#include <algorithm>
#include <memory>
#include <numbers>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/input/InputButtons.h"
#include "app/input/ProgressKeySequence.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

constexpr int kLogoFrom = 31;
constexpr int kLogoTo = 201;
constexpr int kFadeInEnd = 61;
constexpr int kFadeOutFrom = 171;
constexpr float kFadeStep = 0.03f;
constexpr int kCautionY = 400;
constexpr int kCautionStep = 12;
constexpr int kCautionStopX = 540;
constexpr int kCautionInFrom = 20;
constexpr int kCautionOutFrom = 170;

bool Pushed(int button) { return State().input.buttons[static_cast<std::size_t>(button)] == Input::KEY_PUSH; }

// One full turn per 440 pixels, measured from x 100: the stop at 540 gives exactly one turn, so
// the line comes to rest upright, while the start at 200 gives about 1.43 radians.
float AngleOf(int x) { return static_cast<float>((x - 100) / 440.0 * 2.0 * std::numbers::pi); }

}  // namespace

LogoScene::LogoScene() : SceneBase(std::make_shared<Impl>()) {}

void LogoScene::Impl::load() {
  logo_.load("data/graphic/title/logo.bmp");
  caution_.load("data/common/graphic/title/caution.bmp");
  fade_.load("data/common/graphic/effect/fade.bmp");
  Sound::LoadVoice("data/voice/welmira/16.wav", &State().sound.switchToKindTwoVoice);
  Sound::LoadVoice("data/voice/yvolde/logo.wav", &State().sound.switchToKindOneVoice);
  // The random draw is taken only where the voice data are there.
  if (State().shell.voiceDataInstalled != 0) {
    const bool rare = KitRandom(99) < 10;
    logoVoice_.load(rare ? "data/voice/golvand/01.wav" : "data/voice/welmira/logo.wav");
  }
  Sound::SetBgmVolume(1.0f);
  cautionX = 200;
  cautionAngle = 0.0f;
  cautionAlpha = 0.0f;
  if (game != nullptr) {
    game->keyHistory.fill(-1);
    game->historyCount = 0;
    game->idleFrames = 0;
    if (game->chosenKind == PlayerKind::Third && State().player.kind != PlayerKind::Third)
      Sound::PlayVoice(logoVoice_.variable(), -1, -1.0f);
  }
}

void LogoScene::Impl::update(int& result) {
  result = 0;
  ++counter;
  if (frameCounter > 0 && (Pushed(Input::kStart) || Pushed(Input::kPause))) {
    finish(SceneId::TitleScene, true, false);
    // A counter of 0 lies outside the ranges the drawing tests and also stops moveCaution, so
    // neither the logo nor the caution line is drawn in this frame.
    counter = 0;
  } else if (counter > kShownFrames) {
    finish(SceneId::DemoScene, true, false);
    counter = 0;
  }
  if (game != nullptr) Progress::WatchKeySequence(*game);
  moveCaution();
}

// The caution line rolls in under the logo once the hidden sequence chose
// the second character, and rolls on out before the logo fades.
void LogoScene::Impl::moveCaution() {
  if (game == nullptr || game->chosenKind != PlayerKind::Second || counter <= 0) return;
  if (counter > kCautionOutFrom && cautionAlpha > 0.0f) {
    cautionX += kCautionStep;
    cautionAngle = AngleOf(cautionX);
    cautionAlpha = std::max(0.0f, cautionAlpha - 0.06f);
    return;
  }
  if (counter > kCautionInFrom) {
    // The 340 pixels from 200 take 29 steps of 12, the last one cut short at 540, while the
    // opacity needs 34 steps to reach 1.
    cautionX = std::min(kCautionStopX, cautionX + kCautionStep);
    cautionAngle = AngleOf(cautionX);
    cautionAlpha = std::min(1.0f, cautionAlpha + 0.03f);
  }
}

void LogoScene::Impl::draw() {
  if (counter >= kLogoFrom && counter <= kLogoTo) {
    Draw::RectGraph(0, 0, 640, 480, 0, 0, logo_.handle(), 0, 0, 0);
    float fade = 0.0f;
    // The logo itself is drawn opaque with the fade picture over it: at 31 that picture's opacity
    // is 30 * 0.03 = 0.9, at 61 it is 0, and from 171 it rises again to 0.93 at 201.
    if (counter <= kFadeInEnd) fade = static_cast<float>(kFadeInEnd - counter) * kFadeStep;
    else if (counter >= kFadeOutFrom) fade = static_cast<float>(counter - kFadeOutFrom + 1) * kFadeStep;
    if (fade > 0.0f) {
      Draw::SetBlendAlpha(ALPHA_NORMAL, fade);
      Draw::StretchGraph(0, 0, 640, 480, fade_.handle(), 0, 0, 0);
      Draw::ResetBlend();
    }
  }
  if (counter > 0 && cautionAlpha > 0.0f) {
    int width = 0, height = 0;
    if (caution_.handle() != -1) KitGetImageSize(caution_.handle(), &width, &height);
    Draw::SetTextureFilter(Draw::kFilterBilinear);
    Draw::SetBlendAlpha(ALPHA_NORMAL, cautionAlpha);
    Draw::RotatedRectGraph(cautionX, kCautionY, 0, 0, width, height, cautionAngle, caution_.handle(), 0);
    Draw::ResetBlend();
    Draw::SetTextureFilter(Draw::kFilterNearest);
  }
}

}  // namespace YMB
