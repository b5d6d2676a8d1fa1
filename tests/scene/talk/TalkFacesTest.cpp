// The two faces of the talk window: loads, fades, dimming and mirroring.
#include <memory>
#include <string>

#include "TalkFixture.h"
#include "player/ITaskNPC.h"

namespace YMB {
namespace {

using Talk::FaceState;
using Talk::WindowState;
using Testing::TalkFixture;

class StillBoss final : public ITaskNPC {
 public:
  // The way is the one value that differs between cases; the mirroring test passes 0 for left and
  // 1 for right.
  explicit StillBoss(int way) : ITaskNPC({}, 10, 0, 40, way, 100, 200) {}
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

class TalkFacesTest : public TalkFixture {
 protected:
  // Counts loads from the common folder only; a twin from the edition folder would not be
  // included.
  int loadsOf(const std::string& face) const {
    return static_cast<int>(kit.callsStartingWith({"KitLoadImage(\"data/common/graphic/talk/" + face + ".bmp\""}).size());
  }
  // The reference points at live state and changes with the next frame. A test that compares
  // before and after has to copy the values first.
  const Talk::FaceSlot& slot(int index) const { return State().talk.faces[static_cast<std::size_t>(index)]; }
  // Pages through until the talk waits for OK again.
  void nextPage() {
    // OK has to come first: runUntil returns at once if the talk is still waiting for OK.
    pressOk();
    ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  }
};

TEST_F(TalkFacesTest, ASpeakerFadesInOnItsSideAndStaysWithoutAFadeWhenItSpeaksAgain) {
  writeTalk("リナ あ @c リナ い @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  EXPECT_EQ(slot(0).state, FaceState::Shown);
  EXPECT_EQ(slot(0).alpha, 255);
  EXPECT_TRUE(slot(0).shown);
  // The side without a speaker stays empty; one speaking face does not fill both slots.
  EXPECT_EQ(slot(1).state, FaceState::Empty);
  EXPECT_EQ(loadsOf("rina"), 1);
  const int image = slot(0).image;
  nextPage();
  // The second line of the same speaker reuses the loaded picture, so the load count stays at 1
  // and the handle is unchanged.
  EXPECT_EQ(loadsOf("rina"), 1);
  EXPECT_EQ(slot(0).image, image);
  EXPECT_EQ(slot(0).state, FaceState::Shown);
  EXPECT_TRUE(State().talk.facesSettled);
}

// The second and third characters read a face's twin from the edition
// folder where it has one, as every picture they load; the first reads the
// common face.
struct TwinCase {
  PlayerKind kind;
  const char* loaded;
};

class TalkFaceTwinTest : public TalkFixture, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(TalkFaceTwinTest, EachKindSeesItsOwnTwinOfAFace) {
  folder.write("data/common/graphic/talk/rina.bmp", "BM common");
  folder.write("data/graphic/talk/rina.bmp", "BM twin");
  State().player.kind = GetParam().kind;
  writeTalk("リナ あ @c @end");
  // The second kind reads its scenario from its own path. Without this copy of the section its
  // talk would not load and no face would appear.
  writeScenario("*OP戦闘後 リナ あ @c @end\n", Talk::kKind1ScenarioPath);
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  // Both folders are searched and exactly one load is allowed, so a twin has to replace the common
  // face and not be loaded in addition to it.
  const auto loads = kit.callsStartingWith({"KitLoadImage(\"data/common/graphic/talk/", "KitLoadImage(\"data/graphic/talk/"});
  ASSERT_EQ(loads.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(loads[0].rfind("KitLoadImage(\"" + std::string(GetParam().loaded) + "\"", 0), 0u) << loads[0];
}

INSTANTIATE_TEST_SUITE_P(Kinds, TalkFaceTwinTest,
                         ::testing::Values(TwinCase{PlayerKind::First, "data/common/graphic/talk/rina.bmp"},
                                           TwinCase{PlayerKind::Second, "data/graphic/talk/rina.bmp"},
                                           TwinCase{PlayerKind::Third, "data/graphic/talk/rina.bmp"}),
                         [](const ::testing::TestParamInfo<TwinCase>& info) {
                           // The kind's number becomes part of the test name, because GoogleTest
                           // needs a distinct name of letters and digits for each parameter.
                           return "Kind" + std::to_string(static_cast<int>(info.param.kind));
                         });

TEST_F(TalkFacesTest, DrawingTheWindowLeavesTheFacesAsTheStepLeftThem) {
  writeTalk("リナ あ @c ミオ い @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  pressOk();
  // Both speakers are on side 0, so the second one brings the slot to Pending. This is the state
  // in which a draw that changed the fade would show.
  for (int i = 0; i < 20 && slot(0).state != FaceState::Pending; ++i) frame();
  ASSERT_EQ(slot(0).state, FaceState::Pending);
  // This is a copy, not a reference, so the draws below cannot alter what they are compared with.
  const auto faces = State().talk.faces;
  const bool settled = State().talk.facesSettled;
  // Drawing is called without AdvanceFaces. Only that step may move a fade on, so the number of
  // draws must have no influence on it.
  for (int i = 0; i < 3; ++i) Talk::DrawTalk(world);
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    const Talk::FaceSlot& now = slot(index);
    const Talk::FaceSlot& before = faces[static_cast<std::size_t>(index)];
    EXPECT_EQ(now.state, before.state);
    EXPECT_EQ(now.alpha, before.alpha);
    EXPECT_EQ(now.done, before.done);
    EXPECT_EQ(now.shown, before.shown);
    EXPECT_EQ(now.image, before.image);
    EXPECT_EQ(now.pendingImage, before.pendingImage);
  }
  EXPECT_EQ(State().talk.facesSettled, settled);
}

TEST_F(TalkFacesTest, ANewFaceOnTheSameSideCrossFades) {
  writeTalk("リナ あ @c ミオ い @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  const int old = slot(0).image;
  pressOk();
  for (int i = 0; i < 20 && slot(0).state != FaceState::Pending; ++i) frame();
  ASSERT_EQ(slot(0).state, FaceState::Pending);
  EXPECT_EQ(loadsOf("mio"), 1);
  // Only the calls of the next frame are wanted, so those of the earlier frames are cleared.
  kit.clearCalls();
  frame();
  // The old face with 255 - alpha, the new one with alpha.
  const int alpha = slot(0).alpha;
  ASSERT_GT(alpha, 0);
  ASSERT_LT(alpha, 255);
  const auto calls = kit.callsStartingWith({"KitSetBlendMode(1, ", "KitDrawImagePart(0, -32, 0, 0, 512, 512"});
  // The order counts as well: each blend mode has to be set before the picture it applies to, and
  // the old face lies under the new one.
  const std::vector<std::string> expected{
      "KitSetBlendMode(1, " + std::to_string(255 - alpha) + ")",
      "KitDrawImagePart(0, -32, 0, 0, 512, 512, " + std::to_string(old) + ", 1, 0)",
      "KitSetBlendMode(1, " + std::to_string(alpha) + ")",
      "KitDrawImagePart(0, -32, 0, 0, 512, 512, " + std::to_string(slot(0).pendingImage) + ", 1, 0)"};
  // This has to stop the test when calls are missing, because the next line reads up to begin() +
  // 4.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), expected);
  EXPECT_FALSE(State().talk.facesSettled);
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  EXPECT_EQ(slot(0).state, FaceState::Shown);
  EXPECT_EQ(slot(0).alpha, 255);
  // When the fade is over, the slot's own image is the new picture, so a later change would fade
  // from that one.
  EXPECT_NE(slot(0).image, old);
}

TEST_F(TalkFacesTest, TheNarratorWithoutAFaceDimsBoth) {
  writeTalk("リナ あ @c ボス い @c 語り う @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  nextPage();
  EXPECT_EQ(State().talk.speakingSide, 1);
  nextPage();
  // The narrator has side 1 in talk.ini, but its face is "dummy", so no side counts as speaking.
  EXPECT_EQ(State().talk.speakingSide, -1);
  // These frames give both faces time to reach the dimmed value of 180, down from the 255 of a
  // speaking face.
  frames(20);
  EXPECT_EQ(slot(0).alpha, 180);
  EXPECT_EQ(slot(1).alpha, 180);
  EXPECT_TRUE(slot(0).shown);
  EXPECT_TRUE(slot(1).shown);
}

TEST_F(TalkFacesTest, ClearingFadesAFaceOut) {
  writeTalk("リナ あ @c @cls_left い @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  nextPage();
  // The text after "@cls_left" has the fade behind it by the time it waits for OK, so the slot is
  // already empty here.
  EXPECT_EQ(slot(0).state, FaceState::Empty);
  EXPECT_EQ(slot(0).alpha, 0);
  frame();
  EXPECT_FALSE(slot(0).shown);
}

TEST_F(TalkFacesTest, APlayerFacingLeftMirrorsSidesAndFlips) {
  State().player.record.way = 0;
  writeTalk("リナ あ @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 120));
  EXPECT_EQ(slot(0).state, FaceState::Empty);
  EXPECT_EQ(slot(1).state, FaceState::Shown);
  // The speaker has side 0 and flip 0 in talk.ini. Mirroring turns over both, so the face appears
  // flipped in slot 1.
  EXPECT_TRUE(slot(1).flip);
  EXPECT_EQ(State().talk.speakingSide, 1);
}

TEST_F(TalkFacesTest, AGameOverTalkMirrorsByTheLiveBossFacingRight) {
  // The game-over talk ignores the player's way. It mirrors only for a boss with way 1 whose
  // notDrawWay is 0: the first case does so with the player facing right, while the last stays
  // unmirrored without a boss although the player faces left.
  struct Case {
    int playerWay;
    int bossWay;  // -1: no boss
    bool notDrawWay;
    bool mirrored;
  } cases[] = {{1, 1, false, true}, {0, 0, false, false}, {0, 1, true, false}, {0, -1, false, false}};
  for (const Case& c : cases) {
    State().player.record.way = c.playerWay;
    // The pointer is declared outside the branch so that the test keeps the boss alive until all
    // checks of the case are done.
    std::shared_ptr<StillBoss> boss;
    if (c.bossWay >= 0) {
      boss = std::make_shared<StillBoss>(c.bossWay);
      boss->sprite.notDrawWay = c.notDrawWay ? 1 : 0;
      State().enemy.bossTask = boss;
    } else {
      State().enemy.bossTask.reset();
    }
    // The talk is set up by hand because the rule needs only the active flag and the id, not a
    // loaded section.
    State().talk.active = true;
    State().talk.id = 3010;
    EXPECT_EQ(Talk::ShouldMirror(world), c.mirrored) << c.playerWay << " " << c.bossWay;
    // The prologue's talks never mirror; any other follows the player.
    State().talk.id = 10012;
    EXPECT_FALSE(Talk::ShouldMirror(world));
    State().talk.id = 101;
    EXPECT_EQ(Talk::ShouldMirror(world), c.playerWay == 0);
  }
}

}  // namespace
}  // namespace YMB
