// The short effects that follow the player's weapons (dust, slide dust, the
// slash flash, the charge slash, the swing arcs), and the same arcs and
// charge slash drawn around the current boss.
#include <cstdio>

#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "enemy/BossState.h"
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ICtxParticle.h"

namespace YMB::Particle {

namespace {

bool UpsideDown() { return State().player.record.reversedGravityF; }

// Weapon effects are drawn upside down while the player's gravity is reversed.
void FollowGravity(ParticleTask& p) { p.sprite.turnStatus = UpsideDown() ? 2 : 1; }

// The first call only sets the puff up and returns; later calls run the motion. SwingArc and
// ChargeSlash differ: their set-up call goes on to place and animate the sprite as well.
int WeaponDust(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("wind_effect.bmp");
    SetSize(p, 32);
    Stretched(p, 32);
    // The last digit of c_param steps the puff back by 32 pixels a unit: with 2 the shift is 2 *
    // -32 + 12 = -52, before the random part.
    p.sprite.x += Random(7) + (p.c_param % 10) * -32 + 12;
    CentreOnPosition(p);
    p.sprite.alpha = 1.0f;
    FollowGravity(p);
    p.c_status = 1;
    return 0;
  }
  FollowGravity(p);
  Grow(p, -1);
  p.c_vx = 0.5;
  p.c_vy = UpsideDown() ? 2.0 : -1.0;
  // The fade is taken into a variable first so that it runs on each call; inside the condition
  // below, a size test placed before it could skip it.
  const bool gone = FadeBy(p, 0.04);
  return gone || p.sprite.sizeX < 1 ? Die(p, ctx) : 0;
}

int SlideDust(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("sliding_effect.bmp");
    SetSize(p, 32);
    CentreOnPosition(p);
    p.c_layer = 62;
    p.sprite.way = p.c_param;
    p.sprite.alpha = 1.0f;
    FollowGravity(p);
    p.c_status = 1;
    return 0;
  }
  FollowGravity(p);
  // The fade's result is ignored here, because the animation decides when the dust ends.
  FadeBy(p, 0.075);
  // Counting from 0, cells 0, 1 and 2 last three calls each; a count of 9 gives cell 3, which is
  // past the strip and ends the particle.
  p.sprite.anime = p.c_count / 3;
  ++p.c_count;
  return p.sprite.anime > 2 ? Die(p, ctx) : 0;
}

int SlashFlash(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("gslash.bmp");
    SetSize(p, 128);
    CentreOnPosition(p);
    p.sprite.drawType = Const::DRAW_ROTATE;
    Additive(p);
    p.c_layer = 62;
    // The + 1 keeps the divisor above zero; a random 3 gives a quarter turn.
    p.sprite.angle = static_cast<float>(kTwoPi / (Random(15) + 1));
    p.sprite.alpha = 1.0f;
    FollowGravity(p);
    p.c_status = 1;
    return 0;
  }
  FollowGravity(p);
  return FadeBy(p, 0.1) ? Die(p, ctx) : 0;
}

int WeaponDirt(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("gdirt.bmp");
    // The second picture wins whenever it can be had; otherwise the first one stays.
    if (const int* zdirt = EffectPicture("zdirt.bmp")) p.sprite.picture = zdirt;
    RotatedStretched(p, 16);
    p.c_flyF = false;
    SetSize(p, 8 + Random(7));
    p.sprite.x += Random(119) - 60;
    p.sprite.y += Random(19) - 10;
    CentreOnPosition(p);
    p.c_vx = Random(29) / 10.0;
    if (Random(1) == 0) p.c_vx = -p.c_vx;
    // A random 0 gives -12.0, upward on the screen; under reversed gravity the next line cuts that
    // to -1.2.
    p.c_vy = -(Random(39) + 120) / 10.0;
    if (UpsideDown()) p.c_vy /= 10.0;
    p.sprite.angle = static_cast<float>(kTwoPi / (Random(15) + 1));
    p.sprite.alpha = 1.0f;
    FollowGravity(p);
    p.c_status = 1;
    return 0;
  }
  FollowGravity(p);
  // Nothing in this function raises c_vy, so the dirt keeps its full alpha until the code that
  // moves it has turned the rise into a fall.
  if (p.c_vy <= 0.0) return 0;
  return FadeBy(p, 0.035) ? Die(p, ctx) : 0;
}

int SwingPuff(ParticleStatic& p, ICtxParticle& ctx) {
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("wind_effect.bmp");
    SetSize(p, 48);
    Stretched(p, 32);
    p.c_layer = 62;
    CentreOnPosition(p);
    p.c_vx = SignBy(p.c_param, 0.25);
    p.sprite.alpha = 1.0f;
    FollowGravity(p);
    p.c_status = 1;
    return 0;
  }
  FollowGravity(p);
  const bool gone = FadeBy(p, 0.04);
  // The pull adds up call by call, away from the side gravity points to, so the puff drifts off
  // faster as it fades.
  p.c_vy += UpsideDown() ? 0.05 : -0.05;
  return gone ? Die(p, ctx) : 0;
}

// Whom an arc follows: the player, or the current boss.
struct Holder {
  int x;
  int y;
  int width;
  int height;
  int way;
};

Holder PlayerHolder() {
  const PlayerRecord& player = State().player.record;
  return {static_cast<int>(player.x), static_cast<int>(player.y), player.width, player.height, player.way};
}

// On false the holder is left untouched, so callers must end the particle instead of placing it.
bool BossHolder(Holder& holder) {
  ITaskNPC* boss = CurrentBoss();
  if (boss == nullptr) return false;
  holder = {boss->sprite.x, boss->sprite.y, boss->sprite.sizeX, boss->sprite.sizeY, boss->sprite.way};
  return true;
}

// ax and ay locate the arc's centre inside the holder's box, and width is the sprite's width. ax
// counts from the left edge for way 0 and from the right edge for way 1.
struct ArcShape {
  int width;
  int ax;
  int ay;
};
constexpr ArcShape kArcs[5] = {{128, 45, 65}, {192, 64, 52}, {128, 34, 50}, {192, 44, 72}, {128, 14, 58}};
constexpr ArcShape kSecondPhase = {160, 10, 52};

// Kinds 1090..1094 (the player's) and 1190..1194 (the boss's).
int SwingArc(ParticleStatic& p, ICtxParticle& ctx) {
  const bool boss = p.c_num >= 1190;
  // The index picks both the table row and the picture, so 1192 uses row 2 and gw02.bmp. Only
  // kinds whose index is 0 to 4 may come here.
  const int index = p.c_num - (boss ? 1190 : 1090);
  Holder holder{};
  if (boss) {
    if (!BossHolder(holder)) return Die(p, ctx);
  } else {
    holder = PlayerHolder();
  }
  if (p.c_status == 0) {
    // Room for any int, so no index can cut the name short.
    char name[24];
    std::snprintf(name, sizeof name, "shot/gw%02d.bmp", index);
    p.sprite.picture = EffectPicture(name);
    SetFlatBlend(p, Const::ALPHA_ADD, !boss && index == 4 ? 0.8f : 1.0f);
    p.c_layer = 62;
    p.sprite.way = p.c_param;
    p.sprite.sizeX = kArcs[index].width;
    p.sprite.sizeY = 128;
    // Arc 2 runs in two phases on one counter. Counts 3 to 8 show cells 0, 0, 1, 1, 2, 2 of the
    // first picture, 9 to 14 the same cells of the second, and 15 ends it.
    if (index == 2) p.c_count = 3;
    p.c_status = 1;
  }
  ArcShape shape = kArcs[index];
  if (index == 2 && p.c_count >= 9) {
    // Tested once, as the second phase is about to begin: a player whose damageCount is 1 to 30
    // loses the rest of the swing. The boss's arc is not cut short.
    if (p.c_count == 9 && !boss) {
      const int hurt = State().player.record.damageCount;
      if (hurt >= 1 && hurt <= 30) return Die(p, ctx);
    }
    shape = kSecondPhase;
    p.sprite.picture = EffectPicture("shot/gw05.bmp");
    p.sprite.sizeX = shape.width;
    // Count 9 gives frame 3, so cell 0 and row 0; count 15 gives frame 6, so row 1, which means
    // the phase is over.
    const int frame = (p.c_count - 3) / 2;
    p.sprite.anime = frame % 3;
    p.sprite.graphic = frame / 3 - 1;
    if (p.sprite.graphic >= 1) return Die(p, ctx);
  } else if (index == 2) {
    p.sprite.anime = ((p.c_count - 3) / 2) % 3;
  } else {
    // Two calls a cell: a count of 6 gives cell 3 and ends the arc.
    p.sprite.anime = p.c_count / 2;
    if (p.sprite.anime > 2) return Die(p, ctx);
  }
  ++p.c_count;
  if (!boss) FollowGravity(p);
  const int w = holder.way;
  p.sprite.way = w;
  // The boss's arc never calls FollowGravity, so it goes by the turnStatus it already has.
  const bool upsideDown = boss ? p.sprite.turnStatus == 2 : UpsideDown();
  // For a player at x 100 and 32 wide, arc 0 is centred at 100 + 45 = 145 with way 0 and at 100 +
  // 32 - 45 = 87 with way 1.
  p.sprite.x = holder.x + (holder.width - shape.ax) * w + (1 - w) * shape.ax - p.sprite.sizeX / 2 - (boss ? 16 : 0);
  p.sprite.y = holder.y + (upsideDown ? holder.height - shape.ay : shape.ay) - p.sprite.sizeY / 2 + (boss ? 32 : 0);
  SyncExactPosition(p);
  return 0;
}

// Kinds 1100 (the player's) and 1200 (the boss's).
int ChargeSlash(ParticleStatic& p, ICtxParticle& ctx) {
  const bool boss = p.c_num == 1200;
  Holder holder{};
  if (boss) {
    if (!BossHolder(holder)) return Die(p, ctx);
  } else {
    holder = PlayerHolder();
  }
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("charge_slash.bmp");
    SetSize(p, 192);
    SetFlatBlend(p, Const::ALPHA_ADD, 1.0f);
    p.c_layer = 62;
    p.sprite.way = p.c_param;
    if (boss) {
      const Enemy::ScriptFields* fields = Enemy::CurrentBossFields();
      // A boss without script fields is drawn like one that is not cruel: second row, fainter.
      if (fields == nullptr || !fields->cruel) {
        p.sprite.graphic = 1;
        p.sprite.alpha = 0.7f;
      }
    }
    p.c_status = 1;
  }
  const int way = holder.way;
  p.sprite.way = way;
  const int size = p.sprite.sizeX;
  if (boss) {
    // The centre lies 100 pixels left of the box for way 0 and 68 right of it for way 1. That is
    // the player's even 84 on both sides, moved 16 to the left, as in SwingArc.
    p.sprite.x = holder.x + (holder.width + 168) * way - size / 2 - 100;
    p.sprite.y = holder.y + (p.sprite.turnStatus == 2 ? holder.height - 72 : 0) - size / 2 + 68;
  } else {
    FollowGravity(p);
    p.sprite.x = holder.x + (holder.width + 168) * way - size / 2 - 84;
    // The centre is 36 below the box's top, or 36 above its bottom when upside down, since height
    // - 72 + 36 = height - 36.
    p.sprite.y = holder.y + (UpsideDown() ? holder.height - 72 : 0) - size / 2 + 36;
  }
  SyncExactPosition(p);
  p.sprite.anime = p.c_count / 4;
  ++p.c_count;
  return p.sprite.anime > 2 ? Die(p, ctx) : 0;
}

}  // namespace

// A kind not listed returns 0 and the particle is left as it was.
int BehaveWeaponKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 1000: return WeaponDust(p, ctx);
    case 1001: return SlideDust(p, ctx);
    case 1002: return SlashFlash(p, ctx);
    case 1100: return ChargeSlash(p, ctx);
    case 1101: return WeaponDirt(p, ctx);
    case 1102: return SwingPuff(p, ctx);
    case 1090: case 1091: case 1092: case 1093: case 1094: return SwingArc(p, ctx);
    default: return 0;
  }
}

// The shared functions tell boss from player by c_num alone, so these numbers must agree with the
// tests inside them.
int BehaveBossArcKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 1190: case 1191: case 1192: case 1193: case 1194: return SwingArc(p, ctx);
    case 1200: return ChargeSlash(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
