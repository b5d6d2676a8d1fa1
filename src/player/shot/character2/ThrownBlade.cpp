// Weapon 1: the thrown blade. It flies spinning until a wall stops it, clings
// to that wall from its 37th frame on and crawls along the map (WallCrawl),
// and fades out after its 251st frame. A spinner follows it and leaves
// fading ghosts behind.
#include <numbers>

#include "app/input/InputButtons.h"
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "player/shot/character2/WallCrawl.h"
#include "world/GameConstants.h"
#include "world/map/MapMath.h"

namespace YMB::ShotKinds::Character2 {

namespace {

// Three kinds work as a chain: the blade spawns one spinner as its child, and the spinner drops
// ghosts. The blade flies under the motion step until c_stopedWay reports a wall; Cling then turns
// that side into c_org, and ActBlade moves the blade through Crawl::crawlBySide with the speed in
// c_org_v. The spinner copies the blade's place, alpha and visibility each frame and ends with it.
// Only the blade has an attack value; the spinner and the ghosts are set up with 0.
constexpr int kBlade = 1;
constexpr int kSpinner = 21;
constexpr int kGhost = 31;

constexpr int kFlying = 1;
constexpr int kCrawling = 2;

constexpr double kThrowSpeed = 10.0;
constexpr int kClingFrame = 37;
constexpr int kFadeFrame = 251;
constexpr double kCrawlAcceleration = 0.08;
constexpr double kCrawlTopSpeed = 6.0;
constexpr float kSpin = 0.4f;  // radians per frame
constexpr int kActionFrames = 12;
constexpr int kGhostEvery = 5;
constexpr int kVoiceChance = 30;
constexpr int kBladeBox = 64;
constexpr PlayerShotTask::Box kBladeHit{24, 40, 24, 40};

// The direction pad as the throw reads it.
constexpr int kUpLeft = 6;
constexpr int kUp = 7;
constexpr int kUpRight = 8;

void SetUpBlade(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int way = Player().way;
  const int direction = Input::DirectionCode();
  shot.setUpAtPlayer(face, true, way, 48, 64, kBladeBox, kBladeBox, kBladeHit, 2, Picture("pym_treven.bmp"), true, true,
                     kThrowSpeed, 0.0);
  // The set-up above already gave the forward throw; only the three upward pad directions replace
  // its velocity.
  if (direction == kUp) {
    shot.c_vx = 0.0;
    shot.c_vy = -kThrowSpeed;
  } else if (direction == kUpLeft || direction == kUpRight) {
    // 7 pi / 4 when facing right, mirrored when facing left.
    constexpr double kUpForward = 7.0 * std::numbers::pi / 4.0;
    // Facing right this gives about (7.07, -7.07), facing left the angle -3 pi / 4 and (-7.07,
    // -7.07). The facing decides, not the pad: up-left pressed while facing right still throws up
    // and to the right.
    shot.setVelocityByAngle(way == 1 ? kUpForward : std::numbers::pi - kUpForward, kThrowSpeed);
  }
  shot.sprite.alpha = 1.0f;
  shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
  shot.sprite.blend = 1;
  shot.sprite.angle = 0.0f;
  PlaySound(shot, "pym_treven.wav");
  if (!WeaponDemo() && Chance(kVoiceChance)) PlayPlayerVoice(Voices::kBlade + KitRandom(1));
  shot.spawnChildAtFront(face, kBladeBox / 2, kSpinner, kBladeBox / 2, Const::PRIORITY_LOW, shot.self());
  shot.c_org_v = 0.0;
  // Makes the motion step report a wall in c_stopedWay, which ActBlade waits for.
  shot.c_WallStopF = true;
  if (Player().moveState == Player::MoveState::Ground) Player().actionTimer = kActionFrames;
  Step(shot, kFlying);
}

// The surface side from the side the motion step stopped at.
void Cling(PlayerShotStatic& shot) {
  switch (shot.c_stopedWay) {
    case 1: shot.c_org = Crawl::Above; break;
    case 2: shot.c_org = Crawl::Below; break;
    case 3: shot.c_org = Crawl::Left; break;
    default: shot.c_org = Crawl::Right; break;
  }
  // Written directly and not through Step, so that c_count keeps running from the throw and the
  // fade still starts at frame 251.
  shot.c_status = kCrawling;
  shot.c_vway = 0;
  shot.c_flyF = true;
  // From here the crawl places the blade, so ordinary motion and the stop at walls are switched
  // off and the motion position is set to where the blade stands.
  shot.c_NotMoveF = true;
  shot.c_WallStopF = false;
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
}

int ActBlade(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  // The blade's own age: its steps keep counting, so the cling and the fade
  // frames count from the throw.
  if (shot.c_count >= kFadeFrame && FadeOut(shot, 0.05f)) return shot.end(face);
  if (shot.c_status == kFlying) {
    Math::AddRadian(shot.sprite.angle, kSpin);
    if (shot.c_stopedWay != 0) {
      // A blade that meets a wall at frame 10 hangs there, still spinning, until frame 37; one
      // that meets it at frame 60 clings at once. Without a wall it flies on until it fades.
      if (shot.c_count < kClingFrame) {
        shot.c_NotMoveF = true;
      } else {
        Cling(shot);
      }
    }
    return kActed;
  }
  // At 0.08 a frame the crawl reaches its top speed of 6 after about 75 frames.
  shot.c_org_v += kCrawlAcceleration;
  if (shot.c_org_v > kCrawlTopSpeed) shot.c_org_v = kCrawlTopSpeed;
  Crawl::crawlBySide(shot, face);
  return kActed;
}

void SetUpSpinner(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUp(face, true, kBladeHit, 0, Picture("pym_treven.bmp"), false, true, 0.0, 0.0, kBladeBox, kBladeBox);
  shot.sprite.angle = static_cast<float>(std::numbers::pi / 4.0);
  shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
  Step(shot, 1);
}

int ActSpinner(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  auto* blade = dynamic_cast<PlayerShotTask*>(ITask::getParent(shot));
  // The cast gives null when there is no parent or it is no player shot, so that is tested before
  // the blade is read.
  if (blade == nullptr || blade->isDead()) return shot.end(face);
  shot.sprite.x = blade->sprite.x;
  shot.sprite.y = blade->sprite.y;
  // The motion position is copied along with the sprite and the speed is zeroed, so the spinner's
  // own motion cannot pull it away from the blade.
  shot.c_move_x = blade->sprite.x;
  shot.c_move_y = blade->sprite.y;
  shot.c_vx = 0.0;
  shot.c_vy = 0.0;
  shot.sprite.notDraw = blade->sprite.notDraw;
  shot.sprite.alpha = blade->sprite.alpha;
  Math::AddRadian(shot.sprite.angle, kSpin);
  // Ghosts leave at counts 1, 6, 11 and so on; at 0.1 a frame from alpha 0.8 each lasts about
  // eight frames, so two or so are visible together.
  if (shot.c_count % kGhostEvery == 1) SpawnAtCentre(shot, face, kGhost, Const::PRIORITY_LOW);
  return kActed;
}

void SetUpGhost(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUp(face, true, kBladeHit, 0, Picture("pym_treven.bmp"), false, true, 0.0, 0.0, kBladeBox, kBladeBox);
  shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
  shot.sprite.orgX = kBladeBox;
  shot.sprite.orgY = kBladeBox;
  shot.sprite.alpha = 0.8f;
  shot.sprite.blend = 2;
  shot.c_layer = Const::LAYER_PS_TO_ES;
  shot.trail[IShotTask::TrailX][0] = CentreX(shot);
  shot.trail[IShotTask::TrailY][0] = CentreY(shot);
  Step(shot, 1);
}

}  // namespace

int BehaveThrownBlade(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kBlade:
      if (shot.c_status == 0) {
        SetUpBlade(shot, face);
        return kActed;
      }
      return ActBlade(shot, face);
    case kSpinner:
      if (shot.c_status == 0) {
        SetUpSpinner(shot, face);
        return kActed;
      }
      return ActSpinner(shot, face);
    case kGhost:
      if (shot.c_status == 0) {
        SetUpGhost(shot, face);
        return kActed;
      }
      return FadeOut(shot, 0.1f) ? shot.end(face) : kActed;
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
