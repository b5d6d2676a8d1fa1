/*
 * Places stage objects by kind number in the fixture's world, steps it with frame() and frames(n),
 * and reads back what they leave in their step (c_status), flags, sprite, the player record and
 * the drawn calls. Situations that would take long to play out are forced by writing fields
 * directly, for example c_vx = 0 for a platform that was stopped or downHitF for one stepped on.
 * The digit tests call the decoder without a world, and the platform tests then run several of the
 * same numbers, so both must agree on a digit's meaning. Frame counts are exact: a test checks the
 * last frame before a change and then the change itself.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include <set>
#include <utility>
#include <limits>
#include <string>

#include "GimmickFixture.h"
#include "app/stagedraw/MapEffect.h"
#include "world/map/StageMap.h"
#include "enemy/gimmicks/PlatformDigits.h"
#include "enemy/gimmicks/SceneryKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "world/ICtxDraw.h"

namespace YMB {
namespace {

class StageGimmicksTest : public Testing::GimmickFixture {};

// The cells cover x 160 to 191 and 192 to 223, and the player's box lies across 192, so both could
// push in one frame. BeltF keeps that to one push: the first cell to act sets it and the other
// leaves the player alone, giving 2 pixels instead of 4.
TEST_F(StageGimmicksTest, TwoConveyorCellsPushThePlayerTwoPixelsOnceAFrame) {
  EnemyStatic* first = gimmick(900, 160, 192, 1);
  EnemyStatic* second = gimmick(900, 192, 192, 1);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_EQ(first->c_status, 1);
  EXPECT_EQ(first->sprite.notDraw, 1);
  // Feet in both cells' row, the hit box across their shared edge.
  placePlayer(180, 200);
  PlayerRecord& player = State().player.record;
  const double start = player.x;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 2.0);
  EXPECT_TRUE(player.BeltF);
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 2.0) << "the flag holds until the player's frame clears it";
  // The fixture's frame does not clear BeltF, so the test does it by hand. Left set, it would
  // block the push by itself and the climbing state would prove nothing.
  player.BeltF = false;
  player.moveState = Player::MoveState::Ladder;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 2.0) << "a climber is not pushed";
  player.moveState = Player::MoveState::Slide;
  player.way = 0;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 2.0) << "a slide against the belt holds its ground";
  player.BeltF = false;
  // Facing 1 makes this belt run right. The slide with way 0 went against it and got no push; with
  // way 1 it goes along and gets the second push, so the total is 4 pixels over the test.
  player.way = 1;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 4.0);
}

// The cell's row is y 192 to 223, with the top included and 224 already outside. Facing 0 makes
// the belt run left, so a pushed player ends 2 pixels lower in x.
TEST_F(StageGimmicksTest, ConveyorCellsActOnlyOnFeetInsideTheirRow) {
  struct Case {
    const char* name;
    int feet;
    bool pushed;
  };
  const Case cases[] = {{"feet on the cell's top", 192, true},    {"feet one above its bottom", 223, true},
                        {"feet at its bottom edge", 224, false}, {"feet above it", 191, false}};
  gimmick(900, 160, 192, 0);
  PlayerRecord& player = State().player.record;
  for (const Case& c : cases) {
    // Cleared before each case, because a flag left over from a pushed case would stop the push in
    // the next one.
    player.BeltF = false;
    placePlayer(170, c.feet);
    const double start = player.x;
    frame();
    EXPECT_EQ(player.x == start - 2.0, c.pushed) << c.name;
  }
}

// The snow takes 1 from the speed: 3.0 becomes 2.0. At -0.5 the same step would turn the walker
// round, so such a speed stays untouched. SnowF is cleared between the two frames to make sure the
// small speed, and not the flag, is what spares the walker.
TEST_F(StageGimmicksTest, TheSnowCellSlowsAWalkerByOneAFrame) {
  gimmick(850, 160, 192);
  placePlayer(170, 200);
  PlayerRecord& player = State().player.record;
  player.vx = 3.0;
  frame();
  EXPECT_DOUBLE_EQ(player.vx, 2.0);
  EXPECT_TRUE(player.SnowF);
  player.SnowF = false;
  player.vx = -0.5;
  frame();
  EXPECT_DOUBLE_EQ(player.vx, -0.5) << "a slow walk is left alone";
}

// A slide at speed 6 is braked while it runs and helped along once it is held or its counter is
// full. The brake is 2 early in the run (6 to 4) and 1 past half way (6 to 5); the help is 2 (6 to
// 8).
TEST_F(StageGimmicksTest, TheSnowHoldsASlideBackByItsRunAndCarriesItWhileHeld) {
  gimmick(850, 160, 192);
  PlayerRecord& player = State().player.record;
  const int length = State().player.tuning.slideFrames;
  // The case numbers rest on a slide of 21 frames: 11 is just past half of it. Another tuning
  // value would shift the cases into other branches, so the test stops here instead of failing
  // confusingly below.
  ASSERT_EQ(length, 21);
  struct Case {
    const char* name;
    int count;   // the slide counter
    int count2;  // the frames the slide has run
    bool held;
    double change;
  };
  const Case cases[] = {
      {"a fresh slide", 2, 2, false, -2.0},
      {"past half its way", 11, 11, false, -1.0},
      {"a ledge jumped its counter, not its run", length - 5, 4, false, -2.0},
      {"a ceiling holds it", length - 3, 30, true, 2.0},
      {"its counter at its length", length, length, false, 2.0},
  };
  for (const Case& c : cases) {
    player.SnowF = false;
    placePlayer(170, 200);
    player.moveState = Player::MoveState::Slide;
    player.way = 1;
    player.vx = 6.0;
    player.slideCount = c.count;
    player.slideCount2 = c.count2;
    player.slideHoldF = c.held;
    frame();
    EXPECT_DOUBLE_EQ(player.vx, 6.0 + c.change) << c.name;
  }
  player.moveState = Player::MoveState::Ground;
}

// The draught adds half the gravity to the fall: 1.0 + 0.65 / 2 = 1.325. The sum is capped at 18,
// so 17.9 + 0.325 = 18.225 comes out as 18.0. RiverF is cleared in between so that the second pull
// takes place.
TEST_F(StageGimmicksTest, TheDraughtPullsAJumperDownToEighteen) {
  gimmick(810, 160, 192);
  placePlayer(170, 220);
  PlayerRecord& player = State().player.record;
  player.moveState = Player::MoveState::Airborne;
  player.gravity = 0.65;
  player.vy = 1.0;
  frame();
  EXPECT_DOUBLE_EQ(player.vy, 1.325);
  player.RiverF = false;
  player.vy = 17.9;
  frame();
  EXPECT_DOUBLE_EQ(player.vy, 18.0);
}

// The weapon energy is the sled's fuel. After 66 waiting frames it drains 0.333333 on the sixth
// flying frame, leaving 0.166667 of the 0.5. The next drain finds less than a full portion, so it
// sets the energy to exactly 0 instead of going negative, and the sled ends in that same frame.
TEST_F(StageGimmicksTest, TheSledDiesTheFrameWeaponTenRunsOutAndDrainsOnlyWhileThePlayerLives) {
  WeaponRecord& weapon = State().player.weaponRecords[10];
  weapon.energy = 0.5;
  EnemyStatic* sled = gimmick(3910, 200, 200, 1);
  ASSERT_NE(sled, nullptr);
  EXPECT_EQ(sled->c_layer, 55);
  EXPECT_TRUE(sled->fields.moveWallF);
  frames(66);
  EXPECT_EQ(sled->c_status, 2) << "it waits 66 frames";
  EXPECT_DOUBLE_EQ(weapon.energy, 0.5);
  frames(5);
  EXPECT_DOUBLE_EQ(weapon.energy, 0.5);
  frame();
  EXPECT_NEAR(weapon.energy, 0.5 - 0.333333, 1e-9) << "the sixth flying frame drains";
  EXPECT_EQ(sled->c_life, 1);
  State().player.record.life = 0;
  // Six frames are a whole drain period, so a drain that ignored the player's life would show
  // here. After the revival it again takes six frames until the next one.
  frames(6);
  EXPECT_NEAR(weapon.energy, 0.5 - 0.333333, 1e-9) << "no drain while the player is down";
  State().player.record.life = 28;
  frames(5);
  EXPECT_EQ(sled->c_life, 1);
  frame();
  EXPECT_DOUBLE_EQ(weapon.energy, 0.0) << "less than one drain left empties it";
  EXPECT_EQ(sled->c_life, 0) << "and the sled ends in that frame";
  EXPECT_FALSE(sled->fields.moveWallF);
}

TEST_F(StageGimmicksTest, TheRiserRisesTwoHundredFramesAndEndsOnAWeaponChange) {
  EnemyStatic* riser = gimmick(3900, 200, 300);
  ASSERT_NE(riser, nullptr);
  EXPECT_EQ(riser->c_layer, 54);
  EXPECT_EQ(riser->c_status, 2);
  frame();
  EXPECT_DOUBLE_EQ(riser->c_vy, -0.5);
  EXPECT_EQ(riser->c_life, 1);
  // The riser compares the current weapon as it runs, so a change made between two frames ends it
  // in the next one, long before its rise is over.
  State().player.currentWeapon = 3;
  frame();
  EXPECT_EQ(riser->c_life, 0);
}

// Placed at (160, 64), the ladder fills column 160 / 32 = 5 from row 2 to row 9, eight cells or
// 256 pixels, with one child per cell. It writes the ladder attribute into the map itself, so it
// must also take those cells back as it shrinks, or invisible ladder would remain.
TEST_F(StageGimmicksTest, TheLadderMarksItsCellsAndDropsAClimberOnceShrunkAboveIt) {
  EnemyStatic* ladder = gimmick(890, 160, 64);
  ASSERT_NE(ladder, nullptr);
  for (int row = 2; row < 10; ++row) EXPECT_EQ(attribute(5, row), Const::LADDER) << row;
  EXPECT_EQ(attribute(5, 10), 0);
  EXPECT_EQ(ladder->children().size(), 8u);
  PlayerRecord& player = State().player.record;
  // A climber on the lower part of the ladder, feet at 304.
  placePlayer(160, 304);
  player.moveState = Player::MoveState::Ladder;
  frame();
  EXPECT_EQ(ladder->c_status, 1) << "the ladder waits for its top to be touched";
  placePlayer(160, 100);
  frame();
  EXPECT_EQ(ladder->c_status, 22);
  // Touching the top has started the ladder for good; moving the climber back down does not stop
  // it. From here he is low enough for the shrinking end to pass him.
  placePlayer(160, 304);
  frames(21);
  EXPECT_EQ(ladder->c_status, 7);
  // The ladder loses 4 pixels a frame: 8 frames take 32 of its 256 pixels, which frees exactly one
  // map row, the lowest.
  frames(8);
  EXPECT_EQ(ladder->c_hit_d, 224);
  EXPECT_EQ(attribute(5, 9), 0) << "the bottom row is given back after 32 pixels";
  EXPECT_EQ(attribute(5, 8), Const::LADDER);
  EXPECT_EQ(player.moveState, Player::MoveState::Ladder);
  // The hit box (top 259) keeps hold while the ladder, grown 64 pixels, still reaches it.
  frames(23);
  // 224 - 23 x 4 = 132, so the ladder's lower end is at 64 + 132 = 196, and with 64 pixels of
  // reach at 260, just past the climber's top at 259. One frame later it is 256 and he falls.
  EXPECT_EQ(ladder->c_hit_d, 132);
  EXPECT_EQ(player.moveState, Player::MoveState::Ladder);
  frame();
  EXPECT_EQ(player.moveState, Player::MoveState::Airborne) << "shrunk above the climber's reach";
  // At the drop 128 pixels are left, which is 32 frames at 4 a frame. After 31 of them 4 pixels
  // remain and the step is still 7; the last frame brings it to 0 and changes the step.
  frames(31);
  EXPECT_EQ(ladder->c_status, 7);
  frame();
  EXPECT_EQ(ladder->c_status, 2);
  for (int row = 2; row < 10; ++row) EXPECT_EQ(attribute(5, row), 0) << row;
}

TEST_F(StageGimmicksTest, AFlameVentWaitsItsDigitsAndGlowsBeforeTheFlame) {
  // 8350: first delay 3 quarters, period 5.
  EnemyStatic* vent = gimmick(8350, 160, 192);
  ASSERT_NE(vent, nullptr);
  frames(17);
  EXPECT_EQ(vent->sprite.anime, 2) << "the second glow over the last two quarters";
  // 17 + 29 = 46 frames of waiting, and the flame starts on the 47th. The glow has to be over by
  // then, hence the check that the animation is back at 0.
  frames(29);
  EXPECT_EQ(vent->c_status, 1);
  frame();
  EXPECT_EQ(vent->c_status, 2);
  EXPECT_EQ(vent->sprite.anime, 0);
  frames(62);
  EXPECT_EQ(vent->c_status, 5);
  frames(76);
  EXPECT_EQ(vent->c_status, 5);
  // From one flame to the next it takes 62 + 76 + 1 = 139 frames. The first wait has its own digit
  // and does not enter into this period.
  frame();
  EXPECT_EQ(vent->c_status, 2) << "then every period";
}

TEST_F(StageGimmicksTest, AFallingBlockShakesFiftyFramesAfterItIsSteppedOn) {
  EnemyStatic* block = gimmick(9000, 160, 192);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->c_layer, 35);
  EXPECT_TRUE(block->fields.moveWallThroughF);
  frames(3);
  EXPECT_TRUE(block->c_flyF);
  // Stands in for the player's feet on the block; the world's own contact check is not part of
  // this test. The next frame takes the block from resting to shaking.
  block->fields.downHitF = true;
  frame();
  EXPECT_EQ(block->c_status, 2);
  frames(3);
  EXPECT_EQ(block->sprite.shiftY, 2);
  // 3 + 48 = 51 frames after the shake began the block lets go: c_flyF goes off so that it can
  // fall, and the shake's offset is back at 0, so it falls in line with its cell.
  frames(48);
  EXPECT_FALSE(block->c_flyF);
  EXPECT_EQ(block->sprite.shiftY, 0);
}

TEST_F(StageGimmicksTest, TheWeaponBlockNeedsWeaponElevenOrTheSecondPlayerKind) {
  State().player.kind = PlayerKind::First;
  EnemyStatic* missing = gimmick(9050, 160, 192);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->isDead());
  State().player.weaponRecords[11].owned = 1;
  EnemyStatic* owned = gimmick(9050, 160, 192);
  EXPECT_FALSE(owned->isDead());
  EXPECT_TRUE(owned->fields.moveWallF);
  // Ownership is taken away again so that the second player kind alone has to let the block in. A
  // block that is not allowed is dead as soon as gimmick() returns, before a frame has run.
  State().player.weaponRecords[11].owned = 0;
  State().player.kind = PlayerKind::Second;
  EXPECT_FALSE(gimmick(9050, 160, 192)->isDead());
}

TEST_F(StageGimmicksTest, ABrokenWallBlockStaysAsAnInvisiblePassableTask) {
  EnemyStatic* block = gimmick(700, 160, 192);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->c_life, 6);
  EXPECT_TRUE(block->fields.moveWallF);
  // A c_life of 0 does not make this task dead: isDead() stays false while the block stops being
  // solid and drawn. Code that looks for standing blocks has to check moveWallF, not just whether
  // the task lives.
  block->c_life = 0;
  frames(3);
  EXPECT_FALSE(block->isDead());
  EXPECT_FALSE(block->fields.moveWallF);
  EXPECT_EQ(block->sprite.notDraw, 1);
}

TEST_F(StageGimmicksTest, TheOutsideBlockStandsOneCellLeftAndCountsAsOutside) {
  EnemyStatic* block = gimmick(1100, 160, 192);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->sprite.x, 128);
  // The real position has to move along with the sprite, 160 - 32 = 128 for both. If they
  // differed, the block would be drawn in one cell and kept in another.
  EXPECT_DOUBLE_EQ(block->c_move_x, 128.0);
  EXPECT_TRUE(block->fields.moveWallOutSideF);
  EXPECT_TRUE(block->fields.moveWallF);
}

TEST_F(StageGimmicksTest, TheScreenDropHangsAtItsScreenPoint) {
  EnemyStatic* drop = gimmick(720, 0, 0);
  // The position given is (0, 0), yet the drop hangs at a fixed point, so this kind takes no
  // notice of where it is placed.
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->sprite.x, 306);
  EXPECT_EQ(drop->sprite.y, 134);
  EXPECT_EQ(drop->c_status, 6);
  EXPECT_EQ(drop->sprite.notDraw, 1);
  EXPECT_EQ(drop->c_layer, Const::LAYER_OVER);
  // Over a map without water it forms, falls and leaves below the screen.
  const std::weak_ptr<ITask> watched = drop->self();
  bool shown = false;
  int lowest = 0;
  for (int i = 0; i < 600 && !watched.expired() && !drop->isDead(); ++i) {
    frame();
    if (watched.expired() || drop->isDead()) break;
    shown = shown || drop->sprite.notDraw == 0;
    lowest = drop->sprite.y;
  }
  EXPECT_TRUE(shown);
  EXPECT_GT(lowest, 400);
  EXPECT_TRUE(watched.expired() || drop->isDead());
}

// Tests the capsules that carry the player elsewhere, by map records. A capsule settles its first
// step from its record while it is being placed, so records() and the boss flags must be set
// before gimmick(). The tests then either read that step or run the whole trip with teleport().
class CapsuleTest : public Testing::GimmickFixture {
 protected:
  void SetUp() override {
    GimmickFixture::SetUp();
    // Two rooms high, so the way back can land a screen lower.
    world->stageData().header.height = 40;
    // The memory must have the same 40 rows as the header above says, since map reads go by the
    // header's size. It is cleared afterwards so that the tests start on an empty map.
    world->stageMap().memory().allocateMapMemory(40, kMapWidth);
    world->stageMap().memory().clear();
  }

  void records(const std::string& text) { world->stageMap().capsules().parse(text.data(), text.size()); }

  // Writes one record as a text line, its five numbers under the keys a to e. In the tests c and d
  // act as the way to go in cells of 32 pixels (2 and 3 give 64 and 96), and e is the condition
  // for opening.
  static std::string record(long long r0, long long r1, long long r2, long long r3, long long r4) {
    return "a = " + std::to_string(r0) + " b = " + std::to_string(r1) + " c = " + std::to_string(r2) +
           " d = " + std::to_string(r3) + " e = " + std::to_string(r4) + "\n";
  }

  // Steps out of the capsule at (128, 256), then into it, and runs the
  // teleport to its end; the player's y afterwards.
  double teleport(EnemyStatic& capsule) {
    PlayerRecord& player = State().player.record;
    player.moveState = Player::MoveState::Ground;
    placePlayer(300, 350);
    frame();
    placePlayer(146, 350);
    // The capsule removes itself at the end, and the sweep lets it go.
    const std::weak_ptr<ITask> watched = capsule.self();
    // Normally the loop ends when the capsule is gone. The limit of 300 frames turns a teleport
    // that hangs into a failed check instead of an endless test.
    for (int i = 0; i < 300 && !watched.expired(); ++i) frame();
    EXPECT_TRUE(watched.expired());
    return player.y;
  }
};

// A capsule ends up in step 1 when it is open, 7 when it is shut and 3 when its condition still
// lets it work. With r4 at 3 it looks at bossRush[1]: that flag shuts it, while bossRush[0]
// belongs to another boss and changes nothing.
TEST_F(CapsuleTest, ARecordSaysWhetherTheCapsuleOpens) {
  struct Case {
    const char* name;
    int r4;
    int beatenFlag;  // -1: none
    int wantStep;
  };
  const Case cases[] = {
      {"r4 0 is open", 0, -1, 1},
      {"r4 -1 never opens", -1, -1, 7},
      {"the stage-3 boss not yet beaten", 3, -1, 3},
      {"the stage-3 boss beaten", 3, 1, 7},
      {"another boss beaten", 3, 0, 3},
      {"the way back", 1, -1, 3},
  };
  for (const Case& c : cases) {
    records(record(0, 0, 2, 3, c.r4));
    // The flags belong to the world and outlast a capsule, so they are reset for each case;
    // otherwise the beaten boss of one case would shut the capsule of the next.
    world->stageData().bossRush.fill(0);
    if (c.beatenFlag >= 0) world->stageData().bossRush[static_cast<std::size_t>(c.beatenFlag)] = 1;
    EnemyStatic* capsule = gimmick(1900, 128, 256);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->c_status, c.wantStep) << c.name;
    capsule->kill(*world);
  }
}

// Each record spoils a different number: a condition that does not exist (12), a huge first
// number, a target far above the map and a negative column count. Such a record must cost the
// player nothing more than a shut capsule and one log line.
TEST_F(CapsuleTest, RecordsLeadingNowhereLeaveTheCapsuleShutAndAreLogged) {
  const std::string bad[] = {record(0, 0, 2, 3, 12), record(1LL << 30, 0, 2, 3, 0), record(0, 0, 0, -100000, 0),
                             record(0, 0, -1, 3, 0)};
  for (const std::string& text : bad) {
    records(text);
    // The log keeps the lines of earlier cases, so the check is for one line more than before, not
    // for a total of one.
    const int before = logCount("capsule 1900");
    EnemyStatic* capsule = gimmick(1900, 128, 256);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->c_status, 7) << text;
    EXPECT_EQ(logCount("capsule 1900"), before + 1) << text;
    capsule->kill(*world);
  }
}

TEST_F(CapsuleTest, AnOpenCapsuleCarriesThePlayerToItsRecord) {
  records(record(0, 0, 2, 3, 0));
  EnemyStatic* capsule = gimmick(1900, 128, 256);
  ASSERT_NE(capsule, nullptr);
  const double y = teleport(*capsule);
  const PlayerRecord& player = State().player.record;
  // The trip first lines the player up with the capsule, 16 pixels left of its 128, then adds 2
  // cells of 32: 176. Vertically the frame's top is the feet less 95, and 3 cells of 32 are added:
  // 255 + 96 = 351.
  EXPECT_DOUBLE_EQ(player.x, 128 - 16 + 64);
  EXPECT_DOUBLE_EQ(y, 350 - 95 + 96);
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_FALSE(player.teleportF);
  EXPECT_EQ(player.teleportPhase, 0);
  EXPECT_DOUBLE_EQ(State().player.weaponRecords[0].energy, 28.0);
}

TEST_F(CapsuleTest, TheWayBackAfterAllEightBossesLandsOneScreenLower) {
  records(record(0, 0, 2, 3, 1));
  EnemyStatic* before = gimmick(1900, 128, 256);
  // Puts the capsule straight into the step from which it accepts the player, since this test is
  // about where he lands and not about the opening.
  before->c_status = 4;
  const double usual = teleport(*before);
  world->stageData().bossRush.fill(1);
  // The first trip used the same world, so the scroll is put back; the final check wants exactly
  // -512. The view has to move down by the same 512 pixels as the player, or he would arrive off
  // the screen.
  State().stage.drawValues.scrollY = 0;
  EnemyStatic* after = gimmick(1900, 128, 256);
  after->c_status = 4;
  EXPECT_DOUBLE_EQ(teleport(*after), usual + 512);
  EXPECT_EQ(State().stage.drawValues.scrollY, -512);
}

}  // namespace
}  // namespace YMB

namespace YMB::Gimmick {
namespace {

// Decodes for the first player kind, facing 1 unless told otherwise. Numbers that depend on the
// player kind, such as the 60000s, need a direct call for the other one.
GimmickDigits Decoded(int kind, int facing = 1) { return DecodeGimmickKind(kind, facing, PlayerKind::First); }

TEST(PlatformDigitsTest, LasersCountTheirDelayInTensOfTheKind) {
  // (90300 - 90000) / 10 = 30, and for the vertical family (89990 - 80000) / 10 = 999, the largest
  // delay the number can hold.
  const GimmickDigits laser = Decoded(90300);
  EXPECT_EQ(laser.family, DigitFamily::HorizontalLaser);
  EXPECT_EQ(laser.delay, 30);
  EXPECT_EQ(Decoded(89990).family, DigitFamily::VerticalLaser);
  EXPECT_EQ(Decoded(89990).delay, 999);
}

TEST(PlatformDigitsTest, ShuttlesTakeWaitRunSpeedsCrushAndSize) {
  // The thousands digit 4 is halved to a speed of 2, the hundreds digit 3 gives a run of 3 x 20
  // frames and the tens digit 3 a wait of 3 x 20. The longer number below ends in the same six
  // digits, so its timing is equal and just the leading digits change the size and the crushing.
  const GimmickDigits shuttle = Decoded(204331);
  EXPECT_EQ(shuttle.family, DigitFamily::ShuttlePlatform);
  EXPECT_EQ(shuttle.waitFrames, 60);
  EXPECT_EQ(shuttle.runFrames, 60);
  EXPECT_EQ(shuttle.speedX, 2);
  EXPECT_EQ(shuttle.speedY, 0);
  EXPECT_FALSE(shuttle.crushing);
  EXPECT_EQ(shuttle.sizeX, 64);
  EXPECT_EQ(shuttle.sizeY, 32);
  EXPECT_EQ(shuttle.image, PlatformImage::Floor);
  const GimmickDigits big = Decoded(11204331);
  EXPECT_EQ(big.family, DigitFamily::ShuttlePlatform);
  EXPECT_EQ(big.waitFrames, 60);
  EXPECT_EQ(big.speedX, 2);
  EXPECT_TRUE(big.crushing);
  EXPECT_EQ(big.sizeX, 128);
  EXPECT_EQ(big.sizeY, 128);
  EXPECT_EQ(big.image, PlatformImage::FourByFour);
  EXPECT_EQ(Decoded(200900).runFrames, -1) << "run digit 9 runs until stopped";
}

TEST(PlatformDigitsTest, OtherFamiliesReadTheirDigits) {
  const GimmickDigits wrapping = Decoded(30300100);
  EXPECT_EQ(wrapping.family, DigitFamily::WrappingPlatform);
  EXPECT_EQ(wrapping.sizeX, 96);
  EXPECT_EQ(wrapping.sizeY, 32);
  EXPECT_EQ(wrapping.image, PlatformImage::FloorOfThree);
  EXPECT_EQ(wrapping.speedX, 2);
  EXPECT_EQ(wrapping.speedY, 0);
  // In 512020 the 1 after the family digit is the radius in cells (32 pixels), the 2 gives a step
  // of one degree and the 0 after it picks the start angle 270.
  const GimmickDigits circling = Decoded(512020);
  EXPECT_EQ(circling.family, DigitFamily::CirclingPlatform);
  EXPECT_EQ(circling.startAngle, 270);
  EXPECT_DOUBLE_EQ(circling.angleStep, 1.0);
  EXPECT_DOUBLE_EQ(circling.radius, 32.0);
  const GimmickDigits blinking = Decoded(902105);
  EXPECT_EQ(blinking.family, DigitFamily::BlinkingBlock);
  EXPECT_EQ(blinking.firstFrames, 150);
  EXPECT_EQ(blinking.shownFrames, 20);
  EXPECT_EQ(blinking.hiddenFrames, 40);
  const GimmickDigits appearing = Decoded(401321);
  EXPECT_EQ(appearing.family, DigitFamily::AppearingPlatform);
  EXPECT_EQ(appearing.waitFrames, 40);
  EXPECT_EQ(appearing.runFrames, 60);
  EXPECT_EQ(appearing.speedX, 1);
  EXPECT_EQ(appearing.speedY, 0);
  const GimmickDigits trigger = Decoded(70010);
  EXPECT_EQ(trigger.family, DigitFamily::TriggerPlatform);
  EXPECT_EQ(trigger.speedX, 1);
  EXPECT_TRUE(trigger.solid);
}

TEST(PlatformDigitsTest, KindsOutsideEveryFamilyMeanNothing) {
  // Mostly near misses: 59999 and 100000 lie just outside the trigger platforms and lasers, 600000
  // just past the last circling one. The negative number mirrors a valid shuttle and must not be
  // decoded by its digits alone.
  for (int kind : {2400000, 40400000, 600000, 1600000, 2200000, 30200000, 30400000, 59999, 100000, -204331})
    EXPECT_EQ(Decoded(kind).family, DigitFamily::None) << kind;
  EXPECT_EQ(Decoded(60010).family, DigitFamily::None) << "the 60000s are player kind 1's";
  EXPECT_EQ(DecodeGimmickKind(60010, 0, PlayerKind::Second).family, DigitFamily::TriggerPlatform);
}

TEST(PlatformDigitsTest, TheFacingDigitGivesTwoDirections) {
  struct Case {
    int digit;
    int way;
    int vway;
  };
  // way is the digit's lowest bit, while vway is set for 1 and 2. Digits 0 and 1 thus turn both
  // directions together, and 2 and 3 give the mixed pairs.
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {3, 1, 0}};
  for (const Case& c : cases) {
    const GimmickDigits digits = Decoded(204331, c.digit);
    EXPECT_EQ(digits.way, c.way) << c.digit;
    EXPECT_EQ(digits.vway, c.vway) << c.digit;
  }
}

TEST(PlatformDigitsTest, CirclesReachTheirCellAlongAxesAndDiagonals) {
  // d2 picks the start angle: 0 gives 270, 1 315, 2 0 ... 9 315.
  const int angles[] = {270, 315, 0, 45, 90, 135, 180, 225, 270, 315};
  for (int d2 = 0; d2 <= 9; ++d2) {
    const GimmickDigits digits = Decoded(530000 + d2 * 100);
    EXPECT_EQ(digits.startAngle, angles[d2]) << d2;
    // The start cell lies three cells from the centre. Along an axis that is 3 x 32 = 96 pixels;
    // on a diagonal it is three cells both across and down, and one such step is the square root
    // of 32 x 32 + 32 x 32 = 2048, about 45.25. A plain 96 would miss the cell there.
    const double reach = angles[d2] % 90 == 0 ? 32.0 * 3 : std::sqrt(2048.0) * 3;
    EXPECT_DOUBLE_EQ(digits.radius, reach) << d2;
  }
}

}  // namespace
}  // namespace YMB::Gimmick

namespace YMB {
namespace {

class PlatformGimmicksTest : public Testing::GimmickFixture {
 protected:
  // The x of every live enemy shot of `kind`, in the world's order.
  std::vector<int> shotsOf(int kind) {
    std::vector<int> xs;
    world->forEachTask(
        [&](ITask& task) {
          // The laser and its beam pieces share the kind number 90000, so the number alone would
          // count the laser as well. Asking for an enemy shot first leaves just the pieces.
          if (task.isEnemyShot() && task.c_num == kind && !task.isDead())
            xs.push_back(static_cast<ITaskDrawable&>(task).sprite.x);
        },
        nullptr);
    return xs;
  }
};

TEST_F(PlatformGimmicksTest, ALaserLeavesABeamPieceEveryThirtyTwoPixels) {
  EnemyStatic* laser = gimmick(90000, 160, 192, 1);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->sprite.x, 128) << "it starts one cell behind its cell";
  EXPECT_EQ(laser->sprite.anime, -1);
  frame();
  EXPECT_EQ(laser->c_status, 2);
  EXPECT_EQ(laser->c_attack, 1000);
  frames(9);
  std::vector<int> pieces = shotsOf(90000);
  ASSERT_EQ(pieces.size(), 2u) << "none at the beam's start outside stage 2";
  EXPECT_EQ(std::abs(pieces[1] - pieces[0]), 32);
  // Stands in for the map stopping the laser: it notices by its speed being 0, so setting the
  // speed is enough to bring it to rest.
  laser->c_vx = 0.0;
  frame();
  EXPECT_EQ(laser->c_status, 22) << "stopped by the map it rests";
}

TEST_F(PlatformGimmicksTest, ALaserFacingOutOfTheScreenWithTheOutsideBehindRemovesItselfAtOnce) {
  // A laser starts one cell behind its own, and facing left from x 0 that is column 1; y 192 is
  // row 6. The outside cell is put exactly there, while the second laser in row 8 has none and
  // serves as the comparison.
  world->stageMap().setAttribute(world->stageData().header, 1, 6, Const::OUTSIDE);
  EnemyStatic* blocked = gimmick(90000, 0, 192, 0);
  ASSERT_NE(blocked, nullptr);
  const std::weak_ptr<ITask> watched = blocked->self();
  EnemyStatic* open = gimmick(90000, 0, 256, 0);
  frame();
  EXPECT_TRUE(watched.expired() || blocked->isDead());
  EXPECT_FALSE(open->isDead()) << "with no outside cell behind it stays";
}

TEST_F(PlatformGimmicksTest, AShuttleWithRunDigitNineRunsUntilStoppedThenWaitsAndReturns) {
  // Wait 2 (40 frames), run 9, x speed 4 / 2.
  EnemyStatic* shuttle = gimmick(204920, 160, 192, 1);
  ASSERT_NE(shuttle, nullptr);
  EXPECT_TRUE(shuttle->fields.moveWallF);
  EXPECT_TRUE(shuttle->c_NotDeleteF);
  frames(41);
  EXPECT_EQ(shuttle->c_status, 1);
  frame();
  EXPECT_EQ(shuttle->c_status, 2);
  EXPECT_DOUBLE_EQ(shuttle->c_vx, 2.0);
  // 150 frames are far more than the 60 that a run digit of 3 would give, so the shuttle is
  // clearly not counting its run down. Setting its speed to 0 then ends the run as a wall would,
  // and the wait before the return is again 40 frames with the change seen on the 42nd.
  frames(150);
  EXPECT_EQ(shuttle->c_status, 2);
  shuttle->c_vx = 0.0;
  frame();
  EXPECT_EQ(shuttle->c_status, 1);
  EXPECT_EQ(shuttle->sprite.way, 0);
  frames(41);
  EXPECT_EQ(shuttle->c_status, 1);
  frame();
  EXPECT_DOUBLE_EQ(shuttle->c_vx, -2.0) << "it comes back";
}

TEST_F(PlatformGimmicksTest, AWrappingPlatformLeavingBelowReappearsAbove) {
  // Y speed 10 / 5, moving down.
  EnemyStatic* platform = gimmick(310000, 160, 500, 1);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->c_status, 2);
  int lowest = platform->sprite.y;
  // Stops at the first negative y. The platform is set to -32 and takes its 2 pixel step in the
  // same frame, so -30 is the first value seen. At 2 pixels a frame, 20 frames are enough to get
  // from 500 past the lower edge.
  for (int i = 0; i < 20 && platform->sprite.y >= 0; ++i) {
    frame();
    lowest = std::max(lowest, platform->sprite.y);
  }
  EXPECT_EQ(platform->sprite.y, -32 + 2) << "it comes in from above the screen";
  EXPECT_GT(lowest, 524);
}

TEST_F(PlatformGimmicksTest, ABlinkingBlockShowsAndHidesByItsDigits) {
  EnemyStatic* block = gimmick(902105, 160, 192);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->c_status, 3);
  EXPECT_FALSE(block->fields.moveWallF);
  frames(150);
  EXPECT_EQ(block->c_status, 3);
  // The step changes one frame ahead of what it stands for: on frame 151 the block enters step 1,
  // and on frame 152 it becomes solid and visible. Hiding works the same way, with step 2 first
  // and the flags a frame later.
  frame();
  EXPECT_EQ(block->c_status, 1);
  frame();
  EXPECT_TRUE(block->fields.moveWallF);
  EXPECT_EQ(block->sprite.notDraw, 0);
  frames(21);
  EXPECT_EQ(block->c_status, 2);
  frame();
  EXPECT_FALSE(block->fields.moveWallF);
  EXPECT_EQ(block->sprite.notDraw, 1);
  frames(41);
  EXPECT_EQ(block->c_status, 1);
}

TEST_F(PlatformGimmicksTest, ABlinkingBlockWithNoHiddenTimeStaysShown) {
  EnemyStatic* block = gimmick(900105, 160, 192);
  ASSERT_NE(block, nullptr);
  frames(152);
  EXPECT_EQ(block->c_status, 1);
  // Many times the 20 frames this block would otherwise stay shown. A hidden digit of 0 has to
  // mean no hiding at all, not a flicker of one frame.
  frames(300);
  EXPECT_EQ(block->c_status, 1);
  EXPECT_TRUE(block->fields.moveWallF);
  EXPECT_EQ(block->sprite.notDraw, 0);
}

TEST_F(PlatformGimmicksTest, ACirclingPlatformFollowsItsCircleFromItsCell) {
  EnemyStatic* platform = gimmick(512020, 320, 320, 1);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->fields.nextEnd, 359) << "one point a degree";
  EXPECT_EQ(platform->c_count, 270) << "starting at the cell's angle";
  // The cell is the circle's top, so the centre is 32 pixels below it at (320, 352). Angles run
  // clockwise on the screen: 0 is right at (352, 352), 90 is below at (320, 384) and 270 is the
  // cell itself.
  EXPECT_EQ(platform->fields.pathX[270], 320);
  EXPECT_EQ(platform->fields.pathY[270], 320);
  EXPECT_EQ(platform->fields.pathX[0], 352);
  EXPECT_EQ(platform->fields.pathY[0], 352);
  EXPECT_EQ(platform->fields.pathY[90], 384);
  frame();
  EXPECT_EQ(platform->c_count, 271);
  // Diagonal: the cell lies one cell away along the diagonal.
  EnemyStatic* diagonal = gimmick(512120, 320, 320, 1);
  EXPECT_EQ(diagonal->c_count, 315);
  // At 315 degrees the cell is 32 pixels right of and above the centre, so the centre's x is 320 -
  // 32 = 288. The point at angle 0 is 288 + 45.25, cut down to 333 because the path holds whole
  // pixels.
  EXPECT_EQ(diagonal->fields.pathX[0], static_cast<int>(std::trunc(std::sqrt(2048.0) + 320 - 32)));
}

TEST_F(PlatformGimmicksTest, ACirclingPlatformWithNoAngleStepNeverMoves) {
  EnemyStatic* platform = gimmick(510020, 320, 320, 1);
  ASSERT_NE(platform, nullptr);
  // With a step of 0 the angle stays at 0 while the path is filled, so its 720 places all get the
  // same point, 320 + 32 = 352. The start angle 270 never comes up and the count stays at the
  // first place.
  EXPECT_EQ(platform->fields.nextEnd, 719);
  EXPECT_EQ(platform->c_count, 0) << "its start angle is not on the path";
  for (int i = 0; i < 720; ++i) ASSERT_EQ(platform->fields.pathX[static_cast<std::size_t>(i)], 352) << i;
}

TEST_F(PlatformGimmicksTest, ACircleBeyondTheSixteenBitPathStandsStillAndIsLogged) {
  // The radius is 9 x 32 = 288, and 32700 + 288 = 32988 is more than the 32767 a 16-bit number
  // holds. Stored anyway, such points would wrap to negative places, so the platform takes step 7
  // and stays put.
  EnemyStatic* platform = gimmick(590020, 32700, 100, 1);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->c_status, 7);
  EXPECT_EQ(logCount("circling platform 590020"), 1);
  frames(3);
  EXPECT_DOUBLE_EQ(platform->c_vx, 0.0);
}

TEST_F(PlatformGimmicksTest, AnAppearingPlatformFliesAfterItsFirstDelayAndComesBackToItsCell) {
  // Reappear 2 (40), first 3 (60), x speed 1.
  EnemyStatic* platform = gimmick(401321, 600, 192, 1);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->sprite.sizeX, 0);
  frames(61);
  EXPECT_EQ(platform->c_status, 1);
  frame();
  EXPECT_EQ(platform->c_status, 2);
  EXPECT_EQ(platform->sprite.sizeX, 64);
  // Moving at 1 pixel a frame from x 600, it soon leaves the screen. While it is away its width is
  // 0, which is how this family is absent without ending its task.
  for (int i = 0; i < 200 && platform->c_status == 2; ++i) frame();
  EXPECT_EQ(platform->c_status, 5) << "gone once off the screen";
  EXPECT_EQ(platform->sprite.sizeX, 0);
  frames(42);
  EXPECT_EQ(platform->c_status, 2);
  EXPECT_EQ(platform->sprite.x, 600) << "back at the place it was set up (no map cell)";
}

TEST_F(PlatformGimmicksTest, ATriggerPlatformMovesOnceSteppedOnAndDropsWhenStopped) {
  EnemyStatic* platform = gimmick(70010, 160, 192, 1);
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->fields.moveWallThroughF);
  frames(5);
  EXPECT_DOUBLE_EQ(platform->c_vx, 0.0);
  platform->fields.downHitF = true;
  frame();
  EXPECT_EQ(platform->c_status, 5);
  EXPECT_DOUBLE_EQ(platform->c_vx, 1.0);
  // A trigger platform takes a speed of 0 as having hit something. It then waits about 20 frames
  // before c_flyF and c_wallF go off together, and from then on it can fall.
  platform->c_vx = 0.0;
  frame();
  EXPECT_EQ(platform->c_status, 2);
  frames(21);
  EXPECT_FALSE(platform->c_flyF);
  EXPECT_FALSE(platform->c_wallF);
}

TEST_F(PlatformGimmicksTest, TheSixtyThousandsArePlayerKindOnesOnly) {
  State().player.kind = PlayerKind::First;
  EnemyStatic* absent = gimmick(60010, 160, 192, 1);
  ASSERT_NE(absent, nullptr);
  EXPECT_TRUE(absent->isDead());
  // The number is known but meant for the other player kind, so the object goes quietly. The
  // unknown-kind message must not appear for it.
  EXPECT_EQ(logCount("60010"), 0) << "not a kind nobody knows";
  State().player.kind = PlayerKind::Second;
  EnemyStatic* present = gimmick(60010, 160, 192, 1);
  EXPECT_FALSE(present->isDead());
  EXPECT_FALSE(present->fields.moveWallThroughF) << "a right-moving one of the 60000s is solid";
  EXPECT_EQ(present->c_hit_d, 60);
}

}  // namespace
}  // namespace YMB

namespace YMB {
namespace {

class StagePropsTest : public Testing::GimmickFixture {
 protected:
  // The minute and the two second digits the short map-effect layer draws
  // for the timer (digit d is the cell 12 d pixels across its picture).
  std::vector<int> timerDigits() {
    // No rule loads the timer's pictures: a stand-in handle for the calls.
    world->stagePictures().timerDigits = 6;
    // Calls recorded by earlier frames would otherwise be read as digits of this drawing.
    kit.clearCalls();
    Draw::MapEffect(*world, Draw::MapEffectLayer::Short, 0, 0, 0, 0);
    EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart(114, 0, 0, 0, 412, 40, "}).size(), 1u) << "the frame";
    std::vector<int> digits;
    for (const int x : {294, 319, 332}) {
      for (const std::string& call : kit.callsStartingWith({"KitDrawImagePart(" + std::to_string(x) + ", 11, "})) {
        // The number after the target's y is the digit's place in the picture: 60 / 12 = 5. The 6
        // skips the searched text itself, and stoi stops at the next comma.
        const std::size_t at = call.find(", 11, ") + 6;
        digits.push_back(std::stoi(call.substr(at)) / 12);
      }
    }
    return digits;
  }
  // A set of places, not a list: two blocks on the same spot count once, so a size of 85 means 85
  // different places.
  std::set<std::pair<int, int>> wallBlocks() {
    std::set<std::pair<int, int>> at;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == 6110 && !task.isDead())
            at.insert({static_cast<ITaskDrawable&>(task).sprite.x, static_cast<ITaskDrawable&>(task).sprite.y});
        },
        nullptr);
    return at;
  }
};

// The clock's running flag and seconds are the timer the stage draws: one
// minute shows as 1:00, then 0:59 a second later.
TEST_F(StagePropsTest, TheTimeLimitCountsAMinuteDownOncePerSixtyFramesNeverBelowZero) {
  StageData& stage = world->stageData();
  const bool code901 = stage.gimmicks.timeLimit.on;
  EnemyStatic* limit = gimmick(6100, 64, 64, 1);
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(stage.drawFields.timer, 0) << "the clock waits for the room's scroll to end";
  frame();
  EXPECT_EQ(stage.drawFields.timer, 1);
  EXPECT_EQ(stage.drawFields.timerValue, 60);
  EXPECT_EQ(limit->sprite.y, 96);
  EXPECT_EQ(timerDigits(), (std::vector<int>{1, 0, 0}));
  frames(59);
  EXPECT_EQ(stage.drawFields.timerValue, 60);
  frame();
  EXPECT_EQ(stage.drawFields.timerValue, 59);
  EXPECT_EQ(timerDigits(), (std::vector<int>{0, 5, 9}));
  frames(60);
  EXPECT_EQ(stage.drawFields.timerValue, 58);
  EXPECT_EQ(limit->c_status, 1);
  // These 57 seconds run right through the warning at 26 and the wall that follows, so the clock
  // must keep counting whatever step the time limit is in.
  frames(57 * 60);
  EXPECT_EQ(stage.drawFields.timerValue, 1);
  frames(59);
  EXPECT_EQ(stage.drawFields.timerValue, 1);
  frame();
  EXPECT_EQ(stage.drawFields.timerValue, 0);
  frames(200);
  EXPECT_EQ(stage.drawFields.timerValue, 0);
  EXPECT_EQ(timerDigits(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(stage.gimmicks.timeLimit.on, code901) << "the map's own clock is another";
}

TEST_F(StagePropsTest, TheWarningStartsAtTwentySixSecondsAndLastsThreeHundredFrames) {
  StageData& stage = world->stageData();
  EnemyStatic* limit = gimmick(6100, 64, 64, 1);
  frame();
  // The 34th second goes 34 x 60 frames after the start.
  frames(34 * 60 - 1);
  EXPECT_EQ(stage.drawFields.timerValue, 27);
  frame();
  EXPECT_EQ(stage.drawFields.timerValue, 26);
  EXPECT_EQ(limit->c_status, 1) << "the step looked before the second went";
  frame();
  EXPECT_EQ(limit->c_status, 4);
  frames(299);
  EXPECT_EQ(limit->c_status, 4);
  EXPECT_EQ(stage.timeLimitWarning, 299);
  frame();
  EXPECT_EQ(limit->c_status, 2);
}

TEST_F(StagePropsTest, TheWallIsASpiralOfEightyFiveBlocksFillingSeventeenByFive) {
  EnemyStatic* limit = gimmick(6100, 64, 64, 0);
  ASSERT_NE(limit, nullptr);
  // Counted down to 26 seconds and warned for 300 frames, it walls the room in.
  for (int i = 0; i < 60 * 60 && limit->c_status != 2; ++i) frame();
  ASSERT_EQ(limit->c_status, 2);
  EXPECT_EQ(wallBlocks().size(), 0u);
  frame();
  EXPECT_EQ(wallBlocks().size(), 1u);
  frames(14);
  EXPECT_EQ(wallBlocks().size(), 1u) << "one block every 15 frames";
  frame();
  EXPECT_EQ(wallBlocks().size(), 2u);
  // Two blocks stand already; 83 periods of 15 frames bring the rest, and in the 84th the spiral
  // finds itself finished and goes to step 9 instead of placing another.
  frames(84 * 15);
  EXPECT_EQ(limit->c_status, 9);
  const auto blocks = wallBlocks();
  ASSERT_EQ(blocks.size(), 85u);
  int left = blocks.begin()->first, right = left, top = blocks.begin()->second, bottom = top;
  for (const auto& [x, y] : blocks) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // 85 different places in a box of 17 by 5 cells leave no gap, so the size and the count together
  // prove that the room is filled.
  EXPECT_EQ((right - left) / 32 + 1, 17);
  EXPECT_EQ((bottom - top) / 32 + 1, 5);
  frames(60);
  EXPECT_EQ(wallBlocks().size(), 85u) << "and there it rests";
}

TEST_F(StagePropsTest, CrumbleBlocksPlacedAfterTheShipFellAreGoneAtOnce) {
  world->stageData().crumbleCounter = 1;
  EnemyStatic* late = gimmick(2020, 100, 100, 0);
  ASSERT_NE(late, nullptr);
  const std::weak_ptr<ITask> watched = late->self();
  frames(2);
  // The block may be removed entirely or stay as a dead, unseen task, and both are accepted. The
  // checks below read the task, so they must not run once it is gone.
  if (watched.expired() || late->isDead()) return;
  EXPECT_EQ(late->c_life, 0) << "it has crumbled already";
  EXPECT_EQ(late->sprite.notDraw, 1) << "and is not seen";
  EXPECT_EQ(late->c_status, 1) << "it never starts to shake or fall";
}

TEST_F(StagePropsTest, ACrumbleBlockRightOfTheMiddleFacingLeftStartsAtOnce) {
  // A block starts once the counter is above (320 - x) / 5, with x 16 pixels right of where it was
  // placed. At x 416 that is below 0, so a counter of 0 is enough; at x 116 it is 204 / 5 = 40, so
  // the left one waits for 41.
  EnemyStatic* right = gimmick(2020, 400, 100, 0);
  EnemyStatic* left = gimmick(2020, 100, 100, 0);
  ASSERT_TRUE(right != nullptr && left != nullptr);
  EXPECT_EQ(right->sprite.y, 116);
  frame();
  EXPECT_EQ(right->c_status, 2);
  EXPECT_EQ(left->c_status, 1) << "(320 - 116) / 5 is not below 0";
  world->stageData().crumbleCounter = 41;
  frame();
  EXPECT_EQ(left->c_status, 2);
}

}  // namespace
}  // namespace YMB

namespace YMB {
namespace {

class SceneryTest : public Testing::GimmickFixture {
 protected:
  BackgroundLayerRecord& layers() { return world->drawContext().backgroundLayers(); }
  // Skips dead tasks, which can still be in the world until the next sweep and would make a
  // replaced object count twice.
  int liveCount(int kind) {
    int count = 0;
    world->forEachTask([&](ITask& task) { count += task.c_num == kind && !task.isDead() ? 1 : 0; }, nullptr);
    return count;
  }
};

TEST_F(SceneryTest, ATorchOnTheLongLayerDriftsAtItsRate) {
  layers().longLayer.rate = 6.0f;
  EnemyStatic* torch = gimmick(5020, 320, 240);
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->sprite.x, 192) << "centred on its cell";
  frame();
  EXPECT_EQ(torch->c_status, 1);
  // Adding the scroll turns the map place into the place on the screen. The view moves 60 pixels,
  // and a torch at rate 6 must shift by 60 / 6 = 10 there, like the layer it belongs to.
  const int before = torch->sprite.x + static_cast<int>(State().stage.drawValues.scrollX);
  State().stage.drawValues.scrollX = -60.0;
  frame();
  const int after = torch->sprite.x + static_cast<int>(State().stage.drawValues.scrollX);
  EXPECT_EQ(before - after, 10) << "60 pixels of view at rate 6";
  EXPECT_GT(torch->sprite.angle, 0.0f) << "it burns up";
}

TEST_F(SceneryTest, ADepthRateThatIsNoNumberAboveZeroCountsAsOne) {
  // The rate is used as a divisor, so 0 would be fatal and a negative one would reverse the drift.
  // NaN is listed because it fails every comparison: a test for "0 or less" would let it through,
  // a test for "above 0" does not.
  for (float rate : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    layers().longLayer.rate = rate;
    EXPECT_DOUBLE_EQ(Gimmick::DepthDivisor(*world, Gimmick::Depth::LongLayer), 1.0) << rate;
  }
  layers().middleLayer.rate = 2.5f;
  EXPECT_DOUBLE_EQ(Gimmick::DepthDivisor(*world, Gimmick::Depth::MiddleLayer), 2.5);
}

TEST_F(SceneryTest, StarsOfTheFourthDigitAndUpNeverShine) {
  EnemyStatic* bright = gimmick(6300, 320, 200);
  EnemyStatic* dark = gimmick(6304, 320, 240);
  EnemyStatic* darker = gimmick(6309, 320, 280);
  ASSERT_TRUE(bright != nullptr && dark != nullptr && darker != nullptr);
  EXPECT_EQ(dark->sprite.sizeX, 7);
  float brightest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    frame();
    brightest = std::max(brightest, bright->sprite.alpha);
    // Compared with 0 or less, as a dark star's alpha may also go negative. It is checked in each
    // of the 200 frames, while the bright star needs to pass 0.5 just once.
    EXPECT_LE(dark->sprite.alpha, 0.0f);
    EXPECT_LE(darker->sprite.alpha, 0.0f);
  }
  EXPECT_GT(brightest, 0.5f);
}

TEST_F(SceneryTest, ACandleIsBlownOutByAFadeAndRelitOnlyWhenTheFadeIsGoneWithChipsShown) {
  EnemyStatic* candle = gimmick(5062, 320, 240);
  ASSERT_NE(candle, nullptr);
  EXPECT_EQ(candle->c_status, 2) << "lit at once";
  frames(5);
  EXPECT_GT(candle->sprite.angle, 0.0f);
  State().player.record.overlayFade = 0.2f;
  frame();
  EXPECT_EQ(candle->c_status, 9);
  frames(30);
  EXPECT_FLOAT_EQ(candle->sprite.angle, 0.0f);
  // Relighting needs two things, a fade of exactly 0 and visible chips. The test grants one at a
  // time, first the fade and then the chips with 0.01 of fade left, so that neither is enough
  // alone.
  world->stageData().chipsHiddenF = true;
  State().player.record.overlayFade = 0.0f;
  frames(3);
  EXPECT_EQ(candle->c_status, 9) << "not while the chips are hidden";
  world->stageData().chipsHiddenF = false;
  State().player.record.overlayFade = 0.01f;
  frame();
  EXPECT_EQ(candle->c_status, 9) << "not before the fade is wholly gone";
  State().player.record.overlayFade = 0.0f;
  frame();
  EXPECT_EQ(candle->c_status, 2);
}

TEST_F(SceneryTest, ASecondEyeRemovesTheFirstAndTakesItsOwnPupilAndWhite) {
  EnemyStatic* first = gimmick(6000, 200, 200);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(liveCount(6020), 1);
  EXPECT_EQ(liveCount(6030), 1);
  // Placing a second eye ends the first, and the frame may free it, so the first pointer is not
  // used after this. The eye's parts die within that same frame; otherwise two pupils would be
  // counted.
  EnemyStatic* second = gimmick(6000, 300, 200);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isDead());
  frame();
  EXPECT_EQ(liveCount(6000), 1);
  EXPECT_EQ(liveCount(6020), 1) << "the first eye's parts go with it";
  EXPECT_EQ(liveCount(6030), 1);
}

TEST_F(SceneryTest, InTheBossBattleTheEyeParksInOneOfThreeColumns) {
  struct Case {
    double playerX;  // the frame's left; its centre is 48 further
    double playerY;
    bool reversed;
    int wantX;
    int wantY;
  };
  // Hit box 50..95: the centre is 72 below the frame's top.
  const Case cases[] = {
      {100, 200, false, 146, 272}, {183, 200, false, 146, 272}, {184, 200, false, 314, 272},
      {351, 200, false, 314, 272}, {352, 200, false, 482, 272}, {352, 100, false, 482, 240},
      {352, 300, false, 482, 340}, {352, 300, true, 482, 240},  {352, 0, true, 482, 140},
  };
  // A copy, so the cases can move and turn the player without touching the game's own record.
  PlayerRecord player = State().player.record;
  for (const Case& c : cases) {
    player.x = c.playerX;
    player.y = c.playerY;
    player.reversedGravityF = c.reversed;
    // The columns change where the player's centre reaches 232 (184 + 48) and 400 (352 + 48). The
    // height is his centre, playerY + 72, held between 240 and 340, so 372 gives 340; upside down
    // the range is 140 to 240, and the same 372 gives 240.
    const Point at = Gimmick::EyeTarget(player, 0.0, 0, true);
    EXPECT_EQ(at.x, c.wantX) << c.playerX << "," << c.playerY;
    EXPECT_EQ(at.y, c.wantY) << c.playerX << "," << c.playerY;
  }
  player.x = 352;
  player.y = 300;
  player.reversedGravityF = true;
  EXPECT_EQ(Gimmick::EyeTarget(player, 0.0, 0, false).y, 340) << "upside down counts only in the battle";
  // On the screen the player is at 352 - 640 = -288, which picks the left column at 146. Adding
  // the 640 back turns the screen column into a map place.
  const Point scrolled = Gimmick::EyeTarget(player, -640.0, -480, true);
  EXPECT_EQ(scrolled.x, 146 + 640) << "the columns are screen columns";
}

}  // namespace
}  // namespace YMB
