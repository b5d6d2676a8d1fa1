/*
 * Plays a fixed, frame-counted show of two panning pictures, timed captions and music, then hands
 * over to the title. The update does all the work on one counter: captions are started from a
 * table, each active slot steps through its own small state machine, and the pictures' pan and
 * opacity follow from the frame number. The drawing only reads what the update left behind.
 * Loading must come first, as it clears the counter, the slots and the opacities the update adds
 * to.
 */
#include "scene/attract/DemoScene.h"

#include <cmath>
#include <memory>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/input/InputButtons.h"
#include "app/input/ProgressKeySequence.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

constexpr int kLineHeight = 48;
constexpr int kCaptionWidth = 512;
constexpr int kCaptionX = 64;
constexpr float kCaptionFadeStep = 0.02f;
constexpr float kPictureFadeStep = 0.0025f;
constexpr int kMusicFadeFrame = 2920;

struct DueCaption {
  int frame, firstLine, lineCount, duration;
};

// Two slots are enough for this table. The caption of frame 100 fades in over about 50 updates,
// holds for 351 and fades out over about 50, so it is still leaving at 500 when the next one
// starts, and gone well before 900. Moving the frames closer or lengthening a duration can leave
// no free slot.
constexpr DueCaption kCaptions[] = {
    {100, 0, 3, 350},   {500, 3, 2, 350},   {900, 5, 3, 350},   {1300, 8, 3, 350},
    {1700, 11, 2, 350}, {2100, 13, 2, 350}, {2500, 15, 2, 350}, {3000, 17, 1, 200},
};

bool Pushed(int button) { return State().input.buttons[static_cast<std::size_t>(button)] == Input::KEY_PUSH; }

}  // namespace

DemoScene::DemoScene() : SceneBase(std::make_shared<Impl>()) {}

void DemoScene::Impl::load() {
  counter = 0;
  fadeState = 0;
  captions = {};
  firstPan = secondPan = 0;
  firstAlpha = secondAlpha = fadeLevel = 0.0f;
  text_.load("data/graphic/demo/demotext.bmp");
  first_.load("data/graphic/demo/demo01.bmp");
  second_.load("data/graphic/demo/demo02.bmp");
  fade_.load("data/common/graphic/effect/fade.bmp");
  Sound::LoadVoice("data/voice/welmira/16.wav", &State().sound.switchToKindTwoVoice);
  Sound::LoadVoice("data/voice/yvolde/36.wav", &State().sound.switchToKindOneVoice);
  Sound::PlayBgm("demo", -1, -1.0f);
}

void DemoScene::Impl::update(int& result) {
  result = 0;
  // fadeState must still be 0, so a second press restarts neither this fade nor the music's.
  if (frameCounter > 0 && fadeState == 0 && (Pushed(Input::kStart) || Pushed(Input::kPause))) {
    fadeState = 1;
    Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.05f);
  }
  if (fadeState == 1) {
    fadeLevel += 0.05f;
    if (fadeLevel > 1.0f) {
      fadeLevel = 1.0f;
      fadeState = 2;
    }
  }
  if (game != nullptr) Progress::WatchKeySequence(*game);
  // Captions are matched before the counter goes up, while the pictures below see the raised
  // value.
  startDueCaption();
  if (counter == kMusicFadeFrame) Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.01f);
  if (counter == kLastFrame) finish(SceneId::TitleScene, true, false);
  ++counter;
  for (CaptionSlot& slot : captions) stepCaption(slot);
  movePictures();
  if (fadeState == 2) finish(SceneId::TitleScene, true, false);
}

void DemoScene::Impl::startDueCaption() {
  for (const DueCaption& due : kCaptions)
    if (due.frame == counter) showCaption(due.firstLine, due.lineCount, due.duration);
}

bool DemoScene::Impl::showCaption(int firstLine, int lineCount, int duration) {
  for (CaptionSlot& slot : captions) {
    if (slot.active) continue;
    slot = CaptionSlot{};
    slot.active = true;
    slot.firstLine = firstLine;
    slot.lineCount = lineCount;
    slot.duration = duration;
    return true;
  }
  return false;
}

void DemoScene::Impl::stepCaption(CaptionSlot& slot) {
  if (!slot.active) return;
  switch (slot.step) {
    case CaptionStep::Start:
      slot.x = kCaptionX;
      slot.sourceX = 0;
      slot.width = kCaptionWidth;
      slot.sourceY = kLineHeight * slot.firstLine;
      slot.height = kLineHeight * slot.lineCount;
      // Centres the block on the 480-line screen: three lines are 144 high and start at 168.
      slot.y = 240 - slot.height / 2;
      slot.alpha = 0.0f;
      slot.counter = 0;
      slot.step = CaptionStep::FadingIn;
      break;
    case CaptionStep::FadingIn:
      slot.alpha += kCaptionFadeStep;
      if (slot.alpha > 1.0f) {
        slot.alpha = 1.0f;
        slot.step = CaptionStep::Holding;
      }
      break;
    case CaptionStep::Holding:
      // Counting first and comparing with > makes a duration of 350 hold for 351 updates.
      if (++slot.counter > slot.duration) slot.step = CaptionStep::FadingOut;
      break;
    case CaptionStep::FadingOut:
      slot.alpha -= kCaptionFadeStep;
      // Clearing the whole slot also clears active, which frees it for the next caption.
      if (slot.alpha <= 0.0f) slot = CaptionSlot{};
      break;
  }
}

// The first picture pans from 384 to 0 over 1900 frames and fades in over
// the first 400; the second pans from 1500 on, fades in until 1900 and out
// from 2601.
void DemoScene::Impl::movePictures() {
  const int c = counter;
  firstPan = static_cast<int>(std::floor(384.0 - c / 1900.0 * 384.0));
  if (c < 400) firstAlpha += kPictureFadeStep;
  // By now the second picture has had 400 steps of 0.0025 and is drawn over the first at about
  // full opacity, which hides the cut.
  if (c == 1900) firstAlpha = 0.0f;
  secondPan = static_cast<int>(std::floor(384.0 * (c - 1500) / 1500.0));
  if (c >= 1500 && c <= 1899) secondAlpha += kPictureFadeStep;
  // The opacity is back near 0 by frame 3000 and goes negative after that; the drawing skips such
  // values.
  if (c >= 2601) secondAlpha -= kPictureFadeStep;
}

void DemoScene::Impl::draw() {
  const auto picture = [](int graph, int pan, float alpha) {
    if (alpha <= 0.0f) return;
    Draw::SetBlendAlpha(ALPHA_NORMAL, alpha);
    Draw::RectGraph(pan, 0, pan + 640, 480, 0, 0, graph, 0, 0, 0);
  };
  picture(first_.handle(), firstPan, firstAlpha);
  picture(second_.handle(), secondPan, secondAlpha);
  for (const CaptionSlot& slot : captions) {
    if (!slot.active) continue;
    Draw::SetBlendAlpha(ALPHA_NORMAL, slot.alpha);
    Draw::RectGraph(slot.sourceX, slot.sourceY, slot.sourceX + slot.width, slot.sourceY + slot.height, slot.x, slot.y,
                    text_.handle(), 1, 0, 0);
  }
  if (fadeState != 0) {
    Draw::SetBlendAlpha(ALPHA_NORMAL, fadeLevel);
    Draw::StretchGraph(0, 0, 640, 480, fade_.handle(), 0, 0, 0);
  }
  Draw::ResetBlend();
}

}  // namespace YMB
