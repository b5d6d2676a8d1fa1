// Scenery lights at a depth of their own: torches in three depths, small
// flames, candles that light as the view advances or the player passes, and
// twinkling stars. They keep themselves through room scrolls and take a new
// origin when one ends.
#include <algorithm>
#include <cmath>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/gimmicks/SceneryKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Gimmick {

namespace {

constexpr int kFirstStep = 1;
// The light still needs an origin for its scroll position; FollowSectionScroll gives it one and
// moves it to kFirstStep once no scroll is running.
constexpr int kAnchorStep = 5;
constexpr int kLitStep = 2;
constexpr int kOutStep = 9;
constexpr int kPlayerCandleStep = 22;
constexpr float kLevelStep = 0.05f;
constexpr int kAdditive = 2;
// Background ids from here up are treated as skies that do not scroll.
constexpr int kStillSky = 800;
// Stage 13's small flames have a light picture of their own, larger and
// starting at full flicker.
constexpr int kKeepStage = 13;
constexpr int kKeepFlameSize = 80;

enum class Light : std::uint8_t { Torch, SmallFlame, Candle, Star };

// The order matters: stars take everything from 6300 up, and torches are whatever the earlier
// tests leave.
Light LightOf(int kind) {
  if (kind >= 6300) return Light::Star;
  if (kind >= 5060 && kind <= 5063) return Light::Candle;
  if (kind == 5070 || kind == 5080) return Light::SmallFlame;
  return Light::Torch;
}

// Asked only for torches and small flames, so 5070 and 5080 reach the last line; candles and stars
// name their depth themselves.
Depth DepthOf(int kind) {
  if (kind < 5020) return Depth::World;
  if (kind < 5040) return Depth::LongLayer;
  if (kind < 5060) return Depth::MiddleLayer;
  return Depth::LongLayer;
}

int TorchLayer(int kind) {
  if (kind < 5000) return Const::LAYER_CHIP;
  if (kind < 5040) return Const::LAYER_UNDERMIDDLE;
  return Const::LAYER_UNDERCHIP;
}

int TorchFlame(int kind) {
  if (kind < 5000) return 57;
  if (kind < 5020) return 64;
  if (kind < 5040) return 65;
  return 66;
}

// sprite.angle holds the light's level from 0 to 1, not a rotation. At 0.05 a frame a dark light
// needs about twenty frames to reach full.
void RaiseLevel(EnemyStatic& light) { light.sprite.angle = std::min(light.sprite.angle + kLevelStep, 1.0f); }

// Centred on its placement point, with the screen position at its origin
// kept in the exact position.
void Anchor(EnemyStatic& light, bool vertical) {
  // Half the size comes off both ways: a 64-pixel light placed at x 100 gets its left edge at 68.
  light.setPosition(light.sprite.x - light.sprite.sizeX / 2, light.sprite.y - light.sprite.sizeY / 2);
  Enemy::SyncPosition(light);
  // World position plus scroll is screen position, so a light at world x 1000 with an origin
  // scroll of -600 keeps 400.
  light.c_move_x += light.fields.initScrollX;
  if (vertical) light.c_move_y += light.fields.initScrollY;
}

const int* LightPicture(Light type, bool keep) {
  if (type == Light::Star) return Picture("effect/star.bmp");
  return Picture(keep ? "effect/white_light_013.bmp" : "effect/white_light.bmp");
}

void SetUp(EnemyStatic& light, ICtxEnemy& face, Light type) {
  const int kind = light.c_num;
  const bool keep = type == Light::SmallFlame && State().stage.number == kKeepStage;
  // A star's last digit sets its size: 6302 is 2 + 3 = 5 pixels wide.
  int size = type == Light::Star ? kind % 10 + 3 : (type == Light::Torch ? 256 : 64);
  if (keep) size = kKeepFlameSize;
  int firstStep = kAnchorStep;
  // 5060 waits for the view and 5061 for the player, while 5062 and 5063 start lit. The other
  // lights start at kAnchorStep to get their origin first.
  if (type == Light::Candle) firstStep = kind == 5060 ? kFirstStep : kind == 5061 ? kPlayerCandleStep : kLitStep;
  SetUpRow(light, face, {.image = LightPicture(type, keep), .sizeX = size, .sizeY = size, .hitRight = 0,
                         .hitBottom = 0, .firstStep = firstStep});
  light.c_priority = Const::PRIORITY_EFFECT;
  Enemy::SetStretchDraw(light, kAdditive, 0.0f, -1, -1);
  light.c_NotDeleteF = true;
  light.c_NotMoveF = true;
  light.c_NotTimeStopF = true;
  light.sprite.angle = 0.0f;
  light.fields.guards[0] = keep ? 1.0f : 0.15f;
  switch (type) {
    case Light::Torch:
      light.c_layer = TorchLayer(kind);
      // These kinds sit 32 pixels higher. The move has to come before Anchor, which works from the
      // sprite's position.
      if (kind == 5010 || kind == 5030 || kind == 5050) light.setPosition(light.c_move_x, light.c_move_y - 32);
      break;
    case Light::SmallFlame: light.c_layer = Const::LAYER_UNDERMIDDLE; break;
    case Light::Candle:
      light.c_layer = Const::LAYER_EC_KOLVE_CANDLE;
      // Taken before Anchor shifts the sprite by half its size. Candle compares this place with
      // the view's advance; the field holds 16 bits, so the x must fit in them.
      light.fields.pathX[1] = static_cast<std::int16_t>(light.sprite.x);
      break;
    case Light::Star:
      light.c_layer = Const::LAYER_UNDERMIDDLE;
      // The last digit also dims the star: 6302 gets 1 - 0.6 = 0.4. From digit 4 on the level is
      // below zero, and Twinkle then leaves the star alone.
      light.sprite.angle = 1.0f - 0.3f * static_cast<float>(kind % 10);
      light.fields.guards[0] = 0.5f;
      break;
  }
  // Candles never go through FollowSectionScroll, so they do not take part in this scroll
  // handling.
  if (type != Light::Candle) {
    light.fields.scrollManageF = true;
    light.c_ScrollDrawF = true;
  }
  Anchor(light, type == Light::Star);
}

// A room scroll: the object stays where it is in the world while the view
// slides, and takes a new origin when the scroll is over.
void FollowSectionScroll(EnemyStatic& light, ICtxEnemy& face, bool star) {
  const GameMode mode = State().stage.gameMode;
  const bool sideways = mode == GameMode::TransitionLeft || mode == GameMode::TransitionRight;
  if (face.isScrolling()) {
    // Clearing c_NotMoveF makes Place skip the light, so it keeps its world position during the
    // slide. Stars do this only for sideways scrolls; PlaceUnderStillSky has its own rule for up
    // and down.
    if (light.c_status == kFirstStep && (!star || sideways)) {
      light.c_status = kAnchorStep;
      light.c_NotMoveF = false;
      Enemy::SyncPosition(light);
    }
    return;
  }
  // The light rode through a scroll and its exact position is in world pixels. Adding the present
  // scroll makes it a screen position again, with that scroll as the new origin.
  if (!light.c_NotMoveF && light.c_status == kAnchorStep) {
    light.fields.initScrollX = Scroll::XInt();
    light.c_move_x += light.fields.initScrollX;
    if (star) {
      light.fields.initScrollY = Scroll::Y();
      light.c_move_y += light.fields.initScrollY;
    }
    light.c_NotMoveF = true;
  }
  // Also reached straight from the block above, where the shift is then 0. It matters for a light
  // fresh from SetUp: with an origin of -600 and a view now at -1280, the exact x moves by -680.
  if (light.c_status == kAnchorStep && light.c_NotMoveF) {
    light.c_status = kFirstStep;
    light.c_move_x += Scroll::XInt() - light.fields.initScrollX;
    light.fields.initScrollX = Scroll::XInt();
    if (star) {
      light.c_move_y += Scroll::Y() - light.fields.initScrollY;
      light.fields.initScrollY = Scroll::Y();
    }
  }
}

// The sprite's position is worked out anew from the exact position on each call, so a lasting move
// has to go into c_move_x or c_move_y. Without the vertical flag sprite.y is left alone.
void Place(EnemyStatic& light, ICtxEnemy& face, Depth depth, bool moves, bool vertical) {
  if (!light.c_NotMoveF || light.c_status == 0) return;
  if (moves && !Frozen()) light.c_move_x += light.c_vx;
  const double divisor = DepthDivisor(face, depth);
  light.sprite.x = ParallaxPosition(light.c_move_x, light.fields.initScrollX, Scroll::XInt(), divisor);
  if (vertical) light.sprite.y = ParallaxPosition(light.c_move_y, light.fields.initScrollY, Scroll::Y(), divisor);
}

void ShedFlame(EnemyStatic& light, ICtxEnemy& face, int kind, int across, int rise, int baseY, int parameter) {
  const FlameOffset at = FlameAt(across, rise);
  face.fireEffects(kind, {light.centerX() + at.x, baseY + at.y}, 1, parameter, light.self());
}

Result Torch(EnemyStatic& light, ICtxEnemy& face, Light type) {
  const bool small = type == Light::SmallFlame;
  switch (light.c_status) {
    case kFirstStep:
    case kAnchorStep:
      if (OnScreen(light) && (small || !Frozen())) {
        // The offsets drawn in statements of their own, across first: the
        // order in which a call's arguments are worked out is each compiler's.
        if (small) {
          const int across = KitRandom(2) - 1;
          ShedFlame(light, face, light.c_num == 5070 ? 65 : 68, across, KitRandom(2) - 1,
                    light.sprite.y + light.sprite.sizeY / 2 + 8, 6);
        } else {
          const int across = KitRandom(26) - 13;
          // The flames rise from 164 pixels down the 256-pixel picture, 36 below its middle.
          ShedFlame(light, face, TorchFlame(light.c_num), across, KitRandom(8) - 4, light.sprite.y + 164, 32);
        }
        // The level rises only on screen, so a light placed further on is still dark when it comes
        // into view.
        RaiseLevel(light);
      }
      break;
    case kOutStep:
      if (small || !Frozen()) {
        light.sprite.angle -= kLevelStep;
        if (light.sprite.angle <= 0.0f) light.kill(face);
      }
      break;
    default: break;
  }
  // A small flame does not flicker until its level has left 0; a large torch has no such
  // condition.
  if (!Frozen() && (!small || light.sprite.angle > 0.0f)) Flicker(light);
  // SetUp protected the light from deletion. Once the stage's flag is off that protection is
  // dropped, and nothing here restores it.
  if (!face.stageData().candle) light.c_NotDeleteF = false;
  return Result::Served;
}

Result Candle(EnemyStatic& light, ICtxEnemy& face) {
  const float fade = State().player.record.overlayFade;
  const bool frozen = Frozen();
  switch (light.c_status) {
    case kFirstStep: {
      if (frozen) break;
      // The view's advance, in screens of 1280 pixels, against the candle's
      // place in screens of 960.
      const int origin = light.fields.initScrollX;
      // The division drops the remainder, so candles share a place in groups. With an origin of 0,
      // those from x 2240 to 3199 all get place 2 and light together once the view has advanced
      // more than 2560 pixels.
      const int place = (light.fields.pathX[1] + origin - 320) / 960;
      const float advance = static_cast<float>(origin - Scroll::X()) / 1280.0f;
      if (place < advance) {
        PlaySound(light, "candle.wav");
        light.c_status = kLitStep;
        light.c_count = 0;
      }
      break;
    }
    case kPlayerCandleStep: {
      if (frozen) break;
      const PlayerRecord& player = State().player.record;
      // Compares the two centres, not a crossing: a player who is already to the right lights the
      // candle on the first look.
      if (static_cast<int>(player.x) + player.width / 2 > light.sprite.x + light.sprite.sizeX / 2) {
        PlaySound(light, "candle.wav");
        light.c_status = kLitStep;
        light.c_count = 0;
      }
      break;
    }
    case kLitStep:
      // The fade is tested first, so during a fade a candle goes out slowly even in the phase that
      // would remove it at once.
      if (fade > 0.0f) {
        light.c_status = kOutStep;
        light.c_count = 0;
      } else if (CurrentBossPhase() == BossPhase::FinalLightsOut) {
        light.kill(face);
        return Result::Served;
      } else if (OnScreen(light) && !frozen) {
        // The draw decides only whether a flame appears in this frame; the level below rises
        // either way.
        if (KitRandom(99) < 50) {
          const int across = KitRandom(2) - 1;  // drawn first, as for the torches
          const FlameOffset at = FlameAt(across, KitRandom(2) - 1);
          face.createEffect({.kind = light.c_num == 5063 ? 65 : 68,
                             .at = {light.centerX() + at.x, light.sprite.y + light.sprite.sizeY / 2 + 8 + at.y},
                             .parameter = 8,
                             .priority = Const::PRIORITY_PARTICLE});
        }
        RaiseLevel(light);
      }
      break;
    case kOutStep:
      // Unlike a torch, a candle that has gone out is not removed. It waits in the dark and can be
      // lit again, going on from the level it had reached: 0.6 rises from 0.6.
      if (light.sprite.angle > 0.0f) light.sprite.angle = std::max(light.sprite.angle - kLevelStep, 0.0f);
      if (fade == 0.0f && !face.stageData().chipsHiddenF) {
        light.c_status = kLitStep;
        light.c_count = 0;
      }
      break;
    default: break;
  }
  Place(light, face, Depth::LongLayer, false, false);
  // Place comes first so that the sprite is where this frame's view puts it; a dark candle is not
  // flickered.
  if (!frozen && light.sprite.angle > 0.0f) Flicker(light);
  return Result::Served;
}

// Phase 0 dims and any other phase brightens, by 0.3 a frame. Starting at 0.5 the factor goes 0.2,
// then 0, and stays there until a draw on an even count turns the phase. The way up is 0.3, 0.6,
// 0.9, 1. A star off the screen or frozen keeps its state.
void Twinkle(EnemyStatic& star) {
  if (Frozen() || star.sprite.angle <= 0.0f || !OnScreen(star)) return;
  float& factor = star.fields.guards[0];
  WrappingInt& phase = star.fields.count2;
  if (phase == 0) {
    factor -= 0.3f;
    if (factor < 0.0f) {
      factor = 0.0f;
      if (star.c_count % 2 == 0 && KitRandom(99) < 50) phase = 1;
    }
  } else {
    factor += 0.3f;
    if (factor > 1.0f) {
      factor = 1.0f;
      // The limit is 10 here against 50 in the dark, so a star tends to stay bright longer than it
      // stays out.
      if (star.c_count % 2 == 0 && KitRandom(99) < 10) phase = 0;
    }
  }
  ++star.c_count;
  // The level caps the brightness: a star of level 0.4 never gets above an alpha of 0.4.
  star.sprite.alpha = factor * star.sprite.angle;
}

// Under a sky that does not scroll the stars keep to the screen, except in
// an up or down scroll into a room whose sky differs: there they stay with
// the world, as under a moving sky.
void PlaceUnderStillSky(EnemyStatic& star, ICtxEnemy& face, const BackgroundLayer& sky) {
  const GameMode mode = State().stage.gameMode;
  const bool vertical = mode == GameMode::TransitionUp || mode == GameMode::TransitionDown;
  const auto direction = static_cast<std::size_t>(ToInt(mode) - ToInt(GameMode::TransitionLeft));
  // The index is valid only during a room transition, so the vertical test has to stay in front of
  // the array access.
  if (vertical && sky.incomingId[direction] != sky.id) {
    if (face.isScrolling() && star.c_status == kFirstStep) {
      star.c_status = kAnchorStep;
      star.c_NotMoveF = false;
      Enemy::SyncPosition(star);
    }
    return;
  }
  if (!star.c_NotMoveF || star.c_status == 0) return;
  // Taking the scroll off cancels it when drawn: an exact x of 100 under a scroll of -640 gives
  // sprite x 740, which shows at 100.
  star.sprite.x = static_cast<int>(std::trunc(star.c_move_x - Scroll::X()));
  star.sprite.y = static_cast<int>(std::trunc(star.c_move_y - Scroll::Y()));
}

Result Star(EnemyStatic& star, ICtxEnemy& face) {
  FollowSectionScroll(star, face, true);
  const BackgroundLayer& sky = face.drawContext().backgroundLayers().longLayer;
  if (sky.id >= kStillSky) PlaceUnderStillSky(star, face, sky);
  else if (star.c_NotMoveF && star.c_status != 0) Place(star, face, Depth::LongLayer, true, true);
  Twinkle(star);
  // Stars below 6310 depend on the same stage flag as the torches, the rest on the star field's
  // own.
  const bool flag = star.c_num < 6310 ? face.stageData().candle : face.stageData().starFieldF;
  if (!flag) star.c_NotDeleteF = false;
  return Result::Served;
}

}  // namespace

// The first call only sets the light up. For torches and small flames the order then matters: the
// origin is settled first, Place uses it, and Torch sheds its flames from the position Place has
// set.
Result SceneryLight(EnemyStatic& light, ICtxEnemy& face) {
  const Light type = LightOf(light.c_num);
  if (light.c_status == 0) {
    SetUp(light, face, type);
    return Result::Served;
  }
  switch (type) {
    case Light::Candle: return Candle(light, face);
    case Light::Star: return Star(light, face);
    default: break;
  }
  FollowSectionScroll(light, face, false);
  Place(light, face, DepthOf(light.c_num), true, false);
  return Torch(light, face, type);
}

}  // namespace YMB::Gimmick
