// Flames, glitter and electric sparks, the glow on an enemy, bubbles, a
// dropping enemy part, twinkling crosses, small flashes, rising puffs and a
// sinking sparkle.
#include <cmath>
#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxParticle.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/WorldMapView.h"

namespace YMB::Particle {

namespace {

// While the screen scrolls, Flame puts every flame on this step each frame. The first frame after
// the scroll sees it, goes back to step 1 and renews the anchor of the anchored kinds.
constexpr int kFlameScrollStep = 5;

int FlameLayer(int kind) {
  switch (kind) {
    case 57: return 27;
    case 59: case 69: return 62;
    case 60: case 67: return 35;
    case 61: return 67;
    case 62: case 65: case 68: return 8;
    case 63: case 64: case 66: return 18;
    default: return 50;
  }
}

// These kinds keep c_move as a position on the screen, with the scroll added in. Set-up, the
// return from a scroll and the final placing all ask here, so they agree on what c_move means.
bool AnchoredFlame(int kind) { return kind == 62 || kind == 65 || kind == 66 || kind == 68; }

// The sprite of a particle anchored at the scroll position it was made at,
// its offset from the scroll now divided by the depth. A particle placed
// near the Int edge: the differences wrap as ints do.
void PlaceAtDepth(ParticleTask& p, double divisor) {
  const int sx = Scroll::XInt();
  // Example: made at x 300 with scroll -100, so c_move_x is 200. At scroll -180 and divisor 4 the
  // shift is 80 / 4 = 20 and x becomes 200 - 20 + 180 = 360, which is 180 on the screen: it went
  // 20 left while the map went 80.
  p.sprite.x =
      Int32::Wrap(std::int64_t{Truncate(p.c_move_x)} - Truncate((std::int64_t{p.c_init_x} - sx) / divisor) - sx);
  // No depth is used vertically: the c_init_y added at set-up is taken off again, so only the
  // flame's own rise moves it against the map.
  p.sprite.y = Int32::Wrap(std::int64_t{Truncate(p.c_move_y)} - p.c_init_y);
}

// Flames stand still while time stops, except in a boss battle.
bool FlameHeld() {
  const GameState& state = State();
  return state.stage.timeStopped != 0 && AsBossPhase(state.enemy.bossBattleStep) == BossPhase::None;
}

// Set-up takes one frame and returns. After that a flame fades and moves by its own speed in
// c_move, and the sprite position is worked out anew from c_move each frame.
int Flame(ParticleStatic& p, ICtxParticle& ctx) {
  const int kind = p.c_num;
  if (p.c_status == 0) {
    const char* file = kind >= 60 && kind <= 63 ? "fire_effect_2.bmp"
                       : kind == 68 || kind == 69 ? "fire_effect_blue.bmp"
                                                  : "fire_effect.bmp";
    p.sprite.picture = EffectPicture(file);
    SetSize(p, p.c_param);
    // Needs the size from the line before, and also fills c_move, which the anchoring below builds
    // on.
    CentreOnPosition(p);
    Stretched(p, 32);
    Additive(p);
    p.c_layer = FlameLayer(kind);
    p.sprite.alpha = kind == 61 || kind == 62 ? 0.5f : kind == 63 ? 0.35f : 1.0f;
    // Drawn before SetFrontSpeed, which takes the sideways direction from it.
    p.sprite.way = Random(1);
    if (kind != 60) {
      // Speeds grow with the size: a c_param of 32 gives a factor of 1, so 0 to 0.4 sideways and 2
      // to 2.4 upward, and 64 doubles both. Kind 60 keeps the speed it already has.
      SetFrontSpeed(p, p.c_param * 0.03125 * Random(4) / 10.0);
      p.c_vy = -(p.c_param * 0.03125 * (Random(4) / 10.0 + 2));
    }
    p.keepInScroll = true;
    p.c_NotMoveF = true;
    p.c_priority = Const::PRIORITY_EFFECT;
    p.c_init_x = Scroll::XInt();
    p.c_init_y = Scroll::Y();
    if (AnchoredFlame(kind)) {
      p.c_move_x += p.c_init_x;
      p.c_move_y += p.c_init_y;
    }
    p.c_status = 1;
    return 0;
  }
  if (kind == 61 && !ctx.stageData().particleValues.flameF) return Die(p, ctx);
  if (ctx.isScrolling()) {
    p.c_status = kFlameScrollStep;
  } else if (p.c_status == kFlameScrollStep) {
    // Back from the scroll: anchored to the new scroll position.
    p.c_status = 1;
    // Swapping the old scroll for the new keeps the place on the map: 200 anchored at -100 becomes
    // -440 anchored at -740, and both mean map x 300. The height needs no such step, as
    // PlaceAtDepth does not read the current vertical scroll.
    if (AnchoredFlame(kind)) {
      p.c_move_x -= p.c_init_x;
      p.c_init_x = Scroll::XInt();
      p.c_move_x += p.c_init_x;
    }
  }
  if (!FlameHeld()) {
    // From full alpha 0.04 lasts about 25 frames and 0.08 about 13. A held flame skips both the
    // fade and the motion but is still placed below.
    if (FadeBy(p, kind == 60 ? 0.08 : kind == 63 ? 0.029 : 0.04)) return Die(p, ctx);
    p.c_move_x += p.c_vx;
    p.c_move_y += p.c_vy;
  }
  if (AnchoredFlame(kind)) {
    const BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
    // A depth of 1 during the scroll cancels the scroll out of the x position, so the flame stays
    // fixed to the map until it is anchored again.
    const double depth = p.c_status == kFlameScrollStep ? 1.0
                         : kind == 66                   ? layers.middleLayer.rate
                                                        : layers.longLayer.rate;
    PlaceAtDepth(p, SafeDivisor(depth));
  } else {
    p.sprite.x = Truncate(p.c_move_x);
    p.sprite.y = Truncate(p.c_move_y);
  }
  // Where the stage has its candles set, flames outlive leaving the screen and end by their fade.
  if (!ctx.stageData().gimmicks.fixedSets.candles && IsOffScreenLeftRightOrVertical(p)) return Die(p, ctx);
  return 0;
}

int Glitter(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("emerald.bmp");
    Additive(p);
    Stretched(p, -1);
    SetSize(p, p.c_param);
    CentreOnPosition(p);
    p.c_layer = 8;
    p.keepInScroll = true;
    p.sprite.way = Random(1);
    SetFrontSpeed(p, p.c_param * 0.03125 * Random(4) / 5.0);
    p.c_vy = -(p.c_param * 0.03125 * (Random(4) / 5.0 + 2));
    p.c_init_y = Scroll::Y();
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    // Larger glitter fades faster: a c_param of 16 loses 0.02 a frame, about 50 frames, and 32
    // loses 0.04, about 25.
    if (FadeBy(p, p.c_param * 0.0625 * 0.02)) return Die(p, ctx);
  }
  // Cancels nearly all of the vertical scroll since the last frame. A change of 32 takes 31 off
  // c_move_y and a change of -32 adds 33, so either way the glitter ends 1 pixel lower on the
  // screen. On the set-up frame the difference is 0.
  const int d = Scroll::Y() - p.c_init_y;
  if (d < 0) p.c_move_y -= d * 1.03125;
  if (d > 0) p.c_move_y -= d * 0.96875;
  p.c_init_y = Scroll::Y();
  return 0;
}

int ElectricSpark(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("erec_spark.bmp");
    Additive(p);
    Stretched(p, -1);
    SetSize(p, 4 + 4 * Random(2));
    CentreOnPosition(p);
    p.sprite.alpha = 0.0f;
    // Used here as the remaining brightness, not as an angle: it runs from 1 to 0 in steps of 0.05
    // and ends the spark.
    p.sprite.drawAngle = 1.0f;
    p.c_status = 1;
    return 0;
  }
  AddFloat(p.sprite.drawAngle, -0.05);
  if (p.sprite.drawAngle <= 0.0f) return Die(p, ctx);
  // Flickers in a cycle of six frames, four at a fifth of the brightness and two at full. With
  // 0.75 left, alpha is 0.15 or 0.75.
  p.c_power = p.c_count % 6 < 4 ? 0.2f : 1.0f;
  ++p.c_count;
  p.sprite.alpha = p.c_power * p.sprite.drawAngle;
  return 0;
}

int RedGlow(ParticleStatic& p, ICtxParticle& ctx) {
  EnemyTask* parent = ParentEnemy(p);
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("red_light.bmp");
    Stretched(p, 64);
    Additive(p);
    p.c_layer = 62;
    SetSize(p, parent != nullptr && parent->c_num == 2010 ? 60 : 80);
    CentreOnPosition(p);
    p.c_power = 0.0f;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
  }
  // Set-up runs on into this test, so a glow without a living enemy ends in its first frame. It
  // also ends once the enemy's life is below 1, even if the task still exists.
  if (parent == nullptr || parent->c_life < 1) return Die(p, ctx);
  const int stage = State().stage.number;
  // Beyond stage 16 the glow goes on pulsing while time is stopped.
  if (!TimeStopped() || stage > 16) {
    // c_count stays 0 during the first climb to about 0.5. From then on five frames up and five
    // down swing c_power between about 0.5 and 1, so alpha swings between 0.6 and 1.
    if (p.c_count == 0 && p.c_power < 0.5f) {
      AddFloat(p.c_power, 0.1);
    } else {
      AddFloat(p.c_power, p.c_count % 10 < 5 ? 0.1 : -0.1);
      ++p.c_count;
    }
  }
  p.sprite.alpha = p.c_power * 0.8f + 0.2f;
  return 0;
}

int FadingInPuff(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("wind_effect.bmp");
    SetSize(p, 40);
    CentreOnPosition(p);
    Stretched(p, 32);
    p.sprite.alpha = 0.0f;
    p.c_vx = p.c_param == 1 ? -0.5 : p.c_param == 2 ? 0.5 : 0.0;
    p.c_status = 1;
    return 0;
  }
  if (p.c_status == 1) {
    AddFloat(p.sprite.alpha, 0.2);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      p.c_status = 9;
      // Added to the drift chosen at set-up: -0.5 becomes 0, 0 becomes 0.5 and 0.5 becomes 1.
      p.c_vx += 0.5;
      p.c_vy = -1.0;
    }
    return 0;
  }
  if (p.c_status == 9) {
    Grow(p, -1);
    const bool gone = FadeBy(p, 0.04);
    if (gone || p.sprite.sizeX < 1) return Die(p, ctx);
  }
  return 0;
}

int Bubble(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("bubble.bmp");
    SetSize(p, 16);
    p.sprite.x -= 8;
    p.sprite.y -= 8;
    SyncExactPosition(p);
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  // Turning every five frames at a sideways speed of 1 makes the bubble weave as it rises. The
  // turn must come before SetFrontSpeed, which reads way.
  if (p.c_count % 5 == 0) p.sprite.way = p.sprite.way == 1 ? 0 : 1;
  p.c_vy = -2.0;
  ++p.c_count;
  SetFrontSpeed(p, 1.0);
  if (IsOffScreenLeft(p) || IsOffScreenRightOrVertical(p)) return Die(p, ctx);
  ICtxEnemy& enemies = ctx.enemyContext();
  if (MapCheck::CheckWaterForTask(enemies, &p, p.sprite.x, p.sprite.y, 0, p.sprite.sizeX, 0, 1) == 0)
    return Die(p, ctx);
  return 0;
}

int DroppingPart(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("enemy/e890.bmp");
    SetSize(p, 32);
    p.c_layer = 35;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  // The part hangs still on step 1; the fall starts only when c_status is set to 2 from outside
  // this function.
  if (p.c_status != 2) return 0;
  if (TimeStopped()) {
    // Holds the part in place while time stands still; speed and fade wait too, and the flag is
    // cleared when time runs again.
    p.c_NotMoveF = true;
    return 0;
  }
  p.c_NotMoveF = false;
  p.c_vy += 0.2;
  if (p.c_vy > 10.0) p.c_vy = 10.0;
  return FadeBy(p, 0.01) ? Die(p, ctx) : 0;
}

void PlaceCross(ParticleTask& p) {
  const int size = p.sprite.sizeX;
  // With no scroll and size 4 this gives -2 to 207. Values above 100 move down to 371 to 477, so
  // the crosses keep to a band at the top and one at the bottom.
  p.sprite.y = Random(209) - size / 2 - Scroll::Y();
  if (p.sprite.y > 100) p.sprite.y += 270;
}

int TwinklingCross(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    const int* chosen = ctx.stageData().particleValues.sparklePicture;
    p.sprite.picture = chosen != nullptr ? chosen : EffectPicture("cross.bmp");
    int size = 4;
    switch (p.c_param) {
      // Larger crosses are faster: 1 to 3 here, 7 to 11 for the next case and 0.5 to 0.9 for the
      // default.
      case 1: size = 8; p.c_vx = 2 + (Random(20) - 10) / 10.0; break;
      case 2: size = 18; p.c_vx = 9 + (Random(40) - 20) / 10.0; break;
      default: size = 4; p.c_vx = 0.5 + Random(4) / 10.0; break;
    }
    SetSize(p, size);
    SetStretchDraw(p, Const::ALPHA_ADD, 0.0f, 16, 16);
    p.sprite.x = Random(639) - size / 2 - Scroll::XInt();
    PlaceCross(p);
    SyncExactPosition(p);
    p.c_status = 1;
    return 0;
  }
  AddFloat(p.sprite.alpha, 0.05);
  if (p.sprite.alpha > 1.0f) p.sprite.alpha = 1.0f;
  // A cross that leaves on the right comes back just outside the left edge at a new height, so it
  // is used again instead of dying.
  if (p.sprite.x + Scroll::XInt() > Const::SCREEN_X) {
    p.sprite.x = -Scroll::XInt() - p.sprite.sizeX;
    PlaceCross(p);
    SyncExactPosition(p);
  }
  return 0;
}

int SmallFlash(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("small_flash.bmp");
    SetSize(p, 16);
    Additive(p);
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
  }
  return FadeBy(p, 0.05) ? Die(p, ctx) : 0;
}

int RisingPuff(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("wind_effect.bmp");
    SetSize(p, 64);
    Stretched(p, 32);
    p.c_layer = 62;
    CentreOnPosition(p);
    p.c_init_x = Scroll::XInt();
    p.c_init_y = Scroll::Y();
    p.c_NotMoveF = true;
    // Turns c_move into a position on the screen, the form PlaceAtDepth expects.
    p.c_move_x += p.c_init_x;
    p.c_move_y += p.c_init_y;
    p.c_vx = SignBy(p.c_param, 0.25);
    p.c_vy = -1.0;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    if (FadeBy(p, 0.01)) return Die(p, ctx);
  }
  p.c_move_x += p.c_vx;
  p.c_move_y += p.c_vy;
  // The negative divisor moves the puff against the map: when the scroll goes from 0 to -80, the
  // puff shifts 10 pixels right on the screen.
  PlaceAtDepth(p, -8.0);
  return 0;
}

int SinkingSparkle(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("cross_light.bmp");
    // The starting position is kept as the centre, since the size changes with alpha.
    p.c_init_x = p.sprite.x;
    p.c_init_y = p.sprite.y;
    SetSize(p, 32);
    SetStretchRotateDraw(p, 0.0f, 0.0f, 64, 64);
    p.sprite.notDrawWay = 1;
    p.c_layer = 62;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    AddFloat(p.sprite.alpha, 0.1);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      p.c_status = 2;
    }
  } else if (p.c_status == 2) {
    if (FadeBy(p, 0.01)) return Die(p, ctx);
  }
  ++p.c_init_y;
  ++p.c_count;
  Spin(p, SignBy(p.c_param, kPi / 24));
  // The size follows alpha, 16 at half alpha, so the sparkle grows as it appears and shrinks as it
  // fades. The corner must then be worked out again from the centre.
  SetSize(p, Truncate(p.sprite.alpha * 32.0));
  p.sprite.x = p.c_init_x - p.sprite.sizeX / 2;
  p.sprite.y = p.c_init_y - p.sprite.sizeY / 2;
  SyncExactPosition(p);
  return 0;
}

}  // namespace

// A result of -1 means the particle was killed in this call. A kind not handled here does nothing
// and gives 0.
int BehaveFireKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 72: return Glitter(p, ctx);
    case 71: return ElectricSpark(p, ctx);
    case 82: return RedGlow(p, ctx);
    case 83: return FadingInPuff(p, ctx);
    case 100: return Bubble(p, ctx);
    case 101: return DroppingPart(p, ctx);
    case 402: return TwinklingCross(p, ctx);
    case 403: return SmallFlash(p, ctx);
    case 503: return RisingPuff(p, ctx);
    case 620: return SinkingSparkle(p, ctx);
    default: return p.c_num >= 57 && p.c_num <= 69 ? Flame(p, ctx) : 0;
  }
}

}  // namespace YMB::Particle
