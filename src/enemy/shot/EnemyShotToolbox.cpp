// The operations the built-in enemy shot kinds are written with: set-ups,
// aiming, firing, placement and the shifting trail.
#include <cmath>

#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotTask.h"
#include "enemy/shot/ShotPictures.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"

namespace YMB {

namespace {

constexpr int kBallSize = 32;
constexpr int kTrailEnd = IShotTask::kTrailLength - 1;

// Way 1 faces right, towards growing x; other values face left.
double ForwardSpeed(double speed, int way) { return way == 1 ? speed : -speed; }

}  // namespace

ITask* EnemyShot::Fire(ICtxEnemyShot& face, const TaskParent& parent, int kind, int x, int y, int facing,
                       int priority) {
  return face.createEnemyShot(kind, {x, y}, FacingOf(facing), priority, parent);
}

void EnemyShotTask::setUp(ICtxEnemyShot& face, bool centre, const Box& hit, int attack, const int* picture, bool wall,
                          bool fly, double speed, double vy, int sizeX, int sizeY) {
  setUpBody(centre, hit, attack, picture, wall, fly, ForwardSpeed(speed, sprite.way), vy, sizeX, sizeY);
  // The water check reads the hit box and position, so it has to follow setUpBody.
  updateWaterState(&face, WaterCheck::SetUp);
  sprite.notDraw = 0;
}

void EnemyShotTask::setUpBall(ICtxEnemyShot& face, double vx, double vy) {
  setUp(face, true, {4, 28, 4, 28}, 4, EnemyShot::Picture("s510.bmp"), false, true, 0.0, vy, kBallSize, kBallSize);
  // Written after setUp, which would have turned the sign by the shot's way; vx here already
  // carries its direction.
  c_vx = vx;
}

void EnemyShotTask::setUpAtParent(ICtxEnemyShot& face, int facing, int dx, int dy, const Box& hit, int attack,
                                  const int* picture, double speed, double vy) {
  // The way must be set before setUp, which derives the sign of the forward speed from it.
  sprite.way = facing;
  const auto* parent = dynamic_cast<const ITaskCharacter*>(getParent(*this));
  if (parent != nullptr && !parent->isDead()) {
    // dx is mirrored with the facing: for a parent at x 100 and 96 wide, a dx of 20 gives 120 when
    // facing 0 and 176 when facing 1. With a dead or absent parent the shot keeps its creation
    // point.
    sprite.x = parent->sprite.x + (facing != 0 ? parent->sprite.sizeX - dx : dx);
    sprite.y = parent->sprite.y + dy;
  }
  setUp(face, true, hit, attack, picture, false, true, speed, vy, kBallSize, kBallSize);
}

void EnemyShotTask::setFrontVx(double speed) { c_vx = ForwardSpeed(speed, sprite.way); }

void EnemyShotTask::aimAtPlayer(double speed) {
  const PlayerRecord& player = State().player.record;
  const int x = PlayerGeometry::PosX(player) + player.width / 2;
  // The height aimed at is the middle of the player's hit box, while x is the middle of the full
  // width.
  const int y = PlayerGeometry::PosY(player) + player.hitTop + (player.hitBottom - player.hitTop) / 2;
  aimAtPoint(AimMode::StoreAngle, speed, x, y);
}

// Measured from the centre of the sprite, so size and position must be set first. A target 30
// right and 40 below at speed 10 gives a speed of about 6 and 8. A target exactly on the centre
// gives angle 0, a shot straight to the right.
void EnemyShotTask::aimAtPoint(AimMode mode, double speed, int x, int y) {
  const double dx = static_cast<double>(x) - (sprite.x + sprite.sizeX / 2);
  const double dy = static_cast<double>(y) - (sprite.y + sprite.sizeY / 2);
  const float angle = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
  if (mode == AimMode::StoreAngle) sprite.angle = angle;
  c_vx = static_cast<double>(std::cos(angle)) * Numbers::Finite(speed);
  c_vy = static_cast<double>(std::sin(angle)) * Numbers::Finite(speed);
}

void EnemyShotTask::animateTwoFrames(int period) {
  if (period == 0) return;
  // With a period of 8, counts 0 to 7 show picture 0, 8 to 15 picture 1, and 16 starts over.
  sprite.anime = (c_count / period) % 2;
}

ITask* EnemyShotTask::fireShotFront(ICtxEnemyShot& face, int dx, int kind, int dy) {
  // dx runs inwards from the front edge: a shot at x 100 and 128 wide with dx 0 fires from 228
  // facing right and from 100 facing left.
  const int x = sprite.x + (sprite.way == 1 ? sprite.sizeX - dx : dx);
  return EnemyShot::Fire(face, self(), kind, x, sprite.y + dy, sprite.way, Const::PRIORITY_LOW);
}

ITask* EnemyShotTask::fireShotBack(ICtxEnemyShot& face, int kind, int dy) {
  const int x = sprite.x + (sprite.way == 0 ? sprite.sizeX : 0);
  return EnemyShot::Fire(face, self(), kind, x, sprite.y + dy, 1 - sprite.way, Const::PRIORITY_LOW);
}

ITask* EnemyShotTask::fireOnCircle(ICtxEnemyShot& face, int kind, double angle, double radius) {
  const int x = Numbers::Trunc(std::cos(angle) * radius) + sprite.sizeX * sprite.way + sprite.x;
  const int y = Numbers::Trunc(std::sin(angle) * radius) + sprite.y;
  // The new shot is given this shot's parent, not this shot, so it still has a parent to circle
  // when the one that fired it ends.
  ITask* made = EnemyShot::Fire(face, parent(), kind, x, y, sprite.way, Const::PRIORITY_LOW);
  if (auto* shot = dynamic_cast<EnemyShotTask*>(made)) {
    shot->sprite.orgX = x;
    shot->sprite.orgY = y;
    shot->sprite.angle = static_cast<float>(angle);
    shot->c_radius = static_cast<float>(radius);
    shot->sprite.notDraw = 1;
  }
  return made;
}

void EnemyShotTask::fireEffectsAtCentre(ICtxEnemyShot& face, int kind) {
  face.fireEffects(kind, {sprite.x + sprite.sizeX / 2, sprite.y + sprite.sizeY / 2}, 5, sprite.way, self());
}

void EnemyShotTask::moveToScreenOrigin() {
  // A screen position is the world position plus the scroll, so the negated scroll is the world
  // position of the screen's top left corner.
  sprite.x = Numbers::Trunc(-Scroll::X());
  sprite.y = -Scroll::Y();
  c_move_x = sprite.x;
  c_move_y = sprite.y;
}

void EnemyShotTask::placeRelativeTo(const ITaskNPC& source, int dx, int dy) {
  sprite.way = source.sprite.way;
  // The factor 2 * way - 1 is 1 or -1. For a source at x 200 and 96 wide, a 32 wide shot with dx
  // 10 lands at 242 for way 1 and at 222 for way 0.
  sprite.x = source.sprite.x + dx * (2 * source.sprite.way - 1) + source.sprite.sizeX / 2 - sprite.sizeX / 2;
  sprite.y = source.sprite.y + source.c_hit_u + (source.c_hit_d - source.c_hit_u) / 2 + dy - sprite.sizeY / 2;
  c_move_x = sprite.x;
  c_move_y = sprite.y;
}

bool EnemyShotTask::isBoxOffScreen() const {
  // The scroll x is a real: a view standing between pixels counts as it is.
  const double sx = Scroll::X();
  const std::int64_t sy = Scroll::Y();
  const double x = sprite.x;
  const std::int64_t y = sprite.y;
  return x + sprite.sizeX + sx <= 0 || x + sx >= Const::SCREEN_X || y + sprite.sizeY + sy <= 0 ||
         y + sy >= Const::SCREEN_Y;
}

void EnemyShotTask::resetTrail() {
  c_buf_count = kTrailEnd;
  trail[TrailX].fill(0);
  trail[TrailY].fill(0);
}

void EnemyShotTask::recordTrail(const ITaskDrawable& source) {
  for (int column : {TrailX, TrailY}) {
    auto& entries = trail[static_cast<std::size_t>(column)];
    // Copying from the front upwards reads each entry before it is overwritten, and frees the last
    // one for the new position.
    for (int i = 0; i < kTrailEnd; ++i) entries[static_cast<std::size_t>(i)] = entries[static_cast<std::size_t>(i) + 1];
  }
  trail[TrailX][kTrailEnd] = source.sprite.x;
  trail[TrailY][kTrailEnd] = source.sprite.y;
  if (c_buf_count > 0) --c_buf_count;
}

bool EnemyShotTask::isInVerticalBand(const ITaskDrawable& candidate) {
  const int sy = Scroll::Y();
  // Both limits are strict and apply to screen heights: a top of exactly 160 or a bottom of
  // exactly 448 fails.
  return candidate.c_status == 1 && candidate.top() + sy > 160 && candidate.bottom() + sy < 448;
}

}  // namespace YMB
