/*
 * Draws the stage's layers, mostly by picking a layer state on the context and passing scroll,
 * quake offsets and a divisor to the shared routines. What changes with time is kept apart from
 * drawing: the advanceDisplay methods, AdvanceSubTitle and advanceFaces step the state, and the
 * draw methods show what those left. Code that draws straight to the screen first asks whether the
 * frame is drawn at all, so a skipped frame costs no drawing and loses no flash request. Blend
 * changes made here are put back before the method returns, since later layers share the same
 * blend setting.
 */
#include "world/layer/LayerTasks.h"

#include <algorithm>
#include <cmath>

#include "app/state/BossPhase.h"
#include "app/draw/DrawPrimitives.h"
#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "app/stagedraw/MapEffect.h"
#include "app/draw/Graphic.h"
#include "platform/Kit.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtxDraw.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/background/ScreenPosition.h"
#include "world/effects/StageEffects.h"

namespace YMB {
namespace {

using Draw::LayerKind;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kLockedLongStage = 3;
constexpr int kSlowMiddleId = 160;
constexpr float kSlowMiddleDivisor = 6.0f;
// No command sets the middle-long layer's divisor.
constexpr float kMiddleLongDivisor = 0.0f;

// These values go to mapEffect as plain ints, so they are part of its contract and cannot be
// renumbered here alone.
enum class EffectId : int { LongLong = -1, Long = 0, Middle = 1, Chip = 2, Short = 3 };

bool Drawn() { return System::IsFrameDrawn(); }

// Hands over quake offsets that are already divided, together with the divisor itself, so the
// routine must not divide them again. The caller selects the layer state first.
void DrawBackground(ILayerRoutines& routines, ICtxDraw& ctx, LayerKind kind, float divisor) {
  int x = 0;
  int y = 0;
  ctx.backgroundScroll(&x, &y);
  routines.mapLayer(ctx, kind, QuakeShare(ctx.quakeOffsetX(), divisor), QuakeShare(ctx.quakeOffsetY(), divisor),
                    divisor);
}

// Unlike DrawBackground this passes the quake offsets whole; no divisor applies to the effects.
void EffectLayer(ILayerRoutines& routines, ICtxDraw& ctx, EffectId effect) {
  int x = 0;
  int y = 0;
  ctx.backgroundScroll(&x, &y);
  routines.mapEffect(ctx, x, y, ctx.quakeOffsetX(), ctx.quakeOffsetY(), static_cast<int>(effect));
}

}  // namespace

int QuakeShare(int quake, float divisor) {
  // Without a divisor the offset passes whole: rounding it by +0.5 would
  // move a negative offset by one.
  if (!(divisor > 0.0f)) return quake;
  // Adding 0.5 and truncating rounds halves up: a quake of 7 at divisor 2 gives 3.5 + 0.5 = 4,
  // while -7 gives -3.5 + 0.5 = -3.
  return static_cast<int>(std::trunc(quake / static_cast<double>(divisor) + 0.5));
}

// ---- backgrounds ---------------------------------------------------------

void MapLong::draw(ICtxDraw& ctx) {
  ctx.selectLongLayerState();
  // Both the stage's lock flag and stage number 3 are needed. The divisor is then 1, so a quake of
  // 8 reaches the layer as 8 instead of being reduced by the layer's rate.
  const bool locked = ctx.stageData().gimmicks.layers.longLocked && State().stage.number == kLockedLongStage;
  DrawBackground(routines(), ctx, LayerKind::Long, locked ? 1.0f : ctx.backgroundLayers().longLayer.rate);
}

void MapLong::advanceDisplay(ICtxDraw& ctx) { Draw::AdvanceMapLayer(ctx, LayerKind::Long); }

void MapMiddle::draw(ICtxDraw& ctx) {
  ctx.selectMiddleLayerState();
  const BackgroundLayer& middle = ctx.backgroundLayers().middleLayer;
  // Layer id 160 ignores its own rate and takes 6: a quake of 12 becomes 12 / 6 + 0.5 = 2.5, cut
  // to 2.
  DrawBackground(routines(), ctx, LayerKind::Middle, middle.id == kSlowMiddleId ? kSlowMiddleDivisor : middle.rate);
}

void MapMiddle::advanceDisplay(ICtxDraw& ctx) { Draw::AdvanceMapLayer(ctx, LayerKind::Middle); }

namespace {

// The middle-long layer shows only while the stage asks for it.
bool MiddleLongShown(ICtxDraw& ctx) {
  return ctx.stageData().gimmicks.layers.middleLong.any();
}

}  // namespace

void MapMiddleLong::draw(ICtxDraw& ctx) {
  // Tested before the state is selected, so a hidden layer leaves the context's draw state as it
  // was.
  if (!MiddleLongShown(ctx)) return;
  ctx.selectMiddleLayerState();
  DrawBackground(routines(), ctx, LayerKind::MiddleLong, kMiddleLongDivisor);
}

void MapMiddleLong::advanceDisplay(ICtxDraw& ctx) {
  // The same test as in draw, so the display step stands still while the layer is hidden.
  if (MiddleLongShown(ctx)) Draw::AdvanceMapLayer(ctx, LayerKind::MiddleLong);
}

void MapShort::draw(ICtxDraw& ctx) {
  ctx.selectShortLayerState();
  DrawBackground(routines(), ctx, LayerKind::Short, ctx.backgroundLayers().shortLayer.rate);
}

void MapShort::advanceDisplay(ICtxDraw& ctx) { Draw::AdvanceMapLayer(ctx, LayerKind::Short); }

// ---- map effects -----------------------------------------------------------

void MapEffectLongLong::draw(ICtxDraw& ctx) {
  ctx.selectLongLayerState();
  EffectLayer(routines(), ctx, EffectId::LongLong);
}

void MapEffectLong::draw(ICtxDraw& ctx) {
  // The Long, Middle and Chip effects all draw under the middle layer's state; LongLong uses the
  // long layer's and Short the short layer's.
  ctx.selectMiddleLayerState();
  EffectLayer(routines(), ctx, EffectId::Long);
}

void MapEffectMiddle::draw(ICtxDraw& ctx) {
  ctx.selectMiddleLayerState();
  EffectLayer(routines(), ctx, EffectId::Middle);
}

void MapEffectChip::draw(ICtxDraw& ctx) {
  ctx.selectMiddleLayerState();
  EffectLayer(routines(), ctx, EffectId::Chip);
}

void MapEffectShort::draw(ICtxDraw& ctx) {
  ctx.selectShortLayerState();
  EffectLayer(routines(), ctx, EffectId::Short);
}

// ---- chips and effects ---------------------------------------------------

void StageChip::draw(ICtxDraw& ctx) { routines().stageChips(ctx, 0, ctx.quakeOffsetX(), ctx.quakeOffsetY()); }
void StageChipOver::draw(ICtxDraw& ctx) { routines().stageChips(ctx, 1, ctx.quakeOffsetX(), ctx.quakeOffsetY()); }
// Goes to the context directly rather than through the routines, so a recording ILayerRoutines
// does not see this draw.
void ChipAnime::draw(ICtxDraw& ctx) { ctx.drawMapEffectSurface(3, ctx.quakeOffsetX(), ctx.quakeOffsetY()); }
void PlayerEffect::draw(ICtxDraw& ctx) { routines().playerEffect(ctx); }
// The rain strips behind the shots.
void ShotEffect::draw(ICtxDraw& ctx) { routines().shotEffect(ctx, Draw::kShotEffectBehind); }

void SimpleEffect::update(ICtx& ctx) {
  // The stage world's own effects; a context of another kind has none.
  if (auto* world = dynamic_cast<TaskSystem::Impl*>(&ctx)) Stage::UpdateSimpleEffects(*world);
  // Runs for every kind of context, even when the cast above finds no stage world.
  ctx.updateStageEffects();
}

void SimpleEffect::draw(ICtxDraw& ctx) {
  // Only the drawing is tied to Play mode; update keeps the effects moving in the other modes.
  if (State().stage.gameMode == GameMode::Play) routines().simpleEffect(ctx);
}

// ---- gauges -----------------------------------------------------------------

void Gauge::draw(ICtxDraw& ctx) {
  // This pass draws covered gauges only. Uncovered ones are left to drawOverlap, so they are not
  // drawn twice in a frame.
  if (ctx.isLifeGaugeCovered()) routines().lifeGauge();
  if (ctx.isWeaponGaugeCovered()) routines().weaponGauge();
  if (ctx.isBossGaugePhase() && ctx.isBossGaugeCovered()) routines().bossGauge(ctx.isBossAlive());
}

void Gauge::drawOverlap(ICtxDraw& ctx) {
  const int period = System::BlinkPeriod();
  // On for one period, off for the next: with a period of 8, frames 0 to 7 of each 16 are on and 8
  // to 15 off. The period must not be 0, as it is the modulo's base.
  const bool blinkOn = ctx.stageData().worldFrame % (2 * period) < period;
  // An uncovered gauge shows on every frame; a covered one only in the blink's on half, which lets
  // the copy under its obstacle be seen in between.
  const auto shown = [blinkOn](bool covered) { return !covered || blinkOn; };
  if (shown(ctx.isLifeGaugeCovered())) routines().lifeGauge();
  if (shown(ctx.isWeaponGaugeCovered())) routines().weaponGauge();
  if (ctx.isBossGaugePhase() && shown(ctx.isBossGaugeCovered())) routines().bossGauge(ctx.isBossAlive());
}

// ---- talk, darkness and flash --------------------------------------------

void TalkTask::update(ICtx& ctx) {
  // The talk steps only with a talk id set (-1 is none) and while time is not stopped. Drawing
  // does not test the stop, so a shown window stays visible through it.
  if (Talk::IsTalkActive() && State().talk.id != -1 && State().stage.timeStopped == 0)
    routines().updateTalk(ctx);
}

void TalkTask::draw(ICtxDraw& ctx) {
  if (Talk::IsTalkWindowShown()) routines().drawTalk(ctx);
}

void TalkTask::advanceFaces() {
  if (Talk::IsTalkWindowShown()) routines().advanceTalk();
}

void AllDark::draw(ICtxDraw& ctx) {
  const float darkness = ctx.stageData().drawFields.darkAlpha;
  // Written as a negated comparison so that a NaN darkness also draws nothing.
  if (!(darkness > 0.0f) || !Drawn()) return;
  // Darkness 0.5 gives 127 of 255. The cast cuts the fraction off.
  KitSetBlendMode(ALPHA_NORMAL, static_cast<int>(darkness * 255.0f));
  KitDrawImageStretched(0, 0, kScreenWidth, kScreenHeight, State().graphics.fadePanel, 1);
  // Back to full opacity without blending; otherwise whatever draws next would be faded too.
  KitSetBlendMode(0, 255);
}

void Flash::update(ICtx& ctx) { ctx.updateBossCruelTransition(); }

void Flash::draw(ICtxDraw& /*ctx*/) {
  // A request made on a skipped frame waits for the next drawn one.
  if (!State().stage.flashRequest || !Drawn()) return;
  const int stage = State().stage.number;
  const BossPhase phase = CurrentBossPhase();
  // Stage 1 flashes blue in any boss phase, as this test comes first. Red needs stage 15 and the
  // Landed phase together, and the rest is white.
  if (stage == 1 || phase == BossPhase::FinalLightsOut) {
    KitDrawBox(0, 0, kScreenWidth, kScreenHeight, KitMakeColor(0, 0, 255), 1);
  } else if (stage == 15 && phase == BossPhase::Landed) {
    routines().fillScreen(255, 0, 0);
  } else {
    routines().fillScreen(255, 255, 255);
  }
  // Cleared only after the fill, so one request gives exactly one drawn flash.
  State().stage.flashRequest = false;
}

// ---- subtitle -------------------------------------------------------------

namespace {

// The length of the slide-in, in counter steps. AdvanceSubTitle and SubTitle::draw must agree on
// it, so both take it from here.
int SubTitleWindow(const Stage::SubtitleState& subtitle) { return subtitle.longWindow ? 100 : 50; }

// The wave the dissolve draws the subtitle through at level L.
Draw::WaveRecord DissolveWave(double level) {
  // The wave grows as the level falls: level 1 gives amplitude 0 and frequency 0, a still picture,
  // and level 0.5 gives 10 and 20. The dissolve therefore starts without a jump.
  Draw::WaveRecord wave;
  wave.enabled = 1;
  wave.baseAmplitude = static_cast<int>(20.0 * (1.0 - level));
  wave.extraAmplitude = 0;
  wave.frequency = static_cast<float>(40.0 * (1.0 - level));
  wave.bandHeight = 1;
  wave.speed = 200.0f;
  wave.firstRow = -1;
  wave.lastRow = -1;
  wave.alternate = 0;
  return wave;
}

}  // namespace

void AdvanceSubTitle(ICtxDraw& ctx) {
  Stage::SubtitleState& subtitle = ctx.stageData().gimmicks.subtitle;
  int& counter = subtitle.counter;
  // A counter of 0 means idle and stays 0; the count runs only once something has set it above 0.
  if (counter > 0) ++counter;
  const int window = SubTitleWindow(subtitle);
  if (State().stage.gameMode == GameMode::Ready && counter > 0 && counter < window) {
    // The level is held at 0 during the slide-in and set to 1 on the window's last step, 49 or 99.
    // From the next step on the counter is past the window, so nothing here resets the level and
    // the dissolve runs on, whatever the game mode.
    subtitle.level = counter == window - 1 ? 1.0 : 0.0;
  }
  // Keeps the level before this frame's decrement, so that the opacity drawn matches the wave
  // built from the same level below.
  subtitle.shownLevel = subtitle.level;
  if (!(subtitle.level > 0.0)) return;
  ctx.subtitleState() = DissolveWave(subtitle.level);
  // About fifty steps take the level from 1 to 0. The first frame shows 1.0, the second 0.98,
  // which is opacity 249.
  subtitle.level -= 0.02;
  if (subtitle.level > 0.0) return;
  // The dissolve's last step is too faint to show; the picture goes with it.
  subtitle.level = 0.0;
  subtitle.shownLevel = 0.0;
  int& picture = ctx.stagePictures().subtitle;
  if (picture != -1) Graphic::Release(&picture);
  // Back to idle, or the counter would go on rising after the picture is gone.
  counter = 0;
}

void SubTitle::draw(ICtxDraw& ctx) {
  const Stage::SubtitleState& subtitle = ctx.stageData().gimmicks.subtitle;
  const int counter = subtitle.counter;
  const int picture = ctx.stagePictures().subtitle;
  // A picture of -1 means none is loaded, so its size must not be asked for.
  if (picture == -1 || !Drawn()) return;
  int width = 0;
  int height = 0;
  KitGetImageSize(picture, &width, &height);

  const int window = SubTitleWindow(subtitle);
  if (State().stage.gameMode == GameMode::Ready && counter > 0 && counter < window) {
    // 32 pixels a step, stopping at 640 on step 20. The upper half's centre moves from 960 left to
    // 320 and the lower half's from -320 right to 320, so the halves meet mid-screen. For a width
    // of 200 both end at x = 220.
    const int slide = std::min(counter * 32, kScreenWidth);
    Draw::RectGraph(0, 0, width, height / 2, 960 - width / 2 - slide, 240 - height / 2, picture, 1, 0, 0);
    Draw::RectGraph(0, height / 2, width, height, slide - width / 2 - 320, 240, picture, 1, 0, 0);
    const int flash = (counter - 25) * 32;
    if (!subtitle.longWindow && flash > 0) {
      // Only the short window flashes, from step 26 with alpha 32. Step 33 reaches 256 and is
      // capped at 255; from step 44 (608) it fades as 855 - 608 = 247, down to 87 at step 49, the
      // last of the window.
      const int alpha = flash < 600 ? std::min(flash, 255) : std::max(855 - flash, 0);
      Draw::SetBlend(alpha, ALPHA_ADD);
      Draw::RectGraph(0, 0, width, height, 320 - width / 2, 240 - height / 2, picture, 1, 0, 0);
      Draw::ResetBlend();
    }
  }

  // Reads shownLevel, not level, which AdvanceSubTitle has already lowered for the next frame. On
  // the window's last step this draws on top of the joined halves.
  const double level = subtitle.shownLevel;
  if (!(level > 0.0)) return;
  Draw::SetBlend(static_cast<int>(level * 255.0), ALPHA_NORMAL);
  Draw::WaveRect(&ctx.subtitleState(), 320 - width / 2, 240 - height / 2, picture, 0, 0, width, height, 1);
  Draw::ResetBlend();
}

// ---- the backdrops of the scenes outside stage play -----------------------

void DemoMapChip::draw(ICtxDraw& ctx) {
  // The second player kind with long layer id 0 wraps at 1280, twice the screen width; all other
  // cases wrap at 640.
  const bool wide = State().player.kind == PlayerKind::Second && ctx.backgroundLayers().longLayer.id == 0;
  // The distance from the background origin, worked out in double before it becomes an int: scroll
  // -100 with origin 20 gives -120.
  const int offset = Background::ClampToInt(static_cast<double>(Scroll::XInt()) - State().stage.drawValues.backgroundOrigin.x);
  routines().drawWrapScrollX(ctx, wide ? 1280 : kScreenWidth, Scroll::Y(), offset, ctx.quakeOffsetX(),
                             ctx.quakeOffsetY());
}

// Passes zero offsets, so a quake does not move this one.
void DemoPlayerEventDefault::draw(ICtxDraw& ctx) { routines().demoPlayerEvent(ctx, 0, 0); }

}  // namespace YMB
