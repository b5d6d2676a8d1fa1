// Weapon 3 of characters 0 and 1: the fountain controller (3) and its rising
// bubbles (33, 43, 53, 63, 73), and the charged rising wall (103).
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"
#include "world/Scroll.h"

namespace YMB::ShotKinds {

namespace {

using Start::CommonSound;

constexpr int kBubblePriority = Const::PRIORITY_UNIQUE_DUSKA_CHILD;
constexpr double kRise = 0.25;
constexpr double kFastestRise = -18.0;
constexpr int kWallTopFrames = 100;

// One row holds what sets a bubble kind apart: its sideways speed, the side it faces and how much
// of that speed it loses a step.
struct BubbleRow {
  int kind;
  double speed;
  int facing;  // 0 left, 1 right, -1 the player's
  double decay;
};
constexpr BubbleRow kBubbles[] = {
    {33, 5.0, 0, 0.04}, {43, 2.5, 0, 0.01}, {53, 0.0, -1, 0.0}, {63, 2.5, 1, 0.01}, {73, 5.0, 1, 0.04},
};

const BubbleRow* FindBubble(int kind) {
  for (const BubbleRow& row : kBubbles)
    if (row.kind == kind) return &row;
  return nullptr;
}

// An undrawn controller that releases three bubbles 32 pixels apart, then waits for the last of
// them to go.
int Controller(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    const int way = Player().way;
    shot.setUpAtPlayer(face, true, way, 48, 60, 32, 32, {0, 32, 0, 32}, 0, nullptr, false, true, 0.0, 0.0);
    shot.sprite.notDraw = 1;
    shot.c_NotDeleteF = true;
    PlaySound(shot, CommonSound::Duska);
    const int side = Side(way);
    const int y = shot.centerY() + 16;
    face.createPlayerShot(33, {shot.centerX() + 32 * side, y}, FacingOf(way), Const::PRIORITY_NONE, shot.self());
    face.createPlayerShot(53, {shot.centerX(), y}, FacingOf(way), Const::PRIORITY_NONE, shot.self());
    face.createPlayerShot(73, {shot.centerX() - 32 * side, y}, FacingOf(way), Const::PRIORITY_NONE, shot.self());
    BeginActing(shot);
    return kActed;
  }
  MoveToScreenOrigin(shot);
  // Bubbles take the counted priority in their own set-up, which must have run before this count
  // is taken.
  if (LiveCount(face, shot, kBubblePriority) == 0) return shot.end(face);
  return kActed;
}

int Bubble(PlayerShotStatic& shot, ICtxPlayerShot& face, const BubbleRow& row) {
  if (shot.c_status == 0) {
    shot.sprite.way = row.facing < 0 ? Player().way : row.facing;
    // The vertical speed starts at 4, downwards. Losing 0.25 a step, the bubble stops sinking
    // after 16 steps and reaches the limit of -18 after 88.
    shot.setUp(face, true, {16, 48, 16, 48}, 5, Picture("weapon03a.bmp"), false, true, row.speed, 4.0, 64, 64);
    shot.sprite.alpha = 0.8f;
    shot.c_StrongF = true;
    shot.c_priority = kBubblePriority;
    BeginActing(shot);
    return kActed;
  }
  shot.c_vy -= kRise;
  if (shot.c_vy < kFastestRise) shot.c_vy = kFastestRise;
  // The sideways speed runs down to exactly 0 and never changes sign. From 5.0 with a decay of
  // 0.04 that takes about 125 steps; kind 53 starts at 0 and goes straight up.
  if (shot.c_vx > 0.0) {
    shot.c_vx = shot.c_vx > row.decay ? shot.c_vx - row.decay : 0.0;
  } else if (shot.c_vx < 0.0) {
    shot.c_vx = shot.c_vx < -row.decay ? shot.c_vx + row.decay : 0.0;
  }
  shot.blinkAnime();
  return kActed;
}

int RisingWall(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    shot.setUpAtPlayer(face, false, Player().way, 48, 0, 320, 488, {50, 270, 0, 480}, 4, Picture("weapon03b.bmp"),
                       false, true, 0.0, -40.0);
    // Centred across the player's front, starting at the screen's bottom.
    shot.sprite.x -= 160;
    shot.sprite.y = 479 - Scroll::Y();
    // The c_move pair is set along with the sprite after its position is changed by hand, here and
    // again when the wall is parked.
    shot.c_move_x = shot.sprite.x;
    shot.c_move_y = shot.sprite.y;
    shot.sprite.alpha = 0.6f;
    shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
    shot.sprite.orgX = 32;
    shot.sprite.orgY = 48;
    shot.sprite.shiftX = -5;
    shot.c_StrongF = true;
    shot.c_NotDeleteF = true;
    PlaySound(shot, CommonSound::DuskaCharge);
    PlayPlayerVoice(19);
    BeginActing(shot);
    return kActed;
  }
  const int top = -Scroll::Y();
  // Looks one move ahead so that the wall does not pass the top. With no scroll it climbs from 479
  // by 40 a step to 39; the next move would give -1, so it is set to 0 instead.
  if (shot.sprite.y + shot.c_vy <= top) {
    // Parked at the screen's top.
    shot.c_vy = 0.0;
    shot.sprite.y = top;
    shot.c_move_y = top;
  }
  // The 100 frames include the climb, not just the time at the top.
  if (shot.c_count >= kWallTopFrames) return shot.end(face);
  return kActed;
}

}  // namespace

// A number that is neither the controller, the wall nor in the bubble table is answered with
// kActed and the shot is left as it is.
int Fountain(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_num == 3) return Controller(shot, face);
  if (shot.c_num == 103) return RisingWall(shot, face);
  const BubbleRow* row = FindBubble(shot.c_num);
  return row != nullptr ? Bubble(shot, face, *row) : kActed;
}

}  // namespace YMB::ShotKinds
