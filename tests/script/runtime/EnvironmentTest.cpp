/*
 * Checks what a script environment offers once it is initialized: native classes that bind lazily,
 * the linked well-known objects, the value table and the message catalogue. The binders and value
 * symbols are set up during static initialization, before a test creates an environment, and the
 * tests then observe what the environment makes of them. Binder runs are counted in globals shared
 * by the whole program, so a test that reads the counts resets them first. Member lookups go
 * through interned names, and script errors are read back as text with take_error.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/Map.h"

namespace moss::test {
namespace {

struct BoundType;
int binder_a_runs = 0;
int binder_0_runs = 0;

class CountingBinderA : public BindBase {
 public:
  void bind(Class&) override { ++binder_a_runs; }
};
class CountingBinder0 : public BindBase {
 public:
  void bind(Class& c) override {
    ++binder_0_runs;
    c.define("bound_member", Any(11));
  }
};
CountingBinderA binder_a;
CountingBinder0 binder_0;
// The initializer of this constant is what performs the registration, as a side effect. The two
// binders go into separate slots of the same class symbol, so the second call adds to the first
// instead of replacing it; the binding test relies on both having run.
const bool bound_type_registered = [] {
  class_symbol<BoundType>().set_binder(&binder_a, BINDER_A, "BoundType");
  class_symbol<BoundType>().set_binder(&binder_0, BINDER_0, "BoundType");
  return true;
}();

AnyRef creator() { return make_string("created value"); }
// The symbol gets the function rather than a finished string because it is constructed during
// static initialization, when there is no environment yet to make a string in.
ValueSymbol with_creator(&creator);
ValueSymbol without_creator(nullptr);

class EnvironmentTest : public CoreTest {};

// A plain TEST without the CoreTest fixture, because the first assertion needs a state with no
// environment. The test leaves that state behind again for whatever runs next.
TEST(EnvironmentLifecycle, UninitializingWithoutAnEnvironmentDoesNothing) {
  ASSERT_EQ(environment(), nullptr);
  uninitialize_environment();
  EXPECT_EQ(environment(), nullptr);
  initialize_environment();
  EXPECT_NE(environment(), nullptr);
  uninitialize_environment();
  EXPECT_EQ(environment(), nullptr);
}

TEST_F(EnvironmentTest, NativeClassesExistEmptyAndBindOnFirstUse) {
  (void)bound_type_registered;
  binder_a_runs = binder_0_runs = 0;
  Class* c = class_of_type<BoundType>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->is_native());
  // Looking the class up has not bound it yet. The first member lookup below runs both binders,
  // and 11 is found because binder_0 defines bound_member during that same lookup.
  EXPECT_EQ(binder_0_runs, 0);
  EXPECT_EQ(Any(c).member(make_interned("bound_member")).ivalue(), 11);
  EXPECT_EQ(binder_a_runs, 1);
  EXPECT_EQ(binder_0_runs, 1);
  // A name that stays unknown after binding gives undefined, and the failed lookup must not run
  // the binders a second time.
  EXPECT_TRUE(Any(c).member(make_interned("missing")).is_undefined());
  EXPECT_EQ(binder_0_runs, 1);
  EXPECT_EQ(text(Any(c).object_name()), "BoundType");
}

TEST_F(EnvironmentTest, CppAnswersRegisteredNamesWithoutReplacingScriptOnes) {
  // Map is also a registered native class, so this definition competes with the registered name.
  // The lookup must give 5, while Array, which is not defined here, still resolves to its class.
  as_class(cpp())->define("Map", Any(5));
  EXPECT_TRUE(raw_equal(Any(cpp()).member(make_interned("Array")), Any(class_of_type<Array>())));
  EXPECT_EQ(Any(cpp()).member(make_interned("Map")).ivalue(), 5);
  EXPECT_TRUE(raw_equal(Any(cpp()).member(make_interned("BoundType")), Any(class_of_type<BoundType>())));
  EXPECT_EQ(take_error(), "");
}

TEST_F(EnvironmentTest, WellKnownObjectsAreLinked) {
  EXPECT_TRUE(as_class(builtin())->is_singleton());
  EXPECT_TRUE(raw_equal(Any(builtin()).member(make_interned("cpp")), cpp()));
  EXPECT_TRUE(raw_equal(Any(builtin()).member(make_interned("global")), global()));
  EXPECT_TRUE(raw_equal(lib_object().member(make_interned("builtin")), builtin()));
  EXPECT_EQ(as_class(cpp())->owner_rank(), 100);
  // Defining a global twice replaces it.
  as_class(global())->define("g", Any(1));
  as_class(global())->define("g", Any(2));
  EXPECT_EQ(take_error(), "");
  EXPECT_EQ(Any(global()).member(make_interned("g")).ivalue(), 2);
  EXPECT_TRUE(raw_equal(operator_name(OP_NAME_IN), make_interned("op_in")));
}

TEST_F(EnvironmentTest, ValueTableHoldsCreatedValuesAndNullWithoutCreator) {
  EXPECT_EQ(text(value_of_symbol(with_creator)), "created value");
  EXPECT_TRUE(value_of_symbol(without_creator).is_null());
}

TEST_F(EnvironmentTest, CatalogueTextsAreShiftJis) {
  AnyRef text_value = as_map(text_map())->find_value(make_string("MRE1020"));
  // "配列の範囲外アクセスです。"
  EXPECT_EQ(text(text_value),
            "\x94\x7a\x97\xf1\x82\xcc\x94\xcd\x88\xcd\x8a\x4f\x83\x41\x83\x4e\x83\x5a\x83\x58\x82\xc5\x82\xb7\x81\x42");
  // The keys are not contiguous: MRE1022 is absent although the catalogue runs on to MRE1033. An
  // absent key reads as undefined, not null.
  EXPECT_TRUE(as_map(text_map())->find_value(make_string("MRE1022")).is_undefined());
  EXPECT_EQ(message_catalogue_size(), 58);
  EXPECT_STREQ(message_catalogue()[0].key, "MCE1001");
  EXPECT_STREQ(message_catalogue()[57].key, "MRE1033");
}

TEST_F(EnvironmentTest, MessagesFillNamedPlaceholders) {
  EXPECT_EQ(format_message("a %% b", {}), "a % b");
  // The conversion decides the form: d cuts 2.7 down to 2, and s writes the boolean as a word.
  EXPECT_EQ(format_message("n=%(n)d s=%(s)s", {{"n", Any(2.7f)}, {"s", Any(true)}}), "n=2 s=true");
  EXPECT_EQ(format_message("%(missing)s", {}), "undefined");
  // Text around the marks, a mark without its name or conversion, a lone sign.
  EXPECT_EQ(format_message("ab %(n)d cd%%ef %(n)s", {{"n", Any(4)}}), "ab 4 cd%ef 4");
  // An unfinished mark is copied through unchanged, even though a value for n was supplied.
  EXPECT_EQ(format_message("x %(n", {{"n", Any(4)}}), "x %(n");
  EXPECT_EQ(format_message("x %(n)", {{"n", Any(4)}}), "x %(n)");
  EXPECT_EQ(format_message("50% off%", {}), "50% off%");
  EXPECT_EQ(format_message("", {}), "");
  // MCE1017 shows one percent sign.
  std::string shown = message("MCE1017");
  EXPECT_EQ(shown.find("%%"), std::string::npos);
  EXPECT_NE(shown.find('%'), std::string::npos);
  // A key the table lacks shows the key and its arguments.
  EXPECT_EQ(message("MRE9999", {{"name", str("x")}, {"no", Any(3)}}), "MRE9999(name:x, no:3)");
  EXPECT_EQ(message("MRE9999"), "MRE9999()");
  // Emptying the live map makes even a catalogue key fall back to the bare form, which shows that
  // message reads the map and not the static catalogue.
  as_map(text_map())->clear();
  EXPECT_EQ(message("MRE1033"), "MRE1033()");
}

}  // namespace
}  // namespace moss::test
