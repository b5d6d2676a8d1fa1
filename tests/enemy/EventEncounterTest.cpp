// The companion's encounter: who meets it, when the talk starts, and how the
// event leaves the stage for good.
#include <gtest/gtest.h>

#include "EventFixture.h"
#include "app/input/InputButtons.h"
#include "support/TaskGone.h"
#include "world/map/StageMap.h"

namespace YMB {
namespace {

// Checks the companion event of kind 980 from its creation, through the touch that takes the
// player's controls, to the frame that gives them back and removes it. Tests choose the character,
// the story mode and the player's move state first, then create the event either on the player or
// out of reach and step the world. What they read afterwards is shared state: the talk number, the
// game mode, the control lock, the prologue flag and the object cell the event came from.
constexpr int kEncounter = 980;
// Its hit box (334..358 x 284..308) meets the player's (354..382 x 274..319).
constexpr int kMetX = 330;
constexpr int kMetY = 280;
// Far to the right: out of reach even with the margins.
constexpr int kAwayX = 600;
constexpr int kCellColumn = 11;
constexpr int kCellRow = 9;
// Row and column packed into one number: 9 * 10000 + 11 = 90011. An event created without an id
// gets createEvent's default of -1.
constexpr int kCellId = kCellRow * 10000 + kCellColumn;

class EncounterTest : public Testing::EventFixture {
 protected:
  std::int32_t& objectCell(int column, int row) {
    // Returned by reference, so a test can both put the event's kind into the cell and read later
    // whether it was cleared.
    return world->stageMap().memory().cell(static_cast<int>(MapLayer::Object), column, row);
  }
};

TEST_F(EncounterTest, TheSecondCharacterNeverMeetsIt) {
  State().player.kind = PlayerKind::Second;
  objectCell(kCellColumn, kCellRow) = kEncounter;
  EnemyStatic* encounter = createEvent(kEncounter, kMetX, kMetY, kCellId);
  // Creation may return null or a task that is already dead, and both count as gone. The null test
  // has to come first, as isDead() needs an object.
  EXPECT_TRUE(encounter == nullptr || encounter->isDead()) << "gone in its first frame";
  EXPECT_EQ(countKind(kEncounter), 0);
  EXPECT_EQ(countKind(13, true), 0) << "no look-alike";
  EXPECT_EQ(objectCell(kCellColumn, kCellRow), kEncounter) << "the cell is not the character's to clear";
  EXPECT_EQ(State().shell.progressFlags.prologue, 0);
}

TEST_F(EncounterTest, SetsUpInvisibleWithTheLookAlikeAtItsPlace) {
  EnemyStatic* encounter = createEvent(kEncounter, kAwayX, kMetY);
  ASSERT_NE(encounter, nullptr);
  EXPECT_EQ(encounter->c_status, 1);
  EXPECT_EQ(encounter->sprite.notDraw, 1);
  EXPECT_TRUE(encounter->c_NotDeleteF);
  EXPECT_TRUE(encounter->c_eventF);
  EXPECT_EQ(encounter->c_attack, 0);
  EXPECT_EQ(encounter->sprite.blend, 2);
  // The look-alike counts as a player shot, so countKind finds it only with true as its second
  // argument.
  EXPECT_EQ(countKind(13, true), 1);
  EXPECT_EQ(State().enemy.events.companionX, kAwayX);
  EXPECT_EQ(State().enemy.events.companionY, kMetY);
  frame();
  EXPECT_EQ(encounter->c_status, 1) << "out of reach it waits";
  EXPECT_EQ(State().player.record.controlStop, 0);
}

struct AirborneCase {
  const char* name;
  Player::MoveState move;
  bool meets;
};

constexpr AirborneCase kAirborneCases[] = {
    {"rising", Player::MoveState::Rising, false},   {"airborne", Player::MoveState::Airborne, false},
    {"standing", Player::MoveState::Ground, true},  {"sliding", Player::MoveState::Slide, true},
    {"climbing", Player::MoveState::Ladder, true},
};

TEST_F(EncounterTest, APlayerInTheAirIsMetOnlyOnceItStandsSlidesOrClimbs) {
  for (const AirborneCase& test : kAirborneCases) {
    SCOPED_TRACE(test.name);
    // The cases share one state. A case that meets leaves the lock at 1, another game mode and
    // talk 102 behind, so all of them are put back before the next event is created.
    State().shell.progressFlags.storyMode = 1;
    State().player.record.controlStop = 0;
    State().stage.gameMode = GameMode::Play;
    endTalk();
    State().player.record.moveState = test.move;
    EnemyStatic* encounter = createEvent(kEncounter, kMetX, kMetY);
    ASSERT_NE(encounter, nullptr);
    frame();
    // One flag decides all three results: a meeting gives status 2, talk 102 and lock 1 in the
    // same frame, and a player in the air changes none of them.
    EXPECT_EQ(encounter->c_status == 2, test.meets);
    EXPECT_EQ(Talk::CurrentTalk(), test.meets ? 102 : -1);
    EXPECT_EQ(State().player.record.controlStop, test.meets ? 1 : 0);
    encounter->kill(*world);
    frame();
  }
}

TEST_F(EncounterTest, TheTouchTakesTheControlsAndWaitsForTheTalk) {
  grantTalks();
  PlayerRecord& player = State().player.record;
  player.moveState = Player::MoveState::Slide;
  player.vx = 4.0;
  player.way = 0;
  State().input.buttons[Input::kShot] = Input::KEY_HOLD;
  EnemyStatic* encounter = createEvent(kEncounter, kMetX, kMetY);
  ASSERT_NE(encounter, nullptr);
  frame();
  EXPECT_EQ(player.moveState, Player::MoveState::Ground) << "a sliding player is stood up";
  EXPECT_EQ(player.slideCount, 30);
  EXPECT_EQ(player.vx, 0.0);
  // The hit box centres are 346 for the encounter (334..358) and 368 for the player (354..382), so
  // the player has to face left, which is way 0.
  EXPECT_EQ(player.way, 0) << "the encounter lies left of the player's centre";
  EXPECT_TRUE(player.shotHoldSaveF) << "the held shot goes on charging";
  EXPECT_EQ(State().stage.gameMode, GameMode::EntryFall);
  EXPECT_EQ(player.controlStop, 1);
  EXPECT_EQ(Talk::CurrentTalk(), 102);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_FALSE(encounter->isDead()) << "held while the talk runs";
  EXPECT_EQ(State().shell.progressFlags.prologue, 0);
  endTalk();
  // Set by hand so that the 0 expected below shows the event's last frame clearing it.
  player.noDamage = 1;
  frame();
  // The event is counted by kind because the raw pointer may no longer be used once the sweep has
  // removed the task.
  EXPECT_EQ(countKind(kEncounter), 0);
  EXPECT_FALSE(player.shotHoldSaveF);
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(player.controlStop, 0);
  EXPECT_EQ(player.noDamage, 0);
  EXPECT_EQ(State().shell.progressFlags.prologue, 1);
}

TEST_F(EncounterTest, OutsideStoryModeItEndsTheFrameAfterTheTouchAndClearsItsCell) {
  objectCell(kCellColumn, kCellRow) = kEncounter;
  EnemyStatic* encounter = createEvent(kEncounter, kMetX, kMetY, kCellId);
  ASSERT_NE(encounter, nullptr);
  // Taken while the event is alive: the weak pointer can still be asked after the removal, when
  // the raw one dangles.
  std::weak_ptr<ITask> held = encounter->self();
  // The player stands on the ground, so this first update is already the touch. The second one
  // ends the event, clears the cell and frees the controls.
  update();
  EXPECT_EQ(State().player.record.controlStop, 1) << "the touch";
  EXPECT_FALSE(Testing::Gone(held));
  update();
  EXPECT_TRUE(Testing::Gone(held));
  EXPECT_EQ(objectCell(kCellColumn, kCellRow), 0) << "the event never comes back in this stage";
  EXPECT_EQ(State().shell.progressFlags.prologue, 1);
  EXPECT_EQ(State().player.record.controlStop, 0);
}

TEST_F(EncounterTest, OneCreatedByAnotherTaskClearsNoCell) {
  // Cell (0, 0) is what an id of 0 would unpack to. The 7 in it shows up an event that takes its
  // missing id for a real cell.
  objectCell(0, 0) = 7;
  objectCell(kCellColumn, kCellRow) = kEncounter;
  ASSERT_NE(createEvent(kEncounter, kMetX, kMetY), nullptr);
  update();
  update();
  EXPECT_EQ(countKind(kEncounter), 0);
  EXPECT_EQ(objectCell(0, 0), 7);
  EXPECT_EQ(objectCell(kCellColumn, kCellRow), kEncounter);
}

}  // namespace
}  // namespace YMB
