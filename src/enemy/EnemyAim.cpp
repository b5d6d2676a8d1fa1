/*
 * Answers an enemy's questions about the player and the screen, and turns the answers into facing
 * and velocity. Touch tests start from one unmirrored box, the sprite position plus the raw hit
 * offsets, while facing and aiming start from the centre of the enemy's whole frame. Nothing is
 * cached, so each call reflects the player record and the scroll at that moment. The sprite itself
 * is never moved here.
 */
#include "enemy/EnemyAim.h"

#include <cmath>
#include <cstdlib>

#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "world/Scroll.h"

namespace YMB::Enemy {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

const PlayerRecord& Record() { return State().player.record; }

Square HitBox(const EnemyTask& enemy) {
  return {enemy.sprite.x + enemy.c_hit_l, enemy.sprite.y + enemy.c_hit_u, enemy.sprite.x + enemy.c_hit_r,
          enemy.sprite.y + enemy.c_hit_d};
}

int BoxCentreX(const EnemyTask& enemy) { return enemy.sprite.x + enemy.sprite.sizeX / 2; }

// The player's centre x: its exact x plus half its frame.
double PlayerCentreX() { return Record().x + Record().width / 2; }

}  // namespace

bool HitBoxTouchesPlayer(const EnemyTask& enemy) { return Player::OverlapsRect(HitBox(enemy)); }

bool TouchesPlayerGrown(const EnemyTask& enemy, int m) { return TouchesPlayerWithMargin(enemy, m, m, m, m); }

bool TouchesPlayerWithMargin(const EnemyTask& enemy, int left, int right, int top, int bottom) {
  const Square box = HitBox(enemy);
  return Player::OverlapsRect({box.x1 - left, box.y1 - top, box.x2 + right, box.y2 + bottom});
}

bool ContainsPlayer(const EnemyTask& enemy) {
  const Square box = HitBox(enemy);
  const Square player = PlayerGeometry::HitRect(Record());
  return player.x1 >= box.x1 && player.x2 <= box.x2 && player.y1 >= box.y1 && player.y2 <= box.y2;
}

bool IsLevelWithPlayer(const EnemyTask& enemy) {
  const PlayerRecord& player = Record();
  if (enemy.sprite.turnStatus == ITaskNPC::kTurnUpsideDown)
    return enemy.sprite.y + enemy.c_hit_u == player.y + player.hitTop;
  // Exact equality without tolerance: a gap of one pixel already answers false.
  return enemy.sprite.y + enemy.c_hit_d == player.y + player.hitBottom;
}

bool IsFacingPlayer(const EnemyTask& enemy) {
  const double centre = BoxCentreX(enemy);
  return enemy.sprite.way == 0 ? centre > PlayerCentreX() : enemy.sprite.way == 1 && centre < PlayerCentreX();
}

void FacePlayer(EnemyTask& enemy) { enemy.sprite.way = BoxCentreX(enemy) <= PlayerCentreX() ? 1 : 0; }

int DistanceXToPlayer(const EnemyTask& enemy) {
  // Widened to long long so that far-apart coordinates cannot overflow the subtraction; the
  // distance is then clamped to the int range.
  const long long player = static_cast<long long>(PlayerGeometry::PosX(Record())) + Record().width / 2;
  const long long distance = std::llabs(BoxCentreX(enemy) - player);
  return distance > INT32_MAX ? INT32_MAX : static_cast<int>(distance);
}

void AimAtPlayer(EnemyTask& enemy, double speed) {
  const PlayerRecord& player = Record();
  const double targetY = player.y + player.hitTop + (player.hitBottom - player.hitTop) / 2;
  // atan2 takes the vertical distance first, with y growing downward. A target 30 to the right and
  // 40 below at speed 5 gives c_vx about 3 and c_vy about 4. Coinciding centres give angle 0, so
  // the enemy heads right.
  const float angle = static_cast<float>(std::atan2(targetY - (enemy.sprite.y + enemy.sprite.sizeY / 2),
                                                    PlayerCentreX() - BoxCentreX(enemy)));
  enemy.c_vx = std::cos(angle) * speed;
  enemy.c_vy = std::sin(angle) * speed;
}

void AimAtPoint(EnemyTask& enemy, double speed, double px, double py) {
  const float angle = static_cast<float>(std::atan2(py - enemy.sprite.sizeY / 2 - enemy.sprite.y,
                                                    px - enemy.sprite.sizeX / 2 - enemy.sprite.x));
  enemy.c_vx = std::cos(angle) * speed;
  enemy.c_vy = std::sin(angle) * speed;
  enemy.sprite.angle = angle;
}

void SetFrontVx(EnemyTask& enemy, double speed) { enemy.c_vx = enemy.sprite.way == 1 ? speed : -speed; }

bool StopAtScreenEdge(EnemyTask& enemy) {
  const double screenX = enemy.sprite.x + Scroll::X();
  // Facing right, the sprite's right edge decides: a sprite 32 wide stops once its screen x
  // reaches 608. Only the velocity is cleared, so an overshoot stays.
  if (enemy.sprite.way == 0 ? screenX <= 0.0 : screenX >= kScreenWidth - enemy.sprite.sizeX) enemy.c_vx = 0.0;
  return !enemy.c_jump;
}

bool IsHitBoxOnScreen(const EnemyTask& enemy) {
  const Square box = HitBox(enemy);
  const double sx = Scroll::X();
  const int sy = Scroll::Y();
  // The left and top limits include 0 while the right and bottom ones exclude 640 and 480, so a
  // box whose right edge lies exactly at 0 still counts as on screen.
  return box.x2 + sx >= 0.0 && box.x1 + sx < kScreenWidth && box.y2 + sy >= 0 && box.y1 + sy < kScreenHeight;
}

void SyncPosition(EnemyTask& enemy) {
  enemy.c_move_x = enemy.sprite.x;
  enemy.c_move_y = enemy.sprite.y;
}

}  // namespace YMB::Enemy
