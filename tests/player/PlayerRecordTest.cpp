// The NPC hit box, the player task's class choice and geometry, the per-stage
// reset and the record's reset groups, weapon cycling and the damage rules.
#include <memory>
#include <string>
#include <utility>

#include "PlayerFixture.h"
#include "player/ITaskNPC.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

// A concrete enemy whose update and draw do nothing, so nothing but the constructor and the test's
// own writes moves its values. The numbers expected below build on its position (100, 200) and its
// 64 by 64 sprite.
class TestNpc final : public ITaskNPC {
 public:
  TestNpc() : ITaskNPC({}, 10, 0, 40, 0, 100, 200) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
  }
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

TEST(ITaskNPCTest, DefaultsFollowTheBlocks) {
  TestNpc npc;
  EXPECT_EQ(npc.c_gravity, 0.65);
  EXPECT_EQ(npc.c_life, 1);
  EXPECT_EQ(npc.c_org, -1);
  EXPECT_EQ(npc.sprite.blend, 1);
  EXPECT_EQ(npc.sprite.drawType, 1);
  EXPECT_EQ(npc.sprite.alpha, 1.0f);
  EXPECT_EQ(npc.sprite.red, 1.0f);
  EXPECT_TRUE(npc.c_sandWall);
  EXPECT_EQ(npc.c_move_x, 100.0);
  EXPECT_EQ(npc.c_move_y, 200.0);
  EXPECT_TRUE(npc.isNPC());
  EXPECT_TRUE(npc.isCharacter());
  EXPECT_FALSE(npc.isGaugeObstacle());
  // The same object answers differently once c_attack is 2, so the answer follows the current
  // field value and is not fixed by the class.
  npc.c_attack = 2;
  EXPECT_TRUE(npc.isGaugeObstacle());
}

TEST(ITaskNPCTest, TheHitBoxIsMirroredByFacingAndFlippedUpsideDown) {
  TestNpc npc;
  npc.c_hit_l = 10;
  npc.c_hit_r = 30;
  // Facing 1 mirrors the box inside the 64-wide sprite, and the two edges swap roles: left is 100
  // + 64 - 30 = 134, right is 100 + 64 - 10 = 154.
  npc.sprite.way = 1;
  EXPECT_EQ(npc.hitLeft(), 100 + 34);
  EXPECT_EQ(npc.hitRight(), 100 + 54);
  // With the flag set the facing is still 1, but the edges are plain offsets again: 100 + 10 and
  // 100 + 30.
  npc.c_NoWayF = true;
  EXPECT_EQ(npc.hitLeft(), 110);
  EXPECT_EQ(npc.hitRight(), 130);
  // The centre ignores c_NoWayF.
  EXPECT_EQ(npc.hitCenterX(), npc.hitCenterXMirrored());

  npc.c_hit_u = 0;
  npc.c_hit_d = 40;
  // Turn 2 flips the box in the sprite's height: top is 200 + 64 - 40 = 224, bottom 200 + 64 - 0 =
  // 264. hitCenterY does not follow the flip: it stays at the middle of the unflipped 0 to 40,
  // which is 220, where the flipped box would give 244.
  npc.sprite.turnStatus = 2;
  EXPECT_EQ(npc.hitTop(), 200 + 24);
  EXPECT_EQ(npc.hitBottom(), 200 + 64);
  EXPECT_EQ(npc.hitCenterY(), 200 + 20);
}

// The hit rectangle is the four edges, for every facing, c_NoWayF and turn.
TEST(ITaskNPCTest, TheHitRectangleIsTheFourEdgesInEveryPose) {
  struct Pose {
    int way;
    bool noWay;
    int turnStatus;
  };
  constexpr Pose kPoses[] = {{0, false, 0}, {1, false, 0}, {1, true, 0}, {0, true, 0},
                             {0, false, 2}, {1, false, 2}, {1, true, 2}, {0, false, 1}};
  for (const Pose& pose : kPoses) {
    TestNpc npc;
    // The arguments run left, right, top, bottom, while Square below takes left, top, right,
    // bottom. Four different values make a mixed-up order show.
    npc.setHitRect(3, 20, 5, 27);
    npc.sprite.way = pose.way;
    npc.c_NoWayF = pose.noWay;
    npc.sprite.turnStatus = pose.turnStatus;
    // This compares hitRect with the single edge getters, so it proves only that they agree. The
    // literal rectangle after the loop pins the actual coordinates.
    const Square expected{npc.hitLeft(), npc.hitTop(), npc.hitRight(), npc.hitBottom()};
    EXPECT_EQ(npc.hitRect(), expected) << "way " << pose.way << " noWay " << pose.noWay << " turn "
                                       << pose.turnStatus;
  }
  TestNpc npc;
  npc.setHitRect(3, 20, 5, 27);
  npc.sprite.way = 1;
  npc.sprite.turnStatus = 2;
  // Mirrored and flipped at once: each edge is the sprite's far side less the opposite offset, so
  // x runs from 144 to 161 and y from 237 to 259.
  EXPECT_EQ(npc.hitRect(), (Square{100 + 64 - 20, 200 + 64 - 27, 100 + 64 - 3, 200 + 64 - 5}));
}

TEST(ITaskNPCTest, NegativeHitValuesCountFromTheFarEdge) {
  TestNpc npc;
  // The size has to be in place before setHitRect, which turns -1 into the sprite size at once:
  // the stored fields already read 32.
  npc.sprite.sizeX = npc.sprite.sizeY = 32;
  npc.setHitRect(-1, -1, -1, -1);
  EXPECT_EQ(npc.c_hit_l, 32);
  EXPECT_EQ(npc.c_hit_r, 32);
  EXPECT_EQ(npc.c_hit_u, 32);
  EXPECT_EQ(npc.c_hit_d, 32);
  // 0 and -1 together span the whole sprite, here 100 to 132 across and 200 to 232 down.
  npc.setHitRect(0, -1, 0, -1);
  EXPECT_EQ(npc.hitRect(), (Square{100, 200, 132, 232}));
}

TEST(ITaskNPCTest, RectanglesSharingAnEdgeDoNotOverlapAndTheScreenTestIsStrict) {
  ScopedGameState fresh;
  TestNpc npc;
  // The box covers the full sprite, 100 to 164 across, so a rectangle starting at 164 only touches
  // it and one starting at 163 overlaps by one pixel.
  npc.setHitRect(0, -1, 0, -1);
  EXPECT_FALSE(npc.hitRectOverlaps({164, 200, 200, 232}));
  EXPECT_TRUE(npc.hitRectOverlaps({163, 200, 200, 232}));
  npc.setPosition(0, 100);
  EXPECT_FALSE(npc.isInScreen());  // hitLeft + scroll x = 0
  npc.setPosition(1, 100);
  EXPECT_TRUE(npc.isInScreen());
}

class PlayerRecordTest : public PlayerFixture {
 protected:
  // Counts the tasks the world walks over. Comparing two counts shows whether an action added a
  // task, without knowing its class.
  int taskCount() {
    int count = 0;
    world.forEachTask([&](ITask&) { ++count; }, nullptr);
    return count;
  }
  void SetUp() override {
    PlayerFixture::SetUp();
    // The floor's top is at 10 * 32 = 320. A player placed at y 225 with the hit bottom of 95 that
    // the stage reset gives has its feet exactly there.
    fillRow(10, 0, kWidth - 1, Const::WALL);
  }
};

TEST_F(PlayerRecordTest, TheFactoryPicksTheCharacterClass) {
  // Number 5 belongs to none of the three characters tested here and gets the same class as
  // character 0.
  EXPECT_NE(dynamic_cast<PcHalvornaTask*>(PlayerTask::create(5).get()), nullptr);
  EXPECT_NE(dynamic_cast<PcHalvornaTask*>(PlayerTask::create(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<PcOmbreaTask*>(PlayerTask::create(1).get()), nullptr);
  EXPECT_NE(dynamic_cast<PcWelmiraTask*>(PlayerTask::create(2).get()), nullptr);
  auto player = PlayerTask::create(0);
  EXPECT_EQ(player->c_priority, 3);
  EXPECT_EQ(player->c_layer, 48);
  EXPECT_TRUE(player->isPlayer());
  EXPECT_FALSE(player->isRemovedOnScroll());
  EXPECT_FALSE(player->isNotDefaultCharacter());
}

TEST_F(PlayerRecordTest, TheStageResetPlacesThePlayerAboveTheScreen) {
  world.stageData().header.startX = 0;
  world.stageData().header.startY = 0;
  record().width = 96;
  // Life and weapon start away from their reset values of 28 and 0, so the checks cannot pass on
  // values left untouched.
  record().life = 5;
  State().player.currentWeapon = 4;
  Player::ResetForStage(world);
  // 272 puts the middle of a player 96 wide at x 320.
  EXPECT_EQ(record().x, 272.0);
  EXPECT_EQ(record().y, -96.0);
  EXPECT_EQ(record().moveState, Player::MoveState::Airborne);
  EXPECT_EQ(record().life, 28);
  EXPECT_EQ(record().hitLeft, 34);
  EXPECT_EQ(record().hitRight, 62);
  EXPECT_EQ(record().hitTop, 50);
  EXPECT_EQ(record().hitBottom, 95);
  EXPECT_EQ(State().player.currentWeapon, 0);
  EXPECT_EQ(State().stage.drawValues.scrollY, -16);
}

// The weapon the last stage ended with must not reach the new stage's first
// change step: a replay started at this stage has another history, and
// character 2 would get a second weapon-0 shot beside the one its task makes.
TEST_F(PlayerRecordTest, TheStageResetLeavesTheFirstWeaponChangeStepIdle) {
  State().graphics.playerSheetBuffer = 77;
  for (std::size_t n = 0; n < State().common.commonSheets.size(); ++n) State().common.commonSheets[n].assign(n + 1, 0);
  for (int character : {0, 1, 2}) {
    State().player.kind = static_cast<PlayerKind>(character);
    State().player.currentWeapon = 3;
    // Both weapon fields hold 3 here, so a reset that put only currentWeapon back to 0 would leave
    // a difference for the next change step to act on.
    record().previousWeapon = 3;  // what the last stage's change step saw
    Player::ResetForStage(world);
    EXPECT_EQ(record().previousWeapon, State().player.currentWeapon) << character;
    // Dropping the calls logged so far leaves only those made by ChangeWeapon itself to be
    // counted.
    kit.clearCalls();
    Player::ChangeWeapon(world);
    EXPECT_EQ(kit.callsStartingWith({"KitReloadImageFromMemory"}).size(), 0u) << character;
  }
}

TEST_F(PlayerRecordTest, TheStageResetSavesTheStartScrollAsTheLastFramesScroll) {
  // A start other than 0 tells a copied scroll from a merely cleared one.
  world.stageData().header.startX = -640;
  world.stageData().header.startY = -512;
  Player::ResetForStage(world);
  EXPECT_EQ(State().stage.drawValues.scrollX, -640.0);
  EXPECT_EQ(State().stage.drawValues.previousScrollX, -640.0);
}

// Each reset takes back its whole group and leaves the other groups alone.
TEST_F(PlayerRecordTest, ResetsTakeBackTheirGroupAndKeepTheRest) {
  // Gives fields of several groups values unlike their reset ones. It runs again before each of
  // the first three resets, because the one before has already cleared part of them.
  const auto dirty = [this] {
    PlayerRecord& r = record();
    r.damageCount = 40;
    r.blinkCount = 7;
    r.knockSlideF = true;
    r.iceMomentum = 2.5;
    r.kickSpeed = 3;
    r.tapButton = 4;
    r.readyImageWidth = 320;
    r.walking = true;
    r.SnowF = true;
    r.fallStartF = true;
    r.way = 1;
    r.noDamage = 1;
    r.lastRow = 6;
    r.poseOffset = 8;
  };
  dirty();
  Player::ClearDamageState();
  EXPECT_EQ(record().damageCount, 0);
  EXPECT_EQ(record().blinkCount, 0);
  EXPECT_FALSE(record().knockSlideF);
  EXPECT_EQ(record().iceMomentum, 2.5);  // a stage value: not the damage clear's

  dirty();
  Player::ResetForStage(world);
  EXPECT_EQ(record().damageCount, 0);
  EXPECT_EQ(record().iceMomentum, 0.0);
  EXPECT_EQ(record().kickSpeed, 0);
  // This field rests at -1, not at 0 like its neighbours.
  EXPECT_EQ(record().tapButton, -1);
  EXPECT_EQ(record().readyImageWidth, 0);
  EXPECT_EQ(record().way, 1);
  EXPECT_EQ(record().noDamage, 1);
  EXPECT_EQ(record().lastRow, 6);
  EXPECT_EQ(record().poseOffset, 8);
  EXPECT_TRUE(record().walking);  // the frame's flags are the frame's

  dirty();
  Stage::ResetPlayerState();
  EXPECT_EQ(record().kickSpeed, 0);
  EXPECT_EQ(record().life, 28);
  EXPECT_EQ(record().vy, 18.0);
  EXPECT_EQ(record().noDamage, 1);

  // No dirty() comes before this one: way still holds the 1 written by the last call and must
  // survive this reset too.
  ResetGroup<Player::FrameFlags>(record());
  EXPECT_FALSE(record().walking);
  EXPECT_FALSE(record().SnowF);
  EXPECT_FALSE(record().fallStartF);
  EXPECT_EQ(record().way, 1);
}

TEST_F(PlayerRecordTest, WeaponChangeLeftCyclesThroughTheOwnedWeapons) {
  makePlayer(0, 200, 225);
  State().player.weaponRecords[0].owned = 1;
  State().player.weaponRecords[7].owned = 1;
  // Going left from weapon 0 wraps round to the top and skips the weapons not owned, which ends at
  // 7. The next press goes down from 7 past the gap to 0.
  frame({Input::kWeaponChangeL});
  EXPECT_EQ(State().player.currentWeapon, 7);
  // A frame with nothing held releases the button, so that the following frame counts as a new
  // press.
  frame();
  frame({Input::kWeaponChangeL});
  EXPECT_EQ(State().player.currentWeapon, 0);
}

TEST_F(PlayerRecordTest, AWeaponOutsideTheTableCyclesAsWeaponZero) {
  makePlayer(0, 200, 225);
  State().player.weaponRecords[0].owned = 1;
  State().player.weaponRecords[3].owned = 1;
  // -1 is taken as 0, and the next owned weapon to the right is 3. Further down 40 is taken as 0
  // as well, and going left wraps round to 3.
  State().player.currentWeapon = -1;
  frame({Input::kWeaponChangeR});
  EXPECT_EQ(State().player.currentWeapon, 3);
  State().player.currentWeapon = 40;
  frame();
  frame({Input::kWeaponChangeL});
  EXPECT_EQ(State().player.currentWeapon, 3);
}

TEST_F(PlayerRecordTest, HitsTakeLifeByCharacter) {
  struct Case {
    int character;
    int amount;
    int taken;
  };
  // No single factor fits character 1: 4 becomes 6, 25 becomes only 10, yet 26 takes the full 28.
  // Character 0 loses exactly the amount given.
  for (const Case& c : {Case{1, 4, 6}, Case{1, 25, 10}, Case{1, 26, 28}, Case{2, 9, 8}, Case{2, 28, 28},
                        Case{0, 7, 7}}) {
    State().player.kind = static_cast<PlayerKind>(c.character);
    // Each case needs a fresh record, since a hit just taken would make TakeDamage refuse the next
    // one.
    record() = PlayerRecord{};
    record().life = 28;
    EXPECT_EQ(Player::TakeDamage(c.amount), c.taken) << c.character << " " << c.amount;
    EXPECT_EQ(record().life, 28 - c.taken);
  }
}

TEST_F(PlayerRecordTest, ASecondHitTenFramesLaterIsRefusedAndAHitClearsBootMode) {
  makePlayer(0, 200, 225);
  record().bootModeF = true;
  EXPECT_EQ(Player::TakeDamage(4), 4);
  EXPECT_FALSE(record().bootModeF);
  for (int i = 0; i < 10; ++i) frame();
  const int life = record().life;
  // -1 reports a refused hit, as opposed to the amount of life taken.
  EXPECT_EQ(Player::TakeDamage(4), -1);
  EXPECT_EQ(record().life, life);
}

TEST_F(PlayerRecordTest, HazardDamageDuringARoomTransitionDoesNothing) {
  record().life = 28;
  State().stage.gameMode = GameMode::TransitionLeft;
  // The result is 1 although no life is lost, so it must not be read as an amount of damage.
  EXPECT_EQ(Player::TakeHazardDamage(), 1);
  EXPECT_EQ(record().life, 28);
  EXPECT_EQ(record().damageCount, 0);
}

TEST_F(PlayerRecordTest, TheLowLifeVoicePlaysOnKnockBackFrameThirtyOneOncePerDrop) {
  makePlayer(0, 200, 225);
  record().life = 20;
  // 20 - 6 leaves 14, just under the limit of 15.
  Player::TakeDamage(6);
  int playedAt = -1;
  for (int i = 1; i <= 90; ++i) {
    const bool before = record().lowLifeVoiceF;
    // Read before the frame runs, so playedAt is the count the frame began with, not the one it
    // leaves behind.
    const int count = record().knockbackCount;
    frame();
    if (!before && record().lowLifeVoiceF) playedAt = count;
  }
  EXPECT_EQ(playedAt, 31);
  EXPECT_EQ(record().damageCount, 0);
  // The first hit's damage count has run out by now, so this one is accepted and takes life from
  // 14 to 6.
  Player::TakeDamage(8);
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_TRUE(record().lowLifeVoiceF);  // not re-armed below 15
  record().life = 20;
  frame();
  EXPECT_FALSE(record().lowLifeVoiceF);
}

TEST_F(PlayerRecordTest, WithOnlyWeaponZeroWeaponChangeRightFiresNoEffectButTheChangeStepRuns) {
  makePlayer(0, 200, 225);
  State().player.weaponRecords[0].owned = 1;
  // A value other than the current weapon 0 makes the change step visible: it turns to 0 only if
  // the step ran, even though the weapon stays the same.
  record().previousWeapon = 5;  // what the change step saw last
  const int before = taskCount();
  frame({Input::kWeaponChangeR});
  EXPECT_EQ(State().player.currentWeapon, 0);
  EXPECT_EQ(taskCount(), before);
  EXPECT_EQ(record().previousWeapon, 0);
  // With a second weapon the same press changes it and fires the effect.
  State().player.weaponRecords[7].owned = 1;
  frame();
  frame({Input::kWeaponChangeR});
  EXPECT_EQ(State().player.currentWeapon, 7);
  EXPECT_GT(taskCount(), before);
}

TEST_F(PlayerRecordTest, TheWeaponChangeLoadsTheSpriteVariantOfTheWeaponUpToNine) {
  makePlayer(0, 200, 225);
  State().graphics.playerSheetBuffer = 77;
  // Variant n is a picture of n + 1 bytes, so the call tells which was taken.
  for (std::size_t n = 0; n < State().common.commonSheets.size(); ++n) State().common.commonSheets[n].assign(n + 1, 0);
  for (const auto& [weapon, variant] : {std::pair{10, 9}, std::pair{11, 9}, std::pair{3, 3}, std::pair{0, 0}}) {
    State().player.currentWeapon = weapon;
    // -1 differs from every weapon in the list, 0 included, so each ChangeWeapon call sees a
    // change and reloads once.
    record().previousWeapon = -1;
    kit.clearCalls();
    Player::ChangeWeapon(world);
    const auto reloads = kit.callsStartingWith({"KitReloadImageFromMemory"});
    ASSERT_EQ(reloads.size(), 1u) << weapon;
    // The logged call carries the picture's byte count followed by the sheet handle 77. For weapon
    // 10, variant 9 gives ", 10, 77,".
    EXPECT_NE(reloads[0].find(", " + std::to_string(variant + 1) + ", 77,"), std::string::npos) << reloads[0];
    EXPECT_EQ(record().previousWeapon, weapon);
  }
}

}  // namespace
}  // namespace YMB
