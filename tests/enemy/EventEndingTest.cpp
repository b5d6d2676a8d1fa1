// The ending: the parade's twelve turns, the staff lines centred by their
// pictures' widths, the lettering's event lock, the rising background, and
// kind numbers that pick parts the scene did not load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "support/TaskGone.h"

namespace YMB {
namespace {

// Steps the ending's directors and the figures they create, and checks their timing by exact frame
// counts. Directors 14000 and 14600 are created like map events and then move on by update()
// alone, while the tests look up their figures by kind number and read status, position and alpha.
// Staff lines, letter parts and texts depend on the size of their pictures, so a test has to
// register a picture with loadPicture before it creates the figure.
class EndingTest : public Testing::EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    world->startDemoWorld();
    // Set again after startDemoWorld(), so the tests start from these two values whatever that
    // call leaves.
    State().stage.gameMode = GameMode::Play;
    State().player.record.controlStop = 0;
  }

  // A picture the scene "loaded" into the variable of `path`, of this size.
  void loadPicture(const std::string& path, int handle, int width, int height) {
    State().stage.fixedResources.variable(path) = handle;
    // The size belongs to the handle, so pictures used in one test need different handles, such as
    // 502 and 503.
    kit.setImageSize(handle, width, height);
  }

  EnemyStatic* find(int kind) {
    EnemyStatic* found = nullptr;
    world->forEachTask(
        [&](ITask& task) {
          // The cast is unchecked, so ask only for kinds that are enemies. With several of one
          // kind alive, the last one visited is returned.
          if (task.c_num == kind && !task.isDead()) found = static_cast<EnemyStatic*>(&task);
        },
        nullptr);
    return found;
  }
};

TEST_F(EndingTest, TheParadeBringsExactlyTwelveBossesAndTwelvePicturesIn3600Frames) {
  EnemyStatic* director = createEvent(14000);
  ASSERT_NE(director, nullptr);
  while (director->c_status != 1) update();
  int bosses = 0;
  int pictures = 0;
  int texts = 0;
  std::vector<std::weak_ptr<ITask>> seen;
  auto count = [&] {
    world->forEachTask(
        [&](ITask& task) {
          // An expired entry locks to null and matches no task, so a new figure at a reused
          // address is still counted.
          for (const auto& held : seen)
            if (held.lock().get() == &task) return;
          if (task.c_num >= 14308 && task.c_num <= 14319) ++bosses;
          else if (task.c_num >= 14400 && task.c_num <= 14412) ++pictures;
          else if (task.c_num >= 14470 && task.c_num <= 14599) ++texts;
          else return;
          seen.push_back(task.self());
        },
        nullptr);
  };
  // Both ends are included, which makes 3601 updates. Twelve turns of 300 frames fill the 3600,
  // and 36 texts are three a turn. The update after the loop takes the director to status 7.
  for (int frame = 0; frame <= 3600; ++frame) {
    update();
    count();
  }
  EXPECT_EQ(bosses, 12);
  EXPECT_EQ(pictures, 12);
  EXPECT_EQ(texts, 36);
  update();
  EXPECT_EQ(director->c_status, 7);
}

TEST_F(EndingTest, ATurnsFiguresLeaveAtFrame250AndTheNextComeAt50) {
  EnemyStatic* director = createEvent(14000);
  ASSERT_NE(director, nullptr);
  while (director->c_status != 1) update();
  // 51 updates run frames 0 to 50, and frame 50 brings the first boss. The 300 after them end on
  // frame 50 of the second turn, whose boss has the next lower kind.
  for (int i = 0; i < 51; ++i) update();
  EnemyStatic* first = find(14319);
  ASSERT_NE(first, nullptr);
  std::weak_ptr<ITask> held = first->self();
  for (int i = 0; i < 300; ++i) update();
  EXPECT_TRUE(Testing::Gone(held)) << "it left after frame 250";
  EXPECT_NE(find(14318), nullptr) << "the next turn's boss";
}

TEST_F(EndingTest, AStaffLineIsCentredByItsPicturesWidthAndRisesAPixelAFrame) {
  loadPicture("data/common/graphic/ed/name_cast.bmp", 501, 200, 640);
  State().stage.drawValues.scrollX = -30.0;
  EnemyStatic* line = createEvent(14160);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->sprite.sizeX, 200);
  // The picture is 200 wide, and 220 on either side of it makes 640. The scroll is subtracted: 220
  // - (-30) = 250.
  EXPECT_EQ(line->sprite.x, 220 + 30) << "x 220 - scroll x";
  EXPECT_EQ(line->sprite.y, 480);
  EXPECT_EQ(line->sprite.notDraw, 0);
  update();
  EXPECT_EQ(line->sprite.y, 479);
}

TEST_F(EndingTest, PartsTheSceneDidNotLoadDrawNothing) {
  loadPicture("data/common/graphic/ed/presented.bmp", 502, 32 * 11, 64);
  loadPicture("data/common/graphic/ed/text002.bmp", 503, 256, 24 * 3);
  struct Case {
    int kind;
    bool drawn;
  };
  // The first sheet is eleven parts of 32 pixels wide, so 14210 (index 10) is drawn and 14211 is
  // not; 14239 is likewise eleven past 14228. The text sheet has three rows of 24, which ends at
  // 14482. The pictures of 14400 and 14470 are not loaded at all.
  const Case cases[] = {{14200, true}, {14210, true}, {14211, false}, {14228, true}, {14239, false},
                        {14400, false}, {14470, false}, {14480, true}, {14482, true}, {14483, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    EnemyStatic* figure = createEvent(test.kind);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->sprite.notDraw == 0, test.drawn);
    update();
  }
}

TEST_F(EndingTest, TheLetteringSetsTheEventLockOnce) {
  EnemyStatic* lettering = createEvent(14800);
  ASSERT_NE(lettering, nullptr);
  int sets = 0;
  int previous = 0;
  int frames = 0;
  for (; frames < 400; ++frames) {
    update();
    const int lock = State().player.record.controlStop;
    // Counts changes in either direction, so a lock that was set and then cleared would give 2.
    if (lock != previous) ++sets;
    previous = lock;
    if (lock == 1 && sets == 1 && frames < 200) {
      ADD_FAILURE() << "set early, frame " << frames;
    }
  }
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(State().player.record.controlStop, 1);
  EXPECT_EQ(lettering->c_status, 15);
  EXPECT_NE(find(14228), nullptr);
}

TEST_F(EndingTest, TheRisingBackgroundStopsItsSourceOffsetAt1568) {
  EnemyStatic* background = createEvent(14700);
  ASSERT_NE(background, nullptr);
  EXPECT_DOUBLE_EQ(background->c_vy, 0.3390728476821192);
  EXPECT_EQ(background->sprite.y, 480);
  int frames = 0;
  // From y 480 to 0 and then to offset 1568 is 2048 pixels, which at about 0.339 a frame takes
  // some 6040 frames, within the cap.
  while (background->c_status != 9 && frames < 10000) {
    update();
    ++frames;
  }
  EXPECT_EQ(background->c_status, 9);
  EXPECT_EQ(background->sprite.shiftOY, 1568);
  EXPECT_EQ(background->sprite.y, 0);
  for (int i = 0; i < 10; ++i) update();
  EXPECT_EQ(background->sprite.shiftOY, 1568);
}

TEST_F(EndingTest, TheFaderWithoutItsPictureSkipsTheChange) {
  EnemyStatic* director = createEvent(14000);
  ASSERT_NE(director, nullptr);
  EnemyStatic* fader = find(14002);
  ASSERT_NE(fader, nullptr);
  EnemyStatic* under = find(14001);
  ASSERT_NE(under, nullptr);
  under->kill(*world);
  world->container().sweep();
  // One step short of full, so a single update ends the fade. With 14001 removed there is no
  // figure under the fader to change, yet count2 must still move on from 1 to 2.
  fader->sprite.alpha = 0.995f;
  fader->fields.count2 = 1;  // the first shown picture is due
  update();
  EXPECT_EQ(fader->sprite.alpha, 1.0f);
  EXPECT_EQ(fader->fields.count2, 2);
}

TEST_F(EndingTest, TheSecondEndingRunsItsNineStepsToTheLettering) {
  EnemyStatic* director = createEvent(14600);
  ASSERT_NE(director, nullptr);
  int frames = 0;
  while (find(14800) == nullptr && frames < 7000) {
    update();
    ++frames;
  }
  EXPECT_NE(find(14800), nullptr);
  EXPECT_EQ(director->c_status, 9);
  // 9 * 602 + 252 = 5670 frames, below the cap of 7000. The exact number shows a step that became
  // even one frame longer or shorter.
  EXPECT_EQ(frames, 9 * 602 + 252) << "nine steps of 600 frames, then 250";
}

}  // namespace
}  // namespace YMB
