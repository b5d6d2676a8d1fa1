/*
 * Routes each particle to the function that animates its kind. The kind number c_num is looked up
 * in a constant table, and the group found there selects one of the Behave functions. BehaveKind
 * does this in two passes, each with its own set of groups, and a -1 from the first pass ends the
 * call before the second. Kinds outside the table or in no group run nothing and give 0.
 */
#include "effect/kinds/ParticleKinds.h"

#include <array>

#include "effect/ParticleStatic.h"

namespace YMB::Particle {

namespace {

// None stands first so that it is also the value of a zero-initialised table entry; both passes
// ignore it.
enum class Group { None, Spark, Dust, Weather, Fire, Weapon, Light, BossArc, Warp, FinalBoss };

// Every particle asks twice a frame: the kind table (which group's code a
// kind runs) is built while compiling and looked up by kind rather than a
// switch searched.
constexpr int kLastListedKind = 1200;
// A new kind needs an entry here as well as a case in its group's own switch, and a number above
// 1200 also needs a larger kLastListedKind. A kind listed twice does not compile.
constexpr auto kGroupTable = [] {
  auto listedGroupOf = [](int kind) {
    switch (kind) {
      case 1: case 3: case 4: case 5: case 505: case 7: case 310: case 8: case 401: case 630: case 12: case 24:
      case 26: case 27: case 70:
        return Group::Spark;
      case 2: case 74: case 10: case 20: case 15: case 81: case 17: case 18: case 19: case 53: case 35: case 501:
      case 36: case 37: case 29: case 30: case 32: case 38: case 610:
        return Group::Dust;
      case 102: case 103: case 104: case 106: case 107: case 108: case 109: case 110:
        return Group::Weather;
      case 71: case 72: case 82: case 83: case 100: case 101: case 402: case 403: case 503: case 620:
        return Group::Fire;
      case 1000: case 1001: case 1002: case 1090: case 1091: case 1092: case 1093: case 1094: case 1100: case 1101:
      case 1102:
        return Group::Weapon;
      case 6: case 54: case 11: case 34: case 80: case 13: case 23: case 14: case 16: case 21: case 22: case 25:
      case 28: case 55: case 56: case 500: case 502: case 73: case 504:
        return Group::Light;
      case 1190: case 1191: case 1192: case 1193: case 1194: case 1200:
        return Group::BossArc;
      case 33: case 39: case 40: case 600: case 601: case 602: case 603:
        return Group::Warp;
      case 41: case 42: case 43: case 44: case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 52:
      case 300: case 301: case 200: case 201: case 202:
        return Group::FinalBoss;
      default:
        // Kinds 57 to 69 belong to Fire as a range, so none of them may be given a case above
        // without leaving that group.
        return kind >= 57 && kind <= 69 ? Group::Fire : Group::None;
    }
  };
  std::array<Group, kLastListedKind + 1> table{};
  for (int kind = 0; kind <= kLastListedKind; ++kind) table[kind] = listedGroupOf(kind);
  return table;
}();

// The range test guards the table index: -1 and 1201 both give None.
Group GroupOf(int kind) {
  return kind >= 0 && kind <= kLastListedKind ? kGroupTable[kind] : Group::None;
}

// Groups of the second pass fall to the default and give 0, which lets BehaveKind go on to that
// pass.
int BehaveInFirstGroup(Group group, ParticleStatic& particle, ICtxParticle& ctx) {
  switch (group) {
    case Group::Spark: return BehaveSparkKind(particle, ctx);
    case Group::Dust: return BehaveDustKind(particle, ctx);
    case Group::Weather: return BehaveWeatherKind(particle, ctx);
    case Group::Fire: return BehaveFireKind(particle, ctx);
    case Group::Weapon: return BehaveWeaponKind(particle, ctx);
    default: return 0;
  }
}

int BehaveInSecondGroup(Group group, ParticleStatic& particle, ICtxParticle& ctx) {
  switch (group) {
    case Group::Light: return BehaveLightKind(particle, ctx);
    case Group::BossArc: return BehaveBossArcKind(particle, ctx);
    case Group::Warp: return BehaveWarpKind(particle, ctx);
    case Group::FinalBoss: return BehaveFinalBossKind(particle, ctx);
    default: return 0;
  }
}

}  // namespace

int BehaveKind(ParticleStatic& particle, ICtxParticle& ctx) {
  // A disposed particle must not be used again, so -1 returns before c_num is read a second time.
  // A kind changed to a second-pass group runs its new code in this same call; one changed to
  // another first-pass group waits for the next call.
  if (BehaveInFirstGroup(GroupOf(particle.c_num), particle, ctx) == -1) return -1;
  // The kind is looked up again: the first group's code may have changed it.
  return BehaveInSecondGroup(GroupOf(particle.c_num), particle, ctx) == -1 ? -1 : 0;
}

}  // namespace YMB::Particle
