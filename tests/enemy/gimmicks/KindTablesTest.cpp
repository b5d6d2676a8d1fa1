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
    world->sweep();
    State().stage.gameMode = GameMode::Play;
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
    State().player.record.controlStop = 0;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> kinds;
    for (int kind = first; kind <= last; ++kind) kinds.push_back(kind);
    return kinds;
  }
};

// By the six routines of the built-in enemy and the kinds each one sets up.
const std::vector<std::vector<int>> kEnemyKinds = {
    // field enemies
    {200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 410,
     420, 430, 440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 540, 550, 2600, 2800, 2810, 3100, 3600, 5100, 5110},
    // event, story and boss-introduction figures
    {980, 12060, 12070, 12080, 13010, 13020, 13050, 13100, 13110, 13500, 13510, 13520, 14000, 14001, 14320, 14600,
     14700, 14800, 15000, 15010, 15020, 15040, 15050, 15060, 16000, 16010, 16020, 16030, 16040, 16500, 16600, 16610,
     16700, 16800, 16900, 17000, 17010, 17020, 17030, 17050, 19051, 19052, 19053, 19060},
    // mid-bosses and their parts
    {1000, 1001, 1010, 1020, 1024, 1030, 1039, 1060, 1070, 1090, 1091},
    // built-in bosses and the wind zone
    {10300, 10310, 10600, 10800, 100100},
    // gimmicks, lasers, platforms
    {700, 710, 720, 800, 810, 850, 890, 900, 1100, 1900, 1939, 1999, 3900, 3910, 8000, 8999, 9000, 9010, 9050, 60000,
     79999, 80000, 99999, 200000, 1300000, 20599999, 31300000, 900000, 999999},
    // the ship, timers, lights, markers, the eye and the stars
    {2000, 2001, 2010, 2020, 2050, 2060, 4990, 5000, 5020, 5040, 5060, 5061, 5062, 5063, 5070, 5080, 6000, 6020,
     6030, 6100, 6110, 6200, 6300, 6319},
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
  // The one kind the game knows by number and gives no behaviour: logged once
  // and ended.
  gimmick(10650, 320, 200);
  frames(2);
  EXPECT_EQ(logCount("no built-in enemy kind 10650;"), 1);
}

TEST_F(KindTablesTest, EveryListedEnemyShotKindRunsItsOwnCode) {
  std::vector<int> kinds = Range(0, 39);
  std::erase(kinds, 29);
  for (const std::vector<int>& more :
       {Range(100, 103), Range(130, 132), std::vector<int>{1099, 80000, 90000}, Range(2600, 2606)})
    kinds.insert(kinds.end(), more.begin(), more.end());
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
  for (const std::vector<int>& more : {Range(41, 46), Range(57, 69), Range(600, 603), Range(1090, 1094),
                                       std::vector<int>{1000, 1001, 1002, 1100, 1101, 1102, 1200},
                                       Range(1190, 1194)})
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
