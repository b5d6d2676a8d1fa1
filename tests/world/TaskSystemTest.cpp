// The world object: its faces, the task queries, the player-shot registry
// and the firing gate, the room transition step, requests and draw states.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/StageData.h"
#include "app/state/GameState.h"
#include "player/ITaskNPC.h"
#include "support/TaskContainerProbe.h"

namespace YMB::Testing {
namespace {

using Names = std::vector<std::string>;
using TaskSystemTest = WorldFixture;

// A 64 x 64 figure at (0, 0) whose hit box lies in its left quarter while it
// faces left, so facing right moves the box to the right quarter.
class HitSearchNpc final : public ITaskNPC {
 public:
  // Only the draw layer varies between uses. The position stays at (0, 0), which lets the tests
  // give their rectangles in the figure's own coordinates.
  explicit HitSearchNpc(int layer) : ITaskNPC({}, 10, 0, layer, 0, 0, 0) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
    // The pair of x edges comes first, then the pair of y edges: 0 to 16 across and 0 to 64 down.
    // Facing right mirrors this within the width of 64, to 64 - 16 = 48 up to 64.
    setHitRect(0, 16, 0, 64);
  }
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

// A task without a box: keyed at draw layer 0.
class BareSearchTask final : public ITask {
 public:
  BareSearchTask() : ITask(10, 0) {}
  void update(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  bool isDrawable() const override { return false; }
  int drawLayer() const override { return 0; }
};

TEST_F(TaskSystemTest, EveryFaceIsTheSameWorld) {
  ICtx& ctx = world;
  // Comparing addresses, not contents: each face must reach the one stage data object, not a copy
  // with equal values.
  EXPECT_EQ(&ctx.drawContext().stageData(), &world.stageData());
  EXPECT_EQ(&ctx.enemyContext().stageData(), &world.stageData());
  EXPECT_EQ(&ctx.enemyShotContext().stageData(), &world.stageData());
  EXPECT_EQ(&ctx.playerShotContext().stageData(), &world.stageData());
  EXPECT_EQ(&ctx.itemContext().stageData(), &world.stageData());
  EXPECT_EQ(&ctx.particleContext().stageData(), &world.stageData());
  EXPECT_EQ(&ctx.playerContext().stageData(), &world.stageData());
  // Every face is the world object itself (whatever the face's place in it).
  void* const whole = static_cast<void*>(&world);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.drawContext()), whole);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.enemyContext()), whole);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.enemyShotContext()), whole);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.playerShotContext()), whole);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.itemContext()), whole);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.particleContext()), whole);
  EXPECT_EQ(dynamic_cast<void*>(&ctx.playerContext()), whole);
  // Casting a face back to the concrete world works as well, from a type that knows nothing of it.
  EXPECT_EQ(dynamic_cast<TaskSystem::Impl*>(&ctx.drawContext()), &world);
}

TEST_F(TaskSystemTest, StartsWithTheStageDefaultsAndPlainWaveRecords) {
  // The number is set before the world is built because the constructor reads it: 7 becomes the
  // three digits in "stage007". The fixture's own world already exists, so a new one is needed.
  State().stage.number = 7;
  TaskSystem fresh;
  TaskSystem::Impl& w = fresh.impl();
  const StageData& data = w.stageData();
  EXPECT_EQ(data.bgmBaseName, "stage007");
  EXPECT_EQ(data.header.width, 22);
  EXPECT_EQ(data.header.height, 17);
  EXPECT_EQ(data.header.startX, -32);
  EXPECT_EQ(data.header.startY, -96);
  EXPECT_EQ(data.quakeCounter, -1);
  EXPECT_EQ(data.worldFrame, 0);
  // Both layer records and the subtitle's must start with the same values, so one set of checks
  // serves all three.
  for (Draw::WaveRecord* record : {&w.layerDrawState(0), &w.layerDrawState(1), &w.subtitleState()}) {
    EXPECT_EQ(record->enabled, 0);
    EXPECT_EQ(record->baseAmplitude, 0);
    EXPECT_EQ(record->extraAmplitude, 0);
    EXPECT_FLOAT_EQ(record->frequency, 1.0f);
    EXPECT_EQ(record->bandHeight, 10);
    EXPECT_FLOAT_EQ(record->speed, 0.0f);
    EXPECT_EQ(record->firstRow, -1);
    EXPECT_EQ(record->lastRow, -1);
    EXPECT_EQ(record->alternate, 0);
    EXPECT_FLOAT_EQ(record->phase, 0.0f);
  }
}

TEST_F(TaskSystemTest, FindNeverAnswersItsCallerButFirstTaskCan) {
  // Two tasks with the same priority but different layers: a search by priority sees both, a
  // search by layer only one.
  auto a = add("a", 22, 40);
  auto b = add("b", 22, 41);
  auto any = [](ITask&) { return true; };
  // The predicate accepts everything, so it is the last argument alone that keeps the caller out
  // of the answer.
  EXPECT_EQ(world.container().find(TaskIndexId::Update, std::nullopt, any, a.get()), b.get());
  EXPECT_EQ(world.container().find(TaskIndexId::Update, std::nullopt, any, b.get()), a.get());
  EXPECT_EQ(world.findTaskByPriority(22, any, a.get()), b.get());
  // Layer 40 holds nothing but the caller, and with the caller left out there is no answer.
  EXPECT_EQ(world.findTaskByLayer(40, any, a.get()), nullptr);
  EXPECT_EQ(world.findTaskByLayer(41, any, a.get()), b.get());
  // This query takes no caller to leave out, so a task that asks it may get itself back.
  EXPECT_EQ(world.firstTaskByPriority(22), a.get());
  EXPECT_EQ(world.firstTaskByLayer(41), b.get());
  EXPECT_EQ(world.firstTaskByPriority(5), nullptr);

  Names seen;
  // The cast is unchecked and relies on every task here being a LogTask made by the fixture.
  world.forEachTask([&](ITask& task) { seen.push_back(static_cast<LogTask&>(task).name()); }, a.get());
  EXPECT_EQ(seen, (Names{"b"}));
  // Killed but not yet swept: the searches have to pass over the task although it has not been
  // removed by a sweep.
  b->kill(world);
  EXPECT_EQ(world.container().find(TaskIndexId::Update, std::nullopt, any, a.get()), nullptr);
  EXPECT_EQ(world.firstTaskByPriority(22), a.get());
}

TEST_F(TaskSystemTest, HitSearchAsksOnlyLiveOverlappingTasksOfTheLayerInOrder) {
  // LogTasks' boxes are 100..132 both ways.
  auto self = add("self", 22, 59);
  auto far = add("far", 22, 59);
  // Moves the box to 300..332, well clear of the rectangle below.
  far->sprite.x = 300;
  auto dead = add("dead", 22, 59);
  add("first", 22, 59);
  auto second = add("second", 22, 59);
  add("otherLayer", 22, 60);
  dead->kill(world);
  Names asked;
  // Notes each task it is asked about before answering, so the list shows which tasks passed the
  // other tests. Refusing "first" also shows that the search goes on after a no.
  auto record = [&asked](ITask& task) {
    asked.push_back(static_cast<LogTask&>(task).name());
    return static_cast<LogTask&>(task).name() == "second";
  };
  const Square rect{120, 120, 140, 140};
  // The rectangle's 120..140 meets the boxes' 100..132 on both axes. The caller, the far task, the
  // dead one and the one on another layer must all drop out before the predicate is asked.
  EXPECT_EQ(world.findHitByLayer(59, rect, record, self.get()), second.get());
  EXPECT_EQ(asked, (Names{"first", "second"}));
  // Edges only shared do not overlap.
  asked.clear();
  // The rectangle begins at x 132, exactly where the boxes end.
  EXPECT_EQ(world.findHitByLayer(59, {132, 100, 140, 132}, record, self.get()), nullptr);
  EXPECT_TRUE(asked.empty());
}

TEST_F(TaskSystemTest, HitSearchUsesTheMirroredHitBoxAndPassesTasksWithoutABox) {
  auto npc = std::make_shared<HitSearchNpc>(7);
  world.add(npc);
  world.add(std::make_shared<BareSearchTask>());
  auto any = [](ITask&) { return true; };
  // The two places the hit box can take, given as left, top, right, bottom.
  const Square leftQuarter{0, 0, 16, 64};
  const Square rightQuarter{48, 0, 64, 64};
  EXPECT_EQ(world.findHitByLayer(7, leftQuarter, any, nullptr), npc.get());
  EXPECT_EQ(world.findHitByLayer(7, rightQuarter, any, nullptr), nullptr);
  // Only the facing changes. The same box now answers for the right quarter and no longer for the
  // left one.
  npc->sprite.way = 1;
  EXPECT_EQ(world.findHitByLayer(7, leftQuarter, any, nullptr), nullptr);
  EXPECT_EQ(world.findHitByLayer(7, rightQuarter, any, nullptr), npc.get());
  // The box-less task sits at layer 0 and is never a hit.
  EXPECT_NE(world.findTaskByLayer(0, any, nullptr), nullptr);
  // A rectangle this large would meet a box anywhere near the origin, so the miss comes from the
  // missing box and not from the task's position.
  EXPECT_EQ(world.findHitByLayer(0, {-10000, -10000, 10000, 10000}, any, nullptr), nullptr);
}

TEST_F(TaskSystemTest, CountsSkipATaskKilledThisFrame) {
  // This task shares its layer with both others and its priority with one, so killing it must
  // lower each count by exactly one: 3 to 2 and 2 to 1.
  auto a = add("a", 22, 40);
  add("b", 22, 40);
  add("c", 10, 40);
  EXPECT_EQ(world.countTasksByLayer(40), 3);
  EXPECT_EQ(world.countTasksByPriority(22), 2);
  a->kill(world);
  EXPECT_EQ(world.countTasksByLayer(40), 2);
  EXPECT_EQ(world.countTasksByPriority(22), 1);
  EXPECT_EQ(TaskContainerProbe::size(world.container(), TaskIndexId::Draw), 3u);  // still in the index until the sweep
}

TEST_F(TaskSystemTest, ForEachVariantsWalkTheirIndexes) {
  // Each task has a priority and a layer of its own, so every walk below picks out a different
  // set.
  add("p29", 29, 3);
  add("wall", Const::PRIORITY_MOVEWALL, 2);
  auto self = add("self", 22, 1);
  add("p5", 5, 9);
  Names all, wallFree, byPriority, byLayer;
  // Makes an action that appends names to the given list. It keeps a reference, so the list has to
  // outlive the walk.
  auto into = [](Names& names) { return [&names](ITask& t) { names.push_back(static_cast<LogTask&>(t).name()); }; };
  auto allAction = into(all);
  auto wallFreeAction = into(wallFree);
  auto byPriorityAction = into(byPriority);
  auto byLayerAction = into(byLayer);
  world.forEachTask(allAction, self.get());
  world.forEachNonMoveWallTask(wallFreeAction, self.get());
  // 28 is the moving wall's priority: this walk finds the very task that the one before it leaves
  // out.
  world.forEachTaskByPriority(28, byPriorityAction, self.get());
  world.forEachTaskByLayer(9, byLayerAction, nullptr);
  EXPECT_EQ(all, (Names{"p29", "wall", "p5"}));
  EXPECT_EQ(wallFree, (Names{"p29", "p5"}));
  EXPECT_EQ(byPriority, (Names{"wall"}));
  EXPECT_EQ(byLayer, (Names{"p5"}));
}

TEST_F(TaskSystemTest, SpawnedCellsAreMarkedOnceUntilReleased) {
  // Marking answers true only when the cell was still free, which lets a caller test and claim it
  // in one call.
  EXPECT_TRUE(world.markEnemySlotSpawned(30005));
  EXPECT_FALSE(world.markEnemySlotSpawned(30005));
  EXPECT_TRUE(world.markItemSlotSpawned(30005));  // the item set is separate
  // Releasing answers whether there was a mark to take away, so a second release gives false and
  // does no harm.
  EXPECT_TRUE(world.releaseEnemySlot(30005));
  EXPECT_FALSE(world.releaseEnemySlot(30005));
  EXPECT_TRUE(world.markEnemySlotSpawned(30005));
  // The item mark set above has outlived the release and the new mark of the enemy cell with the
  // same id.
  EXPECT_FALSE(world.markItemSlotSpawned(30005));
  EXPECT_TRUE(world.releaseItemSlot(30005));
}

// One player and weapon, the weapon's shot limit and the keys already registered. A key listed
// twice stands for two shots under it.
struct FireCase {
  int character;
  int weapon;
  int maxblid;
  std::vector<int> keys;  // registered shots
  bool canFire;
};

TEST_F(TaskSystemTest, CanFireWeaponShot) {
  // The shots that count must stay below the limit. For character 0 with weapon 3 and limit 3, the
  // keys 3, 99, 99 make three and block. With 3, 3, 303 only two count and firing is allowed,
  // while character 2 counts the 303 as well and is blocked. A limit of 0 blocks even with no
  // shots at all.
  const FireCase cases[] = {
      {0, 3, 3, {}, true},
      {0, 3, 3, {3, 3}, true},
      {0, 3, 3, {3, 3, 3}, false},
      {0, 3, 3, {3, 99, 99}, false},         // the special shots count for characters 0 and 1
      {0, 3, 3, {3, 3, 303}, true},          // character 2's key does not
      {2, 3, 3, {3, 3, 303}, false},         // ... but counts for character 2
      {2, 3, 3, {3, 99, 99}, true},
      {1, 3, 3, {-1}, false},                // a shot under -1 blocks every weapon
      {2, 5, 9, {-1}, false},
      {0, 3, 3, {103}, false},               // a charged shot of the weapon
      {0, 3, 3, {104}, true},                // ... of another weapon does not
      {0, 11, 1, {0}, false},                // weapon 11 also counts key 0 ...
      {0, 10, 1, {0}, true},                 // ... no other weapon does
      {0, 11, 2, {0, 11}, false},
      {0, -1, 3, {}, false},                 // a weapon outside the table fires nothing
      {0, 12, 3, {}, false},
      {0, 0, 0, {}, false},
  };
  for (const FireCase& c : cases) {
    // A new world for each row, so that no shot registered by an earlier row is counted.
    TaskSystem fresh;
    TaskSystem::Impl& w = fresh.impl();
    State().player.kind = static_cast<PlayerKind>(c.character);
    State().player.currentWeapon = c.weapon;
    // The rows with weapons -1 and 12 have no record; writing one for them would go outside the
    // array.
    if (c.weapon >= 0 && c.weapon < Player::kWeaponCount) State().player.weaponRecords[c.weapon].maxblid = c.maxblid;
    // Holds the shots for as long as the gate is asked, as the registry is handed plain pointers
    // only.
    std::vector<std::shared_ptr<LogTask>> shots;
    for (int key : c.keys) {
      shots.push_back(make("shot", 22));
      w.registerShot(key, shots.back().get());
    }
    EXPECT_EQ(w.canFireWeaponShot(), c.canFire)
        << "character " << c.character << " weapon " << c.weapon << " shots " << c.keys.size();
    // The player state is shared by all rows, unlike the world, so a limit left here would carry
    // over into the next one.
    State().player.weaponRecords = {};
  }
}

TEST_F(TaskSystemTest, RegistryGates) {
  auto shot = make("shot", 22);
  auto other = make("other", 22);
  EXPECT_TRUE(world.noSpecialShotAlive());
  world.registerShot(100, shot.get());
  // Two shots under one key: the gate opens only when the last of them is gone.
  world.registerShot(100, other.get());
  EXPECT_FALSE(world.noSpecialShotAlive());
  world.unregisterShot(100, shot.get());
  // A repeated removal must not take the other shot that sits under the same key.
  world.unregisterShot(100, shot.get());  // absent: nothing
  EXPECT_FALSE(world.noSpecialShotAlive());
  world.unregisterShot(100, other.get());
  EXPECT_TRUE(world.noSpecialShotAlive());

  State().player.currentWeapon = 4;
  // 100 + 4 is the charged shot's key for the current weapon 4.
  world.registerShot(104, shot.get());
  EXPECT_FALSE(world.shotRegistry().noChargedShotAlive());

  world.registerShot(5, shot.get());
  world.registerShot(7, other.get());
  // The search passes over shots with a negative number, so both need one of zero or more to be
  // found.
  shot->c_num = 1;
  other->c_num = 2;
  auto any = [](ITask&) { return true; };
  EXPECT_EQ(world.findRegisteredShot(any), shot.get());  // key 5 comes first
  // The shot stays registered under keys 104 and 5 but no longer qualifies under either, which
  // leaves the one at key 7.
  shot->c_num = -1;
  EXPECT_EQ(world.findRegisteredShot(any), other.get());
  other->kill(world);
  // One shot is dead and the other has a negative number: being registered is not enough.
  EXPECT_EQ(world.findRegisteredShot(any), nullptr);
}

TEST_F(TaskSystemTest, ExclusiveAndNoChangeShots) {
  EXPECT_TRUE(world.noExclusiveShotAlive());
  world.addExclusiveShot();
  EXPECT_FALSE(world.noExclusiveShotAlive());
  world.removeExclusiveShot();
  // Exclusive shots leave the menu alone. The flag is checked here so that its change below can
  // only come from the no-change shot.
  EXPECT_FALSE(State().stage.menuBlock);
  world.addNoChangeShot();
  // The two kinds are kept apart: a no-change shot blocks the menu without counting as an
  // exclusive shot.
  EXPECT_TRUE(world.noExclusiveShotAlive());
  EXPECT_TRUE(State().stage.menuBlock);
}

// Starts a room transition the way the player routine does.
void StartTransition(GameMode mode, double playerX, double playerY) {
  State().stage.gameMode = mode;
  StageState& values = State().stage;
  // The reset comes before the start values are filled in, or it would wipe them. It also clears
  // what an earlier transition left behind.
  values.transition = Stage::ScrollTransition{};
  values.transition.startScrollX = State().stage.drawValues.scrollX;
  values.transition.startScrollY = State().stage.drawValues.scrollY;
  values.transition.startX = playerX;
  values.transition.startY = playerY;
  State().player.record.x = playerX;
  State().player.record.y = playerY;
}

TEST_F(TaskSystemTest, HorizontalTransitionMovesExactlyOneScreenAndThirtyTwoPixels) {
  for (GameMode mode : {GameMode::TransitionLeft, GameMode::TransitionRight}) {
    // Set again for each direction, since the run before ended one screen away.
    State().stage.drawValues.scrollX = -1280.0;
    StartTransition(mode, 1500.0, 200.0);
    for (int frame = 0; frame < 50; ++frame) {
      // Checked before every step, so a transition that ended early would fail here: it has to
      // last the full 50 steps.
      ASSERT_EQ(State().stage.gameMode, mode) << frame;
      world.stepScreenScroll();
    }
    // Going left, the scroll ends at -1280 + 640 = -640 and the player at 1500 - 32 = 1468. Going
    // right they end at -1920 and 1532.
    const int sign = mode == GameMode::TransitionLeft ? 1 : -1;
    EXPECT_EQ(State().stage.drawValues.scrollX, -1280.0 + sign * 640.0);
    EXPECT_EQ(State().player.record.x, 1500.0 - sign * 32.0);
    EXPECT_EQ(State().stage.gameMode, GameMode::Play);
    // The counters are back at zero, so the next transition does not begin partway through.
    EXPECT_EQ(State().stage.transition.frame, 0);
    EXPECT_EQ(State().stage.transition.step, 0.0);
  }
}

// The last two fields are the distances, in pixels, that the scroll and the player must have moved
// after 50 steps.
struct VerticalCase {
  GameMode mode;
  Player::MoveState moveState;
  int scrollMove;
  int playerMove;
};

TEST_F(TaskSystemTest, VerticalTransitionMovesFiveHundredTwelveAndTheClimbOrFall) {
  // The scroll moves 512 whatever the player does, but the player's own distance depends on the
  // state: 51 in the air and 64 on a ladder. Going up from y 1000 that ends at 949 or 936, going
  // down at 1051 or 1064.
  const VerticalCase cases[] = {
      {GameMode::TransitionUp, Player::MoveState::Airborne, 512, -51},
      {GameMode::TransitionUp, Player::MoveState::Ladder, 512, -64},
      {GameMode::TransitionDown, Player::MoveState::Airborne, -512, 51},
      {GameMode::TransitionDown, Player::MoveState::Ladder, -512, 64},
  };
  for (const VerticalCase& c : cases) {
    State().stage.drawValues.scrollY = -480;
    StartTransition(c.mode, 300.0, 1000.0);
    State().player.record.moveState = c.moveState;
    int scrollAt49 = 0;
    for (int frame = 0; frame < 50; ++frame) {
      // Taken before the last step, so it holds the scroll after 49 of them. The final check needs
      // it to differ from the end value, which shows that the 50th step still moves.
      if (frame == 49) scrollAt49 = State().stage.drawValues.scrollY;
      world.stepScreenScroll();
    }
    EXPECT_EQ(State().stage.drawValues.scrollY, -480 + c.scrollMove) << c.mode << " " << static_cast<int>(c.moveState);
    EXPECT_EQ(State().player.record.y, 1000.0 + c.playerMove) << c.mode << " " << static_cast<int>(c.moveState);
    EXPECT_NE(scrollAt49, -480 + c.scrollMove);
  }
}

TEST_F(TaskSystemTest, TransitionStepSideEffects) {
  world.stageData().setVerticalSection(true);
  // Every button starts as held, so that the ones the step releases stand out from the jump
  // button, which it leaves alone.
  State().input.buttons.fill(Input::KEY_HOLD);
  StartTransition(GameMode::TransitionDown, 100.0, 100.0);
  State().player.record.moveState = Player::MoveState::Ground;
  world.stepScreenScroll();
  EXPECT_FALSE(world.stageData().verticalSection());
  EXPECT_EQ(State().input.buttons[Input::kLeft], Input::KEY_FREE);
  EXPECT_EQ(State().input.buttons[Input::kDown], Input::KEY_FREE);
  EXPECT_EQ(State().input.buttons[Input::kJump], Input::KEY_HOLD);
  EXPECT_EQ(State().player.record.walkAnime, 1);
  EXPECT_TRUE(State().player.record.walkAnimeSetF);
  EXPECT_EQ(State().player.record.moveState, Player::MoveState::Airborne);  // a grounded player starts to fall
  EXPECT_TRUE(State().player.record.fallStartF);
  EXPECT_TRUE(world.isScrolling());
  // Only before the first step does a transition count as starting; one step later it is merely
  // under way.
  EXPECT_FALSE(world.isScrollStarting());
}

TEST_F(TaskSystemTest, TransitionEndsInAShutterPassageWhenOneIsPendingAndGivesTheChargeBack) {
  StartTransition(GameMode::TransitionRight, 100.0, 100.0);
  EXPECT_TRUE(world.isScrollStarting());
  // The horizontal test leaves this field alone and ends in Play; with 3 in it the same 50 steps
  // end in the shutter passage.
  State().player.record.clearWalk = 3;
  State().player.record.chargeCount = -1;
  // The charge to give back: it has to replace the -1 set above once the transition is over.
  State().stage.transition.savedCharge = 40;
  for (int frame = 0; frame < 50; ++frame) {
    // True before the 50th step runs, while the mode is still the transition's own.
    if (frame == 49) {
      EXPECT_TRUE(world.isScrollEnding());
    }
    world.stepScreenScroll();
  }
  EXPECT_EQ(State().stage.gameMode, GameMode::ShutterPassage);
  EXPECT_EQ(State().player.record.chargeCount, 40);
  EXPECT_FALSE(world.isScrolling());
}

TEST_F(TaskSystemTest, ACharacterOneTransitionEndingInItsSpecialActionMakesItsThreeShotsInOrder) {
  StartTransition(GameMode::TransitionRight, 100.0, 100.0);
  State().player.kind = PlayerKind::Second;
  // Set after StartTransition and before the first step, so the action is still on when the
  // transition ends.
  State().player.record.dashF = true;
  for (int frame = 0; frame < 50; ++frame) world.stepScreenScroll();
  std::vector<int> kinds;
  world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
    if (task.isPlayerShot()) kinds.push_back(task.c_num);
  });
  // The numbers are collected in update order and compared as a list, so the same three shots in
  // another order would fail.
  EXPECT_EQ(kinds, (std::vector<int>{197, 196, 195}));
}

TEST_F(TaskSystemTest, SceneRequestsNameTheirScenes) {
  struct Request {
    // Through the player's face, as the player routine asks.
    void (ICtxPlayer::*raise)();
    SceneId id;
  };
  const Request requests[] = {
      {&ICtxPlayer::requestGetScene, SceneId::GetScene},
      {&ICtxPlayer::requestMapScene, SceneId::MapScene},
      {&ICtxPlayer::requestZerlaStartScene, SceneId::ZerlaStartScene},
      {&ICtxPlayer::requestClearScene, SceneId::ClearScene},
      {&ICtxPlayer::requestEpilogueScene, SceneId::EpilogueScene},
      {&ICtxPlayer::requestGameoverScene, SceneId::GameoverScene},
      {&ICtxPlayer::requestBattleDrawScene, SceneId::BattleDrawScene},
      {&ICtxPlayer::requestSelectScene, SceneId::SelectScene},
  };
  for (const Request& request : requests) {
    // Cleared for every row, or a request raised by the row before would hide one that raises
    // nothing.
    world.sceneRequest() = SceneRequest{};
    (static_cast<ICtxPlayer&>(world).*request.raise)();
    EXPECT_TRUE(world.sceneRequest().raised);
    EXPECT_FALSE(world.sceneRequest().storySuccessor);
    EXPECT_EQ(world.sceneRequest().sceneId, request.id);
  }
  world.sceneRequest() = SceneRequest{};
  // This request names no scene of its own: it raises the story successor flag, which the named
  // requests above leave off.
  EXPECT_EQ(world.requestNextScene(), 1);
  EXPECT_TRUE(world.sceneRequest().raised);
  EXPECT_TRUE(world.sceneRequest().storySuccessor);
}

TEST_F(TaskSystemTest, BossIsAliveOnlyWhileItsTaskLives) {
  EXPECT_FALSE(world.isBossAlive());
  auto boss = add("boss", 22);
  State().enemy.bossTask = boss;
  EXPECT_TRUE(world.isBossAlive());
  // Dead but not swept, the task still exists; the answer must already be no.
  boss->kill(world);
  EXPECT_FALSE(world.isBossAlive());
  world.container().sweep();
  // Drops the test's own reference as well, to ask once more after the container has let the task
  // go.
  boss.reset();
  EXPECT_FALSE(world.isBossAlive());
}

TEST_F(TaskSystemTest, RestartKillsWhatARestartRemovesAndSweeps) {
  auto goes = add("goes", 22);
  auto stays = add("stays", 22);
  // The one difference between the two tasks, and what decides which of them survives.
  stays->removedOnRestart = false;
  world.restartStage();
  // The test's reference keeps the removed task readable after the sweep.
  EXPECT_TRUE(goes->isDead());
  EXPECT_FALSE(TaskContainerProbe::holds(world.container(), TaskIndexId::Update, 22, goes.get()));
  // The stage starts again after the survivors.
  EXPECT_EQ(world.firstTaskByPriority(22), stays.get());
}

TEST_F(TaskSystemTest, PlayerReferencesAreWeak) {
  EXPECT_EQ(world.player(), nullptr);
  auto player = add("player", 3);
  world.setPlayer(player);
  EXPECT_EQ(world.player(), player.get());
  EXPECT_EQ(world.playerWeakRef().lock(), player);
  world.killAllTasks();
  // Killing the tasks is not enough while the test itself holds one. Once this reference goes too,
  // the world's must come back empty, which it could not if it owned the player.
  player.reset();
  EXPECT_EQ(world.player(), nullptr);
  EXPECT_TRUE(world.playerWeak().expired());
}

TEST_F(TaskSystemTest, BackgroundScrollFromTheOriginOrTheTransitionStart) {
  State().stage.drawValues.backgroundOrigin = {-32, -96};
  State().stage.drawValues.scrollX = -700.6;
  State().stage.drawValues.scrollY = -200;
  int x = 0, y = 0;
  world.backgroundScroll(&x, &y);
  // -700.6 + 32 = -668.6, cut towards zero to -668; for y, -200 + 96 = -104.
  EXPECT_EQ(x, -668);
  EXPECT_EQ(y, -104);
  // A caller may want one axis only, and passes null for the other.
  world.backgroundScroll(nullptr, &y);
  StartTransition(GameMode::TransitionLeft, 0, 0);
  // Has to follow StartTransition, which copies the current scroll as the start. During a
  // transition the offset counts from this value and not from the origin: -700.6 + 640 = -60.6,
  // cut to -60.
  State().stage.transition.startScrollX = -640.0;
  world.backgroundScroll(&x, nullptr);
  EXPECT_EQ(x, -60);
}

TEST_F(TaskSystemTest, LayerStatesTakeTheirLayersFlags) {
  // Read in pairs for the long, middle and short layers, each pair holding the flags for draw
  // states 0 and 1.
  world.layerDrawFlags() = {true, false, false, true, true, true};
  world.selectLongLayerState();
  EXPECT_EQ(world.layerDrawState(0).enabled, 1);
  EXPECT_EQ(world.layerDrawState(1).enabled, 0);
  world.selectMiddleLayerState();
  EXPECT_EQ(world.layerDrawState(0).enabled, 0);
  EXPECT_EQ(world.layerDrawState(1).enabled, 1);
  world.selectShortLayerState();
  EXPECT_EQ(world.layerDrawState(0).enabled, 1);
  // Restoring copies the phase of state 1 to state 0, so a value set in one must turn up in the
  // other.
  world.layerDrawState(1).phase = 33.5f;
  world.restoreDrawStateFloat();
  EXPECT_FLOAT_EQ(world.layerDrawState(0).phase, 33.5f);
}

TEST_F(TaskSystemTest, MovePlayerWaitsForPlayAndTheKnockBack) {
  // The movement itself belongs to the player; here only that nothing breaks
  // in any of the states the gate tells apart.
  for (GameMode mode : {GameMode::Play, GameMode::Ready}) {
    for (int damage : {0, 1, 30, 31}) {
      State().stage.gameMode = mode;
      State().player.record.damageCount = damage;
      world.movePlayer(2.0, 1.0, false);
      world.movePlayer(2.0, 1.0, true);
    }
  }
  // A slide and the second character's dash are set together, since one cancel has to end both and
  // leave the player on the ground.
  State().player.record.moveState = Player::MoveState::Slide;
  State().player.kind = PlayerKind::Second;
  State().player.record.dashF = true;
  world.cancelPlayerSlide();
  EXPECT_EQ(State().player.record.moveState, Player::MoveState::Ground);
  EXPECT_FALSE(State().player.record.dashF);
}

}  // namespace
}  // namespace YMB::Testing
