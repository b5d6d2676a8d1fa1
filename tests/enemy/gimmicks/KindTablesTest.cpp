// The kind tables of the built-in enemies, enemy shots and particles: every
// kind they list runs code of its own, so a case dropped from a dispatcher
// falls to the unknown-kind default (an enemy or shot logged and ended, a
// particle left idle in its set-up step) and shows here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GimmickFixture.h"
#include "effect/ParticleStatic.h"

namespace YMB {
namespace {

class KindTablesTest : public Testing::GimmickFixture {
 protected:
  void clearWorld() {
    world->forEachTask([&](ITask& task) { task.kill(*world); }, nullptr);
    world->container().sweep();
    State().stage.gameMode = GameMode::Play;
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
    State().player.record.controlStop = 0;
  }
};

// Kind numbers: single kinds and runs of neighbouring kinds (first, last).
struct KindRun {
  int first;
  int last;
};
std::vector<int> Kinds(std::initializer_list<KindRun> runs) {
  std::vector<int> kinds;
  for (const KindRun& run : runs)
    for (int kind = run.first; kind <= run.last; ++kind) kinds.push_back(kind);
  return kinds;
}
KindRun One(int kind) { return {kind, kind}; }

// By the six routines of the built-in enemy and every kind each one sets up.
// The parameterised families (platforms, lasers, gimmick counters), whose
// number carries the settings, are tried at both ends and in the middle.
const std::vector<std::vector<int>> kEnemyKinds = {
    // field enemies
    Kinds({One(200), One(210), One(220), One(230), One(240), One(250), One(260), One(270),
           One(280), One(290), One(300), One(310), One(320), One(330), One(340), One(350),
           One(360), One(370), One(380), One(390), One(400), One(410), One(420), One(430),
           One(440), One(450), One(460), One(470), One(480), One(490), One(500), One(510),
           One(520), One(530), One(540), One(550), One(2600), One(2800), One(2810), One(3100), One(3600),
           One(5100), One(5110)}),
    // event, story and boss-introduction figures
    Kinds({One(980), One(12060), One(12070), One(12080), One(13010), {13020, 13039}, {13050, 13059}, One(13100),
           {13110, 13115}, One(13500), One(13510), One(13520), {14000, 14003}, {14010, 14199}, {14200, 14239},
           {14308, 14320}, {14401, 14412}, {14480, 14601}, {14610, 14700}, {14710, 14717}, {14720, 14723},
           One(14800), One(15000), One(15010), {15020, 15039}, One(15040), One(15050), One(15060), One(16000),
           One(16010), One(16020), One(16021), One(16030), One(16040), One(16045), One(16050), One(16051),
           One(16055), One(16500), {16504, 16508}, One(16600), One(16610), {16612, 16617}, One(16700), One(16705),
           One(16706), One(16708), One(16800), One(16808), One(16810), One(16900), One(16910), One(17000),
           One(17010), One(17020), One(17030), One(17050), {19051, 19063}}),
    // mid-bosses and their parts
    Kinds({One(1000), One(1001), One(1010), {1020, 1024}, {1030, 1039}, One(1060), One(1070), One(1090),
           One(1091)}),
    // built-in bosses and the wind zone
    Kinds({One(10300), One(10310), One(10600), One(10650), One(10800), One(100100)}),
    // gimmicks, lasers, platforms
    Kinds({One(700), One(710), One(720), One(800), One(810), One(850), One(890), One(900), One(1100),
           {1900, 1939}, One(1999), One(3900), One(3910), One(8000), One(8500), One(8999), One(9000), One(9010),
           One(9050), One(60000), One(70000), One(79999), One(80000), One(85000), One(89999), One(90000),
           One(95000), One(99999), One(200000), One(400000), One(599999), One(1200000), One(1599999),
           One(10200000), One(10599999), One(11200000), One(11599999), One(20200000), One(20599999),
           One(21200000), One(21599999), One(30300000), One(30399999), One(31300000), One(31399999),
           One(900000), One(950000), One(999999)}),
    // the ship, timers, lights, markers, the eye and the stars
    Kinds({One(2000), One(2001), One(2010), One(2020), One(2050), One(2060), {4990, 5063}, One(5070), One(5080),
           One(6000), One(6020), One(6030), One(6100), One(6110), One(6200), {6300, 6319}}),
};

TEST_F(KindTablesTest, EveryListedEnemyKindRunsItsOwnCode) {
  for (const std::vector<int>& routine : kEnemyKinds) {
    for (int kind : routine) {
      SCOPED_TRACE(kind);
      gimmick(kind, 320, 200);
      frames(2);
      EXPECT_EQ(logCount("no built-in enemy kind " + std::to_string(kind) + ";"), 0);
      clearWorld();
    }
  }
  // A kind no routine has: logged once and ended.
  gimmick(10640, 320, 200);
  frames(2);
  EXPECT_EQ(logCount("no built-in enemy kind 10640;"), 1);
}

// By the four kind groups of the built-in enemy shot, every kind each one
// sets up.
const std::vector<std::vector<int>> kEnemyShotKinds = {
    // the first group
    Kinds({{0, 28}, {30, 39}, {100, 103}}),
    // bullets, beams, bombs, stars, orbs, after-images, the storm, the copied weapons
    Kinds({One(200), One(210), {220, 240}, One(250), {260, 268}, {270, 276}, {280, 283}, {300, 305}, One(310),
           One(311), One(320), One(321), One(330), One(331), One(340), One(341), One(350), One(351), One(360),
           One(361), {400, 419}, One(420), One(430), One(440), One(450), One(500), {510, 517}, One(520), One(521),
           One(600), {610, 614}, {620, 623}, {650, 673}, {700, 708}, One(800), One(801), One(850), One(860),
           One(870), One(900), One(901), One(902), One(905), One(910), One(911), {2600, 2606}}),
    // the bosses' machinery, from the wall's eye to the final battle
    Kinds({One(1000), {1002, 1004}, One(1010), One(1100), One(1110), One(1111), One(1121), One(1122), One(1200),
           One(1201), One(1210), One(1211), One(1220), One(1222), One(1223), One(1230), One(1240), One(1241),
           One(1245), One(1246), One(1250), One(1260), {1300, 1302}, {1307, 1310}, One(1400), One(1401),
           One(1500), One(2100), {2110, 2112}, {2150, 2165}, {2170, 2173}, {2180, 2199}}),
    // the special kinds
    Kinds({{130, 132}, One(1099), One(80000), One(90000)}),
};

TEST_F(KindTablesTest, EveryListedEnemyShotKindRunsItsOwnCode) {
  std::vector<int> kinds;
  for (const std::vector<int>& group : kEnemyShotKinds) kinds.insert(kinds.end(), group.begin(), group.end());
  for (int kind : kinds) {
    SCOPED_TRACE(kind);
    world->createEnemyShot(kind, {320, 200}, Facing::Left, 6, {});
    frames(2);
    EXPECT_EQ(logCount("no built-in enemy shot kind " + std::to_string(kind) + ";"), 0);
    clearWorld();
  }
  world->createEnemyShot(29, {320, 200}, Facing::Left, 6, {});
  EXPECT_EQ(logCount("no built-in enemy shot kind 29;"), 1) << "the table has no kind 29";
}

TEST_F(KindTablesTest, EveryListedParticleKindLeavesItsSetUpStep) {
  std::vector<int> kinds = {1,   2,   74,  3,   4,   5,   505, 7,   310, 6,   54,  8,   401, 630, 10,  20,  11,
                            34,  80,  12,  13,  23,  14,  15,  81,  16,  17,  18,  19,  53,  35,  501, 36,  37,
                            21,  22,  24,  26,  25,  27,  28,  29,  30,  32,  33,  38,  610, 39,  40,  47,  48,
                            49,  50,  51,  52,  300, 301, 55,  56,  500, 502, 70,  71,  72,  73,  82,  83,  100,
                            101, 102, 106, 107, 108, 103, 104, 109, 110, 200, 201, 202, 402, 403, 503, 504, 620};
  for (const std::vector<int>& more : {Kinds({{41, 46}, {57, 69}, {600, 603}, {1090, 1094}}),
                                       std::vector<int>{1000, 1001, 1002, 1100, 1101, 1102, 1200},
                                       Kinds({{1190, 1194}})})
    kinds.insert(kinds.end(), more.begin(), more.end());
  EXPECT_EQ(kinds.size(), 125u);
  auto parent = gimmick(6100, 320, 200);
  for (int kind : kinds) {
    SCOPED_TRACE(kind);
    ITask* made = world->createEffect({.kind = kind, .at = {320, 200}, .priority = 4, .parent = parent->self()});
    auto* particle = dynamic_cast<ParticleStatic*>(made);
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(particle->isDead() || particle->c_status != 0);
    particle->kill(*world);
  }
  auto* idle = dynamic_cast<ParticleStatic*>(world->createEffect({.kind = 9999, .at = {320, 200}, .priority = 4}));
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->c_status, 0) << "a kind of no table stays as it was made";
}

}  // namespace
}  // namespace YMB
