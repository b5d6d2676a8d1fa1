/*
 * Advances and draws one scrolling background layer at a time. AdvanceMapLayer belongs to the
 * display step: it moves the cross-fade, the special position and the flicker and leaves results
 * in layerDisplay, which MapLayer reads, so a layer must be advanced before it is drawn. Both
 * build a Layer with Describe. Without a transition, MapLayerPicture picks the boss picture and
 * wraps it; in a room transition, MapLayerScroll draws the picture being left and
 * MapLayerScrollSecond the one coming in. Most draws split a picture at its wrap and leave empty
 * parts to Piece.
 */
#include "app/stagedraw/MapLayer.h"

#include <algorithm>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/RowEffects.h"
#include "app/draw/WaveRect.h"
#include "app/draw/WorkScreens.h"
#include "app/stagedraw/LayerFlicker.h"
#include "app/stagedraw/MapEffectShapes.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

constexpr int kWrapHeight = 512;  // a vertically looping picture
constexpr int kScreenWidth = Graphic::kScreenWidth;
constexpr int kScreenHeight = Graphic::kScreenHeight;
constexpr int kEndingSourceHeight = 420;
constexpr int kEndingIncomingId = 420;
constexpr float kCrossFadeStep = 0.02f;
constexpr float kMiddleAlphaUnused = 1.5f;
constexpr double kFoldSpeed = 300.0;

// Boss kinds whose last phase turns the long layer to its second picture.
constexpr int kBossesLastPhase[] = {10200, 10500, 10800};
constexpr int kBossesLastPhaseAlive[] = {10600, 10900, 11200};
constexpr int kBossCrossFade = 11500;
constexpr int kBossCruel = 12600;
constexpr int kStageWithoutBossPictures = Stage::kRematchStage;
constexpr int kStageSpecialAtRateOne = 17;

// The remainder keeps the sign of value, so Mod(-700, 640) is -60; the column splits below depend
// on that sign. A zero divisor gives 0.
int Mod(int value, int divisor) { return divisor == 0 ? 0 : value % divisor; }
// Used for source rows, which must not be negative: -100 in 512 becomes 412.
int NonNegativeMod(int value, int divisor) {
  const int rest = Mod(value, divisor);
  return rest < 0 ? rest + divisor : rest;
}
// Rates divide the scroll, so a rate of 2 moves a layer at half speed; 0 is taken as 1 to keep the
// division defined.
float UsableRate(float rate) { return rate == 0.0f ? 1.0f : rate; }
using MapEffects::Truncate;

// The middle-long layer has no record, and the other functions recognise it by this nullptr.
BackgroundLayer* LayerOf(StageDrawContext& world, LayerKind kind) {
  BackgroundLayerRecord& layers = world.backgroundLayers();
  switch (kind) {
    case LayerKind::Long: return &layers.longLayer;
    case LayerKind::Middle: return &layers.middleLayer;
    case LayerKind::Short: return &layers.shortLayer;
    case LayerKind::MiddleLong: break;
  }
  return nullptr;
}

void Clip(int left, int right) { KitSetDrawArea(left, 0, right, kScreenHeight); }
void Unclip() {
  if (System::IsFrameDrawn()) KitSetDrawArea(0, 0, kScreenWidth, kScreenHeight);
}
// A skipped frame leaves the draw area alone, here and in Unclip, so the two stay a pair.
void ClipIfDrawn(int left, int right) {
  if (System::IsFrameDrawn()) Clip(left, right);
}

// One wave-rect piece by its source columns and rows; an empty one (the seam
// of an unshifted wrap) makes no call.
void Piece(WaveRecord* wave, int x, int y, int picture, int left, int right, int top, int bottom, int transparent) {
  if (right <= left || bottom <= top) return;
  WaveRect(wave, x, y, picture, left, top, right, bottom, transparent);
}

bool WaveOn(const WaveRecord* wave) { return wave != nullptr && wave->enabled != 0; }

// A snapshot for one call, except that record and wave point into the world. The picture is
// already the current animation frame, so it can differ from record->picture.
struct Layer {
  LayerKind kind;
  BackgroundLayer* record;  // nullptr for the middle-long layer
  int id;
  int picture;
  int width;
  float rate;
  WaveRecord* wave;
  int transparent;
};

Layer Describe(StageDrawContext& world, LayerKind kind) {
  BackgroundLayer* record = LayerOf(world, kind);
  const StageDrawFields& fields = world.stageFields();
  const bool cliff = fields.cliff[0] != 0 || fields.cliff[1] != 0;
  if (record == nullptr) {
    const int ending = world.backgroundLayers().endingPicture;
    // The ending picture acts as a 640-wide layer at rate 1 without a wave. Its id is 0 outside
    // the ending, which MapLayerScroll takes as nothing to draw.
    return {kind, nullptr, fields.ending ? kEndingIncomingId : 0, ending, kScreenWidth, 1.0f, nullptr, 1};
  }
  // Only the long layer is drawn without transparency, and only while both cliff entries are 0.
  const int transparent = kind == LayerKind::Long && !cliff ? 0 : 1;
  return {kind,         record, record->id, AnimatedLayerGraph(world, record->id, record->picture), record->width,
          record->rate, &record->wave, transparent};
}

// Step 2 of a layer's picture: the bosses' last phases.
struct BossChoice {
  int picture;
  int replaced = -1;       // drawn over the choice while the cross-fade runs
  float crossFade = 0.0f;
};

// The current boss is in the phase whose pictures the layers show.
bool BossPicturesShown(StageDrawContext& world) {
  const Enemy::BossView& boss = State().enemy.currentBoss;
  return world.isBossAlive() && boss.cruelLife >= boss.life && State().stage.number != kStageWithoutBossPictures;
}

// Boss 11500's cross-fade moves with the long layer, towards the second
// picture while gravity is reversed and back while it is not.
void StepCrossFade(StageDrawContext& world, const Layer& layer) {
  // The steps of the other layers come through here too; letting in the long layer alone keeps the
  // fade at one step of 0.02 per display step, about 50 from end to end.
  if (layer.kind != LayerKind::Long || layer.record == nullptr) return;
  if (!BossPicturesShown(world) || State().enemy.currentBoss.kind != kBossCrossFade) return;
  StageDrawFields& fields = world.stageFields();
  const float step = State().player.record.reversedGravityF ? kCrossFadeStep : -kCrossFadeStep;
  fields.crossFade = std::clamp(fields.crossFade + step, 0.0f, 1.0f);
}

BossChoice ChooseBossPicture(StageDrawContext& world, const Layer& layer) {
  BossChoice choice{layer.picture};
  if (layer.record == nullptr) return choice;
  const Enemy::BossView& boss = State().enemy.currentBoss;
  const bool alive = world.isBossAlive();
  const StageDrawFields& fields = world.stageFields();
  const bool isLong = layer.kind == LayerKind::Long;
  if (BossPicturesShown(world)) {
    const auto in = [&](const auto& kinds) { return std::find(std::begin(kinds), std::end(kinds), boss.kind) != std::end(kinds); };
    // Kinds in the second list also need life left: their picture turns back once life falls below
    // 1, while the first list keeps it for as long as the boss counts as alive.
    if (isLong && (in(kBossesLastPhase) || (in(kBossesLastPhaseAlive) && boss.life >= 1))) {
      choice.picture = layer.record->secondPicture;
    }
    if (boss.kind == kBossCrossFade) {
      // At a fade of 0 nothing is replaced and the normal picture needs a single draw. The short
      // layer takes no part.
      if (fields.crossFade > 0.0f && (isLong || layer.kind == LayerKind::Middle)) {
        choice.replaced = layer.picture;
        choice.picture = layer.record->secondPicture;
        choice.crossFade = fields.crossFade;
      }
    }
  }
  // This case does not go through BossPicturesShown, so it also holds before the last phase and on
  // the rematch stage.
  if (isLong && alive && boss.kind == kBossCruel && boss.cruel == 1 && boss.life >= 1) {
    choice.picture = layer.record->secondPicture;
  }
  return choice;
}

// The special layer takes the place of the wrap.
bool SpecialLayerDrawn(const StageDrawFields& fields, const Layer& layer) {
  // These conditions must match the branches in MapLayerPicture. If they drift apart, the noise is
  // stepped for a layer that is not drawn that way, or is missing for one that is.
  return fields.perspectiveLines == 0 && layer.id != 0 && fields.verticalFold == 0 && fields.specialLongLayer != 0;
}

float SpecialRate(const Layer& layer) {
  return State().stage.number == kStageSpecialAtRateOne ? 1.0f : layer.rate;
}

// The display step's half of a layer shown without a transition: the
// cross-fade, and the special layer's position and noise. The long layer
// moves the position after it drew: the layers after it show the new one.
void AdvancePicture(StageDrawContext& world, const Layer& layer, LayerDisplay& shown) {
  StageDrawFields& fields = world.stageFields();
  // The fade moves first, so that the choice below and the later draw work from the same value.
  StepCrossFade(world, layer);
  if (SpecialLayerDrawn(fields, layer)) {
    const BossChoice choice = ChooseBossPicture(world, layer);
    shown.specialPosition = Truncate(fields.specialPosition);
    shown.noiseShifts = SpecialNoiseShifts(world, choice.picture, layer.record->secondPicture,
                                           shown.specialPosition, SpecialRate(layer));
  }
  // For an animated layer the picture test passes on frame 0, when Describe has kept the record's
  // own picture.
  if (fields.specialLongLayer != 0 && layer.kind == LayerKind::Long && layer.picture == layer.record->picture) {
    fields.specialPosition += fields.specialSpeed;
  }
}

void MapLayerPicture(StageDrawContext& world, const Layer& layer, int x, int y, int baseX, int baseY) {
  const StageDrawFields& fields = world.stageFields();
  const LayerDisplay& shown = fields.layerDisplay[LayerSlot(layer.kind)];
  // Fixed layers ignore the scroll; baseX and baseY still move them.
  if (layer.id >= kFixedLayerId) x = y = 0;
  const BossChoice choice = ChooseBossPicture(world, layer);
  bool blended = false;
  // At a cross-fade of 0.3 the middle layer's second picture is drawn at 0.3 and the old one over
  // it at 0.7. The long layer sets no alpha for its second picture; only the old one on top fades.
  if (choice.replaced != -1 && layer.kind == LayerKind::Middle) {
    SetBlendAlpha(ALPHA_NORMAL, choice.crossFade);
    blended = true;
  }
  // Set after the cross-fade's alpha, so a middle alpha in use replaces it and does not multiply
  // with it. Values from 1.5 up mean that none is in use.
  if (layer.kind == LayerKind::Middle && fields.middleAlpha < kMiddleAlphaUnused) {
    SetBlendAlpha(ALPHA_NORMAL, fields.middleAlpha);
    blended = true;
  }
  const bool verticalLoop = fields.scrollY != 0;
  if (fields.perspectiveLines == 0 && layer.id != 0) {
    if (fields.verticalFold != 0) {
      WaveScreen(kFoldSpeed, choice.picture);
    } else if (fields.specialLongLayer == 0) {
      MapLayerWrap(layer.wave, choice.picture, layer.transparent, true, x, y, layer.rate, layer.width, baseX, baseY,
                   verticalLoop);
    } else {
      MapLayerSpecial(world, choice.picture, layer.record->secondPicture, shown.specialPosition, SpecialRate(layer),
                      shown.noiseShifts);
    }
  }
  if (choice.replaced != -1) {
    SetBlendAlpha(ALPHA_NORMAL, 1.0f - choice.crossFade);
    MapLayerWrap(layer.wave, choice.replaced, layer.kind == LayerKind::Long ? 0 : 1, true, x, y, layer.rate,
                 layer.width, baseX, baseY, verticalLoop);
    blended = true;
  }
  if (blended) ResetBlend();
}

// The long layer's extra vertical offset of this room and of the next.
struct ExtraOffset {
  bool inUse;
  int current;   // A
  int entering;  // B
};

ExtraOffset LongOffset(StageDrawContext& world, const Layer& layer) {
  const LongLayerOffset& offset = world.backgroundLayers().longOffset;
  // Without an offset in use, current is 0 but entering is still passed on, so callers have to
  // look at inUse first.
  if (layer.kind != LayerKind::Long || !offset.inUse) return {false, 0, offset.entering};
  return {true, offset.current, offset.entering};
}

// B + (512 - v) / (512 / (A - B)) rows in mode 9, A - v / (512 / (B - A)) in
// mode 10: in floating point, so that a difference beyond 512 does not turn
// the inner quotient into 0.
int SlidingTop(GameMode mode, int v, const ExtraOffset& extra) {
  if (mode == GameMode::TransitionUp) {
    // Equal offsets count as 1 apart to avoid a division by zero. With A 64, B 0 and v 128 the
    // divisor is 8 and the top is 0 + 384 / 8 = 48; v 0 gives A and v 512 gives B.
    const int difference = extra.current - extra.entering == 0 ? 1 : extra.current - extra.entering;
    return extra.entering + Truncate((kWrapHeight - v) / (static_cast<double>(kWrapHeight) / difference));
  }
  const int difference = extra.entering - extra.current == 0 ? 1 : extra.entering - extra.current;
  // Here v runs negative: with A 64, B 0 and v -128 the divisor is -8 and the top is 64 - 16 = 48;
  // v -512 gives B.
  return extra.current - Truncate(v / (static_cast<double>(kWrapHeight) / difference));
}

struct Transition {
  GameMode mode;
  int x;  // the layer's offsets
  int y;
  int p;  // x mod 640
};

// Splits the picture where its horizontal wrap falls. At width 640 and em 100, columns 540 to 640
// go to x 0 and columns 0 to 540 to x 100; at em -100, columns 100 to 640 go to x 0 and columns 0
// to 100 to x 540. While a wave is on, w moves the piece that starts at column 0 one pixel left,
// so that it overlaps the seam.
void ColumnPiecesVertical(const Layer& layer, int picture, int a, int em, int h0, int w, int y, int rowsShort,
                          int top) {
  if (h0 > 0) {
    Piece(layer.wave, em - w, y, picture, 0, a - em, top, rowsShort, layer.transparent);
    Piece(layer.wave, 0, y, picture, a - em, a, top, kWrapHeight, layer.transparent);
  } else {
    Piece(layer.wave, 0, y, picture, -em, a, top, kWrapHeight, layer.transparent);
    Piece(layer.wave, a + em - w, y, picture, 0, -em, top, rowsShort, layer.transparent);
  }
}

// The outgoing picture of the room being left.
void MapLayerScroll(StageDrawContext& world, const Layer& layer, const Transition& t, int incoming) {
  if (layer.id == 0 || layer.width < 1) return;
  const int a = layer.width;
  const float rate = UsableRate(layer.rate);
  const int v = t.y;
  const int gm = Mod(t.x, a);
  const int layerX = layer.record != nullptr ? layer.record->x : 0;
  // This is the shift the layer had, at its own rate, when the scroll stood at transitionPosition,
  // while gm is its present shift at full speed. In a sideways transition the picture keeps cm and
  // the whole room slides by gm.
  const int cm = Mod(Truncate((State().stage.drawValues.transitionPosition - layerX) / rate), a);
  const int dm = Mod(layerX, a);
  const int h0 = world.backgroundScroll().x;
  const int em = Mod(Truncate(h0 / rate), a);
  const int w = WaveOn(layer.wave) ? 1 : 0;
  const ExtraOffset extra = LongOffset(world, layer);
  const int rowA = extra.inUse ? extra.current : 0;
  const bool fixed = layer.id >= kFixedLayerId;
  const bool edgeFixed = layer.id == 924 || layer.id == 925;
  const int picture = layer.picture;

  // A fixed picture shared by both rooms stands still through the transition, and
  // MapLayerScrollSecond returns early for it. Ids 924 and 925 also stand still, but a sideways
  // transition cuts them at the edge between the rooms.
  if (edgeFixed || (fixed && layer.id == incoming)) {
    if (edgeFixed && t.mode == GameMode::TransitionLeft) ClipIfDrawn(t.p + 1, kScreenWidth);
    if (edgeFixed && t.mode == GameMode::TransitionRight) ClipIfDrawn(0, t.p + kScreenWidth);
    if (extra.inUse && (t.mode == GameMode::TransitionUp || t.mode == GameMode::TransitionDown)) {
      Piece(layer.wave, 0, 0, picture, 0, a, SlidingTop(t.mode, v, extra), kScreenHeight, 0);
    } else {
      Piece(layer.wave, 0, 0, picture, 0, a, rowA, kScreenHeight, layer.transparent);
    }
    if (edgeFixed) Unclip();
    return;
  }
  const bool isLong = layer.kind == LayerKind::Long;
  switch (t.mode) {
    case GameMode::TransitionLeft:
    case GameMode::TransitionRight: {
      const bool left = t.mode == GameMode::TransitionLeft;
      // Going left at p 200 the old room keeps x 200 to 640; going right at p -200 it keeps 0 to
      // 440. MapLayerScrollSecond clips to the other part.
      ClipIfDrawn(left ? t.p : 0, left ? kScreenWidth : t.p + kScreenWidth);
      if (fixed) {
        if (left) Piece(layer.wave, gm, 0, picture, 0, a - gm, rowA, kScreenHeight, layer.transparent);
        else Piece(layer.wave, 0, 0, picture, -gm, a, rowA, kScreenHeight, layer.transparent);
      } else {
        struct Columns {
          int x, from, to;
        };
        // With width 640 and no wave, going left at gm 100 and cm 40 puts columns 600 to 640 at x
        // 100 and columns 0 to 580 at x 140. Going right at gm -100, cm -40 and dm 0 puts columns
        // 140 to 640 at x 0 and columns 0 to 40 at x 500, which ends at 540, the old room's edge.
        const Columns pieces[2] = {left ? Columns{gm, a - cm, a} : Columns{0, -(cm + gm), a},
                                   left ? Columns{gm + cm - w, 0, a + cm - gm}
                                        : Columns{a + cm + gm - w, 0, -(cm + dm)}};
        // The source row at the top of the screen: at v -100 and rate 1, rows 100 to 512 go to y 0
        // and rows 0 to 100 follow at y 412. A v of 0 needs no second piece.
        const int turn = NonNegativeMod(-Truncate(v / rate), kWrapHeight);
        for (const Columns& piece : pieces) {
          if (v == 0) {
            Piece(layer.wave, piece.x, 0, picture, piece.from, piece.to, 0, kScreenHeight, layer.transparent);
          } else {
            Piece(layer.wave, piece.x, 0, picture, piece.from, piece.to, turn, kWrapHeight, layer.transparent);
            Piece(layer.wave, piece.x, kWrapHeight - turn, picture, piece.from, piece.to, 0, turn, layer.transparent);
          }
        }
      }
      Unclip();
      return;
    }
    case GameMode::TransitionUp:
      if (fixed && isLong) {
        Piece(layer.wave, 0, v, picture, 0, a, rowA, kWrapHeight - v, layer.transparent);
      } else {
        // At v 128 the old picture starts at y 128, and the entering one fills the space above
        // with its rows 384 to 512.
        const int shift = NonNegativeMod(v, kWrapHeight);
        ColumnPiecesVertical(layer, picture, a, em, h0, w, shift, kWrapHeight - shift, 0);
      }
      return;
    case GameMode::TransitionDown:
      if (fixed && isLong) {
        Piece(layer.wave, 0, 0, picture, 0, a, rowA - v, kWrapHeight, layer.transparent);
      } else {
        // At v -128 the old picture is shown from row 128 on, and the first 128 rows of the
        // entering one start at y 384.
        const int top = NonNegativeMod(-v, kWrapHeight);
        ColumnPiecesVertical(layer, picture, a, em, h0, w, 0, kWrapHeight, top);
      }
      return;
    default:
      return;
  }
}

// The picture of the room being entered.
void MapLayerScrollSecond(StageDrawContext& world, const Layer& layer, const Transition& t, int incoming) {
  // Indexes the record's incoming arrays, as IncomingId does, so the transition modes must follow
  // TransitionLeft in the order of those arrays.
  const int direction = ToInt(t.mode) - ToInt(GameMode::TransitionLeft);
  int picture = -1;
  int width = kScreenWidth;
  if (incoming == 0) {
    // The long layer runs on into the next room; the others show nothing there.
    if (layer.kind != LayerKind::Long || layer.id == 0) return;
    picture = layer.picture;
    width = layer.width;
  } else {
    if (incoming >= 924 && incoming <= 926) return;
    // MapLayerScroll has already drawn this shared picture over the whole width.
    if (incoming >= kFixedLayerId && incoming == layer.id) return;
    if (layer.record == nullptr) {
      picture = layer.picture;
    } else {
      picture = layer.record->incomingPicture[static_cast<std::size_t>(direction)];
      if (layer.record->followsScroll) width = layer.record->incomingWidth[static_cast<std::size_t>(direction)];
    }
  }
  if (width < 1) return;
  // A wave shifts rows sideways, so the source range is widened on the right: amplitudes 3 and 2
  // add 2 * 5 + 1 = 11 columns.
  const int extraColumns =
      WaveOn(layer.wave) ? 2 * (layer.wave->baseAmplitude + layer.wave->extraAmplitude) + 1 : 0;
  const ExtraOffset extra = LongOffset(world, layer);
  const int top = extra.inUse && incoming >= kFixedLayerId ? extra.entering : 0;
  const int d = Mod(t.x, width);
  const int v = t.y;
  switch (t.mode) {
    case GameMode::TransitionLeft:
      ClipIfDrawn(0, t.p + 1);
      // At width 640 and d 200, columns 440 to 640 fill x 0 to 200, so the picture's right end
      // meets the old room.
      Piece(layer.wave, 0, 0, picture, width - d, width + extraColumns, top, kScreenHeight, layer.transparent);
      Unclip();
      return;
    case GameMode::TransitionRight:
      ClipIfDrawn(t.p + kScreenWidth, kScreenWidth);
      Piece(layer.wave, d + kScreenWidth, 0, picture, 0, -d + extraColumns, top, kScreenHeight, layer.transparent);
      Unclip();
      return;
    case GameMode::TransitionUp:
      // Only the last 640 columns are used: 640 to 1280 for a width of 1280. At v 0 the first row
      // is at least 512, so the range is empty and Piece draws nothing.
      Piece(layer.wave, 0, 0, picture, width - kScreenWidth, width + extraColumns,
            top + kWrapHeight - NonNegativeMod(v, kWrapHeight), kWrapHeight, layer.transparent);
      return;
    case GameMode::TransitionDown: {
      const int rows = NonNegativeMod(-v, kWrapHeight);
      Piece(layer.wave, 0, kWrapHeight - rows, picture, width - kScreenWidth, width + extraColumns, top, rows,
            layer.transparent);
      return;
    }
    default:
      return;
  }
}

// Shows the long layer's second picture standing still where the new room comes in. Sideways it is
// clipped to that strip; up and down it covers the screen, and the scroll draws that follow go
// over it.
void LongFollowsTransition(StageDrawContext& world, const Transition& t) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.longFollowsTransition == 0 || fields.longFollowSuppressed != 0) return;
  BackgroundLayer& layer = world.backgroundLayers().longLayer;
  const LongLayerOffset& offset = world.backgroundLayers().longOffset;
  if (t.mode == GameMode::TransitionLeft) ClipIfDrawn(0, t.p + 1);
  if (t.mode == GameMode::TransitionRight) ClipIfDrawn(t.p + kScreenWidth, kScreenWidth);
  WaveRect(&layer.wave, 0, 0, layer.secondPicture, 0, offset.inUse ? offset.entering : 0, layer.secondWidth,
           kScreenHeight, 0);
  Unclip();
}

}  // namespace

// Frame 0 is the layer's own picture, so extraFrames begins with frame 1: id 94 at counter 20
// gives frame 2 and takes extraFrames[1]. Ids 70 and 80 animate only for the second and third
// player kinds.
int AnimatedLayerGraph(StageDrawContext& world, int id, int picture) {
  const int n = State().stage.drawValues.animationCounter;
  int frame = 0;
  if (id == 94) frame = n / 8 % 4;
  else if (id == 450) frame = n / 8 % 3;
  else if ((id == 70 || id == 80) && (State().player.kind == PlayerKind::Second || State().player.kind == PlayerKind::Third)) frame = n / 6 % 4;
  if (frame == 0) return picture;
  return world.backgroundLayers().extraFrames[static_cast<std::size_t>(frame - 1)];
}

namespace {

void Wrap(WaveRecord* wave, int picture, int transparent, bool enabled, int x, int y, float rate, int width, int baseX,
          int baseY, bool verticalLoop, int bottom) {
  if (!enabled || width < 1) return;
  rate = UsableRate(rate);
  const int s = Mod(Truncate(x / rate), width);
  const int w = WaveOn(wave) ? 1 : 0;
  struct Columns {
    int x, from, to;
  };
  // At x -300, rate 2 and width 640, s is -150: columns 150 to 640 go to baseX and columns 0 to
  // 150 to baseX + 490. A shift of 0 leaves one of the pieces empty. While a wave is on, w
  // overlaps the seam by one pixel.
  const Columns pieces[2] = {x >= 1 ? Columns{baseX + s - w, 0, width - s} : Columns{baseX, -s, width},
                             x >= 1 ? Columns{baseX, width - s, width} : Columns{baseX + width + s - w, 0, -s}};
  if (!verticalLoop) {
    // Without a vertical loop y is a source row and not a screen position: the picture is cut at
    // its top and still drawn at baseY, and the rate does not apply to it.
    for (const Columns& piece : pieces) Piece(wave, piece.x, baseY, picture, piece.from, piece.to, y, bottom, transparent);
    return;
  }
  const int v = Truncate(y / rate);
  // Both forms give the source row at the top: v 100 gives 412 and v -100 gives 100. At v 512 turn
  // is 512, so the first piece is empty and the second carries the whole picture.
  const int turn = v >= 1 ? kWrapHeight - Mod(v, kWrapHeight) : NonNegativeMod(-v, kWrapHeight);
  for (const Columns& piece : pieces) {
    Piece(wave, piece.x, baseY, picture, piece.from, piece.to, turn, kWrapHeight, transparent);
    Piece(wave, piece.x, baseY + kWrapHeight - turn, picture, piece.from, piece.to, 0, turn, transparent);
  }
}

}  // namespace

// Sets the last source row to 480; the ending picture calls Wrap directly because it stops at 420.
void MapLayerWrap(WaveRecord* wave, int picture, int transparent, bool enabled, int x, int y, float rate,
                  int width, int baseX, int baseY, bool verticalLoop) {
  Wrap(wave, picture, transparent, enabled, x, y, rate, width, baseX, baseY, verticalLoop, kScreenHeight);
}

// AdvanceMapLayer writes and MapLayer reads the display values through this index, so each kind
// needs a slot of its own.
std::size_t LayerSlot(LayerKind kind) {
  switch (kind) {
    case LayerKind::Long: return 0;
    case LayerKind::Middle: return 1;
    case LayerKind::Short: return 2;
    case LayerKind::MiddleLong: break;
  }
  return 3;
}

namespace {

// The fade, the ending and the long layer's mirrors hide a layer.
bool LayerShown(StageDrawContext& world, LayerKind kind) {
  const StageDrawFields& fields = world.stageFields();
  // The step and the draw both ask here, so a hidden layer neither moves its values nor shows.
  if (State().player.record.overlayFade >= 1.0f && fields.keepDrawingWhileFaded == 0) return false;
  if (kind == LayerKind::MiddleLong && fields.ending == 0) return false;
  if (kind == LayerKind::Long && (fields.longMirror[0] != 0 || fields.longMirror[1] != 0)) return false;
  return true;
}

// The id of the picture entering in a room transition.
int IncomingId(const Layer& layer, GameMode mode) {
  // The ending picture answers with its own id, so the same picture also comes in from the next
  // room.
  if (layer.record == nullptr) return layer.id;
  return layer.record->incomingId[static_cast<std::size_t>(ToInt(mode) - ToInt(GameMode::TransitionLeft))];
}

}  // namespace

void AdvanceMapLayer(StageDrawContext& world, LayerKind kind) {
  StageDrawFields& fields = world.stageFields();
  LayerDisplay& shown = fields.layerDisplay[LayerSlot(kind)];
  // Cleared first, so that a hidden layer, or a scroll that is no room transition, keeps no values
  // from an earlier step.
  shown = LayerDisplay{};
  if (LayerShown(world, kind)) {
    const Layer layer = Describe(world, kind);
    const GameMode mode = State().stage.gameMode;
    if (!world.isScrolling()) {
      shown.flickerGray[0] = StepLayerFlicker(world, kind, true, layer.id);
      if (kind != LayerKind::MiddleLong) AdvancePicture(world, layer, shown);
    } else if (IsRoomTransition(mode)) {
      shown.flickerGray[0] = StepLayerFlicker(world, kind, true, layer.id);
      // Entry 0 belongs to the picture being left and entry 1 to the one entering; MapLayer
      // applies them around the matching draw.
      shown.flickerGray[1] = StepLayerFlicker(world, kind, false, IncomingId(layer, mode));
    }
  }
  // Stands outside the test above, so the value is stored even when the middle layer is hidden.
  if (kind == LayerKind::Middle) fields.flickerAfterMiddle = fields.flickerValue;
}

void MapLayer(StageDrawContext& world, LayerKind kind, int baseX, int baseY) {
  const StageDrawFields& fields = world.stageFields();
  if (!LayerShown(world, kind)) return;
  const LayerDisplay& shown = fields.layerDisplay[LayerSlot(kind)];
  const Layer layer = Describe(world, kind);
  int x = 0;
  int y = 0;
  const int scrollX = Truncate(State().stage.drawValues.scrollX);
  if (layer.record != nullptr) {
    // The scroll as seen from the layer's own position: scroll x -800 and a layer x of -640 give
    // -160.
    x = scrollX - layer.record->x;
    y = State().stage.drawValues.scrollY - layer.record->y;
  } else {
    x = scrollX - State().stage.drawValues.backgroundOrigin.x;
    y = State().stage.drawValues.scrollY - State().stage.drawValues.backgroundOrigin.y;
  }
  const LongLayerOffset& longOffset = world.backgroundLayers().longOffset;
  if (kind == LayerKind::Long && longOffset.inUse) y += longOffset.current;

  if (!world.isScrolling()) {
    ApplyLayerFlicker(shown.flickerGray[0]);
    if (kind == LayerKind::MiddleLong) {
      if (fields.perspectiveLines == 0) {
        Wrap(nullptr, layer.picture, 1, true, x, y, 1.0f, kScreenWidth, baseX, baseY, false, kEndingSourceHeight);
      }
    } else {
      MapLayerPicture(world, layer, x, y, baseX, baseY);
    }
    EndLayerFlicker(shown.flickerGray[0]);
    return;
  }
  const GameMode mode = State().stage.gameMode;
  // A scroll that is no room transition draws nothing of the layer.
  if (!IsRoomTransition(mode)) return;
  const int incoming = IncomingId(layer, mode);
  const Transition transition{mode, x, y, Mod(x, kScreenWidth)};
  // Comes before the first flicker is applied, so this picture takes none and lies under the two
  // that follow.
  if (kind == LayerKind::Long) LongFollowsTransition(world, transition);
  ApplyLayerFlicker(shown.flickerGray[0]);
  MapLayerScroll(world, layer, transition, incoming);
  EndLayerFlicker(shown.flickerGray[0]);
  ApplyLayerFlicker(shown.flickerGray[1]);
  MapLayerScrollSecond(world, layer, transition, incoming);
  EndLayerFlicker(shown.flickerGray[1]);
}

}  // namespace YMB::Draw
