// Calls from the game into scripts run under a jump budget: a script that
// never ends, even one whose handler throws back into its own try, ends
// with the runtime's error, reported as any script error, and the stage
// goes on.
#include <chrono>

#include "BindingWorldFixture.h"
#include "script/runtime/InstructionAssembler.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/Array.h"

namespace YMB {
namespace {

class ScriptCallBudgetTest : public Testing::BindingWorldFixture {
 protected:
  // A particle that moves to x = the frames it has run.
  static constexpr const char* kCounting = "_n = _n + 1; me.set_c_position_x(_n); return 1";

  // A compiled top level whose catch part starts before its try: every turn
  // throws a new Array (made an exception through its to_s, a call on a
  // nested interpreter loop) and catches it again.
  static moss::AnyRef CatchLoopCode() {
    // A first instruction: a catch position of 0 means none. (Not a line
    // instruction: compiled files carry those for the line table.)
    moss::test::InstructionAssembler a;
    a.emit(moss::OP_NOP)
        .label("again")
        .emit(moss::OP_MAKE_ARRAY, {0})
        .emit(moss::OP_TRY_BEGIN, {0})
        .emit(moss::OP_PUSH, {0})
        .emit(moss::OP_THROW)
        .label("end")
        .emit(moss::OP_THROW);
    moss::AnyRef value = moss::make_code();
    moss::Code* code = moss::as_code(value);
    moss::CodeTables& tables = code->tables();
    a.into(tables);
    moss::FunctionRecord top;
    top.kind = moss::FUNCTION_FUN;
    top.stack_size = 16;
    top.variable_count = 1;
    tables.functions.push_back(top);
    tables.handlers.push_back({a.offset_of("again"), a.offset_of("end"), a.offset_of("end")});
    moss::AnyRef identifiers = moss::make_array();
    moss::as_array(identifiers)->push_back(moss::make_interned("arg"));
    code->set_identifiers(identifiers);
    code->set_values(moss::make_array());
    code->bind_toplevel();
    return value;
  }

  static std::string Serialized(const moss::Any& code) {
    moss::AnyRef stream = moss::make_memory_stream();
    moss::CodeSerializer::serialize(code, stream);
    return std::string(static_cast<moss::MemoryStream*>(moss::as_stream(stream))->view());
  }
};

TEST_F(ScriptCallBudgetTest, ACompiledEnemyScriptThatNeverEndsIsReportedAndTheStageGoesOn) {
  folder.write("data/gen/enemy/Enemy_s007.mossc", Serialized(CatchLoopCode()));
  Script::ClearScriptCache();
  ParticleScript& neighbour = addParticle(kCounting, "_n: 0;");
  const auto start = std::chrono::steady_clock::now();
  world->createEnemyScript({.kind = kProbeKind, .at = {200, 100}}, moss::null_value(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_GE(logCount("step budget exhausted"), 1);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(neighbour.sprite.x, 3);
  EXPECT_EQ(moss::ScriptVM::current().branch_budget(), -1);
}

TEST_F(ScriptCallBudgetTest, ACallbackThatLoopsForGoodEndsEachFrameAndTheNextFrameRunsAfresh) {
  ParticleScript& looping = addParticle("_n = _n + 1; me.set_c_position_x(_n); while (true) {} return 1", "_n: 0;");
  ParticleScript& neighbour = addParticle(kCounting, "_n: 0;");
  frame();
  frame();
  // Ended on both frames: written once, then counted (written at the stage load).
  EXPECT_EQ(logCount("step budget exhausted"), 1);
  Script::ClearScriptCache();
  EXPECT_EQ(logCount("the same script error again 1 time: "), 1);
  EXPECT_EQ(looping.sprite.x, 2);
  EXPECT_EQ(neighbour.sprite.x, 2);
}

TEST_F(ScriptCallBudgetTest, ABudgetAlreadyRunningBoundsTheGamesCallsInstead) {
  moss::ScriptVM& vm = moss::ScriptVM::current();
  vm.set_branch_budget(3);
  run("n: 0; while (n < 2000) { n += 1 } return n");
  EXPECT_FALSE(error.is_true()) << text(error);
  EXPECT_GE(vm.branch_budget(), 0);
  run("while (true) {} return 1");
  EXPECT_NE(text(error).find("step budget exhausted"), std::string::npos) << text(error);
  vm.set_branch_budget(-1);
}

}  // namespace
}  // namespace YMB
