#pragma once
// The gimmick families whose kind number carries their parameters: lasers,
// trigger platforms, the shuttle, wrapping, appearing and circling platforms
// and blinking blocks. DecodeGimmickKind reads a kind (with the facing digit
// of its map cell) into what the family's code needs, once, as a value.
//
// Digits are named from the right: d0 units .. d4 ten-thousands, F the
// hundred-thousands digit (the platform family), K the millions digit
// (crushing), T the ten-millions digit (the size).

#include <array>
#include <cstdint>

#include "app/state/PlayerKind.h"

namespace YMB::Gimmick {

enum class DigitFamily : std::uint8_t {
  None = 0,
  HorizontalLaser,
  VerticalLaser,
  TriggerPlatform,
  ShuttlePlatform,
  WrappingPlatform,
  AppearingPlatform,
  CirclingPlatform,
  BlinkingBlock,
};

// The picture a platform of size T shows.
enum class PlatformImage : std::uint8_t {
  Floor = 0,      // the stage's floor picture
  FourByFour,     // "block_4x4.bmp" of the map chips
  LargeBlock,     // the stage's large block
  FloorOfThree,   // the floor picture's "_3" variant
};

struct GimmickDigits {
  DigitFamily family = DigitFamily::None;
  std::array<int, 5> d{};  // d0 .. d4
  int f = 0;
  int k = 0;
  int t = 0;

  // The facing digit of the map placement (0..3) split into the two
  // directions: way 1 right, 0 left; vway 1 down, 0 up.
  int way = 0;
  int vway = 0;

  // Lasers: frames before the beam.
  int delay = 0;
  // Platforms: the unsigned speeds along each axis (toward the facing), in
  // pixels per frame.
  int speedX = 0;
  int speedY = 0;
  // Trigger platforms: solid to walls (d3 is 0).
  bool solid = false;
  // Shuttle: frames of the wait and of the run (-1: runs until stopped).
  // Appearing: frames of the first delay (run) and the reappearing delay (wait).
  int waitFrames = 0;
  int runFrames = 0;
  // Platforms of the four families: K = 1 crushes; the frame by T.
  bool crushing = false;
  int sizeX = 0;
  int sizeY = 0;
  PlatformImage image = PlatformImage::Floor;
  // Circling: start angle in degrees (0..359), the step between path points
  // in degrees, and the radius in pixels.
  int startAngle = 0;
  double angleStep = 0.0;
  double radius = 0.0;
  // Blinking blocks: frames of the first wait, shown and hidden.
  int firstFrames = 0;
  int shownFrames = 0;
  int hiddenFrames = 0;
};

// What a kind means; family None for a kind of no digit family (or a
// trigger platform of the 60000s for any player kind but 1).
GimmickDigits DecodeGimmickKind(int kind, int facingDigit, PlayerKind player);

}  // namespace YMB::Gimmick
