/*
 * Splits a kind number into decimal digits and tests it against separate number ranges; the range
 * it falls in decides how the digits are read. Only the fields of that family are filled and the
 * others keep their defaults. The lasers, trigger platforms and blinking blocks return early,
 * while the four moving platform families go on to share the size lookup. Nothing is stored
 * between calls.
 */
#include "enemy/gimmicks/PlatformDigits.h"

#include <cmath>

namespace YMB::Gimmick {

namespace {

constexpr int kSecondsTwentieth = 20;

struct SizeRow {
  int sizeX;
  int sizeY;
  PlatformImage image;
};

// Indexed by T without a bounds check: the accepted platform ranges end at 31399999, so T is at
// most 3.
constexpr SizeRow kSizes[] = {
    {64, 32, PlatformImage::Floor},
    {128, 128, PlatformImage::FourByFour},
    {256, 256, PlatformImage::LargeBlock},
    {96, 32, PlatformImage::FloorOfThree},
};

// The platform families sit at F = 2..5 of these bases (K and T folded in);
// the wrapping family alone also has T = 3.
constexpr int kFamilyBases[] = {0, 1000000, 10000000, 11000000, 20000000, 21000000};
constexpr int kWrappingBases[] = {30000000, 31000000};
constexpr int kShuttle = 2;
constexpr int kWrapping = 3;
constexpr int kAppearing = 4;
constexpr int kCircling = 5;

int Digit(int kind, int place) {
  int value = kind;
  for (int i = 0; i < place; ++i) value /= 10;
  return value % 10;
}

// Both ends are included: base 11000000 with family 2 covers 11200000 to 11299999. A millions
// digit above 1 matches no base.
bool InPlatformRange(int kind, int family) {
  for (int base : kFamilyBases)
    if (kind >= base + family * 100000 && kind <= base + family * 100000 + 99999) return true;
  if (family == kWrapping)
    for (int base : kWrappingBases)
      if (kind >= base + kWrapping * 100000 && kind <= base + kWrapping * 100000 + 99999) return true;
  return false;
}

void TakeSize(GimmickDigits& out) {
  const SizeRow& row = kSizes[out.t];
  out.sizeX = row.sizeX;
  out.sizeY = row.sizeY;
  out.image = row.image;
  out.crushing = out.k == 1;
}

void Circle(GimmickDigits& out) {
  // Digit 2 is angle 0 and each further digit adds 45 degrees. Adding 8 keeps the remainder
  // positive for digits 0 and 1, which give 270 and 315, as do 8 and 9.
  const int a = ((out.d[2] - 2) % 8 + 8) % 8 * 45;
  out.startAngle = a;
  out.angleStep = out.d[3] * 0.5;
  // On a diagonal the unit is 32 times the root of 2, so the centre lies a whole number of
  // 32-pixel cells away on both axes: d4 = 3 gives 96 and 96.
  const double reach = a % 90 == 0 ? 32.0 : std::sqrt(2048.0);
  out.radius = reach * out.d[4];
}

}  // namespace

GimmickDigits DecodeGimmickKind(int kind, int facingDigit, PlayerKind player) {
  GimmickDigits out;
  if (kind < 0) return out;
  for (int i = 0; i < 5; ++i) out.d[static_cast<std::size_t>(i)] = Digit(kind, i);
  out.f = Digit(kind, 5);
  out.k = Digit(kind, 6);
  out.t = Digit(kind, 7);
  const int way = facingDigit;
  // Facing 0 is left and up, 1 right and down, 2 left and down, 3 right and up.
  out.vway = way < 2 ? way : 3 - way;
  out.way = ((way % 2) + 2) % 2;
  const auto& d = out.d;
  if (kind >= 80000 && kind <= 99999) {
    out.family = kind >= 90000 ? DigitFamily::HorizontalLaser : DigitFamily::VerticalLaser;
    out.delay = (kind / 10) % 1000;
    return out;
  }
  if ((kind >= 70000 && kind <= 79999) || (kind >= 60000 && kind <= 69999 && player == PlayerKind::Second)) {
    out.family = DigitFamily::TriggerPlatform;
    out.speedX = d[1];
    out.speedY = d[2];
    out.solid = d[3] == 0;
    return out;
  }
  if (kind >= 900000 && kind <= 999999) {
    out.family = DigitFamily::BlinkingBlock;
    // Kind 912345 gives a first wait of 45 * 20 + 50 = 950 frames, then 60 shown and 240 hidden.
    out.firstFrames = kind % 100 * kSecondsTwentieth + 50;
    out.shownFrames = d[2] * kSecondsTwentieth;
    out.hiddenFrames = (d[4] * 10 + d[3]) * kSecondsTwentieth;
    return out;
  }
  if (InPlatformRange(kind, kShuttle)) {
    out.family = DigitFamily::ShuttlePlatform;
    out.waitFrames = d[1] * kSecondsTwentieth;
    // Kind 245930 waits 60 frames, runs until stopped, and moves at 2 on both axes, as the halves
    // are rounded down.
    out.runFrames = d[2] == 9 ? -1 : d[2] * kSecondsTwentieth;
    out.speedX = d[3] / 2;
    out.speedY = d[4] / 2;
  } else if (InPlatformRange(kind, kWrapping)) {
    out.family = DigitFamily::WrappingPlatform;
    // Each speed is a two-digit number divided by 5: kind 325470 gives 47 / 5 = 9 across and 25 /
    // 5 = 5 down or up. Values below 5 leave that axis still.
    out.speedX = (kind / 10) % 100 / 5;
    out.speedY = (kind / 1000) % 100 / 5;
  } else if (InPlatformRange(kind, kAppearing)) {
    out.family = DigitFamily::AppearingPlatform;
    out.waitFrames = d[1] * kSecondsTwentieth;
    out.runFrames = d[2] * kSecondsTwentieth;
    out.speedX = d[3];
    out.speedY = d[4];
  } else if (InPlatformRange(kind, kCircling)) {
    out.family = DigitFamily::CirclingPlatform;
    Circle(out);
  } else {
    return out;
  }
  TakeSize(out);
  return out;
}

}  // namespace YMB::Gimmick
