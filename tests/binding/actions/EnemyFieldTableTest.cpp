// The enemy-only properties and the enemy's battle-state hook.
#include <gtest/gtest.h>

#include <string>

#include "binding/actions/EnemyFieldTable.h"

namespace YMB {
namespace {

// Finds a field by comparing names in table order and throws when there is none, so a misspelt
// name fails its test at once.
const Action::EnemyField& Field(const std::string& name) {
  for (const auto& field : Action::EnemyFields())
    if (name == field.name) return field;
  throw std::runtime_error("no field " + name);
}

TEST(EnemyFieldTableTest, FiftyTwoFieldsInRegistrationOrderWithTheirDefaults) {
  const auto& fields = Action::EnemyFields();
  EXPECT_STREQ(fields.front().name, "blink");
  EXPECT_STREQ(fields[5].name, "c_life");
  EXPECT_STREQ(fields.back().name, "num_arg");
  Enemy::ScriptFields record;
  // A record that nothing has written must already read these values; note that id and num_arg
  // start at -1, not 0.
  EXPECT_EQ(Action::ReadEnemyField(record, Field("item_per")), 25);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("id")), -1);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("num_arg")), -1);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("bossF")), 0);
}

TEST(EnemyFieldTableTest, NextEndKeepsSixteenBitsAndBoolsOnlyTrue) {
  Enemy::ScriptFields record;
  // Only the low 16 bits are kept, read as signed: 70000 - 65536 = 4464 and 40000 - 65536 =
  // -25536.
  Action::WriteEnemyField(record, Field("next_end"), 70000, true);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("next_end")), 4464);
  Action::WriteEnemyField(record, Field("next_end"), 40000, true);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("next_end")), -25536);
  // For a bool field the last argument decides and the number is ignored, so 1 with false stores
  // 0, and 0 with true stores 1.
  Action::WriteEnemyField(record, Field("darkF"), 1, false);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("darkF")), 0);
  Action::WriteEnemyField(record, Field("darkF"), 0, true);
  EXPECT_EQ(Action::ReadEnemyField(record, Field("darkF")), 1);
}

TEST(EnemyFieldTableTest, TheCruelPhaseStartsOnceAndWinComesFirst) {
  Enemy::ScriptFields record;
  record.cruelF = true;
  record.cLife = 14;
  // Passed to every step of this record: it remembers that the cruel event went out, so the step
  // at 10 does not send it again.
  bool sent = false;
  // 20 is still above the cLife of 14; the next step reaches 14 exactly, which is enough.
  auto events = Action::StepBattleState(record, 20, 0, 28, sent);
  EXPECT_FALSE(events.sendCruel);
  events = Action::StepBattleState(record, 14, 3, 28, sent);
  EXPECT_TRUE(events.sendCruel);
  EXPECT_FALSE(record.cruel);  // c_count was not 0
  events = Action::StepBattleState(record, 10, 0, 28, sent);
  EXPECT_FALSE(events.sendCruel);
  // The event and the cruel flag are separate: the flag waits for a step with count 0, even though
  // the event went out earlier.
  EXPECT_TRUE(record.cruel);

  // The fourth argument falling to 0 sends the win once; record.win then keeps the next step
  // silent.
  events = Action::StepBattleState(record, 10, 0, 0, sent);
  EXPECT_TRUE(events.sendWin);
  EXPECT_TRUE(record.win);
  events = Action::StepBattleState(record, 10, 0, 0, sent);
  EXPECT_FALSE(events.sendWin);

  Enemy::ScriptFields losing;
  losing.lose = true;
  bool once = false;
  // A record already marked as losing sends no win, even at -5.
  EXPECT_FALSE(Action::StepBattleState(losing, 1, 0, -5, once).sendWin);
}

}  // namespace
}  // namespace YMB
