/*
 * Supplies the small services the field kinds build their steps from: tests against the player,
 * sound and picture lookup, and map and water queries. The map and water queries start from the
 * mirrored hit box, so a kind need not care which way its enemy faces. Each function works on the
 * enemy or the global state it is given and keeps nothing of its own between calls.
 */
#include "enemy/field/FieldKit.h"

#include <algorithm>
#include <string>

#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyWalking.h"
#include "enemy/EnemyWater.h"
#include "enemy/shot/ShotPictures.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerRoutines.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/map/WorldMapView.h"

namespace YMB::Enemy::Field {

namespace {

// The common sounds have their own variables; the others are the stage's.
const int* SoundVariable(const std::string& fileName) {
  using Start::CommonSound;
  // The parameter is a std::string so that == compares the text; two plain character pointers
  // would be compared by address.
  if (fileName == "s001.wav") return Start::CommonSoundVariable(CommonSound::S001);
  if (fileName == "burn.wav") return Start::CommonSoundVariable(CommonSound::Burn);
  if (fileName == "bom_set.wav") return Start::CommonSoundVariable(CommonSound::BomSet);
  return EnemyShot::Sound(fileName.c_str());
}

}  // namespace

bool PlayerOverlaps(int left, int top, int right, int bottom) {
  return Player::OverlapsRect(Square{left, top, right, bottom});
}

bool PlayerWithin(const EnemyTask& enemy, int n) {
  const SpriteFields& box = enemy.sprite;
  // The whole frame is widened, not the hit box. A 32 pixel wide frame at x 100 with n = 10 covers
  // 90 to 142.
  return PlayerOverlaps(box.x - n, box.y - n, box.x + box.sizeX + n, box.y + box.sizeY + n);
}

int PlayerCentreX() {
  const PlayerRecord& player = State().player.record;
  return static_cast<int>(player.x) + player.width / 2;
}

int PlayerHitCentreY() {
  const PlayerRecord& player = State().player.record;
  return static_cast<int>(player.y) + player.hitTop + (player.hitBottom - player.hitTop) / 2;
}

void PlaySound(const EnemyTask& enemy, const char* fileName) {
  Sound::PlayTaskEffect(enemy, SoundVariable(fileName), -1.0f);
}

const int* Picture(const char* fileName) { return EnemyShot::PictureAt((std::string("enemy/") + fileName).c_str()); }

void SetDefence(EnemyTask& enemy, int code) {
  SetDefenceType(enemy.fields, code, {enemy.c_num, enemy.c_life, State().player.kind});
}

int CheckHitBox(EnemyTask& enemy, ICtxEnemy& ctx, int dx, int dy, int grow) {
  const Square box = MirroredHitBox(enemy);
  // The map check takes left, right, top, bottom, whereas Square is filled left, top, right,
  // bottom, so the members cannot simply be passed in their own order.
  return ctx.checkMapRect(&enemy, enemy.sprite.x + dx, enemy.sprite.y + dy, box.x1 - grow, box.x2 + grow,
                          box.y1 - grow, box.y2 + grow, 0, 0);
}

int WaterUnder(EnemyTask& enemy, ICtxEnemy& ctx) {
  const Square box = MirroredHitBox(enemy);
  return MapCheck::CheckWaterForTask(ctx, &enemy, enemy.sprite.x, enemy.sprite.y, box.x1, box.x2, box.y1, box.y2);
}

namespace {

constexpr int kCell = 32;

// The cell under the hit box's centre, kept inside the map: a stone sinking
// past the map's last row still finds the pool it marked above it.
int CentreColumn(const EnemyTask& enemy) {
  const Square box = MirroredHitBox(enemy);
  const int x = enemy.sprite.x + box.x1 + (box.x2 - box.x1) / 2;
  // Integer division rounds towards zero, so -5 / 32 would give column 0; negative positions are
  // turned into -1 first.
  return x < 0 ? -1 : x / kCell;
}
int CentreRow(const EnemyTask& enemy, ICtxEnemy& ctx) {
  const int y = enemy.sprite.y + enemy.c_hit_u + (enemy.c_hit_d - enemy.c_hit_u) / 2;
  // In a map 15 rows high, y 500 gives row 15, which is held at 14. The inner max keeps the limit
  // from going below 0.
  return y < 0 ? -1 : std::min(y / kCell, std::max(ctx.stageData().header.height - 1, 0));
}

}  // namespace

void MarkWaterAtCentre(EnemyTask& enemy, ICtxEnemy& ctx) {
  MarkWaterCells(ctx, CentreColumn(enemy), CentreRow(enemy, ctx));
}

void UnmarkWaterAtCentre(EnemyTask& enemy, ICtxEnemy& ctx) {
  UnmarkWaterCells(ctx, CentreColumn(enemy), CentreRow(enemy, ctx));
}

void MoveTo(EnemyTask& enemy, int x, int y) {
  enemy.sprite.x = x;
  enemy.sprite.y = y;
  enemy.c_move_x = x;
  enemy.c_move_y = y;
}

}  // namespace YMB::Enemy::Field
