// The built-in shot kinds of the ordinary enemies, the special kinds and
// the character bosses' kinds, as tables where they share a shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/shot/StillEnemy.h"
#include "EnemyShotFixture.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "enemy/shot/ShotPictures.h"

namespace YMB {
namespace {

using Testing::EnemyShotFixture;
using Testing::StillEnemy;

// Fires enemy shots by kind number into a test world and steps them by calling update directly, so
// a check can name the exact frame on which a state, speed or hit box changes. Firing already runs
// the set-up frame, so a shot can be placed, moving or even dead before the first update call.
// Shots that depend on a parent receive it when fired, and the tests steer them by changing the
// parent's fields or killing it. The tests hold plain pointers to the shots; these are still read
// after a kill, but not after the container is swept.
class EnemyShotKindsTest : public EnemyShotFixture {
 protected:
  // Yields null when the world's shot is not an EnemyShotStatic, which is why callers assert the
  // result before using it. An empty parent stands for a shot fired by nobody.
  EnemyShotStatic* fire(int kind, int x, int y, Facing facing = Facing::Left, const TaskParent& parent = {}) {
    return dynamic_cast<EnemyShotStatic*>(world.createEnemyShot(kind, {x, y}, facing, 6, parent));
  }
  std::shared_ptr<StillEnemy> addEnemy(int x, int y) {
    auto enemy = std::make_shared<StillEnemy>(x, y);
    world.add(enemy);
    return enemy;
  }
  // Live enemy shots of a kind.
  int countKind(int kind) {
    // Each match adds 1 through the bool. Dead tasks are filtered out because a killed shot can
    // still be in the world until the next sweep.
    int count = 0;
    world.forEachTask([&](ITask& task) { count += task.isEnemyShot() && !task.isDead() && task.c_num == kind; },
                      nullptr);
    return count;
  }
  // Stops early once the shot dies, so the frame count is an upper limit.
  void run(EnemyShotStatic& shot, int frames) {
    for (int i = 0; i < frames && !shot.isDead(); ++i) shot.update(world);
  }
};

TEST_F(EnemyShotKindsTest, SetUpTable) {
  struct Case {
    int kind;
    Facing facing;
    // Firing at 300, 300 does not leave the sprite there. For kind 0 facing left, 300 less half
    // the width of 16 less the speed of 4.5 is 287.5, seen as 287; facing right it is 296.5, seen
    // as 296.
    int x, y;  // after the set-up frame's move
    int sizeX, sizeY;
    EnemyShotTask::Box hit;
    int attack;
    double vx, vy;
    const char* image;
    bool wall, fly;
  };
  const Case cases[] = {
      {0, Facing::Left, 287, 292, 16, 16, {4, 12, 4, 12}, 2, -4.5, 0.0, "s001.bmp", false, true},
      {0, Facing::Right, 296, 292, 16, 16, {4, 12, 4, 12}, 2, 4.5, 0.0, "s001.bmp", false, true},
      {1, Facing::Left, 290, 289, 16, 16, {4, 12, 4, 12}, 2, -2.0, -3.0, "s001.bmp", false, true},
      {4, Facing::Left, 293, 300, 64, 32, {4, 60, 6, 26}, 2, -7.0, 0.0, "s004.bmp", false, true},
      {6, Facing::Right, 288, 282, 32, 32, {12, 20, 12, 20}, 2, 4.5, -2.0, "s005.bmp", false, true},
      // 8 flies up facing right and down facing left.
      {8, Facing::Right, 292, 289, 16, 16, {4, 12, 4, 12}, 2, 0.0, -3.0, "s001.bmp", false, true},
      {8, Facing::Left, 292, 295, 16, 16, {4, 12, 4, 12}, 2, 0.0, 3.0, "s001.bmp", false, true},
      // 9 goes backward.
      {9, Facing::Right, 290, 290, 16, 16, {4, 12, 4, 12}, 2, -2.0, -1.5, "s001.bmp", false, true},
      {12, Facing::Left, 298, 297, 64, 32, {4, 60, 4, 20}, 2, -2.0, -2.35, "s012w.bmp", false, false},
      {13, Facing::Left, 244, 284, 96, 32, {12, 70, 8, 24}, 2, -7.5, 0.0, "s008.bmp", false, true},
      {19, Facing::Right, 288, 275, 32, 32, {2, 30, 2, 30}, 0, 4.0, -8.35, "s019.bmp", true, false},
      {28, Facing::Left, 284, 272, 32, 32, {12, 20, 12, 20}, 3, 0.0, -11.35, "s028.bmp", false, false},
      {33, Facing::Right, 298, 292, 16, 16, {4, 12, 4, 12}, 2, 6.5, 0.0, "s001.bmp", false, true},
      {101, Facing::Right, 294, 289, 16, 16, {4, 12, 4, 12}, 2, 2.0, -3.0, "s002.bmp", false, true},
  };
  for (const Case& c : cases) {
    EnemyShotStatic* shot = fire(c.kind, 300, 300, c.facing);
    ASSERT_NE(shot, nullptr);
    const std::string what = std::to_string(c.kind) + (c.facing == Facing::Right ? " right" : " left");
    EXPECT_EQ(shot->c_status, 1) << what;
    EXPECT_EQ(shot->sprite.x, c.x) << what;
    EXPECT_EQ(shot->sprite.y, c.y) << what;
    EXPECT_EQ(shot->sprite.sizeX, c.sizeX) << what;
    EXPECT_EQ(shot->sprite.sizeY, c.sizeY) << what;
    EXPECT_EQ(shot->c_hit_l, c.hit.left) << what;
    EXPECT_EQ(shot->c_hit_r, c.hit.right) << what;
    EXPECT_EQ(shot->c_hit_u, c.hit.up) << what;
    EXPECT_EQ(shot->c_hit_d, c.hit.down) << what;
    EXPECT_EQ(shot->c_attack, c.attack) << what;
    EXPECT_DOUBLE_EQ(shot->c_vx, c.vx) << what;
    // Values such as -8.35 have no exact binary form, so the vertical speed is compared with a
    // tolerance.
    EXPECT_NEAR(shot->c_vy, c.vy, 1e-9) << what;
    EXPECT_EQ(shot->sprite.picture, EnemyShot::Picture(c.image)) << what;
    EXPECT_EQ(shot->c_wallF, c.wall) << what;
    EXPECT_EQ(shot->c_flyF, c.fly) << what;
    // Keeps the shots of earlier rows from staying alive beside the next one.
    shot->kill(world);
  }
}

TEST_F(EnemyShotKindsTest, AimedShotsGoForThePlayer) {
  parkPlayer(500, 300);  // to the right, level with the shot's centre
  // Must come after parkPlayer, since it sets the height the aim is measured against: 300 - 50 -
  // 22 gives 228, which makes the line from shot to player flat.
  State().player.record.y = 300 - 50 - 22 + 0;
  for (int kind : {3, 14, 103}) {
    EnemyShotStatic* shot = fire(kind, 300, 300);
    ASSERT_NE(shot, nullptr);
    // The shot is fired with the default facing, left, so a positive speed shows that the aim
    // decides the direction.
    EXPECT_GT(shot->c_vx, 0.0) << kind;
    EXPECT_NEAR(shot->c_vy, 0.0, 1e-6) << kind;
    shot->kill(world);
  }
}

TEST_F(EnemyShotKindsTest, FlamesGrowAndShrinkWithTheirHitBoxes) {
  struct Case {
    int kind;
    Facing facing;
    int frames;  // updates after the set-up
    int cell;
    // Boxes lie within a 32 pixel cell. Kind 16 grows sideways, from the right edge when facing
    // left and from the left edge when facing right: at c 5 that is 16 to 32 against 0 to 16. Kind
    // 17 does the same vertically, reaching down from 0 facing right and up from 32 facing left.
    // At c 1 kind 16 has up equal to down, a box without height.
    EnemyShotTask::Box hit;
  };
  const Case cases[] = {
      {16, Facing::Left, 0, 0, {24, 32, 16, 16}},   // set-up frame only: cell 0 at c 1
      {16, Facing::Left, 4, 1, {16, 32, 12, 20}},   // c 5
      {16, Facing::Left, 14, 3, {0, 32, 4, 28}},    // c 15
      {16, Facing::Right, 14, 3, {0, 32, 4, 28}},   // c 15
      {16, Facing::Right, 4, 1, {0, 16, 12, 20}},   // c 5
      {17, Facing::Right, 9, 2, {8, 24, 0, 24}},    // c 10
      {17, Facing::Left, 9, 2, {8, 24, 8, 32}},     // c 10
      {17, Facing::Left, 55, 2, {8, 24, 8, 32}},    // c 56: shrinking
  };
  for (const Case& c : cases) {
    EnemyShotStatic* shot = fire(c.kind, 300, 300, c.facing);
    ASSERT_NE(shot, nullptr);
    // The additional update makes c one more than the frames in the table: 14 frames are 15
    // updates and end at c 15.
    run(*shot, c.frames + 1);
    const std::string what = std::to_string(c.kind) + " after " + std::to_string(c.frames);
    EXPECT_EQ(shot->sprite.anime, c.cell) << what;
    EXPECT_EQ(shot->c_hit_l, c.hit.left) << what;
    EXPECT_EQ(shot->c_hit_r, c.hit.right) << what;
    EXPECT_EQ(shot->c_hit_u, c.hit.up) << what;
    EXPECT_EQ(shot->c_hit_d, c.hit.down) << what;
    shot->kill(world);
  }
  EnemyShotStatic* flame = fire(16, 300, 300);
  // 80 updates are a limit by which the flame must have ended, not its exact lifetime.
  run(*flame, 80);
  EXPECT_TRUE(flame->isDead());
}

TEST_F(EnemyShotKindsTest, ATouchedBombStopsAndGoesOffAtOneFortyFive) {
  wallRow(12);  // floor at y 384
  auto enemy = addEnemy(600, 352);
  EnemyShotStatic* bomb = fire(21, 300, 368, Facing::Right, enemy);
  ASSERT_NE(bomb, nullptr);
  run(*bomb, 45);
  EXPECT_EQ(bomb->c_vx, 6.0);  // slides from c 40
  // The offsets of 34 and 50 put the player on the bomb, so the next update finds the touch and
  // ends the slide.
  parkPlayer(bomb->sprite.x - 34, bomb->sprite.y - 50);
  bomb->update(world);
  EXPECT_EQ(bomb->c_vx, 0.0);
  while (!bomb->isDead() && bomb->c_count < 145) bomb->update(world);
  EXPECT_FALSE(bomb->isDead());
  // The count of 145 is still a live frame with no shot of kind 20. The update after it kills the
  // bomb and leaves exactly one kind 20 shot in its place.
  EXPECT_EQ(countKind(20), 0);
  bomb->update(world);
  EXPECT_TRUE(bomb->isDead());
  EXPECT_EQ(countKind(20), 1);
}

TEST_F(EnemyShotKindsTest, KindTwentyTwoSlidesFromItsFirstActingFrame) {
  auto enemy = addEnemy(600, 352);
  EnemyShotStatic* bomb = fire(22, 300, 300, Facing::Left, enemy);
  ASSERT_NE(bomb, nullptr);
  // One update is enough here, where kind 21 slides from c 40.
  bomb->update(world);
  EXPECT_EQ(bomb->c_vx, -6.0);
  EnemyShotStatic* orphan = fire(22, 300, 300, Facing::Left);
  orphan->update(world);
  EXPECT_EQ(orphan->c_vx, 0.0);  // no parent, no slide
}

TEST_F(EnemyShotKindsTest, BombsGoOffOnNeedlesBeforeVersion10500AndOnMagmaFromIt) {
  // The switch is inclusive: at 10500 itself needles no longer set the bomb off and magma does.
  struct Case {
    int version;
    int chip;
    bool goesOff;
  };
  const Case cases[] = {
      {10400, Const::NEEDLE, true},
      {10400, Const::MAGMA, false},
      {10500, Const::NEEDLE, false},
      {10500, Const::MAGMA, true},
  };
  for (int kind : {21, 22, 24}) {
    for (const Case& c : cases) {
      State().replay.header.versionCode = c.version;
      // The map outlives a case, so the previous chips have to go before the floor and the new row
      // are laid.
      world.stageMap().memory().clear();
      wallRow(12);
      // Row 11 spans the whole width just above the floor, and the bomb starts at y 356 inside it,
      // so its sideways position does not matter.
      for (int column = 0; column < kColumns; ++column) setCell(column, 11, c.chip);  // y 352..383
      EnemyShotStatic* bomb = fire(kind, 300, 356);
      ASSERT_NE(bomb, nullptr);
      bomb->update(world);  // the first frame after the set-up tests the map
      const bool gone = bomb->isDead();
      EXPECT_EQ(gone, c.goesOff) << kind << " " << c.version << " " << c.chip;
      bomb->kill(world);
      // Clears out the dead bomb before the next case; the pointer must not be used after this.
      world.container().sweep();
    }
  }
}

TEST_F(EnemyShotKindsTest, ABeamFadesOnceItsParentIsStrong) {
  auto enemy = addEnemy(300, 300);
  EnemyShotStatic* beam = fire(23, 300, 300, Facing::Right, enemy);
  ASSERT_NE(beam, nullptr);
  run(*beam, 5);
  EXPECT_EQ(beam->c_status, 1);
  // The beam takes its place from the parent: 300 + 32 - 30 is 302.
  EXPECT_EQ(beam->sprite.x, 300 + 32 - 30);
  EXPECT_EQ(beam->sprite.y, 326);
  enemy->c_StrongF = true;
  // The parent's flag is read during the beam's own update, so the fade starts one update after
  // the flag is set and ends in death within 30 more.
  beam->update(world);
  EXPECT_EQ(beam->c_status, 2);
  run(*beam, 30);
  EXPECT_TRUE(beam->isDead());
  EnemyShotStatic* orphan = fire(23, 300, 300, Facing::Right);
  orphan->update(world);
  EXPECT_TRUE(orphan->isDead());
}

TEST_F(EnemyShotKindsTest, SatellitesLeaveInTheOrderOfTheirParentsCount) {
  auto enemy = addEnemy(300, 200);
  std::vector<EnemyShotStatic*> satellites;
  for (int kind = 34; kind <= 39; ++kind) satellites.push_back(fire(kind, 300, 200, Facing::Right, enemy));
  // Puts the first satellite three updates ahead of the others. All six still change state
  // together below, because the parent's count drives them and not their own age.
  run(*satellites[0], 3);
  for (EnemyShotStatic* satellite : satellites) {
    satellite->update(world);
    EXPECT_EQ(satellite->c_status, 1);
  }
  enemy->fields.nextEnd = 1;
  for (EnemyShotStatic* satellite : satellites) satellite->update(world);
  for (EnemyShotStatic* satellite : satellites) EXPECT_EQ(satellite->c_status, 7);
  for (int step = 0; step < 6; ++step) {
    // Satellite i leaves when the parent's count reaches 20 + 3 * i and stays away afterwards. At
    // step 2 the count is 26, so kinds 34 to 36 are in state 2 while 37 to 39 still wait in state
    // 7.
    enemy->fields.nextEnd = static_cast<std::int16_t>(20 + 3 * step);
    for (EnemyShotStatic* satellite : satellites) satellite->update(world);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(satellites[static_cast<std::size_t>(i)]->c_status, i <= step ? 2 : 7) << step << " " << i;
  }
  // Losing the parent sends even a satellite that has already left to state 9 on its next update.
  enemy->kill(world);
  satellites[0]->update(world);
  EXPECT_EQ(satellites[0]->c_status, 9);
}

TEST_F(EnemyShotKindsTest, DecorationsFollowTheirParentAndEndWithoutOne) {
  auto enemy = addEnemy(300, 200);
  EnemyShotStatic* wing = fire(130, 0, 0, Facing::Left, enemy);
  ASSERT_NE(wing, nullptr);
  // The wing was fired at 0, 0, so this position comes from the parent alone: 300 + 16 - 32 is
  // 284, already set without an update call.
  EXPECT_EQ(wing->sprite.x, 300 + 16 - 32);
  EXPECT_EQ(wing->sprite.y, 200);
  EXPECT_TRUE(wing->isRemovedByShotClear());
  enemy->setPosition(320, 210);
  wing->update(world);
  EXPECT_EQ(wing->sprite.x, 320 + 16 - 32);
  enemy->kill(world);
  wing->update(world);
  EXPECT_TRUE(wing->isDead());
  EnemyShotStatic* orphan = fire(1099, 0, 0);
  // Without a parent this decoration is dead straight from firing, whereas the orphaned beam above
  // needs an update to die.
  EXPECT_TRUE(orphan->isDead());
}

TEST_F(EnemyShotKindsTest, PlayerKindZeroRunsNoCharacterKind) {
  // The player's kind is left as the fixture provides it. These kinds then stay in state 0, not
  // set up but alive; tests below set the player's kind first and see 350, 670 and 860 act.
  for (int kind : {350, 650, 670, 850, 860, 870}) {
    EnemyShotStatic* shot = fire(kind, 300, 300);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->c_status, 0) << kind;
    EXPECT_FALSE(shot->isDead()) << kind;
    shot->kill(world);
  }
}

TEST_F(EnemyShotKindsTest, ABombOfTheBombBossGoesOffOnItsFirstGroundFrameSilentlyWhenItsParentFalls) {
  State().player.kind = PlayerKind::Second;
  *Start::CommonSoundVariable(Start::CommonSound::S003) = 77;
  wallRow(12);
  // Parent state 1 must give a sound and state 8 must not; the bomb goes off in both.
  for (int parentStep : {1, 8}) {
    auto enemy = addEnemy(600, 200);
    enemy->c_status = parentStep;
    EnemyShotStatic* bomb = fire(350, 300, 368, Facing::Right, enemy);
    ASSERT_NE(bomb, nullptr);
    // Cleared after firing, so the count covers just the flight and the explosion.
    kit.clearCalls();
    int frames = 0;
    // The limit of 100 keeps a bomb that never lands from hanging the test; the check on frames
    // then reports it.
    while (!bomb->isDead() && bomb->c_jump && frames < 100) {
      bomb->update(world);
      ++frames;
    }
    EXPECT_FALSE(bomb->isDead());
    EXPECT_LT(frames, 100);
    bomb->update(world);  // the first frame on the ground
    EXPECT_TRUE(bomb->isDead());
    EXPECT_EQ(kit.countOf("KitPlaySound") > 0, parentStep == 1) << parentStep;
  }
}

TEST_F(EnemyShotKindsTest, DashAfterImagesShowReplayAndGoWhenTheDashEnds) {
  State().player.kind = PlayerKind::Second;
  State().player.record.dashF = true;
  auto enemy = addEnemy(300, 200);
  std::vector<EnemyShotStatic*> images;
  for (int kind = 670; kind <= 673; ++kind) images.push_back(fire(kind, 300, 200, Facing::Right, enemy));
  struct Expect {
    int visibleFrom;
    int replayFrom;
  };
  // Each image appears on the count at which the one before it starts its replay: kind 671 shows
  // at 1, when 670 replays, and 672 at 4, when 671 does.
  const Expect expected[] = {{0, 1}, {1, 4}, {4, 7}, {7, 10}};
  std::vector<int> shown(4, -1);
  std::vector<int> replayed(4, -1);
  for (int frame = 0; frame < 14; ++frame) {
    for (std::size_t i = 0; i < images.size(); ++i) {
      EnemyShotStatic& image = *images[i];
      image.recordTrail({300 + frame, 200, 0, 0, 1, 2, 1});
      // The state is read before this frame's update, so a change made by one update is seen a
      // frame later. That is the + 1 in the checks below: kind 673 replays at 10 and is noted at
      // 11, within the 14 frames. A value of -1 means not seen yet, so the first sighting is kept.
      if (shown[i] < 0 && image.sprite.notDraw == 0) shown[i] = frame;
      if (replayed[i] < 0 && image.c_status == 5) replayed[i] = frame;
      image.update(world);
    }
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(shown[i], expected[i].visibleFrom + 1) << i;
    EXPECT_EQ(replayed[i], expected[i].replayFrom + 1) << i;
  }
  State().player.record.dashF = false;
  for (EnemyShotStatic* image : images) {
    // The images check the dash flag in their own update, so one update after it drops is enough
    // to end them.
    image->update(world);
    EXPECT_TRUE(image->isDead());
  }
}

TEST_F(EnemyShotKindsTest, TheStormHurtsOnceAndNeverUnderTheBoss) {
  State().player.kind = PlayerKind::Third;
  parkPlayer(200, 200);
  auto boss = addEnemy(500, 100);
  EnemyShotStatic* storm = fire(860, 0, 0, Facing::Left, boss);
  ASSERT_NE(storm, nullptr);
  State().player.record.life = 28;
  storm->update(world);
  const int afterFirst = State().player.record.life;
  EXPECT_LT(afterFirst, 28);
  storm->update(world);  // the storm counts its hit while the player is hurt
  // Ends the player's hurt state, so that the unchanged life over the next 30 updates proves the
  // storm has used up its one hit and not that the player could not be hurt.
  State().player.record.damageCount = 0;
  for (int i = 0; i < 30; ++i) storm->update(world);
  EXPECT_EQ(State().player.record.life, afterFirst);
  storm->kill(world);

  State().player.record.life = 28;
  State().player.record.damageCount = 0;
  parkPlayer(500 - 34, 200);  // right under the boss
  // A fresh storm is needed because the first has spent its hit. The player's height is 200 as
  // before and just x differs, 466 against 200, so the shelter comes from standing below the boss.
  EnemyShotStatic* sheltered = fire(860, 0, 0, Facing::Left, boss);
  for (int i = 0; i < 30; ++i) sheltered->update(world);
  EXPECT_EQ(State().player.record.life, 28);
  sheltered->kill(world);
}

}  // namespace
}  // namespace YMB
