// Weapon 2 of characters 0 and 1: the bomb (2) that rests on the map, can be
// carried and thrown, and explodes into a horizontal and a vertical blast
// (32, 42); the charged carpet of fifteen bombs (102, 132); the bomb spark
// (142).
#include "app/input/InputButtons.h"
#include "platform/Kit.h"
#include "player/shot/IShotTask.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"
#include "world/map/WorldMapView.h"

namespace YMB::ShotKinds {

namespace {

using Start::CommonSound;

constexpr int kWeapon = 2;
constexpr int kBlastAcross = 32;
constexpr int kBlastDown = 42;
constexpr int kCarpetBomb = 132;
constexpr int kSpark = 142;
constexpr int kCarpetPriority = Const::PRIORITY_UNIQUE_KESSRA_GLUMM_LINE_EXP;
constexpr int kBlastLayer = 58;
constexpr int kBlastCell = 64;
// Compared with c_count, which carrying and throwing leave running. At 145 FuseColumn works with
// 145 % 96 = 49 and shows column 3, and the demo's 73 also gives 3, so either fuse runs out on the
// highest column.
constexpr int kFuseFrames = 145;
constexpr int kDemoFuseFrames = 73;
constexpr int kSparkEffect = 59;
constexpr int kCarpetLength = 15;
// Steps of a bomb: resting or flying, carried.
constexpr int kResting = 1;
constexpr int kCarried = 2;

bool InWater(const PlayerShotStatic& shot) { return shot.c_gravity == Shot::kWaterGravity; }

// The fuse column: 0 until 24, up by one every 6 frames to 3 at 42, 3 until
// 71, then back down by one every 6 frames.
int FuseColumn(int count) {
  // The column cycle repeats every 96 frames, so the 145-frame fuse plays one full cycle and about
  // half of a second.
  const int m = count % 96;
  if (m < 24) return 0;
  if (m < 42) return (m - 24) / 6;
  if (m < 72) return 3;
  // Integer division makes steps of six frames: m = 77 still gives 3, 78 gives 2, 84 gives 1, and
  // 90 to 95 give 0.
  const int down = 3 - (m - 72) / 6;
  return down < 0 ? 0 : down;
}

// Places the bomb in one of two ways: beside the player for a bomb she lays herself, or at the
// position it was created with for a carpet bomb. Both use the same hit box, picture and 32 by 32
// size.
void SetUpBomb(PlayerShotStatic& shot, ICtxPlayerShot& face, bool atPlayer) {
  const Hit hit{3, 29, 7, 31};
  if (atPlayer) {
    shot.setUpAtPlayer(face, true, Player().way, 32, 79, 32, 32, hit, 0, Picture("s301.bmp"), true, false, 0.0, 0.0);
  } else {
    // A bomb facing left moves right by its own width before setUp reads the position.
    if (shot.sprite.way == 0) shot.sprite.x += 32;
    shot.setUp(face, true, hit, 0, Picture("s301.bmp"), true, false, 0.0, 0.0, 32, 32);
  }
  shot.c_NotDeleteF = true;
  shot.sprite.notDrawWay = 1;
  PlaySound(shot, CommonSound::BomSet);
  BeginActing(shot);
}

// Blast gives itself kBlastLayer, so this finds the blast of another bomb, and bombs lying within
// reach set each other off in a chain. The shot itself is passed along to the search with its hit
// box.
bool ShotOfBlastLayerOver(ICtx& ctx, PlayerShotStatic& shot) {
  return IShotTask::findAttackingShotOver(ctx, kBlastLayer, shot.hitRect(), &shot) != nullptr;
}

// Tests the causes in turn: fuse run out, water at the hit box, a blast over the bomb, magma
// around it. BombStep asks this before it handles lifting and carrying, so a bomb can also go off
// in the player's hands.
bool Explodes(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  ICtx& ctx = face;
  const int fuse = WeaponDemo() ? kDemoFuseFrames : kFuseFrames;
  if (shot.c_count >= fuse) return true;
  const int water = MapCheck::CheckWaterForTask(ctx.enemyContext(), &shot, shot.sprite.x, shot.sprite.y, shot.c_hit_l,
                                                shot.c_hit_r, shot.c_hit_u, shot.c_hit_d);
  if (water == Const::E_WATER) return true;
  if (ShotOfBlastLayerOver(ctx, shot)) return true;
  // The tested box is one pixel larger than the sprite on each side, so magma that the bomb merely
  // rests against counts too.
  const int code = ctx.checkMapRect(&shot, shot.sprite.x, shot.sprite.y, -1, shot.sprite.sizeX + 1, -1,
                                    shot.sprite.sizeY + 1, 1, 0);
  return code == Const::MAGMA;
}

// column must be 0 to 3, as FuseColumn returns, because it indexes the table directly. A higher
// column has a smaller drop, so the spark starts up to 5 pixels higher as the column goes from 0
// to 3.
void FireSpark(PlayerShotStatic& shot, ICtxPlayerShot& face, int column) {
  static constexpr int kDropByColumn[] = {8, 5, 4, 3};
  const int x = shot.sprite.x + 24 + KitRandom(7);
  const int y = shot.sprite.y - 2 + KitRandom(3) + kDropByColumn[column];
  face.fireEffects(kSparkEffect, {x, y}, 1, 12, shot.self());
}

// Lifting needs a fresh push of the shot button, not a held one, and bombLiftedF must be clear,
// which limits the player to one carried bomb. bombTouchF has to be raised beforehand, as BombStep
// does.
bool CanLift() {
  const PlayerRecord& player = Player();
  return player.bombTouchF && !player.bombLiftedF && ShotButton() == Input::KEY_PUSH && CurrentWeapon() == kWeapon &&
         !player.reversedGravityF && CurrentBossPhase() == BossPhase::None;
}

// Runs one step of kinds 2 and 132. The first call only sets up; later calls update the fuse
// picture, then test for the explosion, then handle lifting, carrying and throwing.
int BombStep(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpBomb(shot, face, shot.c_num == 2);
    // Carpet counts its living bombs by this priority, which they take here and not at creation.
    if (shot.c_num == kCarpetBomb) shot.c_priority = kCarpetPriority;
    return kActed;
  }
  // c_count is the fuse: carrying and throwing do not restart it.
  const int fuseCount = shot.c_count;
  const int column = FuseColumn(fuseCount);
  shot.sprite.anime = column;
  // Out of water a spark is fired on each step, in water only when the fuse count is a multiple of
  // three.
  if (!InWater(shot) || fuseCount % 3 == 0) FireSpark(shot, face, column);
  if (Explodes(shot, face)) {
    // The flag lives on the player, so a bomb that goes off while carried must clear it, or
    // CanLift would refuse every later bomb.
    if (shot.c_status == kCarried) Player().bombLiftedF = false;
    PlaySound(shot, CommonSound::S003);
    // Both blasts get the bomb as parent, because Blast reads the bomb's gravity in its own set-up
    // to choose its length.
    shot.spawnChildAtFront(face, 16, kBlastAcross, 16, Const::PRIORITY_NONE, shot.self());
    shot.spawnChildAtFront(face, 16, kBlastDown, 16, Const::PRIORITY_NONE, shot.self());
    return shot.end(face);
  }
  PlayerRecord& player = Player();
  if (shot.c_status == kResting) {
    // This must come before CanLift, which requires bombTouchF and can then succeed in the same
    // step.
    if (fuseCount >= 2 && player.moveState == Player::MoveState::Ground && TouchesPlayer(shot)) player.bombTouchF = true;
    // Touch is tested again for this bomb, since bombTouchF is shared and another bomb may have
    // raised it.
    if (CanLift() && TouchesPlayer(shot)) {
      player.bombLiftedF = true;
      shot.c_status = kCarried;
    }
  }
  // Not an else branch: a bomb lifted just above is placed over the player in the same step.
  if (shot.c_status == kCarried) {
    player.bombTouchF = true;
    player.noChargeF = true;
    if (ShotButton() == Input::KEY_FREE || ShotButton() == Input::KEY_PULL) {
      // Thrown forward, falling and stopping at walls again.
      player.bombLiftedF = false;
      shot.c_NotMoveF = false;
      shot.sprite.way = player.way;
      shot.setFrontVx(6.0);
      shot.c_vy = -7.0;
      shot.c_flyF = false;
      shot.c_wallF = true;
      // Back to resting, so a thrown bomb can be lifted again while its fuse keeps burning.
      shot.c_status = kResting;
    } else {
      // Held above the player's hands.
      shot.c_NotMoveF = true;
      shot.placeAtPlayerCentre(0, -40);
      shot.c_vx = 0.0;
      shot.c_vy = 0.0;
    }
  }
  return kActed;
}

// Handles both directions through one life: it fades in from alpha 0.5, stays full until c_count
// 20, then fades out by 0.05 a step and ends below zero. It can hurt from c_count 2 until the
// fade-out drops below half.
int Blast(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    auto* bomb = dynamic_cast<PlayerShotTask*>(ITask::getParent(shot));
    // A parent that is gone or is no player shot counts as dry, which gives the long blast.
    const bool inWater = bomb != nullptr && bomb->c_gravity == Shot::kWaterGravity;
    const int length = inWater ? 320 : 640;
    // The hit box stops 16 pixels short of both ends: a dry blast of 640 hits from 16 to 624, one
    // in water of 320 from 16 to 304. Across its width only the middle 24 of 64 pixels hit.
    const int reach = length - 16;
    if (shot.c_num == kBlastAcross) {
      shot.setUp(face, true, {16, reach, 20, 44}, 0, Picture("s310.bmp"), false, true, 0.0, 0.0, length, 64);
    } else {
      shot.setUp(face, true, {20, 44, 16, reach}, 0, Picture("s311.bmp"), false, true, 0.0, 0.0, 64, length);
    }
    shot.c_layer = kBlastLayer;
    shot.c_StrongF = true;
    shot.c_NotDeleteF = true;
    // The blast picture is one square cell stretched over the whole length,
    // as the enemies' bomb blasts stretch it; drawn as a plain cell of the
    // blast's size, nothing of the picture reached the screen.
    shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
    shot.sprite.orgX = kBlastCell;
    shot.sprite.orgY = kBlastCell;
    shot.sprite.alpha = 0.5f;
    shot.c_org = 0;  // 1 once the fade-out began
    BeginActing(shot);
    return kActed;
  }
  // c_org keeps this from restoring the attack after the fade-out has set it to 0.
  if (shot.c_count >= 2 && shot.c_org == 0) shot.c_attack = 10;
  if (shot.c_count < 21) {
    shot.sprite.alpha += 0.1f;
    if (shot.sprite.alpha > 1.0f) shot.sprite.alpha = 1.0f;
  } else {
    shot.c_org = 1;
    shot.sprite.alpha -= 0.05f;
    if (shot.sprite.alpha < 0.5f) shot.c_attack = 0;
  }
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

// An undrawn controller that lays the row in its first step and then lives until no bomb of the
// carpet is left.
int Carpet(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    const int way = Player().way;
    shot.setUpAtPlayer(face, true, way, 32 + 64 * way, 60, 32, 32, {0, 32, 0, 32}, 0, nullptr, false, true, 0.0, 0.0);
    shot.sprite.notDraw = 1;
    shot.c_NotDeleteF = true;
    PlaySound(shot, CommonSound::BomSet);
    PlayPlayerVoice(18);
    // The row runs back from the player's front.
    for (int n = 0; n < kCarpetLength; ++n) {
      // Bombs lie one width apart. With Side(way) at 1 and a centre x of 500, n = 0 gives 500, n =
      // 1 gives 468 and n = 14 gives 52.
      const int x = shot.centerX() - Side(way) * 32 * n;
      face.createPlayerShot(kCarpetBomb, {x, shot.centerY()}, FacingOf(way), Const::PRIORITY_NONE, shot.self());
    }
    BeginActing(shot);
    return kActed;
  }
  MoveToScreenOrigin(shot);
  // The bombs take the counted priority in BombStep's set-up, so that has to run before this first
  // count, or the carpet would end at once.
  if (LiveCount(face, shot, kCarpetPriority) == 0) return shot.end(face);
  return kActed;
}

// A glow with an empty hit box and no attack. It loses 0.015 alpha a step from 0.5, so it ends
// after about 34 steps.
int Spark(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    const auto* bomb = dynamic_cast<const PlayerShotTask*>(ITask::getParent(shot));
    // The 64-pixel glow starts 16 pixels left of the 32-pixel bomb, which centres it across the
    // bomb. Without a parent its own position serves instead.
    const int x = (bomb != nullptr ? bomb->sprite.x : shot.sprite.x) - 16;
    const int y = (bomb != nullptr ? bomb->sprite.y : shot.sprite.y) - 13;
    PlaceCorner(shot, face, x, y, 64, 64, {0, 0, 0, 0}, 0, Picture("zb_red.bmp"), 0.0);
    shot.c_layer = 35;
    shot.sprite.blend = 2;
    shot.sprite.alpha = 0.5f;
    BeginActing(shot);
    return kActed;
  }
  shot.sprite.alpha -= 0.015f;
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

}  // namespace

// Kinds 2 and 132 share the default branch; BombStep tells them apart by c_num.
int Bomb(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kBlastAcross:
    case kBlastDown:
      return Blast(shot, face);
    case 102:
      return Carpet(shot, face);
    case kSpark:
      return Spark(shot, face);
    default:
      return BombStep(shot, face);
  }
}

}  // namespace YMB::ShotKinds
