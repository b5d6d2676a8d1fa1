/*
 * Builds small classes at run time and checks how they store members, search their superclasses,
 * guard access, name their values and create instances. A member is stored under a primary and a
 * secondary key; a lookup tries the class itself, then its superclasses, and ends at Any, with a
 * cache in the environment that has to follow later changes. Operations that break a rule leave an
 * exception behind, which the tests fetch with take_error and compare with the expected message.
 * The fixture owns the classes, so the tests can work with plain pointers to them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "../CoreFixture.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/objects/ScriptInstance.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/Values.h"

namespace moss::test {
namespace {

// Creates classes and keeps a reference to each in held_, so the raw pointers handed out stay
// valid until TearDown.
class ClassTest : public CoreTest {
 public:
  Class* make_class(const char* name) {
    AnyRef c = AnyRef::adopt(new_object<Class>(make_string(name)), class_of_type<Class>());
    held_.push_back(c);
    return as_class(c);
  }
  Class* make_native_class(const char* name) {
    Class* c = make_class(name);
    c->set_flag(kClassNative);
    return c;
  }
  static AnyRef name(const char* text) { return make_interned(text); }

 protected:
  void TearDown() override {
    // The classes are released before the base fixture tears down. Left to the destructor of
    // held_, they would go only afterwards.
    held_.clear();
    CoreTest::TearDown();
  }
  std::vector<AnyRef> held_;
};

TEST_F(ClassTest, DefiningAPairTwiceRaisesAndKeepsTheFirst) {
  Class* foo = make_class("Foo");
  foo->define(name("bar"), Any(1));
  foo->define(name("bar"), Any(2));
  ErrorKind kind;
  EXPECT_EQ(take_error(&kind), message("MRE1011", {{"object", str("Foo")}, {"name", str("bar")}}));
  EXPECT_EQ(kind, ErrorKind::RedefinedError);
  EXPECT_EQ(Any(foo).member(name("bar")).ivalue(), 1);
  // The same name with Int as secondary key is a different pair, so this define succeeds beside
  // the first, whose secondary key is undefined.
  foo->define(name("bar"), Any(3), Any(class_of_type<Int>()), KIND_PUBLIC);
  EXPECT_EQ(take_error(), "");
  EXPECT_EQ(foo->own_member(name("bar"), Any(class_of_type<Int>())).ivalue(), 3);
}

TEST_F(ClassTest, SecondaryKeysWidenThroughSuperclassesAndAny) {
  Class* x = make_class("X");
  Class* y = make_class("Y");
  Class* z = make_class("Z");
  y->add_superclass(x);
  Class* foo = make_class("Foo");
  foo->define(name("op"), Any(7), Any(x), KIND_PUBLIC);
  foo->define(name("any_op"), Any(8), Any(class_of_type<Any>()), KIND_PUBLIC);
  // Y inherits X, so a member keyed by X also answers for Y, while the unrelated Z finds nothing.
  // A member keyed by Any answers for Z and Int alike, but not for an undefined secondary key,
  // which stands for no class at all.
  EXPECT_EQ(foo->find_member(name("op"), Any(y), true).ivalue(), 7);
  EXPECT_TRUE(foo->find_member(name("op"), Any(z), true).is_undefined());
  EXPECT_EQ(foo->find_member(name("any_op"), Any(z), true).ivalue(), 8);
  EXPECT_EQ(foo->find_member(name("any_op"), Any(class_of_type<Int>()), true).ivalue(), 8);
  EXPECT_TRUE(foo->find_member(name("any_op"), undefined_value(), true).is_undefined());
}

TEST_F(ClassTest, SuperclassesAreSearchedFromTheLastAdded) {
  Class* first = make_class("First");
  Class* second = make_class("Second");
  first->define(name("m"), Any(1));
  second->define(name("m"), Any(2));
  first->define(name("only_first"), Any(3));
  Class* c = make_class("C");
  c->add_superclass(first);
  c->add_superclass(second);
  // Adding a superclass again changes neither the count nor the order: Second stays the last one
  // added, so its m, with the value 2, still wins.
  c->add_superclass(first);
  EXPECT_EQ(c->superclasses().size(), 2u);
  EXPECT_EQ(Any(c).member(name("m")).ivalue(), 2);
  EXPECT_EQ(Any(c).member(name("only_first")).ivalue(), 3);
  // With the last argument false the superclasses are left out, and C defines no m itself.
  EXPECT_TRUE(Any(c).member(name("m"), undefined_value(), false).is_undefined());
  EXPECT_TRUE(c->is_inherited(class_of_type<Any>()));
  EXPECT_TRUE(c->is_inherited(first));
  EXPECT_FALSE(first->is_inherited(c));
  // Every value finally answers to the members of Any.
  EXPECT_FALSE(Any(c).member(name("op_add")).is_undefined());
}

TEST_F(ClassTest, InheritanceCyclesAreRefused) {
  Class* a = make_class("A");
  Class* b = make_class("B");
  Class* c = make_class("C");
  a->add_superclass(b);
  b->add_superclass(c);
  // A already reaches C through B, so this link would close a circle. It is dropped without being
  // added, as are a class inheriting itself and a superclass for Any, where the search of other
  // classes ends.
  c->add_superclass(a);
  EXPECT_TRUE(c->superclasses().empty());
  a->add_superclass(a);
  EXPECT_EQ(a->superclasses().size(), 1u);
  class_of_type<Any>()->add_superclass(a);
  EXPECT_TRUE(class_of_type<Any>()->superclasses().empty());
  // Looking up a missing name walks the whole chain, so with a circle in it this search could not
  // end.
  EXPECT_TRUE(Any(c).member(name("missing")).is_undefined());
}

TEST_F(ClassTest, InheritanceChecks) {
  struct Case {
    const char* what;
    std::function<void(ClassTest&)> run;
    std::string expected;
  };
  // The cases build their own classes, and reusing the name C is harmless because classes are told
  // apart by object, not by name. An empty expected text means that no exception may be pending.
  const Case cases[] = {
      {"final", [](ClassTest& t) {
         Class* f = t.make_class("Sealed");
         f->set_flag(kClassFinal);
         t.make_class("C")->inherit_checked(f);
       }, message("MRE1028", {{"name", str("Sealed")}})},
      {"second native", [](ClassTest& t) {
         Class* c = t.make_class("C");
         c->inherit_checked(t.make_native_class("N1"));
         c->inherit_checked(t.make_native_class("N2"));
       }, message("MRE1019")},
      {"singleton superclass", [](ClassTest& t) {
         Class* s = t.make_class("S");
         s->make_singleton();
         t.make_class("C")->inherit_checked(s);
       }, message("MRE1031")},
      {"script inherits native", [](ClassTest& t) {
         // The plain inherit refuses a native superclass for a script class, whereas the case
         // above hands native classes to inherit_checked.
         t.make_class("C")->inherit(t.make_native_class("Native"));
       }, message("MRE1029", {{"name", str("Native")}})},
      {"plain inherit", [](ClassTest& t) { t.make_class("C")->inherit(t.make_class("P")); }, ""},
  };
  for (const Case& c : cases) {
    c.run(*this);
    // The start value differs from the expected RuntimeError, so the check below cannot pass on a
    // kind that was never filled in.
    ErrorKind kind = ErrorKind::StandardError;
    EXPECT_EQ(take_error(&kind), c.expected) << c.what;
    if (!c.expected.empty()) {
      EXPECT_EQ(kind, ErrorKind::RuntimeError) << c.what;
    }
  }
}

TEST_F(ClassTest, AccessibilityChecks) {
  Class* target = make_class("Target");
  Class* sub = make_class("Sub");
  sub->add_superclass(target);
  Class* other = make_class("Other");
  AnyRef target_self = AnyRef::adopt(new_object<Base>(), target);
  AnyRef sub_self = AnyRef::adopt(new_object<Base>(), sub);
  AnyRef other_self = AnyRef::adopt(new_object<Base>(), other);
  AnyRef key = name("secret");
  struct Case {
    int accessibility;
    Any self;
    bool allowed;
    const char* word;
  };
  // Private members are open to an instance of Target itself but not to one of its subclass Sub.
  // Protected members are open to the subclass as well, and closed to the unrelated Other.
  const Case cases[] = {
      {KIND_PUBLIC, other_self, true, ""},         {KIND_PRIVATE, target_self, true, ""},
      {KIND_PRIVATE, sub_self, false, "private"},   {KIND_PROTECTED, sub_self, true, ""},
      {KIND_PROTECTED, other_self, false, "protected"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_accessibility(target, key, undefined_value(), c.accessibility, c.self), c.allowed) << c.word;
    ErrorKind kind = ErrorKind::StandardError;
    std::string raised = take_error(&kind);
    if (c.allowed) {
      EXPECT_EQ(raised, "");
    } else {
      // The message carries the class, both keys and the word for the accessibility, so a refused
      // call can be traced to the exact member.
      EXPECT_EQ(raised, message("MRE1017", {{"object", str("Target")},
                                             {"primary_key", key},
                                             {"secondary_key", undefined_value()},
                                             {"accessibility", str(c.word)}}));
      EXPECT_EQ(kind, ErrorKind::AccessibilityError);
    }
  }
}

int bar_function(int a) { return a; }

TEST_F(ClassTest, ObjectNamesComeFromOwners) {
  Class* foo = make_class("Foo");
  NativeMethod* plain = define_native(*foo, "bar", &bar_function);
  auto fn = &bar_function;
  // The descriptor is chosen by the type of the function pointer, while the function itself is
  // passed as the bytes of fn. Both must come from the same variable, or the adapter would read
  // the bytes as another type.
  NativeMethod* typed = foo->define_native_method(name("bar"), native_descriptor<adapter::Free<decltype(fn)>>(), &fn,
                                                  sizeof fn, Any(class_of_type<Int>()));
  // The name is put together from the owner's name and the key the member is stored under. A
  // secondary key that is a class is added after a # sign.
  EXPECT_EQ(text(Any(plain).object_name()), "Foo::bar");
  EXPECT_EQ(text(Any(typed).object_name()), "Foo::bar#Int");
  AnyRef instance = AnyRef::adopt(new_object<Base>(), foo);
  EXPECT_EQ(text(instance.object_name()), "(instance of Foo)");
  EXPECT_EQ(text(Any(foo).object_name()), "Foo");
  EXPECT_EQ(text(Any(class_of_type<Int>()).object_name()), "Int");
  EXPECT_EQ(text(Any(false).object_name()), "false");
  EXPECT_EQ(text(Any(true).object_name()), "true");
  EXPECT_EQ(text(Any(2.5f).object_name()), "2.5");
  // An unnamed class without code.
  EXPECT_EQ(text(Any(make_class("")).object_name()), "?");
}

// An object with members that is no class: one variable, named in its table.
struct Holder final : Frame {
  Holder() : Frame(null_value(), null_value(), nullptr) {}
  int variable_count() const override { return 1; }
  // The index can be ignored because variable_count answers 1.
  const Any& variable(int) const override { return held; }
  // The base class knows nothing of held, so the override has to pass the visit on to it as well;
  // otherwise that reference would be missed.
  void visit_members(int delta) override {
    Frame::visit_members(delta);
    held.visit(delta);
  }
  AnyRef held;
};

// The owner is asked whatever kind of object it is: a value one of its
// members holds is named by that member, and listed by it.
TEST_F(ClassTest, AnOwnerThatIsNoClassNamesTheMemberThatHoldsTheValue) {
  AnyRef holder_value = AnyRef::adopt(new_object<Holder>(), make_class("Keeper"));
  auto* holder = static_cast<Holder*>(holder_value.base());
  // The table entry ties the name "kept" to variable 0, the one that answers held. The table holds
  // no value itself.
  holder->ensure_member_table().add(name("kept"), undefined_value(), 0, KIND_PUBLIC);
  auto fn = &bar_function;
  AnyRef method = make_native_method(native_descriptor<adapter::Free<decltype(fn)>>(), &fn, sizeof fn);
  // Setting the owner does not yet give the method a name from it; the name depends on the owner
  // also holding the method when it is asked, as the last check shows by emptying held.
  method.set_owner(holder_value);
  ASSERT_TRUE(raw_equal(method.owner(), holder_value));
  holder->held = method;
  EXPECT_EQ(text(method.object_name()), "(instance of Keeper)::kept");
  AnyRef list = method.object_name_list();
  ASSERT_NE(as_array(list), nullptr);
  ASSERT_EQ(as_array(list)->size(), 1);
  // An entry of the list is itself a group of values, with the primary key first.
  EXPECT_EQ(text(as_values(as_array(list)->at(0))->at(0)), "kept");
  // Held by none of its members, the value keeps its own name.
  holder->held = null_value();
  EXPECT_NE(text(method.object_name()), "(instance of Keeper)::kept");
}

TEST_F(ClassTest, SingletonsAreTheirOwnClassAndInheritClass) {
  Class* s = make_class("Single");
  s->make_singleton();
  EXPECT_TRUE(s->is_singleton());
  // An ordinary class has Class as its class; a singleton answers itself, so its own members serve
  // as those of its single object. Inheriting Class keeps the members of classes reachable.
  EXPECT_EQ(s->get_class(), s);
  EXPECT_TRUE(s->is_inherited(class_of_type<Class>()));
}

TEST_F(ClassTest, MissingInstanceVariablesRaise) {
  ClassRecord record;
  record.instance_variable_count = 2;
  ClassRecord unknown;
  unknown.instance_variable_count = 1;
  Class* c = make_class("WithVars");
  // The scope tells how many variables an instance needs, so it has to be set before the call that
  // creates one.
  c->set_scope(&record);
  AnyRef instance = Any(c).call();
  ASSERT_TRUE(instance.is_object());
  EXPECT_EQ(instance.base()->get_class(), c);
  InstanceVariables* vars = instance.base()->instance_variables();
  // Variables are found by their record and an index. Known ones start as null, while a record the
  // class does not have gives undefined and raises, so the two results must not be treated alike.
  EXPECT_TRUE(vars->variable(&record, 0).is_null());
  EXPECT_TRUE(vars->variable(&record, 1).is_null());
  EXPECT_EQ(take_error(), "");
  EXPECT_TRUE(vars->variable(&unknown, 0).is_undefined());
  ErrorKind kind;
  EXPECT_EQ(take_error(&kind), message("MRE1003"));
  EXPECT_EQ(kind, ErrorKind::InstanceVariableError);
}

// These references are global so that the plain function below can fill them for the test to
// compare.
AnyRef initialize_self;
AnyRef initialize_argument;
void record_initialize(const Any& self, const Any& argument) {
  initialize_self = self;
  initialize_argument = argument;
}

TEST_F(ClassTest, CallingAScriptClassRunsInitializeAndAnswersTheInstance) {
  Class* c = make_class("Made");
  AnyRef plain = Any(c).call();
  EXPECT_EQ(plain.base()->get_class(), c);
  // As a value method the function receives self and the argument as they are, without conversion.
  // Its lack of a result does not matter: calling the class answers the new instance.
  define_native_value_method(*c, "initialize", &record_initialize);
  AnyRef instance = Any(c).call(Any(42));
  EXPECT_EQ(take_error(), "");
  ASSERT_TRUE(instance.is_object());
  EXPECT_TRUE(raw_equal(initialize_self, instance));
  EXPECT_EQ(initialize_argument.ivalue(), 42);
  // Globals outlive the fixture, so the values are let go here, before TearDown.
  initialize_self = initialize_argument = null_value();
}

TEST_F(ClassTest, NativeClassesWithoutConstructorCannotBeCalled) {
  Class* n = make_native_class("NoCtor");
  // A script class without initialize still gives an instance, but a native class needs a
  // constructor and raises without one.
  AnyRef result = Any(n).call();
  EXPECT_EQ(take_error(), message("MRE1013", {{"object", str("NoCtor")}}));
}

TEST_F(ClassTest, OverwriteInvalidatesTheMemberCache) {
  Class* c = make_class("Cached");
  c->define(name("v"), Any(1));
  EXPECT_EQ(Any(c).member(name("v")).ivalue(), 1);
  // The repeated lookup gives the cache a chance to answer, so the overwrite that follows is
  // tested against an entry already in use.
  EXPECT_EQ(Any(c).member(name("v")).ivalue(), 1);
  c->overwrite_member(name("v"), Any(2));
  EXPECT_EQ(Any(c).member(name("v")).ivalue(), 2);
}

TEST_F(ClassTest, MemberCacheServesALoopOfLookupsWithoutMissesOnceWarm) {
  Class* c = make_class("Warm");
  // Short names live inside the value: their keys differ in a byte or two.
  const char* names[] = {"x", "y", "vx", "vy", "hp", "frame", "set_x", "set_y"};
  for (int i = 0; i < 8; ++i) c->define(name(names[i]), Any(i));
  const MemberCache& cache = environment()->member_cache;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Any(c).member(name(names[i])).ivalue(), i);
  // The reference above follows the live cache, so the count is copied here, after one round has
  // filled it. The 24 lookups that follow must not add a miss.
  const std::uint32_t misses = cache.misses();
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Any(c).member(name(names[i])).ivalue(), i);
  EXPECT_EQ(cache.misses(), misses);
}

TEST_F(ClassTest, MemberCacheAnswersRightWhileFullSetsEvict) {
  Class* c = make_class("Crowded");
  for (int i = 0; i < 600; ++i) c->define(name(("m" + std::to_string(i)).c_str()), Any(i));
  // The first round asks for all 600 members and the second for 300 of them, since the step is 1 +
  // round. Entries pushed out in between must be found again with their right values.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 600; i += 1 + round) EXPECT_EQ(Any(c).member(name(("m" + std::to_string(i)).c_str())).ivalue(), i);
  c->overwrite_member(name("m7"), Any(-7));
  EXPECT_EQ(Any(c).member(name("m7")).ivalue(), -7);
}

TEST_F(ClassTest, AncestorsAreDepthFirstEndingInAny) {
  Class* a = make_class("A");
  Class* b = make_class("B");
  Class* c = make_class("C");
  b->add_superclass(a);
  c->add_superclass(b);
  AnyRef list = c->ancestors();
  std::string names;
  for (int i = 0; i < as_array(list)->size(); ++i) names += text(as_array(list)->at(i).object_name()) + ";";
  // Each superclass brings its own ancestors, Any included; repeats stay.
  EXPECT_EQ(names, "B;A;Any;Any;Any;");
  // Any answers null here and not an empty array, so callers must check before reading a size.
  EXPECT_TRUE(class_of_type<Any>()->ancestors().is_null());
}

TEST_F(ClassTest, ReloadCarriesVariablesOverByName) {
  // Covered without code objects: members merge and classes keep instances.
  Class* old_version = make_class("Reloaded");
  old_version->define(name("keep"), Any(1));
  Class* new_version = make_class("Reloaded");
  new_version->define(name("keep"), Any(2));
  new_version->define(name("added"), Any(3));
  Class* extra = make_class("Extra");
  new_version->add_superclass(extra);
  AnyRef instance = Any(old_version).call();
  // The old class is changed in place and not replaced, so existing instances keep their class
  // pointer and see the new members. Its superclasses come over too, and a name present in both
  // takes the new value, 2 instead of 1.
  old_version->overwrite(new_version);
  EXPECT_EQ(Any(old_version).member(name("keep")).ivalue(), 2);
  EXPECT_EQ(Any(old_version).member(name("added")).ivalue(), 3);
  EXPECT_TRUE(old_version->is_inherited(extra));
  EXPECT_EQ(instance.base()->get_class(), old_version);
}

}  // namespace
}  // namespace moss::test
