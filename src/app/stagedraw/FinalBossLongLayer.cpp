// The final boss's background: a picture that scrolls vertically through
// itself, noise where the special picture shows, and while the special value
// rises a picture that eats into it and an over picture that takes its place.

#include <algorithm>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/RowEffects.h"
#include "app/stagedraw/MapEffectShapes.h"
#include "app/stagedraw/MapLayer.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

namespace {

using MapEffects::Truncate;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kNoiseX = 160;
constexpr int kNoiseAmplitude = 20;
constexpr int kNoiseWidth = 320;
constexpr int kNoiseRows = 240;
constexpr int kTypeGrowing = 13;
constexpr int kTypeSecondAbove = 18;
constexpr int kTypeSecondBelow = 5;

void Rows(int picture, int top, int bottom, int x, int y) {
  if (bottom <= top) return;
  RectGraph(0, top, kWidth, bottom, x, y, picture, 1, 0, 0);
}

void Growing(int special, float z) {
  const int x1 = Truncate((640.0f * z - 640.0f) * -0.5f);
  const int y1 = Truncate((480.0f * z - 480.0f) * -0.25f);
  const int x2 = x1 - Truncate(-640.0f * z);
  const int y2 = y1 - Truncate(-480.0f * z);
  StretchGraph(x1, y1, x2 - x1, y2 - y1, special, 1, 0, 0);
}

void Dissolve(const StagePictures& pictures, int type, float z) {
  SetBlend(255, ALPHA_DELETE);
  const bool fromLeft = type == 28 || type == 29;
  const int x = fromLeft ? Truncate(164.0f * z) : Truncate(328.0f - 164.0f * z);
  const int y = fromLeft ? Truncate(120.0f - 124.0f * z) : Truncate(124.0f * z - 128.0f);
  RectGraph(0, 0, 320, 240, x, y, pictures.specialDelete, 1, 0, 0);
  ResetBlend();
  SetBrightGray(1.0f - z);
  RectGraph(0, 0, kWidth, kHeight, 0, 0, pictures.specialOver, 1, 0, 0);
  SetBlendAlpha(ALPHA_NORMAL, z);
  NoiseRows(0, 0, kNoiseX, kNoiseX, kNoiseAmplitude, pictures.specialOver, kNoiseX + kNoiseWidth, kNoiseRows);
  ResetBright();
  ResetBlend();
}

}  // namespace

void MapLayerSpecial(StageDrawContext& world, int picture, int secondPicture, int position, float rate) {
  const StageDrawFields& fields = world.stageFields();
  const StagePictures& pictures = world.stagePictures();
  const float z = fields.specialValue;
  const int type = fields.specialType;
  if (type == kTypeGrowing) {
    Growing(pictures.special, z);
    return;
  }
  if (rate == 0.0f) rate = 1.0f;
  const int t = Truncate(position / rate) % kHeight;
  int upper = picture;
  int lower = picture;
  if (fields.specialPiece != 0) {
    if (fields.longPictureReplaced != 0 && picture == world.backgroundLayers().longLayer.picture) {
      upper = lower = pictures.special;
    }
    if (type == kTypeSecondAbove) upper = secondPicture;
    if (type == kTypeSecondBelow) lower = secondPicture;
  }
  const bool upperSpecial = upper == pictures.special;
  const bool lowerSpecial = lower == pictures.special;
  if (t >= 0) {
    if (z > 0.0f) RectGraph(160, 0, 480, 240, 160, 0, upper, 1, 0, 0);
    else Rows(upper, kHeight - t, kHeight, 0, 0);
    if (upperSpecial) {
      NoiseRows(0, std::min(kHeight - t, kNoiseRows), 0, kNoiseX, kNoiseAmplitude, pictures.specialNoise,
                kNoiseWidth, kNoiseRows);
    }
    Rows(lower, 0, kHeight - t, 0, t);
  } else {
    Rows(upper, -t, kHeight, 0, 0);
    Rows(lower, 0, -t, 0, kHeight + t);
  }
  if (lowerSpecial && t < kNoiseRows) {
    NoiseRows(t, 0, 0, kNoiseX, kNoiseAmplitude, pictures.specialNoise, kNoiseWidth,
              std::min(kHeight - t, kNoiseRows));
  }
  if (z > 0.0f) Dissolve(pictures, type, z);
}

}  // namespace YMB::Draw
