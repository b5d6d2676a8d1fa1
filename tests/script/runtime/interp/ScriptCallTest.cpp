#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../InterpreterFixture.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {
namespace {

using test::InstructionAssembler;

class ScriptCallTest : public test::InterpreterTest {
 protected:
  // A top level that throws the String "abc".
  AnyRef throwing() {
    test::UnitSpec spec;
    spec.values = {make_string("abc")};
    InstructionAssembler a;
    a.emit(OP_LOAD_VALUE, {0, 0}).emit(OP_PUSH, {0}).emit(OP_THROW);
    return build(a, spec);
  }

  // A top level that returns the Int 5.
  AnyRef returning_five() {
    InstructionAssembler a;
    a.emit(OP_LOAD_INT, {0, 5}).emit(OP_PUSH, {0}).emit(OP_RETURN, {1});
    return build(a);
  }
};

TEST_F(ScriptCallTest, HandsOutTheValueOrTheException) {
  const int frames = vm().frame_count();
  ScriptCall good(vm(), 1);
  good.invoke(returning_five());
  EXPECT_EQ(good.result(0).ivalue(), 5);
  EXPECT_TRUE(good.take_exception().is_null());
  EXPECT_EQ(vm().frame_count(), frames);

  ScriptCall bad(vm(), 1);
  bad.invoke(throwing());
  EXPECT_TRUE(bad.result(0).is_undefined());
  AnyRef thrown = bad.take_exception();
  ASSERT_TRUE(thrown.is(exception_class(ErrorKind::RuntimeError)));
  EXPECT_FALSE(vm().has_pending_exception());
  EXPECT_EQ(vm().frame_count(), frames);
}

TEST_F(ScriptCallTest, ACallLeftEarlyIsDroppedAndTheNextOneWorks) {
  const int frames = vm().frame_count();
  for (int i = 0; i < 100; ++i) {
    ScriptCall abandoned(vm(), 2);
    abandoned.arg(Any(i)).named_arg(make_interned("x"), Any(i));
    abandoned.invoke(throwing());
    // Leaves without asking for a result or finishing.
  }
  EXPECT_EQ(vm().frame_count(), frames);
  // The exception stays pending for a native caller to pass on.
  EXPECT_TRUE(vm().has_pending_exception());
  vm().take_exception();

  ScriptCall after(vm(), 1);
  after.invoke(returning_five());
  EXPECT_EQ(after.result(0).ivalue(), 5);
  after.finish();
  after.finish();  // a second finish does nothing
  EXPECT_EQ(vm().frame_count(), frames);
}

// Native code reaches a script only through the call object; the raw sequence
// it wraps stays inside the runtime.
TEST(ScriptCallSources, OnlyTheRuntimeUsesTheRawCallSequence) {
  const std::filesystem::path root(YMB_SOURCE_DIR);
  const std::filesystem::path runtime = root / "src/script/runtime";
  std::vector<std::string> offenders;
  for (const char* folder : {"src", "tests", "tools", "fuzz", "bench"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      if (entry.path().string().starts_with((runtime / "").string())) continue;
      if (entry.path().filename() == "ScriptCallTest.cpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (line.find("prepare_call") != std::string::npos || line.find("drop_call") != std::string::npos)
          offenders.push_back(entry.path().lexically_relative(root).string() + ":" + std::to_string(number));
      }
    }
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace moss
