/*
 * Holds the set-up table of the mid-bosses and their pieces, and the entry they have in common. A
 * mid-boss is set up from its row, lifted by StartAbove, lowered by Drop, unfolded by its own
 * code, and then passes through RaiseWalls into its fight. The steps are linked by c_status and
 * c_count, which each one leaves ready for the next. The parent helpers at the end let the pieces
 * notice when the enemy that carries them is gone.
 */
#include "enemy/midbosses/MidBossKit.h"

#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/field/FieldKit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"

namespace YMB::Enemy::MidBosses {
namespace {

struct Box {
  int left, right, top, bottom;
};

// One row covers all kinds from firstKind to lastKind, both included.
struct SetUpRow {
  int firstKind;
  int lastKind;
  const char* image;
  const char* damageImage;
  int sizeX, sizeY;
  Box hit;
  int life;
  int attack;
  int defenceType;
  bool wall;
  // The item percentage given to SetUp; it has nothing to do with the fall in Drop.
  int drop;
  int column;
  int firstStep;
  bool moveWall;
  // The second hit box. Rows written with {} pass four zeros.
  Box second;
};

// Every piece flies; each draws its damage image instead of blinking.
constexpr SetUpRow kRows[] = {
    {1000, 1000, "e1000.bmp", "e1000_d.bmp", 224, 256, {40, 184, 16, 256}, 18, 6, 1, true, 50, 1, Step::kDrop, false,
     {70, 142, 98, 126}},
    {1001, 1001, "e1000_2.bmp", "e1000_2_d.bmp", 128, 32, {0, 0, 0, 0}, 1, 0, 1, true, 0, 0, Step::kFight, false, {}},
    {1010, 1010, "e1010_2.bmp", "e1010_d.bmp", 128, 224, {28, 100, 4, 223}, 12, 6, 1, true, 50, 0, Step::kDrop, false,
     {47, 58, 4, 48}},
    {1020, 1024, "e1010_head.bmp", "e1010_head_d.bmp", 96, 64, {16, 80, 8, 56}, 8, 6, 4, false, 0, 2, Step::kFight,
     false, {}},
    {1030, 1039, "e1010_body.bmp", "e1010_body_d.bmp", 64, 64, {16, 48, 16, 48}, 1, 0, 1, false, 0, 0, Step::kFight,
     true, {}},
    {1060, 1060, "e1060.bmp", "e1060_d.bmp", 256, 256, {32, 208, 80, 224}, 12, 6, 1, true, 50, 1, Step::kDrop, false,
     {44, 116, 150, 180}},
    {1070, 1070, "e1070.bmp", "e1070_d.bmp", 96, 48, {12, 84, 8, 40}, 1, 2, 1, false, 0, 0, Step::kFight, false, {}},
};

constexpr int kWallLeft = 1090;
constexpr int kWallCentre = 1091;

}  // namespace

// The first row whose range holds the kind wins: 1022 uses the row of 1020 to 1024. Without a row
// the enemy is left untouched.
bool SetUpKind(EnemyStatic& e, ICtxEnemy& ctx, int kind) {
  for (const SetUpRow& row : kRows) {
    if (kind < row.firstKind || kind > row.lastKind) continue;
    Enemy::SetUp(e, ctx,
                 {.image = Field::Picture(row.image),
                  .sizeX = row.sizeX,
                  .sizeY = row.sizeY,
                  .hitLeft = row.hit.left,
                  .hitRight = row.hit.right,
                  .hitTop = row.hit.top,
                  .hitBottom = row.hit.bottom,
                  .life = row.life,
                  .wall = row.wall,
                  .fly = true,
                  .attack = row.attack,
                  .defenceType = row.defenceType,
                  .itemPercent = row.drop,
                  .row = 0,
                  .column = row.column,
                  .firstStep = row.firstStep,
                  .moveWall = row.moveWall,
                  .notBlink = true,
                  .damageImage = Field::Picture(row.damageImage),
                  .hit2Left = row.second.left,
                  .hit2Right = row.second.right,
                  .hit2Top = row.second.top,
                  .hit2Bottom = row.second.bottom});
    return true;
  }
  return false;
}

// Callers run this after SetUpKind. The explosion counter is nonzero from here on, so a zero can
// later mean that the explosion is over.
void StartAbove(EnemyStatic& e) {
  Field::MoveTo(e, e.sprite.x, e.sprite.y - kEntryHeight);
  e.sprite.notDrawWay = 1;
  e.fields.explosion = kExplosionFrames;
  e.c_gravityF = true;
  e.fields.notAttackF = true;
}

// 30 calls of 16 pixels make up the 480 that StartAbove took off. The count must start at 0, as
// the test is for exactly 30.
void Drop(EnemyStatic& e) {
  Field::MoveTo(e, e.sprite.x, e.sprite.y + kEntrySpeed);
  if (++e.c_count != kEntryFrames) return;
  e.c_flyF = false;
  e.c_status = Step::kUnfold;
  e.c_count = 0;
}

void RaiseWalls(EnemyStatic& e, ICtxEnemy& ctx) {
  FireEnemyFront(e, ctx, kWallLeft, 0, 0, Const::PRIORITY_LOW, e.self());
  // Fired at half the width, 112 for kind 1000; the wall's own set-up then shifts it left by half
  // its thickness to straddle the centre.
  FireEnemyFront(e, ctx, kWallCentre, e.sprite.sizeX / 2, 0, Const::PRIORITY_LOW, e.self());
  e.c_gravityF = false;
  e.c_status = Step::kFight;
}

EnemyStatic* ParentOf(const EnemyStatic& e) {
  auto* parent = dynamic_cast<EnemyStatic*>(ITask::getParent(e));
  return parent != nullptr && !parent->isDead() ? parent : nullptr;
}

// True as soon as life runs out, while ExplodedAway below turns true only when the explosion
// counter is also 0.
bool ParentDown(const EnemyStatic* parent) { return parent == nullptr || parent->c_life <= 0; }

bool ExplodedAway(const EnemyStatic& e) { return e.c_life <= 0 && e.fields.explosion == 0; }

bool TimeStopped() { return State().stage.timeStopped != 0; }

}  // namespace YMB::Enemy::MidBosses
