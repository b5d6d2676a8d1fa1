#include <string>

#include "GimmickFixture.h"
#include "world/map/StageMap.h"

namespace YMB {
namespace {

class StageGimmicksTest : public Testing::GimmickFixture {};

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
  player.BeltF = false;
  player.moveState = Player::MoveState::Ladder;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 2.0) << "a climber is not pushed";
  player.moveState = Player::MoveState::Slide;
  player.way = 0;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 2.0) << "a slide against the belt holds its ground";
  player.BeltF = false;
  player.way = 1;
  frame();
  EXPECT_DOUBLE_EQ(player.x, start + 4.0);
}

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
    player.BeltF = false;
    placePlayer(170, c.feet);
    const double start = player.x;
    frame();
    EXPECT_EQ(player.x == start - 2.0, c.pushed) << c.name;
  }
}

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
  State().player.currentWeapon = 3;
  frame();
  EXPECT_EQ(riser->c_life, 0);
}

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
  placePlayer(160, 304);
  frames(21);
  EXPECT_EQ(ladder->c_status, 7);
  frames(8);
  EXPECT_EQ(ladder->c_hit_d, 224);
  EXPECT_EQ(attribute(5, 9), 0) << "the bottom row is given back after 32 pixels";
  EXPECT_EQ(attribute(5, 8), Const::LADDER);
  EXPECT_EQ(player.moveState, Player::MoveState::Ladder);
  // The hit box (top 259) keeps hold while the ladder, grown 64 pixels, still reaches it.
  frames(23);
  EXPECT_EQ(ladder->c_hit_d, 132);
  EXPECT_EQ(player.moveState, Player::MoveState::Ladder);
  frame();
  EXPECT_EQ(player.moveState, Player::MoveState::Airborne) << "shrunk above the climber's reach";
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
  frames(29);
  EXPECT_EQ(vent->c_status, 1);
  frame();
  EXPECT_EQ(vent->c_status, 2);
  EXPECT_EQ(vent->sprite.anime, 0);
  frames(62);
  EXPECT_EQ(vent->c_status, 5);
  frames(76);
  EXPECT_EQ(vent->c_status, 5);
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
  block->fields.downHitF = true;
  frame();
  EXPECT_EQ(block->c_status, 2);
  frames(3);
  EXPECT_EQ(block->sprite.shiftY, 2);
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
  State().player.weaponRecords[11].owned = 0;
  State().player.kind = PlayerKind::Second;
  EXPECT_FALSE(gimmick(9050, 160, 192)->isDead());
}

TEST_F(StageGimmicksTest, ABrokenWallBlockStaysAsAnInvisiblePassableTask) {
  EnemyStatic* block = gimmick(700, 160, 192);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->c_life, 6);
  EXPECT_TRUE(block->fields.moveWallF);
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
  EXPECT_DOUBLE_EQ(block->c_move_x, 128.0);
  EXPECT_TRUE(block->fields.moveWallOutSideF);
  EXPECT_TRUE(block->fields.moveWallF);
}

TEST_F(StageGimmicksTest, TheScreenDropHangsAtItsScreenPoint) {
  EnemyStatic* drop = gimmick(720, 0, 0);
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

class CapsuleTest : public Testing::GimmickFixture {
 protected:
  void SetUp() override {
    GimmickFixture::SetUp();
    // Two rooms high, so the way back can land a screen lower.
    world->stageData().header.height = 40;
    world->stageMap().memory().allocateMapMemory(40, kMapWidth);
    world->stageMap().memory().clear();
  }

  void records(const std::string& text) { world->stageMap().capsules().parse(text.data(), text.size()); }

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
    for (int i = 0; i < 300 && !watched.expired(); ++i) frame();
    EXPECT_TRUE(watched.expired());
    return player.y;
  }
};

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
    world->stageData().bossRush.fill(0);
    if (c.beatenFlag >= 0) world->stageData().bossRush[static_cast<std::size_t>(c.beatenFlag)] = 1;
    EnemyStatic* capsule = gimmick(1900, 128, 256);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->c_status, c.wantStep) << c.name;
    capsule->kill(*world);
  }
}

TEST_F(CapsuleTest, RecordsLeadingNowhereLeaveTheCapsuleShutAndAreLogged) {
  const std::string bad[] = {record(0, 0, 2, 3, 12), record(1LL << 30, 0, 2, 3, 0), record(0, 0, 0, -100000, 0),
                             record(0, 0, -1, 3, 0)};
  for (const std::string& text : bad) {
    records(text);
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
  before->c_status = 4;
  const double usual = teleport(*before);
  world->stageData().bossRush.fill(1);
  State().stage.drawValues.scrollY = 0;
  EnemyStatic* after = gimmick(1900, 128, 256);
  after->c_status = 4;
  EXPECT_DOUBLE_EQ(teleport(*after), usual + 512);
  EXPECT_EQ(State().stage.drawValues.scrollY, -512);
}

}  // namespace
}  // namespace YMB
