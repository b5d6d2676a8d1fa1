// Kind 1010, the body with four heads on long necks; the heads 1020 to 1024
// circling their own centres, and the neck segments 1030 to 1039 that follow
// a fraction of their head's swing.
#include <cmath>
#include <numbers>
#include <span>

#include "app/state/GameState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWater.h"
#include "enemy/field/FieldKit.h"
#include "enemy/midbosses/MidBossKit.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"

namespace YMB::Enemy::MidBosses {
namespace {

constexpr int kFightDefence = 6;
constexpr int kLastPathIndex = EnemyStatic::kPathLength - 1;

struct Offset {
  int kind;
  int dx;
  int dy;
};

// Positions handed to FireEnemyFront when the body has unfolded. Each head fires its own neck in
// turn, so segments have a head as parent, not the body.
constexpr Offset kHeads[] = {{1020, -40, -100}, {1021, -120, -50}, {1022, 100, 16}, {1023, -140, 128}};

constexpr Offset kNeck0[] = {{1039, 15, 250}, {1038, -10, 225}, {1037, -25, 200}, {1036, -4, 175},
                             {1035, 16, 155}, {1034, 36, 135},   {1033, 52, 115},   {1032, 64, 96},
                             {1031, 56, 64},  {1030, 48, 32}};
constexpr Offset kNeck1[] = {{1039, 125, 195}, {1038, 112, 165}, {1037, 96, 135}, {1035, 76, 110},
                             {1033, 66, 85},   {1031, 56, 58},   {1030, 45, 30}};
constexpr Offset kNeck2[] = {{1039, -5, 140}, {1037, 10, 112}, {1035, 22, 85}, {1033, 35, 58}, {1031, 40, 30}};
constexpr Offset kNeck3[] = {{1039, 115, 48}, {1036, 90, 44}, {1033, 70, 32}, {1030, 54, 16}};

// A head's circle and the segments of its neck, by the head's last digit.
struct NeckRow {
  int radius;
  double angleStep;  // degrees
  std::span<const Offset> segments;
};

// Indexed by the last digit of the kind, so there must be a row for each of 1020 to 1024. The last
// row has neither circle nor neck.
constexpr NeckRow kNecks[] = {{12, 3.0, kNeck0}, {16, 3.5, kNeck1}, {6, 2.0, kNeck2}, {20, 2.5, kNeck3}, {0, 0.0, {}}};

const NeckRow& NeckOf(int kind) { return kNecks[kind % 10]; }

constexpr float kHeadGuards[] = {1.0f, 0.2f, 0.4f, 0.5f, 0.2f, 0.4f, 1.0f, 0.4f, 0.5f, 0.4f};

// Cells 1 and 2 are shown for four frames each. The ninth call reaches 3, swaps the unfolding
// picture for the fight picture and fires the heads. Flight, which Drop switched off, is switched
// on again at the end.
void Unfold(EnemyStatic& body, ICtxEnemy& ctx) {
  body.sprite.anime = body.c_count / 4 + 1;
  ++body.c_count;
  if (body.sprite.anime <= 2) return;
  body.sprite.picture = Field::Picture("e1010.bmp");
  body.sprite.graphic = 0;
  body.sprite.anime = 0;
  body.c_status = Step::kRaiseWalls;
  body.c_count = 0;
  body.fields.notAttackF = false;
  Field::SetDefence(body, kFightDefence);
  SetDefenceTypeBoss(body.fields, kFightDefence, {body.c_num, body.c_life, State().player.kind});
  body.fields.guards[4] = 0.2f;
  for (const Offset& head : kHeads)
    FireEnemyFront(body, ctx, head.kind, head.dx, head.dy, Const::PRIORITY_NONE, body.self());
  body.c_wallF = false;
  body.c_flyF = true;
}

// The circle round the head's start, one point per angle step below 360
// degrees; a head with no circle keeps all 720 points at its centre.
void LayPath(EnemyStatic& head, const NeckRow& neck) {
  head.sprite.orgX = head.sprite.x;
  head.sprite.orgY = head.sprite.y;
  int last = 0;
  for (int i = 0; i < EnemyStatic::kPathLength; ++i) {
    const double degrees = i * neck.angleStep;
    if (degrees >= 360.0) break;
    const double radians = degrees * std::numbers::pi / 180.0;
    head.fields.pathX[i] = static_cast<std::int16_t>(Numbers::Trunc(std::cos(radians) * neck.radius + head.sprite.orgX));
    head.fields.pathY[i] = static_cast<std::int16_t>(Numbers::Trunc(std::sin(radians) * neck.radius + head.sprite.orgY));
    last = i;
  }
  head.fields.nextEnd = static_cast<std::int16_t>(last);
  head.fields.count2 = 0;
}

void SetUpHead(EnemyStatic& head, ICtxEnemy& ctx) {
  head.c_NotTimeStopF = true;
  SetUpKind(head, ctx, head.c_num);
  SetGuards(head.fields, std::to_array(kHeadGuards));
  head.c_layer = Const::LAYER_UNDER;
  UpdateWaterGravity(head, ctx, true);
  // Head 1023 starts at 150 and first spits after 31 calls of OpenMouth, head 1020 after 181.
  // Later rounds start from 0 for every head.
  head.c_count = head.c_num % 10 * 50;  // the heads shoot out of step
  const NeckRow& neck = NeckOf(head.c_num);
  for (const Offset& segment : neck.segments)
    FireEnemyFront(head, ctx, segment.kind, segment.dx, segment.dy, Const::PRIORITY_NONE, head.self());
  LayPath(head, neck);
}

// Opens one cell every sixth frame up to cell 2, and holds it until the count passes 180.
void OpenMouth(EnemyStatic& head) {
  if (head.sprite.anime < 2 && head.c_count % 6 == 0) ++head.sprite.anime;
  if (++head.c_count <= 180) return;
  head.c_status = 2;
  head.c_count = 0;
}

// Shots leave at counts 9, 19, 29, 39 and 49, five in a step of 51 calls. The mouth closes
// meanwhile, at counts 0 and 6 if it was fully open.
void Spit(EnemyStatic& head, ICtxEnemy& ctx) {
  if (head.sprite.anime > 0 && head.c_count % 6 == 0) --head.sprite.anime;
  if (head.c_count % 10 == 9) {
    Field::PlaySound(head, "s001.wav");
    FireEnemyShotFront(head, ctx, head.c_num % 2 == 0 ? 103 : 100, 28, 40);
  }
  if (++head.c_count <= 50) return;
  head.c_status = 1;
  head.c_count = 0;
}

// One point along the path, forward for the first and fourth heads; the
// common script may have written the index or the end, so both are kept
// inside the 720 points.
void FollowPath(EnemyStatic& head) {
  ScriptFields& f = head.fields;
  // Keeps points at 1 or more, so the remainder below never divides by zero and the index stays
  // inside the arrays.
  if (f.nextEnd < 0 || f.nextEnd > kLastPathIndex) f.nextEnd = static_cast<std::int16_t>(kLastPathIndex);
  const int points = f.nextEnd + 1;
  const int m = head.c_num % 10;
  const int next = f.count2 + (m == 0 || m == 3 ? 1 : -1);
  // A remainder can be negative in C++, hence the added points: with 120 of them, going back from
  // 0 gives -1, then 119.
  f.count2 = (next % points + points) % points;
  // The velocity is the whole distance to the next point, so any offset from the path is made up
  // in one move instead of adding up.
  head.c_vx = f.pathX[f.count2] - head.sprite.x;
  head.c_vy = f.pathY[f.count2] - head.sprite.y;
}

}  // namespace

Result NeckedBody1010(EnemyStatic& e, ICtxEnemy& ctx) {
  switch (e.c_status) {
    case Step::kSetUp:
      SetUpKind(e, ctx, e.c_num);
      StartAbove(e);
      break;
    case Step::kDrop: Drop(e); break;
    case Step::kUnfold: Unfold(e, ctx); break;
    case Step::kRaiseWalls: RaiseWalls(e, ctx); break;
    case Step::kFight:
      // Alternates two cells every 20 frames: counts 0 to 19 give cell 0, 20 to 39 give cell 1.
      e.sprite.anime = e.c_count / 20 % 2;
      ++e.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

// A head loses its life with the body, and its segments then lose theirs with the head. A time
// stop returns before the switch, so set-up, mouth and path all pause. FollowPath also runs on the
// set-up frame, which is why SetUpHead has to lay the path first.
Result Head1020(EnemyStatic& e, ICtxEnemy& ctx) {
  if (ParentDown(ParentOf(e))) e.c_life = 0;
  e.c_NotMoveF = TimeStopped();
  if (e.c_NotMoveF) return Result::Served;
  switch (e.c_status) {
    case Step::kSetUp: SetUpHead(e, ctx); break;
    case 1: OpenMouth(e); break;
    case 2: Spit(e, ctx); break;
    default: break;
  }
  FollowPath(e);
  return Result::Served;
}

// While its head is exploding, a segment has no life left and is no longer a moving wall, but it
// still follows as long as the head exists.
Result NeckSegment1030(EnemyStatic& e, ICtxEnemy& ctx) {
  const EnemyStatic* head = ParentOf(e);
  if (head != nullptr) e.fields.blink = head->fields.blink;
  if (ParentDown(head)) {
    e.c_life = 0;
    e.fields.moveWallF = false;
  }
  e.c_NotMoveF = TimeStopped();
  if (e.c_NotMoveF) return Result::Served;
  if (e.c_status == Step::kSetUp) {
    e.c_NotTimeStopF = true;
    SetUpKind(e, ctx, e.c_num);
    e.c_layer = Const::LAYER_UNDER2;
    e.c_priority = Const::PRIORITY_MOVEWALL;
    // A segment has no circle, so the first path entry keeps its resting place.
    e.fields.pathX[0] = static_cast<std::int16_t>(e.sprite.x);
    e.fields.pathY[0] = static_cast<std::int16_t>(e.sprite.y);
  } else if (e.c_status == Step::kFight) {
    if (head == nullptr) {
      // Nothing left to follow: it stays where it is.
      e.c_vx = 0.0;
      e.c_vy = 0.0;
      return Result::Served;
    }
    // The last digit sets the share: 1030 follows the whole swing, 1039 a tenth. With the head 12
    // pixels right of its centre, 1035 takes 0.5 and aims 6 pixels right of its resting place.
    const double share = (10 - e.c_num % 10) / 10.0;
    const int targetX = e.fields.pathX[0] + Numbers::Trunc((head->sprite.x - head->sprite.orgX) * share);
    const int targetY = e.fields.pathY[0] + Numbers::Trunc((head->sprite.y - head->sprite.orgY) * share);
    // Targets are worked out from the fixed resting place, not from the current position, so
    // rounding does not build up into drift.
    e.c_vx = targetX - e.sprite.x;
    e.c_vy = targetY - e.sprite.y;
  }
  return Result::Served;
}

}  // namespace YMB::Enemy::MidBosses
