// The talk driver frame by frame: requests, opening and closing, pages, the
// reveal, waits, flags and the buttons a talk takes.
#include <string>

#include "TalkFixture.h"
#include "scene/talk/TalkText.h"

namespace YMB {
namespace {

using Talk::WindowState;
using Testing::Sjis;
using Testing::TalkFixture;

// Runs whole talks against the recording kit and follows the window state from opening to closing.
// A test writes a section, calls start, then advances with frame or runUntil and reads
// State().talk between frames. Buttons are pushed into the shared input state before the frame
// that should see them. The limits given to runUntil are upper bounds, not expected durations;
// where a duration matters, the test counts the frames itself.
class TalkDriverTest : public TalkFixture {
 protected:
  // Whether a draw of the cursor's next-page cell at (x, y) was made.
  bool markDrawnAt(int x, int y) const {
    // The text stops after the image handle, 88 being the cursor set by the fixture, so the
    // arguments that follow may have any value. All calls since the last clearCalls are searched,
    // so one matching draw is enough.
    const std::string call = "KitDrawImagePart(" + std::to_string(x) + ", " + std::to_string(y) + ", 107, 0, 16, 16, 88";
    return !kit.callsStartingWith({call}).empty();
  }
};

TEST_F(TalkDriverTest, RequestsAreGrantedOnlyInStoryMode) {
  EXPECT_EQ(Talk::RequestTalk(101), 1);
  EXPECT_EQ(Talk::CurrentTalk(), 101);
  // Requesting -1 is refused with 0, but it also withdraws the talk granted just before.
  EXPECT_EQ(Talk::RequestTalk(-1), 0);
  EXPECT_EQ(Talk::CurrentTalk(), -1);
  EXPECT_FALSE(Talk::IsTalkActive());

  State().shell.progressFlags.storyMode = 0;
  // The window is made visible by hand to show that a request refused outside story mode also
  // hides it.
  State().talk.windowVisible = true;
  EXPECT_EQ(Talk::RequestTalk(101), 0);
  EXPECT_EQ(State().talk.id, -1);
  EXPECT_FALSE(Talk::IsTalkWindowShown());
}

TEST_F(TalkDriverTest, ATalkWhoseSectionIsMissingEndsInItsFirstFrame) {
  writeTalk("リナ x @end");
  // The scenario holds only the section of talk 101. The request for 102 is still granted, because
  // the section is looked up in the first update and not in RequestTalk.
  start(102);
  EXPECT_TRUE(Talk::UpdateTalk(world));
  EXPECT_FALSE(Talk::IsTalkActive());
  EXPECT_EQ(State().talk.id, -1);
  EXPECT_FALSE(Talk::IsTalkWindowShown());  // no empty window is left behind
}

TEST_F(TalkDriverTest, StartInTheOpeningClosesAtOnceWithTheMenuSound) {
  writeTalk("リナ こんにちは。 @c @end");
  // A value other than 0 is set beforehand, so the check at the end proves that closing the talk
  // resets controlStop.
  State().player.record.controlStop = -1;
  start();
  frames(3);
  EXPECT_EQ(State().talk.windowState, WindowState::Opening);
  EXPECT_TRUE(world.stageData().talkWindowLoaded);
  EXPECT_TRUE(State().stage.menuBlock);
  kit.clearCalls();
  push(Input::kStart);
  // UpdateTalk is called directly instead of through frame, so that its return value can be
  // checked.
  EXPECT_TRUE(Talk::UpdateTalk(world));
  EXPECT_EQ(kit.countOf("KitPlaySound"), 1);
  // 77 is the menu sound's handle from the fixture.
  EXPECT_FALSE(kit.callsStartingWith({"KitPlaySound(77,"}).empty());
  EXPECT_EQ(State().talk.windowState, WindowState::Idle);
  EXPECT_FALSE(Talk::IsTalkActive());
  EXPECT_EQ(Talk::CurrentTalk(), -1);
  EXPECT_FALSE(Talk::IsTalkWindowShown());
  EXPECT_FALSE(world.stageData().talkWindowLoaded);
  EXPECT_EQ(State().player.record.controlStop, 0);
}

TEST_F(TalkDriverTest, ASectionThatIsOnlyEndClosesWithoutAPage) {
  writeTalk("@end");
  start();
  frame();
  EXPECT_FALSE(Talk::IsTalkActive());
  EXPECT_FALSE(State().talk.pageRendered);
}

TEST_F(TalkDriverTest, TheOpeningTakesTwentySixFramesThenThePageIsRenderedAndTyped) {
  writeTalk("リナ あいう @c @p リナ えお @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::Ready, 40));
  EXPECT_EQ(State().talk.counter, 81);  // 3 a frame, past 75
  kit.clearCalls();
  frame();  // the speaker (the name is shown at once), then the page is measured and rendered
  EXPECT_EQ(State().talk.windowState, WindowState::Ready);
  EXPECT_EQ(State().talk.speakerLine, Sjis("リナ") + " \n");
  EXPECT_EQ(State().talk.currentLine, 1);
  EXPECT_TRUE(State().talk.pageRendered);
  // The page is measured ahead up to "@p", before a character of it is typed. The text after "@p"
  // belongs to the next page and must not appear here.
  EXPECT_EQ(State().talk.measuredDisplayText, Sjis("リナ") + " \n" + Sjis("あいう"));
  EXPECT_EQ(kit.countOf("KitDrawTextWithFont"), 10);  // two lines, five times each
  EXPECT_FALSE(kit.callsStartingWith({"KitCaptureScreen(0, 0, 640, 480, 99)"}).empty());
  EXPECT_FALSE(kit.callsStartingWith({"KitDrawTextWithFont(155, 112, \"" + Sjis("あいう") + "\", 16777215, 5"}).empty());
  // The face fades in first; the interpreter waits for it.
  EXPECT_FALSE(State().talk.facesSettled);
  ASSERT_TRUE(runUntil(WindowState::Reveal, 40));  // the text up to "@c", wrapped
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 10));
  EXPECT_EQ(State().talk.column, 3);
  EXPECT_EQ(State().talk.currentLine, 1);
  frames(30);
  EXPECT_EQ(State().talk.windowState, WindowState::WaitingForOk);
  EXPECT_TRUE(markDrawnAt(155 + 14 * 3, 88 + 24 * 1));
  pressOk();
  EXPECT_EQ(State().talk.windowState, WindowState::Ready);
  frame();  // "@p": the page slides out
  EXPECT_EQ(State().talk.windowState, WindowState::PageEnd);
  int slide = 0;
  // The frame that leaves PageEnd is counted too, so 11 includes the step into the next state.
  while (State().talk.windowState == WindowState::PageEnd) {
    frame();
    ++slide;
  }
  EXPECT_EQ(slide, 11);
  // Clearing this flag is what lets the next page be measured and rendered anew.
  EXPECT_FALSE(State().talk.pageRendered);
  frame();
  frame();
  EXPECT_EQ(State().talk.measuredDisplayText, Sjis("リナ") + " \n" + Sjis("えお"));
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 20));
  pressOk();
  frame();  // "@end"
  ASSERT_TRUE(runUntil(WindowState::Closing, 30));
  int closing = 0;
  while (Talk::IsTalkActive()) {
    frame();
    ++closing;
  }
  // 25 steps of 3 reach 75 exactly, which is not yet past it; the 26th gives 78 and ends the talk.
  EXPECT_EQ(closing, 26);  // 3 a frame up to past 75
  EXPECT_EQ(Talk::CurrentTalk(), -1);
}

TEST_F(TalkDriverTest, SpeedMinusOneShowsAtOnceAndSpeedThreeEveryThirdFrame) {
  writeTalk("リナ @speed -1 あいうえお @c @speed 3 かきくけこ @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::Reveal, 60));
  frame();
  EXPECT_EQ(State().talk.windowState, WindowState::WaitingForOk);
  EXPECT_EQ(State().talk.column, 5);
  pressOk();
  // The frame that takes OK only resumes the talk. "@speed 3" is executed in a later frame, so the
  // old speed still holds here.
  EXPECT_EQ(State().talk.textSpeed, -1);
  ASSERT_TRUE(runUntil(WindowState::Reveal, 10));
  EXPECT_EQ(State().talk.textSpeed, 3);
  std::vector<int> columns;
  // Only differences between the samples are compared, so the column at which the second text
  // starts does not matter. Steps on frames 3, 6 and 9, for example, give a difference of 3
  // between the first and last sample.
  for (int i = 0; i < 9; ++i) {
    frame();
    columns.push_back(State().talk.column);
  }
  // One character on every third frame.
  EXPECT_EQ(columns.back() - columns.front(), 3);
  EXPECT_LE(columns[2] - columns[0], 1);
}

TEST_F(TalkDriverTest, OkRevealsTheRestOfThePageAtOnce) {
  writeTalk("リナ @speed 5 あいうえおかきくけこ @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::Reveal, 60));
  frame();
  EXPECT_LT(State().talk.column, 10);
  // This press is used up by the reveal. It must not also confirm the page, so the talk then waits
  // for a second OK.
  pressOk();
  EXPECT_EQ(State().talk.windowState, WindowState::WaitingForOk);
  EXPECT_EQ(State().talk.column, 10);
}

TEST_F(TalkDriverTest, StopHoldsTheTalkUntilTheFlagHasItsValue) {
  // "@stop" takes a flag index and the value to wait for. Nothing in this section sets flag 5, so
  // only the test can release it.
  writeTalk("リナ あ @stop 5 1 い @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForFlag, 60));
  frames(50);
  EXPECT_EQ(State().talk.windowState, WindowState::WaitingForFlag);
  State().talk.flags[5] = 1;
  frame();
  EXPECT_NE(State().talk.windowState, WindowState::WaitingForFlag);
  EXPECT_TRUE(runUntil(WindowState::WaitingForOk, 20));
}

TEST_F(TalkDriverTest, AnEarlierFlagReleasesAStopAtOnce) {
  writeTalk("リナ @flag 5 1 あ @stop 5 1 い @c @end");
  start();
  // The stop enters its waiting state even though the flag already has the value; the next frame
  // finds the match and goes on.
  ASSERT_TRUE(runUntil(WindowState::WaitingForFlag, 60));
  EXPECT_EQ(State().talk.flags[5], 1);
  frame();
  EXPECT_NE(State().talk.windowState, WindowState::WaitingForFlag);
}

TEST_F(TalkDriverTest, FlagIndicesOutsideTheTableChangeNothingAndAreLoggedOnce) {
  // The table has indices 0 to 99, so 100 is the first one past its end. A "@stop" on an index
  // outside it must not wait, or the talk would never reach its OK.
  writeTalk("リナ @flag 100 1 @flag -1 1 @stop 250 1 あ @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 80));
  for (int value : State().talk.flags) ASSERT_EQ(value, 0);
  int logged = 0;
  // The comparison adds 1 for a matching line. Three bad indices have to give a single one.
  for (const auto& line : logLines()) logged += line.find("outside 0..99") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

TEST_F(TalkDriverTest, WaitHoldsForItsFrames) {
  writeTalk("リナ あ @wait 20 い @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::Waiting, 60));
  int waited = 0;
  while (State().talk.windowState == WindowState::Waiting) {
    frame();
    ++waited;
  }
  // "@wait 20" is counted as 21 because the frame that leaves the state is included.
  EXPECT_EQ(waited, 21);
}

TEST_F(TalkDriverTest, OkAndCancelAreTakenFromTheGameDuringATalk) {
  writeTalk("リナ あ @c @end");
  start();
  frame();
  push(Input::kOk);
  push(Input::kCancel);
  push(Input::kJump);
  frame();
  // The talk sets both buttons to free after reading them, so code that reads the input later does
  // not act on the same press. Jump is left as it was.
  EXPECT_EQ(State().input.buttons[Input::kOk], Input::KEY_FREE);
  EXPECT_EQ(State().input.buttons[Input::kCancel], Input::KEY_FREE);
  EXPECT_EQ(State().input.buttons[Input::kJump], Input::KEY_PUSH);
}

TEST_F(TalkDriverTest, AFiveLinePageScrollsWhenTheRevealEntersLineFour) {
  writeTalk("リナ 一 @n 二 @n 三 @n 四 @n 五 @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::Reveal, 60));
  while (State().talk.currentLine < 4 && State().talk.windowState == WindowState::Reveal) {
    EXPECT_EQ(State().talk.firstVisibleLine, 0);
    frame();
  }
  EXPECT_EQ(State().talk.currentLine, 4);
  EXPECT_EQ(State().talk.firstVisibleLine, 1);
  EXPECT_LT(State().talk.counter, 3);  // the lines slide up from here
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 20));
  EXPECT_EQ(State().talk.currentLine, 5);
  EXPECT_EQ(State().talk.firstVisibleLine, 2);
}

TEST_F(TalkDriverTest, LeavingStoryModeEndsTheTalkAndItsWindow) {
  writeTalk("リナ あ @c @end");
  State().player.record.controlStop = -1;
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 60));
  State().shell.progressFlags.storyMode = 0;
  EXPECT_TRUE(Talk::UpdateTalk(world));
  EXPECT_FALSE(Talk::IsTalkActive());
  EXPECT_FALSE(Talk::IsTalkWindowShown());
  EXPECT_EQ(State().player.record.controlStop, 0);
}

TEST_F(TalkDriverTest, MissingArgumentsAndOddValuesReadSafely) {
  // Speeds 0 and -7 both read as 1, although -1 is a valid speed. Colour parts are clamped to
  // 0..255, so 300 becomes 255 and -5 becomes 0. The section also has no "@end" and closes with
  // "@wait" lacking its number.
  writeTalk("リナ @speed 0 @color 300 -5 128 あ @c @speed -7 い @c @wait");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 60));
  EXPECT_EQ(State().talk.textSpeed, 1);
  EXPECT_EQ(State().talk.textColor, (std::array<int, 3>{255, 0, 128}));
  pressOk();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 20));
  EXPECT_EQ(State().talk.textSpeed, 1);
  pressOk();
  // "@wait" without its number waits 0 frames; then the section ends.
  for (int i = 0; i < 80 && Talk::IsTalkActive(); ++i) frame();
  EXPECT_FALSE(Talk::IsTalkActive());
}

TEST_F(TalkDriverTest, ASpeakerChangeInsideAPageKeepsTheRevealOnWholeCharacters) {
  writeIni("x 0 A dummy 0 0 0 0\nリナ 0 リナ dummy 0 0 0 0\n");
  writeScenario("*OP戦闘後 リナ あいう @c x えお @c @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 60));
  // The position counts bytes of the displayed text: 4 for the name, 2 for the space and line end,
  // and 6 for three characters.
  EXPECT_EQ(State().talk.revealPosition, 12);
  pressOk();
  // "A \n" is three bytes shorter than the name before it: byte 12 would
  // fall inside "お"; the reveal goes on from the first new character.
  ASSERT_TRUE(runUntil(WindowState::Reveal, 10));
  EXPECT_EQ(State().talk.displayText, "A \n" + Sjis("あいうえお"));
  // The shorter name line takes 3 bytes and the three characters already shown take 6, so the
  // reveal resumes at 9. Two more characters bring it to 13.
  EXPECT_EQ(State().talk.revealPosition, 9);
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 10));
  EXPECT_EQ(State().talk.revealPosition, 13);
}

TEST_F(TalkDriverTest, MusicAndSoundCommandsPlayOnlyWhenExecuted) {
  folder.write("data/bgm/talk013.ogg", "x");
  // Commands are placed before and after the wait for OK. The last "@playsound" has no name and
  // stands right before "@end", and the talk must still close.
  writeTalk("リナ @playbgm talk013 @playsound chime あ @c @fadeout @fadeoutbgm 20 @stopbgm @playsound @end");
  start();
  ASSERT_TRUE(runUntil(WindowState::WaitingForOk, 60));
  // Exactly one load shows that measuring the page ahead does not run the commands in it.
  EXPECT_EQ(kit.callsStartingWith({"KitLoadSound(\"data/common/sound/chime.wav\""}).size(), 1u);
  pressOk();
  for (int i = 0; i < 80 && Talk::IsTalkActive(); ++i) frame();
  EXPECT_FALSE(Talk::IsTalkActive());
}

}  // namespace
}  // namespace YMB
