// The shots of the character bosses, run only for player kinds 1 and 2:
// boss 10300's fuse bombs and boss 10600's sword slashes. Its after-images
// and boss 10800's wind attacks are in CharacterWindKinds.cpp.
#include "app/state/GameState.h"
#include "enemy/shot/kinds/CharacterKinds.h"
#include "platform/Kit.h"
#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr int kFuseSpark = 59;
// The last count at which an untouched bomb still burns; it bursts at 145.
constexpr int kFuseLimit = 144;
constexpr int kChargeSparkle = 1200;
constexpr int kGroundDust = 1101;
constexpr int kGroundDebris = 1102;
// A parent boss in these steps is going down: its bombs burst silently.
constexpr int kBossDefeatStepA = 8;
constexpr int kBossDefeatStepB = 9;

// ---- boss 10300's bombs -----------------------------------------------------

int StepFuseBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Bomb calls this on the set-up step as well, where it does no more than hide the bomb.
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    shot.sprite.notDraw = 1;
    shot.sprite.notDrawWay = 1;
    return kActed;
  }
  const int c = shot.c_count;
  shot.sprite.notDraw = 0;
  const bool even = kind % 2 == 0;
  // Either speed counts as moving, so a bomb falling straight down smokes too.
  if ((shot.c_vx != 0.0 || shot.c_vy != 0.0) && c % 2 == 0) shot.fireShotFront(face, 0, even ? 340 : 341, 0);
  // Kinds 360 and 361 stop where they land and burn out their fuse there.
  if ((kind == 360 || kind == 361) && !shot.c_jump) shot.c_vx = 0.0;
  shot.sprite.anime = FuseCell(c);
  // Kinds 350 and 351 burst as soon as they land. The other two wait for the fuse or for another
  // bomb's blast.
  const bool due = ((kind == 350 || kind == 351) && !shot.c_jump) || BombExplosionOver(face, shot);
  const int x = shot.sprite.x + 24 + KitRandom(7);
  // Uses the cell set just above, so the spark follows the burning fuse.
  const int y = shot.sprite.y + FuseSparkHeight(shot.sprite.anime) + KitRandom(3) - 2;
  Particles(face, shot, kFuseSpark, x, y, 1, 12);
  if (c <= kFuseLimit && !due) return kActed;
  ParentEnemy parent = GetParentEnemy(shot);
  // A parent that is gone does not count as falling, so the burst is heard.
  const bool parentFalling =
      parent && (parent.task->c_status == kBossDefeatStepA || parent.task->c_status == kBossDefeatStepB);
  if (!parentFalling) PlaySound(shot, "s003.wav");
  // Even kinds burst into the short pair of blasts, odd kinds into the long pair; each pair forms
  // a cross.
  shot.fireShotFront(face, 16, even ? 310 : 320, 16);
  shot.fireShotFront(face, 16, even ? 311 : 321, 16);
  return shot.end(face);
}

int Bomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status != 0) return StepFuseBomb(shot, face);
  // Must run before BeginStep, while c_status is still 0; otherwise it would take a burning step
  // instead of hiding the bomb.
  StepFuseBomb(shot, face);
  const int kind = shot.c_num;
  // Splits the kinds just as the even test in StepFuseBomb does, so the picture tells which blast
  // will follow.
  const bool red = kind == 350 || kind == 360;
  shot.setUp(face, true, {3, 29, 7, 31}, 0, EnemyShot::Picture(red ? "s300.bmp" : "s301.bmp"), true, false, 0.0, 0.0,
             32, 32);
  BeginStep(shot, 1);
  // Turns the way, 1 or 0, into a sign for the sideways speed.
  const int side = shot.sprite.way == 1 ? 1 : -1;
  if (kind == 350 || kind == 351) {
    // Thrown towards a point above the player, then falling.
    shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, 8.0, PlayerX() + PlayerFrameWidth() / 2,
                    PlayerHitCentreY() - 128);
  } else if (kind == 360) {
    shot.c_vx = KitRandom(14) * side;
    shot.c_vy = -10.0;
  } else {
    // Both operands are ints, so the fraction is dropped: a draw of 37 gives 3, and one below 10
    // gives 0, a bomb that goes straight up and down.
    shot.c_vx = (KitRandom(149) / 10) * side;
    shot.c_vy = -10.0;
  }
  return kActed;
}

// ---- boss 10600's slashes ---------------------------------------------------

struct SlashShape {
  int sizeX;
  int sizeY;
  // Written for a slash facing left; GroundWaveDust mirrors it for way 1.
  Box hit;
  int group;       // 0: left as it is
  int effectKind;  // the swing's particle, 0 for none
  int offsetX;     // where the slash sits in its parent's frame
  int offsetY;
};

// Kinds 650 to 659 by kind - 650.
constexpr SlashShape kSwingShapes[] = {
    {128, 128, {46, 112, 20, 80}, 11, 1190, 45, 65}, {192, 128, {42, 116, 80, 112}, 12, 1191, 64, 52},
    {128, 128, {16, 90, 18, 112}, 13, 1192, 34, 50}, {192, 128, {62, 108, 18, 96}, 14, 1193, 44, 72},
    {128, 128, {38, 92, 34, 124}, 15, 1194, 14, 58}, {128, 128, {46, 112, 20, 80}, 11, 1190, 45, 65},
    {192, 128, {62, 108, 18, 96}, 14, 1193, 44, 72}, {0, 0, {0, 0, 0, 0}, 0, 0, 0, 0},
    {0, 0, {0, 0, 0, 0}, 0, 0, 0, 0},                {128, 128, {38, 92, 34, 124}, 15, 1194, 14, 58},
};

// Kinds 660 to 669 by kind - 660; 669's hit box depends on its parent.
constexpr SlashShape kSilentShapes[] = {
    {128, 128, {64, 120, 130, 162}, 11, 0, 0, 0},   {192, 128, {116, 160, 34, 90}, 12, 0, 64, 52},
    {128, 128, {90, 118, 28, 90}, 16, 0, 34, 50},   {192, 128, {150, 196, 150, 172}, 14, 0, 0, 0},
    {128, 128, {38, 116, 70, 108}, 15, 0, 0, 0},    {128, 128, {64, 120, 130, 162}, 11, 0, 0, 0},
    {192, 128, {150, 196, 150, 172}, 14, 0, 0, 0},  {0, 0, {0, 0, 0, 0}, 0, 0, 0, 0},
    {0, 0, {0, 0, 0, 0}, 0, 0, 0, 0},               {128, 128, {-26, 12, 120, 172}, 15, 0, 0, 0},
};

constexpr int kLongSwing = 652;
constexpr int kChargedSwing = 659;
constexpr int kGroundWave = 669;

// Valid for 650 to 669 only. The zero rows for 657, 658, 667 and 668 keep the later rows at their
// index.
const SlashShape& ShapeOf(int kind) { return kind < 660 ? kSwingShapes[kind - 650] : kSilentShapes[kind - 660]; }

// Reads the slash's own size, so it has to come after setUp. Slash calls it on every step, which
// keeps the sword with its moving parent.
void PlaceOnParent(EnemyShotStatic& shot, const ITaskNPC& parent, const SlashShape& shape) {
  shot.sprite.way = parent.sprite.way;
  // The offset is measured from the parent's back edge in either direction. With offset 45, parent
  // x 100 and width 96, way 1 gives 151 and way 0 gives 145.
  int x = parent.sprite.way == 1 ? parent.sprite.x + (parent.sprite.sizeX - shape.offsetX)
                                 : parent.sprite.x + shape.offsetX;
  // Half the slash's width turns a centre into a left edge; for a width of 128 this takes off 80,
  // so 151 becomes 71.
  x -= shot.sprite.sizeX / 2 + 16;
  // Upside down, the offset is measured up from the parent's lower edge.
  int y = shot.sprite.turnStatus == ITaskNPC::kTurnUpsideDown
              ? parent.sprite.y + parent.sprite.sizeY - shape.offsetY
              : parent.sprite.y + shape.offsetY;
  y += 32 - shot.sprite.sizeY / 2;
  shot.setPosition(x, y);
}

void GroundWaveDust(EnemyShotStatic& shot, ICtxEnemyShot& face, bool cruel) {
  // For 669, 128 wide with edges -26 and 12, way 1 mirrors them to 116 and 154. The width, and so
  // half, is 19 in both cases.
  int left = shot.c_hit_l;
  int right = shot.c_hit_r;
  if (shot.sprite.way == 1) {
    left = shot.sprite.sizeX - shot.c_hit_r;
    right = shot.sprite.sizeX - shot.c_hit_l;
  }
  const int half = (right - left) / 2;
  // The way adds 32 pixels towards the right only. For 669 the base is x + 151 with way 1 and x -
  // 23 with way 0.
  const int base = shot.sprite.x + half + 32 * shot.sprite.way + left - 16;
  Particles(face, shot, kGroundDust, base, shot.sprite.y + shot.c_hit_d - 64, cruel ? 4 : 1, 0);
  const int count = cruel ? 7 : 3;
  for (int i = 0; i < count; ++i) {
    // The first half goes right in steps of 16, the rest by the second formula. Seven pieces lie
    // at 0, 16, 32, 48, -12, -24 and -36; three lie at 0, 16 and 12.
    const int offset = i <= count / 2 ? 16 * i : 36 - 12 * i;
    const int y = shot.sprite.y + shot.c_hit_d - 68 + KitRandom(8);
    // Drawn in its own statement after y: as arguments of one call, the order of the two random
    // draws would be unspecified.
    const int parameter = KitRandom(1);
    Particles(face, shot, kGroundDebris, base + offset, y, 1, parameter);
  }
}

void SetUpSlash(EnemyShotStatic& shot, ICtxEnemyShot& face, const SlashShape& shape, bool cruel) {
  const int kind = shot.c_num;
  Box hit = shape.hit;
  // Raises the upper edge from 120 to 60, so the wave reaches 60 pixels higher.
  if (kind == kGroundWave && cruel) hit.up = 60;
  // Attack starts at 0; Slash turns it on a few counts later.
  shot.setUp(face, true, hit, 0, nullptr, false, true, 0.0, 0.0, shape.sizeX, shape.sizeY);
  shot.c_StrongF = true;
  shot.c_SlashF = true;
  if (shape.group != 0) shot.c_group = shape.group;
  if (kind < 660) {
    Particles(face, shot, shape.effectKind, shot.sprite.x, shot.sprite.y, 1, shot.sprite.way);
    if (kind == kChargedSwing) {
      // The charged swing shows its effect twice, with a sparkle on top.
      Particles(face, shot, shape.effectKind, shot.sprite.x, shot.sprite.y, 1, shot.sprite.way);
      Particles(face, shot, kChargeSparkle, shot.sprite.x, shot.sprite.y, 1, shot.sprite.way);
      PlaySound(shot, cruel ? "swing_charge.wav" : "swing_charge_s.wav");
    } else if (kind != kLongSwing) {
      PlaySound(shot, "swing.wav");
    }
  }
  // Comes after setUp because the dust is placed by the shot's hit box fields.
  if (kind == kGroundWave) GroundWaveDust(shot, face, cruel);
  BeginStep(shot, 1);
}

// Sets up or ages the slash, then places it on its parent. It harms only from count 2, or 6 for
// the long swing, until it ends.
int Slash(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  // A slash is its parent's sword: it has no place without it.
  if (!parent) return shot.end(face);
  const int kind = shot.c_num;
  const bool cruel = parent.fields->cruel;
  const SlashShape& shape = ShapeOf(kind);
  if (shot.c_status == 0) {
    SetUpSlash(shot, face, shape, cruel);
  } else {
    const int c = shot.c_count;
    if (kind == kLongSwing) {
      if (c == 6) {
        shot.c_attack = 5;
        PlaySound(shot, "swing.wav");
      }
    } else if (c == 2) {
      if (kind == kGroundWave) {
        shot.c_attack = cruel ? 5 : 3;
      } else {
        // Only a charged swing by a cruel parent gets 5; the other kinds that reach this line get
        // 4.
        shot.c_attack = kind == kChargedSwing && cruel ? 5 : 4;
      }
    }
    // The long swing ends at count 12, the others at count 6, before being placed again.
    if (c > (kind == kLongSwing ? 11 : 5)) return shot.end(face);
  }
  PlaceOnParent(shot, *parent.task, shape);
  return kActed;
}

}  // namespace

// Must name the same kinds as BehaveCharacterKinds: one listed here but not there would come back
// as kNotListed.
bool IsCharacterKind(int kind) {
  return kind == 350 || kind == 351 || kind == 360 || kind == 361 || (kind >= 650 && kind <= 673) || kind == 850 ||
         kind == 860 || kind == 870;
}

// Slash must receive nothing above 669, because ShapeOf has no row for it; 670 to 673 therefore go
// to their own handler.
int BehaveCharacterKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (kind == 350 || kind == 351 || kind == 360 || kind == 361) return Bomb(shot, face);
  if (kind >= 650 && kind <= 669) return Slash(shot, face);
  if (kind >= 670 && kind <= 673) return AfterImage670(shot, face);
  if (kind == 850) return Tornado850(shot, face);
  if (kind == 860) return Storm860(shot, face);
  if (kind == 870) return WindBlade870(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
