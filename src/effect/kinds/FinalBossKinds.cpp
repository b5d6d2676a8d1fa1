// The final boss's effects: energy ball, shards, energy circles and laser
// rings, flashes, laser beams, debris and machine blood (the energy column
// and the floating pieces are in FinalBossPhaseKinds.cpp).
// They hang on their parent (an enemy or an enemy shot) and die when it is
// gone, dead or of another class.
#include <cmath>
#include <cstdio>

#include "app/state/GameState.h"
#include "effect/ParticleSpawners.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxParticle.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Particle {

namespace {

// The size has to be final before this call: the offset is half of the current size, rounded down
// (15 gives 7). Syncing the exact position makes the move step start from here.
void CentreOnPoint(ParticleTask& p, int x, int y) {
  p.sprite.x = x - p.sprite.sizeX / 2;
  p.sprite.y = y - p.sprite.sizeY / 2;
  SyncExactPosition(p);
}

// Goes through its own statuses in the order 0, 1, 5, 2, 22, 9, which is not numeric. The waiting
// steps test the parent's c_status for equality, so the parent has to hold 1, 22 and 9 for at
// least one of the ball's updates. Each update it survives ends by centring the ball on the parent
// again, which also absorbs the change of size.
int EnergyBall(ParticleStatic& p, ICtxParticle& ctx) {
  EnemyTask* parent = ParentEnemy(p);
  if (parent == nullptr) return Die(p, ctx);
  switch (p.c_status) {
    case 0:
      p.sprite.picture = EffectPicture("zerla_ball.bmp");
      Stretched(p, 16);
      Additive(p);
      p.c_layer = 62;
      SetSize(p, 2);
      p.sprite.alpha = 0.0f;
      Step(p, 1);
      break;
    case 1:
      AddFloat(p.sprite.alpha, 0.02);
      Grow(p, 4);
      if (p.sprite.alpha >= 1.0f) Step(p, 5);
      break;
    case 5:
      if (parent->c_status == 1) Step(p, 2);
      break;
    case 2:
      Grow(p, 16);
      if (parent->c_status == 22) Step(p, 22);
      break;
    case 22:
      if (parent->c_status == 9) Step(p, 9);
      break;
    case 9: {
      Grow(p, -32);
      const bool gone = FadeBy(p, 0.01);
      if (gone || p.sprite.sizeX < 1) return Die(p, ctx);
      break;
    }
    default: break;
  }
  CentreOnPoint(p, parent->centerX(), parent->hitCenterY());
  return 0;
}

// Adds or takes off one span of 2 to get back into -1 to 1: 1.05 becomes -0.95. One wrap is enough
// because the caller's step is at most 0.1.
float WrapUnit(float value) {
  if (value > 1.0f) return value - 2.0f;
  if (value < -1.0f) return value + 2.0f;
  return value;
}

// Two behaviours in one: c_param -1 makes a free shard that falls and tumbles without a parent.
// Any other value makes one that needs its parent throughout, fades in, and is then aimed using
// the parent's position stored at set-up.
int Shard(ParticleStatic& p, ICtxParticle& ctx) {
  const bool free = p.c_param == -1;
  EnemyTask* parent = ParentEnemy(p);
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("zerla_shard.bmp");
    SetSize(p, 24 + Random(15));
    CentreOnPosition(p);
    SetPolygonDraw(p, Const::ALPHA_NORMAL, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f);
    p.sprite.notDrawWay = 1;
    if (free) {
      p.c_vx = (Random(39) - 20) / 10.0;
      p.c_vy = Random(29) / 10.0 + 3;
      p.c_power = static_cast<float>(p.c_vy / 10.0);
      p.sprite.alpha = 1.0f;
      p.c_layer = 62;
      p.c_half = Random(1);
      const float tilt = static_cast<float>((Random(19) - 10) / 10.0);
      if (p.c_half == 0) {
        p.sprite.zLeft = tilt;
      } else {
        p.sprite.zRight = tilt;
      }
      // Red and green serve as storage here, not colour: red is the depth change per update, green
      // the turn of drawAngle. bright is not set here, and drawDefault reads the colours only when
      // it is.
      p.sprite.red = static_cast<float>((Random(19) - 10) / 100.0);
      p.sprite.green = static_cast<float>((Random(19) - 10) / 40.0);
      Step(p, 22);
      return 0;
    }
    if (parent == nullptr) return Die(p, ctx);
    p.c_init_x = parent->centerX();
    p.c_init_y = parent->hitCenterY();
    p.c_layer = 35;
    p.c_power = static_cast<float>(Random(49) / 10.0);
    Step(p, 1);
    return 0;
  }
  if (free) {
    if (IsOffScreenLeft(p) || p.sprite.x + Scroll::XInt() > Const::SCREEN_X ||
        p.sprite.y + Scroll::Y() > Const::SCREEN_Y)
      return Die(p, ctx);
    // Adding a full turn first keeps the result positive for a negative step, since fmod keeps the
    // sign: 0.1 - 0.25 + 6.28 gives 6.13.
    p.sprite.drawAngle = static_cast<float>(std::fmod(p.sprite.drawAngle + p.sprite.green + kTwoPi, kTwoPi));
    float& depth = p.c_half == 0 ? p.sprite.zLeft : p.sprite.zRight;
    depth = WrapUnit(depth + p.sprite.red);
  } else {
    if (parent == nullptr || parent->sprite.notDraw != 0) return Die(p, ctx);
    if (p.c_status == 1) {
      AddFloat(p.sprite.alpha, 0.05);
      if (p.sprite.alpha > 1.0f) p.sprite.alpha = 1.0f;
      if (After(p, 4)) Step(p, 5);
    } else if (p.c_status == 5) {
      AimAt(p, 0, 7.5, p.c_init_x, p.c_init_y);
      if (FadeBy(p, 0.05)) return Die(p, ctx);
    }
  }
  Spin(p, SignBy(p.sprite.way, p.c_power));
  return 0;
}

int ShotCircle(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("zerla_shot_circle.bmp");
    // c_param packs the width, the height ratio in tenths and the tilt in degrees: 9605030 gives
    // width 96, height 96 * 5 / 10 = 48 and tilt 30. Division truncates towards zero, so -9605030
    // gives width -96, ratio -5, height 48 again and tilt -30.
    const int width = p.c_param / 100000;
    const int height = Truncate(width * static_cast<double>((p.c_param / 1000) % 100) / 10.0);
    const int tilt = p.c_param % 1000;
    // A negative width draws mirrored at its magnitude; the box stays positive.
    p.sprite.sizeX = width < 0 ? -width : width;
    p.sprite.sizeY = height < 0 ? -height : height;
    if (width < 0) p.sprite.way = 1;
    CentreOnPosition(p);
    SetPolygonDraw(p, Const::ALPHA_ADD, 0.0f, 0.0f, static_cast<float>(tilt * kPi / 180.0), 0.0f, 0.0f);
    p.c_power = 0.05f;
    p.c_layer = p.c_param >= 0 ? 62 : 35;
    Step(p, 1);
    if (p.sprite.sizeX < 1 || p.sprite.sizeY < 1) p.sprite.notDraw = 1;
    return 0;
  }
  if (p.c_status == 1) {
    AddFloat(p.sprite.alpha, 0.1);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      Step(p, 2);
    }
  } else if (p.c_status == 2) {
    if (After(p, 15)) Step(p, 9);
  } else if (p.c_status == 9) {
    if (FadeBy(p, 0.02)) return Die(p, ctx);
  }
  Spin(p, SignBy(p.sprite.way, p.c_power));
  return 0;
}

int EnergyRing(ParticleStatic& p, ICtxParticle& ctx) {
  const bool large = p.c_num == 50;
  const int fullWidth = large ? 128 : 96;
  const int fullHeight = large ? 19 : 14;
  if (p.c_status == 0) {
    ITaskNPC* shot = ParentEnemyShot(p);
    if (shot == nullptr) return Die(p, ctx);
    p.sprite.picture = EffectPicture("zerla_erec_circle.bmp");
    SetPolygonDraw(p, Const::ALPHA_ADD, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    p.c_init_x = p.sprite.x;
    p.c_init_y = p.sprite.y;
    double angle = std::atan2(shot->sprite.y - p.sprite.y, shot->sprite.x - p.sprite.x);
    // The last digit of the shot's number adds quarter turns: a number ending in 2 adds half a
    // turn.
    if (shot->c_num % 10 > 0) angle += (shot->c_num % 10) * kPi / 2;
    p.sprite.drawAngle = static_cast<float>(angle);
    p.c_power = large ? -0.05f : 0.05f;
    Step(p, 1);
  } else if (p.c_status == 1) {
    AddFloat(p.sprite.alpha, 0.075);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      Step(p, 2);
    }
  } else if (p.c_status == 2) {
    if (After(p, 60)) Step(p, 9);
  } else if (p.c_status == 9) {
    if (FadeBy(p, 0.02)) return Die(p, ctx);
  }
  // Alpha drives the size, so the ring opens as it fades in and closes as it fades out: at 0.5 the
  // large one is 64 by 9 (9.5 truncated). That is why it is centred on the stored point again on
  // each update.
  p.sprite.sizeX = Truncate(p.sprite.alpha * static_cast<double>(fullWidth));
  p.sprite.sizeY = Truncate(p.sprite.alpha * static_cast<double>(fullHeight));
  CentreOnPoint(p, p.c_init_x, p.c_init_y);
  Spin(p, SignBy(p.sprite.way, p.c_power));
  return 0;
}

// c_power is how far the ring is open, and the statuses move it: up to 0.75, a hold, then down to
// 0 and out. Kind 52 stops on the way at 0.5 for a second hold. A vanished parent does not end the
// ring; it runs its steps out.
int LaserRing(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    int hold = 80;
    if (p.c_num == 300 || p.c_num == 301) {
      // 300 and 301 become 51 and 52 with no hold. The changed number still leads back to this
      // function on the next update, and it is also the number the second ring is created with.
      p.c_num -= 249;
      hold = 0;
    }
    p.c_half = hold;
    const bool right = p.c_num == 52;
    p.sprite.way = right ? 1 : 0;
    p.sprite.picture = EffectPicture("zerla_laser_circle_1.bmp");
    SetPolygonDraw(p, Const::ALPHA_ADD, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
    p.c_init_x = p.sprite.x;
    p.c_init_y = p.sprite.y;
    ITask* parent = ITask::getParent(p);
    // A ring whose parent is an enemy creates one more with itself as the parent. That one finds a
    // parent that is no enemy, so it lands here and creates none, which ends the chain.
    if (ITask::isNullOrDead(parent) || !parent->isEnemy()) {
      // The second, counter-turning ring.
      p.sprite.picture = EffectPicture("zerla_laser_circle_2.bmp");
      p.sprite.way = right ? 0 : 1;
    } else if (parent->isDrawable()) {
      const auto& box = static_cast<const ITaskDrawable&>(*parent);
      FireParticles(ctx, p.c_num, {box.centerX(), box.centerY()}, 1, 0, p.self());
    }
    Step(p, 1);
  } else {
    ITask* parent = ITask::getParent(p);
    if (!ITask::isNullOrDead(parent)) {
      if (!parent->isEnemy()) {
        // Lets the second ring close with the first, whatever is left of its own hold.
        if (parent->c_status == 9) p.c_status = 9;
      } else if (auto* enemy = dynamic_cast<EnemyTask*>(parent); enemy != nullptr && enemy->c_life < 1) {
        p.c_status = 9;
      }
    }
    switch (p.c_status) {
      case 1:
        AddFloat(p.c_power, 0.02);
        if (p.c_power >= 0.75f) {
          p.c_power = 0.75f;
          Step(p, 2);
        }
        break;
      case 2:
        if (After(p, p.c_half)) Step(p, p.c_num == 52 ? 22 : 9);
        break;
      case 9:
        AddFloat(p.c_power, -0.02);
        if (p.c_power <= 0.0f) return Die(p, ctx);
        break;
      case 22:
        AddFloat(p.c_power, -0.02);
        if (p.c_power <= 0.5f) {
          p.c_power = 0.5f;
          Step(p, 28);
        }
        break;
      case 28:
        if (After(p, 40)) Step(p, 9);
        break;
      default: break;
    }
  }
  SetSize(p, Truncate(p.c_power * (p.c_num == 52 ? 240.0 : 336.0)));
  CentreOnPoint(p, p.c_init_x, p.c_init_y);
  Spin(p, SignBy(p.sprite.way, 0.05));
  // Without a glow value, alpha follows c_power but stays at 0.5 or more. With one, it climbs by
  // 0.01 an update up to 1 and does not follow the ring as it closes.
  if (ctx.stageData().particleValues.glowValue <= 0.0f) {
    p.sprite.alpha = p.c_power < 0.5f ? 0.5f : p.c_power;
  } else if (p.sprite.alpha < 1.0f) {
    AddFloat(p.sprite.alpha, 0.01);
    if (p.sprite.alpha > 1.0f) p.sprite.alpha = 1.0f;
  }
  return 0;
}

int BossFlash(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("zerla_flash.bmp");
    SetSize(p, 128);
    Additive(p);
    p.c_layer = 35;
    p.sprite.alpha = 1.0f;
    Step(p, 1);
    return 0;
  }
  return FadeBy(p, 0.02) ? Die(p, ctx) : 0;
}

int LaserBeam(ParticleStatic& p, ICtxParticle& ctx) {
  const bool thin = p.c_num == 47;
  if (p.c_status == 0) {
    ITaskNPC* shot = ParentEnemyShot(p);
    if (shot == nullptr) return Die(p, ctx);
    p.sprite.picture = EffectPicture(thin ? "s2160b_1.bmp" : "s2160a_1.bmp");
    p.sprite.sizeX = (Random(2) + 1) * 16;
    p.sprite.sizeY = 1320;
    CentreOnPosition(p);
    SetPolygonDraw(p, Const::ALPHA_NORMAL, thin ? 0.8f : 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    double angle = std::atan2(shot->sprite.y - p.sprite.y, shot->sprite.x - p.sprite.x);
    angle += thin ? (Random(14) - 7) / 2000.0 : (Random(50) - 25) / 2000.0;
    if (shot->c_num >= 2161 && shot->c_num <= 2163) angle -= (shot->c_num % 10) * kPi / 2;
    p.sprite.drawAngle = static_cast<float>(angle);
    Step(p, 1);
    return 0;
  }
  char name[24];
  std::snprintf(name, sizeof name, thin ? "s2160b_%d.bmp" : "s2160a_%d.bmp", (p.c_count / 2) % 4 + 1);
  p.sprite.picture = EffectPicture(name);
  const int period = BlinkPeriod();
  // Additive at full alpha for one period, then normal at half alpha for two. The period is a
  // divisor here, so it must be at least 1.
  if ((p.c_count / 2) % (3 * period) < period) {
    p.sprite.blend = Const::ALPHA_ADD;
    p.sprite.alpha = 1.0f;
  } else {
    p.sprite.blend = Const::ALPHA_NORMAL;
    p.sprite.alpha = 0.5f;
  }
  return After(p, 20) ? Die(p, ctx) : 0;
}

int BossDebris(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("zerla_debris.bmp");
    p.c_half = Random(9);
    if (p.c_half < 8) {
      SetSize(p, 32);
      p.sprite.anime = p.c_half % 4;
      p.sprite.graphic = p.c_half / 2;
    } else {
      p.sprite.sizeX = 32;
      p.sprite.sizeY = 64;
      p.sprite.anime = p.c_half - 4;
    }
    p.sprite.x -= 16;
    p.sprite.y -= p.sprite.sizeY / 2;
    SyncExactPosition(p);
    p.sprite.way = Random(1);
    p.c_vx = SignBy(p.sprite.way, Random(19) / 10.0);
    p.c_vy = -Random(9) / 10.0;
    p.sprite.alpha = 1.0f;
    Step(p, 1);
    return 0;
  }
  if (p.sprite.y + Scroll::Y() > Const::SCREEN_Y) return Die(p, ctx);
  // c_flyF stays on, so the pull is made here, at half of kGravity and half of kFallLimit.
  p.c_vy += 0.325;
  if (p.c_vy > 9.0) p.c_vy = 9.0;
  Blink(p);
  return 0;
}

int LargeDebris(ParticleStatic& p, ICtxParticle& ctx) {
  // Indexed by c_half, in step with the picture number: c_half 3 loads picture 4 at 128 by 160. A
  // new picture needs a new row here and a wider random range.
  static constexpr int kSizes[4][2] = {{64, 96}, {128, 128}, {80, 160}, {128, 160}};
  if (p.c_status == 0) {
    p.c_half = Random(3);
    char name[32];
    std::snprintf(name, sizeof name, "zerla_debris_%d.bmp", p.c_half + 1);
    p.sprite.picture = EffectPicture(name);
    p.sprite.sizeX = kSizes[p.c_half][0];
    p.sprite.sizeY = kSizes[p.c_half][1];
    CentreOnPosition(p);
    p.sprite.way = Random(1);
    p.c_vx = SignBy(p.sprite.way, Random(19) / 10.0);
    p.c_vy = -(Random(19) + 10) / 10.0;
    p.sprite.alpha = 1.0f;
    Step(p, 1);
    return 0;
  }
  if (FadeBy(p, 0.005)) return Die(p, ctx);
  if (p.sprite.y + Scroll::Y() > Const::SCREEN_Y) return Die(p, ctx);
  p.c_vy += 0.08125;
  if (p.c_vy > 2.25) p.c_vy = 2.25;
  // The shake goes into the exact position because the move step overwrites sprite.x. Steps of 3
  // and -3 cancel over two updates, so the piece does not drift from it.
  p.c_move_x += p.c_count++ % 2 == 0 ? 3.0 : -3.0;
  return 0;
}

// Drip points as offsets from the top-left corner of the parent's box, x and y paired by index.
constexpr int kDripX[8] = {29, 75, 117, 192, 241, 284, 300, 350};
constexpr int kDripY[8] = {334, 332, 383, 375, 290, 340, 227, 299};

// The drop hangs on its parent, falls, lands and fades. follow dereferences the parent, so both
// calls sit behind a null test; once the drop is falling it no longer needs one.
int MachineBlood(ParticleStatic& p, ICtxParticle& ctx) {
  EnemyTask* parent = ParentEnemy(p);
  const auto follow = [&] {
    p.sprite.x = parent->sprite.x + kDripX[p.c_half] - p.sprite.sizeX / 2;
    p.sprite.y = parent->sprite.y + kDripY[p.c_half];
    SyncExactPosition(p);
  };
  if (p.c_status == 0) {
    p.c_half = p.c_param % 10;
    // A drip point outside the table, or no parent, ends the drop at its set-up.
    if (p.c_half < 0 || p.c_half > 7 || parent == nullptr) return Die(p, ctx);
    p.sprite.picture = EffectPicture("zerla_machine_blood.bmp");
    SetSize(p, 16);
    SetFlatBlend(p, Const::ALPHA_NORMAL, 0.8f);
    p.c_layer = 35;
    p.sprite.way = Random(1);
    follow();
    Step(p, 1);
    return 0;
  }
  switch (p.c_status) {
    case 1:
      // Four counts per picture: counts 0 to 15 hang on the parent, and count 16 gives 4 and lets
      // the drop go.
      p.sprite.anime = p.c_count / 4;
      if (p.sprite.anime < 4) {
        if (parent == nullptr) return Die(p, ctx);
        follow();
        ++p.c_count;
      } else {
        p.c_status = 2;
        p.c_vy = 1.0;
      }
      break;
    case 2:
      p.c_vy += 0.1625;
      if (p.c_vy > 4.5) p.c_vy = 4.5;
      if (p.sprite.y + p.sprite.sizeY + Scroll::Y() >= 397.5) {
        ++p.sprite.anime;
        p.c_vx = 0.0;
        p.c_vy = 0.0;
        Step(p, 9);
      }
      break;
    case 9:
      // Counts 0 to 3 give 5 and 4 to 7 give 6; count 8 gives 7 and starts the fade.
      p.sprite.anime = p.c_count / 4 + 5;
      ++p.c_count;
      if (p.sprite.anime > 6) Step(p, 13);
      break;
    case 13:
      if (FadeBy(p, 0.01)) return Die(p, ctx);
      break;
    default: break;
  }
  return 0;
}

}  // namespace

// Kinds 44 and 46 are handed on to another function. 300 and 301 come through here only for their
// set-up, since LaserRing renumbers them to 51 and 52.
int BehaveFinalBossKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 41: return EnergyBall(p, ctx);
    case 42: return Shard(p, ctx);
    case 43: return ShotCircle(p, ctx);
    case 44: case 46: return BehaveFinalBossPhaseKind(p, ctx);
    case 45: return BossFlash(p, ctx);
    case 47: case 48: return LaserBeam(p, ctx);
    case 49: case 50: return EnergyRing(p, ctx);
    case 51: case 52: case 300: case 301: return LaserRing(p, ctx);
    case 200: return BossDebris(p, ctx);
    case 201: return LargeDebris(p, ctx);
    case 202: return MachineBlood(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
