// Creation operations and their argument orders, the shot factories, the
// map object ids and spawning from the object layer.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

#include "WorldFixture.h"
#include "effect/BgScript.h"
#include "effect/ParticleStatic.h"
#include "enemy/EnemyScript.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "player/shot/PlayerShotScript.h"
#include "script/runtime/values/Map.h"
#include "player/item/ItemTask.h"
#include "player/PlayerTask.h"
#include "world/frame/MapObjectId.h"
#include "support/TaskContainerProbe.h"

namespace YMB {

// What an item was made with, which the game keeps to itself: the map cell it
// came from and whether it is a room item (kept far from the view).
struct ItemTaskProbe {
  static int cellId(const ItemTask& item) { return item.cellId_; }
  static bool keepsFar(const ItemTask& item) { return item.farKeep_; }
};

namespace {

using Testing::WorldFixture;
using World::MapObjectKind;

// Builds a blank map in the world's own stage data, plants values in its cells and reads the live
// enemies and items back as tuples, so a test can state a whole spawn result, order included, in
// one expectation.
class TaskCreationTest : public WorldFixture {
 protected:
  // Sets the header's size along with the allocation because setCell takes its row stride from the
  // header; the two must agree. The allocation takes the height first, then the width.
  void loadEmptyMap(int width, int height) {
    world.stageData().header.width = width;
    world.stageData().header.height = height;
    world.stageMap().memory().allocateMapMemory(height, width);
    world.stageMap().memory().clear();
  }
  // Cells lie row after row: in a map 100 wide, column 10 of row 5 is index 5 * 100 + 10 = 510.
  // Nothing checks the bounds, so loadEmptyMap has to come first and the column must stay below
  // the width.
  void setCell(int layer, int column, int row, int value) {
    world.stageMap().memory().layerData(layer)[row * world.stageData().header.width + column] = value;
  }
  // (kind, facing, cell id, x, y, room flag) of every live enemy and item.
  using Spawn = std::tuple<int, int, int, int, int, bool>;
  // Walks the update index over every priority, so the result keeps the order of that index. Dead
  // tasks are passed over even while they still wait for a sweep.
  std::vector<Spawn> spawned() {
    std::vector<Spawn> spawns;
    world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
      if (task.isDead() || !(task.isEnemy() || task.isItem())) return;
      if (auto* enemy = dynamic_cast<EnemyScript*>(&task)) {
        spawns.emplace_back(enemy->c_num, enemy->sprite.way, enemy->fields.id, enemy->sprite.x, enemy->sprite.y,
                            enemy->fields.roomF);
        return;
      }
      if (const auto* item = dynamic_cast<const ItemTask*>(&task)) {
        // Items move from their first update on: their kind and cell tell them apart.
        spawns.emplace_back(item->c_num, 0, ItemTaskProbe::cellId(*item), -1, -1, ItemTaskProbe::keepsFar(*item));
        return;
      }
      // Reached only when both casts above failed. The failure is not fatal, so the walk goes on
      // and the test still compares the rest.
      ADD_FAILURE() << "an enemy or item of no known class: kind " << task.c_num;
    });
    return spawns;
  }
};

TEST_F(TaskCreationTest, StaticShotsUpdateAtTheirPriorityScriptShotsAtTheDefaultWithTheirArgument) {
  // The 5 is the update priority, which the index check below confirms. The cast gives null for a
  // shot of another class, and the assertion then stops the test before the pointer is used.
  auto* fixed = dynamic_cast<EnemyShotStatic*>(world.createEnemyShot(7, {10, 20}, Facing::Right, 5, {}));
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(TaskContainerProbe::holds(world.container(), TaskIndexId::Update, 5, fixed));
  EXPECT_TRUE(fixed->implementation().argument().is_null());
  // Set up inside the creation: centred on the point, then one step of 4.5.
  EXPECT_EQ(fixed->c_status, 1);
  // Centring takes 16 off the point: 10 - 16 = -6, and -6 + 4.5 = -1.5. Rounding down would give
  // -2 instead.
  EXPECT_EQ(fixed->sprite.x, -1);  // -6 + 4.5, truncated towards zero
  EXPECT_EQ(fixed->sprite.y, 20 - 16 + 2);  // vy 2
  EXPECT_EQ(fixed->sprite.way, 1);

  // A map made here, so that the shot can be checked to carry this very map and not an equal one.
  moss::AnyRef argument = moss::make_map();
  auto* script =
      dynamic_cast<PlayerShotScript*>(world.createPlayerShotScript(8, {30, 40}, Facing::Right, {}, argument));
  ASSERT_NE(script, nullptr);
  // This creation takes no priority, hence the default one.
  EXPECT_TRUE(TaskContainerProbe::holds(world.container(), TaskIndexId::Update, Const::PRIORITY_NONE, script));
  EXPECT_EQ(moss::as_map(script->implementation().argument()), moss::as_map(argument));
  // Unlike the static shot above, the script shot stays exactly on its creation point: neither
  // centred nor moved by a first step.
  EXPECT_EQ(script->sprite.x, 30);
  EXPECT_EQ(script->sprite.y, 40);
  EXPECT_EQ(script->sprite.way, 1);
}

constexpr int kPlayerLayer = Const::LAYER_PLAYER;

TEST_F(TaskCreationTest, ThePlayerForDisplayIsOnlyDrawnAndBecomesTheWorldsPlayer) {
  ITask* shown = world.spawner().addPlayerForDisplay(1);
  ASSERT_NE(dynamic_cast<PcOmbreaTask*>(shown), nullptr);
  EXPECT_EQ(world.player(), shown);
  TaskContainer& tasks = world.container();
  // The overlap index alone holds the figure: it gets drawn, but neither the update walk nor the
  // ordinary draw walk reaches it.
  EXPECT_TRUE(TaskContainerProbe::holds(tasks, TaskIndexId::Overlap, kPlayerLayer, shown));
  EXPECT_FALSE(TaskContainerProbe::holds(tasks, TaskIndexId::Update, shown->c_priority, shown));
  EXPECT_FALSE(TaskContainerProbe::holds(tasks, TaskIndexId::Draw, kPlayerLayer, shown));
  // Never attached: character 2's companion shot is not made either.
  world.spawner().addPlayerForDisplay(2);
  // An empty update index covers both display players at once, and any companion shot too.
  EXPECT_EQ(TaskContainerProbe::size(tasks, TaskIndexId::Update), 0u);
}

TEST_F(TaskCreationTest, TheDemoFigureIsUpdatedAndDrawnButNoWallTestWalksIt) {
  ITask* figure = world.spawner().addDemoPlayerEvent();
  ASSERT_NE(dynamic_cast<DemoPlayerEvent*>(figure), nullptr);
  EXPECT_EQ(world.demoPlayer(), figure);
  EXPECT_EQ(figure->c_priority, 22);
  TaskContainer& tasks = world.container();
  // The reverse of the display player: in the update and draw indexes, and absent from the overlap
  // index.
  EXPECT_TRUE(TaskContainerProbe::holds(tasks, TaskIndexId::Update, 22, figure));
  EXPECT_TRUE(TaskContainerProbe::holds(tasks, TaskIndexId::Draw, kPlayerLayer, figure));
  EXPECT_FALSE(TaskContainerProbe::holds(tasks, TaskIndexId::WallFree, 22, figure));
  EXPECT_FALSE(TaskContainerProbe::holds(tasks, TaskIndexId::Overlap, kPlayerLayer, figure));
}

TEST_F(TaskCreationTest, TheShotRegistrySkipsDeadAndNegativeShotsWithoutAskingThePredicate) {
  ShotRegistry set;
  int asked = 0;
  // Accepts every task it is asked about and counts the questions, so a null answer together with
  // a count of 0 proves the shot was skipped before the predicate ran.
  const auto predicate = [&](ITask&) { return ++asked > 0; };
  EXPECT_EQ(set.findLive(predicate), nullptr);
  // The -1 is the shot's own kind, not its registry key; it is registered under the ordinary key 0
  // below.
  ITask* negative = world.createPlayerShot(-1, {0, 0}, Facing::Left, 22, {});
  ITask* dead = world.createPlayerShot(3, {0, 0}, Facing::Left, 22, {});
  dead->kill(world);
  set.registerShot(0, negative);
  set.registerShot(1, dead);
  EXPECT_EQ(set.findLive(predicate), nullptr);
  EXPECT_EQ(asked, 0);
  ITask* live = world.createPlayerShot(4, {0, 0}, Facing::Left, 22, {});
  set.registerShot(2, live);
  EXPECT_EQ(set.findLive(predicate), live);
  // One question in all: the two shots under the lower keys were again passed over unasked.
  EXPECT_EQ(asked, 1);
}

TEST_F(TaskCreationTest, FireEffectsMakesTwoOfTheFirstHalfThenThreeAtParticlePriority) {
  // Five particles with parameter 6. Half of 5 in whole numbers is 2, so two carry half 0 and the
  // other three half 1.
  world.fireEffects(9, {1, 2}, 5, 6, TaskParent{});
  std::vector<int> halves;
  // Only the particle priority is walked, so particles filed elsewhere would leave the list short.
  // The reference cast throws if a task there is of another class.
  world.container().forEach(TaskIndexId::Update, Const::PRIORITY_PARTICLE, [&](ITask& task) {
    auto& particle = dynamic_cast<ParticleStatic&>(task);
    halves.push_back(particle.c_half);
    EXPECT_EQ(particle.sprite.way, 0);
    EXPECT_EQ(particle.c_param, 6);
  });
  EXPECT_EQ(halves, (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST_F(TaskCreationTest, SplashesFiredEveryFrameFadeOutSoTheyDoNotPileUp) {
  const auto live = [&] {
    int count = 0;
    // The bool adds 0 or 1 for each task, particles of every priority included.
    world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) { count += task.isParticle(); });
    return count;
  };
  // A drop rises for at most 8 frames, then fades by 0.03 a frame while it falls.
  constexpr int kLife = 8 + 34;
  // Ten drops a frame for 126 frames make 1260 in all. If none outlives 42 frames, at most 420 are
  // alive at once, which is the bound checked each frame.
  for (int frame = 0; frame < 3 * kLife; ++frame) {
    world.fireEffects(19, {100, 100}, 10, 1, TaskParent{});
    world.runWorldStep();
    EXPECT_LE(live(), 10 * kLife) << "frame " << frame;
  }
  // One more lifetime with nothing fired: even the drops of the last frame must be gone by its
  // end.
  for (int frame = 0; frame < kLife; ++frame) world.runWorldStep();
  EXPECT_EQ(live(), 0);
}

TEST_F(TaskCreationTest, FireEffectOldFacesZeroAtTheDefaultPriorityWhateverItsWay) {
  // Asks for facing right on purpose, so that the 0 found below cannot simply be the value passed
  // in.
  ITask* effect = world.fireEffectOld(3, {0, 0}, Facing::Right, {}, 7);
  EXPECT_EQ(dynamic_cast<ParticleStatic&>(*effect).sprite.way, 0);
  EXPECT_EQ(effect->c_priority, Const::PRIORITY_NONE);
}

TEST_F(TaskCreationTest, CharacterTwoShotKindFiveIsAScriptShotAtTheGunOfAWidePlayer) {
  State().player.kind = static_cast<PlayerKind>(2);
  // The width matters for the gun's place: 68 facing right and 28 facing left add up to these 96.
  State().player.record.width = 96;
  auto* shot = dynamic_cast<PlayerShotScript*>(world.createPlayerShot(5, {0, 0}, Facing::Right, 3, {}));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->sprite.x, 68);
  EXPECT_EQ(shot->sprite.y, 72);
  EXPECT_EQ(shot->c_priority, Const::PRIORITY_NONE);  // the priority argument is not used
  EXPECT_NE(moss::as_map(shot->implementation().argument()), nullptr);
  auto* left = dynamic_cast<PlayerShotScript*>(world.createPlayerShot(5, {0, 0}, Facing::Left, 3, {}));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->sprite.x, 28);
  // Another kind for the same character takes the ordinary path and keeps the priority it was
  // given.
  ITask* plain = world.createPlayerShot(4, {0, 0}, Facing::Right, 3, {});
  EXPECT_EQ(plain->c_priority, 3);
}

TEST_F(TaskCreationTest, CreationsWithoutArgumentGetMapsNoScriptHasSeen) {
  // Two creations with equal arguments. If they shared one default map, what one script stored in
  // it would show up in the other.
  auto* first = dynamic_cast<BgScript*>(world.createBgScriptAtCell(5, {1, 2}));
  auto* second = dynamic_cast<BgScript*>(world.createBgScriptAtCell(5, {1, 2}));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(moss::as_map(first->implementation().argument()), moss::as_map(second->implementation().argument()));
  // Cells are 32 pixels wide and high, so cell (1, 2) lies at (32, 64).
  EXPECT_EQ(first->sprite.x, 32);
  EXPECT_EQ(first->sprite.y, 64);
}

// One map value and what it must decode to. The parameter is -1 where the value carries none, and
// the room flag goes with a negative value.
struct IdCase {
  int value;
  MapObjectKind kind;
  int id;
  int way;
  int parameter;
  bool room;
};

TEST(MapObjectIdTest, DecodesEveryRange) {
  // Where a facing is packed in, it is the last digit: 30015 is 30010 with way 5, while 1905 stays
  // whole. 123456789 splits into 123000000 and the parameter 456789. INT_MIN is the hard case: its
  // magnitude 2147483648 does not fit an int, yet it must come out as 2147483640 with way 8.
  const IdCase cases[] = {
      {30015, MapObjectKind::ScriptEnemy, 30010, 5, -1, false},
      {123456789, MapObjectKind::ScriptEnemy, 123000000, 0, 456789, false},
      {1905, MapObjectKind::Enemy, 1905, 0, -1, false},
      {2105, MapObjectKind::Enemy, 2100, 5, -1, false},
      {-150, MapObjectKind::Item, 150, 0, -1, true},
      {5, MapObjectKind::Item, 5, 0, -1, false},
      {0, MapObjectKind::None, 0, 0, -1, false},
      {INT_MIN, MapObjectKind::Enemy, 2147483640, 8, -1, true},
      {INT_MAX, MapObjectKind::Enemy, 2147483640, 7, -1, false},
  };
  for (const IdCase& c : cases) {
    // Each check prints the map value, since all rows share this one test.
    const World::MapObject object = World::DecodeMapObject(c.value);
    EXPECT_EQ(object.kind, c.kind) << c.value;
    EXPECT_EQ(object.id, c.id) << c.value;
    EXPECT_EQ(object.way, c.way) << c.value;
    EXPECT_EQ(object.parameter, c.parameter) << c.value;
    EXPECT_EQ(object.roomFlag, c.room) << c.value;
  }
}

TEST_F(TaskCreationTest, TheWindowSpawnsOnceWhileTheEnemyLivesAndAgainAfterItGoes) {
  loadEmptyMap(100, 17);
  // A built-in platform placed with code 5: half a cell left, facing right.
  setCell(3, 10, 5, 3905);
  setCell(3, 12, 5, 160);
  world.spawner().spawnMapObjects();
  // The cell id is row * 10000 + column: row 5, column 10 gives 50010. The platform's x is 10 * 32
  // - 16 = 304 and its y is 5 * 32 = 160.
  EXPECT_EQ(spawned(), (std::vector<Spawn>{{3900, 1, 50010, 304, 160, false}, {160, 0, 50012, -1, -1, false}}));
  // Scrolled far away and back: still the same two.
  State().stage.drawValues.scrollX = -3000;
  world.spawner().spawnMapObjects();
  State().stage.drawValues.scrollX = 0;
  world.spawner().spawnMapObjects();
  EXPECT_EQ(spawned().size(), 2u);
  // Only the platform is killed; the item stays alive and its cell stays taken.
  world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
    if (task.isEnemy()) task.kill(world);
  });
  world.container().sweep();
  world.spawner().spawnMapObjects();
  // The surviving item and a new platform. A cell still marked would leave 1, and an item spawned
  // twice would make 3.
  EXPECT_EQ(spawned().size(), 2u);
}

TEST_F(TaskCreationTest, TheWindowOverAMapSmallerThanItSpawnsTheMapsCellsColumnByColumn) {
  // The window reaches 20 columns left of the view and 17 rows down: past
  // every edge of this map when the view is at its origin.
  loadEmptyMap(30, 6);
  // The cells are planted out of order, so the order of the result can only come from the
  // spawner's own walk. Columns 22 and 29 lie just beyond the window while the view is at its
  // origin.
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{{21, 0}, {0, 5}, {0, 0}, {22, 3}, {29, 5}})
    setCell(3, column, row, 160);
  world.spawner().spawnMapObjects();
  EXPECT_EQ(spawned(), (std::vector<Spawn>{{160, 0, 0, -1, -1, false}, {160, 0, 50000, -1, -1, false},
                                            {160, 0, 21, -1, -1, false}}));
  // The view 23 columns on: the window starts at column 3 and ends past the map.
  State().stage.drawValues.scrollX = -23 * 32;
  // Columns 22 and 29 are now inside the window and join at the end of the list. Column 21 is
  // inside too, but has spawned already and is not repeated.
  world.spawner().spawnMapObjects();
  EXPECT_EQ(spawned(), (std::vector<Spawn>{{160, 0, 0, -1, -1, false}, {160, 0, 50000, -1, -1, false},
                                            {160, 0, 21, -1, -1, false}, {160, 0, 30022, -1, -1, false},
                                            {160, 0, 50029, -1, -1, false}}));
  // Scrolled up past the map's top: the window's rows start inside it.
  State().stage.drawValues.scrollX = 0;
  State().stage.drawValues.scrollY = 3 * 32;
  world.spawner().spawnMapObjects();
  // All five cells have spawned by now, so a sixth task could only come from a row read outside
  // the map.
  EXPECT_EQ(spawned().size(), 5u);
}

TEST_F(TaskCreationTest, NothingSpawnsUnderTheStopWordOrInTheShutterModes) {
  loadEmptyMap(30, 17);
  setCell(3, 3, 3, 160);
  world.startStage();
  for (GameMode mode : {GameMode::ShutterPassage, GameMode::ShutterUp}) {
    State().stage.gameMode = mode;
    // Goes through the whole world step, as the tests that call the spawner directly do not show
    // these gates.
    world.runWorldStep();
    EXPECT_TRUE(spawned().empty()) << mode;
  }
  State().stage.gameMode = GameMode::Play;
  // The mode is back to Play first, so that the stop word alone holds the spawn back.
  State().stage.drawValues.stopWord = 1;
  world.runWorldStep();
  EXPECT_TRUE(spawned().empty());
  State().stage.drawValues.stopWord = 0;
  world.runWorldStep();
  // The same cell spawns once both gates are open, which shows that the earlier empty results were
  // not due to a badly placed object.
  EXPECT_EQ(spawned().size(), 1u);
}

TEST_F(TaskCreationTest, RoomObjectsComeWithTheRoomAndStopAtAScrollStop) {
  loadEmptyMap(80, 17);
  // Both values are negative, which marks room objects: one before the scroll stop at column 40
  // and one behind it.
  setCell(3, 25, 4, -160);
  setCell(3, 45, 4, -30013);
  setCell(0, 40, 0, 100);  // a scroll stop between the two, in the row the search tests
  world.spawner().spawnMapObjects();
  EXPECT_TRUE(spawned().empty());  // negative values never spawn with the window
  world.spawnMapItemsAround(640, 0);  // the room from column 20
  // 640 / 32 = 20 is the first column searched. The object at column 25, row 4 has cell id 40025;
  // the search ends before column 45.
  EXPECT_EQ(spawned(), (std::vector<Spawn>{{160, 0, 40025, -1, -1, true}}));
}

TEST_F(TaskCreationTest, ARoomSearchFarOutsideAnyMapFindsNothing) {
  loadEmptyMap(30, 17);
  setCell(3, 2, 2, -160);
  // Three thousand million is more than an int can hold, and converting such a double to int
  // directly is undefined in C++. The search has to cope with it on either side of the map.
  world.spawnMapItemsAround(3.0e9, 0);
  world.spawnMapItemsAround(-3.0e9, -3.0e9);
  EXPECT_TRUE(spawned().empty());
  world.spawnMapItemsAround(0, 0);
  // The object is there to be found from the origin, so the far searches came back empty because
  // of where they looked.
  EXPECT_EQ(spawned().size(), 1u);
}

}  // namespace
}  // namespace YMB
