// Sparks and light bursts, the light rings that follow a task, the screen-
// fixed cross light, the falling light flakes and the death burst.
#include <cmath>
#include <cstdio>

#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxParticle.h"
#include "world/Int32.h"
#include "world/Scroll.h"

namespace YMB::Particle {

namespace {

// A negative f sends the particle against its angle. The added parts are constant drift,
// independent of the angle.
void SpeedAlongAngle(ParticleTask& p, double f, double addX, double addY) {
  p.c_vx = std::cos(p.sprite.angle) * f + addX;
  p.c_vy = std::sin(p.sprite.angle) * f + addY;
}

int ExplosionSpark(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("explosion.bmp");
    SetSize(p, 32);
    p.sprite.blend = p.c_half != 0 ? Const::ALPHA_ADD : Const::ALPHA_NORMAL;
    CentreOnPosition(p);
    RandomDirection(p);
    // The speed spreads around zero, so many sparks fly against their drawn angle: a roll of 20
    // gives 1.0 - 2.5 = -1.5.
    const float f = static_cast<float>(Random(99)) / 20.0f - 2.5f;
    SpeedAlongAngle(p, f, 0.0, 0.0);
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  const bool gone = FadeBy(p, 0.04);
  // The fade drives the animation: an alpha of 0.96 gives step 1, 0.5 gives 2 and 0.2 gives 3. The
  // step is then split into anime and graphic, so step 3 becomes 1 and 1.
  p.c_count = 3 - Truncate(p.sprite.alpha * 3.0);
  p.sprite.anime = p.c_count % 2;
  p.sprite.graphic = p.c_count / 2;
  return gone ? Die(p, ctx) : 0;
}

// Kinds 24 and 26: small light sparks that shrink as they fade.
int LightSpark(ParticleStatic& p, ICtxParticle& ctx) {
  // Kind 24 is always small, kind 26 only for a c_param of 10 to 19. The last digit of c_param is
  // left to choose the side of the sideways push.
  const bool small = p.c_num == 24 || p.c_param / 10 == 1;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("shot_light.bmp");
    Additive(p);
    Stretched(p, 16);
    p.sprite.alpha = 1.0f;
    if (p.c_num == 24) {
      SetSize(p, 12);
      // A c_param of 0 starts 6 to the left and 1 starts 6 to the right.
      p.sprite.x = Int32::Wrap(p.sprite.x + p.c_param * 12LL - 6);
      CentreOnPosition(p);
      RandomDirection(p);
      p.c_power = static_cast<float>(Random(24) / 10.0);
      SpeedAlongAngle(p, p.c_power, 0.25, 0.25);
    } else {
      p.c_layer = 62;
      const int i = p.c_param % 10;
      SetSize(p, small ? 12 : 24);
      // Large sparks get half the speed of small ones: a roll of 24 gives 1.2 instead of 2.4.
      const double divisor = small ? 10.0 : 20.0;
      CentreOnPosition(p);
      RandomDirection(p);
      SpeedAlongAngle(p, Random(24) / divisor, SignBy(i, 1.25), 0.25);
    }
    p.c_status = 1;
    return 0;
  }
  // Only small sparks shrink; large ones keep their size and end by fading.
  if (small && p.c_count % 2 == 0) Grow(p, -1);
  ++p.c_count;
  const bool gone = FadeBy(p, 0.05);
  return gone || p.sprite.sizeX < 1 ? Die(p, ctx) : 0;
}

// Starts the light at a random angle on a circle around its position and sends it back to the
// middle while it brightens.
int ConvergingLight(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    if (p.c_param == 0) {
      p.sprite.picture = EffectPicture("zb_black.bmp");
      Stretched(p, 64);
      SetSize(p, 32);
    } else {
      p.sprite.picture = EffectPicture("shot_light.bmp");
      Stretched(p, 16);
      SetSize(p, 24);
    }
    p.sprite.alpha = 0.0f;
    Additive(p);
    RandomDirection(p);
    // The radius grows by 64 for each step of c_param. With c_param 0 and a roll of 10 it is 74,
    // and the 74 / 20 = 3.7 passed to AimAt covers it in 20 calls, the number an alpha step of
    // 0.05 needs to reach 1.0.
    const double d = (static_cast<double>(p.c_param) + 1) * 64 + Random(31);
    p.c_power = static_cast<float>(d);
    // The middle has to be saved before the sprite is moved out to the circle, as it is the target
    // for AimAt.
    const Point at = p.origin();
    // A script's parameter may put the start past the Int range.
    p.sprite.x = Int32::Wrap(std::int64_t{at.x} + Truncate(std::cos(p.sprite.angle) * d));
    p.sprite.y = Int32::Wrap(std::int64_t{at.y} + Truncate(std::sin(p.sprite.angle) * d));
    CentreOnPosition(p);
    AimAt(p, 2, d / 20.0, at.x, at.y);
    p.c_status = 1;
    return 0;
  }
  AddFloat(p.sprite.alpha, 0.05);
  // On arrival the light stops and stays at full brightness. Since the alpha is reset to 1.0, the
  // next call exceeds it again, c_count becomes 2 and the particle ends.
  if (p.sprite.alpha > 1.0f) {
    ++p.c_count;
    p.sprite.alpha = 1.0f;
    p.c_vx = 0.0;
    p.c_vy = 0.0;
  }
  return p.c_count > 1 ? Die(p, ctx) : 0;
}

int ChargeFlame(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("charge_fire.bmp");
    SetSize(p, 128);
    Stretched(p, 32);
    Additive(p);
    CentreOnPosition(p);
    p.c_TimeStop = true;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  // There is no fade here: the size alone ends the flame after 128 / 16 = 8 calls. A speed of 8
  // would hold the centre, so a c_param of 0 drifts by -2 sideways and 1 by +2.
  Grow(p, -16);
  p.c_vx = p.c_param * 4.0 + 6.0;
  p.c_vy = 8.0;
  return p.sprite.sizeX < 1 ? Die(p, ctx) : 0;
}

int ChargeLight(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("charge_light.bmp");
    SetSize(p, 16);
    Stretched(p, 16);
    Additive(p);
    p.sprite.y += Random(15) - 8;
    CentreOnPosition(p);
    p.c_TimeStop = true;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  Grow(p, -1);
  // Half a pixel makes up for the shrink; the remaining 1.5 in y is drift.
  p.c_vx = 0.5;
  p.c_vy = 2.0;
  const bool gone = FadeBy(p, 0.05);
  return gone || p.sprite.sizeX < 1 ? Die(p, ctx) : 0;
}

// Used with a centre that can move between calls, so it has to run after the size change of the
// same call.
void CentreOn(ParticleTask& p, Point centre) {
  p.sprite.x = centre.x - p.sprite.sizeX / 2;
  p.sprite.y = centre.y - p.sprite.sizeY / 2;
  SyncExactPosition(p);
}

// Kinds 5, 505, 7 and 310.
int LightRing(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("change_light.bmp");
    SetSize(p, 16);
    RotatedStretched(p, 64);
    Additive(p);
    CentreOnPosition(p);
    p.sprite.notDrawWay = 1;
    p.keepInScroll = true;
    p.c_TimeStop = true;
    p.sprite.alpha = 1.0f;
    if (p.c_num == 5 || p.c_num == 505) p.c_layer = 35;
    if (p.c_num == 7 || p.c_num == 310) p.c_half = 20;
    // Kind 505 cannot exist without its parent. It is looked up again on each later call, since it
    // may have gone by then.
    if (p.c_num == 505 && ParentEnemy(p) == nullptr) return Die(p, ctx);
    p.c_status = 1;
    return 0;
  }
  if (p.c_num == 5 || p.c_num == 505) {
    Spin(p, SignBy(p.c_num == 5 ? p.c_param : p.c_param % 10, kPi / 32));
    Grow(p, 12);
    if (p.c_num == 5) {
      // These two kinds need no speed to stay centred, because the position is set anew from the
      // player or the parent on each call.
      CentreOn(p, PlayerCentre());
    } else {
      EnemyTask* parent = ParentEnemy(p);
      if (parent == nullptr) return Die(p, ctx);
      CentreOn(p, HitCentre(*parent));
    }
    return FadeBy(p, 0.05) ? Die(p, ctx) : 0;
  }
  const int step = p.c_num == 7 ? 20 : 10;
  const double speed = p.c_num == 7 ? 10.0 : 5.0;
  Spin(p, SignBy(p.c_param, kPi / 32));
  // c_half counts down from 20: ten calls grow the ring, to 216 for kind 7 and 116 for kind 310,
  // and ten shrink it. The speeds are half of the step with the opposite sign, so the centre
  // holds.
  if (p.c_half < 11) {
    Grow(p, -step);
    p.c_vx = speed;
    p.c_vy = speed;
  } else {
    Grow(p, step);
    p.c_vx = -speed;
    p.c_vy = -speed;
  }
  --p.c_half;
  if (p.c_half < 1) return Die(p, ctx);
  const float share = static_cast<float>(p.c_half) / 20.0f;
  // With c_param 1 the ring fades out from 0.95; with other values it fades in from 0.05.
  p.sprite.alpha = p.c_param == 1 ? share : 1.0f - share;
  return 0;
}

int CrossLight(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("cross_light.bmp");
    // The scroll is added here and taken off again on each call, which pins the light to the
    // screen. Stored at 130, it lies at 80 when the scroll is 50, and 80 + 50 is 130 again.
    p.c_init_x = p.sprite.x + Scroll::XInt();
    p.c_init_y = p.sprite.y + Scroll::Y();
    SetSize(p, 32);
    p.sprite.alpha = 0.0f;
    p.sprite.angle = 0.0f;
    RotatedStretched(p, 64);
    Additive(p);
    p.sprite.notDrawWay = 1;
    p.keepInScroll = true;
    p.sprite.drawAngle = 0.0f;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    // drawAngle is used as the brightness ramp from 0 to 1 and back, not as an angle. It is kept
    // apart from the alpha because the alpha also carries the flicker.
    AddFloat(p.sprite.drawAngle, 0.05);
    if (p.sprite.drawAngle >= 1.0f) {
      p.sprite.drawAngle = 1.0f;
      p.c_status = 2;
    }
  } else if (p.c_status == 2) {
    AddFloat(p.sprite.drawAngle, -0.05);
    if (p.sprite.drawAngle <= 0.0f) return Die(p, ctx);
  }
  Spin(p, SignBy(p.c_param, kPi / 8));
  // The alpha is still that of the previous call, as the new one is computed at the end, so the
  // size trails the flicker by one call. c_param is the full size.
  SetSize(p, Truncate(p.c_param * static_cast<double>(p.sprite.alpha)));
  p.sprite.x = p.c_init_x - Scroll::XInt() - p.sprite.sizeX / 2;
  p.sprite.y = p.c_init_y - p.sprite.sizeY / 2 - Scroll::Y();
  SyncExactPosition(p);
  // Four calls of every six are dimmed to a fifth of the ramp and two show it in full.
  p.c_power = p.c_count % 6 < 4 ? 0.2f : 1.0f;
  ++p.c_count;
  p.sprite.alpha = p.sprite.drawAngle * p.c_power;
  return 0;
}

// Kinds 8, 401 and 630.
int LightFlake(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    Additive(p);
    // Faint flakes start at an eighth but fade more slowly: about 25 calls at 0.005, against 40 at
    // 0.025 for bright ones.
    p.sprite.alpha = p.c_param == 0 ? 1.0f : 0.125f;
    if (p.c_num == 630) {
      p.sprite.picture = EffectPicture("butterfly_light3.bmp");
      SetSize(p, 16);
      Stretched(p, 16);
      p.sprite.x += Random(11) - 6;
      p.sprite.y += Random(7);
      CentreOnPosition(p);
      p.c_layer = 28;
    } else {
      p.sprite.picture = EffectPicture("shot/weapon11.bmp");
      SetSize(p, 8);
      Stretched(p, 32);
      // The extra 4 is half of the size of 8, so the corner is placed directly without the
      // centring call.
      p.sprite.x += Random(11) - 6 - 4;
      p.sprite.y += Random(7) - 4;
      SyncExactPosition(p);
    }
    p.c_TimeStop = true;
    p.keepInScroll = true;
    p.c_status = 1;
    return 0;
  }
  // A kind 401 flake that was stopped below neither falls nor fades from then on; nothing in this
  // function leaves status 9.
  if (p.c_status == 9) return 0;
  if (p.c_num == 401 && State().player.record.stopControlF) {
    p.c_status = 9;
    p.c_vy = 0.0;
    return 0;
  }
  p.c_vy = 1.0;
  return FadeBy(p, p.c_param == 0 ? 0.025 : 0.005) ? Die(p, ctx) : 0;
}

bool BoxOffScreen(const ParticleTask& p) {
  // The sums are done in 64 bits so that extreme positions cannot overflow. A box that just
  // touches an edge still counts as on screen.
  const long long sx = Scroll::XInt();
  const long long sy = Scroll::Y();
  const long long x = p.sprite.x;
  const long long y = p.sprite.y;
  return x + p.sprite.sizeX + sx < 0 || x + sx > Const::SCREEN_X || y + p.sprite.sizeY + sy < 0 ||
         y + sy > Const::SCREEN_Y;
}

// c_param is read digit by digit: 123 means direction 3, picture effect_dead_003.bmp and the fast
// speeds. The burst does not fade and ends only when its box has left the screen.
int DeathBurst(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    int number = (p.c_param / 10) % 10;
    // A negative c_param leaves a negative remainder, which would spoil the picture's number.
    if (number < 0) number = 0;
    char name[32];
    std::snprintf(name, sizeof name, "effect_dead_%03d.bmp", number + 1);
    p.sprite.picture = EffectPicture(name);
    p.c_layer = 62;
    SetSize(p, 64);
    CentreOnPosition(p);
    const bool fast = (p.c_param / 100) % 10 > 0;
    const double a = fast ? 5.0 : 2.5;
    const double b = fast ? 3.5 : 1.75;
    static constexpr int kDirections[8][2] = {{2, 0}, {1, 1}, {0, 2}, {-1, 1}, {-2, 0}, {-1, -1}, {0, -2}, {1, -1}};
    const int direction = p.c_param % 10;
    // A code of 2 is the full speed along one axis and 1 the diagonal share. 1.75 on both axes
    // makes about 2.47, so all eight directions are nearly equally fast.
    const auto unit = [&](int code) { return code == 2 ? a : code == -2 ? -a : code * b; };
    // Digits 8 and 9 and negative remainders have no direction and leave the speeds as they were.
    if (direction >= 0 && direction < 8) {
      p.c_vx = unit(kDirections[direction][0]);
      p.c_vy = unit(kDirections[direction][1]);
    }
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  p.sprite.anime = (p.c_count / 4) % 3;
  if (BoxOffScreen(p)) return Die(p, ctx);
  ++p.c_count;
  return 0;
}

}  // namespace

int BehaveSparkKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 1: return ExplosionSpark(p, ctx);
    case 24: case 26: return LightSpark(p, ctx);
    case 27: return ConvergingLight(p, ctx);
    case 3: return ChargeFlame(p, ctx);
    case 4: return ChargeLight(p, ctx);
    case 5: case 505: case 7: case 310: return LightRing(p, ctx);
    case 70: return CrossLight(p, ctx);
    case 8: case 401: case 630: return LightFlake(p, ctx);
    case 12: return DeathBurst(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
