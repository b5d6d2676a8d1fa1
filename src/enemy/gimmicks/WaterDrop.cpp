// Dripping water: a drop forms at its home point now and then, falls, and
// splashes where it meets water. 720 hangs at a fixed point of the screen,
// 710 at its map cell and wanders a little about it.
#include <algorithm>

#include "app/sound/SoundEffect.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "platform/Kit.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/WorldMapView.h"

namespace YMB::Gimmick {

namespace {

constexpr int kScreenDrop = 720;
constexpr float kAlpha = 0.8f;
constexpr int kSplash = 501;
constexpr int kWater = 9;
constexpr double kFallGravity = 0.325;
constexpr double kFallTopSpeed = 9.0;
constexpr float kRippleStep = 0.05f;
constexpr float kFade = 0.1f;
constexpr int kFormingStep = 1;
constexpr int kFallingStep = 2;
constexpr int kWaitingStep = 3;
constexpr int kFirstWaitStep = 6;
constexpr int kSplashStep = 9;
constexpr int kFadingStep = 13;

// The count restarts together with the step: Splash and the first wait do their one-time work at
// count 0.
void Step(EnemyStatic& drop, int step) {
  drop.c_status = step;
  drop.c_count = 0;
}

void SetUp(EnemyStatic& drop, ICtxEnemy& face) {
  SetUpRow(drop, face, {.image = Picture("effect/zerla_machine_blood.bmp"), .sizeX = 16, .sizeY = 16,
                        .hitLeft = 4, .hitRight = 12, .hitTop = 4, .hitBottom = 12, .firstStep = kFirstWaitStep});
  drop.sprite.alpha = kAlpha;
  drop.sprite.drawType = ITaskNPC::kDrawFlat;
  drop.sprite.blend = ITaskNPC::kBlendNormal;
  drop.c_layer = Const::LAYER_OVER;
  drop.c_NotDeleteF = true;
  drop.sprite.notDraw = 1;
  // Taking the scroll off makes 720 start at 306, 134 on the screen wherever the view is; with a
  // width of 16 its centre is at 314.
  if (drop.c_num == kScreenDrop)
    drop.setPosition(static_cast<int>(-Scroll::X()) - 8 + 314, 134 - Scroll::Y());
  else
    drop.setPosition(drop.c_move_x + 8, drop.c_move_y + 32);
  // The home point is kept as the enemy's home: the scroll origin fields are
  // the common script's, which takes them when it attaches, after this step.
  drop.home = {drop.sprite.x, drop.sprite.y};
  drop.c_ScrollDrawF = true;
  drop.fields.scrollManageF = true;
}

// Tries on every second call and leaves the drop hidden until a draw falls below 10. The new x is
// taken from home, not from the last x, so the wandering does not add up over the rounds.
void Form(EnemyStatic& drop) {
  ++drop.c_count;
  if (drop.c_count % 2 != 0 || KitRandom(99) >= 10) return;
  drop.sprite.alpha = kAlpha;
  drop.sprite.notDraw = 0;
  int x = drop.sprite.x;
  if (drop.c_num != kScreenDrop)
    x = drop.sprite.way == 0 ? drop.home.x - 32 + KitRandom(95) : drop.home.x - 16 + KitRandom(31);
  drop.setPosition(x, drop.home.y);
  drop.sprite.anime = 0;
  drop.sprite.graphic = 0;
  Step(drop, kFormingStep);
}

// Effect, sound and ripple happen once, at count 0. Frames 5 and 6 last four calls each; count 8
// gives 7, which starts the fade.
void Splash(EnemyStatic& drop, ICtxEnemy& face) {
  if (drop.c_count == 0) {
    const int width = drop.c_hit_r - drop.c_hit_l;
    face.fireEffects(kSplash, {drop.sprite.x + drop.sprite.sizeX / 2, drop.sprite.y + drop.c_hit_d}, 8, width,
                     drop.self());
    PlayFlatSound("water.wav", drop.isOutOfScreen() ? 0.2f : 0.4f);
    float& ripple = face.stageData().waterRipple;
    // The ripple belongs to the stage, so splashes of several drops add up in it, 0.05 each, to at
    // most 1.
    ripple = std::min(ripple + kRippleStep, 1.0f);
    drop.c_vy = 0.0;
  }
  drop.sprite.anime = drop.c_count / 4 + 5;
  ++drop.c_count;
  if (drop.sprite.anime > 6) Step(drop, kFadingStep);
}

}  // namespace

Result WaterDrop(EnemyStatic& drop, ICtxEnemy& face) {
  switch (drop.c_status) {
    case 0: SetUp(drop, face); break;
    case kFirstWaitStep:
      // The wait is drawn once, on the first call: a draw of 50 lasts 51 calls. Later rounds go
      // straight to the waiting step.
      if (drop.c_count == 0) drop.fields.count2 = KitRandom(199);
      ++drop.c_count;
      if (drop.c_count > drop.fields.count2) Step(drop, kWaitingStep);
      break;
    case kWaitingStep: Form(drop); break;
    case kFormingStep:
      drop.sprite.anime = drop.c_count / 4;
      ++drop.c_count;
      // Frames 0 to 3 last four calls each. The 17th call leaves frame 4 for the fall, and meeting
      // water raises it to 5, where Splash begins.
      if (drop.sprite.anime > 3) {
        Step(drop, kFallingStep);
        drop.c_vy = 1.0;
      }
      break;
    case kFallingStep:
      drop.c_vy = std::min(drop.c_vy + kFallGravity, kFallTopSpeed);
      if (MapCheck::CheckWaterForTask(face, &drop, drop.sprite.x, drop.sprite.y + 24, drop.c_hit_l, drop.c_hit_r,
                                      drop.c_hit_u, drop.c_hit_d) == kWater) {
        ++drop.sprite.anime;
        Step(drop, kSplashStep);
        // Splash sets the speed to zero on its first call, so this one does not outlast the change
        // of step.
        drop.c_vy = KitRandom(5);
      }
      break;
    case kSplashStep: Splash(drop, face); break;
    case kFadingStep:
      drop.sprite.alpha -= kFade;
      if (drop.sprite.alpha <= 0.0f) {
        drop.sprite.notDraw = 1;
        Step(drop, kWaitingStep);
      }
      break;
    default: break;
  }
  if (face.isScrolling()) drop.sprite.y = static_cast<int>(drop.c_move_y);
  const int screenY = drop.sprite.y + Scroll::Y();
  // Only the height counts here. A drop that meets no water ends below the screen instead of
  // forming again, and a hidden one can end here too.
  if (screenY > 480 || screenY + drop.sprite.sizeY < 0) return drop.end(face);
  return Result::Served;
}

}  // namespace YMB::Gimmick
