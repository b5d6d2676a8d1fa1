// Weapon 7: the clone attack. An invisible controller at the screen's centre
// calls the player's clones: two that step out of the player, then five
// round the screen and a big one above that rain shards for 140 frames, then
// two that bring the player back. A hit on the player cuts the attack short:
// the attacking clones vanish and the return starts at once. While the
// controller lives the player cannot change weapon.
#include <numbers>

#include "app/state/GameState.h"
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kController = 7;
constexpr int kClone = 17;
constexpr int kCloneShot = 27;
constexpr int kBigClone = 37;

// The controller's steps.
constexpr int kPlacing = 2;
// The step numbers are not in running order: an undisturbed attack goes 2, 5, 8, 6, 7.
constexpr int kCalling = 5;
constexpr int kReturning = 6;
constexpr int kEnding = 7;
constexpr int kAttacking = 8;

// The clones' steps and roles (c_kind).
constexpr int kConfiguring = 1;
constexpr int kShooting = 4;
constexpr int kDrifting = 5;
// Roles 0 to 3 are the clones at the sides, 4 the one on top, 5 and 6 the pair that steps out, 7
// and 8 the pair that returns. Roles 9 and 10 belong to the big clone's shots.
constexpr int kTopClone = 4;
constexpr int kFirstDrifter = 5;
constexpr int kLastDrifter = 8;
constexpr int kBigCloneLeftShot = 9;
constexpr int kBigCloneRightShot = 10;

constexpr int kAttackFrame = 42;
constexpr int kAttackEndFrame = 141;
constexpr int kReturnEndFrame = 41;
constexpr int kShootingFrames = 140;
constexpr int kDriftFrames = 40;
constexpr int kShotEvery = 5;
constexpr double kDrift = 0.5;

struct Offset {
  int x;
  int y;
};
// Indexed by role and measured from the controller's centre, so the order matters: roles 1 and 3
// must stay on the left, because ConfigureClone turns those two round.
constexpr Offset kCloneOffsets[] = {{264, 85}, {-264, 85}, {170, -50}, {-170, -50}, {0, -164}};
constexpr Offset kBigCloneOffset{0, -214};

bool Gone(const ITask* task) { return task == nullptr || task->isDead(); }

// The role can only be written once the clone exists. If the world refuses the clone, the attack
// goes on without it.
void Summon(PlayerShotTask& controller, ICtxPlayerShot& face, int kind, int role, Offset offset) {
  PlayerShotTask* made = SpawnAt(
      controller, face, kind, {CentreX(controller) + offset.x, CentreY(controller) + offset.y}, Const::PRIORITY_NONE);
  if (made != nullptr) made->c_kind = role;
}

void ToStep(PlayerShotTask& shot, int step) { Step(shot, step); }

// Death and hits are checked before the switch, so a step they set already runs in this call,
// while a step set inside the switch waits for the next one. Death comes first and ends the
// controller at once; a hit does not restart a return that is already under way.
int ActController(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const PlayerRecord& player = Player();
  if (player.life < 1) {
    ToStep(shot, kEnding);
  } else if (player.knockbackCount >= 1 && shot.c_status != kReturning && shot.c_status != kEnding) {
    ToStep(shot, kReturning);
    // The mark stays at -1 through the whole return, which is why ActClone exempts the drifting
    // roles from it.
    shot.c_buf_count = -1;  // tells the attacking clones to vanish
  }
  switch (shot.c_status) {
    case kPlacing:
      shot.trail[IShotTask::TrailX][0] = static_cast<int>(player.x);
      shot.trail[IShotTask::TrailY][0] = static_cast<int>(player.y);
      shot.trail[IShotTask::TrailWay][0] = player.way;
      // Taking the scroll away turns the screen's centre into a world position. It is worked out
      // once, and the clones' places are all measured from it.
      CentreAt(shot, Const::SCREEN_X / 2 - Scroll::XInt(), Const::SCREEN_Y / 2 - Scroll::Y());
      ToStep(shot, kCalling);
      return kActed;
    case kCalling:
      // The test is for exactly 1, so the pair is called once. Both are created at the controller,
      // and ConfigureClone then moves them to the player.
      if (shot.c_count == 1) {
        PlaySound(shot, "welm_warp.wav");
        Summon(shot, face, kClone, 5, {0, 0});
        Summon(shot, face, kClone, 6, {0, 0});
      }
      // The stepping-out pair ends once its own count passes 40, so the attackers appear as it
      // goes.
      if (shot.c_count >= kAttackFrame) {
        for (int role = 0; role < 5; ++role) Summon(shot, face, kClone, role, kCloneOffsets[role]);
        Summon(shot, face, kBigClone, 0, kBigCloneOffset);
        ToStep(shot, kAttacking);
        if (!WeaponDemo()) PlayPlayerVoice(Voices::kClones + KitRandom(1));
      }
      return kActed;
    case kAttacking:
      // Matches the clones' own limit: they still act at count 140 and end at 141.
      if (shot.c_count >= kAttackEndFrame) ToStep(shot, kReturning);
      return kActed;
    case kReturning:
      // Written on every call of the return, so the player holds this pose until the controller
      // ends.
      Player().pose = 5;
      Player().frame = 2;
      if (shot.c_count == 1) {
        PlaySound(shot, "welm_warp.wav");
        Summon(shot, face, kClone, 7, {0, 0});
        Summon(shot, face, kClone, 8, {0, 0});
      }
      // Waits one count longer than the returning pair's limit of 40, because a clone whose
      // controller is gone ends at once.
      if (shot.c_count > kReturnEndFrame) ToStep(shot, kEnding);
      return kActed;
    // Takes kEnding and any step without a case of its own.
    default:
      return shot.end(face);
  }
}

// The clone is given the address of the player's own sheet buffer and the player's frame size, so
// it looks like the player.
void SetUpClone(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const PlayerRecord& player = Player();
  shot.setUp(face, true, {0, player.width, 0, player.height}, 0, &State().graphics.playerSheetBuffer, false, true, 0.0,
             0.0, player.width, player.height);
  shot.c_NotDeleteF = true;
  Step(shot, kConfiguring);
}

// The role arrives after the set-up (the creator writes it once the clone
// exists), so the clone takes its place on its first frame.
void ConfigureClone(PlayerShotStatic& shot) {
  const PlayerRecord& player = Player();
  const int role = shot.c_kind;
  if (role >= kFirstDrifter && role <= kLastDrifter) {
    shot.sprite.way = player.way;
    // Way 1 faces towards larger x. Role 7 starts 20 pixels behind the player and drifts forward,
    // role 8 starts 20 ahead and drifts back; at 0.5 a frame for 40 frames each covers 20 pixels,
    // so they meet at the player. Roles 5 and 6 start on the player and part.
    const int forward = player.way == 1 ? 1 : -1;
    int x = static_cast<int>(player.x);
    if (role == 7) x -= 20 * forward;
    if (role == 8) x += 20 * forward;
    shot.sprite.x = x;
    shot.sprite.y = static_cast<int>(player.y);
    shot.c_move_x = x;
    shot.c_move_y = shot.sprite.y;
    shot.setFrontVx(role == 5 || role == 7 ? kDrift : -kDrift);
    // Copied once, so a drifting clone keeps the picture the player had at that moment.
    shot.sprite.graphic = player.lastRow;
    shot.sprite.anime = player.lastFrame;
    Step(shot, kDrifting);
    return;
  }
  // The left-hand clones face against the player and the right-hand ones with him. With the player
  // at way 1 both sides fire outwards, with way 0 inwards.
  if (role == 1 || role == 3) {
    shot.sprite.way = 1 - player.way;
  } else if (role == kTopClone) {
    const auto* controller = dynamic_cast<const PlayerShotTask*>(ITask::getParent(shot));
    shot.sprite.way = controller != nullptr ? controller->sprite.way : player.way;
  } else {
    shot.sprite.way = player.way;
  }
  shot.sprite.graphic = 3;
  shot.sprite.anime = 1;
  Step(shot, kShooting);
}

// Role and way are written after creation, and AimCloneShot reads them on the shot's first acting
// call. The way is passed in separately so that the big clone can fire to both sides.
void FireCloneShot(PlayerShotTask& shot, ICtxPlayerShot& face, int role, int way) {
  const bool down = role == kTopClone;
  ITask* made = shot.spawnChildAtFront(face, down ? 48 : 32, kCloneShot, down ? 80 : 64, Const::PRIORITY_NONE, shot.self());
  if (auto* cloneShot = dynamic_cast<PlayerShotTask*>(made)) {
    cloneShot->c_kind = role;
    cloneShot->sprite.way = way;
  }
}

int ActClone(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const auto* controller = dynamic_cast<const PlayerShotTask*>(ITask::getParent(shot));
  const bool drifter = shot.c_kind >= kFirstDrifter && shot.c_kind <= kLastDrifter;
  // A drifter ignores the hit mark but not the controller's end. Without that exception the
  // returning pair would vanish as soon as a hit called it.
  if (Gone(controller) || (controller->c_buf_count == -1 && !drifter)) return shot.end(face);
  if (shot.c_status == kConfiguring) {
    ConfigureClone(shot);
    return kActed;
  }
  if (shot.c_status == kDrifting) return shot.c_count > kDriftFrames ? shot.end(face) : kActed;
  // Fires at counts that divide by 5, the last time at 140, since the clone ends at 141.
  if (shot.c_count % kShotEvery == 0) FireCloneShot(shot, face, shot.c_kind, shot.sprite.way);
  return shot.c_count > kShootingFrames ? shot.end(face) : kActed;
}

// The speed of 12.0 given here is provisional: AimCloneShot sets both velocities before the shot's
// first acting call is over.
void SetUpCloneShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUp(face, true, {8, 56, 4, 28}, 1, Picture("s200.bmp"), false, true, 12.0, 0.0, 64, 32);
  shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
  shot.c_NotDeleteF = true;
  PlaySound(shot, "icicle.wav");
  Step(shot, kConfiguring);
}

// Level shots fly down and forward; the top clone's shots fall straight.
void AimCloneShot(PlayerShotStatic& shot) {
  const int sign = shot.sprite.way == 1 ? 1 : -1;
  if (shot.c_kind == kTopClone) {
    shot.c_vx = 0.0;
    shot.c_vy = 12.0;
    // The angle turns the picture only; the flight comes from c_vx and c_vy. The sign mirrors the
    // turn for a shot that faces left.
    shot.sprite.angle = static_cast<float>(sign * std::numbers::pi / 2.0);
    // The set-up's box turned a quarter about the picture's centre (32, 16): 24 either way along
    // and 12 across become 12 across and 24 along, so x runs 20 to 44 and y -8 to 40.
    shot.c_hit_l = 20;
    shot.c_hit_r = 44;
    shot.c_hit_u = -8;
    shot.c_hit_d = 40;
  } else {
    shot.setFrontVx(10.0);
    shot.c_vy = 8.0;
    shot.sprite.angle = static_cast<float>(sign * 0.6872);
    // For the slanted flight the box is a 32-pixel square about the same centre.
    shot.c_hit_l = 16;
    shot.c_hit_r = 48;
    shot.c_hit_u = 0;
    shot.c_hit_d = 32;
  }
  // Leaves kConfiguring so that the shot is aimed only once.
  Step(shot, 2);
}

int ActCloneShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == kConfiguring) AimCloneShot(shot);
  return shot.isFarOffScreen() ? shot.end(face) : kActed;
}

int ActBigClone(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (Gone(ITask::getParent(shot)) || shot.c_count > kShootingFrames) return shot.end(face);
  // Blinks in pairs of frames: counts 0 and 1 are drawn, 2 and 3 hidden.
  shot.sprite.notDraw = (shot.c_count / 2) % 2;
  if (shot.c_count % kShotEvery == 0) {
    // Neither role is kTopClone, so these two fly down and outwards, one to each side.
    FireCloneShot(shot, face, kBigCloneLeftShot, 0);
    FireCloneShot(shot, face, kBigCloneRightShot, 1);
  }
  return kActed;
}

}  // namespace

// Status 0 means not yet set up. Every set-up must end in a Step to another status, or the next
// call would set the shot up again.
int BehaveClones(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const bool settingUp = shot.c_status == 0;
  switch (shot.c_num) {
    case kController:
      if (settingUp) {
        // With a size of 0 by 0 the controller's centre is its position, and the clones' offsets
        // count from exactly there.
        shot.setUp(face, false, {0, 0, 0, 0}, 0, nullptr, false, true, 0.0, 0.0, 0, 0);
        shot.sprite.notDraw = 1;
        shot.c_NotDeleteF = true;
        shot.c_NoChangeF = true;
        shot.c_buf_count = 0;
        Step(shot, kPlacing);
        return kActed;
      }
      return ActController(shot, face);
    case kClone:
      if (settingUp) {
        SetUpClone(shot, face);
        return kActed;
      }
      return ActClone(shot, face);
    case kCloneShot:
      if (settingUp) {
        SetUpCloneShot(shot, face);
        return kActed;
      }
      return ActCloneShot(shot, face);
    case kBigClone:
      if (settingUp) {
        shot.setUp(face, false, {0, 32, 0, 32}, 0, Picture("s200.bmp"), false, true, 0.0, 0.0, 32, 32);
        shot.c_NotDeleteF = true;
        Step(shot, 1);
        return kActed;
      }
      return ActBigClone(shot, face);
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
