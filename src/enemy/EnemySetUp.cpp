/*
 * Gives a built-in enemy its starting values and later releases it from the scroll wait. SetUp
 * writes the task and its script fields in a fixed order, because the defence tables and the water
 * test depend on values stored earlier. FinishScrollWait then moves the start state from waiting
 * to running.
 */
#include "enemy/EnemySetUp.h"

#include "app/state/GameState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyWater.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtx.h"
#include "world/Scroll.h"

namespace YMB::Enemy {
namespace {

DefenceOwner OwnerOf(const EnemyTask& enemy) { return {enemy.c_num, enemy.c_life, State().player.kind}; }

void TakeScrollOrigin(EnemyTask& enemy) {
  enemy.fields.initScrollX = Scroll::XInt();
  enemy.fields.initScrollY = Scroll::Y();
}

}  // namespace

void SetUp(EnemyTask& enemy, ICtx& ctx, const SetUpValues& values) {
  ScriptFields& fields = enemy.fields;
  if (fields.startState == StartState::Created) fields.startState = StartState::WaitingForScroll;
  enemy.sprite.picture = values.image;
  if (values.image == nullptr) enemy.sprite.notDraw = 1;
  enemy.sprite.sizeX = values.sizeX;
  enemy.sprite.sizeY = values.sizeY;
  enemy.c_hit_l = values.hitLeft;
  enemy.c_hit_r = values.hitRight;
  enemy.c_hit_u = values.hitTop;
  enemy.c_hit_d = values.hitBottom;
  // Life has to be stored before either defence call, since OwnerOf copies it for the adjustments
  // that depend on it.
  enemy.c_life = values.life;
  enemy.c_wallF = values.wall;
  enemy.c_flyF = values.fly;
  enemy.c_attack = values.attack;
  SetDefenceType(fields, values.defenceType, OwnerOf(enemy));
  fields.itemPer = values.itemPercent;
  // A walker at y 200 starts at 201; a flyer keeps its y and its c_move_y.
  if (!values.fly) {
    // A walker rests one pixel into the floor it stands on.
    enemy.c_move_y = enemy.sprite.y + 1;
    enemy.sprite.y = Numbers::Trunc(enemy.c_move_y);
  }
  enemy.sprite.graphic = values.row;
  enemy.sprite.anime = values.column;
  fields.moveWallF = values.moveWall;
  if (values.moveWall) enemy.c_priority = Const::PRIORITY_MOVEWALL;
  fields.notBlinkF = values.notBlink;
  fields.damagePicture = values.damageImage;
  fields.hit2L = values.hit2Left;
  fields.hit2R = values.hit2Right;
  fields.hit2U = values.hit2Top;
  fields.hit2D = values.hit2Bottom;
  enemy.c_status = values.firstStep;
  if (values.bossDefenceType != -1) SetDefenceTypeBoss(fields, values.bossDefenceType, OwnerOf(enemy));
  UpdateWaterGravity(enemy, ctx, true);
  TakeScrollOrigin(enemy);
}

bool FinishScrollWait(EnemyTask& enemy, ICtx& ctx) {
  // A merely created enemy gets false as well, and so does a running one, so true comes once per
  // wait.
  if (enemy.fields.startState != StartState::WaitingForScroll || ctx.isScrolling()) return false;
  enemy.fields.startState = StartState::Running;
  // The screen may have moved since SetUp took the origin, so the earlier values are replaced.
  TakeScrollOrigin(enemy);
  return true;
}

}  // namespace YMB::Enemy
