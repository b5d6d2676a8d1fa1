// The poses the drawing picks after what the player did in the frames before:
// a shot, character 1's slashes, the warp-out of the new weapon, and the
// character's own pose offset.
#include "PlayerFixture.h"
#include "app/resources/CommonResources.h"
#include "app/stagedraw/PlayerPose.h"
#include "scene/DemoDraw.h"
#include "player/item/ItemTask.h"
#include "player/weapon/WeaponRecords.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;


struct Shown {
  int row;
  int frame;
};

class PlayerPoseInputsTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
  }
  // The character on the ground with the stage's layer tasks, whose update
  // runs the stage-wide counters (the shot motion among them).
  void start(int character) {
    world.setUpStage();
    Weapons::ResetForNewGame(static_cast<PlayerKind>(character));
    State().player.currentWeapon = 0;
    makePlayer(character, 200, kStandY);
    State().player.tuning = Start::TuningOf(static_cast<PlayerKind>(character));
    frame();
  }
  // The frame's update and the draw that follows it: the pose drawn.
  Shown drawnAfter(std::initializer_list<int> held = {}) {
    frame(held);
    world.drawTasks();
    return {record().lastRow, record().lastFrame};
  }
  Draw::Pose pose() {
    Draw::PoseSituation situation;
    situation.kind = State().player.kind;
    return Draw::PlayerPose(record(), situation);
  }
};

TEST_F(PlayerPoseInputsTest, AShotShowsTheFiringPoseUntilItsMotionEnds) {
  for (int character : {0, 2}) {
    start(character);
    const Shown shot = drawnAfter({Input::kShot});
    EXPECT_EQ(shot.row, 3) << character;
    EXPECT_EQ(shot.frame, 0) << character;
    EXPECT_EQ(pose().shiftY, 4) << "the firing pose sits lower by the character's offset";
    int firingFrames = 1;
    Shown after = shot;
    while (after.row == 3 && firingFrames < 40) {
      after = drawnAfter();
      if (after.row == 3) ++firingFrames;
    }
    // The motion counts past 17 from the frame it starts in (character 2's
    // weapon-0 shot restarts it once more from its own first frame).
    EXPECT_GE(firingFrames, 16) << character;
    EXPECT_LE(firingFrames, 18) << character;
    EXPECT_EQ(after.row, 0) << character;
    EXPECT_EQ(record().shotMotion, 0) << character;
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerPoseInputsTest, CharacterOneShowsEachSlashOfItsCombo) {
  start(1);
  struct Step {
    int idleFrames;
    Shown shown;
  };
  // Ground slashes 20, 30 and 40 hold the action poses of their codes.
  for (const Step& step : {Step{0, {4, 0}}, Step{5, {4, 1}}, Step{5, {4, 2}}}) {
    for (int i = 0; i < step.idleFrames; ++i) frame();
    const Shown shown = drawnAfter({Input::kShot});
    EXPECT_EQ(shown.row, step.shown.row) << step.idleFrames;
    EXPECT_EQ(shown.frame, step.shown.frame) << step.idleFrames;
  }
  EXPECT_EQ(record().actionCode, 40);
  // Once the slash is over the character stands again.
  for (int i = 0; i < 40; ++i) frame();
  const Shown standing = drawnAfter();
  EXPECT_EQ(standing.row, 0);
  EXPECT_EQ(record().actionCode, 0);
  EXPECT_EQ(record().poseOffset, 8);
}

TEST_F(PlayerPoseInputsTest, TheNewWeaponsWarpShowsTheAppearingPose) {
  struct Case {
    int character;
    int row;
  };
  for (const Case& c : {Case{0, 6}, Case{1, 7}}) {
    start(c.character);
    auto* item = static_cast<ItemTask*>(world.createItem(30, {230, 320}, -1, false, {}));
    ASSERT_NE(item, nullptr);
    frame();  // taken where it stands
    ASSERT_EQ(item->c_status, 2) << c.character << " item at " << item->sprite.x << "," << item->sprite.y
                                 << " hit " << item->hitLeft() << ".." << item->hitRight() << " x "
                                 << item->hitTop() << ".." << item->hitBottom() << " player " << record().x << ","
                                 << record().y << " jump " << record().inJumpF;
    for (int i = 1; i < 310; ++i) frame();
    const Shown warp = drawnAfter();  // the sequence's frame 310
    EXPECT_EQ(warp.row, c.row) << c.character;
    EXPECT_EQ(warp.frame, 2) << c.character;
    for (int i = 0; i < 4; ++i) frame();
    world.drawTasks();
    EXPECT_EQ(record().lastFrame, 1) << c.character;
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerPoseInputsTest, TheDemoFigureDrawsTheRecordsPoseWithTheCharactersOffset) {
  State().player.kind = PlayerKind::Second;
  State().player.tuning = Start::TuningOf(PlayerKind::Second);
  record() = PlayerRecord{};
  record().width = 96;
  record().height = 96;
  record().moveState = Player::MoveState::Ladder;  // the motion would climb on row 5
  record().pose = 6;
  record().frame = 0;
  record().x = 100;
  record().y = 50;
  record().lastRow = -1;
  State().graphics.playerKind1Sheet = 77;
  world.spawner().addDemoPlayerEvent();
  world.updateTasks();
  EXPECT_EQ(record().poseOffset, 8);
  world.advanceDisplayState();
  EXPECT_EQ(record().lastRow, -1) << "no pose is worked out from the motion";
  kit.clearCalls();
  world.drawTasks();
  // Row 6, column 0 of character 1's sheet, shifted down by its offset.
  EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart("}),
            std::vector<std::string>{"KitDrawImagePart(100, 58, 0, 576, 96, 96, 77, 1, 0)"});
  EXPECT_EQ(record().lastRow, -1) << "the draw stores nothing";
}

// The clear's walk-out: from its warp sound on (step 492) the player shows
// the warp pose, its frame following the warp counter down to 0, and keeps
// it while it rises out of the stage.
TEST_F(PlayerPoseInputsTest, TheClearsWarpOutKeepsTheWarpPoseWhileThePlayerRisesOut) {
  struct Case {
    int character;
    int row;
  };
  for (const Case& c : {Case{0, 6}, Case{1, 7}}) {
    SCOPED_TRACE(c.character);
    start(c.character);
    State().stage.number = 10;  // from stage 10 on the cleared player does not walk to the middle first
    State().stage.gameMode = GameMode::StageClear;
    int framesRun = 0;
    Shown shown{};
    while (record().clearStep < 492 && framesRun++ < 600) shown = drawnAfter();
    ASSERT_EQ(record().clearStep, 492);
    EXPECT_EQ(shown.row, c.row);
    EXPECT_EQ(shown.frame, 2) << "the warp counter at 8";
    while (record().clearStep < 505) shown = drawnAfter();
    EXPECT_EQ(record().modeCount2, 0) << "the warp counter has run out";
    EXPECT_EQ(shown.row, c.row) << "still the warp pose";
    EXPECT_EQ(shown.frame, 0);
    const double y = record().y;
    shown = drawnAfter();
    EXPECT_LT(record().y, y) << "rising out";
    EXPECT_EQ(shown.row, c.row);
    world.killAllTasks();
    world.container().sweep();
  }
}

}  // namespace
}  // namespace YMB
