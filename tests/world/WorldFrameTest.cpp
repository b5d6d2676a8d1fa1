// Stage start, the world step's order and requests, event cells, the layer
// draw states and character 2's weapon records.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/state/GameState.h"
#include "WorldFixture.h"
#include "player/shot/PlayerShotScript.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "player/PlayerTask.h"
#include "world/frame/LayerDrawStates.h"
#include "world/frame/WeaponParameters.h"
#include "world/layer/LayerTasks.h"
#include "support/TaskContainerProbe.h"

namespace YMB {
namespace {

using Testing::WorldFixture;

// Drives a whole world through stage start, single steps, the requests served after the update and
// the walk over event cells, then reads the outcome from the task container, the recorded kit
// calls and the shared State(). Tests of a running stage call startStage first, because it makes
// the layer tasks and the player, and values that stage start must react to are set before that
// call. The event tests need only a map, which loadEmptyMap and setCell build. The last two groups
// call the layer draw set-up and the weapon record functions directly, without a world.
class WorldFrameTest : public WorldFixture {
 protected:
  std::vector<ITask*> tasksAt(TaskIndexId index, int key) {
    std::vector<ITask*> tasks;
    // Tasks come in the container's visiting order, which the stage start test relies on. The
    // pointers own nothing and hold only while the tasks exist.
    world.container().forEach(index, key, [&](ITask& task) { tasks.push_back(&task); });
    return tasks;
  }
  // Null when there is no player or when it is of another class.
  PlayerTask* player() { return dynamic_cast<PlayerTask*>(world.player()); }

  // A loaded map of the given size, all cells 0.
  void loadEmptyMap(int width, int height) {
    // The header must agree with the allocation, since setCell takes its row length from here.
    // Note that allocateMapMemory takes the height first.
    world.stageData().header.width = width;
    world.stageData().header.height = height;
    world.stageMap().memory().allocateMapMemory(height, width);
    world.stageMap().memory().clear();
  }
  void setCell(int layer, int column, int row, int value) {
    // Cells lie row by row: in a map 30 wide, column 3 of row 4 is index 4 * 30 + 3 = 123. Nothing
    // checks the range, so the caller must stay inside the map.
    world.stageMap().memory().layerData(layer)[row * world.stageData().header.width + column] = value;
  }
};

TEST_F(WorldFrameTest, StageStartMakesTheTwentyLayerTasksInOrderAndOnlyTheGaugeDrawsTwice) {
  world.startStage();
  const std::vector<ITask*> layerTasks = tasksAt(TaskIndexId::Update, Const::PRIORITY_NONE);
  // The order is that of the container, not of the layers: ShotEffect on 66 comes before
  // PlayerEffect on 65, and Gauge on 33 comes near the end.
  const std::vector<std::pair<const std::type_info*, int>> expected = {
      {&typeid(MapEffectLongLong), 1}, {&typeid(MapLong), 2},         {&typeid(MapEffectLong), 3},
      {&typeid(MapMiddleLong), 4},     {&typeid(MapMiddle), 16},      {&typeid(MapEffectMiddle), 17},
      {&typeid(StageChip), 26},        {&typeid(MapEffectChip), 31},  {&typeid(SimpleEffect), 51},
      {&typeid(StageChipOver), 52},    {&typeid(ShotEffect), 66},     {&typeid(PlayerEffect), 65},
      {&typeid(ChipAnime), 64},        {&typeid(MapShort), 68},       {&typeid(MapEffectShort), 69},
      {&typeid(TalkTask), 71},         {&typeid(AllDark), 75},        {&typeid(Gauge), 33},
      {&typeid(SubTitle), 72},         {&typeid(Flash), 73}};
  // Stops the test on a mismatch, because the loop indexes both lists by the same number.
  ASSERT_EQ(layerTasks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(typeid(*layerTasks[i]), *expected[i].first) << i;
    // An unchecked cast: it holds only while every layer task derives from ITaskDrawable.
    const auto* drawable = static_cast<const ITaskDrawable*>(layerTasks[i]);
    EXPECT_EQ(drawable->c_layer, expected[i].second) << i;
    const int layer = expected[i].second;
    // The layer number is also the key in the draw index, so a changed c_layer alone would not
    // prove that the task is filed there.
    EXPECT_TRUE(TaskContainerProbe::holds(world.container(), TaskIndexId::Draw, layer, layerTasks[i])) << i;
    EXPECT_EQ(TaskContainerProbe::holds(world.container(), TaskIndexId::Overlap, layer, layerTasks[i]),
              typeid(*layerTasks[i]) == typeid(Gauge))
        << i;
  }
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().talk.id, -1);
}

TEST_F(WorldFrameTest, StageStartClearsTheLastStagesBossState) {
  GameState& state = State();
  // Nonzero leftovers make sure that the zeros below are written by startStage and are not just
  // the fresh state.
  state.stage.timeStopped = 1;
  state.enemy.bossBattleStep = 50;
  state.enemy.shotRemovalRangeFactor = 1;  // a boss of the stage before widened it
  world.startStage();
  EXPECT_EQ(state.stage.timeStopped, 0);
  EXPECT_EQ(state.enemy.bossBattleStep, 0);
  EXPECT_EQ(state.enemy.shotRemovalRangeFactor, 0);
}

TEST_F(WorldFrameTest, LightAndFogAreSetOncePerSetUp) {
  world.startStage();
  EXPECT_EQ(kit.callsStartingWith({"KitSetFogEnable(1)"}).size(), 1u);
  EXPECT_EQ(kit.callsStartingWith({"KitSetFogColor(255, 255, 255)"}).size(), 1u);
  // The prefix stops at the bracket, so any direction counts; the check is that it is set once.
  EXPECT_EQ(kit.callsStartingWith({"KitSetLightDirection("}).size(), 1u);
}

TEST_F(WorldFrameTest, CharacterTwoAsksTwelveWeaponScriptsForTheirParameters) {
  // Must be set before startStage, which makes the weapon shots for this kind.
  State().player.kind = static_cast<PlayerKind>(2);
  world.startStage();
  std::vector<int> kinds;
  world.container().forEach(TaskIndexId::Update, Const::PRIORITY_NONE, [&](ITask& task) {
    if (!task.isPlayerShot()) return;
    auto* script = dynamic_cast<PlayerShotScript*>(&task);
    if (script == nullptr) return;  // the character's own companion shot
    // A weapon shot carries its request map as the script argument, and that is what tells it from
    // the companion shot.
    const moss::Any& request = script->implementation().argument();
    if (moss::as_map(request) == nullptr) return;  // the character's own companion shot
    kinds.push_back(task.c_num);
    EXPECT_EQ(moss::as_map(request)->find_value(moss::make_interned("on_weapon_param_initialized")).to_i(),
              task.c_num);
  });
  // One shot for each weapon number, visited in rising order.
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(WorldFrameTest, OtherCharactersMakeNoWeaponShots) {
  world.startStage();
  int shots = 0;
  // No key means tasks of every priority are visited; each shot adds 1.
  world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) { shots += task.isShot(); });
  EXPECT_EQ(shots, 0);
}

TEST_F(WorldFrameTest, ThePlayerRoutineRunsBeforeTheUpdatePassAndTheStopWordHoldsTheButtons) {
  world.startStage();
  world.runWorldStep();
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().player.record.modeCount, 1);  // READY counts while its image shows
  State().stage.drawValues.stopWord = 1;
  // The step writes its result back into this same array, so all buttons are held down again just
  // before it.
  State().input.buttons.fill(Input::KEY_HOLD);
  world.runWorldStep();
  // The stop word holds every button but OK and CANCEL.
  EXPECT_EQ(State().input.buttons[Input::kStart], Input::KEY_FREE);
  EXPECT_EQ(State().input.buttons[Input::kOk], Input::KEY_HOLD);
  EXPECT_EQ(State().input.buttons[Input::kCancel], Input::KEY_HOLD);
}

TEST_F(WorldFrameTest, ScrollClearIsServedBeforeARestartInTheSameFrameWithoutTheOrdinarySweep) {
  world.startStage();
  auto scrolled = add("scrolled", 10);
  auto kept = add("kept", 10);
  // LogTask is removed on scroll and on restart by default, so both must be switched off for this
  // task to survive.
  kept->removedOnScroll = false;
  kept->removedOnRestart = false;
  world.requestScrollClear();
  world.requestStageRestart();
  log.clear();
  // The scrolled task qualifies for both removals, yet it is disposed of once, and both requests
  // are cleared afterwards.
  world.postUpdate();
  EXPECT_EQ(take("dispose"), (std::vector<std::string>{"scrolled"}));
  EXPECT_TRUE(scrolled->isDead());
  EXPECT_FALSE(kept->isDead());
  EXPECT_FALSE(world.requests().scrollClear);
  EXPECT_FALSE(world.requests().stageRestart);
  // The restart started the stage again: twenty layer tasks and a player anew.
  EXPECT_EQ(tasksAt(TaskIndexId::Update, Const::PRIORITY_NONE).size(), 20u);
}

TEST_F(WorldFrameTest, WorldFrameCounterWrapsToZero) {
  // One more would overflow a signed int, which is undefined in C++, so both counters must go back
  // to 0 instead.
  world.stageData().worldFrame = INT_MAX;
  State().stage.drawValues.animationCounter = INT_MAX;
  world.beginFrame();
  EXPECT_EQ(world.stageData().worldFrame, 0);
  EXPECT_EQ(State().stage.drawValues.animationCounter, 0);
  State().stage.timeStopped = 1;
  world.beginFrame();
  // While time is stopped the animation counter stands still.
  EXPECT_EQ(State().stage.drawValues.animationCounter, 0);
}

TEST_F(WorldFrameTest, EventCodesComeFromLayersFiveToSevenAtOneThousandAndAbove) {
  loadEmptyMap(30, 20);
  struct Case {
    int layer;
    int value;
    std::vector<int> codes;
  };
  // The code is the cell value divided by 1000, rounded down: 3042 gives 3 and 2999 gives 2. 999
  // is too small, and 5000 is ignored because it lies on layer 4.
  const std::vector<Case> cases = {{6, 3042, {3}}, {5, 1000, {1}}, {7, 2999, {2}}, {6, 999, {}}, {4, 5000, {}}};
  for (const Case& c : cases) {
    // Each case writes to a layer of its own, so without this the cell of the case before would be
    // reported too.
    world.stageMap().memory().clear();
    setCell(c.layer, 3, 4, c.value);
    std::vector<int> codes;
    world.forEachEventCell([&](int code, int column, int row) {
      codes.push_back(code);
      EXPECT_EQ(column, 3);
      EXPECT_EQ(row, 4);
    });
    EXPECT_EQ(codes, c.codes) << c.layer << " " << c.value;
  }
}

TEST_F(WorldFrameTest, EventWalkVisitsTheCellsInViewColumnByColumnAndReadsTheMapAgainAfterAnAction) {
  using Visit = std::array<int, 3>;  // code, column, row
  // At scroll 0 the view holds columns 0-17 and rows 0-13.
  const auto walk = [&](const std::function<void(int code)>& act) {
    std::vector<Visit> seen;
    world.forEachEventCell([&](int code, int column, int row) {
      // The visit is recorded before the action runs, and the action runs inside the walk, so it
      // can change the map that is being walked.
      seen.push_back({code, column, row});
      act(code);
    });
    return seen;
  };
  loadEmptyMap(30, 20);
  setCell(5, 0, 0, 1000);
  setCell(6, 17, 13, 2000);
  // Column 18 and, on the next line, row 14 are the first ones past the view, so codes 3 and 4
  // must not appear.
  setCell(5, 18, 0, 3000);
  setCell(5, 0, 14, 4000);
  // A cell an action writes further on is found.
  EXPECT_EQ(walk([&](int code) {
              // The walk is at column 0 when this writes code 9 into column 5, which is still
              // ahead.
              if (code == 1) setCell(7, 5, 2, 9000);
            }),
            (std::vector<Visit>{{1, 0, 0}, {9, 5, 2}, {2, 17, 13}}));
  // A map an action makes smaller is walked within its new size.
  world.stageMap().memory().clear();
  setCell(5, 0, 0, 1000);
  setCell(6, 17, 13, 2000);
  EXPECT_EQ(walk([&](int code) {
              // The new map is 4 x 4 and empty, so column 17 no longer exists and code 2 is never
              // reached.
              if (code == 1) loadEmptyMap(4, 4);
            }),
            (std::vector<Visit>{{1, 0, 0}}));
}

TEST_F(WorldFrameTest, DemoWorldWallsRowEightForTheGetScene) {
  world.startDemoWorld();
  world.makeDemoFloor();
  EXPECT_EQ(State().stage.gameMode, GameMode::EntryFall);
  // The wall covers columns 0 to 19 of row 8; column 20 and the row above read 0.
  EXPECT_EQ(world.stageMap().attributeAt(world.stageData().header, 0, 8), 1);
  EXPECT_EQ(world.stageMap().attributeAt(world.stageData().header, 19, 8), 1);
  EXPECT_EQ(world.stageMap().attributeAt(world.stageData().header, 20, 8), 0);
  EXPECT_EQ(world.stageMap().attributeAt(world.stageData().header, 0, 7), 0);
}

// ---- layer draw states ------------------------------------------------

struct LayerCase {
  const char* name;
  // Indices into the 100 stage property bytes, each set to 1 for the case.
  std::vector<int> flags;
  std::array<int, 2> longWaves;
  bool bossWave;
  std::array<bool, 6> expectedFlags;
  // Which wave record the remaining fields are compared with.
  int record;
  float speed;
  int amplitude;
  int extra;
  int firstRow;
  int lastRow;
};

class LayerDrawStatesTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerDrawStatesTest, WritesTheWordsTheStagePropertiesAskFor) {
  const LayerCase& c = GetParam();
  std::array<std::uint8_t, 100> properties{};
  for (int flag : c.flags) properties[static_cast<std::size_t>(flag)] = 1;
  World::LayerDrawStates states;
  // Starts with every flag on, so an expected false proves that the set-up writes all six and does
  // not just switch some on.
  states.flags.fill(true);
  World::SetUpLayerDrawStates(properties, c.longWaves, c.bossWave, states);
  EXPECT_EQ(states.flags, c.expectedFlags);
  const Draw::WaveRecord& r = states.records[static_cast<std::size_t>(c.record)];
  EXPECT_FLOAT_EQ(r.speed, c.speed);
  EXPECT_EQ(r.baseAmplitude, c.amplitude);
  EXPECT_EQ(r.extraAmplitude, c.extra);
  EXPECT_EQ(r.firstRow, c.firstRow);
  EXPECT_EQ(r.lastRow, c.lastRow);
}

constexpr std::array<bool, 6> kLong0 = {true, false, false, false, false, false};
constexpr std::array<bool, 6> kLongMiddle0 = {true, false, true, false, false, false};
constexpr std::array<bool, 6> kNone = {};

// Each row names the properties set and the words expected in record 0. Flag 75 gives speed 20 and
// amplitude 20, or 150 and 60 with a boss wave. In "later", 27 replaces the speed and rows of 41,
// but the third flag that 41 switched on stays. The order of the list has no effect, as all bytes
// are set before the one call. The name becomes part of the test name, so it must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerDrawStatesTest,
    ::testing::Values(LayerCase{"none", {}, {0, 0}, false, kNone, 0, 0.0f, 0, 0, -1, -1},
                      LayerCase{"flag41", {41}, {0, 0}, false, kLongMiddle0, 0, 50.0f, 0, 4, 140, 480},
                      LayerCase{"flag27", {27}, {0, 0}, false, kLong0, 0, 200.0f, 1, 4, 32, 96},
                      LayerCase{"flag75", {75}, {0, 0}, false, kLong0, 0, 20.0f, 20, 0, -1, -1},
                      LayerCase{"flag75boss", {75}, {0, 0}, true, kLong0, 0, 150.0f, 60, 0, -1, -1},
                      LayerCase{"wave", {}, {7, 0}, false, kLong0, 0, 0.0f, 0, 7, -1, 0},
                      // 27 comes after 41 and 75 and overwrites what they wrote.
                      LayerCase{"later", {41, 75, 27}, {0, 0}, false, kLongMiddle0, 0, 200.0f, 1, 4, 32, 96}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- character 2's weapon records --------------------------------------

class WeaponParametersTest : public ::testing::Test {
 protected:
  // The maps and keys these tests build are script values, and this fixture has no world to bring
  // the script environment with it.
  ScriptManager scripts;
};

TEST_F(WeaponParametersTest, ChargeCostAndThresholdBothComeFromChargeConsum) {
  moss::AnyRef parameters = moss::make_map();
  moss::as_map(parameters)->insert(moss::make_interned("charge_consum"), moss::Any(2.5f));
  moss::as_map(parameters)->insert(moss::make_interned("maxblid"), moss::Any(3));
  WeaponRecord record;
  // A value left from before shows that a missing key overwrites the field with 0 and does not
  // keep it.
  record.consum = 9.0f;
  World::FillWeaponRecord(4, parameters, record);
  EXPECT_FLOAT_EQ(record.charge_consum, 2.5f);
  // The cost 2.5 is cut to a whole number of frames.
  EXPECT_EQ(record.chargeFrames, 2);
  EXPECT_FLOAT_EQ(record.consum, 0.0f);  // missing reads 0
  EXPECT_EQ(record.maxblid, 3);
}

TEST_F(WeaponParametersTest, ParametersThatAreNoMapKeepTheRecord) {
  // Neither null nor a number is a map, so the whole record stays as it was, unlike a map that
  // lacks a key.
  for (const moss::Any& notAMap : {moss::null_value(), moss::Any(5)}) {
    WeaponRecord record;
    record.chargeFrames = 7;
    record.maxblid = 7;
    record.charge_consum = 1.5;
    World::FillWeaponRecord(1, notAMap, record);
    EXPECT_EQ(record.chargeFrames, 7);
    EXPECT_EQ(record.maxblid, 7);
    EXPECT_DOUBLE_EQ(record.charge_consum, 1.5);
  }
}

TEST_F(WeaponParametersTest, NumbersThatAreNotFiniteReadZeroAndIntegersSaturate) {
  moss::AnyRef parameters = moss::make_map();
  moss::as_map(parameters)->insert(moss::make_interned("charge_consum"), moss::Any(std::numeric_limits<float>::infinity()));
  moss::as_map(parameters)->insert(moss::make_interned("consum"), moss::Any(std::numeric_limits<float>::quiet_NaN()));
  moss::as_map(parameters)->insert(moss::make_interned("maxblid"), moss::Any(1e20f));
  WeaponRecord record;
  World::FillWeaponRecord(2, parameters, record);
  EXPECT_EQ(record.charge_consum, 0.0);
  EXPECT_EQ(record.consum, 0.0);
  // The frames come from the raw infinity, not from the cost already replaced by 0, which would
  // give 0 frames.
  EXPECT_EQ(record.chargeFrames, std::numeric_limits<int>::max());
  // 1e20 is finite but too large for an int, so it stops at the largest one.
  EXPECT_EQ(record.maxblid, std::numeric_limits<int>::max());
}

TEST_F(WeaponParametersTest, AChargeCostOfSevenAndAHalfGivesSevenChargeFrames) {
  moss::AnyRef parameters = moss::make_map();
  moss::as_map(parameters)->insert(moss::make_interned("charge_consum"), moss::Any(7.5f));
  WeaponRecord record;
  World::FillWeaponRecord(3, parameters, record);
  EXPECT_DOUBLE_EQ(record.charge_consum, 7.5);
  // Cut, not rounded: rounding 7.5 would give 8, whereas the 2.5 used above gives 2 under
  // round-half-to-even as well.
  EXPECT_EQ(record.chargeFrames, 7);
}

TEST_F(WeaponParametersTest, EachRequestIsAFreshMapNamingItsWeapon) {
  moss::AnyRef first = World::WeaponParameterRequest(3);
  moss::AnyRef second = World::WeaponParameterRequest(3);
  // Both maps are held at the same time, so different addresses do mean two separate maps.
  EXPECT_NE(moss::as_map(first), moss::as_map(second));
  EXPECT_EQ(moss::as_map(first)->find_value(moss::make_interned("on_weapon_param_initialized")).to_i(), 3);
}

}  // namespace
}  // namespace YMB
