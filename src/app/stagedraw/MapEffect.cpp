/*
 * Draws the scenery and weather effects that go with each map layer, from the cliff in layer -1 to
 * the timer and score in layer 3. MapEffect picks the layer, and effects whose stage flag is off
 * return before they open a filtered item, so every begin here keeps its EndItem. Many positions
 * come from running counters or scroll values wrapped at the screen width, with a picture cut in
 * two pieces to close the wrap. The Advance functions change the fades, the cloud height and the
 * wave position, which the drawing reads from the stage fields.
 */
#include "app/stagedraw/MapEffect.h"

#include <algorithm>
#include <cmath>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/WaveRect.h"
#include "app/stagedraw/MapEffectPanels.h"
#include "app/stagedraw/MapEffectShapes.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

namespace {

using namespace MapEffects;

constexpr int kMirrorBoss = 10400;
// Below stage 10 the bolt is drawn with the middle layer's flash; from stage 10 on it is drawn in
// the long layer and the flash stays alone.
constexpr int kLightningFromStage = 10;
constexpr int kFogAlpha = 102;
constexpr int kWaterTintAlpha = 102;
constexpr Source kHighCloudSource{0, 0, 256, 180};
constexpr Source kBandSource{0, 0, 256, 192};
constexpr Source kBandSourceTall{0, 0, 256, 204};
constexpr int kWaveSpeed = 8;

// The y of a picture that belongs to this room while the rooms slide
// vertically: the room below in mode 10, the room above in mode 9.
int RoomTop(int offsetY) {
  if (CurrentGameMode() == GameMode::TransitionDown) return offsetY;
  if (CurrentGameMode() == GameMode::TransitionUp) return offsetY - kRoomHeight;
  return 0;
}

bool KindUsesHighCloudFade() {
  const PlayerKind kind = State().player.kind;
  return kind == PlayerKind::Second || kind == PlayerKind::Third;
}

// The fixed alphas are the factors on the 0..255 scale: 0.6 gives 153, and 0.7 gives 178.5, cut to
// 178. Kinds Second and Third fade in through highCloudFade instead.
void HighCloudBlend(const StageDrawFields& fields, float factor, int kindZeroAlpha) {
  if (KindUsesHighCloudFade()) {
    SetBlendAlpha(ALPHA_NORMAL, factor * fields.highCloudFade);
  } else {
    SetBlend(kindZeroAlpha, ALPHA_NORMAL);
  }
}

// --- Layer -1 ---------------------------------------------------------------

void EndingCliff(StageDrawContext& world, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.cliff[0] == 0 && fields.cliff[1] == 0) return;
  // Half of the position, wrapped at 640: with p 200, columns 199..639 start at x 0 and columns
  // 0..199 at x 440, so the pieces overlap by one column.
  const int p = Truncate(State().stage.drawValues.effectCounters.cliffPosition * 0.5f) % kScreenWidth;
  const int y = RoomTop(offsetY);
  const int picture = world.stagePictures().cliff;
  Columns(picture, p - 1, kScreenWidth, 0, kScreenHeight, 0, y);
  Columns(picture, 0, p, 0, kScreenHeight, kScreenWidth - p, y);
}

void LongMirror(StageDrawContext& world, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.longMirror[0] == 0 && fields.longMirror[1] == 0) return;
  const BackgroundLayer& longLayer = world.backgroundLayers().longLayer;
  const Enemy::BossView& boss = State().enemy.currentBoss;
  const int mirror = State().stage.drawValues.effectCounters.mirror;
  // The wavy mirror replaces the scrolling one only while this boss lives and its life has fallen
  // to cruelLife or below.
  if (world.isBossAlive() && boss.kind == kMirrorBoss && boss.cruelLife >= boss.life && boss.life > 0) {
    WaveRecord wave{.enabled = 1, .baseAmplitude = 50, .frequency = 1.0f, .bandHeight = 2, .speed = 400.0f,
                    .alternate = 1};
    // Moves the seam and wraps at 540: mirror 10 gives 160, so the picture's right end from column
    // 379 starts at x 100 and its beginning at x 261.
    const int o = 16 * mirror % 540;
    WaveRect(&wave, 100, 0, longLayer.picture, 539 - o, 0, 548, kScreenHeight, 0);
    WaveRect(&wave, o + 101, 0, longLayer.picture, 0, 0, 547 - o, kScreenHeight, 0);
    return;
  }
  const int picture = fields.longMirror[0] != 0 ? longLayer.picture : longLayer.secondPicture;
  // abs keeps w in 0..639 for a negative scroll: scrollX -800 and mirror 40 give 100 + 20 = 120,
  // so columns 519..639 fill x 0..120 and columns 0..518 follow from 121.
  const int w =
      (std::abs(Truncate(State().stage.drawValues.scrollX * 0.125) % kScreenWidth) + mirror / 2) % kScreenWidth;
  const int y = RoomTop(offsetY);
  Columns(picture, 639 - w, kScreenWidth, 0, kScreenHeight, 0, y);
  Columns(picture, 0, 639 - w, 0, kScreenHeight, w + 1, y);
}

// --- Layer 0 ----------------------------------------------------------------

// The long layer's extra vertical offset, moving toward the entered room's
// value while the rooms slide vertically. The quotients are taken in floating
// point: in integers a difference beyond 512 would make the divisor 0.
int HighCloudShift(StageDrawContext& world, int offsetY) {
  const LongLayerOffset& offset = world.backgroundLayers().longOffset;
  if (!offset.inUse) return 0;
  const int a = offset.current;
  const int b = offset.entering;
  if (CurrentGameMode() == GameMode::TransitionUp) {
    // A difference of 0 becomes 1 so that it is not used as a divisor. Going up from 100 to 36,
    // the shift is 100 at offset 0, 36 + 256 / 8 = 68 at offset 256 and 36 at offset 512.
    const int difference = a - b == 0 ? 1 : a - b;
    return b + Truncate((kRoomHeight - offsetY) / (static_cast<double>(kRoomHeight) / difference));
  }
  if (CurrentGameMode() == GameMode::TransitionDown) {
    const int difference = b - a == 0 ? 1 : b - a;
    // The offset runs negative on the way down, so subtracting the quotient moves a toward b,
    // reaching it at -512.
    return a - Truncate(offsetY / (static_cast<double>(kRoomHeight) / difference));
  }
  return a;
}

void HighClouds(StageDrawContext& world, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.highCloud == 0) return;
  BeginFiltered();
  HighCloudBlend(fields, 0.6f, 153);
  const int h = HighCloudShift(world, offsetY);
  const int n = WorldCounter();
  const int picture = world.stagePictures().highCloud;
  Pair(picture, kHighCloudSource, -(3 * n % kScreenWidth), 100 - h, 780 - h);
  if (BossLastPhase(world)) Pair(picture, kHighCloudSource, -(6 * n % kScreenWidth), 100 - h, 780 - h);
  EndItem();
}

void PerspectiveLines(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.perspectiveLines == 0) return;
  BeginFiltered();
  const int n = WorldCounter();
  const int picture = world.stagePictures().perspective;
  for (int k = 0; k < 6; ++k) {
    // Six strips run 8 counts apart in a 48-count cycle, so they are spread evenly. Each starts at
    // m 0 with alpha 0, which hides its appearance, then grows wider and brighter: m 20 gives x
    // -800 and width 2240.
    const int m = (8 * k + n) % 48;
    SetBlendAlpha(ALPHA_ADD, static_cast<float>(m / 47.0 * fields.perspectiveFade));
    StretchRectGraph(-40 * m, 200 - 10 * m, kScreenWidth + 80 * m, 80 + 5 * m, 0, 40 * k, 320, 40 * k + 40, picture,
                     1, 0, 0);
    StretchRectGraph(-40 * m, 200 + 5 * m, kScreenWidth + 80 * m, 240 + 5 * m, 0, 200 - 40 * k, 320,
                     240 - 40 * k, picture, 1, 0, 0);
  }
  EndItem();
}

void Bolt(StageDrawContext& world) {
  if (world.isScrolling()) return;
  const LightningBolt& bolt = world.stageFields().bolt;
  StretchRectGraph(bolt.x, bolt.y, bolt.width, bolt.height, 32 * bolt.column, 0, 32 * bolt.column + 32, 64,
                   world.stagePictures().lightningBolt, 1, 0, 0);
}

// One light value drives either the lightning or the fog band; keepDrawingWhileFaded chooses, so
// the two tests are never true together.
bool LightningShown(const StageDrawFields& fields) { return fields.light > 0.0f && fields.keepDrawingWhileFaded == 0; }
bool FogBandShown(const StageDrawFields& fields) { return fields.light > 0.0f && fields.keepDrawingWhileFaded != 0; }

void LongLayer(StageDrawContext& world, int offsetX, int offsetY) {
  HighClouds(world, offsetY);
  PerspectiveLines(world);
  const StageDrawFields& fields = world.stageFields();
  // Mode 1 leaves the band to the short layer, which draws it after its clouds and tints.
  if (fields.fogBandMode != 1 && FogBandShown(fields)) FogBand(world, 0, 8.0f, offsetX, offsetY);
  if (State().stage.number >= kLightningFromStage && LightningShown(fields)) {
    BeginFiltered();
    SetBlendAlpha(ALPHA_ADD, fields.light);
    Bolt(world);
    EndItem();
  }
}

// --- Layer 1 ----------------------------------------------------------------

void CloudBandPair(int picture, int x, int offsetY) {
  // In both directions the upper room's band is the tall one: it must span the 512-pixel room
  // height, not the 480-pixel screen, or 32 rows between the rooms would stay bare. At offset 200
  // going up, the bands cover -312..199 and 200..679.
  switch (CurrentGameMode()) {
    case GameMode::TransitionUp:
      Pair(picture, kBandSource, x, offsetY, offsetY + kScreenHeight);
      Pair(picture, kBandSourceTall, x, offsetY - kRoomHeight, offsetY);
      return;
    case GameMode::TransitionDown:
      Pair(picture, kBandSourceTall, x, offsetY, offsetY + kRoomHeight);
      Pair(picture, kBandSource, x, offsetY + kRoomHeight, offsetY + 992);
      return;
    default:
      Pair(picture, kBandSource, x, 0, kScreenHeight);
  }
}

void CloudBands(StageDrawContext& world, int offsetX, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.cloudBand == 0 || fields.verticalFold != 0) return;
  BeginFiltered();
  const int counter = State().stage.drawValues.effectCounters.cloudBand;
  const int base = FogBase(offsetX);
  const int picture = world.stagePictures().cloudBand;
  SetBlend(255, ALPHA_NORMAL);
  CloudBandPair(picture, -((counter - base) % kScreenWidth), offsetY);
  SetBlend(127, ALPHA_NORMAL);
  CloudBandPair(picture, -((3 * counter - base) % kScreenWidth), offsetY);
  EndItem();
}

void LightningFlash(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  if (!LightningShown(fields)) return;
  BeginFiltered();
  SetBlendAlpha(ALPHA_ADD, fields.light);
  OverScreen(State().graphics.whitePicture);
  if (State().stage.number < kLightningFromStage) Bolt(world);
  EndItem();
}

void Fog(StageDrawContext& world, int offsetX, int offsetY) {
  if (world.stageFields().fog == 0) return;
  BeginFiltered();
  SetBlend(kFogAlpha, ALPHA_NORMAL);
  const int t = -((State().stage.drawValues.effectCounters.fog - FogBase(offsetX)) % kScreenWidth);
  const int y = RoomTop(offsetY);
  Pair(world.stagePictures().fog, kBandSource, t, y, y + kScreenHeight);
  EndItem();
}

bool WavesShown(const StageDrawFields& fields) { return fields.risingWaves[0] != 0 || fields.risingWaves[1] != 0; }

// The waves' top during a vertical room transition follows the sliding room.
int WavesY(int offsetY) {
  // The waves go with the entered room: going down they start a room height below the screen top
  // and reach 0 at offset -512; going up they start at -512 and reach 0 at offset 512.
  if (CurrentGameMode() == GameMode::TransitionDown) return offsetY + kRoomHeight;
  if (CurrentGameMode() == GameMode::TransitionUp) return offsetY - kRoomHeight;
  return 0;
}

void Waves(StageDrawContext& world, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  if (!WavesShown(fields)) return;
  int x = Truncate(-fields.wavePosition) % kScreenWidth;
  // The remainder takes the dividend's sign, so this lifts x into 1..640: a wave position of 100
  // gives -100, then 540, and 0 gives 640.
  if (x < 1) x += kScreenWidth;
  RisingWaves(world, WavesY(offsetY), fields.flickerAfterMiddle * fields.risingWaveAlpha, x);
}

void MiddleLayer(StageDrawContext& world, int offsetX, int offsetY) {
  CloudBands(world, offsetX, offsetY);
  RainDrops(world, 0, offsetX, offsetY);
  LightningFlash(world);
  Fog(world, offsetX, offsetY);
  Panels::HurryBlocks(world);
  Waves(world, offsetY);
  const StageDrawFields& fields = world.stageFields();
  for (int band = 0; band < 4; ++band) {
    if (fields.sideBands[static_cast<std::size_t>(band)] != 0) SideBands(world, band / 2, band % 2 == 1, offsetX, offsetY);
  }
}

// --- Layer 2 ----------------------------------------------------------------

void RedFog(StageDrawContext& world, int offsetX) {
  if (world.stageFields().redFog == 0) return;
  BeginFiltered();
  SetBlend(kFogAlpha, ALPHA_NORMAL);
  const int o = (State().stage.drawValues.effectCounters.fog - FogBase(offsetX)) % kScreenWidth;
  const int picture = world.stagePictures().fogRed;
  // Two fog sheets cross, one moving left and one right as o grows: at o 200 they are drawn at x
  // -200 and 440, and at 200 and -440.
  for (const int x : {-o, kScreenWidth - o, o, o - kScreenWidth}) {
    StretchRectGraph(x, 0, kScreenWidth, kScreenHeight, 0, 0, 256, 192, picture, 1, 0, 0);
  }
  EndItem();
}

void Overlay(int picture, float alpha) {
  SetBlendAlpha(ALPHA_NORMAL, alpha);
  OverScreen(picture);
  ResetBlend();
}

void Fades(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  const int fade = State().graphics.fadePanel;
  const float level = State().player.record.overlayFade;
  if (level > 0.0f) {
    // With keepDrawingWhileFaded, full light takes a quarter off the panel; without it, a level of
    // 1 or more draws no panel here.
    if (fields.keepDrawingWhileFaded != 0) Overlay(fade, level * (1.0f - 0.25f * fields.light));
    else if (level < 1.0f) Overlay(fade, level);
  }
  if (fields.darkAlpha > 0.0f) {
    // Light thins the darkness unless the band is in mode 1: darkAlpha 0.8 with light 0.5 gives
    // 0.2, in mode 1 it gives 0.4.
    const float alpha = fields.fogBandMode == 1 ? 0.5f * fields.darkAlpha
                                                : (1.0f - fields.light) * 0.5f * fields.darkAlpha;
    Overlay(fade, alpha);
  }
  const int white = State().graphics.whitePicture;
  if (fields.whiteAlpha > 0.0f) Overlay(white, fields.whiteAlpha);
  if (fields.whiteFlash > 0.0f) Overlay(white, fields.whiteFlash);
}

// The fades come last so that they cover the flare, red fog and shot effect as well.
void ChipEffects(StageDrawContext& world, int offsetX) {
  LensFlare(world);
  RedFog(world, offsetX);
  ShotEffect(world, kShotEffectFront);
  Fades(world);
}

// --- Layer 3 ----------------------------------------------------------------

void Curtain(StageDrawContext& world, int quakeX, int quakeY) {
  // Beyond 325 both pieces are empty; the bound keeps a script's value from
  // overflowing the columns.
  const int w = std::min(world.stageFields().curtainWidth, kScreenWidth);
  if (w <= 0) return;
  const int picture = world.stagePictures().shortEffect;
  // The pieces part from the middle: at w 100 the left one ends at column 225 and the right one
  // begins at 415, leaving 190 open.
  Columns(picture, 0, 325 - w, 0, kScreenHeight, quakeX, quakeY);
  Columns(picture, w + 315, kScreenWidth, 0, kScreenHeight, quakeX + w + 315, quakeY);
}

void WaterCell(StageDrawContext& world, int left, int top, int right, int bottom) {
  StretchRectGraph(left, top, right - left, bottom - top, 0, 32, 32, 64, world.stagePictures().waterChips, 1, 0, 0);
}

void WaterTints(StageDrawContext& world, int offsetX, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  const GameMode mode = CurrentGameMode();
  if (fields.waterTint[0] != 0) {
    SetBlend(kWaterTintAlpha, ALPHA_NORMAL);
    if (InHorizontalTransition()) {
      WaterCell(world, offsetX, 0, offsetX + kScreenWidth, kScreenHeight);
    } else if (mode == GameMode::TransitionUp) {
      // Two translucent tints would show a darker strip where they overlap, so the 16-row margin
      // above this room is added only when the other room has no water.
      WaterCell(world, 0, fields.waterTint[1] != 0 ? offsetY : offsetY - 16, kScreenWidth, kRoomHeight);
    } else if (mode == GameMode::TransitionDown) {
      WaterCell(world, 0, 0, kScreenWidth, offsetY + kRoomHeight);
    } else {
      WaterCell(world, 0, 0, kScreenWidth, kScreenHeight);
    }
    ResetBlend();
  }
  if (fields.waterTint[1] != 0) {
    SetBlend(kWaterTintAlpha, ALPHA_NORMAL);
    if (mode == GameMode::TransitionUp) {
      WaterCell(world, 0, 0, kScreenWidth, offsetY);
    } else if (mode == GameMode::TransitionDown) {
      // The same margin for the lower room: 496 is 16 rows above its edge at 512, used when the
      // upper room has no water.
      WaterCell(world, 0, fields.waterTint[0] == 0 ? offsetY + 496 : offsetY + kRoomHeight, kScreenWidth,
                kRoomHeight);
    } else {
      WaterCell(world, 0, 0, kScreenWidth, kScreenHeight);
    }
    ResetBlend();
  }
}

void DepthFog(StageDrawContext& world, int offsetX) {
  const StageDrawFields& fields = world.stageFields();
  float alpha = 0.0f;
  // The flag wins over the separate alpha; its fog is full at offset 0 and thins to 0.36 at -640.
  if (fields.depthFog != 0) alpha = 1.0f + 0.001f * static_cast<float>(offsetX);
  else if (fields.depthFogAlpha > 0.0f) alpha = fields.depthFogAlpha;
  else return;
  BeginFiltered();
  SetBlendAlpha(ALPHA_NORMAL, alpha);
  const int x = -((State().stage.drawValues.effectCounters.fog - FogBase(offsetX)) % kScreenWidth);
  Pair(world.stagePictures().fog, kBandSource, x, 0, kScreenHeight);
  EndItem();
}

void WaterBand(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.flicker == 0) return;
  BeginFiltered();
  SetBlendAlpha(ALPHA_ADD, fields.flickerValue * fields.waterBandAlpha);
  const int v = -(Truncate(-State().stage.drawValues.scrollX) % kScreenWidth);
  // Six frames of 72 rows, each held for 8 counts: count 20 gives frame 2 and rows 146..215.
  const int top = 72 * (WorldCounter() / 8 % 6) + 2;
  Pair(world.stagePictures().waterBand, {0, top, 256, top + 70}, v, 305, 481);
  EndItem();
}

void ShortScroll(StageDrawContext& world, int offsetX) {
  if (world.stageFields().shortScroll == 0) return;
  SetBlend(255, ALPHA_ADD);
  const int picture = world.stagePictures().shortEffect;
  constexpr int kTop = 240;
  if (State().stage.number == 1) {
    Columns(picture, 0, kScreenWidth, 0, kTop, 0, kTop);
  } else {
    // Moves two pixels per pixel of offset, and the sign picks the split. Offset 100 gives w 200,
    // so columns 440..639 come first and 0..439 follow from x 200; offset -100 puts columns
    // 200..639 first and 0..199 at x 440.
    const int w = Truncate(2.0 * offsetX) % kScreenWidth;
    if (w >= 1) {
      Columns(picture, kScreenWidth - w, kScreenWidth, 0, kTop, 0, kTop);
      Columns(picture, 0, kScreenWidth - w, 0, kTop, w, kTop);
    } else {
      Columns(picture, -w, kScreenWidth, 0, kTop, 0, kTop);
      Columns(picture, 0, -w, 0, kTop, kScreenWidth + w, kTop);
    }
  }
  ResetBlend();
}

void NearHighClouds(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.highCloud == 0) return;
  BeginFiltered();
  HighCloudBlend(fields, 0.7f, 178);
  const int h = fields.highCloudHeight;
  const int n = WorldCounter();
  const int picture = world.stagePictures().highCloud;
  // x rises from -640 to below 0, so these clouds drift right, against the far ones.
  Pair(picture, kBandSource, 8 * n % kScreenWidth - kScreenWidth, h, h + 200);
  if (BossLastPhase(world)) {
    // Each added pair is faster and thinner and lies within the one before: heights 200, 140 and
    // 80.
    Pair(picture, kBandSource, 16 * n % kScreenWidth - kScreenWidth, h + 32, h + 172);
    Pair(picture, kBandSource, 24 * n % kScreenWidth - kScreenWidth, h + 64, h + 144);
  }
  EndItem();
}

void ShortLayer(StageDrawContext& world, int quakeX, int quakeY, int offsetX, int offsetY) {
  Curtain(world, quakeX, quakeY);
  RainDrops(world, 1, offsetX, offsetY);
  WaterTints(world, offsetX, offsetY);
  DepthFog(world, offsetX);
  WaterBand(world);
  ShortScroll(world, offsetX);
  NearHighClouds(world);
  // From here each overlay covers what was drawn before it; the hurry text, timer and score come
  // last so that neither darkness nor white covers them.
  const float darkening = State().player.sequenceDarkening;
  if (darkening > 0.0f) Overlay(State().graphics.fadePanel, darkening);
  const StageDrawFields& fields = world.stageFields();
  if (fields.fogBandMode == 1 && FogBandShown(fields)) FogBand(world, 1, 0.8f, offsetX, offsetY);
  if (fields.allWhiteAlpha > 0.0f) Overlay(State().graphics.whitePicture, fields.allWhiteAlpha);
  if (fields.hurry != 0) Panels::HurryText(world);
  if (fields.timer != 0) Panels::Timer(world);
  if (fields.scoreDisplay != 0) Panels::Score(world);
}

}  // namespace

void AdvanceLongEffects(StageDrawContext& world) {
  StageDrawFields& fields = world.stageFields();
  // Each call adds a hundredth, so a fade from 0 takes about 100 calls, and the perspective fade
  // about 50; the cap keeps both factors within 1.
  if (fields.highCloud != 0 && KindUsesHighCloudFade()) fields.highCloudFade = std::min(1.0f, fields.highCloudFade + 0.01f);
  if (fields.perspectiveLines != 0) fields.perspectiveFade = std::min(1.0f, fields.perspectiveFade + 0.02f);
}

void AdvanceShortEffects(StageDrawContext& world, int offsetY) {
  StageDrawFields& fields = world.stageFields();
  if (fields.highCloud == 0) return;
  // The near clouds follow the vertical slide of a room transition.
  if (offsetY != 0) {
    // Adds just the change since the last call: offsets 8 and then 16 move the clouds by 8 twice.
    // When the offset returns to 0 the height stays, and the next slide counts from 0.
    fields.highCloudHeight += offsetY - fields.highCloudLastOffset;
    fields.highCloudLastOffset = offsetY;
  } else {
    fields.highCloudLastOffset = 0;
  }
}

void AdvanceMiddleEffects(StageDrawContext& world, int offsetY) {
  StageDrawFields& fields = world.stageFields();
  if (!WavesShown(fields)) return;
  const Stage::DrawValues& values = State().stage.drawValues;
  const double d = values.previousScrollX - values.scrollX;
  // The waves move by half of the scroll step while isScrolling answers true and by a sixth
  // otherwise: a step of 12 gives 6 or 2.
  fields.wavePosition += world.isScrolling() ? d * 0.5 : d / 6.0;
  AdvanceRisingWaves(WavesY(offsetY), kWaveSpeed);
}

// The quake offsets reach only the curtain in the short layer; the other effects here are drawn
// without them.
void MapEffect(StageDrawContext& world, MapEffectLayer layer, int quakeX, int quakeY, int offsetX, int offsetY) {
  switch (layer) {
    case MapEffectLayer::LongLong:
      EndingCliff(world, offsetY);
      LongMirror(world, offsetY);
      return;
    case MapEffectLayer::Long:
      LongLayer(world, offsetX, offsetY);
      return;
    case MapEffectLayer::Middle:
      MiddleLayer(world, offsetX, offsetY);
      return;
    case MapEffectLayer::Chip:
      ChipEffects(world, offsetX);
      return;
    case MapEffectLayer::Short:
      ShortLayer(world, quakeX, quakeY, offsetX, offsetY);
      return;
  }
}

}  // namespace YMB::Draw
