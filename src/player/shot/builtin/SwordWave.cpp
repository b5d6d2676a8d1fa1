// Weapon 5 of characters 0 and 1: the sword wave (5), stronger and faster
// the lower the player's life, with its diagonal (35) and upward (45) waves
// below life 15; the charged long wave (105).
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

constexpr int kExtraWavesBelowLife = 15;
constexpr float kFade = 0.1f;

int Wave(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int life = Player().life;
  if (shot.c_status == 0) {
    // Whole-number division: life 10 gives attack 10 and speed 12, life 28 gives attack 1 and
    // speed 7.
    const int attack = 15 - life / 2;
    const double speed = 14 - life / 4;
    const int way = Player().way;
    if (shot.c_num == 5) {
      shot.setUpAtPlayer(face, true, way, 26, 64, 96, 96, {32, 64, 8, 92}, attack, Picture("s600.bmp"), false, true,
                         speed, 0.0);
      PlaySound(shot, Start::CommonSound::Dalmuth);
      // Only kind 5 spawns, so the extra waves do not multiply. Each works out its own attack and
      // speed from the life at its set-up.
      if (life < kExtraWavesBelowLife) {
        face.createPlayerShot(35, {shot.sprite.x, shot.sprite.y}, FacingOf(way), Const::PRIORITY_NONE, shot.self());
        face.createPlayerShot(45, {shot.sprite.x, shot.sprite.y}, FacingOf(way), Const::PRIORITY_NONE, shot.self());
      }
    } else if (shot.c_num == 35) {
      // Dividing both parts by 1.5 keeps the diagonal near the straight speed: 12 becomes 8 and
      // -8, about 11.3 overall.
      shot.setUpAtPlayer(face, true, way, 26, 64, 96, 96, {32, 64, 32, 64}, attack, Picture("s600.bmp"), false, true,
                         speed / 1.5, -speed / 1.5);
    } else {
      // The straight wave's speed negated, so this one goes upward.
      shot.setUpAtPlayer(face, true, way, 26, 64, 96, 96, {32, 64, 32, 64}, attack, Picture("s600.bmp"), false, true,
                         0.0, life / 4 - 14);
    }
    BeginActing(shot);
    return kActed;
  }
  // Life is read again each frame, so a change in flight moves both limits. At life 10 the fade
  // starts at count 7 and the wave ends at 13; at life 32 these are 5 and 11.
  if (shot.c_count >= 7 - life / 16) shot.sprite.alpha -= kFade;
  if (shot.c_count > 12 - life / 16) return shot.end(face);
  return kActed;
}

// Only the set-up does any work; later calls leave the wave to its speed of 40.
int LongWave(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    shot.setUpAtPlayer(face, true, Player().way, 26, 64, 640, 32, {100, 540, 4, 28}, 5, Picture("s620.bmp"), false,
                       true, 40.0, 0.0);
    shot.sprite.orgX = 64;
    shot.sprite.orgY = 32;
    shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
    shot.c_StrongF = true;
    PlaySound(shot, Start::CommonSound::S002);
    PlayPlayerVoice(21);
    BeginActing(shot);
  }
  return kActed;
}

}  // namespace

int SwordWave(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  return shot.c_num == 105 ? LongWave(shot, face) : Wave(shot, face);
}

}  // namespace YMB::ShotKinds
