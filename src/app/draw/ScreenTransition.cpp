/*
 * Plays blocking screen transitions: the current screen is copied once, then each step redraws
 * that copy in altered form and presents it through the scene's modal frame. An abort reported by
 * that frame ends the transition at once with 1. Kinds that remove the picture finish by
 * presenting a cleared or white screen. Of those that bring it in, all but the three bands leave
 * the whole picture drawn for the caller to present. The caller must therefore have drawn the
 * picture to be shown before it starts one.
 */
#include "app/draw/ScreenTransition.h"

#include <algorithm>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/RowEffects.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/input/InputButtons.h"
#include "app/scene/ICtxScene.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

using Graphic::kScreenHeight;
using Graphic::kScreenWidth;

constexpr int kAborted = 1;
constexpr double kHurryStep = 0.16;

void CaptureScreen() {
  // On a frame that is not drawn the copy keeps its earlier content.
  if (System::IsFrameDrawn()) KitCaptureScreen(0, 0, kScreenWidth, kScreenHeight, State().graphics.capturedScreen);
}

// Clears unless fast-forward is drawing several frames over each other.
void ClearPresentedScreen() {
  if (System::IsFrameDrawn() && State().shell.frameTiming.flipCounter == 0) KitClearScreen();
}

// Unlike ClearPresentedScreen this ignores the flip counter, so the closing frame is empty even
// during fast-forward.
void ClearScreen() {
  if (System::IsFrameDrawn()) KitClearScreen();
}

void DrawWholeScreen(int graph, int transparent = 0) {
  RectGraph(0, 0, kScreenWidth, kScreenHeight, 0, 0, graph, transparent, 0, 0);
}

void DrawCaptured() { DrawWholeScreen(State().graphics.capturedScreen); }

// The part of the captured screen inside the rectangle, at its own place.
void DrawCapturedPart(int left, int top, int right, int bottom) {
  RectGraph(left, top, right, bottom, left, top, State().graphics.capturedScreen, 0, 0, 0);
}

void StretchOverScreen(int graph) { StretchGraph(0, 0, kScreenWidth, kScreenHeight, graph, 1, 0, 0); }

// Any state of the cancel button other than free counts, so holding it hurries every step.
bool Hurried(ICtxScene& context) {
  return context.isEndingSequence() && State().input.buttons[Input::kCancel] != Input::KEY_FREE;
}

// One step: clear, draw, present through a modal frame; true on an abort.
template <class DrawStep>
bool Step(ICtxScene& context, DrawStep drawStep) {
  ClearPresentedScreen();
  drawStep();
  // The abort is seen only after the step has been presented.
  return context.runModalFrame() == kAborted;
}

// t = 0, then + speed x 0.01 while t <= 1, accumulated in single precision.
template <class DrawStep>
bool RunFade(ICtxScene& context, int speed, bool hurryRule, DrawStep drawStep) {
  // The speed must be above 0 for t to reach the end. Rounding and the step size decide whether a
  // step at exactly 1 occurs: speed 30 stops after 0.9. Callers therefore draw the final picture
  // themselves.
  for (float t = 0.0f; t <= 1.0f;) {
    if (Step(context, [&] { drawStep(t); })) return true;
    t = static_cast<float>(t + speed * 0.01);
    // At speed 2 a hurried fade moves by 0.18 a step and needs 6 steps: 0, 0.18, 0.36, 0.54, 0.72
    // and 0.9.
    if (hurryRule && Hurried(context)) t = static_cast<float>(t + kHurryStep);
  }
  return false;
}

// k = 0, then + speed while k < limit.
template <class DrawStep>
bool RunCount(ICtxScene& context, int speed, int limit, DrawStep drawStep) {
  // The limit itself is not reached: speed 300 with limit 1000 runs k = 0, 300, 600 and 900. The
  // speed must be positive here too.
  for (int k = 0; k < limit; k += speed)
    if (Step(context, [&] { drawStep(k); })) return true;
  return false;
}

// Aborted fades to or from black leave the brightness as it was before.
int AbortWithBrightnessReset() {
  ResetBright();
  return kAborted;
}

int FinishWithModalFrame(ICtxScene& context) { return context.runModalFrame() == kAborted ? kAborted : 0; }

int FadeToBlack(ICtxScene& context, int speed, bool hurryRule) {
  if (RunFade(context, speed, hurryRule, [](float t) {
        SetBrightGray(1.0f - t);
        DrawCaptured();
      }))
    return AbortWithBrightnessReset();
  // Brightness is a lasting draw setting, so it is restored before anything else is drawn.
  ResetBright();
  ClearScreen();
  return FinishWithModalFrame(context);
}

int FadeFromBlack(ICtxScene& context, int speed) {
  if (RunFade(context, speed, true, [](float t) {
        SetBrightGray(t);
        DrawCaptured();
      }))
    return AbortWithBrightnessReset();
  ResetBright();
  ClearPresentedScreen();
  // The last step may have been darker than full, so the picture is drawn once more at normal
  // brightness.
  DrawCaptured();
  return 0;
}

void DrawNoise(int amplitude) {
  NoiseRows(0, 0, 0, 0, amplitude, State().graphics.capturedScreen, kScreenWidth, kScreenHeight);
}

int NoiseOut(ICtxScene& context, int speed) {
  // Dividing by 999 makes the largest possible k give brightness 0. Noise grows as the light
  // falls: k = 500 shifts rows by up to 500 pixels at about half brightness.
  if (RunCount(context, speed, 1000, [](int k) {
        SetBrightGray(1.0f - k / 999.0f);
        DrawNoise(k);
      }))
    return AbortWithBrightnessReset();
  ResetBright();
  ClearScreen();
  return FinishWithModalFrame(context);
}

int NoiseIn(ICtxScene& context, int speed) {
  if (RunCount(context, speed, 1000, [](int k) {
        SetBrightGray(k / 999.0f);
        // The amplitude runs the other way, and at k = 999 it is 0, which NoiseRows draws as the
        // plain picture.
        DrawNoise(999 - k);
      }))
    return AbortWithBrightnessReset();
  ResetBright();
  DrawCaptured();
  return 0;
}

int ScanLinesOut(ICtxScene& context, int speed) {
  // The negative argument selects random gaps, and their upper bound grows with each step: speed 4
  // at step 50 gives gaps of 1 to 200 rows, so fewer and fewer lines remain.
  for (int step = 0; speed * step < 400; ++step)
    if (Step(context, [&] { ScanLines(-speed * step); })) return kAborted;
  ClearScreen();
  return FinishWithModalFrame(context);
}

int ScanLinesIn(ICtxScene& context, int speed) {
  // The bound of the random gaps falls from 1000 to no less than 601, so the steps show only a few
  // lines and the whole picture comes with the draw below.
  if (RunCount(context, speed, 400, [](int k) { ScanLines(k - 1000); })) return kAborted;
  DrawCaptured();
  return 0;
}

int ShrinkToCentre(ICtxScene& context, int speed) {
  // Steps of 4 and 3 pixels keep the 4:3 shape. At j = 79 an 8x6 rectangle is left, from (316,
  // 237) to (324, 243).
  if (RunCount(context, speed, 80, [](int j) { DrawCapturedPart(4 * j, 3 * j, 640 - 4 * j, 480 - 3 * j); }))
    return kAborted;
  ClearScreen();
  return FinishWithModalFrame(context);
}

int OpenFromCentre(ICtxScene& context, int speed) {
  if (RunCount(context, speed, 80, [](int j) { DrawCapturedPart(320 - 4 * j, 240 - 3 * j, 320 + 4 * j, 240 + 3 * j); }))
    return kAborted;
  // The largest rectangle, at j = 79, still leaves a margin of 4 columns and 3 rows on each side,
  // which this draw fills.
  DrawCaptured();
  return 0;
}

// Rows 185 and 299 stay as cleared: the bands meet there.
int ThreeBands(ICtxScene& context, int speed) {
  const int picture = State().graphics.capturedScreen;
  if (RunCount(context, speed, kScreenWidth, [picture](int k) {
        // The outer bands show the last k columns at the left edge and so slide in from the left,
        // while the middle band shows the first k columns at the right edge and slides in from the
        // right. At k = 100 the outer bands show columns 540 to 639.
        RectGraph(kScreenWidth - k, 0, kScreenWidth, 185, 0, 0, picture, 1, 0, 0);
        RectGraph(0, 186, k, 299, kScreenWidth - k, 186, picture, 1, 0, 0);
        RectGraph(kScreenWidth - k, 300, kScreenWidth, kScreenHeight, 0, 300, picture, 1, 0, 0);
      }))
    return kAborted;
  return 0;
}

void DrawWhiteOver(float alpha) {
  DrawCaptured();
  SetBlendAlpha(ALPHA_NORMAL, alpha);
  StretchOverScreen(State().graphics.whitePicture);
  // Blending is reset within each step, so the white fades can return on an abort without
  // restoring anything.
  ResetBlend();
}

int FadeToWhite(ICtxScene& context, int speed) {
  if (RunFade(context, speed, true, [](float t) { DrawWhiteOver(t); })) return kAborted;
  // The last step may have stopped short of full white, so the closing frame is drawn without
  // blending.
  StretchOverScreen(State().graphics.whitePicture);
  return FinishWithModalFrame(context);
}

int FadeFromWhite(ICtxScene& context, int speed) {
  if (RunFade(context, speed, true, [](float t) { DrawWhiteOver(1.0f - t); })) return kAborted;
  ClearPresentedScreen();
  DrawCaptured();
  return 0;
}

// One step of the game-over panel at level b (0..1).
bool GameoverStep(ICtxScene& context, float level) {
  return Step(context, [level] {
    // The step before left its own alpha set, so full opacity is restored before the background is
    // drawn.
    SetBlend(255, ALPHA_NORMAL);
    DrawCaptured();
    SetBlendAlpha(ALPHA_NORMAL, level);
    StretchGraph(0, 0, 313, kScreenHeight, State().graphics.fadePanel, 1, 0, 0);
  });
}

}  // namespace

int ScreenTransition(int type, ICtxScene& context, int speed) {
  // The copy is taken before the type is looked at, so an unknown type also replaces the captured
  // screen.
  CaptureScreen();
  switch (type) {
    case kFadeToBlack: return FadeToBlack(context, speed, true);
    case kFadeFromBlack: return FadeFromBlack(context, speed);
    case kNoiseOut: return NoiseOut(context, speed);
    case kNoiseIn: return NoiseIn(context, speed);
    case kScanLinesOut: return ScanLinesOut(context, speed);
    case kScanLinesIn: return ScanLinesIn(context, speed);
    case kShrinkToCentre: return ShrinkToCentre(context, speed);
    case kOpenFromCentre: return OpenFromCentre(context, speed);
    case kThreeBands: return ThreeBands(context, speed);
    case kFadeToBlackWithMusic:
      // The music fade is only started here; the picture then fades without the hurry rule.
      Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.05f);
      return FadeToBlack(context, speed, false);
    case kFadeToWhite: return FadeToWhite(context, speed);
    case kFadeFromWhite: return FadeFromWhite(context, speed);
    default: return 0;
  }
}

// Takes no copy itself: it blends from whatever was captured earlier to the extra work screen,
// which must exist and already hold the new picture.
int FadeCapturedScreen(ICtxScene& context) {
  SetTextureFilter(kFilterBilinear);
  // Eleven steps run from 255 down to 5. The new picture lies beneath at full opacity and the old
  // one fades out above it.
  for (int alpha = 255; alpha >= 0; alpha -= 25) {
    if (Step(context, [alpha] {
          SetBlend(255, ALPHA_NORMAL);
          DrawWholeScreen(State().graphics.extraWorkScreen);
          SetBlend(alpha, ALPHA_NORMAL);
          DrawCaptured();
        }))
      return kAborted;
  }
  ResetBlend();
  SetTextureFilter(kFilterNearest);
  return 0;
}

int GameoverTransition(ICtxScene& context, int mode) {
  CaptureScreen();
  if (mode != 0 && mode != 1) return 0;
  SetTextureFilter(kFilterBilinear);
  // The level moves by 0.05 and is held at its end for a last full step.
  const float direction = mode == 0 ? 1.0f : -1.0f;
  for (float level = mode == 0 ? 0.0f : 1.0f;; level = static_cast<float>(level + 0.05 * direction)) {
    // Clamping gives the end value exactly, which makes the equality test below reliable although
    // 0.05 adds up with rounding errors.
    level = std::clamp(level, 0.0f, 1.0f);
    if (GameoverStep(context, level)) return kAborted;
    if (level == (mode == 0 ? 1.0f : 0.0f)) break;
  }
  ResetBlend();
  // Mode 1 ends with the panel gone, so the plain picture is left for the caller's next frame.
  if (mode == 1) DrawCaptured();
  SetTextureFilter(kFilterNearest);
  return 0;
}

}  // namespace YMB::Draw
