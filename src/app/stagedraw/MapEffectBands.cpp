// The screen-wide bands of the map effects: the light-level fog band, the
// side bands and the rising waves.

#include "app/FrameTiming.h"
#include "app/Random.h"
#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapEffectShapes.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

using namespace MapEffects;

constexpr int kFogFrameWidth = 128;
constexpr int kFogFrameHeight = 96;
constexpr int kSideBandAlpha = 204;
constexpr int kWaveFadeHeight = 460;
constexpr float kWaveFade = 0.04f;

void ClipIfDrawn(int left, int top, int right, int bottom) {
  if (System::IsFrameDrawn()) KitSetDrawArea(left, top, right, bottom);
}

// The fog band's horizontal shift while the rooms slide sideways: it follows
// the sliding room like the side bands do.
int FogBandShift(const StageDrawFields& fields, int offsetX) {
  int a = offsetX;
  // With offset -200, a mode of 0 or more gives 440, one screen further right. If lightning is
  // set, a shift still above zero gains another screen, here 1080, which puts the band wholly past
  // the right edge.
  if (fields.fogBandMode >= 0 && offsetX <= 0) a = offsetX + kScreenWidth;
  if (a > 0 && fields.lightning != 0) a += kScreenWidth;
  return a;
}

void FogPiece(int picture, int left, int top, int width, int x1, int x2, int y) {
  if (width <= 0 || x2 <= x1) return;
  StretchRectGraph(x1, y, x2 - x1, kScreenHeight, left, top, left + width, top + kFogFrameHeight, picture, 1, 0, 0);
}

void StartWaves(Stage::RisingWaves& waves) {
  // All anchors are drawn before all growths; merging the loops would deal out the same random
  // sequence differently.
  for (Stage::RisingWaveBand& band : waves.bands) band.anchor = System::Rand() % kScreenWidth;
  for (Stage::RisingWaveBand& band : waves.bands) band.growth = 4 + System::Rand() % 4;
  waves.started = true;
}

// Alpha keeps its faded value here; the next moving step finds the height under the fade height
// and sets it back to 1.
void RestartBand(Stage::RisingWaveBand& band) {
  band.height = 0;
  band.width = 0;
  band.anchor = System::Rand() % kScreenWidth;
  band.growth = 4 + System::Rand() % 4;
}

}  // namespace

void FogBand(StageDrawContext& world, int index, float speed, int offsetX, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  BeginFiltered();
  SetBlendAlpha(ALPHA_ADD, fields.light);
  // Each of the eight cells lasts four counts, running down one column and then the next: count 22
  // gives d = 5, the cell at 128, 96.
  const int d = WorldCounter() / 4 % 8;
  const int x0 = kFogFrameWidth * (d / 4);
  const int y0 = kFogFrameHeight * (d % 4);
  int e = 0;
  int y = 0;
  int a = 0;
  if (!InTransition()) {
    e = Truncate(offsetX / speed) % kScreenWidth;
  } else {
    const Stage::DrawValues& values = State().stage.drawValues;
    // In a transition offsetX is the sliding room's offset, so the scroll is taken from the
    // stage's own positions instead.
    e = Truncate((values.transitionPosition - values.backgroundOrigin.x) / speed) % kScreenWidth;
    if (InVerticalTransition()) y = offsetY >= 1 ? offsetY - kRoomHeight : offsetY;
    else a = FogBandShift(fields, offsetX);
  }
  const int picture = world.stagePictures().fogBands[index == 0 ? 0 : 1];
  const int g = Truncate(e / 5.0);
  // The cell is stretched five times and wraps at e. With e = 200, g is 40: source columns 88 to
  // 127 cover screen 0 to 199 and columns 0 to 87 the rest. The remainder keeps its sign, so a
  // leftward scroll takes the other branch.
  if (e >= 1) {
    FogPiece(picture, x0 + kFogFrameWidth - g, y0, g, a, e + a, y);
    FogPiece(picture, x0, y0, kFogFrameWidth - g, e + a, kScreenWidth + a, y);
  } else {
    FogPiece(picture, x0 - g, y0, kFogFrameWidth + g, a, e + kScreenWidth + a, y);
    FogPiece(picture, x0, y0, -g, e + kScreenWidth + a, kScreenWidth + a, y);
  }
  EndItem();
}

void SideBands(StageDrawContext& world, int variant, bool otherRoom, int offsetX, int offsetY) {
  int rx = 0;
  int ry = 0;
  if (world.isScrolling()) {
    switch (CurrentGameMode()) {
      case GameMode::TransitionLeft: rx = otherRoom ? offsetX - kScreenWidth : offsetX; break;
      case GameMode::TransitionRight: rx = otherRoom ? offsetX + kScreenWidth : offsetX; break;
      case GameMode::TransitionUp: ry = otherRoom ? offsetY - kRoomHeight : offsetY; break;
      case GameMode::TransitionDown: ry = otherRoom ? offsetY + kRoomHeight : offsetY; break;
      default: break;
    }
  }
  // Keeps this room's bands out of the other room. The full area must be restored at the end, as
  // later draws share the setting.
  ClipIfDrawn(rx, ry, rx + kScreenWidth, ry + kScreenHeight);
  BeginFiltered();
  SetBlend(kSideBandAlpha, ALPHA_ADD);
  const int n = WorldCounter();
  const int picture = world.stagePictures().sideBand;
  constexpr Source kSource{0, 0, 256, 192};
  for (int k = 1; k <= 3; ++k) {
    // The remainder is taken before the subtraction, so band k drifts left k pixels a count: k = 2
    // at count 400 gives rx - 160.
    const int x = rx - k * n % kScreenWidth;
    const int step = 40 * (k - 1);
    if (variant == 0) Pair(picture, kSource, x, ry - 280 - step, ry + 200 - step, true);
    else Pair(picture, kSource, x, ry + 256 + step, ry + 736 + step);
  }
  EndItem();
  ClipIfDrawn(0, 0, kScreenWidth, kScreenHeight);
}

void AdvanceRisingWaves(int y, int speed) {
  Stage::RisingWaves& waves = State().stage.drawValues.risingWaves;
  if (!waves.started) StartWaves(waves);
  const bool stopped = TimeStopped();
  for (std::size_t i = 0; i < waves.bands.size(); ++i) {
    Stage::RisingWaveBand& band = waves.bands[i];
    if (!stopped) {
      // At speed 20 and y = 0, heights 460 to 940 take 25 steps of 0.04, so alpha reaches about 0
      // just before height 960 restarts the band.
      band.alpha = band.height < kWaveFadeHeight ? 1.0f : band.alpha - kWaveFade;
      band.width += band.growth;
    }
    // Copied before the height moves, so a band that restarts in this step is still drawn once
    // more at its old height.
    waves.shown[i] = band;
    if (!stopped) {
      band.height = Truncate(band.height + speed);
      if (960 - band.height < y + 1) RestartBand(band);
    }
  }
}

void RisingWaves(StageDrawContext& world, int y, float alpha, int x) {
  const int picture = world.stagePictures().risingWave;
  BeginFiltered();
  for (const Stage::RisingWaveBand& band : State().stage.drawValues.risingWaves.shown) {
    SetBlendAlpha(ALPHA_ADD, band.alpha * alpha);
    const int w = band.width;
    const int seam = (band.anchor + x) % kScreenWidth;
    // The band is w + 640 wide and centred on the screen, and the seam scales with it. With w =
    // 160 and a seam of 320, l is 400 and q is 160: the picture's right half fills -80 to 320, its
    // left half 320 to 720.
    const int l = Truncate(seam * (w + kScreenWidth) / static_cast<double>(kScreenWidth) + 0.5);
    const int q = Truncate(l / ((w + kScreenWidth) / 320.0) + 0.5);
    const int top = y + 478 - band.height;
    const int bottom = y + kScreenHeight;
    const int left = -w / 2;
    StretchRectGraph(left, top, l, bottom - top, 320 - q, 0, 319, 239, picture, 1, 0, 0);
    StretchRectGraph(l - w / 2, top, kScreenWidth + w - l, bottom - top, 0, 0, 319 - q, 239, picture, 1, 0, 0);
  }
  EndItem();
}

}  // namespace YMB::Draw
