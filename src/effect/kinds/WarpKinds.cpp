// Warp light columns and their bats, growing shadows, and the final stage's
// glass and fade overlays.
#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "effect/ParticleSpawners.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxParticle.h"
#include "world/Scroll.h"

namespace YMB::Particle {

namespace {

// Runs through c_status 0, 1, 5 and 2: setup, widening while bats are released, a hold of 21
// calls, then narrowing to nothing.
int WarpColumn(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("kolve_warp_light.bmp");
    SetStretchDraw(p, Const::ALPHA_ADD, 1.0f, 32, 64);
    p.c_layer = 28;
    // The last three digits of c_param are the target width and the rest raises the column: 2200
    // means 200 wide and 2 higher. A width of 0 selects 150 with full-strength bats, any other
    // width the faint variant.
    int target = p.c_param % 1000;
    if (target == 0) {
      target = 150;
      p.c_half = 0;
    } else {
      p.c_half = 1;
      p.sprite.alpha = 0.7f;
    }
    p.c_init_x = target;
    p.sprite.sizeX = 0;
    p.sprite.sizeY = 401;
    p.sprite.y = -(p.c_param / 1000) - Scroll::Y();
    SyncExactPosition(p);
    p.c_status = 1;
    return 0;
  }
  if (p.c_status == 1) {
    if (Random(99) < 80) {
      int s = Random(6) * 8 + 16;
      if (p.c_half == 1) s = Truncate(s * 0.9);
      const int width = p.sprite.sizeX;
      // While the column is narrower than the bat, the bat is scattered around the column's
      // middle. Later its centre is kept inside: with a width of 100 and a size of 40, it lies at
      // least 20 from the left edge.
      const int x = width < s ? p.sprite.x + width / 2 + Random(31) - 16 : p.sprite.x + s / 2 + Random(width - s - 1);
      const bool rising = p.c_num == 602;
      const int y = rising ? p.sprite.y + p.sprite.sizeY - Random(95) - 16 : p.sprite.y + Random(31) - 48;
      // The sign of the size carries the faint variant to WarpBat, which restores the size and
      // notes the variant in c_half.
      FireParticles(ctx, rising ? 600 : 601, {x, y}, 1, p.c_half == 1 ? -s : s, p.self());
    }
    ++p.c_count;
    // The test comes before the step, so the width ends just above the target: 150 grows to 156. A
    // speed of -3 is half the step and keeps the column centred.
    if (p.sprite.sizeX <= p.c_init_x) {
      p.sprite.sizeX += 6;
      p.c_vx = -3.0;
    } else {
      p.c_vx = 0.0;
      p.c_status = 5;
      p.c_count = 0;
    }
    return 0;
  }
  if (p.c_status == 5) {
    if (++p.c_count > 20) {
      p.c_status = 2;
      p.c_count = 0;
    }
    return 0;
  }
  if (p.c_status == 2) {
    p.sprite.sizeX -= 6;
    p.c_vx = 3.0;
    if (p.sprite.sizeX < 1) return Die(p, ctx);
  }
  return 0;
}

int WarpBat(ParticleStatic& p, ICtxParticle& ctx) {
  const bool rising = p.c_num == 600;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("warp_bat.bmp");
    Stretched(p, 64);
    p.c_layer = 35;
    // Must come before SetSize, which needs the positive size.
    if (p.c_param < 0) {
      p.c_param = -p.c_param;
      p.c_half = 1;
    }
    SetSize(p, p.c_param);
    CentreOnPosition(p);
    p.sprite.alpha = 0.0f;
    p.c_power = static_cast<float>(Random(9) / 100.0 + 0.4);
    if (rising) {
      p.c_status = 10;
    } else {
      p.c_status = 11;
      // A falling bat starts at full speed and is braked to a standstill by c_power; a rising one
      // starts at rest and speeds up to -18.
      p.c_vy = 18.0;
    }
    return 0;
  }
  const bool faint = p.c_half == 1;
  if (p.c_status == 10) {
    p.c_vy -= p.c_power;
    if (p.c_vy < -18.0) p.c_vy = -18.0;
    if (p.c_count < 10) AddFloat(p.sprite.alpha, faint ? 0.08 : 0.1);
    // Sets the exact end value of the ramp, 10 steps of 0.08 or 0.1, so no rounding error stays
    // behind.
    if (p.c_count == 10) p.sprite.alpha = faint ? 0.8f : 1.0f;
    if (p.c_count > 25 && FadeBy(p, faint ? 0.06 : 0.08)) return Die(p, ctx);
  } else if (p.c_status == 11) {
    p.c_vy -= p.c_power;
    if (p.c_vy < 0.0) p.c_vy = 0.0;
    if (p.c_count < 20) AddFloat(p.sprite.alpha, 0.05);
    if (p.c_count == 20) p.sprite.alpha = 1.0f;
    if (p.c_count > 30 && FadeBy(p, 0.1)) return Die(p, ctx);
  }
  static constexpr int kPingPong[4] = {0, 1, 2, 1};
  // Each frame lasts four calls, and the frames run 0, 1, 2, 1 and round again.
  p.sprite.anime = kPingPong[(p.c_count / 4) % 4];
  ++p.c_count;
  return 0;
}

// c_power is the scale, rising to 1, held there, then falling until the particle ends. The stored
// centre stays fixed while the corner follows the size.
int Shadow(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("shadow.bmp");
    Stretched(p, -1);
    p.c_layer = 27;
    p.c_init_x = p.sprite.x;
    p.c_init_y = p.sprite.y;
    SetSize(p, 0);
    p.sprite.alpha = 1.0f;
    p.c_power = 0.01f;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    AddFloat(p.c_power, 0.04);
    if (p.c_power > 1.0f) {
      p.c_power = 1.0f;
      p.c_status = 2;
    }
  } else if (p.c_status == 2) {
    // A thousands part in c_param doubles the pace of the hold: 1200 is a shadow of size 200 held
    // for 101 calls, where 200 holds it for 201.
    p.c_count += p.c_param / 1000 > 0 ? 2 : 1;
    if (p.c_count > p.c_param % 1000) p.c_status = 5;
  } else if (p.c_status == 5) {
    AddFloat(p.c_power, -0.04);
    if (p.c_power < 0.0f) return Die(p, ctx);
  }
  SetSize(p, Truncate((p.c_param % 1000) * static_cast<double>(p.c_power)));
  p.sprite.x = p.c_init_x - p.sprite.sizeX / 2;
  p.sprite.y = p.c_init_y - p.sprite.sizeY / 2;
  SyncExactPosition(p);
  return 0;
}

// The screen-sized overlays 39 (cracking glass) and 40 (fade).
int Overlay(ParticleStatic& p, ICtxParticle& ctx) {
  EnemyTask* parent = ParentEnemy(p);
  if (p.c_status == 0) {
    p.sprite.sizeX = Const::SCREEN_X;
    p.sprite.sizeY = Const::SCREEN_Y;
    p.sprite.x = -Scroll::XInt();
    p.sprite.y = -Scroll::Y();
    SyncExactPosition(p);
    if (p.c_num == 39) {
      p.sprite.picture = EffectPicture("glass_light.bmp");
      SetStretchDraw(p, Const::ALPHA_ADD, 0.3f, 160, 120);
      p.c_layer = 18;
      p.sprite.notDraw = 1;
    } else {
      p.sprite.picture = EffectPicture("fade.bmp");
      SetStretchDraw(p, Const::ALPHA_NORMAL, 0.5f, 16, 16);
      p.c_layer = 67;
    }
    p.c_status = 1;
    // The overlay depends on its parent from the first call on, and the later calls test it again
    // before reading its fields.
    return parent == nullptr ? Die(p, ctx) : 0;
  }
  if (parent == nullptr) return Die(p, ctx);
  if (p.c_num == 40) {
    // The darkness follows the parent's height: 400 gives an alpha of 0.5 and 200 gives 0.25.
    p.sprite.alpha = static_cast<float>(parent->sprite.sizeY / 400.0 * 0.5);
    return 0;
  }
  const int phase = parent->fields.machinePhase;
  // The glass stays hidden until the parent's machinePhase leaves 0.
  if (p.c_status == 1 && phase != 0) {
    p.sprite.notDraw = 0;
    p.c_status = 2;
  }
  if (p.c_status == 2) {
    if (phase >= 7) return Die(p, ctx);
    // Phases 1 to 6 map to two anime columns of three graphics: phase 5 gives anime 1 and graphic
    // 1. Phase 7 has no picture and ends the overlay.
    p.sprite.anime = (phase - 1) / 3;
    p.sprite.graphic = (phase - 1) % 3;
  }
  return 0;
}

}  // namespace

int BehaveWarpKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 602: case 603: return WarpColumn(p, ctx);
    case 600: case 601: return WarpBat(p, ctx);
    case 33: return Shadow(p, ctx);
    case 39: case 40: return Overlay(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
