// The built-in shot kinds of the later enemies and bosses (200 to 911 and
// 2600 to 2606): their set-ups as one table, then the timelines that matter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../player/shot/ShotFixture.h"
#include "../player/shot/StillEnemy.h"
#include "EnemyShotFixture.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "enemy/shot/ShotPictures.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using Testing::EnemyShotFixture;
using Testing::StillEnemy;

constexpr double kPi = std::numbers::pi;

// The fixture for tests that step single shots by hand. Enemies added here act as parents whose
// position, status, life or path entries a test changes between two updates.
class ShotKinds200Test : public EnemyShotFixture {
 protected:
  std::shared_ptr<StillEnemy> addEnemy(int x, int y) {
    auto enemy = std::make_shared<StillEnemy>(x, y);
    // Not the gun's priority, which the gun looks for.
    enemy->c_priority = Const::PRIORITY_LOW;
    world.add(enemy);
    return enemy;
  }
  // Returns early on a dead shot, so a test that needs the full number of frames has to ask
  // isDead() after it.
  void run(EnemyShotStatic& shot, int frames) {
    for (int i = 0; i < frames && !shot.isDead(); ++i) shot.update(world);
  }
  // A player shot that deletes enemy shots, over a box.
  std::shared_ptr<Testing::TestShot> deleterOver(int x, int y) {
    auto shot = std::make_shared<Testing::TestShot>(20, 0, x, y);
    shot->sprite.sizeX = 32;
    shot->sprite.sizeY = 32;
    // The hit area fills the 32 pixel box, so placing the corner on a shot's corner is enough for
    // the two to overlap.
    shot->c_hit_r = 32;
    shot->c_hit_d = 32;
    shot->c_status = 1;
    // The layer is what marks this as a shot that removes enemy shots, so it has to be set before
    // the shot is added.
    shot->c_layer = Const::LAYER_PS_CAN_DELETE_ES;
    world.add(shot);
    return shot;
  }
};

// Names with a slash are paths for PictureAt and the rest go to Picture. Null is used by kinds 440
// and 801, which have no picture after their set-up.
const int* ImageOf(const char* name) {
  if (name == nullptr) return nullptr;
  return std::string(name).find('/') != std::string::npos ? EnemyShot::PictureAt(name) : EnemyShot::Picture(name);
}

TEST_F(ShotKinds200Test, SetUpTable) {
  struct Case {
    int kind;
    Facing facing;
    // The box is mostly centred on (300, 300): 64 by 32 begins at (268, 284) and 96 by 96 at (252,
    // 252). Kinds 341 and 801 put their corner on the point, and 800 covers the screen from (0,
    // 0).
    int left, top;  // the box's corner before the set-up frame's move
    int sizeX, sizeY;
    // Measured from the box's corner in the order left, right, up, down. Kind 200 has {8, 56, 4,
    // 28} in a 64 by 32 box, so 8 pixels at each side and 4 above and below do not hit. Kind 250
    // has its left at 32 and its right at 0, which is an empty area.
    EnemyShotTask::Box hit;
    int attack;
    double vx, vy;  // after the set-up frame (gravity included)
    float alpha;
    const char* image;
  };
  const Case cases[] = {
      {200, Facing::Left, 268, 284, 64, 32, {8, 56, 4, 28}, 2, -8, 0, 1.0f, "s200.bmp"},
      {200, Facing::Right, 268, 284, 64, 32, {8, 56, 4, 28}, 2, 8, 0, 1.0f, "s200.bmp"},
      {210, Facing::Left, 284, 284, 32, 32, {0, 32, 0, 32}, 0, 0, 0, 1.0f, "s200.bmp"},
      {2605, Facing::Right, 268, 284, 64, 32, {8, 56, 4, 28}, 2, 18, 0, 1.0f, "s200.bmp"},
      {2600, Facing::Left, 276, 268, 48, 64, {14, 34, 22, 42}, 2, -10, 0, 1.0f, "weapon00.bmp"},
      {220, Facing::Left, 252, 252, 96, 96, {16, 48, 36, 100}, 0, 0, 0, 1.0f, "s220.bmp"},
      {250, Facing::Right, 284, 284, 32, 32, {32, 0, 4, 28}, 0, 0, -0.25, 1.0f, "s250.bmp"},
      {260, Facing::Left, 284, 284, 32, 32, {4, 28, 4, 28}, 4, 6, 0, 0.95f, "s260.bmp"},
      {263, Facing::Right, 284, 284, 32, 32, {4, 28, 4, 28}, 4, -3, 3, 0.95f, "s260.bmp"},
      {280, Facing::Right, 268, 268, 64, 64, {24, 40, 24, 40}, 4, 8, 8, 1.0f, "s280.bmp"},
      {283, Facing::Left, 268, 268, 64, 64, {24, 40, 24, 40}, 4, -10, 8, 1.0f, "s280.bmp"},
      {281, Facing::Left, 268, 268, 64, 64, {20, 44, 4, 60}, 4, 0, 12, 1.0f, "s280.bmp"},
      {282, Facing::Left, 268, 284, 64, 32, {4, 60, 4, 28}, 4, -12, 0, 1.0f, "s200.bmp"},
      {300, Facing::Left, 284, 284, 32, 32, {3, 29, 7, 31}, 0, 0, 1, 1.0f, "s300.bmp"},
      {305, Facing::Right, 284, 284, 32, 32, {3, 29, 7, 31}, 0, 4, -6.35, 1.0f, "s301.bmp"},
      {310, Facing::Left, 140, 268, 320, 64, {16, 304, 20, 44}, 0, 0, 0, 0.5f, "s310.bmp"},
      {321, Facing::Left, 268, -120, 64, 840, {20, 44, 16, 624}, 0, 0, 0, 0.5f, "s311.bmp"},
      {330, Facing::Left, 284, 284, 32, 32, {3, 29, 7, 31}, 0, 0, 0, 1.0f, "s300.bmp"},
      {341, Facing::Left, 300, 300, 64, 64, {0, 64, 0, 64}, 0, 0, 0, 0.5f, "zb_red.bmp"},
      {400, Facing::Left, 284, 284, 32, 32, {4, 28, 4, 28}, 0, 0, 0, 0.8f, "s400.bmp"},
      {420, Facing::Right, 252, 252, 96, 96, {32, 64, 30, 74}, 6, 0, 0, 1.0f, "s420.bmp"},
      {440, Facing::Left, 236, 276, 128, 48, {64, 128, 0, 48}, 4, 0, 0, 1.0f, nullptr},
      {450, Facing::Left, 268, 284, 64, 32, {0, 0, 0, 0}, 0, 1, -1, 1.0f, "enemy/e10450.bmp"},
      {511, Facing::Left, 284, 284, 32, 32, {4, 28, 4, 28}, 4, 8, 8, 1.0f, "s510.bmp"},
      {516, Facing::Right, 284, 284, 32, 32, {4, 28, 4, 28}, 4, 0, -12, 1.0f, "s510.bmp"},
      {600, Facing::Right, 252, 252, 96, 96, {32, 64, 8, 92}, 4, 7, 0, 1.0f, "s600.bmp"},
      {612, Facing::Left, 252, 252, 96, 96, {8, 92, 32, 64}, 5, 0, -7, 1.0f, "s600.bmp"},
      {620, Facing::Left, -20, 284, 640, 32, {100, 540, 4, 28}, 8, -40, 0, 1.0f, "s620.bmp"},
      {622, Facing::Left, 284, -20, 32, 640, {4, 28, 100, 500}, 8, 0, 40, 1.0f, "s622.bmp"},
      {623, Facing::Right, 78, 78, 444, 444, {216, 228, 216, 228}, 8, 25, -25, 1.0f, "s621.bmp"},
      {700, Facing::Right, 292, 292, 16, 16, {6, 10, 6, 10}, 3, 8, 0, 1.0f, "s700.bmp"},
      {704, Facing::Left, 292, 292, 16, 16, {6, 10, 6, 10}, 3, -6, -3, 1.0f, "s700.bmp"},
      {708, Facing::Left, 284, 284, 32, 32, {14, 18, 14, 18}, 3, 10, 6, 1.0f, "s705.bmp"},
      {800, Facing::Left, 0, 0, 16, 16, {0, 640, 0, 480}, 6, 0, 0, 0.025f, "fade.bmp"},
      {801, Facing::Left, 300, 300, 32, 32, {4, 28, 12, 20}, 0, 0, 0, 1.0f, nullptr},
      {910, Facing::Left, 284, 284, 32, 32, {4, 28, 4, 28}, 4, 0, -8, 0.8f, "s910.bmp"},
      {911, Facing::Left, 284, 284, 32, 32, {4, 28, 4, 28}, 3, 0, 1, 0.8f, "s910.bmp"},
      {2603, Facing::Left, 140, 479, 320, 488, {50, 270, 0, 480}, 6, 0, 0, 0.6f, "weapon03b.bmp"},
  };
  for (const Case& c : cases) {
    EnemyShotStatic* shot = fire(c.kind, 300, 300, c.facing);
    ASSERT_NE(shot, nullptr) << c.kind;
    // The facing is part of the message because kind 200 stands in the table twice.
    const std::string what = std::to_string(c.kind) + (c.facing == Facing::Right ? " right" : " left");
    ASSERT_FALSE(shot->isDead()) << what;
    EXPECT_EQ(shot->c_status, 1) << what;
    EXPECT_EQ(shot->sprite.sizeX, c.sizeX) << what;
    EXPECT_EQ(shot->sprite.sizeY, c.sizeY) << what;
    EXPECT_EQ(shot->c_hit_l, c.hit.left) << what;
    EXPECT_EQ(shot->c_hit_r, c.hit.right) << what;
    EXPECT_EQ(shot->c_hit_u, c.hit.up) << what;
    EXPECT_EQ(shot->c_hit_d, c.hit.down) << what;
    EXPECT_EQ(shot->c_attack, c.attack) << what;
    EXPECT_NEAR(shot->c_vx, c.vx, 1e-9) << what;
    EXPECT_NEAR(shot->c_vy, c.vy, 1e-9) << what;
    // The stored position already contains the set-up frame's move. Kind 620 is at -60 with a
    // speed of -40, which gives back the starting corner of -20.
    EXPECT_NEAR(shot->c_move_x - shot->c_vx, c.left, 1e-9) << what;
    EXPECT_NEAR(shot->c_move_y - shot->c_vy, c.top, 1e-9) << what;
    EXPECT_FLOAT_EQ(shot->sprite.alpha, c.alpha) << what;
    EXPECT_EQ(shot->sprite.picture, ImageOf(c.image)) << what;
    shot->kill(world);
  }
}

TEST_F(ShotKinds200Test, LayersPrioritiesAndSpecialFlags) {
  struct Case {
    int kind;
    int layer;
    int priority;
    bool strong;
  };
  // Kind 2605 has priority 19, and the gun's test below relies on that number when it parks other
  // shots to fill the gun's quota.
  const Case cases[] = {
      {2605, Const::LAYER_NONE_ENEMYSHOT, 19, false}, {220, Const::LAYER_UNDER, 6, false},
      {268, Const::LAYER_OVER, 6, false},             {310, Const::LAYER_UNIQUE_BOMB_EXPLOSION, 6, true},
      {321, Const::LAYER_UNIQUE_BOMB_EXPLOSION, 6, true}, {340, Const::LAYER_UNDER, 6, false},
      {405, Const::LAYER_NONE_ENEMYSHOT, 21, false},  {430, Const::LAYER_NONE_ENEMYSHOT, 6, true},
      {515, Const::LAYER_UNDER, 6, false},            {520, Const::LAYER_UNDER, 6, true},
      {614, Const::LAYER_UNDER, 6, false},            {800, Const::LAYER_SHOTEFFECT_UNDER, 6, true},
  };
  for (const Case& c : cases) {
    EnemyShotStatic* shot = fire(c.kind, 300, 300);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->c_layer, c.layer) << c.kind;
    EXPECT_EQ(shot->c_priority, c.priority) << c.kind;
    EXPECT_EQ(shot->c_StrongF, c.strong) << c.kind;
    shot->kill(world);
  }
  EnemyShotStatic* dark = fire(911, 300, 300);
  EXPECT_TRUE(dark->c_HitDarkF);
  EXPECT_FALSE(dark->c_flyF);
}

TEST_F(ShotKinds200Test, ABladeHurtsOnlyTheSecondKindFromItsSetUp) {
  for (PlayerKind kind : {PlayerKind::First, PlayerKind::Second, PlayerKind::Third}) {
    // Has to be set before the blade is fired, since the attack of the set-up frame depends on it.
    State().player.kind = kind;
    EnemyShotStatic* blade = fire(400, 300, 300);
    // In the set-up frame the blade has 6 against the second kind and nothing against the others;
    // from the next frame on it has 4 for each of the three.
    EXPECT_EQ(blade->c_attack, kind == PlayerKind::Second ? 6 : 0);
    blade->update(world);
    EXPECT_EQ(blade->c_attack, 4);
    blade->kill(world);
  }
  State().player.kind = PlayerKind::Third;
  EnemyShotStatic* crescent = fire(611, 300, 300);
  EXPECT_EQ(crescent->c_attack, 4);  // one less for the third kind
}

TEST_F(ShotKinds200Test, TheBeamHasNoHitAreaFor32FramesThenGrowsTo640AndLeaves) {
  for (Facing facing : {Facing::Right, Facing::Left}) {
    EnemyShotStatic* beam = fire(250, 300, 300, facing);
    ASSERT_NE(beam, nullptr);
    // These are counts 1 to 31. The area has its right side at or before its left, so it is empty
    // even though the beam can be seen.
    for (int frame = 1; frame < 32; ++frame) {
      beam->update(world);
      EXPECT_EQ(beam->c_attack, 0) << frame;
      const Square hit = beam->hitRect();
      EXPECT_LE(hit.x2, hit.x1) << frame;
    }
    // Taken just before the growth starts. A beam facing left grows away from this edge, so its x
    // has to move back by what the width gains.
    const int rightEdge = beam->sprite.x + beam->sprite.sizeX;
    beam->update(world);  // c 32
    EXPECT_EQ(beam->c_attack, 4);
    EXPECT_EQ(beam->sprite.sizeX, 96);
    // The hit area keeps 4 pixels short of the growing end: 92 in a width of 96.
    EXPECT_EQ(beam->c_hit_r, 92);
    EXPECT_GT(beam->hitRect().x2, beam->hitRect().x1);
    for (int frame = 33; frame < 41; ++frame) beam->update(world);
    // The beam gains 64 a frame from 32: count 32 gives 96, and eight more frames give 608.
    EXPECT_EQ(beam->sprite.sizeX, 608);
    if (facing == Facing::Left) {
      EXPECT_EQ(beam->sprite.x + beam->sprite.sizeX, rightEdge);
    }
    beam->update(world);  // c 41: the tenth frame of growth
    // The tenth step would reach 672, so it is cut to 640, and with the full length reached the
    // beam starts to travel at 64 a frame.
    EXPECT_EQ(beam->sprite.sizeX, 640);
    EXPECT_DOUBLE_EQ(beam->c_vx, facing == Facing::Right ? 64.0 : -64.0);
    beam->kill(world);
  }
}

TEST_F(ShotKinds200Test, ABlastOverABombSetsItOffInTheBombsOwnFrameSilentlyUnderAFallingParent) {
  *Start::CommonSoundVariable(Start::CommonSound::S003) = 77;
  // Steps 8 and 9 are those of a falling parent, in which the explosion makes no sound.
  for (int parentStep : {1, 8, 9}) {
    auto enemy = addEnemy(600, 100);
    enemy->c_status = parentStep;
    EnemyShotStatic* bomb = fire(300, 300, 300, Facing::Left, enemy);
    ASSERT_NE(bomb, nullptr);
    // Takes the bomb off the ground and stops its fall, so it stays where the blast reaches it.
    bomb->c_wallF = false;
    bomb->c_flyF = true;
    bomb->c_vy = 0.0;
    // Kind 310 is 320 wide, so fired at 360 its hit area runs from 216 to 504, over the bomb at
    // 300.
    EnemyShotStatic* blast = fire(310, 360, 300);
    blast->update(world);
    EXPECT_EQ(blast->c_attack, 0);
    // The blast is there but has no attack in its first frame. Overlap alone must not set the bomb
    // off.
    bomb->update(world);
    EXPECT_FALSE(bomb->isDead()) << "a blast without attack leaves it";
    blast->update(world);  // c 2: the blast harms
    EXPECT_EQ(blast->c_attack, 4);
    // Drops the calls recorded so far, so that a sound found below comes from the bomb.
    kit.clearCalls();
    bomb->update(world);
    EXPECT_TRUE(bomb->isDead()) << parentStep;
    // One of the two is the blast fired by the test and the other comes from the bomb, along with
    // its partner of kind 311.
    EXPECT_EQ(countKind(310), 2);
    EXPECT_EQ(countKind(311), 1);
    EXPECT_EQ(kit.countOf("KitPlaySound") > 0, parentStep == 1) << parentStep;
    // The blasts are still alive and would set off the bomb of the next round.
    world.forEachTask([&](ITask& task) { task.kill(world); }, nullptr);
    world.container().sweep();
  }
}

TEST_F(ShotKinds200Test, AFuseBombGoesOffAfter144FramesAndAnOddOneFiresTheLongBlasts) {
  EnemyShotStatic* bomb = fire(301, 300, 300);
  // Keeps the bomb hanging in place, so its end comes from the fuse and not from a landing.
  bomb->c_wallF = false;
  bomb->c_flyF = true;
  bomb->c_vy = 0.0;
  while (!bomb->isDead() && bomb->c_count <= 144) bomb->update(world);
  // The loop ends once the count has passed 144, which means the frame for 144 itself was lived
  // through.
  EXPECT_FALSE(bomb->isDead());
  bomb->update(world);
  EXPECT_TRUE(bomb->isDead());
  // Kind 301 leaves the pair 320 and 321, where 300 leaves 310 and 311.
  EXPECT_EQ(countKind(320), 1);
  EXPECT_EQ(countKind(321), 1);
}

TEST_F(ShotKinds200Test, TheBlastsFadeAndHarmOnlyWhileBright) {
  EnemyShotStatic* blast = fire(311, 300, 300);
  std::vector<int> attacks;
  int frames = 0;
  while (!blast->isDead() && frames < 100) {
    blast->update(world);
    attacks.push_back(blast->c_attack);
    ++frames;
  }
  EXPECT_TRUE(blast->isDead());
  // Makes sure of the entries read below. Entry i belongs to count i + 1.
  ASSERT_GE(attacks.size(), 16u);
  EXPECT_EQ(attacks[0], 0);
  EXPECT_EQ(attacks[1], 4);
  EXPECT_EQ(attacks[13], 4);  // c 14: alpha 0.55
  // The attack depends on the alpha being at least about a half. Nine steps of 0.05 leave 0.55,
  // and the tenth lands just under 0.5 because 0.05 has no exact binary form.
  EXPECT_EQ(attacks[14], 0);  // c 15: ten steps of 0.05 leave a little under 0.5
}

TEST_F(ShotKinds200Test, ShootingOneBladeRemovesThemAll) {
  std::vector<EnemyShotStatic*> blades;
  // The blades stand at x 300, 800 and 2200, so the deleter placed on the first one touches no
  // other.
  for (int kind : {400, 405, 419}) blades.push_back(fire(kind, 300 + 100 * (kind - 400), 200));
  for (EnemyShotStatic* blade : blades) blade->update(world);  // c 1: the blades harm
  EnemyShotStatic* bystander = fire(200, 300, 400);
  auto deleter = deleterOver(blades[0]->sprite.x, blades[0]->sprite.y);
  // Only the first blade is updated, so it is this blade's frame that ends the other two as well.
  // The shot of kind 200 shows that the removal is limited to blades.
  blades[0]->update(world);
  for (EnemyShotStatic* blade : blades) EXPECT_TRUE(blade->isDead());
  EXPECT_FALSE(bystander->isDead());
}

// The flight has three parts told apart by the count: a dart up to 9, a hover from 10 and a slow
// departure from 50.
TEST_F(ShotKinds200Test, BladesDartHoverAndLeave) {
  EnemyShotStatic* blade = fire(410, 300, 300, Facing::Right);
  run(*blade, 9);
  EXPECT_DOUBLE_EQ(blade->c_vx, 14.0);
  EXPECT_DOUBLE_EQ(blade->c_vy, -9.0);
  run(*blade, 1);  // c 10
  EXPECT_DOUBLE_EQ(blade->c_vx, 0.0);
  EXPECT_DOUBLE_EQ(blade->c_vy, 0.0);
  run(*blade, 40);  // c 50
  EXPECT_DOUBLE_EQ(blade->c_vx, 7.0);
  EXPECT_DOUBLE_EQ(blade->c_vy, -0.25);
}

TEST_F(ShotKinds200Test, MirrorImagesStayPutAndBlinkDuringATimeStop) {
  auto boss = addEnemy(300, 200);
  for (int kind : {270, 272, 275, 276}) {
    EnemyShotStatic* image = fire(kind, 300, 200, Facing::Right, boss);
    ASSERT_NE(image, nullptr);
    run(*image, 3);
    // Set after three normal frames, so position and count already have values that a stop must
    // preserve.
    State().stage.timeStopped = 1;
    const int x = image->sprite.x;
    const int count = image->c_count;
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
      image->update(world);
      shown.push_back(image->sprite.notDraw);
      EXPECT_EQ(image->sprite.x, x) << kind;
      EXPECT_EQ(image->c_count, count) << kind;
    }
    // The images are shown for two frames and hidden for two. The count stands still meanwhile, so
    // the blinking has to be timed by something else.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0})) << kind;
    State().stage.timeStopped = 0;
    image->update(world);
    // The count goes on from where it stopped, so a time stop adds to the image's life in real
    // frames.
    EXPECT_EQ(image->c_count, count + 1) << kind;
    image->kill(world);
  }
}

TEST_F(ShotKinds200Test, MirrorImagesEndWithTheirTimeOrTheirParent) {
  struct Case {
    int kind;
    // The limit is inclusive: an image with 40 lives through the frame of count 40 and ends in the
    // following one.
    int lastFrame;  // the last c_count it lives through
  };
  const Case cases[] = {{270, 40}, {271, 40}, {273, 240}, {276, 240}};
  for (const Case& c : cases) {
    auto boss = addEnemy(300, 200);
    EnemyShotStatic* image = fire(c.kind, 300, 200, Facing::Left, boss);
    while (!image->isDead() && image->c_count <= c.lastFrame) image->update(world);
    EXPECT_FALSE(image->isDead()) << c.kind;
    image->update(world);
    EXPECT_TRUE(image->isDead()) << c.kind;
    EnemyShotStatic* orphaned = fire(c.kind, 300, 200, Facing::Left, boss);
    // A parent with no life left is treated as lost, although it has not been killed and is still
    // in the world.
    boss->c_life = 0;
    orphaned->update(world);
    EXPECT_TRUE(orphaned->isDead()) << c.kind;
    world.forEachTask([&](ITask& task) { task.kill(world); }, nullptr);
    world.container().sweep();
  }
}

TEST_F(ShotKinds200Test, AMirrorImageThrowsIciclesInItsWindow) {
  auto boss = addEnemy(300, 200);
  EnemyShotStatic* image = fire(274, 300, 200, Facing::Right, boss);
  EXPECT_EQ(image->sprite.way, 0);  // 274 turns round
  while (image->c_count < 80) image->update(world);
  // The count has reached 80, but the frame working with it has not run yet.
  EXPECT_EQ(countKind(280), 0);
  image->update(world);  // c 80
  EXPECT_EQ(image->sprite.graphic, 4);
  EXPECT_EQ(countKind(280), 1);
  while (image->c_count < 100) image->update(world);
  // Four icicles fall in counts 80 to 99. Count 100 puts the picture back to 1 and throws nothing
  // more.
  EXPECT_EQ(countKind(280), 4);
  image->update(world);  // c 100
  EXPECT_EQ(image->sprite.graphic, 1);
  EXPECT_EQ(countKind(280), 4);
}

TEST_F(ShotKinds200Test, TheGunIsOnlyOneAndKeepsAtMostFiveBullets) {
  auto boss = addEnemy(300, 200);
  // Entry 2 switches the gun on and entry 3 concerns its voice. The gun reads the parent's list
  // again later, so changing an entry takes effect while it is out.
  boss->fields.pathX = {0, 0, 1, 2, 0};
  EnemyShotStatic* gun = fire(2604, 300, 200, Facing::Right, boss);
  ASSERT_NE(gun, nullptr);
  EXPECT_FALSE(gun->isDead());
  EXPECT_EQ(gun->c_priority, 20);
  // The first gun is still alive, so the set-up of another one gives way to it.
  EnemyShotStatic* second = fire(2604, 300, 200, Facing::Right, boss);
  EXPECT_TRUE(second == nullptr || second->isDead());

  std::vector<std::shared_ptr<Testing::TestEnemyShot>> parked;
  for (int i = 0; i < 5; ++i) {
    // The world files a task under its priority as it is added.
    auto bullet = std::make_shared<Testing::TestEnemyShot>(40, 0, 100 + 40 * i, 100);
    // Fills the quota of five with shots of another class. The gun counts by the bullets'
    // priority, 19, and does not care what kind they are.
    bullet->c_priority = 19;
    bullet->c_status = 1;
    bullet->c_NotDeleteF = true;
    world.add(bullet);
    parked.push_back(bullet);
  }
  // Twelve frames are more than the gun needs to fire, so it is the full quota that holds it back.
  for (int i = 0; i < 12; ++i) gun->update(world);
  EXPECT_EQ(countKind(2605), 0);
  parked.back()->kill(world);
  // The kill is followed by a sweep so that the freed place is certain to be seen in the gun's
  // next count.
  world.container().sweep();
  for (int i = 0; i < 6; ++i) gun->update(world);
  EXPECT_EQ(countKind(2605), 1);

  // Switching off hides the gun but does not end it, and its count runs on past the hold. Loss of
  // the parent's life is what ends it.
  boss->fields.pathX[2] = 0;  // switched off
  gun->update(world);
  EXPECT_EQ(gun->sprite.notDraw, 1);
  EXPECT_EQ(gun->c_count, 7);  // held at 6, then counted
  boss->c_life = 0;
  gun->update(world);
  EXPECT_TRUE(gun->isDead());
}

TEST_F(ShotKinds200Test, TheGunNeedsABuiltInParentWithItsSwitches) {
  EnemyShotStatic* orphan = fire(2604, 300, 200);
  EXPECT_TRUE(orphan == nullptr || orphan->isDead());
  auto boss = addEnemy(300, 200);
  // A parent with an empty path list has no switch to read, so the gun does not come up.
  EnemyShotStatic* noPath = fire(2604, 300, 200, Facing::Right, boss);
  EXPECT_TRUE(noPath == nullptr || noPath->isDead());
  boss->fields.pathX = {0, 0, 1, 1, 0};  // also speaks; there is no voice table here
  EnemyShotStatic* gun = fire(2604, 300, 200, Facing::Right, boss);
  // Forty frames take the gun through its speaking, and a missing voice must not bring it down.
  for (int i = 0; i < 40; ++i) gun->update(world);
  EXPECT_FALSE(gun->isDead());
}

TEST_F(ShotKinds200Test, AFarSparkIsKeptUntilItHasBeenSeen) {
  EnemyShotStatic* spark = fire(708, -400, 100, Facing::Left);  // flies right and down
  ASSERT_NE(spark, nullptr);
  int frames = 0;
  // The flag stays up while the spark is outside the screen, which protects it from being removed
  // on its way in, and drops once it is seen.
  while (spark->c_NotDeleteF && frames < 100) {
    spark->update(world);
    ++frames;
    ASSERT_FALSE(spark->isDead()) << frames;
  }
  EXPECT_FALSE(spark->c_NotDeleteF);
  EXPECT_GT(spark->sprite.x + spark->sprite.sizeX, 0);
  // The box's right edge starts at -384 and gains 10 a frame, so it needs well over thirty frames
  // to pass 0.
  EXPECT_GT(frames, 30);
  EXPECT_GT(countKind(707), 0);  // its glow trails it
}

TEST_F(ShotKinds200Test, AFarSparkIsSeenByTheRealScrollX) {
  // A box 32 wide at -132 has its right edge at 0.5 on screen, and at -133 it is at -0.5. With the
  // scroll cut to 100 the first would end at 0 and not past it.
  State().stage.drawValues.scrollX = 100.5;
  struct Case {
    int x;  // the box's left edge as the frame's behaviour sees it
    bool seen;
  };
  // The box's right edge stands at screen x 0.5 or -0.5.
  for (const Case& c : {Case{-132, true}, Case{-133, false}}) {
    EnemyShotStatic* spark = fire(708, 300, 100, Facing::Left);
    ASSERT_NE(spark, nullptr);
    // The place is set after the set-up frame, so the next update judges exactly this x.
    spark->setPosition(c.x, 100);
    spark->update(world);
    EXPECT_EQ(spark->c_NotDeleteF, !c.seen) << c.x;
    spark->kill(world);
  }
}

TEST_F(ShotKinds200Test, GlowsNeedALiveShotParent) {
  for (int kind : {521, 707}) {
    EnemyShotStatic* orphan = fire(kind, 300, 300);
    EXPECT_TRUE(orphan == nullptr || orphan->isDead()) << kind;
  }
  auto enemy = addEnemy(300, 300);
  // There is a live parent here, but it is an enemy and not a shot, so the glow refuses it as
  // well.
  EnemyShotStatic* wrongClass = fire(707, 300, 300, Facing::Left, enemy);
  EXPECT_TRUE(wrongClass == nullptr || wrongClass->isDead());
  EnemyShotStatic* orb = fire(520, 300, 300);
  orb->update(world);  // c 1: its first after-glow
  EXPECT_EQ(countKind(521), 1);
}

TEST_F(ShotKinds200Test, TheBossAfterImageShowsWhereItsParentWas19FramesBefore) {
  auto boss = addEnemy(100, 200);
  EnemyShotStatic* image = fire(706, 50, 60, Facing::Left, boss);
  ASSERT_NE(image, nullptr);
  std::vector<int> parentX;
  for (int frame = 1; frame <= 30; ++frame) {
    boss->setPosition(100 + frame, 200);
    // Recorded before the image's update, so entry 0 is the parent's place that the image sees in
    // frame 1.
    parentX.push_back(boss->sprite.x);
    image->update(world);
    // Until twenty places are on record the image stays where it was fired; then it follows with a
    // fixed delay. Frame 20 shows the place from frame 1, and frame 30 the one from frame 11.
    if (frame < 20) {
      EXPECT_EQ(image->sprite.x, 50) << frame;
      EXPECT_EQ(image->sprite.y, 60) << frame;
    } else {
      EXPECT_EQ(image->sprite.x, parentX[static_cast<std::size_t>(frame - 20)]) << frame;
      EXPECT_EQ(image->sprite.y, 200) << frame;
    }
  }
  // Standing still, the parent is reached after 19 more frames.
  int frames = 0;
  while (!image->isDead() && frames < 40) {
    image->update(world);
    ++frames;
  }
  // The parent came to rest in frame 30 and the image shows that place in frame 49, which is 19
  // frames later. Catching up with the parent ends the image.
  EXPECT_EQ(frames, 19);
  EnemyShotStatic* orphan = fire(706, 50, 60);
  orphan->update(world);
  EXPECT_TRUE(orphan->isDead());
}

TEST_F(ShotKinds200Test, OrbitingOrbsCircleTheirParent) {
  auto boss = addEnemy(300, 200);
  EnemyShotStatic* ring = fire(900, 300, 200, Facing::Left, boss);
  // Kind 900 is only a maker: it adds six orbs of kind 901 and is gone within its own set-up.
  EXPECT_TRUE(ring == nullptr || ring->isDead());
  EXPECT_EQ(countKind(901), 6);
  std::vector<EnemyShotStatic*> orbs;
  world.forEachTask(
      [&](ITask& task) {
        if (task.c_num == 901 && !task.isDead()) orbs.push_back(dynamic_cast<EnemyShotStatic*>(&task));
      },
      nullptr);
  EnemyShotStatic& orb = *orbs.front();
  EXPECT_EQ(orb.sprite.notDraw, 1);
  for (int i = 0; i < 27; ++i) orb.update(world);  // c 27: radius 81
  // The radius gains 3 a frame. Count 27 would make 81, so it is held at 80.
  EXPECT_FLOAT_EQ(orb.c_radius, 80.0f);
  EXPECT_EQ(orb.c_attack, 6);
  // The 16 is already taken off the centre, so the orb's corner can be measured against it
  // directly. The results are 332 across and 240 down.
  const double centreX = 300 - 16 + 48;
  const double centreY = 200 - 16 + 56;
  EXPECT_EQ(orb.sprite.orgX, centreX);
  EXPECT_EQ(orb.sprite.orgY, centreY);
  const double distance = std::hypot(orb.sprite.x - centreX, orb.sprite.y - centreY);
  // The corner is kept in whole pixels, so the distance can be off by a pixel or so from the exact
  // 80.
  EXPECT_NEAR(distance, 80.0, 1.5);
  while (!orb.isDead() && orb.c_count <= 400) orb.update(world);
  EXPECT_FALSE(orb.isDead());
  orb.update(world);
  EXPECT_TRUE(orb.isDead());

  EnemyShotStatic* inward = fire(905, 300, 200, Facing::Left, boss);
  EXPECT_TRUE(inward == nullptr || inward->isDead());
  int turned = 0;
  world.forEachTask(
      [&](ITask& task) {
        auto* orb = dynamic_cast<EnemyShotStatic*>(&task);
        // The cast gives null for tasks that are not shots of this class, which is why it is
        // tested first. The condition counts the live orbs of kind 902 that turn the other way.
        turned += orb != nullptr && orb->c_num == 902 && !orb->isDead() && orb->sprite.way == 1;
      },
      nullptr);
  EXPECT_EQ(turned, 6);
}

TEST_F(ShotKinds200Test, TheParentsPathEntryAimsKind2606) {
  struct Case {
    // Entries go round in eighths of a turn from the right and on downwards: 1 is right, 3 down, 5
    // left and 7 up. Straight shots move at 10, slanted ones at 7.5 on both axes.
    int entry;
    int way;
    double vx, vy;
    double angle;
  };
  const Case cases[] = {
      {1, 1, 10, 0, 0},          {2, 1, 7.5, 7.5, kPi / 4},   {3, 0, 0, 10, kPi / 2},
      {4, 0, -7.5, 7.5, 3 * kPi / 4}, {5, 0, -10, 0, kPi}, {7, 0, 0, -10, 3 * kPi / 2},
  };
  auto boss = addEnemy(300, 200);  // faces left
  for (const Case& c : cases) {
    boss->fields.pathX = {0, 0, 0, 0, static_cast<std::int16_t>(c.entry)};
    EnemyShotStatic* ball = fire(2606, 0, 0, Facing::Left, boss);
    ASSERT_NE(ball, nullptr);
    ASSERT_FALSE(ball->isDead()) << c.entry;
    // Entries 1 and 2 turn the ball to the right although the boss faces left. For straight down
    // and straight up it has way 0.
    EXPECT_EQ(ball->sprite.way, c.way) << c.entry;
    EXPECT_DOUBLE_EQ(ball->c_vx, c.vx) << c.entry;
    EXPECT_DOUBLE_EQ(ball->c_vy, c.vy) << c.entry;
    EXPECT_FLOAT_EQ(ball->sprite.angle, static_cast<float>(c.angle)) << c.entry;
    EXPECT_EQ(ball->c_attack, 2);
    ball->kill(world);
  }
  boss->fields.pathX = {0, 0, 0, 0, 1};
  EnemyShotStatic* first = fire(2606, 0, 0, Facing::Left, boss);
  // The sum is 296: the right edge at 332, then 20 inwards, then 16 for half of the ball.
  EXPECT_NEAR(first->c_move_x - first->c_vx, 300 + 32 - 20 - 16, 1e-9);  // facing right: from the right edge
  EXPECT_NEAR(first->c_move_y, 200 + 68 - 16, 1e-9);
  // Values outside the known directions give no ball, negative ones included.
  for (int entry : {0, 9, -1}) {
    boss->fields.pathX = {0, 0, 0, 0, static_cast<std::int16_t>(entry)};
    EnemyShotStatic* ball = fire(2606, 0, 0, Facing::Left, boss);
    EXPECT_TRUE(ball == nullptr || ball->isDead()) << entry;
  }
  // Three entries leave out index 4, where the direction is kept. The list's length has to be
  // looked at before that entry is read.
  boss->fields.pathX = {0, 0, 0};
  EnemyShotStatic* shortList = fire(2606, 0, 0, Facing::Left, boss);
  EXPECT_TRUE(shortList == nullptr || shortList->isDead());
  EnemyShotStatic* orphan = fire(2606, 0, 0);
  EXPECT_TRUE(orphan == nullptr || orphan->isDead());
}

TEST_F(ShotKinds200Test, HeldWeaponsComeOutOfTheirHoldersHand) {
  auto holder = addEnemy(300, 200);
  // The holder faces right while the shot is fired facing left, which shows that a held weapon
  // goes by its holder.
  holder->sprite.way = 1;
  EnemyShotStatic* sword = fire(2601, 0, 0, Facing::Left, holder);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->sprite.way, 1);
  // The sword starts 54 across and 38 down from the holder's corner; the firing point (0, 0) has
  // no part in it.
  EXPECT_NEAR(sword->c_move_x - sword->c_vx, 354, 1e-9);
  EXPECT_NEAR(sword->c_move_y, 238, 1e-9);
  EXPECT_EQ(sword->sprite.sizeX, 48);
  EXPECT_EQ(sword->c_attack, 2);
  EnemyShotStatic* wave = fire(2602, 0, 0, Facing::Left, holder);
  EXPECT_NEAR(wave->c_move_x - wave->c_vx, 324, 1e-9);
  EXPECT_EQ(wave->c_attack, 6);
  // These weapons take their place from the holder, so without one they do not come up.
  for (int kind : {2601, 2602}) {
    EnemyShotStatic* orphan = fire(kind, 300, 300);
    EXPECT_TRUE(orphan == nullptr || orphan->isDead()) << kind;
  }
}

TEST_F(ShotKinds200Test, TheStormHurtsForSixtyFramesAndRainsWhileItLasts) {
  EnemyShotStatic* storm = fire(800, 300, 300);
  ASSERT_NE(storm, nullptr);
  // Raised by the set-up frame already, before the storm has had an update of its own.
  EXPECT_TRUE(world.stageData().gimmicks.storm.asRain);
  run(*storm, 59);
  EXPECT_EQ(storm->c_attack, 6);
  // The storm begins at 0.025 and by now has climbed to its ceiling of one half.
  EXPECT_FLOAT_EQ(storm->sprite.alpha, 0.5f);
  // Passes count 60, after which the attack is gone while the storm itself fades on.
  run(*storm, 2);
  EXPECT_EQ(storm->c_attack, 0);
  run(*storm, 200);
  EXPECT_TRUE(storm->isDead());
}

TEST_F(ShotKinds200Test, TheDelayedSparkFiresAfterThirtyFrames) {
  EnemyShotStatic* spark = fire(801, 300, 300, Facing::Right);
  // During the wait the spark has no picture and no attack. Both arrive together with the speed in
  // the frame of count 31.
  run(*spark, 30);
  EXPECT_EQ(spark->c_status, 1);
  EXPECT_EQ(spark->c_attack, 0);
  spark->update(world);  // c 31
  EXPECT_EQ(spark->c_status, 2);
  EXPECT_EQ(spark->c_attack, 3);
  EXPECT_DOUBLE_EQ(spark->c_vx, 6.0);
  EXPECT_EQ(spark->sprite.picture, EnemyShot::Picture("s801.bmp"));
}

TEST_F(ShotKinds200Test, ThePillarRisesToTheTopHoldsThenLeaves) {
  EnemyShotStatic* pillar = fire(2603, 300, 300);
  int frames = 0;
  // Starts at 479, just under the screen, and climbs. The bound of 40 frames stops the loop if it
  // never reaches the top.
  while (pillar->sprite.y > 0 && frames < 40) {
    pillar->update(world);
    ++frames;
  }
  EXPECT_LE(pillar->sprite.y, 0);
  // The last step can carry the pillar above the top, so the next frame puts it back at exactly 0
  // and takes away its speed.
  pillar->update(world);
  EXPECT_EQ(pillar->sprite.y, 0);
  EXPECT_DOUBLE_EQ(pillar->c_vy, 0.0);
  while (pillar->c_count < 100) pillar->update(world);
  pillar->update(world);
  // The hold lasts up to count 100, and the pillar then leaves upwards at 40 a frame.
  EXPECT_DOUBLE_EQ(pillar->c_vy, -40.0);
}

TEST_F(ShotKinds200Test, ChargersRiseOrSinkThenCharge) {
  struct Case {
    int kind;
    // The number of updates up to the charge, with the first one included: kind 420 gets 1 and
    // then 24 more.
    int run;
    double vy;
  };
  for (const Case& c : {Case{420, 25, -0.84}, Case{430, 50, 0.96}}) {
    EnemyShotStatic* charger = fire(c.kind, 300, 300, Facing::Right);
    charger->update(world);
    EXPECT_DOUBLE_EQ(charger->c_vy, c.vy);
    EXPECT_EQ(charger->sprite.graphic, 1);
    EXPECT_EQ(charger->sprite.shiftY, 8);
    run(*charger, c.run - 1);
    // The vertical drift has run out to exactly zero by the frame in which the charge begins.
    EXPECT_DOUBLE_EQ(charger->c_vy, 0.0);
    EXPECT_DOUBLE_EQ(charger->c_vx, 14.0);
    EXPECT_EQ(charger->sprite.shiftX, -4);
    charger->kill(world);
  }
}

TEST_F(ShotKinds200Test, ShortLivedKindsEndOnTime) {
  struct Case {
    int kind;
    int frames;  // updates after the set-up it lives through
  };
  const Case cases[] = {{210, 11}, {440, 5}, {330, 20}, {340, 16}, {341, 33}, {521, 49}, {707, 33}};
  for (const Case& c : cases) {
    auto enemy = addEnemy(600, 100);
    // Serves as the live parent that the glows need. It is not updated, so it cannot fly off or
    // end before the shot under test.
    EnemyShotStatic* parentShot = fire(200, 300, 300, Facing::Left, enemy);
    // Kind 330 gets the enemy as its parent, while the other kinds get the shot.
    const TaskParent parent = c.kind == 330 ? TaskParent(enemy) : parentShot->self();
    EnemyShotStatic* shot = fire(c.kind, 300, 300, Facing::Left, parent);
    ASSERT_NE(shot, nullptr) << c.kind;
    run(*shot, c.frames);
    // run stops at a dead shot without complaint, so an end that comes too early is found here.
    EXPECT_FALSE(shot->isDead()) << c.kind;
    run(*shot, 1);
    if (c.kind != 521) {
      EXPECT_TRUE(shot->isDead()) << c.kind;
    }
    world.forEachTask([&](ITask& task) { task.kill(world); }, nullptr);
    world.container().sweep();
  }
}

}  // namespace
}  // namespace YMB
