// Wind puffs, dust and dirt, fragments of defeated enemies and broken
// blocks, splashes of water and blood, feathers and shot afterimages.
#include <cmath>

#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "player/ITaskNPC.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxParticle.h"
#include "world/Int32.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/WorldMapView.h"

namespace YMB::Particle {

namespace {

bool Falling(const ParticleTask& p) { return p.c_vy > 0.0; }

// Random n / 10 with a random sign (the sign drawn second).
double SignedTenths(int n) {
  const double value = Random(n) / 10.0;
  return Random(1) == 0 ? -value : value;
}

// Set-up fixes size, place and picture once; later updates fade the puff and adjust its speed.
// c_flyF stays on, so the changes to c_vy made here are the only vertical pull.
int WindPuff(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("wind_effect.bmp");
    p.sprite.alpha = 1.0f;
    switch (p.c_num) {
      case 2:
      case 74: {
        const int s = Random(1) * 8 + 24;
        SetSize(p, s);
        if (p.c_param == 1) p.sprite.x -= s;
        p.sprite.y -= 2;
        // The move step rebuilds sprite.x and sprite.y from the exact position later in this same
        // update, so without this copy the shift above would be lost.
        SyncExactPosition(p);
        // For kind 2, c_param 0 gives -5 and 1 gives 5.
        p.c_vx = p.c_num == 74 ? SignBy(p.c_param, 7.5) : p.c_param * 10.0 - 5.0;
        break;
      }
      case 10:
        SetSize(p, 32);
        Stretched(p, 32);
        p.sprite.x += (p.c_param % 10) * -48 + 24;
        CentreOnPosition(p);
        break;
      default:  // 20
        SetSize(p, 64);
        Stretched(p, 32);
        CentreOnPosition(p);
        p.c_layer = 62;
        p.c_vx = p.c_param * 2.0 - 1.0;
        break;
    }
    p.c_status = 1;
    return 0;
  }
  switch (p.c_num) {
    case 2:
    case 74: {
      const bool gone = FadeBy(p, 0.04);
      p.c_vy -= 0.1;
      return gone ? Die(p, ctx) : 0;
    }
    case 10: {
      Grow(p, -1);
      p.c_vx = 0.5;
      // The tens digit picks the direction: c_param 1 rises at 1.0, c_param 11 sinks at 1.5.
      p.c_vy = p.c_param / 10 == 0 ? -1.0 : 1.5;
      const bool gone = FadeBy(p, 0.075);
      return gone || p.sprite.sizeX < 1 ? Die(p, ctx) : 0;
    }
    default: {
      const bool gone = FadeBy(p, 0.04);
      p.c_vy -= 0.05;
      return gone ? Die(p, ctx) : 0;
    }
  }
}

int Dirt(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.c_flyF = false;
    p.sprite.notDrawWay = 1;
    p.sprite.alpha = 1.0f;
    if (p.c_num == 15) {
      p.sprite.picture = EffectPicture("dirt.bmp");
      RotatedStretched(p, 16);
      SetSize(p, 8 + Random(7));
      p.sprite.x += Random(49) - 25;
      p.sprite.y += Random(9) - 5;
    } else {
      p.sprite.picture = EffectPicture("dirt_yellow.bmp");
      Stretched(p, 16);
      SetSize(p, 8 + 4 * Random(2));
      p.sprite.x += Random(49) - 25;
      p.sprite.y += Random(9) - 5;
    }
    CentreOnPosition(p);
    p.c_vx = Random(29) / 10.0;
    if (Random(1) == 0) p.c_vx = -p.c_vx;
    // Kind 15 leaves at 5.0 to 9.9 upwards, the other at 10.0 to 19.9. With gravity 0.65 a start
    // of -5.0 turns positive after 8 moves (-5.0 + 5.2 = 0.2), and only then does the fade begin.
    p.c_vy = p.c_num == 15 ? -(Random(49) + 50) / 10.0 : -(Random(99) + 100) / 10.0;
    p.c_status = 1;
    return 0;
  }
  if (!Falling(p)) return 0;
  return FadeBy(p, p.c_num == 15 ? 0.05 : 0.02) ? Die(p, ctx) : 0;
}

int EnemyFragment(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.c_flyF = false;
    p.sprite.alpha = 1.0f;
    p.sprite.x += Random(49) - 25;
    p.sprite.y += Random(49) - 25;
    const int param = p.c_param;
    if (p.c_num == 18) {
      p.sprite.picture = EffectPicture("e240_fragment.bmp");
      // The first five pieces are 16 square, with two anime values per graphic: c_param 3 gives
      // anime 1 and graphic 1.
      if (param < 5) {
        SetSize(p, 16);
        p.sprite.anime = param % 2;
        p.sprite.graphic = param / 2;
      } else if (param == 5) {
        SetSize(p, 32);
        p.sprite.anime = 1;
      } else {
        p.sprite.sizeX = 32;
        p.sprite.sizeY = 48;
        p.sprite.anime = 2;
      }
    } else {
      p.sprite.picture = EffectPicture("e250_fragment.bmp");
      if (param < 7) {
        SetSize(p, 16);
        p.sprite.anime = param % 4;
        p.sprite.graphic = param / 4;
      } else if (param == 7 || param == 8) {
        p.sprite.sizeX = 32;
        p.sprite.sizeY = 16;
        p.sprite.graphic = param - 5;
      } else {
        p.sprite.sizeX = 16;
        p.sprite.sizeY = 32;
        p.sprite.anime = 2;
        p.sprite.graphic = 1;
      }
    }
    CentreOnPosition(p);
    p.c_vx = SignedTenths(44);
    p.c_vy = p.c_num == 18 ? -(Random(49) + 75) / 10.0 : -(Random(74) + 50) / 10.0;
    p.c_status = 1;
    return 0;
  }
  Blink(p);
  if (!Falling(p)) return 0;
  return FadeBy(p, 0.035) ? Die(p, ctx) : 0;
}

int Fragment3600(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("e3600_fragment.bmp");
    p.c_flyF = false;
    SetSize(p, 32);
    p.sprite.notDrawWay = 1;
    p.sprite.way = p.c_param;
    p.sprite.alpha = 1.0f;
    // c_param is both the facing and the side: 0 puts the box left of the point, anything else
    // starts it at the point with anime 1.
    if (p.c_param == 0) {
      p.sprite.x -= 32;
    } else {
      p.sprite.anime = 1;
    }
    SyncExactPosition(p);
    SetFrontSpeed(p, 3.0);
    p.c_vy = -7.0;
    p.c_count = 0;
    p.c_status = 1;
    return 0;
  }
  Blink(p);
  if (!Falling(p)) return 0;
  return FadeBy(p, 0.035) ? Die(p, ctx) : 0;
}

int OffBottom(const ParticleTask& p) { return p.sprite.y + Scroll::Y() > Const::SCREEN_Y; }

// Kinds 38 and 610.
int BlockFragment(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("mapchip/block_012_fragment.bmp");
    p.sprite.x -= 8;
    p.sprite.y -= 16;
    p.sprite.sizeX = 16;
    p.sprite.sizeY = 32;
    p.c_layer = 28;
    p.c_count = 0;
    p.sprite.alpha = 1.0f;
    if (p.c_num == 610) {
      p.c_vx = (Random(60) - 30) / 10.0;
      p.c_vy = -Random(79) / 10.0 - 5.0;
    } else if (p.c_param < 10) {
      p.c_vx = (Random(20) - 10) / 10.0;
      p.c_vy = -Random(29) / 10.0;
    } else {
      // A c_param of 10 or more marks a kind 38 piece that gets no launch speed: 13 becomes piece
      // 3, with anime 3 and graphic 0, and just drops.
      p.c_param -= 10;
    }
    p.sprite.anime = p.c_param % 4;
    p.sprite.graphic = p.c_param / 4;
    p.sprite.x += Random(32) - 16;
    p.sprite.y += Random(32) - 16;
    SyncExactPosition(p);
    p.c_status = 1;
  } else {
    if (p.c_num == 610 && Falling(p) && FadeBy(p, 0.01)) return Die(p, ctx);
    if (OffBottom(p)) return Die(p, ctx);
  }
  // c_flyF stays on, so the fall is made here, set-up included, and kFallLimit does not apply:
  // 0.23 a frame for kind 38, 0.88 for 610.
  p.c_vy += 0.23;
  if (p.c_num == 610) p.c_vy += 0.65;
  return 0;
}

bool InWater(ParticleTask& p, ICtxParticle& ctx) {
  ICtxEnemy& enemies = ctx.enemyContext();
  return MapCheck::CheckWaterForTask(enemies, &p, p.sprite.x, p.sprite.y, 0, p.sprite.sizeX, 0, p.sprite.sizeY) != 0;
}

// Drops rise, turn and fade on the way down. Kind 53 is the mirror image: it starts downwards, is
// pulled up, and fades once it rises.
int Splash(ParticleStatic& p, ICtxParticle& ctx) {
  const int kind = p.c_num;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("rain_particle.bmp");
    Additive(p);
    p.c_flyF = kind == 53;
    p.sprite.alpha = 1.0f;
    const int stage = State().stage.number;
    if (kind == 19 || kind == 53) {
      // c_param 0 shifts by 12, 1 by -12, and 10 or more leaves x alone here. The product is taken
      // in 64 bits and wrapped, so a large negative c_param cannot overflow an int.
      if (p.c_param < 10) p.sprite.x = Int32::Wrap(p.sprite.x + p.c_param * -24LL + 12);
      p.sprite.x += Random(3) - 2;
      SetSize(p, 4);
      CentreOnPosition(p);
      p.c_vx = SignedTenths(19);
      if (kind == 53) {
        // Set-up is followed by a move, in which kind 19 gets 0.65 of gravity. Kind 53 flies, so
        // its first 0.65 is taken off here: 3.0 starts at 2.35, just as kind 19 goes from -3.0 to
        // -2.35.
        p.c_vy = (Random(19) + 30) / 10.0 - 0.65;
      } else {
        p.c_vy = -(Random(19) + 30) / 10.0;
      }
      if (stage == 6) {
        p.sprite.bright = 1;
        p.sprite.green = 0.0f;
        p.sprite.blue = 0.0f;
      }
    } else if (kind == 35 || kind == 501) {
      // A width below 1 spreads nothing: the kit answers 0 for a negative range.
      const int spread = Int32::Wrap(std::int64_t{p.c_param} - 1);
      // The 3 is half the 6-pixel size, so the centres spread evenly: width 32 draws 0 to 31,
      // giving centres from -16 to 15 around the point.
      p.sprite.x = Int32::Wrap(std::int64_t{p.sprite.x} + Random(spread) - p.c_param / 2 - 3);
      p.sprite.y -= 3;
      SetSize(p, 6);
      Stretched(p, 4);
      SyncExactPosition(p);
      p.c_vx = SignedTenths(19);
      p.c_vy = -(Random(19) + 30) / 5.0;
      if (stage == 11) {
        p.sprite.bright = 1;
        const float rest = 1.0f - ctx.stageData().particleValues.tintLevel;
        p.sprite.green = rest;
        p.sprite.blue = rest;
        if (kind == 501) p.c_vy /= 2.0;
      }
    } else {
      SetSize(p, kind == 36 ? 5 : 4);
      p.sprite.x -= 2;
      p.sprite.y -= 2;
      if (kind == 36) {
        Stretched(p, 4);
        // A script may pass any Int as the spread: the sums wrap as Ints do.
        const int spread = Int32::Wrap(std::int64_t{p.c_param} - 1);
        p.sprite.x = Int32::Wrap(std::int64_t{p.sprite.x} + Random(spread) - p.c_param / 2);
        p.c_vx = SignedTenths(19);
      }
      SyncExactPosition(p);
      p.c_vy = -(Random(19) + 30) * 0.125;
    }
    p.c_status = 1;
    return 0;
  }
  if (kind == 53) {
    p.c_vy -= 0.65;
    if (p.c_vy < 0.0 && FadeBy(p, 0.03)) return Die(p, ctx);
    return 0;
  }
  if (!Falling(p)) return 0;
  if (kind == 35 || kind == 501 || kind == 36) {
    if (InWater(p, ctx)) {
      // The cap comes before the move step's gravity, so a drop in water sinks at 1.65 a frame at
      // most. It also fades twice as fast as in the air.
      if (p.c_vy > 1.0) p.c_vy = 1.0;
      return FadeBy(p, 0.06) ? Die(p, ctx) : 0;
    }
  }
  return FadeBy(p, 0.03) ? Die(p, ctx) : 0;
}

int Feather(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("wing.bmp");
    Additive(p);
    SetSize(p, 16 + Random(7));
    RotatedStretched(p, 32);
    // The tens digit picks the starting area, above the point or below it; the units digit, read
    // on each later update, picks the spin.
    if (p.c_param / 10 == 0) {
      p.sprite.x += Random(15) - 8;
      p.sprite.y -= 8;
    } else {
      p.sprite.x += Random(47) - 24;
      p.sprite.y += Random(15) + 8;
    }
    CentreOnPosition(p);
    p.c_vy = 0.5;
    p.sprite.notDrawWay = 1;
    p.c_layer = 35;
    p.c_TimeStop = true;
    // The small start value settles the side of the drift: each update adds 0.01 away from zero,
    // so the speed grows and keeps its sign.
    p.c_vx = Random(1) == 0 ? -0.01 : 0.01;
    p.sprite.alpha = 1.0f;
    p.c_status = 1;
    return 0;
  }
  p.c_vx += p.c_vx < 0.0 ? -0.01 : 0.01;
  Spin(p, SignBy(p.c_param % 10, kPi / 128));
  return FadeBy(p, 0.02) ? Die(p, ctx) : 0;
}

int ShotAfterimage(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("sf_square.bmp");
    Additive(p);
    SetSize(p, 32);
    CentreOnPosition(p);
    p.sprite.drawType = Const::DRAW_ROTATE;
    p.sprite.notDrawWay = 1;
    p.c_layer = 35;
    p.c_TimeStop = true;
    ITaskNPC* shot = ParentEnemyShot(p);
    if (shot == nullptr) return Die(p, ctx);
    p.sprite.alpha = shot->sprite.alpha;
    p.sprite.angle = shot->sprite.angle;
    // A fifth of the shot's alpha, so the fade takes about five updates whatever it starts from:
    // 0.5 falls by 0.1 each time.
    p.c_power = shot->sprite.alpha / 5.0f;
    p.c_status = 1;
    return 0;
  }
  // The shot is optional after set-up: once it is gone, the afterimage keeps its last speed and
  // still fades. While the shot lives, c_vx is taken from the enemy that is the shot's parent, not
  // from the shot.
  if (ITaskNPC* shot = ParentEnemyShot(p)) {
    ITask* enemy = ITask::getParent(*shot);
    if (!ITask::isNullOrDead(enemy) && enemy->isEnemy()) {
      if (auto* npc = dynamic_cast<ITaskNPC*>(enemy)) p.c_vx = npc->c_vx;
    }
  }
  return FadeBy(p, p.c_power) ? Die(p, ctx) : 0;
}

}  // namespace

// Kinds grouped in one case share a function, which tests c_num again for its variants, so a new
// number needs its place in both. Unlisted kinds do nothing and return 0.
int BehaveDustKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 2: case 74: case 10: case 20: return WindPuff(p, ctx);
    case 15: case 81: return Dirt(p, ctx);
    case 17: case 18: return EnemyFragment(p, ctx);
    case 32: return Fragment3600(p, ctx);
    case 38: case 610: return BlockFragment(p, ctx);
    case 19: case 53: case 35: case 501: case 36: case 37: return Splash(p, ctx);
    case 29: return Feather(p, ctx);
    case 30: return ShotAfterimage(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
