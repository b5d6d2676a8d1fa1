// Kind 1000, the large gunner, and its animated part 1001.
#include "app/state/GameState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyFire.h"
#include "enemy/field/FieldKit.h"
#include "enemy/midbosses/MidBossKit.h"
#include "world/GameConstants.h"

namespace YMB::Enemy::MidBosses {
namespace {

constexpr int kPart = 1001;
constexpr int kStone = 2810;
constexpr int kShot = 103;
constexpr int kFightDefence = 6;
// The gunner's own shot kind hurts it less in its second box.
constexpr int kOwnShotEntry = 103;
constexpr int kOwnShotDefence = -4;
constexpr int kCounterLimit = 10000;
constexpr Point kPartOffset{48, 88};

// Counts 0 to 3 show cell 0 of graphic 1 and counts 4 to 7 show cell 2. At count 8, q is 3, which
// ends the unfolding, sets the fight defences and brings in the animated part as a child.
void Unfold(EnemyStatic& e, ICtxEnemy& ctx) {
  const int q = e.c_count / 4 + 1;
  e.sprite.anime = q;
  if (q == 1) {
    e.sprite.graphic = 1;
    e.sprite.anime = 0;
  } else if (q == 2) {
    e.sprite.graphic = 1;
    e.sprite.anime = 2;
  }
  ++e.c_count;
  if (e.sprite.anime <= 2) return;
  e.sprite.graphic = 0;
  e.sprite.anime = 0;
  e.c_status = Step::kRaiseWalls;
  e.c_count = 0;
  e.fields.notAttackF = false;
  Field::SetDefence(e, kFightDefence);
  SetDefenceTypeBoss(e.fields, kFightDefence, {e.c_num, e.c_life, State().player.kind});
  e.fields.defence2[kOwnShotEntry] = kOwnShotDefence;
  FireEnemyFront(e, ctx, kPart, 0, 0, Const::PRIORITY_LOW, e.self());
}

// Four shots in every 300 frames (at 220, 240, 260, 280) and a stone every 180.
void Fight(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_count % 20 == 0 && e.c_count % 300 > 200) {
    FireEnemyShotFront(e, ctx, kShot, 144, 28);
    Field::PlaySound(e, "shot_bis.wav");
  }
  if (e.c_count % 180 == 0) {
    FireEnemyFront(e, ctx, kStone, 68, 12, Const::PRIORITY_NONE, e.self());
    Field::PlaySound(e, "burn.wav");
  }
  if (++e.c_count > kCounterLimit) e.c_count = 0;
}

// The part's cell over a 200-frame cycle: it opens, holds and closes.
int PartCell(int count) {
  const int v = count % 200;
  if (v < 60) return 0;
  if (v < 66) return 1;
  if (v < 72) return 2;
  if (v < 138) return 3;
  if (v < 144) return 2;
  if (v < 150) return 1;
  return 0;
}

}  // namespace

Result Gunner1000(EnemyStatic& e, ICtxEnemy& ctx) {
  switch (e.c_status) {
    case Step::kSetUp:
      SetUpKind(e, ctx, e.c_num);
      StartAbove(e);
      e.c_layer = Const::LAYER_UNDER;
      break;
    case Step::kDrop: Drop(e); break;
    case Step::kUnfold: Unfold(e, ctx); break;
    case Step::kRaiseWalls: RaiseWalls(e, ctx); break;
    case Step::kFight: Fight(e, ctx); break;
    default: break;
  }
  return Result::Served;
}

// The part has no movement of its own: its position, visibility and blinking are copied from the
// gunner each frame, also during a time stop, when only its animation pauses.
Result GunnerPart1001(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_status == Step::kSetUp) {
    SetUpKind(e, ctx, e.c_num);
    e.c_NotDeleteF = true;
    e.c_NotTimeStopF = true;
  } else if (e.c_status == Step::kFight && !TimeStopped()) {
    e.sprite.graphic = PartCell(e.c_count);
    // 10000 is a multiple of 200, so the wrap falls where the cell is 0 on both sides and does not
    // show.
    if (++e.c_count > kCounterLimit) e.c_count = 0;
  }
  const EnemyStatic* parent = ParentOf(e);
  // It waits for the explosion to finish, not just for life to run out, so the part stays with the
  // gunner while that explodes.
  if (parent == nullptr || ExplodedAway(*parent)) return e.isDead() ? Result::Removed : e.end(ctx);
  Field::MoveTo(e, parent->sprite.x + kPartOffset.x, parent->sprite.y + kPartOffset.y);
  e.sprite.notDraw = parent->sprite.notDraw;
  e.fields.blink = parent->fields.blink;
  return Result::Served;
}

}  // namespace YMB::Enemy::MidBosses
