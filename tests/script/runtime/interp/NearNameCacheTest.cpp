// The undefined-variable name search answers from its cache only while the
// answer would still be the same: a member defined anywhere, or another unit,
// asks the search again.
#include <gtest/gtest.h>

#include "../InterpreterFixture.h"
#include "script/runtime/interp/NearNameCache.h"

namespace moss::test {
namespace {

class NearNameCacheTest : public InterpreterTest {
 protected:
  // A unit whose top level has the variables "arg" and `local`.
  AnyRef unitWithLocal(const std::string& local) {
    UnitSpec spec;
    id(spec, "arg");
    id(spec, local);
    spec.toplevel_variables = 2;
    InstructionAssembler a;
    a.emit(OP_RETURN, {0});
    return build(a, spec);
  }
  std::string nearest(const AnyRef& code, const char* missing) {
    AnyRef pick = cached_near_member(*as_code(code), make_interned(missing));
    return pick.is_string() ? text(pick) : std::string("<none>");
  }
  std::string searched(const AnyRef& code, const char* missing) {
    AnyRef pick = as_code(code)->find_near_member(make_interned(missing));
    return pick.is_string() ? text(pick) : std::string("<none>");
  }
};

TEST_F(NearNameCacheTest, RepeatedQuestionsGiveTheSearchesAnswer) {
  AnyRef code = unitWithLocal("velocity_x");
  EXPECT_EQ(nearest(code, "velocity_z"), "velocity_x");
  EXPECT_EQ(nearest(code, "velocity_z"), "velocity_x");
  EXPECT_EQ(nearest(code, "velocity_z"), searched(code, "velocity_z"));
  EXPECT_EQ(nearest(code, "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"),
            searched(code, "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"));
}

TEST_F(NearNameCacheTest, AMemberDefinedLaterIsFound) {
  AnyRef code = unitWithLocal("velocity_x");
  EXPECT_EQ(nearest(code, "velocity_z"), "velocity_x");
  // Nearer than the local variable, and members are searched first.
  as_code(code)->define(make_interned("velocity_"), Any(1));
  EXPECT_EQ(nearest(code, "velocity_z"), "velocity_");
}

TEST_F(NearNameCacheTest, EachUnitGetsItsOwnAnswer) {
  AnyRef first = unitWithLocal("counter_a");
  AnyRef second = unitWithLocal("counter_b");
  EXPECT_EQ(nearest(first, "counter_"), "counter_a");
  EXPECT_EQ(nearest(second, "counter_"), "counter_b");
  EXPECT_EQ(nearest(first, "counter_"), "counter_a");
}

TEST_F(NearNameCacheTest, TwoLikeUnitsKeepTheirOwnMembersApart) {
  AnyRef first = unitWithLocal("counter_a");
  AnyRef second = unitWithLocal("counter_a");
  as_code(first)->define(make_interned("counter_"), Any(1));
  EXPECT_EQ(nearest(first, "counter_x"), "counter_");
  EXPECT_EQ(nearest(second, "counter_x"), "counter_a");
}

TEST_F(NearNameCacheTest, AUnitWhoseNamesChangedInPlaceIsAskedAgain) {
  // As a new unit made where a freed one was: same address, other names.
  AnyRef code = unitWithLocal("counter_a");
  EXPECT_EQ(nearest(code, "counter_"), "counter_a");
  AnyRef ids = make_array();
  for (const char* name : {"arg", "counter_b", "toplevel"}) as_array(ids)->push_back(make_interned(name));
  as_code(code)->set_identifiers(ids);
  EXPECT_EQ(nearest(code, "counter_"), "counter_b");
}

TEST_F(NearNameCacheTest, AnswersDoNotOutliveTheirEnvironment) {
  AnyRef code = unitWithLocal("counter_a");
  EXPECT_EQ(nearest(code, "counter_"), "counter_a");
  code = null_value();
  code_refs_.clear();
  uninitialize_environment();
  initialize_environment();
  AnyRef again = unitWithLocal("counter_c");
  EXPECT_EQ(nearest(again, "counter_"), "counter_c");
}

}  // namespace
}  // namespace moss::test
