// Weapon 4: the ice lance. It forms in front of the player for 32 frames,
// growing and drifting back, then launches at 16.1 pixels per frame, leaving
// trail pieces and sparks; a wall turns it (a quarter turn, the first time
// three eighths, away from the facing side) and a hit makes it burst. The
// charged form (104) sends five lances, each launched along an angle of its
// own, that stop at the first wall.
#include <numbers>

#include "app/state/GameState.h"
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"
#include "world/map/MapCheck.h"
#include "world/map/MapMath.h"

namespace YMB::ShotKinds::Character2 {

namespace {

// BehaveIceLances sorts shots by c_num, and c_status 0 marks one that still needs its set-up. A
// lance then passes through Form, Launch, Fly and Burst, with c_status telling ActLance which step
// to run. Forming lances, pieces and sparks keep a fixed point in trail[...][0] and are centred
// from it each frame, so a change of size does not shift them. A flying lance is moved by its
// velocity instead, and Fly reads the outcome back from c_vx, c_vy, c_stopedWay and hitStatus.
constexpr int kLance = 4;
constexpr int kCharged = 104;
constexpr int kTrail = 24;
constexpr int kTurnTrail = 34;
constexpr int kSpark = 44;
constexpr int kChargedLances[] = {114, 124, 134, 144, 154};

constexpr int kForming = 1;
constexpr int kFlying = 2;
constexpr int kBursting = 3;

constexpr double kPi = std::numbers::pi;
constexpr double kLaunchSpeed = 16.1;
constexpr int kLaunchFrame = 32;
constexpr int kWallTestOffFrame = 150;
constexpr int kLanceSize = 32;
constexpr int kSparkRadius = 24;
constexpr int kSparkChance = 80;
constexpr int kVoiceChance = 30;
constexpr int kActionFrames = 12;
constexpr int kOffScreenMargin = 64;

bool IsChargedLance(int num) {
  for (int lance : kChargedLances)
    if (lance == num) return true;
  return false;
}

// Angles are in radians with y growing downwards, so the five charged lances go up-left, up-right,
// almost straight up, left and right, whichever way the player faces. Kind 4 takes the default and
// keeps the 0 or pi that SetUpLance chose from the facing.
double LaunchAngle(const PlayerShotTask& shot) {
  switch (shot.c_num) {
    case 114: return -3.0 * kPi / 4.0;
    case 124: return -kPi / 4.0;
    case 134: return -1.5511614;  // just short of straight up
    case 144: return kPi;
    case 154: return 0.0;
    default: return shot.sprite.angle;
  }
}

// With atPlayer the lance starts from the player; without it, it keeps the place where kind 104
// spawned it. Attack, size and alpha start at 0: Form grows the lance and Launch arms it. Until
// then the two -0.5 speeds serve only as drift rates for Form.
void SetUpLance(PlayerShotStatic& shot, ICtxPlayerShot& face, bool atPlayer) {
  const PlayerShotTask::Box hit{4, 28, 4, 28};
  const int* picture = Picture("uba_trenk_start.bmp");
  if (atPlayer) {
    shot.setUpAtPlayer(face, true, Player().way, 20, 80, 0, 0, hit, 0, picture, false, true, -0.5, -0.5);
  } else {
    shot.setUp(face, true, hit, 0, picture, false, true, -0.5, -0.5, 0, 0);
  }
  shot.sprite.orgX = kLanceSize;
  shot.sprite.orgY = kLanceSize;
  shot.sprite.alpha = 0.0f;
  shot.sprite.drawType = static_cast<int>(DrawType::StretchRotate);
  shot.sprite.blend = 1;
  shot.sprite.notDrawWay = 1;
  shot.c_NotDeleteF = true;
  shot.c_MapCheckType = Const::MAPCHECK_NOT_MOVE_WALL;
  shot.sprite.angle = shot.sprite.way == 1 ? 0.0f : static_cast<float>(kPi);
  // The start point, about which the lance grows while it drifts.
  shot.trail[IShotTask::TrailX][0] = shot.sprite.x;
  shot.trail[IShotTask::TrailY][0] = shot.sprite.y;
  shot.c_NotMoveF = true;  // placed by hand while forming
  shot.c_vway = 0;         // turns taken
  Step(shot, kForming);
}

void PlayLanceVoice() {
  if (Chance(kVoiceChance) && !WeaponDemo()) PlayPlayerVoice(Voices::kLance + KitRandom(1));
}

// Past 64 pixels beside the screen, or wholly above or below it.
bool BeyondScreen(const PlayerShotTask& shot) {
  // Adding the scroll turns map positions into screen positions; long long keeps the sums from
  // overflowing an int.
  const long long sx = Scroll::XInt();
  const long long sy = Scroll::Y();
  const long long left = shot.sprite.x + sx;
  const long long top = shot.sprite.y + sy;
  // A 32-pixel lance is past the left side at left = -97, since -97 + 32 = -65 is below -64. Above
  // the screen there is no margin, so top = -32 is already enough.
  return left + shot.sprite.sizeX < -kOffScreenMargin || left >= Const::SCREEN_X + kOffScreenMargin ||
         top + shot.sprite.sizeY <= 0 || top >= Const::SCREEN_Y;
}

void LeavePiece(PlayerShotTask& shot, ICtxPlayerShot& face, int kind) { SpawnAtCentre(shot, face, kind, Const::PRIORITY_NONE); }

void Launch(PlayerShotTask& shot, ICtxPlayerShot& face) {
  shot.sprite.angle = static_cast<float>(LaunchAngle(shot));
  shot.c_vy = 0.0;
  shot.c_attack = 6;
  shot.setVelocityByAngle(shot.sprite.angle, kLaunchSpeed);
  shot.sprite.picture = Picture("uba_trenk.bmp");
  shot.c_wallF = true;
  shot.c_NotMoveF = false;
  // Forming placed the sprite by hand, so the motion position has to be brought level with it
  // before c_NotMoveF = false lets the lance move on from there.
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
  // This flag makes a wall show up in c_stopedWay, which ends a charged lance. Kind 4 goes without
  // it, and Fly knows its walls by a zero velocity.
  if (IsChargedLance(shot.c_num)) shot.c_WallStopF = true;
  if (PlayerShotTask* piece = SpawnAtCentre(shot, face, kTrail, Const::PRIORITY_NONE)) {
    shot.children().push_back(piece->self());
    piece->c_kind = 1;
  }
  Step(shot, kFlying);
}

// Alpha gains 0.05 a frame, so the lance is full-sized after about 20 frames and only drifts for
// the rest of the 32.
int Form(PlayerShotTask& shot, ICtxPlayerShot& face) {
  shot.sprite.alpha += 0.05f;
  if (shot.sprite.alpha > 1.0f) shot.sprite.alpha = 1.0f;
  shot.scaleSizeByAlpha();
  // The offset is worked out from the start point each time, not added to the last position, so
  // rounding does not build up. At c_vy = -0.5, frame 32 gives -16 pixels.
  const int centreX = shot.trail[IShotTask::TrailX][0] + Shot::TruncPosition(shot.c_vx * shot.c_count);
  const int centreY = shot.trail[IShotTask::TrailY][0] + Shot::TruncPosition(shot.c_vy * shot.c_count);
  CentreAt(shot, centreX, centreY);
  if (shot.c_count >= kLaunchFrame) Launch(shot, face);
  return kActed;
}

// A wall stopped it: a quarter turn away from the facing side (the first
// time three eighths), half a turn more when the way on is blocked too.
void TurnAtWall(PlayerShotTask& shot, ICtxPlayerShot& face) {
  // Facing right from angle 0, the first turn gives -3 pi / 4, up and to the left; the next
  // quarter turn gives -5 pi / 4, down and to the left. Facing left mirrors this.
  const double turn = (shot.c_vway == 0 ? 3.0 * kPi / 4.0 : kPi / 2.0) * (shot.sprite.way == 1 ? -1.0 : 1.0);
  ++shot.c_vway;
  Math::AddRadian(shot.sprite.angle, static_cast<float>(turn));
  shot.setVelocityByAngle(shot.sprite.angle, kLaunchSpeed);
  // Looks one step ahead along the new course, with the hit box a pixel narrower on both sides.
  // The reversed course chosen below is not tested again.
  const int code = face.checkMapRect(&shot, shot.sprite.x + Shot::TruncPosition(shot.c_vx),
                                     shot.sprite.y + Shot::TruncPosition(shot.c_vy), shot.c_hit_l + 1,
                                     shot.c_hit_r - 1, shot.c_hit_u, shot.c_hit_d, 1, shot.c_MapCheckType);
  if (MapCheck::IsBlockingCode(code) == 1) {
    Math::AddRadian(shot.sprite.angle, static_cast<float>(kPi));
    shot.setVelocityByAngle(shot.sprite.angle, kLaunchSpeed);
  }
  LeavePiece(shot, face, kTurnTrail);
}

int Fly(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (BeyondScreen(shot)) return shot.end(face);
  const bool charged = IsChargedLance(shot.c_num);
  // This comes before the wall turn, so a lance that has hit something bursts even if it also
  // stands at a wall.
  if (shot.sprite.hitStatus == 1 || (charged && shot.c_stopedWay != 0)) {
    shot.c_NotMoveF = true;
    Step(shot, kBursting);
    return kActed;
  }
  // Charged lances leave here: they get no wall turns, no change of c_wallF and no trail beyond
  // the piece from Launch.
  if (charged) {
    if (Chance(kSparkChance)) SpawnNearCentre(shot, face, kSpark, kSparkRadius, Const::PRIORITY_NONE);
    return kActed;
  }
  if (shot.c_count == kWallTestOffFrame) shot.c_wallF = false;
  // The zero test has to come before the velocity is set again below, or a stop at a wall would be
  // overwritten unseen. The first frames are left out of the test.
  if (shot.c_count > 1 && shot.c_vx == 0.0 && shot.c_vy == 0.0) {
    TurnAtWall(shot, face);
  } else {
    shot.setVelocityByAngle(shot.sprite.angle, kLaunchSpeed);
    LeavePiece(shot, face, kTrail);
  }
  if (shot.c_count % 2 == 0 && Chance(kSparkChance))
    SpawnNearCentre(shot, face, kSpark, kSparkRadius, Const::PRIORITY_NONE);
  return kActed;
}

int Burst(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  // The centre is read before the size changes; read afterwards, it would move 2 pixels right and
  // down each frame.
  const int centreX = CentreX(shot);
  const int centreY = CentreY(shot);
  shot.sprite.sizeX += 4;
  shot.sprite.sizeY += 4;
  CentreAt(shot, centreX, centreY);
  return FadeOut(shot, 0.1f) ? shot.end(face) : kActed;
}

int ActLance(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_status) {
    case kForming: return Form(shot, face);
    case kFlying: return Fly(shot, face);
    default: return Burst(shot, face);
  }
}

void SetUpPiece(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUp(face, true, {24, 40, 24, 40}, 0, Picture("uba_trenk_spec.bmp"), false, true, 0.0, 0.0, kLanceSize,
             kLanceSize);
  shot.sprite.alpha = 0.7f;
  shot.sprite.blend = 2;
  shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
  shot.sprite.graphic = shot.c_num == kTurnTrail ? 1 : 0;
  shot.c_layer = Const::LAYER_PS_TO_ES;
  shot.trail[IShotTask::TrailX][0] = CentreX(shot);
  shot.trail[IShotTask::TrailY][0] = CentreY(shot);
  Step(shot, 1);
}

// Grows as it fades, always about its creation point.
int ActPiece(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (FadeOut(shot, 0.05f)) return shot.end(face);
  // The size follows from alpha: at 0.65 it is 32 + 11 = 43 pixels, and it nears 64 as the piece
  // vanishes.
  shot.sprite.sizeX = kLanceSize + Shot::TruncPosition(kLanceSize * (1.0 - shot.sprite.alpha));
  shot.sprite.sizeY = shot.sprite.sizeX;
  CentreAt(shot, shot.trail[IShotTask::TrailX][0], shot.trail[IShotTask::TrailY][0]);
  return kActed;
}

void SetUpSpark(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int size = 8 + KitRandom(7);
  shot.setUp(face, true, {0, size, 0, size}, 0, Picture("uba_trenk_start.bmp"), false, true, 0.0, 0.0, size, size);
  shot.sprite.alpha = 1.0f;
  shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
  shot.sprite.blend = 2;
  // Keeps the starting size, because ActSpark scales from it and not from the size already
  // reduced: 12 at alpha 0.5 gives 6.
  shot.c_org = size;
  shot.trail[IShotTask::TrailX][0] = CentreX(shot);
  shot.trail[IShotTask::TrailY][0] = CentreY(shot);
  Step(shot, 1);
}

// Shrinks as it fades, about a point that sinks a pixel a frame.
int ActSpark(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (FadeOut(shot, 0.04f)) return shot.end(face);
  shot.sprite.sizeX = Shot::TruncPosition(shot.sprite.alpha * static_cast<double>(shot.c_org));
  shot.sprite.sizeY = shot.sprite.sizeX;
  CentreAt(shot, shot.trail[IShotTask::TrailX][0], shot.trail[IShotTask::TrailY][0] + shot.c_count);
  return kActed;
}

}  // namespace

int BehaveIceLances(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int num = shot.c_num;
  if (num == kLance || IsChargedLance(num)) {
    if (shot.c_status != 0) return ActLance(shot, face);
    SetUpLance(shot, face, num == kLance);
    // The five charged lances are set up separately, so only the first of them plays the sound.
    if (num == kLance || num == kChargedLances[0]) PlaySound(shot, "welm_laser.wav");
    if (num == kLance) {
      PlayLanceVoice();
      if (CurrentGameMode() == GameMode::Play) Player().actionTimer = kActionFrames;
    }
    return kActed;
  }
  switch (num) {
    case kCharged:
      // Forms at the lance's place, sends the five lances and ends.
      SetUpLance(shot, face, true);
      PlayLanceVoice();
      // Kind 104 was set up only to have a centre for these spawns, so they must come before end;
      // it never reaches ActLance.
      for (int lance : kChargedLances) SpawnAtCentre(shot, face, lance, Const::PRIORITY_NONE);
      return shot.end(face);
    case kTrail:
    case kTurnTrail:
      if (shot.c_status == 0) {
        SetUpPiece(shot, face);
        return kActed;
      }
      return ActPiece(shot, face);
    case kSpark:
      if (shot.c_status == 0) {
        SetUpSpark(shot, face);
        return kActed;
      }
      return ActSpark(shot, face);
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
