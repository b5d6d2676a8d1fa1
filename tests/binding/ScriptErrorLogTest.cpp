// A script failing on every frame: its error is written whole the first
// time, back trace and all, and then only counted, so the log stays small
// however long the stage runs.
#include <gtest/gtest.h>

#include <string>

#include "BindingWorldFixture.h"
#include "binding/ScriptErrorLog.h"
#include "binding/ScriptLoader.h"

namespace YMB {
namespace {

class ScriptErrorLogTest : public Testing::BindingWorldFixture {
 protected:
  // The log's lines of script errors.
  int scriptLines() const { return logCount(" Script - "); }
};

TEST_F(ScriptErrorLogTest, ARecursionWithoutEndIsWrittenWholeOnceThenCounted) {
  addEnemy("down: null; down = fun(n) { return down(n + 1) }; return down(0)");
  frame();
  const int firstLines = static_cast<int>(logLines().size());
  // The report, its trace whole (as much as one log line holds).
  const int firstPieces = scriptLines();
  EXPECT_EQ(firstPieces, 1);
  EXPECT_EQ(logCount("call depth limit exceeded\n\tdata/script/enemy/Enemy_s007.moss:"), 1);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(static_cast<int>(logLines().size()), firstLines) << "a repeat writes nothing at once";
  EXPECT_EQ(scriptLines(), firstPieces);
  Script::ClearScriptCache();  // a stage load writes the count
  EXPECT_EQ(logCount("the same script error again 30 times"), 1);
  EXPECT_EQ(static_cast<int>(logLines().size()), firstLines + 1);
}

TEST_F(ScriptErrorLogTest, ARepeatedErrorGetsOneLineEveryMinuteOfFrames) {
  addEnemy("throw \"stuck\"");
  const int every = Script::ScriptErrorLog::kRepeatLineEvery;
  for (int i = 0; i < 1 + 2 * every + 5; ++i) frame();
  EXPECT_EQ(logCount("stuck"), 3) << "written once, then two count lines";
  EXPECT_EQ(logCount("the same script error again " + std::to_string(every) + " times"), 2);
  Script::ClearScriptCache();
  EXPECT_EQ(logCount("the same script error again 5 times"), 1);
}

TEST_F(ScriptErrorLogTest, DifferentErrorsAreEachWrittenWholeAndAfterAFlushAgain) {
  addEnemy("throw \"first\"");
  addEnemy("throw \"second\"");
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(logCount("first"), 1);
  EXPECT_EQ(logCount("second"), 1);
  Script::ClearScriptCache();
  EXPECT_EQ(logCount("again 3 times"), 2);
  frame();
  EXPECT_EQ(logCount("first"), 3) << "whole again after the stage load, beside its count line";
}

// A thrown number is told by its own text: two numbers are two errors,
// each written once and then counted.
TEST_F(ScriptErrorLogTest, ThrownNumbersAreToldByTheirOwnText) {
  addEnemy("throw 41");
  addEnemy("throw 43");
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(logCount("Script - RuntimeError: 41\n"), 1);
  EXPECT_EQ(logCount("Script - RuntimeError: 43\n"), 1);
  Script::ClearScriptCache();
  EXPECT_EQ(logCount("again 2 times"), 2);
}

// A thrown object's own to_s is script code: the log runs it once, to write
// the error whole, and tells the repeats by the object's class, so the
// script's to_s never runs again outside the call that threw. (This one
// counts its calls and answers a new text each time.)
TEST_F(ScriptErrorLogTest, AThrownObjectsOwnToSRunsOnceNotForEveryRepeat) {
  moss::AnyRef wall = run(
      "class Wall { _n: 0; method to_s() { _n += 1; return \"wall \" ~ _n.to_s } method calls() { return _n } }\n"
      "return Wall()");
  ASSERT_TRUE(wall.is_true());
  {
    Script::ScriptErrorLog log;
    for (int i = 0; i < 20; ++i) log.report(wall);
  }
  EXPECT_EQ(logCount("wall 1"), 1);
  EXPECT_EQ(logCount("wall 2"), 0) << "a to_s per repeat makes each a new error, written whole";
  // Its class tells the repeats: the count line names it, its text is not taken again.
  EXPECT_EQ(logCount("the same script error again 19 times: <?::Wall>"), 1);
  EXPECT_EQ(callWith(wall, "return fun(w) { return w.calls }").to_i(), 1);
}

TEST_F(ScriptErrorLogTest, PastTheRememberedErrorsEachNewOneTakesOneLine) {
  // A message that changes every frame makes a new error every frame.
  addEnemy("me.c_count += 1; throw \"frame \" ~ me.c_count.to_s");
  const int remembered = static_cast<int>(Script::ScriptErrorLog::kRememberedErrors);
  for (int i = 0; i < remembered + 10; ++i) frame();
  int whole = 0;
  int short_ = 0;
  for (const std::string& line : logLines()) {
    if (line.find("frame ") == std::string::npos) continue;
    // A whole report holds its trace's lines, which start with a tab.
    ++(line.find('\t') != std::string::npos ? whole : short_);
  }
  EXPECT_EQ(whole, remembered);
  EXPECT_EQ(short_, 10);
}

}  // namespace
}  // namespace YMB
