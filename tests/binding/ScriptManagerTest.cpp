// The script host's environment: lib's namespaces and load path, the standard
// streams over the debug console and the log, and the order of shut-down.
#include <gtest/gtest.h>

#include "ScriptHostFixture.h"
#include "app/DebugConsole.h"
#include "app/state/GameState.h"
#include "binding/ScriptLoader.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/values/Array.h"

namespace YMB {
namespace {

// Checks the environment from both ends: snippets use lib and the standard streams as scripts do,
// while C++ looks at the console, the log, the load path and the cache. The fixture has already
// registered the library before each test, and no console is installed unless the test does so.
class ScriptManagerTest : public Testing::ScriptHostFixture {};

class RecordingConsole : public Debug::IConsole {
 public:
  int write(const char* text) override {
    written += text;
    return static_cast<int>(std::string(text).size());
  }
  // One record of both streams, as a terminal shows them.
  int writeError(const char* text) override { return write(text); }
  // Gives the whole input on each call and consumes nothing, so any reading in parts has to be
  // handled by the stream above it.
  std::string read() override { return input; }
  std::string written;
  std::string input;
};

// The console is process-wide: installed for one test only.
class ScopedConsole {
 public:
  // The shell shares ownership with the test, which can go on reading what was written.
  explicit ScopedConsole(std::shared_ptr<Debug::IConsole> console) { State().shell.console = std::move(console); }
  // Leaves no console at all instead of putting an earlier one back, so these scopes can't be
  // nested.
  ~ScopedConsole() { State().shell.console.reset(); }
};

TEST_F(ScriptManagerTest, LibHoldsTheGameNamespacesAndTheScriptFolderOnItsLoadPath) {
  for (const char* name : {"math", "ymb", "graphic", "pc", "debug", "bp"}) {
    moss::AnyRef member = run(std::string("return lib::") + name);
    EXPECT_TRUE(member.is_true()) << name << ": " << errorText();
  }
  EXPECT_EQ(text(run("return lib::ymb::SCRIPT_ROOT")), "data/script");
  EXPECT_EQ(text(run("return [lib::debug::info(3), lib::debug::set_info(1, 2.5), lib::bp()]")), "[0, undefined, undefined]")
      << errorText();

  moss::Array* path = moss::as_array(moss::lib_library()->load_path());
  // Stops here if there are fewer than two entries, since the first and the last are checked as
  // different ones.
  ASSERT_GE(path->size(), 2);
  EXPECT_EQ(text(path->at(path->size() - 1)), "data/script");
  EXPECT_EQ(text(path->at(0)), ".");
}

TEST_F(ScriptManagerTest, ASecondRegistrationKeepsTheMembersAndRaisesTheRedefinitionError) {
  moss::AnyRef before = run("return lib::ymb");
  // SetUp registered the library once, so this is the second time.
  Script::RegisterGameLibrary();
  // Taking the exception also clears it, so the snippet below starts without a pending error.
  moss::AnyRef raised = moss::ScriptVM::current().take_exception();
  ASSERT_TRUE(raised.is_true());
  EXPECT_NE(text(raised).find("RedefinedError"), std::string::npos) << text(raised);
  EXPECT_TRUE(moss::raw_equal(run("return lib::ymb"), before));
}

TEST_F(ScriptManagerTest, StdinReadsNothingWithoutAConsoleAndTheConsoleInputWithOne) {
  EXPECT_EQ(text(run("return stdin.get_s(16)")), "") << errorText();
  auto console = std::make_shared<RecordingConsole>();
  console->input = "typed";
  ScopedConsole scoped(console);
  EXPECT_EQ(text(run("return stdin.get_s(3)")), "typ") << errorText();
  // The console would hand out "typed" again from its start, so "ed" shows that the stream kept
  // the rest of the first read.
  EXPECT_EQ(text(run("return stdin.get_s(2)")), "ed") << errorText();
}

TEST_F(ScriptManagerTest, StdoutGoesToTheConsoleOnlyAndEveryErrorReportIsOneLogLine) {
  auto console = std::make_shared<RecordingConsole>();
  ScopedConsole scoped(console);
  run("println(\"hello\")");
  EXPECT_EQ(console->written, "hello\n");
  EXPECT_EQ(logCount("hello"), 0);

  // A failing script: its report reaches the console and, once, the log.
  EXPECT_TRUE(Script::ReportPendingError() == false);
  run("throw RuntimeError(\"boom one\")");
  // run() moved the error into `error`, so it must be made pending again before there is anything
  // to report.
  moss::ScriptVM::current().set_pending_exception(error);
  EXPECT_TRUE(Script::ReportPendingError());
  EXPECT_NE(console->written.find("boom one"), std::string::npos);
  EXPECT_EQ(logCount("boom one"), 1);
  EXPECT_EQ(logCount("ERROR"), 1);
  // Only the last call ends the line, so the three writes make one log line.
  run("stderr.print(\"two \"); stderr.print(\"parts\"); stderr.println(\"\")");
  EXPECT_EQ(logCount("two parts"), 1);
}

TEST_F(ScriptManagerTest, ErrorTextThatNeverEndsALineIsLoggedInBoundedPieces) {
  // This writes 3000 times 10 characters, 30000 in all, without a line end; the log gets them as
  // three entries.
  run("i: 0; while (i < 3000) { stderr.print(\"0123456789\"); i += 1 }");
  EXPECT_FALSE(error.is_true()) << errorText();
  EXPECT_EQ(logCount("ERROR"), 3);
}

TEST_F(ScriptManagerTest, NoConsoleDropsOutputWithoutAnError) {
  run("println(\"nobody hears\"); stdout.print(1)");
  EXPECT_FALSE(error.is_true()) << errorText();
  // Without a console the text is dropped, not sent to the log instead.
  EXPECT_EQ(logCount("nobody hears"), 0);
}

TEST_F(ScriptManagerTest, EndingTheManagerReleasesCachedScriptsAndTheValuesTheyMade) {
  write("data/script/enemy/Enemy_s001.moss",
        "class EnemyType { _me: null; method initialize(me) { _me = me } }\n"
        "return |object| EnemyType(object)\n");
  moss::AnyRef instance = Script::CallScript("/enemy/Enemy_s001", moss::make_string("object"));
  EXPECT_TRUE(instance.is_true());
  EXPECT_NE(Script::ScriptCache::current(), nullptr);
  // The test's own reference has to go before the manager does, just as TearDown clears `error`
  // first.
  instance = moss::AnyRef();
  // TearDown resets the manager again, which does nothing on an empty unique_ptr.
  manager.reset();
  EXPECT_EQ(Script::ScriptCache::current(), nullptr);
  // Loading without a manager gives an empty value, although the file is still there.
  EXPECT_FALSE(Script::LoadScript("/enemy/Enemy_s001", false).is_true());
}

}  // namespace
}  // namespace YMB
