// Weapon 0 of characters 0 and 1: the normal shot (0), character 0's half-
// and full-charged shots (99, 100), and the charged shot with its trail of
// after-images (120, 130).
#include "platform/Kit.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

using Start::CommonSound;

constexpr int kNormalShotKey = -1;
constexpr int kSparkEffect = 24;
constexpr int kChargeFlash = 3;
constexpr int kChargeSparkle = 4;
constexpr int kTrailKind = 130;
constexpr int kKeyHeldFrames = 5;
// Where the charged shots start: in front of the player, 38 down (from the
// bottom while gravity is reversed).
constexpr int kChargedDrop = 38;
constexpr int kReversedChargedDrop = 140;

// With y = 300 and a height of 124, the shot starts at 338, or at 284 under reversed gravity.
int ChargedShotY() {
  const PlayerRecord& player = Player();
  const int y = static_cast<int>(player.y);
  return player.reversedGravityF ? y + player.height - kReversedChargedDrop : y + kChargedDrop;
}

// One roll is cut into bands: below 38 gives entry 9, 38 to 75 entry 10, 76 to 85 entry 11, 86 to
// 95 entry 12, and the rest 13. The limits are running totals, so they must stay in rising order.
void ChargedVoice() {
  const int roll = KitRandom(99);
  int entry = 13;
  if (roll < 38) {
    entry = 9;
  } else if (roll < 76) {
    entry = 10;
  } else if (roll < 86) {
    entry = 11;
  } else if (roll < 96) {
    entry = 12;
  }
  PlayPlayerVoice(entry);
}

void SetUpNormal(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUpAtPlayer(face, true, Player().way, 24, 70, 48, 64, {14, 34, 22, 42}, 1, Picture("weapon00.bmp"), false,
                     true, 10.0, 0.0);
  PlaySound(shot, CommonSound::Shot);
  // The sparks come after the placement because they start from the shot's own centre.
  EffectsAtCentre(shot, face, kSparkEffect, KitRandom(2) + 1);
}

void SetUpHalfCharged(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int way = Player().way;
  shot.sprite.way = way;
  // The offset is +54 facing right (way 1) and -4 facing left (way 0). PlaceCorner takes a signed
  // speed, hence Side.
  PlaceCorner(shot, face, static_cast<int>(Player().x) + 58 * way - 4, ChargedShotY(), 48, 64, {12, 36, 20, 44}, 1,
              Picture("weapon00.bmp"), 10.0 * Side(way));
  shot.sprite.graphic = 1;
  PlaySound(shot, CommonSound::Shot);
  // The sparks sit off centre, 18 from the shot's left edge when facing right and 30 when facing
  // left.
  face.fireEffects(kSparkEffect, {shot.sprite.x - 12 * way + 30, shot.sprite.y + 32}, 3, 0, shot.self());
}

// Shared by kinds 100 and 120; NormalShot adds the blending of 120 afterwards.
void SetUpFullCharged(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int way = Player().way;
  shot.sprite.way = way;
  PlaceCorner(shot, face, static_cast<int>(Player().x) + 40 * way - 16, ChargedShotY(), 96, 64, {10, 60, 12, 52}, 3,
              Picture("yvorde_shot_p.bmp"), 10.0 * Side(way));
  shot.sprite.graphic = 0;
  PlaySound(shot, CommonSound::ChargeShot);
  ChargedVoice();
  EffectsAtCentre(shot, face, kChargeFlash, 1);
}

// The parent may be gone by the time this runs. The after-image then stays at its own position
// with no speed and keeps its own facing.
void SetUpTrail(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  auto* parent = dynamic_cast<PlayerShotTask*>(ITask::getParent(shot));
  const int x = parent != nullptr ? parent->sprite.x : shot.sprite.x;
  const int y = parent != nullptr ? parent->sprite.y : shot.sprite.y;
  if (parent != nullptr) shot.sprite.way = parent->sprite.way;
  double vx = parent != nullptr ? parent->c_vx : 0.0;
  // The after-image lags: 2.5 slower, never turned round.
  if (vx > 2.5) {
    // A parent at 10.0 gives 7.5 and one at -10.0 gives -7.5; anything within 2.5 of zero stands
    // still.
    vx -= 2.5;
  } else if (vx < -2.5) {
    vx += 2.5;
  } else {
    vx = 0.0;
  }
  // The attack is 0, while the shot it follows has 3.
  PlaceCorner(shot, face, x, y, 96, 64, {10, 60, 12, 52}, 0, Picture("yvorde_shot_p.bmp"), vx);
  shot.c_layer = 60;
  shot.sprite.alpha = 0.4f;
  shot.sprite.blend = 2;
}

}  // namespace

int NormalShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    if (kind == 0) SetUpNormal(shot, face);
    if (kind == 99) SetUpHalfCharged(shot, face);
    if (kind == 100 || kind == 120) SetUpFullCharged(shot, face);
    if (kind == 120) {
      shot.sprite.alpha = 0.9f;
      shot.sprite.drawType = 1;
      shot.sprite.blend = 2;
    }
    if (kind == kTrailKind) SetUpTrail(shot, face);
    BeginActing(shot);
    return kActed;
  }
  switch (kind) {
    case 99:
      // The half-charged shot gives the normal-shot slot back early.
      if (shot.c_status == 1 && shot.c_count >= kKeyHeldFrames) {
        face.unregisterShot(kNormalShotKey, &shot);
        shot.c_bufF = true;
        // Status 2 fails the test above, so the slot is given back once only.
        shot.c_status = 2;
        shot.c_count = 0;
      }
      break;
    case 100:
    case 120:
      // Five pictures of two counts each: count 13 gives 6 % 5 = 1.
      shot.sprite.anime = (shot.c_count / 2) % 5;
      if (KitRandom(99) < 20) EffectsAtCentre(shot, face, kChargeSparkle, 1);
      // After-images appear at counts 1, 11, 21 and so on, but not while hitStatus is 1. The shot
      // passes itself as parent, which is where SetUpTrail reads position and speed.
      if (kind == 120 && shot.c_count % 10 == 1 && shot.sprite.hitStatus != 1) {
        shot.spawnChildAtFront(face, 0, kTrailKind, 0, Const::PRIORITY_NONE, shot.self());
      }
      break;
    case kTrailKind:
      // The fade also sets the lifetime: from 0.4 in steps of 0.01, about forty frames.
      shot.sprite.alpha -= 0.01f;
      if (shot.sprite.alpha <= 0.0f) return shot.end(face);
      break;
    default:
      break;
  }
  return kActed;
}

}  // namespace YMB::ShotKinds
