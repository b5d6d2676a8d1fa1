// Character lights and afterglows, expanding and collapsing flashes, spark
// showers, rings of light closing on a point, impact stars and notes.
#include <cmath>

#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxParticle.h"
#include "world/Int32.h"

namespace YMB::Particle {

namespace {

// Turns a centre into the sprite's corner, so the size has to be set before the call. The halves
// are whole numbers: a 15 wide sprite centred on x 100 starts at 100 - 7 = 93.
void CentreOnPoint(ParticleTask& p, int x, int y) {
  p.sprite.x = x - p.sprite.sizeX / 2;
  p.sprite.y = y - p.sprite.sizeY / 2;
  SyncExactPosition(p);
}

// The fade is stepped before the size is tested, so it advances on each call, even the one in
// which the size runs out.
bool ShrunkOrFaded(ParticleTask& p, double fade) {
  const bool gone = FadeBy(p, fade);
  return gone || p.sprite.sizeX < 1;
}

// Kinds 6 and 54.
int ShrinkingAfterglow(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture(p.c_num == 6 ? "emerald.bmp" : "yeldra_shot_effect.bmp");
    Additive(p);
    SetSize(p, 12);
    Stretched(p, 16);
    // The scatter comes before the centring step, which works from the position as it stands by
    // then.
    p.sprite.y += Random(15) - 8;
    CentreOnPosition(p);
    // One of two time stop flags is set, never both here: c_param 0 picks c_TimeStop, and other
    // values pick c_AllTimeStop.
    if (p.c_param == 0) {
      p.c_TimeStop = true;
    } else {
      p.c_AllTimeStop = true;
    }
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  if (p.c_num == 6) {
    Grow(p, -1);
    // Half a pixel offsets half of the one pixel shrink and keeps the centre in place sideways. In
    // y the same half is needed, so 1.5 of the 2.0 remains as downward drift.
    p.c_vx = 0.5;
    p.c_vy = 2.0;
  } else {
    if (p.c_count % 4 == 0) Grow(p, -1);
    // Two shrinks fall into eight calls, so the corner moves by one pixel, half of the two lost.
    // Since the corner is written directly here, the exact position has to be synchronised
    // afterwards.
    if (p.c_count % 8 == 0) {
      ++p.sprite.x;
      ++p.sprite.y;
      SyncExactPosition(p);
    }
    p.c_vy = 1.0;
    ++p.c_count;
  }
  return ShrunkOrFaded(p, 0.05) ? Die(p, ctx) : 0;
}

// Kinds 11, 34 and 80.
int CharacterAfterglow(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    Stretched(p, 32);
    Additive(p);
    p.c_TimeStop = true;
    p.sprite.alpha = 1.0f;
    if (p.c_num == 11) {
      p.sprite.picture = EffectPicture("ombrea_effect.bmp");
      SetSize(p, 32);
      CentreOnPosition(p);
    } else if (p.c_num == 34) {
      p.sprite.picture = EffectPicture("selk_effect.bmp");
      SetSize(p, 32);
      // Kinds 34 and 80 subtract half their size by hand, 16 of 32 and 24 of 48, so these numbers
      // must change together with SetSize.
      p.sprite.x -= 16;
      p.sprite.y -= 16;
      SyncExactPosition(p);
    } else {
      p.sprite.picture = EffectPicture("fennrik_effect.bmp");
      SetSize(p, 48);
      p.sprite.x -= 24;
      p.sprite.y -= 24;
      SyncExactPosition(p);
    }
    p.c_status = 1;
    return 0;
  }
  Grow(p, -2);
  // Half of the two pixel shrink, so the light closes in on its own centre.
  p.c_vx = 1.0;
  p.c_vy = 1.0;
  return ShrunkOrFaded(p, 0.05) ? Die(p, ctx) : 0;
}

// c_half serves as a countdown. For 40 calls after the setup the alpha climbs from 0.1 and is held
// at 1.0, which it reaches after about 18 steps; the fade that ends the particle starts only after
// that.
int TurningAura(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("pirwen_effect.bmp");
    SetSize(p, 128);
    p.sprite.alpha = 0.1f;
    RotatedStretched(p, 64);
    Additive(p);
    CentreOnPosition(p);
    p.sprite.notDrawWay = 1;
    p.c_layer = 35;
    p.c_half = 40;
    p.c_status = 1;
    return 0;
  }
  Spin(p, SignBy(p.c_param, kPi / 16));
  bool gone = false;
  if (p.c_half >= 1) {
    AddFloat(p.sprite.alpha, 0.05);
    if (p.sprite.alpha > 1.0f) p.sprite.alpha = 1.0f;
  } else {
    gone = FadeBy(p, 0.05);
  }
  --p.c_half;
  return gone ? Die(p, ctx) : 0;
}

// Kinds 13 (expanding), 23 (collapsing) and 16 (the jump flash).
int Flash(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.alpha = 1.0f;
    Stretched(p, 64);
    Additive(p);
    if (p.c_num == 16) {
      p.sprite.picture = EffectPicture("jump_effect.bmp");
      // The factor is a long long, so a large c_param cannot overflow the product before
      // Int32::Wrap brings the sum back to int. A c_param of 0 shifts the flash by +16 and 1
      // shifts it by -16.
      p.sprite.x = Int32::Wrap(p.sprite.x + p.c_param * -32LL + 16);
      SetSize(p, 32);
      p.sprite.way = p.c_param;
    } else {
      p.sprite.picture = EffectPicture("cruel_light.bmp");
      SetSize(p, p.c_num == 13 ? 16 : 512);
    }
    CentreOnPosition(p);
    p.c_status = 1;
    return 0;
  }
  switch (p.c_num) {
    case 13:
      Grow(p, 40);
      // The speed is half the growth with the opposite sign, which holds the centre still; kind 23
      // does the same with -16 and 8.
      p.c_vx = -20.0;
      p.c_vy = -20.0;
      return FadeBy(p, 0.025) ? Die(p, ctx) : 0;
    case 23:
      Grow(p, -16);
      p.c_vx = 8.0;
      p.c_vy = 8.0;
      // The size test is needed because this kind shrinks: 512 / 16 gives 32 calls, fewer than the
      // 40 a fade of 0.025 needs from 1.0. The two growing kinds test the fade alone.
      return ShrunkOrFaded(p, 0.025) ? Die(p, ctx) : 0;
    default:
      Grow(p, 12);
      // Holding the centre would take -6 for a growth of 12. A c_param of 0 gives -4 and leaves a
      // drift of +2, while 1 gives -8 and a drift of -2; in y the drift is +2.
      p.c_vx = (-1 - p.c_param) * 4.0;
      p.c_vy = -4.0;
      return FadeBy(p, 0.05) ? Die(p, ctx) : 0;
  }
}

// Kinds 21 and 22.
int SparkShower(ParticleStatic& p, ICtxParticle& ctx) {
  const bool emerald = p.c_num == 22;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture(emerald ? "emerald.bmp" : "shot_light.bmp");
    Additive(p);
    Stretched(p, 16);
    if (emerald) {
      SetSize(p, 12);
      // Shifts by +2 for a c_param of 0 and by -2 for 1, again in 64 bits before wrapping.
      p.sprite.x = Int32::Wrap(p.sprite.x + p.c_param * -4LL + 2);
    } else {
      SetSize(p, 16);
      if (p.c_param == 0) p.sprite.x -= 16;
    }
    CentreOnPosition(p);
    // The direction has to be drawn before the speeds, which are computed from the sprite's angle.
    RandomDirection(p);
    p.c_power = static_cast<float>(emerald ? Random(24) / 10.0 : Random(49) / 10.0);
    p.c_vx = std::cos(p.sprite.angle) * p.c_power;
    p.c_vy = std::sin(p.sprite.angle) * p.c_power;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  // One pixel every second call is half a pixel a call on average, and the 0.25 added to both
  // speeds below is half of that, so the spark shrinks about its centre.
  if (p.c_count % 2 == 0) Grow(p, -1);
  AddFloat(p.c_power, -0.04);
  // Without this floor the power would turn negative and the spark would fly back along its angle.
  if (p.c_power < 0.0f) p.c_power = 0.0f;
  ++p.c_count;
  p.c_vx = std::cos(p.sprite.angle) * p.c_power + 0.25;
  p.c_vy = std::sin(p.sprite.angle) * p.c_power + 0.25;
  return ShrunkOrFaded(p, emerald ? 0.03 : 0.04) ? Die(p, ctx) : 0;
}

int EmeraldGlitter(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("emerald.bmp");
    Additive(p);
    Stretched(p, -1);
    SetSize(p, p.c_param);
    CentreOnPosition(p);
    p.sprite.way = Random(1);
    p.c_vx = SignBy(p.sprite.way, Random(19) / 20.0);
    p.c_vy = -(Random(19) / 20.0 + 2);
    // The glitter is split about evenly between two layers, 62 and 18.
    p.c_layer = Random(99) >= 50 ? 62 : 18;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  return FadeBy(p, 0.02) ? Die(p, ctx) : 0;
}

// Runs through c_status 0, 3, 1 and 9: setup, closing in while brightening, a blink of 11 calls,
// then the fade. The setup does not return early, so the size and centre below are already applied
// on the first call.
int ClosingRing(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("yeldra_shot_effect.bmp");
    Stretched(p, 16);
    Additive(p);
    p.c_init_x = p.sprite.x;
    p.c_init_y = p.sprite.y;
    p.sprite.alpha = 0.0f;
    p.c_status = 3;
  } else if (p.c_status == 3) {
    AddFloat(p.sprite.alpha, 0.05);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      p.c_status = 1;
      p.c_count = 0;
    }
  } else if (p.c_status == 1) {
    const int period = BlinkPeriod();
    // With a period of 3, counts 0 to 2 show 0.6 and counts 3 to 5 show 1.0.
    p.sprite.alpha = p.c_count % (2 * period) < period ? 0.6f : 1.0f;
    if (++p.c_count > 10) {
      p.c_status = 9;
      p.c_count = 0;
    }
  } else if (p.c_status == 9) {
    if (FadeBy(p, 0.05)) return Die(p, ctx);
  }
  // While closing in, the size falls as the alpha rises: 320 at 0, 192 at 0.5. Both formulas give
  // 64 at an alpha of 1.0, so there is no jump when the status changes. After that the size
  // follows the alpha, so the blink also pulses it between 38 and 64.
  SetSize(p, p.c_status == 3 ? 320 - Truncate(p.sprite.alpha * 256.0) : Truncate(p.sprite.alpha * 64.0));
  CentreOnPoint(p, p.c_init_x, p.c_init_y);
  return 0;
}

// Kinds 56, 500 and 502.
int RotatingSparkle(ParticleStatic& p, ICtxParticle& ctx) {
  const bool first = p.c_num == 56;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("cross_light.bmp");
    // c_init_x and c_init_y hold the centre. The corner is derived from them again on each call,
    // because the size keeps changing, and any drift must therefore be added to them and not to
    // the sprite.
    p.c_init_x = p.sprite.x;
    p.c_init_y = p.sprite.y;
    SetSize(p, 32);
    if (first) {
      RotatedStretched(p, 64);
      Additive(p);
      p.sprite.alpha = 0.0f;
      p.sprite.angle = 0.0f;
    } else {
      SetStretchRotateDraw(p, 0.0f, 0.0f, 64, 64);
      p.c_layer = p.c_num == 500 ? 62 : 67;
    }
    p.sprite.notDrawWay = 1;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    AddFloat(p.sprite.alpha, first ? 0.05 : 0.1);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      p.c_status = 2;
    }
  } else if (p.c_status == 2) {
    if (FadeBy(p, first ? 0.05 : 0.01)) return Die(p, ctx);
  }
  // Kind 56 sinks one pixel every fourth call and kind 500 two pixels a call, while the centre of
  // kind 502 stays where it is.
  if (first && p.c_count % 4 == 0) ++p.c_init_y;
  if (p.c_num == 500) p.c_init_y += 2;
  ++p.c_count;
  Spin(p, SignBy(p.c_param, kPi / 24));
  // The size is tied to the alpha, so the sparkle grows and shrinks with its brightness, up to 48
  // for kind 56 and 32 for the others.
  SetSize(p, Truncate(p.sprite.alpha * (first ? 48.0 : 32.0)));
  CentreOnPoint(p, p.c_init_x, p.c_init_y);
  return 0;
}

int ImpactStar(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("smash.bmp");
    SetSize(p, 96);
    p.c_layer = 62;
    CentreOnPosition(p);
    p.sprite.graphic = p.c_param;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  ++p.sprite.anime;
  return p.sprite.anime > 12 ? Die(p, ctx) : 0;
}

// Stays hidden until c_count reaches 21, then blinks through frames 0 to 2, and from 81 on through
// 3 to 5, or 6 to 8 when c_param has a thousands part. It has no end of its own and lives as long
// as its parent.
int HangingStar(ParticleStatic& p, ICtxParticle& ctx) {
  EnemyTask* parent = ParentEnemy(p);
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("smash.bmp");
    SetSize(p, 96);
    p.sprite.graphic = 2;
    p.sprite.way = 0;
    p.c_layer = 62;
    p.sprite.notDraw = 1;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
  } else {
    const int count = p.c_count;
    if (count >= 21 && count <= 80) {
      p.sprite.anime = ((count - 21) / 6) % 3;
    } else if (count >= 81) {
      p.sprite.anime = ((count - 81) / 4) % 3 + (p.c_param / 1000 != 0 ? 6 : 3);
      // Keeps the counter bounded for a long-lived parent: 505 goes back to 305, still well inside
      // the last animation stage.
      if (p.c_count > 504) p.c_count -= 200;
    }
    if (count >= 21) {
      // A blink period of 5 would divide by zero: it counts as 1.
      int every = 5 - BlinkPeriod();
      if (every == 0) every = 1;
      p.sprite.notDraw = p.c_count % every != 0 ? 1 : 0;
    }
    ++p.c_count;
  }
  // This test must stay ahead of the position lines, which read the parent. It is repeated on each
  // call because the parent can end at any time.
  if (parent == nullptr || parent->fields.nextEnd == 2 || parent->c_life < 1) return Die(p, ctx);
  p.sprite.x = parent->sprite.x - 2;
  p.sprite.y = parent->sprite.y + 16;
  SyncExactPosition(p);
  return 0;
}

int Note(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("note.bmp");
    SetSize(p, 32);
    CentreOnPosition(p);
    p.sprite.graphic = p.c_param % 10;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  // The tens of c_param give the type and the last digit the graphic: 23 is type 2 with graphic 3.
  const int type = p.c_param / 10;
  // Type 0 animates throughout, type 2 for 120 calls and the rest for 48, after which the last
  // frame stays. Type 2 ends once the count is past 200, the others once it is past 288.
  const bool animating = type == 2 ? p.c_count < 120 : type == 0 ? true : p.c_count < 48;
  if (animating) p.sprite.anime = (p.c_count / 12) % 2;
  if (type == 2 && p.c_count > 200) return Die(p, ctx);
  ++p.c_count;
  return p.c_count > 288 ? Die(p, ctx) : 0;
}

}  // namespace

// The cases must match the Light entries of kGroupTable: a kind missing there never gets here
// through BehaveKind, and one missing here does nothing.
int BehaveLightKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 6: case 54: return ShrinkingAfterglow(p, ctx);
    case 11: case 34: case 80: return CharacterAfterglow(p, ctx);
    case 14: return TurningAura(p, ctx);
    case 13: case 23: case 16: return Flash(p, ctx);
    case 21: case 22: return SparkShower(p, ctx);
    case 73: return EmeraldGlitter(p, ctx);
    case 55: return ClosingRing(p, ctx);
    case 56: case 500: case 502: return RotatingSparkle(p, ctx);
    case 25: return ImpactStar(p, ctx);
    case 504: return HangingStar(p, ctx);
    case 28: return Note(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
