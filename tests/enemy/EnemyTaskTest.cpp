// The enemy task as the world sees it: where a creation puts it, which of
// the world's clears remove it, what its removal resets, freezing, the draw
// gate, and the built-in enemy's chain of kind routines.
#include <gtest/gtest.h>

#include "binding/BindingWorldFixture.h"
#include "enemy/BossState.h"
#include "enemy/EnemyStatic.h"
#include "../world/BossRoomEvent.h"

namespace YMB {
namespace {

// Creates enemies through the world's own entry points and checks what creation, removal, freezing
// and drawing do to their fields and to the shared game state. scripted builds an enemy from a
// small probe script written just before it, and builtIn builds one whose behaviour is chosen by
// its kind number. A script has to be written before the enemy that uses it is created, so tests
// that need other hooks write theirs first. Some tests then call the enemy directly, while others
// run whole frames or the world's draw pass.
class EnemyTaskTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().stage.gameMode = GameMode::Play;
    // A common script without hooks keeps the tests neutral; the last test replaces it to see its
    // hook run.
    writeScript("/enemy/Enemy_common", probeSource("return 0"));
  }

  EnemyScript& scripted(int way, int x, int y, int parameter, int cellId = -1) {
    // The probe flies because the set-up after initialize lowers a walker by one pixel, which
    // would upset the exact y values the tests expect.
    writeScript("/enemy/Enemy_s007", probeSource("return 0", "", "me.c_flyF = true"));
    // The placement code travels in the facing field, so values beyond the two real facings pass
    // through here. A cellId of -1 means the enemy does not come from the map.
    return *static_cast<EnemyScript*>(world->createEnemyScript(
        {.kind = kProbeKind, .at = {x, y}, .facing = FacingOf(way), .cellId = cellId}, moss::null_value(), parameter));
  }

  // The result can be checked for null, which the tests do before using it. The kind picks the
  // routine that runs the enemy.
  EnemyStatic* builtIn(int kind, int cellId = -1) {
    return static_cast<EnemyStatic*>(
        world->createEnemy({.kind = kind, .at = {96, 96}, .facing = Facing::Left, .cellId = cellId}, 22));
  }
};

// One creation and its expected result. way is the raw placement code going in and wantWay the
// facing coming out, or the untouched code when a parameter is given; -1 stands for no parameter.
// wantMoveY is separate because codes 8 and 9 raise the sprite but not the exact y.
struct EnemyPlacementCase {
  const char* name;
  int way;
  int parameter;
  int x;  // created at (x, 200)
  int wantX;
  int wantY;
  double wantMoveY;
  int wantWay;
  int wantHalfShift;
};

// The player stands at x 320.
constexpr EnemyPlacementCase kEnemyPlacements[] = {
    {"code 5 shifts half a cell left, faces right", 5, -1, 100, 84, 200, 200.0, 1, 1},
    {"code 4 faces left", 4, -1, 100, 84, 200, 200.0, 0, 1},
    {"code 8 also rises a cell, the exact y stays", 8, -1, 100, 84, 168, 200.0, 1, 1},
    {"code 2 left of the player faces right", 2, -1, 100, 100, 200, 200.0, 1, 0},
    {"code 2 at the player's x faces right", 2, -1, 320, 320, 200, 200.0, 1, 0},
    {"code 2 right of the player faces left", 2, -1, 321, 321, 200, 200.0, 0, 0},
    {"code 6 shifts, then faces the player on its right", 6, -1, 100, 84, 200, 200.0, 1, 1},
    {"code 6 faces the player from its shifted x", 6, -1, 336, 320, 200, 200.0, 1, 1},
    {"code 9 rises, shifts, then faces the player on its left", 9, -1, 400, 384, 168, 200.0, 0, 1},
    {"a parameter keeps code 5", 5, 0, 100, 100, 200, 200.0, 5, 0},
    {"a parameter keeps code 2", 2, 0, 400, 400, 200, 200.0, 2, 0},
    {"codes 0 and 1 are facings", 1, -1, 100, 100, 200, 200.0, 1, 0},
};

// The shift comes before the facing is chosen. With code 6 at x 336 the enemy moves to 320, level
// with the player, and faces right; judged from 336 it would have faced left. Codes 8 and 9 lift
// only the drawn y, 200 - 32 = 168, while c_move_y stays at 200. With a parameter of 0 or more,
// neither position nor way is touched.
TEST_F(EnemyTaskTest, CreationReadsThePlacementCodeOnlyWithoutAParameter) {
  for (const EnemyPlacementCase& c : kEnemyPlacements) {
    SCOPED_TRACE(c.name);
    EnemyScript& enemy = scripted(c.way, c.x, 200, c.parameter);
    EXPECT_EQ(enemy.sprite.x, c.wantX);
    EXPECT_DOUBLE_EQ(enemy.c_move_x, c.wantX);
    EXPECT_EQ(enemy.sprite.y, c.wantY);
    EXPECT_DOUBLE_EQ(enemy.c_move_y, c.wantMoveY);
    EXPECT_EQ(enemy.sprite.way, c.wantWay);
    EXPECT_EQ(enemy.fields.halfShift, c.wantHalfShift);
    EXPECT_EQ(enemy.fields.numArg, c.parameter);
  }
}

// The set-up after a script's initialize: a walking scripted enemy starts a
// pixel lower, its exact y with it (a flying one where it was made); a
// scripted moving wall takes priority 28 whatever its script gave it.
TEST_F(EnemyTaskTest, TheScriptSetUpDropsAWalkerAPixelAndGivesAMovingWallItsPriority) {
  const struct {
    const char* what;
    const char* init;  // the end of its initialize
    int wantY;         // made at y 200
    int wantPriority;
  } cases[] = {
      {"a walker", "me.c_flyF = false; me.c_priority = 40", 201, 40},
      {"a flyer", "me.c_flyF = true; me.c_priority = 40", 200, 40},
      {"a flying moving wall", "me.c_flyF = true; me.c_MoveWallF = true; me.c_priority = 40", 200,
       Const::PRIORITY_MOVEWALL},
      {"a walking moving wall", "me.c_MoveWallF = true; me.c_priority = 5", 201, Const::PRIORITY_MOVEWALL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags come from the script's initialize, so the drop and the priority can be settled
    // only after it has run. That is also why a priority of 40 or 5 set there is replaced on a
    // moving wall.
    writeScript("/enemy/Enemy_s007", probeSource("return 0", "", c.init));
    auto* enemy = static_cast<EnemyScript*>(world->createEnemyScript(
        {.kind = kProbeKind, .at = {100, 200}, .facing = Facing::Left}, moss::null_value(), -1));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->sprite.y, c.wantY);
    // Here the exact y follows the sprite, unlike the rise of placement codes 8 and 9, so the
    // walker does not spring back when it next moves.
    EXPECT_DOUBLE_EQ(enemy->c_move_y, c.wantY);
    EXPECT_EQ(enemy->c_priority, c.wantPriority);
    enemy->kill(*world);
  }
}

// The scroll is stored as whole pixels cut towards zero: -40.7 becomes -40, where rounding down
// would give -41.
TEST_F(EnemyTaskTest, CreationTakesTheScrollAndMarksItsCell) {
  State().stage.drawValues.scrollX = -40.7;
  State().stage.drawValues.scrollY = -64;
  EnemyScript& enemy = scripted(0, 100, 100, -1, 30005);
  EXPECT_EQ(enemy.fields.initScrollX, -40);
  EXPECT_EQ(enemy.fields.initScrollY, -64);
  EXPECT_EQ(enemy.fields.itemPer, 25);
  EXPECT_FALSE(world->markEnemySlotSpawned(30005)) << "the cell is taken while the enemy lives";
  enemy.kill(*world);
  // markEnemySlotSpawned both asks and takes: true means the cell was free and is now marked. The
  // removal must have released it for this to succeed.
  EXPECT_TRUE(world->markEnemySlotSpawned(30005));
}

// A cell id is row * 10000 + column, with cells of 32 pixels. 30020 is row 3, column 20, so its
// left edge is 640 at scroll 0; 140000 is row 14, and 14 * 32 + 16 puts its top at 464.
struct SpawnCellCase {
  const char* name;
  int cellId;
  double scrollX;
  int scrollY;
  bool off;
};

// A 32-pixel-wide enemy; column 20 starts at the screen's right edge.
constexpr SpawnCellCase kSpawnCells[] = {
    {"not from the map", -1, -5000.0, 0, false},
    {"inside", 30005, 0.0, 0, false},
    {"left edge at 640", 30020, 0.0, 0, true},
    {"left edge at 608", 30019, 0.0, 0, false},
    {"right edge at 0", 30000, -32.0, 0, true},
    {"right edge at 1", 30000, -31.0, 0, false},
    {"top at 464", 140000, 0.0, 16, false},
    {"top at 465", 150005, 0.0, -15, true},
    {"top at -16", 10005, 0.0, -48, false},
    {"top at -17", 10005, 0.0, -49, true},
};

// Sideways the enemy's full width counts, so it is off once its right edge reaches 0 or its left
// edge 640. Vertically the middle of the cell decides: a top of 464 has its middle at 480 and
// still counts as on the screen, and a top of -16 has it at 0.
TEST_F(EnemyTaskTest, TheSpawnCellIsOffTheScreenPastItsEdges) {
  EnemyScript& enemy = scripted(0, 100, 100, -1);
  enemy.sprite.sizeX = 32;
  for (const SpawnCellCase& c : kSpawnCells) {
    SCOPED_TRACE(c.name);
    enemy.fields.id = c.cellId;
    State().stage.drawValues.scrollX = c.scrollX;
    State().stage.drawValues.scrollY = c.scrollY;
    EXPECT_EQ(enemy.isSpawnCellOffScreen(), c.off);
  }
  enemy.fields.id = 30020;
  // Column 20 starts at 640, just off the screen; the half shift moves it to 624, which is inside.
  enemy.fields.halfShift = 1;
  State().stage.drawValues.scrollX = 0.0;
  State().stage.drawValues.scrollY = 0;
  EXPECT_FALSE(enemy.isSpawnCellOffScreen()) << "a half-shifted cell starts 16 pixels further left";
}

// The flags are set one on top of another, so each later one has to win over those before it. A
// waiting room enemy stays until it is running, scroll management then makes the answer depend on
// the spawn cell, and c_NotDeleteF overrides even a cell that is off the screen.
TEST_F(EnemyTaskTest, RemovalQuestions) {
  EnemyScript& enemy = scripted(0, 100, 100, -1, 30005);
  EXPECT_TRUE(enemy.isRemovedOnRestart());
  EXPECT_TRUE(enemy.isRemovedOnWarp());
  EXPECT_FALSE(enemy.isRemovedOnBossDefeat());
  EXPECT_FALSE(enemy.isRemovedByShotClear());
  EXPECT_TRUE(enemy.isRemovedOnScroll());
  enemy.fields.roomF = true;
  EXPECT_FALSE(enemy.isRemovedOnScroll()) << "a room enemy waiting for the screen to stand still stays";
  enemy.fields.startState = Enemy::StartState::Running;
  EXPECT_TRUE(enemy.isRemovedOnScroll());
  enemy.fields.scrollManageF = true;
  EXPECT_FALSE(enemy.isRemovedOnScroll()) << "its cell is on the screen";
  enemy.fields.id = 30020;
  EXPECT_TRUE(enemy.isRemovedOnScroll());
  enemy.c_NotDeleteF = true;
  EXPECT_FALSE(enemy.isRemovedOnScroll());
}

TEST_F(EnemyTaskTest, BuiltInKindsAnswerTheirOwnRemovalQuestions) {
  EnemyStatic* platform = builtIn(3900);
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->isRemovedByShotClear());
  EXPECT_TRUE(platform->isRemovedOnWarp());
  EXPECT_EQ(platform->fields.pathX.size(), 720u);
  EXPECT_EQ(platform->fields.pathY.size(), 720u);
  EXPECT_EQ(platform->c_priority, 28) << "the platform is a moving wall";
  // The removal questions look at the current c_num and c_status, so changing the fields of the
  // same object is enough to ask as another kind. The shot-clear answer turns from true to false
  // with the new number.
  platform->c_num = 1950;
  platform->c_status = 2;
  EXPECT_FALSE(platform->isRemovedOnWarp()) << "a path follower in its middle step stays through a warp";
  platform->c_status = 1;
  EXPECT_TRUE(platform->isRemovedOnWarp());
  EXPECT_FALSE(platform->isRemovedByShotClear());
}

// becomeBoss sets the battle step to 10 and widens the range within which enemy shots are kept.
// The boss's removal has to undo this shared state, or the next fight and ordinary shots would
// inherit it. Another enemy's removal must leave it alone, so the unrelated one goes first.
TEST_F(EnemyTaskTest, ARemovedBossClearsTheBossStateAnyOtherEnemyLeavesIt) {
  EnemyScript& other = scripted(0, 100, 100, -1);
  EnemyScript& boss = scripted(0, 200, 100, -1);
  boss.becomeBoss(*world, 0.5);
  EXPECT_EQ(Enemy::CurrentBoss(), &boss);
  EXPECT_EQ(State().enemy.bossBattleStep, 10);
  EXPECT_EQ(State().enemy.shotRemovalRangeFactor, 1);
  // These values stand for a fight well under way, so the checks after the removal cannot pass
  // merely because nothing had been set.
  State().enemy.bossBattleStep = 50;
  State().enemy.currentBoss.present = true;
  State().enemy.cruelVoice.boss = boss.self();
  State().player.record.bossEntryF = true;
  other.kill(*world);
  EXPECT_EQ(State().enemy.bossBattleStep, 50);
  boss.kill(*world);
  EXPECT_EQ(State().enemy.bossBattleStep, 0);
  EXPECT_EQ(Enemy::CurrentBoss(), nullptr);
  EXPECT_FALSE(State().enemy.cruelWatch);
  EXPECT_EQ(State().enemy.shotRemovalRangeFactor, 0);
  EXPECT_TRUE(State().enemy.cruelVoice.boss.expired());
  EXPECT_FALSE(State().enemy.currentBoss.present);
  EXPECT_FALSE(State().player.record.bossEntryF);
}

// Code that still holds a removed enemy sees life 0 and no graphic. With c_ScrollDrawF set, the
// removal leaves both values as they were.
TEST_F(EnemyTaskTest, RemovalLeavesTheEnemyLifelessUnlessItIsKeptThroughScrolls) {
  EnemyScript& plain = scripted(0, 100, 100, -1);
  EnemyScript& kept = scripted(0, 100, 100, -1);
  for (EnemyScript* enemy : {&plain, &kept}) {
    enemy->c_life = 5;
    enemy->sprite.graphic = 3;
  }
  kept.c_ScrollDrawF = true;
  plain.kill(*world);
  kept.kill(*world);
  EXPECT_EQ(plain.c_life, 0);
  EXPECT_EQ(plain.sprite.graphic, 0);
  EXPECT_EQ(kept.c_life, 5);
  EXPECT_EQ(kept.sprite.graphic, 3);
}

// Freezing borrows c_StrongF and notAttackF, and thawing returns the earlier values instead of
// simply clearing them. An enemy that was strong before must still be strong afterwards, hence the
// two passes.
TEST_F(EnemyTaskTest, AFreezeMakesTheEnemyHarmlessAndUntouchableUntilItThaws) {
  for (const bool strongBefore : {false, true}) {
    SCOPED_TRACE(strongBefore);
    EnemyScript& enemy = scripted(0, 100, 100, -1);
    enemy.c_StrongF = strongBefore;
    enemy.fields.notAttackF = false;
    enemy.freeze(*world, 30);
    EXPECT_TRUE(enemy.c_frozen);
    EXPECT_TRUE(enemy.c_StrongF);
    EXPECT_TRUE(enemy.fields.notAttackF);
    // Thawed by the count-down the enemy's frame runs, not by hand.
    int frames = 1;
    while (enemy.tickFreeze()) ++frames;
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(enemy.c_frozen);
    EXPECT_EQ(enemy.c_frozenCount, 0);
    EXPECT_EQ(enemy.c_StrongF, strongBefore);
    EXPECT_FALSE(enemy.fields.notAttackF);
  }
}

// The script's draw method adds one to c_count2 each time it runs, so the difference across a draw
// pass tells whether the gate let it through. c_ScrollDrawF opens READY and section scrolls alike;
// the boss room opens READY without it.
TEST_F(EnemyTaskTest, TheDrawGateHidesEnemiesDuringReadyAndSectionScrolls) {
  writeScript("/enemy/Enemy_s007",
              probeSource("return 0", "method draw() { _me.c_count2 += 1 }", "me.c_draw_state = \"draw\""));
  auto* enemy = static_cast<EnemyScript*>(world->createEnemyScript(
      {.kind = kProbeKind, .at = {100, 100}, .facing = Facing::Left}, moss::null_value(), -1));
  enemy->sprite.sizeX = 32;
  enemy->sprite.sizeY = 32;
  auto draws = [&] {
    const int before = enemy->fields.count2;
    world->drawTasks();
    return enemy->fields.count2 - before;
  };
  EXPECT_EQ(draws(), 1);
  State().stage.gameMode = GameMode::Ready;
  EXPECT_EQ(draws(), 0);
  enemy->c_ScrollDrawF = true;
  EXPECT_EQ(draws(), 1);
  State().stage.gameMode = GameMode::TransitionRight;
  EXPECT_EQ(draws(), 1);
  enemy->c_ScrollDrawF = false;
  EXPECT_EQ(draws(), 0);
  State().stage.gameMode = GameMode::Ready;
  Testing::EnterBossRoom(*world);
  EXPECT_EQ(draws(), 1) << "the boss room shows its enemies during READY";
}

// An unknown kind is dead as soon as creation returns, but it does not free its map cell as an
// ordinary removal does. If the cell were freed, the map would create the enemy again and log the
// error each time. The two frames confirm that the dead task adds no second line.
TEST_F(EnemyTaskTest, AKindNoRoutineServesLeavesOneErrorLineAndIsGoneAfterItsSetUpFrame) {
  EnemyStatic* unknown = builtIn(123457, 30005);
  ASSERT_NE(unknown, nullptr);
  EXPECT_TRUE(unknown->isDead());
  EXPECT_EQ(logCount("123457"), 1);
  EXPECT_FALSE(world->markEnemySlotSpawned(30005)) << "its cell stays taken, so the map does not place it again";
  frame();
  frame();
  EXPECT_EQ(logCount("123457"), 1);
}

// In flight a drain of 0.333333 falls on every sixth frame, the first on frame 66 + 6 = 72. The
// last 18 frames bring three more: two leave 0.000001, and the third finds less than a full drain
// and sets the energy to exactly 0 rather than below it.
TEST_F(EnemyTaskTest, TheSpecialItemsPlatformsLiveOnTheirLayersAndOneDrainsWeaponTen) {
  State().player.record.life = 10;
  State().player.weaponRecords[10].energy = 1.0;
  EnemyStatic* a = builtIn(3900);
  EnemyStatic* b = builtIn(3910);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  EXPECT_EQ(a->c_layer, 54);
  EXPECT_EQ(b->c_layer, 55);
  EXPECT_FALSE(a->isDead());
  // The sled waits 66 frames before it flies, and drains only in flight.
  for (int i = 0; i < 66; ++i) frame();
  EXPECT_DOUBLE_EQ(State().player.weaponRecords[10].energy, 1.0);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_DOUBLE_EQ(State().player.weaponRecords[10].energy, 1.0);
  frame();
  EXPECT_NEAR(State().player.weaponRecords[10].energy, 1.0 - 0.333333, 1e-9);
  for (int i = 0; i < 18; ++i) frame();
  EXPECT_DOUBLE_EQ(State().player.weaponRecords[10].energy, 0.0) << "less than one drain left empties it";
}

// The special items' platforms stand still while a script holds time
// stopped; fast time (the other time state) does not hold them.
TEST_F(EnemyTaskTest, TheSpecialItemsPlatformsWaitOutAScriptsTimeStopNotFastTime) {
  EnemyStatic* riser = builtIn(3900);
  ASSERT_NE(riser, nullptr);
  frame();
  // c_count is the platform's own clock, so comparing it across one frame shows whether the kind's
  // routine ran.
  const int counted = riser->c_count;
  PlayerRecord& player = State().player.record;
  player.stopTimeState = 2;
  frame();
  EXPECT_EQ(riser->c_count, counted) << "held while the script's stop lasts";
  // The stop is lifted before fast time is set, so that the second check sees the effect of
  // timeState alone.
  player.stopTimeState = 0;
  player.timeState = 2;
  frame();
  EXPECT_EQ(riser->c_count, counted + 1) << "fast time does not hold it";
}

// The hook is named by the script's c_on_dead and called through onDead(), and the 77 shows that
// the method ran on this enemy's own fields. The script's set-up must not disturb what the
// built-in kind has already set, above all its starting step.
TEST_F(EnemyTaskTest, ABuiltInEnemyGetsTheCommonScriptsHooks) {
  writeScript("/enemy/Enemy_common",
              probeSource("return 0", "method dead() { _me.c_count2 = 77 }", "me.c_on_dead = \"dead\""));
  EnemyStatic* platform = builtIn(3900);
  ASSERT_NE(platform, nullptr);
  platform->onDead();
  EXPECT_EQ(platform->fields.count2, 77);
  EXPECT_EQ(platform->c_status, 2) << "the common script does not reset the kind's step (it rises from step 2)";
}

}  // namespace
}  // namespace YMB
