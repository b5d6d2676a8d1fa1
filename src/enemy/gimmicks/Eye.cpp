// The eye in the background: it drifts after the player at the middle
// layer's depth, its pupil looking at the player; it grows as the boss
// weakens and sinks away once the boss is beaten. One eye at a time.
#include <algorithm>
#include <cmath>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/BossState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyFire.h"
#include "enemy/gimmicks/SceneryKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/map/MapMath.h"

namespace YMB::Gimmick {

namespace {

// Drives a background eye made of three objects: the eye itself, and a pupil and a white that
// EyeLayer keeps in step with it. Each frame BackgroundEye works out a target from the player,
// runs the current step, adds a sway and lets Place set the screen position. The eye alternates
// between chasing and coasting until the boss is beaten, then fades out. The sprite's colour
// fields serve as storage: blue holds the speed factor, red and green the velocity kept for
// coasting. c_move_x and c_move_y hold the eye's centre, not its corner.
constexpr int kCoastStep = 1;
constexpr int kChaseStep = 5;
constexpr int kFadeStep = 9;
constexpr int kPupil = 6020;
constexpr int kWhite = 6030;
constexpr float kFullScale = 2.0f;

EnemyStatic* LiveParent(EnemyStatic& part) {
  auto* parent = dynamic_cast<EnemyStatic*>(ITask::getParent(part));
  return parent != nullptr && !parent->isDead() ? parent : nullptr;
}

void Coast(EnemyStatic& eye, const Point& target, bool battle) {
  float& factor = eye.sprite.blue;
  // Chase leaves the factor at 1, so the stored velocity dies away in about 20 frames, starting
  // with 0.95 of it in the first.
  factor = std::max(factor - 0.05f, 0.0f);
  eye.c_vx = eye.sprite.red * factor;
  eye.c_vy = eye.sprite.green * factor;
  // Outside battle the eye sets off at 100 pixels and settles within 50, and the gap between the
  // two keeps it from switching back and forth; in battle both limits are 30.
  if (Math::Distance(eye.centerX(), eye.centerY(), target.x, target.y) >= (battle ? 30.0 : 100.0)) {
    eye.c_status = kChaseStep;
    eye.c_count = 0;
  }
}

void Chase(EnemyStatic& eye, const Point& target, bool battle) {
  float& factor = eye.sprite.blue;
  // Speed builds from whatever Coast left of the factor, so a chase after a full stop starts
  // gently.
  factor = std::min(factor + 0.02f, 5.0f);
  Enemy::AimAtPoint(eye, factor, target.x, target.y);
  if (Math::Distance(eye.centerX(), eye.centerY(), target.x, target.y) < (battle ? 30.0 : 50.0)) {
    eye.c_status = kCoastStep;
    eye.c_count = 0;
    // Saved before Bob adds this frame's sway, so the coast starts from the aimed velocity alone.
    eye.sprite.red = static_cast<float>(eye.c_vx);
    eye.sprite.green = static_cast<float>(eye.c_vy);
    factor = 1.0f;
  }
}

void Bob(EnemyStatic& eye) {
  const int phase = eye.fields.count2;
  // The vertical sway turns every 80 frames and the horizontal one every 75, so the two together
  // repeat after 2400 frames.
  eye.c_vy += phase % 160 < 80 ? 0.25 : -0.25;
  eye.c_vx += phase % 150 < 75 ? 0.25 : -0.25;
  ++eye.fields.count2;
}

void Grow(EnemyStatic& eye, ICtxEnemy& face) {
  const auto* boss = dynamic_cast<const ITaskNPC*>(Enemy::CurrentBoss());
  const Enemy::ScriptFields* fields = Enemy::CurrentBossFields();
  if (CurrentBossPhase() != BossPhase::Battle || eye.fields.revcnt != 0 || !face.isBossAlive() || boss == nullptr ||
      fields == nullptr || boss->c_life > fields->cLife)
    return;
  float& scale = eye.fields.guards[0];
  // From 1 the scale takes about 100 frames to pass 2, and revcnt then bars further growth. At 1.5
  // the eye is 96 by 48.
  scale += 0.01f;
  if (scale > kFullScale) {
    scale = kFullScale;
    ++eye.fields.revcnt;
  }
  eye.sprite.sizeX = static_cast<int>(scale * 64);
  eye.sprite.sizeY = static_cast<int>(scale * 32);
}

void SetUp(EnemyStatic& eye, ICtxEnemy& face) {
  // Looked up before this eye takes the same layer below, so whatever is found is an earlier one
  // and has to go.
  if (ITask* other = face.firstTaskByLayer(Const::LAYER_UNIQUE_BGEYE); other != nullptr && !other->isDead())
    other->kill(face);
  SetUpRow(eye, face, {.image = Picture("effect/peye_body.bmp"), .sizeX = 64, .sizeY = 32, .hitLeft = 8,
                       .hitRight = 56, .hitTop = 4, .hitBottom = 16});
  Enemy::SetStretchDraw(eye, ITaskNPC::kBlendNormal, 1.0f, 64, 32);
  eye.sprite.angle = 0.0f;
  eye.sprite.red = eye.sprite.green = eye.sprite.blue = 0.0f;
  eye.c_layer = Const::LAYER_UNIQUE_BGEYE;
  eye.sprite.notDrawWay = 1;
  eye.c_NotDeleteF = true;
  eye.c_ScrollDrawF = true;
  eye.fields.scrollManageF = true;
  eye.c_NotMoveF = true;
  eye.c_NotTimeStopF = true;
  eye.fields.guards[0] = 1.0f;
  // Turns the corner position into the centre that Place works from: half of 64 across, half of 32
  // down.
  eye.c_move_x += eye.fields.initScrollX + eye.sprite.sizeX / 2;
  eye.c_move_y += eye.sprite.sizeY / 2;
  Enemy::FireEnemyFront(eye, face, kPupil, 0, 0, Const::PRIORITY_LOW, eye.self());
  Enemy::FireEnemyFront(eye, face, kWhite, 0, 0, Const::PRIORITY_LOW, eye.self());
}

Result Fade(EnemyStatic& eye, ICtxEnemy& face) {
  const int width = eye.sprite.sizeX;
  const int across = static_cast<int>(std::trunc(KitRandom(static_cast<int>(width * 0.6)) - width * 0.3));
  const FlameOffset at = FlameAt(across, KitRandom(eye.sprite.sizeY / 4 - 1));
  face.fireEffects(68, {eye.centerX() + at.x, eye.centerY() + eye.sprite.sizeY / 2 + at.y}, 1,
                   static_cast<int>(width * 0.6), eye.self());
  eye.c_vx = 0.0;
  eye.c_vy = 0.5;
  // From full opacity this lasts about 200 frames, in which the eye sinks some 100 pixels.
  eye.sprite.alpha -= 0.005f;
  if (eye.sprite.alpha < 0.0f) return eye.end(face);
  return Result::Served;
}

// The eye keeps its centre at the middle layer's depth; a room scroll
// carries it with the world and a new origin is taken once it is over.
void Place(EnemyStatic& eye, ICtxEnemy& face) {
  if (face.isScrolling()) {
    // A false c_NotMoveF doubles as the mark that a scroll was in progress; the first frame after
    // the scroll sees it, takes the new origin once and sets it back.
    eye.c_NotMoveF = false;
    Enemy::SyncPosition(eye);
    const GameMode mode = State().stage.gameMode;
    // Kept for the end of the scroll, where the scroll value is added to it: after a move to the
    // right with the view at -640 the origin becomes -652.
    eye.fields.initScrollX = mode == GameMode::TransitionLeft ? 12 : mode == GameMode::TransitionRight ? -12 : 0;
    return;
  }
  if (!eye.c_NotMoveF) {
    eye.fields.initScrollX = static_cast<int>(std::trunc(eye.fields.initScrollX + Scroll::X()));
    eye.c_NotMoveF = true;
    eye.c_move_x += eye.fields.initScrollX;
  }
  eye.c_move_x += eye.c_vx;
  eye.sprite.x = ParallaxPosition(eye.c_move_x, eye.fields.initScrollX, Scroll::XInt(),
                                  DepthDivisor(face, Depth::MiddleLayer)) -
                 eye.sprite.sizeX / 2;
  eye.c_move_y += eye.c_vy;
  eye.sprite.y = static_cast<int>(std::trunc(eye.c_move_y - eye.sprite.sizeY / 2));
}

Result Pupil(EnemyStatic& pupil, ICtxEnemy& face, EnemyStatic& eye) {
  // A pupil uses its initScroll fields for the eye's centre, and its c_move fields are offsets
  // from that centre.
  pupil.fields.initScrollX = eye.sprite.x + eye.sprite.sizeX / 2;
  pupil.fields.initScrollY = eye.sprite.y + eye.sprite.sizeY / 2;
  pupil.sprite.alpha = eye.sprite.alpha;
  pupil.sprite.sizeX = pupil.sprite.sizeY = eye.sprite.sizeY;
  if (pupil.c_status == 0) {
    SetUpRow(pupil, face, {.image = Picture("effect/peye_eye.bmp"), .hitLeft = 4, .hitRight = 16, .hitTop = 4,
                           .hitBottom = 16});
    pupil.sprite.alpha = 1.0f;
    pupil.c_move_x = pupil.c_move_y = 0.0;
    Enemy::SetStretchDraw(pupil, ITaskNPC::kBlendNormal, 1.0f, 32, 32);
    pupil.c_layer = Const::LAYER_UNDERMIDDLE2;
  } else if (pupil.c_status == 1) {
    const float scale = eye.fields.guards[0];
    const PlayerRecord& player = State().player.record;
    const Square hit = PlayerHitBox(player);
    Enemy::AimAtPoint(pupil, scale * 0.1, static_cast<int>(player.x) + player.width / 2, (hit.y1 + hit.y2) / 2);
    // The pupil may stray 6 pixels times the eye's scale from the centre. With scale 2 and a sine
    // of 0.5 limitY is 6; a pupil at 5.9 moving by 0.2 would pass it and is set to 6.
    const int limitX = Math::ScaledTrig(0, pupil.sprite.angle, scale * 6.0f);
    const int limitY = static_cast<int>(std::trunc(std::sin(pupil.sprite.angle) * scale * 6.0f));
    if ((limitX > 0 && pupil.c_move_x + pupil.c_vx > limitX) || (limitX <= 0 && pupil.c_move_x + pupil.c_vx < limitX)) {
      pupil.c_move_x = limitX;
      // The velocity is added once more below, so it has to be zero or the pupil would step past
      // the limit.
      pupil.c_vx = 0.0;
    }
    if ((limitY > 0 && pupil.c_move_y + pupil.c_vy > limitY) || (limitY <= 0 && pupil.c_move_y + pupil.c_vy < limitY)) {
      pupil.c_move_y = limitY;
      pupil.c_vy = 0.0;
    }
  }
  if (pupil.c_NotMoveF) {
    pupil.c_move_x += pupil.c_vx;
    pupil.sprite.x = static_cast<int>(std::trunc(pupil.c_move_x)) - pupil.sprite.sizeX / 2 + pupil.fields.initScrollX;
    pupil.c_move_y += pupil.c_vy;
    pupil.sprite.y = static_cast<int>(std::trunc(pupil.c_move_y)) - pupil.sprite.sizeY / 2 + pupil.fields.initScrollY;
  }
  return Result::Served;
}

Result White(EnemyStatic& white, ICtxEnemy& face, EnemyStatic& eye) {
  white.sprite.alpha = eye.sprite.alpha;
  white.sprite.sizeX = eye.sprite.sizeX;
  white.sprite.sizeY = eye.sprite.sizeY;
  if (white.c_status == 0) {
    SetUpRow(white, face, {.image = Picture("effect/peye_white.bmp"), .sizeX = 64, .hitRight = 0, .hitBottom = 0});
    white.sprite.alpha = 1.0f;
    Enemy::SetStretchDraw(white, ITaskNPC::kBlendNormal, 1.0f, 64, 32);
    white.c_layer = Const::LAYER_UNDERMIDDLE3;
    white.sprite.sizeX = eye.sprite.sizeX;
    white.sprite.sizeY = eye.sprite.sizeY;
  }
  white.setPosition(eye.sprite.x, eye.sprite.y);
  return Result::Served;
}

}  // namespace

Point EyeTarget(const PlayerRecord& player, double scrollX, int scrollY, bool battle) {
  int x = static_cast<int>(std::trunc(player.x)) + player.width / 2;
  int y = static_cast<int>(std::trunc(player.y)) + player.hitTop + (player.hitBottom - player.hitTop) / 2;
  const int scroll = static_cast<int>(std::trunc(scrollX));
  if (battle) {
    const int screenX = x + scroll;
    // In battle the eye keeps to three columns. A player at 700 with the scroll at -400 is at 300
    // on screen, which picks 314, or 714 in the world.
    const int column = screenX < 232 ? 146 : screenX < 400 ? 314 : 482;
    x = column - scroll;
  }
  const bool reversed = battle && player.reversedGravityF;
  const int top = reversed ? 140 : 240;
  // Clamped in screen terms, to 240 to 340, or 140 to 240 in a battle with gravity reversed, and
  // then turned back to world height.
  y = std::clamp(y + scrollY, top, top + 100) - scrollY;
  return {x, y};
}

Result BackgroundEye(EnemyStatic& eye, ICtxEnemy& face) {
  const bool battle = CurrentBossPhase() == BossPhase::Battle;
  const Point target = EyeTarget(State().player.record, Scroll::X(), Scroll::Y(), battle);
  const BossPhase phase = CurrentBossPhase();
  // A fresh eye is set up before it may fade, and one already fading is not restarted.
  if (eye.c_status != 0 && eye.c_status != kFadeStep && (phase == BossPhase::Defeated || phase == BossPhase::DefeatSequence)) {
    eye.c_status = kFadeStep;
    eye.c_count = 0;
  } else {
    Grow(eye, face);
  }
  switch (eye.c_status) {
    case 0: SetUp(eye, face); break;
    case kCoastStep: Coast(eye, target, battle); break;
    case kChaseStep: Chase(eye, target, battle); break;
    case kFadeStep:
      if (Fade(eye, face) == Result::Removed) return Result::Removed;
      break;
    default: break;
  }
  // Runs after the step, because Coast overwrites the velocity; a fading eye is left to sink
  // straight down.
  if (eye.c_status != kFadeStep && eye.c_status != 0) Bob(eye);
  Place(eye, face);
  return Result::Served;
}

Result EyeLayer(EnemyStatic& part, ICtxEnemy& face) {
  EnemyStatic* eye = LiveParent(part);
  if (eye == nullptr) return part.end(face);
  // Remembered beforehand, because the set-up inside Pupil or White moves c_status on. c_NotMoveF
  // is then set after that first call, and from the next frame the pupil's place is worked out
  // from its offset.
  const bool settingUp = part.c_status == 0;
  if (settingUp) {
    part.sprite.drawType = static_cast<int>(DrawType::Stretch);
    part.sprite.notDrawWay = 1;
    part.c_NotDeleteF = true;
    part.c_ScrollDrawF = true;
    part.fields.scrollManageF = true;
    part.c_NotTimeStopF = true;
  }
  const Result result = part.c_num == kPupil ? Pupil(part, face, *eye) : White(part, face, *eye);
  if (settingUp) part.c_NotMoveF = true;
  return result;
}

}  // namespace YMB::Gimmick
