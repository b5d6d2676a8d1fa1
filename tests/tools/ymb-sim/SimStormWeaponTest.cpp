// Trial room 95's second room with the storm weapon: a storm fired while the
// emitter's storm rages over the screen is forbidden. It comes to nothing
// (no second storm starts) and the energy its firing spent is given back,
// whole; fired again once the emitter's storm has passed, the player's storm
// rages and costs its energy.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SimFixture.h"
#include "app/state/GameState.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using SimStormWeaponTest = Testing::SimFixture;

constexpr char kStormButtons[] = "room95-storm-kind0.txt";
constexpr std::size_t kStormWeapon = 7;

struct StormWatch {
  int storms = 0;  // times the storm over the screen began
  double energyAfterFirst = -1.0;  // weapon 7's energy as the first storm ended, after the forbidden one
};

StormWatch WatchTheStorms(const Sim::Options& given, std::string& messages) {
  StormWatch watch;
  std::ostringstream err;
  Sim::Session session(given, err);
  messages = err.str();
  if (!session.ok()) return watch;
  bool raging = false;
  while (!session.inputRanOut() && session.step()) {
    TaskSystem::Impl* world = session.world();
    if (world == nullptr) continue;
    const bool on = world->stageData().gimmicks.storm.on;
    if (on && !raging) ++watch.storms;
    if (!on && raging && watch.storms == 1)
      watch.energyAfterFirst = State().player.weaponRecords[kStormWeapon].energy;
    raging = on;
  }
  return watch;
}

TEST_F(SimStormWeaponTest, AStormFiredUnderAnotherIsGivenBackAndTheNextOneCosts) {
  Sim::Options given = sampleStage(95, kStormButtons);
  given.startPoint = "p2";
  const Sim::Outcome played = runRepeated(given);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  EXPECT_EQ(played.endReason, "input");
  EXPECT_EQ(played.loadErrors, std::vector<std::string>{});
  ASSERT_GT(played.weaponEnergies.size(), kStormWeapon);
  // Only the second storm cost its energy.
  EXPECT_EQ(played.weaponEnergies[kStormWeapon], 24.0);

  std::string messages;
  const StormWatch watch = WatchTheStorms(given, messages);
  // The emitter's storm, then the player's: the forbidden one started none.
  EXPECT_EQ(watch.storms, 2) << messages;
  EXPECT_EQ(watch.energyAfterFirst, 28.0);
}

}  // namespace
}  // namespace YMB
