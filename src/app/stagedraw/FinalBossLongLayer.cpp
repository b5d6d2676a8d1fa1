// The final boss's background: a picture that scrolls vertically through
// itself, noise where the special picture shows, and while the special value
// rises a picture that eats into it and an over picture that takes its place.
// The noise rows' random shifts are drawn by the display step beforehand.

#include <algorithm>
#include <span>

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

// Copies full-width picture rows to x, y; an empty range draws nothing, as for the upper piece
// when t is 0.
void Rows(int picture, int top, int bottom, int x, int y) {
  if (bottom <= top) return;
  RectGraph(0, top, kWidth, bottom, x, y, picture, 1, 0, 0);
}

// Scales the special picture by z, centred across and with a quarter of the spare height above it:
// z 0.5 gives 320 x 240 at 160, 60, and z 1 fills the screen.
void Growing(int special, float z) {
  const int x1 = Truncate((640.0f * z - 640.0f) * -0.5f);
  const int y1 = Truncate((480.0f * z - 480.0f) * -0.25f);
  const int x2 = x1 - Truncate(-640.0f * z);
  const int y2 = y1 - Truncate(-480.0f * z);
  StretchGraph(x1, y1, x2 - x1, y2 - y1, special, 1, 0, 0);
}

void Dissolve(const StagePictures& pictures, int type, float z, std::span<const int> shifts) {
  SetBlend(255, ALPHA_DELETE);
  // Types 28 and 29 bring the delete picture in from x 0, y 120, the others from 328, -128; both
  // paths end at 164, -4 when z is 1.
  const bool fromLeft = type == 28 || type == 29;
  const int x = fromLeft ? Truncate(164.0f * z) : Truncate(328.0f - 164.0f * z);
  const int y = fromLeft ? Truncate(120.0f - 124.0f * z) : Truncate(124.0f * z - 128.0f);
  RectGraph(0, 0, 320, 240, x, y, pictures.specialDelete, 1, 0, 0);
  ResetBlend();
  // The gray of 1 - z stays set through the shifted rows below, so both draws of the over picture
  // darken as z rises, while the shifted rows gain opacity.
  SetBrightGray(1.0f - z);
  RectGraph(0, 0, kWidth, kHeight, 0, 0, pictures.specialOver, 1, 0, 0);
  SetBlendAlpha(ALPHA_NORMAL, z);
  ShiftedRows(0, 0, kNoiseX, kNoiseX, pictures.specialOver, kNoiseX + kNoiseWidth, kNoiseRows, shifts);
  ResetBright();
  ResetBlend();
}

// The two pieces the position splits the layer into and their pictures.
struct Pieces {
  int t;
  int upper;
  int lower;
};

Pieces SplitAt(StageDrawContext& world, int picture, int secondPicture, int position, float rate) {
  const StageDrawFields& fields = world.stageFields();
  // A rate of 0 would be a zero divisor, so it counts as 1.
  if (rate == 0.0f) rate = 1.0f;
  // The remainder keeps the sign, so t lies in -479..479: position 1000 at rate 2 gives 20, and
  // -100 at rate 1 gives -100.
  Pieces pieces{Truncate(position / rate) % kHeight, picture, picture};
  if (fields.specialPiece != 0) {
    // The replacement covers both pieces first, so types 18 and 5 can still put the second picture
    // in one of them.
    if (fields.longPictureReplaced != 0 && picture == world.backgroundLayers().longLayer.picture) {
      pieces.upper = pieces.lower = world.stagePictures().special;
    }
    if (fields.specialType == kTypeSecondAbove) pieces.upper = secondPicture;
    if (fields.specialType == kTypeSecondBelow) pieces.lower = secondPicture;
  }
  return pieces;
}

// Where the position splits the noise rows (the picture's upper half): the
// upper piece's noise starts there, the lower piece's ends there.
int NoiseSplitRow(int t) { return std::min(kHeight - t, kNoiseRows); }

// Takes the next rows' shifts off the front of the frame's shifts.
std::span<const int> Take(std::span<const int>& shifts, int rows) {
  // Clamps the count to what is left, so a short list yields fewer shifts instead of reading past
  // its end.
  const std::size_t count = std::min(shifts.size(), static_cast<std::size_t>(std::max(rows, 0)));
  const std::span<const int> taken = shifts.first(count);
  shifts = shifts.subspan(count);
  return taken;
}

// Repeats the tests of MapLayerSpecial to count the shifts it will take, so a change to a noise
// condition there belongs here too. With both pieces special, no special value and t 300, the
// upper piece alone counts: 240 - 180 = 60 rows.
int SpecialNoiseRows(StageDrawContext& world, int picture, int secondPicture, int position, float rate) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.specialType == kTypeGrowing) return 0;
  const Pieces pieces = SplitAt(world, picture, secondPicture, position, rate);
  const int special = world.stagePictures().special;
  int rows = 0;
  if (pieces.t >= 0 && pieces.upper == special) rows += std::max(0, kNoiseRows - NoiseSplitRow(pieces.t));
  if (pieces.lower == special && pieces.t < kNoiseRows) rows += std::max(0, NoiseSplitRow(pieces.t));
  if (fields.specialValue > 0.0f) rows += kNoiseRows;
  return rows;
}

}  // namespace

// Needs the same pictures, position and rate as the drawing call; other values could split the
// layer elsewhere and make the number of shifts wrong.
std::vector<int> SpecialNoiseShifts(StageDrawContext& world, int picture, int secondPicture, int position,
                                    float rate) {
  return NoiseShifts(SpecialNoiseRows(world, picture, secondPicture, position, rate), kNoiseAmplitude);
}

void MapLayerSpecial(StageDrawContext& world, int picture, int secondPicture, int position, float rate,
                     std::span<const int> noiseShifts) {
  const StageDrawFields& fields = world.stageFields();
  const StagePictures& pictures = world.stagePictures();
  const float z = fields.specialValue;
  const int type = fields.specialType;
  if (type == kTypeGrowing) {
    Growing(pictures.special, z);
    return;
  }
  const Pieces pieces = SplitAt(world, picture, secondPicture, position, rate);
  const int t = pieces.t;
  const int upper = pieces.upper;
  const int lower = pieces.lower;
  const bool upperSpecial = upper == pictures.special;
  const bool lowerSpecial = lower == pictures.special;
  // One list serves the upper noise, the lower noise and the dissolve in that order, each Take
  // removing its share.
  std::span<const int> shifts = noiseShifts;
  if (t >= 0) {
    // While the special value is above 0, the upper piece is a fixed 320 x 240 block at x 160.
    // Otherwise t 100 shows its last 100 rows at the top, above the lower piece's first 380.
    if (z > 0.0f) RectGraph(160, 0, 480, 240, 160, 0, upper, 1, 0, 0);
    else Rows(upper, kHeight - t, kHeight, 0, 0);
    if (upperSpecial) {
      const int first = NoiseSplitRow(t);
      ShiftedRows(0, first, 0, kNoiseX, pictures.specialNoise, kNoiseWidth, kNoiseRows,
                  Take(shifts, kNoiseRows - first));
    }
    Rows(lower, 0, kHeight - t, 0, t);
  } else {
    // For t -100 the upper piece gives rows 100..479 from the top and the lower piece its first
    // 100 at y 380.
    Rows(upper, -t, kHeight, 0, 0);
    Rows(lower, 0, -t, 0, kHeight + t);
  }
  if (lowerSpecial && t < kNoiseRows) {
    const int end = NoiseSplitRow(t);
    ShiftedRows(t, 0, 0, kNoiseX, pictures.specialNoise, kNoiseWidth, end, Take(shifts, end));
  }
  if (z > 0.0f) Dissolve(pictures, type, z, Take(shifts, kNoiseRows));
}

}  // namespace YMB::Draw
