// The script loader through the real host: scripts import each other by
// name, compiled files before sources, from plain files and archives.
#include <gtest/gtest.h>

#include "ScriptHostFixture.h"
#include "archive/ArchiveWriter.h"
#include "archive/ArchiveTestSupport.h"
#include "binding/ScriptKind.h"
#include "binding/ScriptLoader.h"
#include "binding/ScriptValues.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/MapTable.h"

namespace YMB {
namespace {

// Imports by running Moss code and compares the results as text, so a script that gave nothing
// reads "null". Each test writes its files into the fixture's working folder first. The script
// cache is the state to watch: tests change files behind it, clear it, or count log lines to learn
// whether a top level ran again.
class ScriptLoaderTest : public Testing::ScriptHostFixture {
 protected:
  std::string import(const std::string& name) {
    // The name goes into the Moss source as it is, without escaping, so a caller has to double any
    // backslash for the Moss literal.
    return text(run("return lib::ymb::import(\"" + name + "\")"));
  }
};

TEST_F(ScriptLoaderTest, TheCompiledFileIsPreferredAndOnlyItRuns) {
  // The two files share a name but give different texts, so the result tells which of them ran.
  write("data/gen/x/Both.mossc", compiled("return \"compiled\""));
  write("data/script/x/Both.moss", "return \"source\"");
  write("data/script/x/Source.moss", "return \"source only\"");
  EXPECT_EQ(import("/x/Both"), "compiled") << errorText();
  EXPECT_EQ(import("/x/Source"), "source only");
}

TEST_F(ScriptLoaderTest, ACompiledFileWithoutCodeGivesNullAndTheSourceIsNotTried) {
  // This file reads well but holds the number 5 instead of code, so there is nothing to run.
  write("data/gen/x/Wrong.mossc", serialized(moss::Any(5)));
  write("data/script/x/Wrong.moss", "return \"source\"");
  // Keeping only the first 20 bytes cuts the compiled form short.
  write("data/gen/x/Damaged.mossc", compiled("return 1").substr(0, 20));
  EXPECT_EQ(import("/x/Wrong"), "null");
  EXPECT_EQ(import("/x/Damaged"), "null");
  // The check on the manager guards the call through current(), which is null once no manager
  // exists.
  EXPECT_EQ(manager ? Script::ScriptCache::current()->size() : 0u, 0u);
}

TEST_F(ScriptLoaderTest, AMissingNameIsNotCachedSoBothPathsAreTriedAgain) {
  EXPECT_EQ(import("/x/Later"), "null");
  // The source appears without the cache being cleared, so a remembered miss would still give
  // "null" below.
  write("data/script/x/Later.moss", "return \"source\"");
  EXPECT_EQ(import("/x/Later"), "source");

  EXPECT_EQ(import("/x/Other"), "null");
  write("data/gen/x/Other.mossc", compiled("return \"compiled\""));
  EXPECT_EQ(import("/x/Other"), "compiled");
}

TEST_F(ScriptLoaderTest, ATopLevelRunsOncePerNameUntilTheCacheIsCleared) {
  // Each run of this top level makes a new Made, so comparing identity shows whether it ran again.
  write("data/script/x/Made.moss", "class Made {} return Made()");
  moss::AnyRef first = Script::LoadScript("/x/Made", false);
  ASSERT_TRUE(first.is_true());
  EXPECT_TRUE(moss::raw_equal(Script::LoadScript("/x/Made", false), first));
  // The native and LoadScript share one cache, so both give the same instance.
  EXPECT_TRUE(moss::raw_equal(run("return lib::ymb::import(\"/x/Made\")"), first));
  Script::ClearScriptCache();
  // The old instance is still held by `first`, so the new one can't take its place in memory and
  // pass for it.
  moss::AnyRef second = Script::LoadScript("/x/Made", false);
  EXPECT_TRUE(second.is_true());
  EXPECT_FALSE(moss::raw_equal(second, first));
}

// A top level that raised gave nothing: it is told once, kept as a file that
// failed to run (no task's script comes of it), and not run again until the
// cache is cleared; like a file that does not compile, it holds no value.
TEST_F(ScriptLoaderTest, ATopLevelThatRaisesIsReportedOnceAndNotRunAgain) {
  write("data/script/x/Fails.moss", "throw RuntimeError(\"top level failed\")");
  EXPECT_EQ(import("/x/Fails"), "null");
  EXPECT_EQ(import("/x/Fails"), "null");
  EXPECT_EQ(logCount("top level failed"), 1);
  EXPECT_TRUE(Script::IsUnusableScript("/x/Fails"));
  // A script that failed and one that was not found are separate states; only the first applies
  // here.
  EXPECT_FALSE(Script::IsMissingScript("/x/Fails"));
  // The failure is remembered, yet it does not count in the size, which covers held values.
  EXPECT_EQ(Script::ScriptCache::current()->size(), 0u);
  write("data/script/x/Broken.moss", "return (");
  EXPECT_EQ(import("/x/Broken"), "null");
  EXPECT_EQ(Script::ScriptCache::current()->size(), 0u);
  // Only a minimum is asked for, since the compiler's report may name the file more than once.
  EXPECT_GE(logCount("Broken"), 1);
  Script::ClearScriptCache();
  EXPECT_EQ(import("/x/Fails"), "null");
  // The log was not cleared, so this is the one line from before plus one from the new run.
  EXPECT_EQ(logCount("top level failed"), 2) << "a stage load runs the file again";
}

TEST_F(ScriptLoaderTest, ScriptsOnlyInAnArchiveLoad) {
  // The root has no name and stands for the covered folder itself, so the entry's path is
  // x/Packed.moss below data/script.
  const ArchiveNode root = Testing::Folder("", {Testing::Folder("x", {Testing::File("Packed.moss", Testing::Bytes("return \"packed\""))})});
  // "data/script.dat" covers the folder "data/script".
  const auto bytes = BuildArchive(root, ArchiveWriteOptions{});
  write("data/script.dat", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(import("/x/Packed"), "packed") << errorText();
}

TEST_F(ScriptLoaderTest, PathsThatLeaveTheScriptFoldersAreRefusedAndLogged) {
  // Real files lie where a path that was followed could end: "/a/../b" under data/script comes
  // down to data/script/b. A null therefore means the name was refused, not that nothing was
  // found.
  write("data/b.moss", "return \"escaped\"");
  write("data/script/b.moss", "return \"escaped\"");
  for (const std::string name : {"/a/../b", "/a\\\\b"}) {
    // Clearing per name makes the count of 1 belong to this name alone.
    kit.clearCalls();
    EXPECT_EQ(import(name), "null") << name;
    EXPECT_EQ(logCount("refused path"), 1) << name;
  }
  // The explicit length of 4 keeps the zero byte and the x after it. Read as a C string the name
  // would end at "/b", which exists.
  EXPECT_FALSE(Script::LoadScript(std::string("/b\0x", 4), false).is_true());
  EXPECT_FALSE(Script::LoadScript(std::string(300, 'a'), false).is_true());
}

TEST_F(ScriptLoaderTest, AnImportCycleEndsAtOnceWithNull) {
  // A's top level is still running when B asks for A, so that inner import gives null. B then
  // returns [b, null], and A wraps it as [a, [b, null]].
  write("data/script/x/A.moss", "b: lib::ymb::import(\"/x/B\"); return [\"a\", b]");
  write("data/script/x/B.moss", "a: lib::ymb::import(\"/x/A\"); return [\"b\", a]");
  EXPECT_EQ(import("/x/A"), "[a, [b, null]]") << errorText();
  EXPECT_EQ(logCount("import cycle"), 1);
}

TEST_F(ScriptLoaderTest, CallScriptMakesAnInstanceWithTheObjectAndTheArgument) {
  // The top level gives a function, and CallScript calls that function with the object. The
  // default for `argument` shows whether a second value was passed.
  write("data/script/enemy/Enemy_s001.moss", "return fun(object, argument: null) { return [object, argument] }");
  EXPECT_EQ(text(Script::CallScript("/enemy/Enemy_s001", moss::Any(7))), "[7, null]");
  EXPECT_EQ(text(Script::CallScriptWithArg("/enemy/Enemy_s001", moss::Any(7), moss::Any(8))), "[7, 8]");
  // A missing script is called as null: the error is reported, not left pending.
  EXPECT_EQ(text(Script::CallScript("/enemy/Enemy_s002", moss::Any(7))), "null");
  EXPECT_FALSE(moss::ScriptVM::current().has_pending_exception());
  EXPECT_EQ(logCount("ERROR"), 1);
}

TEST_F(ScriptLoaderTest, ToBoolIsTrueOnlyForTrueAndTheStringTrue) {
  // The table fits one rule: the value's text must be exactly "true". An object whose to_s gives
  // that text passes, while 1 and "TRUE" do not.
  const struct {
    const char* source;
    bool expected;
  } cases[] = {
      {"return true", true},   {"return \"true\"", true}, {"return 1", false},
      {"return 0", false},     {"return null", false},    {"return \"1\"", false},
      {"return \"TRUE\"", false}, {"return false", false}, {"class T { method to_s() { return \"true\" } } return T()", true},
  };
  for (const auto& c : cases) {
    moss::AnyRef value = run(c.source);
    EXPECT_EQ(Script::ToBool(value), c.expected) << c.source;
  }
}

TEST_F(ScriptLoaderTest, OptionsKeepTheirDefaultForMissingNullAndFalse) {
  moss::AnyRef options = run("return [\"trans\": false, \"opaque\": 0, \"tile_x\": 3.7, \"flag\": \"true\", \"none\": null]");
  ASSERT_TRUE(options.is_true()) << errorText();
  // A stored false counts as absent, so the default of true stays; the number 0 is what switches
  // an option off, as the next line shows.
  EXPECT_TRUE(Script::BoolOption(true, "trans", options));
  EXPECT_FALSE(Script::BoolOption(true, "opaque", options));
  EXPECT_TRUE(Script::BoolOption(false, "flag", options));
  EXPECT_TRUE(Script::BoolOption(true, "none", options));
  EXPECT_FALSE(Script::BoolOption(false, "missing", options));
  // The fraction is dropped, so 3.7 gives 3.
  EXPECT_EQ(Script::IntOption(0, "tile_x", options), 3);
  EXPECT_EQ(Script::IntOption(9, "missing", options), 9);
  EXPECT_EQ(Script::IntOption(9, "trans", options), 9);
  // Options that are not a map at all also give the default.
  EXPECT_EQ(Script::IntOption(9, "tile_x", moss::Any(4)), 9);
}

TEST(ScriptNameTest, NamesFollowTheKindFolderPrefixAndNumber) {
  // Numbers are padded to three places, and the sign takes one of them, so -5 gives "-05" while -1
  // is kept for the common script. From 100000000 on, the name holds whole millions and an "m":
  // 123999999 gives 123m, so a million numbers share one script.
  const struct {
    int number;
    const char* name;
  } cases[] = {
      {-1, "/enemy/Enemy_common"},          {0, "/enemy/Enemy_s000"},
      {7, "/enemy/Enemy_s007"},             {1234, "/enemy/Enemy_s1234"},
      {99999999, "/enemy/Enemy_s99999999"}, {100000000, "/enemy/Enemy_s100m"},
      {123999999, "/enemy/Enemy_s123m"},    {-5, "/enemy/Enemy_s-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Script::BuildScriptName(ScriptKind::Enemy, c.number), c.name) << c.number;
  // The folder does not always follow the kind's name: particles use effect, player shots weapon
  // and enemy shots shot.
  EXPECT_EQ(Script::BuildScriptName(ScriptKind::Particle, -1), "/effect/Effect_common");
  EXPECT_EQ(Script::BuildScriptName(ScriptKind::PlayerShot, 3), "/weapon/Weapon_s003");
  EXPECT_EQ(Script::BuildScriptName(ScriptKind::EnemyShot, 1), "/shot/Shot_s001");
  EXPECT_EQ(Script::BuildScriptName(ScriptKind::Bg, 567), "/bg/Bg_s567");
}

}  // namespace
}  // namespace YMB
