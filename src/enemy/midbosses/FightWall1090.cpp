// Kinds 1090 and 1091: the invisible walls a mid-boss raises for its fight,
// three screens tall, one just left of the screen and one through the
// mid-boss's centre. They go the moment their mid-boss is down.
#include "enemy/EnemyWater.h"
#include "enemy/field/FieldKit.h"
#include "enemy/midbosses/MidBossKit.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"

namespace YMB::Enemy::MidBosses {
namespace {

constexpr int kLeftWall = 1090;
constexpr int kWidth = 32;
constexpr int kHeight = 1440;

// The set-up's order of effects, by hand: these walls have no picture.
void SetUpWall(EnemyStatic& wall, ICtxEnemy& ctx) {
  ScriptFields& f = wall.fields;
  if (f.startState == StartState::Created) f.startState = StartState::WaitingForScroll;
  wall.sprite.sizeX = kWidth;
  wall.sprite.sizeY = kHeight;
  wall.setHitRect(0, kWidth, 0, kHeight);
  wall.sprite.picture = nullptr;
  wall.sprite.notDraw = 1;
  wall.c_life = 1;
  wall.c_wallF = false;
  wall.c_flyF = true;
  wall.c_attack = 0;
  Field::SetDefence(wall, 1);
  f.itemPer = 0;
  wall.sprite.graphic = 0;
  wall.sprite.anime = 0;
  f.notBlinkF = false;
  f.damagePicture = nullptr;
  f.hit2L = f.hit2R = f.hit2U = f.hit2D = 0;
  f.moveWallF = true;
  wall.c_priority = Const::PRIORITY_MOVEWALL;
  wall.c_status = Step::kFight;
  // An invisible wall makes no splash.
  UpdateWaterGravity(wall, ctx, true);
  f.initScrollX = Scroll::XInt();
  f.initScrollY = Scroll::Y();
  const int x = wall.c_num == kLeftWall ? -Scroll::XInt() - kWidth : wall.sprite.x - kWidth / 2;
  Field::MoveTo(wall, x, -kEntryHeight - Scroll::Y());
  wall.c_NotDeleteF = true;
  wall.c_NotTimeStopF = true;
  f.moveWallOutSideF = true;
}

}  // namespace

Result FightWall1090(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_status == Step::kSetUp) SetUpWall(e, ctx);
  if (!ParentDown(ParentOf(e))) return Result::Served;
  return e.isDead() ? Result::Removed : e.end(ctx);
}

}  // namespace YMB::Enemy::MidBosses
