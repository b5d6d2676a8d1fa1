/*
 * Turns a gimmick's short row into a full enemy set-up and wraps the picture, sound and map calls
 * that the gimmick kinds share. SetUpRow adds the values a row cannot change and hands everything
 * to Enemy::SetUp. The two map checks differ in whose box they test: the player's is taken
 * straight from the record in State(), the enemy's is mirrored first.
 */
#include "enemy/gimmicks/GimmickKit.h"

#include <string>

#include "app/resources/FixedResourceHandles.h"
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "enemy/EnemySetUp.h"
#include "enemy/EnemyWalking.h"
#include "enemy/shot/ShotPictures.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerGeometry.h"
#include "world/ICtx.h"

namespace YMB::Gimmick {

void SetUpRow(EnemyStatic& enemy, ICtx& ctx, const Row& row) {
  Enemy::SetUpValues values;
  values.image = row.image;
  values.sizeX = row.sizeX;
  values.sizeY = row.sizeY;
  values.hitLeft = row.hitLeft;
  values.hitRight = row.hitRight;
  values.hitTop = row.hitTop;
  values.hitBottom = row.hitBottom;
  values.life = row.life;
  // These five have no field in Row, so a kind that needs another value sets it on the enemy after
  // this call, as the laser does with c_attack.
  values.wall = false;
  values.fly = true;
  values.attack = 0;
  values.defenceType = 1;
  values.itemPercent = 0;
  values.firstStep = row.firstStep;
  values.moveWall = row.moveWall;
  Enemy::SetUp(enemy, ctx, values);
}

const int* Picture(const char* path) { return EnemyShot::PictureAt(path); }

const int* FloorPicture() { return &State().stage.fixedResources.variable("floor.bmp"); }

void PlaySound(const EnemyStatic& enemy, const char* fileName) {
  Sound::PlayTaskEffect(enemy, EnemyShot::Sound(fileName), -1.0f);
}

void PlayFlatSound(const char* fileName, float factor) {
  Sound::PlayEffect(-1, const_cast<int*>(EnemyShot::Sound(fileName)), factor);
}

Square PlayerHitBox(const PlayerRecord& player) { return PlayerGeometry::HitRect(player); }

bool PlayerAlive() { return State().player.record.life > 0; }

int CheckPlayerRect(ICtx& ctx, int dx, int dy) {
  const PlayerRecord& player = State().player.record;
  // The position is cut to whole pixels before the offset is added, so dy = -1 tests exactly one
  // pixel higher.
  return ctx.checkMapRect(ctx.player(), static_cast<int>(player.x) + dx, static_cast<int>(player.y) + dy,
                          player.hitLeft, player.hitRight, player.hitTop, player.hitBottom, 0, 0);
}

int CheckOwnRect(EnemyStatic& enemy, ICtx& ctx) {
  const Square hit = Enemy::MirroredHitBox(enemy);
  return ctx.checkMapRect(&enemy, enemy.sprite.x, enemy.sprite.y, hit.x1, hit.x2, hit.y1, hit.y2, 0, 0);
}

}  // namespace YMB::Gimmick
