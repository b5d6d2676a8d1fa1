// The decision screen's boss figures: the fall that ends exactly on the
// landing height, the eight landing phases, and the pose sequences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventFixture.h"

namespace YMB {
namespace {

// Runs the boss figures of kinds 19051 to 19063 frame by frame and checks where they land, when
// the spark comes and which poses follow. The timing tests create a figure, let fall() take it to
// its landing frame and count further update() calls from there, so that frame is the zero of
// their frame numbers. sparks() gathers particles over several calls in seenSparks, which has to
// be emptied before the world is torn down. Tests that loop over kinds kill and sweep one figure
// before they create the next.
class BossIntroductionTest : public Testing::EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
  }

  // Frames in step 1 until the landing frame (phase 0 -> 1); the frames run.
  int fall(EnemyStatic& figure) {
    int frames = 0;
    // pathX[3] is the landing phase: 0 in the air, 1 on the landing frame and 9 once the eight
    // phases are over. The cap of 200 frames keeps a figure that never lands from hanging the
    // test.
    while (figure.fields.pathX[3] == 0 && frames < 200) {
      update();
      ++frames;
    }
    return frames;
  }

  // The hit sparks (particles of kind 7) fired so far; each is held so
  // that a new one is never mistaken for an old one.
  int sparks() {
    world->forEachTask(
        [&](ITask& task) {
          // The return ends the visit of this one task, not the walk. Dead tasks are passed over,
          // so a spark enters the total only if some call finds it alive.
          if (task.c_num != 7 || task.isEnemy() || task.isDead()) return;
          for (const auto& seen : seenSparks)
            if (seen.get() == &task) return;
          seenSparks.push_back(task.self().lock());
        },
        nullptr);
    return static_cast<int>(seenSparks.size());
  }
  std::vector<std::shared_ptr<ITask>> seenSparks;

  void TearDown() override {
    // Members are destroyed only after TearDown has returned, so without this the held tasks would
    // outlive the base fixture's teardown.
    seenSparks.clear();
    EventFixture::TearDown();
  }
};

struct LandingCase {
  int kind;
  // The expected top edge, not the feet: 19052 ends at 116 and is 128 high, so its bottom edge is
  // at 244, while 19053 ends at 180 + 96 = 276.
  int landingY;
  int size;
};

TEST_F(BossIntroductionTest, TheFallEndsExactlyOnTheLandingHeight) {
  const LandingCase cases[] = {{19052, 116, 128}, {19053, 180, 96}, {19054, 162, 96}, {19056, 148, 128},
                               {19059, 180, 96},  {19063, 180, 96}};
  for (const LandingCase& test : cases) {
    SCOPED_TRACE(test.kind);
    EnemyStatic* figure = createEvent(test.kind);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->sprite.sizeY, test.size);
    EXPECT_EQ(figure->sprite.y, -test.size) << "its bottom edge on the screen's top";
    fall(*figure);
    EXPECT_EQ(figure->sprite.y, test.landingY);
    EXPECT_EQ(figure->fields.pathX[1], test.landingY) << "the decision screen reads it";
    // The poses that follow the landing can move the sprite, so only the height kept in pathX[1]
    // has to stay put over these frames.
    for (int i = 0; i < 20; ++i) update();
    EXPECT_EQ(figure->fields.pathX[1], test.landingY);
    figure->kill(*world);
    world->container().sweep();
  }
}

TEST_F(BossIntroductionTest, LargeFiguresWidenTheirHitBoxAndShiftAsTheirTableSays) {
  EnemyStatic* hosvek = createEvent(19052);
  ASSERT_NE(hosvek, nullptr);
  EXPECT_EQ(hosvek->c_hit_l, 48);
  EXPECT_EQ(hosvek->c_hit_r, 80);
  EXPECT_EQ(hosvek->c_hit_u, 64);
  EXPECT_EQ(hosvek->c_hit_d, 128);
  // createEvent passed x 0, so the figure sets its own place: 316 - 64 - 2 = 250, where 64 is the
  // middle of the hit box (48 to 80) and 2 is the shift.
  EXPECT_EQ(hosvek->sprite.x, 316 - 64 - 2);
  EXPECT_EQ(hosvek->c_attack, 0);
  EXPECT_EQ(hosvek->c_life, 1);
  EXPECT_EQ(hosvek->sprite.notDraw, 0);
}

TEST_F(BossIntroductionTest, TheSparkComesOnceAFrameAfterLandingAndThePoseCounterStartsEightFramesAfter) {
  EnemyStatic* figure = createEvent(19053);
  ASSERT_NE(figure, nullptr);
  fall(*figure);
  EXPECT_EQ(figure->sprite.anime, 0);
  EXPECT_EQ(sparks(), 0);
  update();
  EXPECT_EQ(sparks(), 1) << "one frame after the landing frame";
  EXPECT_EQ(figure->sprite.anime, 1);
  // These are landing + 2 to landing + 7, in which the counter must stay 0. The update after the
  // loop is landing + 8.
  for (int frame = 2; frame <= 7; ++frame) {
    update();
    EXPECT_EQ(figure->c_count, 0) << "landing frame + " << frame;
    if (frame == 5) {
      EXPECT_EQ(figure->sprite.anime, 2);
    }
  }
  update();
  EXPECT_EQ(figure->c_count, 1) << "the sequence ran with counter 0 eight frames after the landing";
  EXPECT_EQ(figure->sprite.graphic, 2);
  EXPECT_EQ(sparks(), 1);
}

TEST_F(BossIntroductionTest, Kind19053JumpsItsCounterTo100AtFrame82AndHoldsColumn2) {
  EnemyStatic* figure = createEvent(19053);
  ASSERT_NE(figure, nullptr);
  fall(*figure);
  for (int i = 0; i < 8; ++i) update();
  // The loop below has no frame cap, so the counter must already be running here. It ends 81
  // frames later, with 82 stored but not yet acted on.
  ASSERT_EQ(figure->c_count, 1);
  while (figure->c_count < 82) update();
  EXPECT_EQ(figure->sprite.anime, 1);
  update();
  EXPECT_EQ(figure->c_count, 101) << "set to 100 on frame 82, then counted";
  EXPECT_EQ(figure->sprite.graphic, 0);
  EXPECT_EQ(figure->sprite.anime, 2);
  for (int i = 0; i < 50; ++i) update();
  EXPECT_EQ(figure->sprite.anime, 2);
}

TEST_F(BossIntroductionTest, Kind19060FollowsThePlayerKindRows) {
  struct Case {
    PlayerKind player;
    int size;
    // The sheet row during the fall, read after a single update because the landing changes it.
    int fallRow;
    const char* image;
  };
  const Case cases[] = {{PlayerKind::First, 96, 5, "boss_yvorde.bmp"},
                        {PlayerKind::Second, 96, 1, "unbekannt.bmp"},
                        {PlayerKind::Third, 128, 5, "boss_yvorde.bmp"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.player));
    State().player.kind = test.player;
    EnemyStatic* figure = createEvent(19060);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->sprite.sizeY, test.size);
    // This compares addresses: it tells which picture variable the sprite points to, not what the
    // variable holds.
    EXPECT_EQ(figure->sprite.picture, &State().stage.fixedResources.variable(
                                          std::string(test.player == PlayerKind::Second
                                                          ? "data/common/graphic/decision/"
                                                          : "data/common/graphic/enemy/") +
                                          test.image));
    update();
    EXPECT_EQ(figure->sprite.graphic, test.fallRow);
    fall(*figure);
    for (int i = 0; i < 60; ++i) update();
    if (test.player == PlayerKind::First) {
      EXPECT_EQ(figure->sprite.graphic, 5) << "keeps its last landing frame";
      EXPECT_EQ(figure->sprite.anime, 2);
    } else if (test.player == PlayerKind::Second) {
      EXPECT_EQ(figure->sprite.graphic, 0);
      EXPECT_NE(figure->c_vy, 0.0) << "it floats";
    } else {
      EXPECT_EQ(figure->sprite.graphic, 0) << "frame 50: row 0";
      EXPECT_EQ(figure->sprite.anime, 1);
    }
    figure->kill(*world);
    world->container().sweep();
  }
}

TEST_F(BossIntroductionTest, EveryFigureLandsAndNeverLeaves) {
  for (int kind = 19051; kind <= 19063; ++kind) {
    SCOPED_TRACE(kind);
    EnemyStatic* figure = createEvent(kind);
    ASSERT_NE(figure, nullptr);
    for (int i = 0; i < 291; ++i) update();
    EXPECT_FALSE(figure->isDead());
    // Phase 9 follows the eighth landing phase, so 291 frames must be enough for the fall and the
    // whole landing of each kind.
    EXPECT_EQ(figure->fields.pathX[3], 9);
    figure->kill(*world);
    world->container().sweep();
  }
}

}  // namespace
}  // namespace YMB
