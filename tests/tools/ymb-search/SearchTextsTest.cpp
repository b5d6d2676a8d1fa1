// The searcher's texts: the moves file, its goal and weights, the report
// line every worker writes, and the buttons file it writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonsOutput.h"
#include "Moves.h"
#include "NodeReport.h"
#include "SearchOptions.h"
#include "SimOptions.h"

namespace YMB {
namespace {

TEST(SearchMovesTest, AMovesFileGivesEachMoveItsWords) {
  std::vector<Search::Move> moves;
  std::string error;
  // One text covers a comment line, a blank line, a comment after the words and a repeat count:
  // 768*3 stands for three frames of 768, so hop lasts four frames with its closing 0.
  ASSERT_TRUE(Search::ParseMoves("# a comment\n\nhop 768*3 0 # held, then let go\nslash 3072 0*2\n", moves, error))
      << error;
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].name, "hop");
  EXPECT_EQ(moves[0].words, (std::vector<std::uint32_t>{768, 768, 768, 0}));
  EXPECT_EQ(moves[1].words, (std::vector<std::uint32_t>{3072, 0, 0}));
}

TEST(SearchMovesTest, BadMovesAreRefusedWithTheirLine) {
  // Each reason is only a fragment of the expected message, searched for anywhere in it, so the
  // rest of the wording may change without breaking the test.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "no move"},
      {"# only a comment\n", "no move"},
      {"stand\n", "line 1: move stand has no frames"},
      {"ok 0\nbad 12*x\n", "line 2: bad word 12*x"},
      {"big 16777216\n", "line 1: bad word"},
      {"long 0*3000 0*700\n", "line 1: a move holds at most"},
  };
  // Moves and error are new for each case, so a message left by one case cannot satisfy the next.
  for (const auto& c : cases) {
    std::vector<Search::Move> moves;
    std::string error;
    EXPECT_FALSE(Search::ParseMoves(c.text, moves, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(SearchMovesTest, BuiltInMovesLastTheirFramesAndDiffer) {
  const std::vector<Search::Move> moves = Search::BuiltInMoves(6);
  ASSERT_GE(moves.size(), 10u);
  for (std::size_t a = 0; a < moves.size(); ++a) {
    EXPECT_EQ(moves[a].words.size(), 6u) << moves[a].name;
    // Starting at a + 1 compares each pair once and never a move with itself. Two moves with the
    // same words would lead a search to the same play twice.
    for (std::size_t b = a + 1; b < moves.size(); ++b) EXPECT_NE(moves[a].words, moves[b].words) << moves[a].name;
  }
}

TEST(SearchReportTest, AReportLineReadsBackAndStaysUnderPipeBuf) {
  Search::NodeReport report;
  report.id = 123456;
  report.pid = 99999;
  report.live = true;
  report.cleared = false;
  report.defeated = true;
  report.lives = 2;
  report.life = 17;
  report.bossLife = -1;
  report.enemyLife = 340;
  report.frames = 4567;
  report.playerX = -12;
  // The fourth number, 200, is the player's height. playerY itself is not set above, so the value
  // read back further down can only come from this text.
  report.digest = "4567 2 -12 200 17 2 51 00ff00ff00ff00ff";
  const std::string line = Search::ReportLine(report);
  // POSIX guarantees that PIPE_BUF is at least 512 bytes and that a pipe write no longer than
  // PIPE_BUF is not mixed with another process's, so a line this short arrives whole.
  EXPECT_LT(line.size(), 512u);
  const auto read = Search::ParseReportLine(line);
  ASSERT_TRUE(read.has_value()) << line;
  // Writing the parsed report out again and comparing the lines checks every field the line
  // carries without naming them one by one.
  EXPECT_EQ(Search::ReportLine(*read), line);
  // The coordinator ranks by the height, which the line carries in its digest.
  EXPECT_EQ(read->playerY, 200);
  EXPECT_FALSE(Search::ParseReportLine("forked 3 400").has_value());
  EXPECT_FALSE(Search::ParseReportLine("node x | y").has_value());
}

// Each report is a copy of another with little changed, so a failed comparison points at the field
// that decides it. The order asserted is hurt, base, hit, defeated, cleared, from lowest to
// highest.
TEST(SearchReportTest, NodesRankByClearThenDefeatThenLifeTaken) {
  Search::NodeReport base;
  base.live = true;
  base.lives = 2;
  base.life = 20;
  base.bossLife = 10;
  base.enemyLife = 30;
  const Search::Weights weights;
  Search::NodeReport hit = base;
  hit.bossLife = 9;
  hit.enemyLife = 29;
  Search::NodeReport hurt = base;
  hurt.life = 19;
  Search::NodeReport defeated = base;
  defeated.defeated = true;
  // Down from 20 to 1, so the defeat has to outweigh nearly all of the player's life and not
  // merely break a tie.
  defeated.life = 1;
  Search::NodeReport cleared = defeated;
  cleared.cleared = true;
  EXPECT_GT(Search::Score(hit, weights), Search::Score(base, weights));
  EXPECT_GT(Search::Score(base, weights), Search::Score(hurt, weights));
  EXPECT_GT(Search::Score(defeated, weights), Search::Score(hit, weights));
  EXPECT_GT(Search::Score(cleared, weights), Search::Score(defeated, weights));
  // With a height weight a player standing higher (a smaller y) ranks above;
  // without one the height counts for nothing.
  Search::NodeReport high = base;
  high.playerY = base.playerY - 100;
  EXPECT_EQ(Search::Score(high, weights), Search::Score(base, weights));
  Search::Weights climbing;
  climbing.height = 0.1;
  EXPECT_GT(Search::Score(high, climbing), Search::Score(base, climbing));
  // A life lost, a dead player or an ended run leaves the search.
  EXPECT_TRUE(Search::Kept(base, 2));
  // The second argument is the number of lives a node must still have: base holds 2, enough when 2
  // are asked for and too few for 3.
  EXPECT_FALSE(Search::Kept(base, 3));
  Search::NodeReport dead = base;
  dead.life = 0;
  EXPECT_FALSE(Search::Kept(dead, 2));
  Search::NodeReport ended = base;
  ended.live = false;
  EXPECT_FALSE(Search::Kept(ended, 2));
}

TEST(SearchReportTest, EqualScoresKeepTheOrderTheMovesWereTriedWhateverOrderTheyReported) {
  Search::NodeReport node;
  node.live = true;
  node.lives = 2;
  node.life = 20;
  std::vector<Search::NodeReport> nodes;
  // The ids come neither rising nor falling. A sort that merely kept arrival order among equals
  // would give 9, 7, 3, 4, whereas ties must go to the smaller id.
  for (int id : {7, 3, 9, 4}) {
    node.id = id;
    node.bossLife = id == 9 ? 5 : 10;  // 9 hit the boss: it ranks first
    nodes.push_back(node);
  }
  Search::RankNodes(nodes, Search::Weights{});
  std::vector<int> ids;
  for (const Search::NodeReport& ranked : nodes) ids.push_back(ranked.id);
  EXPECT_EQ(ids, (std::vector<int>{9, 3, 4, 7}));
}

TEST(SearchReportTest, GoalsAndWeightsParseAndBadOnesAreRefused) {
  Search::Goal goal;
  std::string error;
  ASSERT_TRUE(Search::ParseGoal("enemy-life=5", goal, error)) << error;
  Search::NodeReport report;
  report.enemyLife = 5;
  EXPECT_TRUE(Search::Reached(goal, report));
  // An enemy-life goal is a ceiling: 5 reaches it and 6 does not.
  report.enemyLife = 6;
  EXPECT_FALSE(Search::Reached(goal, report));
  ASSERT_TRUE(Search::ParseGoal("x=1200", goal, error)) << error;
  report.playerX = 1200;
  EXPECT_TRUE(Search::Reached(goal, report));
  ASSERT_TRUE(Search::ParseGoal("defeated", goal, error)) << error;
  // The report still holds an x that met the previous goal, so this also shows that parsing a new
  // goal replaces the old one.
  EXPECT_FALSE(Search::Reached(goal, report));
  for (const char* bad : {"", "won", "x=", "x=3y", "cleared=1", "enemy-life"})
    EXPECT_FALSE(Search::ParseGoal(bad, goal, error)) << bad;

  Search::Weights weights;
  ASSERT_TRUE(Search::ParseWeights("x=0.5,boss=10,height=0.25", weights, error)) << error;
  // 0.5 and 0.25 are exact in binary, so plain equality holds; a weight such as 0.1 would be a
  // poor choice here.
  EXPECT_EQ(weights.x, 0.5);
  EXPECT_EQ(weights.height, 0.25);
  EXPECT_EQ(weights.boss, 10);
  // Life is not named in the text, so it keeps the default of 1.
  EXPECT_EQ(weights.life, 1);
  for (const char* bad : {"speed=1", "boss", "boss=", "boss=1x"})
    EXPECT_FALSE(Search::ParseWeights(bad, weights, error)) << bad;
}

TEST(SearchOutputTest, TheWrittenFileReadsBackToThePrefixAndTheFoundWords) {
  // The word 12 occurs twice, apart from each other, so the test sees that only neighbouring equal
  // words are folded into one "word *count" line.
  const std::vector<std::uint32_t> found = {0, 0, 0, 12, 3084, 3084, 12};
  // The prefix ends without a newline. The writer has to add one, or the comment that follows
  // would land on the line of the 7.
  const std::string text = Search::SearchedButtonsText("# prefix\n5 *2\n7", {"found by a search"},
                                                       Search::RepeatForm(found));
  EXPECT_NE(text.find("7\n# found by a search\n0 *3\n12\n3084 *2\n12\n"), std::string::npos) << text;
  std::vector<std::uint32_t> words;
  std::string error;
  ASSERT_TRUE(Sim::ParseButtonsText(text, words, error)) << error;
  // 5 *2 and 7 unfold to the first three words, and the seven found words follow in order, so a
  // replay of the file plays the prefix and then the find.
  EXPECT_EQ(words, (std::vector<std::uint32_t>{5, 5, 7, 0, 0, 0, 12, 3084, 3084, 12}));
}

TEST(SearchOptionsTest, SearchOptionsAndSimOptionsSplit) {
  Search::SearchOptions options;
  std::string error;
  // Both sorts of option are interleaved on purpose: kind, stage and buttons must end up in
  // options.sim, while out, beam and until stay with the search.
  ASSERT_TRUE(Search::ParseSearchOptions({"--kind", "1", "--out", "found.txt", "--beam", "3", "--stage", "3",
                                          "--until", "defeated", "--buttons", "prefix.txt"},
                                         options, error))
      << error;
  EXPECT_EQ(options.sim.playerKind, 1);
  EXPECT_EQ(options.sim.stage, 3);
  EXPECT_EQ(options.sim.buttonsFile, "prefix.txt");
  EXPECT_EQ(options.beam, 3);
  EXPECT_EQ(options.goal.kind, Search::Goal::Kind::Defeated);
  // Apart from the first and the last, every entry carries a valid --out, so its refusal must come
  // from the other option and not from a missing output file.
  const std::vector<std::vector<std::string>> bad = {
      {"--beam", "2"},                                  // no --out
      {"--out", "f", "--beam", "0"},                    // out of range
      {"--out", "f", "--jobs", "99"},                   // out of range
      {"--out", "f", "--frames", "10"},                 // a sim option a search cannot take
      {"--out", "f", "--replay", "a.rpy"},
      {"--out", "f", "--kind", "7"},                    // refused as ymb-sim refuses it
      {"--out"},                                        // no value
  };
  for (const auto& arguments : bad) {
    Search::SearchOptions refused;
    EXPECT_FALSE(Search::ParseSearchOptions(arguments, refused, error)) << arguments.back();
  }
}

}  // namespace
}  // namespace YMB
