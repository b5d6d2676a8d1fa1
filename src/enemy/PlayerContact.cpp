#include "enemy/PlayerContact.h"

#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "player/PlayerGeometry.h"
#include "player/shot/IShotTask.h"

namespace YMB::Enemy {
namespace {

}  // namespace

bool TouchesPlayer(const EnemyTask& enemy, int startY) {
  const PlayerRecord& record = State().player.record;
  const ScriptFields& fields = enemy.fields;
  const int top = enemy.hitTopOffset();
  const int playerFeet = PlayerGeometry::PosY(record) + PlayerGeometry::HitBottomOffset(record) - 1;
  // A one-way platform that does no harm touches only a player above it.
  if (enemy.c_attack < 1 && fields.moveWallThroughF && (record.reversedGravityF || startY + top <= playerFeet))
    return false;
  if (!Overlaps(PlayerGeometry::HitRect(record), enemy.hitRect())) return false;
  if (State().stage.gameMode != GameMode::Play || record.damageCount != 0 || fields.notAttackF || enemy.c_attack <= 0)
    return false;
  // Standing on a moving wall is no hit.
  return !(fields.moveWallF && !record.reversedGravityF && playerFeet <= startY + top);
}

bool ShotTouchesPlayer(const IShotTask& shot) {
  const PlayerRecord& record = State().player.record;
  const bool canHurt =
      State().stage.gameMode == GameMode::Play && !record.hazardImmuneF && shot.c_attack > 0;
  if (!canHurt && !shot.c_pushShotF) return false;
  int left = shot.c_hit_l;
  int right = shot.c_hit_r;
  if (shot.sprite.way == 1 && !shot.c_NoWayF) {
    left = shot.sprite.sizeX - shot.c_hit_r;
    right = shot.sprite.sizeX - shot.c_hit_l;
  }
  const int px = PlayerGeometry::PosX(record);
  const int py = PlayerGeometry::PosY(record);
  const int x = shot.sprite.x;
  const int y = shot.sprite.y;
  return px + record.hitLeft <= x + right - 1 && px + record.hitRight - 1 >= x + left &&
         py + record.hitTop <= y + shot.c_hit_d - 1 && py + record.hitBottom - 1 >= y + shot.c_hit_u;
}

}  // namespace YMB::Enemy
