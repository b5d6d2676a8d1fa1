// Command lines and the start-up shortcut records they give.
#include "ShellFixture.h"
#include "app/CommandLine.h"
#include "app/ShellMessages.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayStartStage.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB::Testing {
namespace {

// The fixture's stage points file has a number, a name, then x and y pairs. For stage 3, p1 is
// 10,20, p2 is 30,40, p3 is 50,60 and pb is the fourth pair, 70,80. The second line for stage 3
// holds nines, so a test that expects 30,40 also shows that the first match wins. The stage 3 line
// ends in a carriage return and newline, which must not spoil its last number.
class CommandLineTest : public ShellFixture {
 protected:
  CommandLineTest() {
    WriteFile("data/common/stage/stage_point.csv",
              "1,start,100,200,300,400,500,600,700,800\n"
              "3,cave,10,20,30,40,50,60,70,80\r\n"
              "12,short,1,2\n"
              "3,second,9,9,9,9,9,9,9,9\n");
  }

  // "ymb " takes the place of the program name, which comes first on a real command line. The
  // result is the shared shortcut record, the same one execute() later acts on without being
  // handed anything.
  const Debug::ExecShortCut::Impl& parse(const std::string& line) {
    Debug::CommandLine commandLine;
    Debug::ReadCommandLine(commandLine, "ymb " + line);
    return Debug::ExecShortCut::instance();
  }
};

// What one command line should leave in the shortcut. In stage, x and y, -1 means not given or not
// accepted; all stands for the every-weapon switch, /z.
struct Row {
  const char* line;
  PlayerKind kind;
  SceneId scene;
  int stage, x, y;
  bool story, all;
};

TEST_F(CommandLineTest, CommandLinesFillTheShortcut) {
  // With no kind switch the kind is Third, the same as /f gives. A refused stage number still
  // leaves the scene chosen: "/s stage 1000 p1" gives MainScene with stage -1. An unusable point
  // does the opposite and keeps the stage, as in "/s stage 12 p2", where the line for 12 has one
  // pair and p2 needs a second.
  const Row rows[] = {
      {"", PlayerKind::Third, SceneId::None, -1, -1, -1, false, false},
      {"/t", PlayerKind::First, SceneId::None, -1, -1, -1, false, false},
      {"/g /c /d", PlayerKind::Second, SceneId::None, -1, -1, -1, false, false},
      {"/f /s stage 3 p2", PlayerKind::Third, SceneId::MainScene, 3, 30, 40, false, false},
      {"/t /s stage 1 p1", PlayerKind::First, SceneId::MainScene, 1, 100, 200, false, false},
      {"/s get 3 pb", PlayerKind::Third, SceneId::GetScene, 3, 70, 80, false, false},
      {"/s stage 3 p3 /story /z", PlayerKind::Third, SceneId::MainScene, 3, 50, 60, true, true},
      {"/s title", PlayerKind::Third, SceneId::TitleScene, -1, -1, -1, false, false},
      {"/s select", PlayerKind::Third, SceneId::SelectScene, -1, -1, -1, false, false},
      {"/s opening", PlayerKind::Third, SceneId::OpeningScene, -1, -1, -1, false, false},
      {"/s epilogue", PlayerKind::Third, SceneId::EpilogueScene, -1, -1, -1, false, false},
      {"/s nowhere", PlayerKind::Third, SceneId::None, -1, -1, -1, false, false},
      {"/s stage 3", PlayerKind::Third, SceneId::MainScene, 3, -1, -1, false, false},  // no point: the stage's own start
      {"/s stage 3 p7", PlayerKind::Third, SceneId::MainScene, 3, -1, -1, false, false},
      {"/s stage 12 p2", PlayerKind::Third, SceneId::MainScene, 12, -1, -1, false, false},  // the line is too short
      {"/s stage 4 p1", PlayerKind::Third, SceneId::MainScene, 4, -1, -1, false, false},   // no line for the stage
      {"/s stage 1000 p1", PlayerKind::Third, SceneId::MainScene, -1, -1, -1, false, false},
      {"/s stage -1 p1", PlayerKind::Third, SceneId::MainScene, -1, -1, -1, false, false},
      {"/s stage x p1", PlayerKind::Third, SceneId::MainScene, -1, -1, -1, false, false},
  };
  for (const Row& row : rows) {
    // The record outlives a parse, so without this a stage or point from the row before could show
    // up in a row that expects -1.
    ResetShellState();
    const auto& shortcut = parse(row.line);
    EXPECT_EQ(shortcut.startKind, row.kind) << row.line;
    EXPECT_EQ(shortcut.startScene, row.scene) << row.line;
    EXPECT_EQ(shortcut.stage, row.stage) << row.line;
    EXPECT_EQ(shortcut.startX, row.x) << row.line;
    EXPECT_EQ(shortcut.startY, row.y) << row.line;
    EXPECT_EQ(shortcut.storyMode, row.story) << row.line;
    EXPECT_EQ(shortcut.allWeapons, row.all) << row.line;
  }
}

// Beyond the raw tokens, the name and coordinates found for the stage are logged too: "cave" and
// 40 come from the points file, not from the command line.
TEST_F(CommandLineTest, EveryTokenIsLogged) {
  parse("/f /s stage 3 p2");
  for (const char* token : {"parseCmdLine - ymb", "parseCmdLine - /f", "parseCmdLine - /s", "parseCmdLine - stage",
                            "parseCmdLine - 3", "parseCmdLine - p2", "setStage - cave", "setStage - 40"})
    EXPECT_TRUE(logged(token)) << token;
}

TEST_F(CommandLineTest, BadArgumentsAreLoggedAsInvalid) {
  // A scene switch without a scene, a stage number out of range, then a window position that lacks
  // its y, is not numeric, or is too large.
  for (const char* line : {"/s", "/s stage 1000 p1", "/w 10", "/w a b", "/w 99999 0"}) {
    ResetShellState();
    kit.clearCalls();
    parse(line);
    EXPECT_TRUE(logged(ShellMessages::kBadCommandLine)) << line;
  }
  EXPECT_EQ(kit.countOf("KitSetWindowPosition"), 0);
}

// A leading minus after /w is read as part of the number, not as a switch, so windows left of the
// screen's origin can be asked for. The debug view goes straight into the game state and needs no
// execute().
TEST_F(CommandLineTest, WindowPositionAndDebugView) {
  parse("/w -20 35 /v");
  EXPECT_EQ(kit.callsStartingWith({"KitSetWindowPosition"}).at(0), "KitSetWindowPosition(-20, 35)");
  EXPECT_TRUE(logged("wx: -20"));
  EXPECT_TRUE(logged("wy: 35"));
  EXPECT_TRUE(State().stage.debugView);
}

TEST_F(CommandLineTest, PlayerKindTwoTakesItsOwnPointsWhenTheCommonFileIsMissing) {
  std::filesystem::remove("data/common/stage/stage_point.csv");
  // Five is the stage, so p2 is the second pair after the name: 3 and 4.
  WriteFile("data/stage/stage_point.csv", "5,own,1,2,3,4\n");
  const auto& shortcut = parse("/f /s stage 5 p2");
  EXPECT_EQ(shortcut.startX, 3);
  EXPECT_EQ(shortcut.startY, 4);

  // Clears the 3 and 4 found above, so the -1 below can come only from the second parse.
  ResetShellState();
  // A missing points file costs just the point: stage 5 is still taken, and the miss is logged
  // with its path.
  const auto& other = parse("/t /s stage 5 p2");  // kind 0 reads only the common file
  EXPECT_EQ(other.stage, 5);
  EXPECT_EQ(other.startX, -1);
  EXPECT_TRUE(logged("No such file or directory. data/common/stage/stage_point.csv"));
}

TEST_F(CommandLineTest, ExecuteStartsANewGameUnlessTheTitleIsChosen) {
  parse("/f /s stage 3 p2 /z");
  // One weapon is taken away first, so the loop below shows that execute() itself grants them
  // because of /z.
  State().player.weaponRecords[5].owned = 0;
  Debug::ExecShortCut::instance().execute();
  for (const auto& weapon : State().player.weaponRecords) EXPECT_EQ(weapon.owned, 1);
  EXPECT_EQ(State().stage.number, 3);
  EXPECT_EQ(State().player.kind, PlayerKind::Third);
  EXPECT_EQ(State().replay.header.versionCode, 10400);

  ResetShellState();
  parse("/t /s title");
  // Stage 7 is a marker: a new game would overwrite it, so finding it afterwards shows that
  // execute() began none.
  State().stage.number = 7;
  Debug::ExecShortCut::instance().execute();
  EXPECT_EQ(State().stage.number, 7);
  EXPECT_EQ(State().player.kind, PlayerKind::First);  // unchanged: the title starts its own games
  EXPECT_EQ(State().player.weaponRecords[3].owned, 0);
}

// Each case starts a game through the shortcut, then reads the start stage and point back from the
// progress value of the recording's first stage. Stage 6 has no line in the points file, yet "pb"
// is kept, so the point's name is recorded whether or not coordinates were found. "p9" is no known
// point and reads back empty. A start through the get scene is not marked at all: stage 0 and no
// point.
TEST_F(CommandLineTest, TheRecordingOfAGameBegunInAStageSaysSo) {
  // Its playback opens the stage itself, as the game did.
  struct Case {
    const char* line;
    bool inTheStage;
    int stage;
    const char* point;  // empty: the stage file's own start
  };
  for (const Case& c : {Case{"/t /s stage 3 p2", true, 3, "p2"}, Case{"/s stage 6 pb", true, 6, "pb"},
                        Case{"/s stage 1 p1", true, 1, "p1"}, Case{"/s stage 12", true, 12, ""},
                        Case{"/s stage 4 p9", true, 4, ""}, Case{"/s get 10 p1", false, 0, ""}}) {
    ResetShellState();
    parse(c.line);
    Debug::ExecShortCut::instance().execute();
    // The low sixteen bits must equal the game's own progress, so the start stage and point have
    // to travel in the bits above them.
    const int progress = State().replay.header.stages[0].progress;
    EXPECT_EQ(Replay::BeganInTheStage(progress), c.inTheStage) << c.line;
    EXPECT_EQ(Replay::StartStageOf(progress), c.stage) << c.line;
    EXPECT_EQ(Replay::StartPointOf(progress), c.point) << c.line;
    // The mask's own readers see the game's progress only.
    EXPECT_EQ(progress & 0xFFFF, Progress::GetBits()) << c.line;
  }
}

// Without a point startX and startY stay at -1, which must not stop execute() from beginning the
// stage.
TEST_F(CommandLineTest, AStageWithoutAPointStartsThatStage) {
  parse("/s stage 1");
  Debug::ExecShortCut::instance().execute();
  EXPECT_EQ(State().stage.number, 1);
}

// No /z is given here, so it is the stage number, 10, that grants the weapons. The points file is
// rewritten because the fixture's has no line for stage 10.
TEST_F(CommandLineTest, StagesAboveNineOwnEveryWeapon) {
  WriteFile("data/common/stage/stage_point.csv", "10,late,1,2\n");
  parse("/s get 10 p1");
  Debug::ExecShortCut::instance().execute();
  for (const auto& weapon : State().player.weaponRecords) EXPECT_EQ(weapon.owned, 1);
  EXPECT_EQ(State().stage.number, 10);
}

}  // namespace
}  // namespace YMB::Testing
