// Character 2's weapons on the sample data: the stage asks every weapon
// script for its parameters, and a scripted shot flies until it leaves.
#include <sstream>

#include "SimFixture.h"
#include "app/state/GameState.h"
#include "player/shot/PlayerShotScript.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using Testing::SimFixture;

class SimWeaponsTest : public SimFixture {};

TEST_F(SimWeaponsTest, TheWeaponScriptsFillCharacterTwosRecords) {
  Sim::Options given = options();
  given.playerKind = 2;
  std::ostringstream messages;
  Sim::Session session(given, messages);
  ASSERT_TRUE(session.ok()) << messages.str();
  for (int frame = 0; frame < 10; ++frame) session.step();
  ASSERT_NE(session.world(), nullptr);
  const WeaponRecord& four = State().player.weaponRecords[4];
  EXPECT_EQ(four.maxblid, 3);
  EXPECT_DOUBLE_EQ(four.consum, 1.0);
  EXPECT_DOUBLE_EQ(four.charge_consum, 7.5);
  EXPECT_EQ(four.chargeFrames, 7);
  const WeaponRecord& zero = State().player.weaponRecords[0];
  EXPECT_EQ(zero.maxblid, 3);
  EXPECT_DOUBLE_EQ(zero.consum, 0.0);

  // The parameter requests leave at their first frame; a fired weapon-5 shot flies ahead.
  int scripted = 0;
  // Built-in shots (the companion) share the class but run no weapon script of their own.
  session.world()->forEachTask(
      [&](ITask& task) {
        auto* shot = dynamic_cast<PlayerShotScript*>(&task);
        scripted += shot != nullptr && shot->usesKindScript();
      },
      nullptr);
  EXPECT_EQ(scripted, 0);
  // Placed on screen (screen = world + scroll); kind 5 sits 28 in and 72 down from the given point.
  ITask* shot = session.world()->createPlayerShot(5, {200 - Scroll::XInt(), 100 - Scroll::Y()}, Facing::Right, 22, {});
  auto* flying = dynamic_cast<PlayerShotScript*>(shot);
  ASSERT_NE(flying, nullptr);
  const int x = flying->sprite.x;
  const std::weak_ptr<ITask> held = flying->self();
  session.step();
  ASSERT_FALSE(held.expired());
  EXPECT_EQ(flying->sprite.x, x + 8);
  EXPECT_EQ(flying->sprite.notDraw, 0);
}

}  // namespace
}  // namespace YMB
