/*
 * Binds C++ functions and member functions to a class and checks what happens between a script
 * call and the native code. In the general call, arguments are pushed to the VM, counted, matched
 * by position or name, filled from defaults, checked against classes and converted before the
 * function runs. Two shorter ways, value_of and call_direct, skip that work; when they cannot
 * serve a call they answer false, leave the output alone and raise nothing, so the caller can fall
 * back to the general call. The native functions record what they received in globals, where the
 * tests read it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "../CoreFixture.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"

namespace moss::test {
namespace {

// The last arguments add_two received, so a test can tell which parameter got which value when the
// sum alone would not show it.
int last_a = 0;
int last_b = 0;
int add_two(int a, int b) {
  last_a = a;
  last_b = b;
  return a + b;
}
int no_parameters() { return 7; }
// Starts at a value no call can record, so a count of 0 proves that the function ran.
int count_arguments_seen = -1;

// A native object whose methods cover three shapes: one with a parameter and no result, one with a
// result and no parameter, and one that reads its arguments from the VM itself.
struct Counter : Base {
  int count = 0;
  void bump(int by) { count += by; }
  int get() const { return count; }
  void count_args(VMInterface& vm) {
    count_arguments_seen = vm.ordered_arg_count();
    vm.return_void();
  }
};

std::int8_t low_byte(int v) { return static_cast<std::int8_t>(v); }
std::int16_t low_short(int v) { return static_cast<std::int16_t>(v); }
std::uint16_t low_ushort(int v) { return static_cast<std::uint16_t>(v); }
bool is_positive(int v) { return v > 0; }
float halve(float v) { return v / 2; }
// The narrowing happens on the way in here, while the functions above narrow their result.
int narrow_param(std::int8_t v) { return v; }

class NativeTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The class under test is created anew for each test, so natives defined in one do not show up
    // in another.
    holder_ = AnyRef::adopt(new_object<Class>(make_string("Natives")), class_of_type<Class>());
  }
  void TearDown() override {
    // Released before the base fixture tears down, not afterwards with the other fields.
    holder_ = null_value();
    CoreTest::TearDown();
  }
  Class& holder() { return *as_class(holder_); }

  // Calls a member of the holder class with self and ordinal arguments.
  AnyRef call(const char* name, const Any& self, std::initializer_list<Any> args,
              std::initializer_list<std::pair<const char*, Any>> named = {}) {
    // The member is taken from the holder's own table with an undefined secondary key, whatever
    // self is. This lets a test pair a native with a self of the wrong class.
    AnyRef method = holder().own_member(make_interned(name), undefined_value());
    // The call asks for one result. Ordered arguments go in first, then the named ones, and invoke
    // works on what was pushed.
    vm().setup_call(1, self);
    for (const Any& a : args) vm().push_arg(a);
    for (const auto& n : named) vm().push_named_arg(make_interned(n.first), n.second);
    method.invoke(vm());
    // The result is moved into a reference before cleanup_call ends the call it belongs to.
    AnyRef result = vm().result(0);
    vm().cleanup_call();
    return result;
  }

  AnyRef holder_;
};

TEST_F(NativeTest, ArgumentCountsAreChecked) {
  define_native(holder(), "add", &add_two);
  define_native(holder(), "none", &no_parameters);
  call("add", null_value(), {Any(1)});
  ErrorKind kind;
  // Without defaults the minimum and maximum are both 2, and the value reported is the count
  // given, here 1. A function without parameters has a message of its own below.
  EXPECT_EQ(take_error(&kind), message("MRE1006", {{"object", str("Natives::add")},
                                                   {"min", Any(2)},
                                                   {"max", Any(2)},
                                                   {"value", Any(1)}}));
  EXPECT_EQ(kind, ErrorKind::ArgumentError);
  call("none", null_value(), {Any(1)});
  EXPECT_EQ(take_error(), message("MRE1007", {{"object", str("Natives::none")}, {"value", Any(1)}}));
  EXPECT_EQ(call("none", null_value(), {}).ivalue(), 7);
  EXPECT_EQ(call("add", null_value(), {Any(2), Any(3)}).ivalue(), 5);
  // A required parameter given by name alone does not count.
  call("add", null_value(), {Any(1)}, {{"b", Any(2)}});
  EXPECT_NE(take_error(), "");
}

TEST_F(NativeTest, DefaultsAndNamedArguments) {
  // Parameters are numbered from 1, so this gives b the default 5 and leaves a required: a call
  // with 1 answers 6. The same argument with b named as 7 answers 8.
  define_native(holder(), "add", &add_two)->param(2, "b", Any(5));
  EXPECT_EQ(call("add", null_value(), {Any(1)}).ivalue(), 6);
  EXPECT_EQ(last_b, 5);
  EXPECT_EQ(call("add", null_value(), {Any(1)}, {{"b", Any(7)}}).ivalue(), 8);
  EXPECT_EQ(last_b, 7);
  // Named arguments that match nothing leave the default.
  EXPECT_EQ(call("add", null_value(), {Any(1)}, {{"c", Any(9)}}).ivalue(), 6);
  // Both parameters by name when both are optional.
  define_native(holder(), "both", &add_two)->param(1, "a", Any(0))->param(2, "b", Any(0));
  // Names decide the parameter, not the order they are given in: b comes first in the call, yet
  // last_a is 4 and last_b is 3.
  EXPECT_EQ(call("both", null_value(), {}, {{"b", Any(3)}, {"a", Any(4)}}).ivalue(), 7);
  EXPECT_EQ(last_a, 4);
  EXPECT_EQ(last_b, 3);
  EXPECT_EQ(take_error(), "");
}

TEST_F(NativeTest, ArgumentClassesAreChecked) {
  auto fn = &add_two;
  // The class list begins with self, where void means no check; then the first argument must be an
  // Int and the second may be anything.
  const NativeDescriptor& typed = native_descriptor<adapter::Free<decltype(fn)>, void, Int, Any>();
  holder().define_native_method(make_interned("typed"), typed, &fn, sizeof fn);
  // The text passes the check against Any and is converted to 0, so the sum is 1.
  EXPECT_EQ(call("typed", null_value(), {Any(1), str("anything")}).ivalue(), 1);
  // A class named in the descriptor is enforced before conversion: 1.5 is refused here, although
  // an unchecked int parameter would take it and cut it to 1.
  call("typed", null_value(), {Any(1.5f), Any(1)});
  ErrorKind kind;
  EXPECT_EQ(take_error(&kind), message("MRE1001", {{"object", str("Natives::typed")},
                                                   {"no", Any(1)},
                                                   {"required", Any(class_of_type<Int>())},
                                                   {"type", Any(class_of_type<Float>())}}));
  EXPECT_EQ(kind, ErrorKind::ArgumentError);
}

TEST_F(NativeTest, VariableArgumentsAcceptAnyCount) {
  auto fn = &Counter::count_args;
  // The argument true marks the native as taking variable arguments, which switches off the check
  // against a fixed count.
  const NativeDescriptor& varargs = native_descriptor<adapter::VMMethod<decltype(fn)>>(true);
  holder().define_native_method(make_interned("varargs"), varargs, &fn, sizeof fn);
  AnyRef counter = AnyRef::adopt(new_object<Counter>(), class_of_type<Counter>());
  // The counts all differ, so a value left over from the previous round cannot pass for the
  // current one.
  for (int n : {0, 3, 255}) {
    vm().setup_call(0, counter);
    for (int i = 0; i < n; ++i) vm().push_arg(Any(i));
    holder().own_member(make_interned("varargs"), undefined_value()).invoke(vm());
    vm().cleanup_call();
    EXPECT_EQ(count_arguments_seen, n);
  }
  EXPECT_EQ(take_error(), "");
}

TEST_F(NativeTest, MemberFunctionsRunOnTheSelfObjectOfTheirClass) {
  define_native(holder(), "bump", &Counter::bump);
  define_native(holder(), "get", &Counter::get);
  AnyRef counter = AnyRef::adopt(new_object<Counter>(), class_of_type<Counter>());
  call("bump", counter, {Any(3)});
  // The fraction is cut off, so 3 and 2.9 add up to 5.
  call("bump", counter, {Any(2.9f)});
  EXPECT_EQ(call("get", counter, {}).ivalue(), 5);
  call("bump", Any(1), {Any(1)});
  // Self is reported as number 0, while ordinary arguments count from 1.
  EXPECT_EQ(take_error(), message("MRE1001", {{"object", str("Natives::bump")},
                                              {"no", Any(0)},
                                              {"required", Any(class_of_type<Counter>())},
                                              {"type", Any(class_of_type<Int>())}}));
}

// A getter may answer its value directly (the interpreter reads it like a
// field); a receiver of the wrong class, a native with parameters or one
// without a direct answer leave it to the general call.
void counter_value(const NativeCall& call, Any& out) { out = Any(static_cast<Counter*>(call.self.base())->count * 10); }

TEST_F(NativeTest, GettersMayAnswerTheirValueDirectly) {
  NativeMethod* get = define_native(holder(), "get", &Counter::get);
  NativeMethod* bump = define_native(holder(), "bump", &Counter::bump);
  ASSERT_NE(get, nullptr);
  ASSERT_NE(bump, nullptr);
  AnyRef counter = AnyRef::adopt(new_object<Counter>(), class_of_type<Counter>());
  static_cast<Counter*>(counter.base())->count = 4;
  // The -1 is a marker: finding it again after a refusal shows that the output was not touched.
  Any out(-1);
  EXPECT_FALSE(get->value_of(counter, out));  // no direct answer yet
  EXPECT_EQ(out.ivalue(), -1);
  // The thunk answers ten times the count, so 40 proves that the value came from it and not from
  // Counter::get, which would give 4.
  get->set_value_thunk(&counter_value);
  ASSERT_TRUE(get->value_of(counter, out));
  EXPECT_EQ(out.ivalue(), 40);
  // The self must be checked before the thunk runs, because the thunk casts it to Counter without
  // looking.
  EXPECT_FALSE(get->value_of(Any(1), out));  // the general call raises MRE1001
  EXPECT_EQ(take_error(), "");
  bump->set_value_thunk(&counter_value);  // natives with parameters keep the call
  EXPECT_FALSE(bump->value_of(counter, out));
}

// A plain native may be called straight from the registers once allowed;
// until then, and for any call whose arguments or self do not fit exactly,
// it is left to the general call, which binds defaults and raises.
TEST_F(NativeTest, AllowedNativesMayBeCalledDirectly) {
  NativeMethod* bump = define_native(holder(), "bump", &Counter::bump);
  NativeMethod* get = define_native(holder(), "get", &Counter::get);
  NativeMethod* add = define_native(holder(), "add", &add_two);
  // This native takes the VM and reads its arguments from the call set up there. A direct call
  // sets up none, so it is refused even after being allowed.
  auto reads_arguments = &Counter::count_args;
  NativeMethod* raw = holder().define_native_method(
      "count_args", native_descriptor<adapter::VMMethod<decltype(reads_arguments)>>(), &reads_arguments,
      sizeof reads_arguments);
  ASSERT_TRUE(bump && get && add && raw);
  AnyRef counter = AnyRef::adopt(new_object<Counter>(), class_of_type<Counter>());
  const Any two[] = {Any(2), Any(5)};
  Any out(-1);
  EXPECT_FALSE(bump->call_direct(counter, two, 1, out));  // not allowed yet
  // The method is handed back, and null passes through, so the permission can be wrapped around a
  // definition, as is done further down for checked_add.
  for (NativeMethod* m : {bump, get, add, raw}) EXPECT_EQ(NativeMethod::allow_direct_calls(m), m);
  EXPECT_EQ(NativeMethod::allow_direct_calls(nullptr), nullptr);
  struct Case {
    NativeMethod* method;
    Any self;
    int count;
    bool direct;
  };
  // A direct call needs the exact number of arguments and a fitting self. The array two always has
  // the same two values; count tells how many of them are used, so bump with a count of 1 adds 2.
  const Case cases[] = {
      {bump, counter, 1, true},   {bump, counter, 0, false},  {bump, counter, 2, false},
      {bump, Any(1), 1, false},   {get, counter, 0, true},    {add, null_value(), 2, true},
      {add, null_value(), 1, false}, {raw, counter, 0, false},  // reads its arguments itself
  };
  for (const Case& c : cases) {
    out = Any(-1);
    EXPECT_EQ(c.method->call_direct(c.self, two, c.count, out), c.direct) << (&c - cases);
    if (!c.direct) {
      EXPECT_EQ(out.ivalue(), -1) << (&c - cases);
    }
  }
  // Of the four bump cases only the first went through, so the counter stands at 2. The refused
  // ones did not run the function even partly.
  EXPECT_EQ(static_cast<Counter*>(counter.base())->count, 2);
  EXPECT_EQ(out.ivalue(), -1);
  // With a count of 0 the argument array is not needed and may be null.
  ASSERT_TRUE(get->call_direct(counter, nullptr, 0, out));
  EXPECT_EQ(out.ivalue(), 2);
  ASSERT_TRUE(add->call_direct(null_value(), two, 2, out));
  EXPECT_EQ(out.ivalue(), 7);
  ASSERT_TRUE(bump->call_direct(counter, two, 1, out));
  EXPECT_TRUE(out.is_undefined());  // nothing given: undefined, as a wanted result
  // The second accepted bump added another 2 to the counter.
  EXPECT_EQ(static_cast<Counter*>(counter.base())->count, 4);
  // A parameter of the wrong class is the general call's to raise.
  auto function = &add_two;
  NativeMethod* checked = NativeMethod::allow_direct_calls(holder().define_native_method(
      "checked_add", native_descriptor<adapter::Free<decltype(function)>, void, Int, Int>(), &function,
      sizeof function));
  ASSERT_NE(checked, nullptr);
  const Any text[] = {Any(1), str("x")};
  out = Any(-1);
  // The second argument is a text where Int is required. The direct call does not raise for it, so
  // no error is pending at the end of the test.
  EXPECT_FALSE(checked->call_direct(null_value(), text, 2, out));
  EXPECT_EQ(out.ivalue(), -1);
  ASSERT_TRUE(checked->call_direct(null_value(), two, 2, out));
  EXPECT_EQ(out.ivalue(), 7);
  EXPECT_EQ(take_error(), "");
}

// A direct form limited to a narrower self class than the general call
// checks: other selves take the general call, which still accepts them.
TEST_F(NativeTest, DirectCallsMayBeLimitedToOneSelfClass) {
  NativeMethod* add = define_native(holder(), "add_on_counters", &add_two);
  ASSERT_NE(add, nullptr);
  Class* counters = class_of_type<Counter>();
  // The limit affects the direct form alone. add_two has no use for self, so the general call
  // still answers 7 for null, an Int and a class object.
  EXPECT_EQ(NativeMethod::allow_direct_calls_on(add, counters), add);
  EXPECT_EQ(NativeMethod::allow_direct_calls_on(nullptr, counters), nullptr);
  AnyRef counter = AnyRef::adopt(new_object<Counter>(), counters);
  const Any two[] = {Any(2), Any(5)};
  for (const Any& self : {Any(null_value()), Any(3), Any(holder_)}) {
    Any out(-1);
    EXPECT_FALSE(add->call_direct(self, two, 2, out));
    EXPECT_EQ(out.ivalue(), -1);
    EXPECT_EQ(call("add_on_counters", self, {Any(2), Any(5)}).ivalue(), 7);
  }
  Any out(-1);
  ASSERT_TRUE(add->call_direct(counter, two, 2, out));
  EXPECT_EQ(out.ivalue(), 7);
  EXPECT_EQ(take_error(), "");
}

TEST_F(NativeTest, ConversionsOfParametersAndResults) {
  define_native(holder(), "byte", &low_byte);
  define_native(holder(), "short", &low_short);
  define_native(holder(), "ushort", &low_ushort);
  define_native(holder(), "positive", &is_positive);
  define_native(holder(), "halve", &halve);
  define_native(holder(), "narrow", &narrow_param);
  define_native(holder(), "add", &add_two);
  struct Case {
    const char* name;
    Any argument;
    Any expected;
  };
  // The results follow from keeping the low bits: 255 as a signed byte is -1, -1 as an unsigned
  // 16-bit number is 65535, and 0x1FF loses its upper bit on the way into the parameter, leaving
  // 0xFF, again -1.
  const Case cases[] = {
      {"byte", Any(255), Any(-1)},        {"short", Any(65535), Any(-1)},   {"ushort", Any(-1), Any(65535)},
      {"positive", Any(3), Any(true)},    {"positive", Any(-3), Any(false)}, {"halve", Any(3), Any(1.5f)},
      {"narrow", Any(0x1FF), Any(-1)},
  };
  for (const Case& c : cases) {
    AnyRef r = call(c.name, null_value(), {c.argument});
    EXPECT_TRUE(raw_equal(r, c.expected)) << c.name;
  }
  // Without class checks 2.9 becomes 2 and the text becomes 0, so the sum is 2 and no argument is
  // refused.
  EXPECT_EQ(call("add", null_value(), {Any(2.9f), str("text")}).ivalue(), 2);
  EXPECT_EQ(last_b, 0);
}

TEST_F(NativeTest, SingletonNativesRunWithTheClassAsSelf) {
  // The class has to be a singleton before the native is defined, since the definition is what
  // binds the class as self. The tag below shows that the result is such a bound function.
  holder().make_singleton();
  NativeMethod* m = define_native(holder(), "get", &Counter::get);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Any(m).tag(), TAG_NATIVE_FUN);
  // The bound self is the class itself, so the self check (Counter) fails
  // whatever self the call carried.
  AnyRef counter = AnyRef::adopt(new_object<Counter>(), class_of_type<Counter>());
  // The counter passed here would satisfy the check, but the bound class takes its place and is
  // refused.
  call("get", counter, {});
  EXPECT_NE(take_error().find("Natives"), std::string::npos);
}

TEST_F(NativeTest, ConstructorAdapterMakesObjectsOfTheBoundClass) {
  const NativeDescriptor& ctor = native_descriptor<adapter::Constructor<Counter>>();
  Class* counter_class = class_of_type<Counter>();
  // The adapter creates the object itself from the type it is given, so there is no function to
  // pass, hence the null pointer and size 0. Setting it as the constructor is what makes the class
  // callable.
  counter_class->set_constructor(make_native_method(ctor, nullptr, 0));
  AnyRef made = Any(counter_class).call();
  EXPECT_EQ(take_error(), "");
  ASSERT_TRUE(made.is_object());
  EXPECT_EQ(made.base()->get_class(), counter_class);
  const NativeDescriptor& array_ctor = native_descriptor<adapter::Constructor<Array, int>>();
  AnyRef make = make_native_method(array_ctor, nullptr, 0);
  // Called on its own, the adapter passes its argument to the C++ constructor, here the size of
  // the array.
  AnyRef array = make.call(Any(3));
  EXPECT_EQ(as_array(array)->size(), 3);
}

TEST_F(NativeTest, ScriptSubclassesOfNativeClassesMakeTheirOwnInstances) {
  const NativeDescriptor& ctor = native_descriptor<adapter::Constructor<Counter>>();
  Class* counter_class = class_of_type<Counter>();
  counter_class->set_constructor(make_native_method(ctor, nullptr, 0));
  AnyRef sub = AnyRef::adopt(new_object<Class>(make_string("SubCounter")), class_of_type<Class>());
  as_class(sub)->add_superclass(counter_class);
  // The subclass has no constructor of its own and uses the one of its native superclass. The
  // object made is a Counter in memory, but its class must be the subclass, or members defined
  // there would not be found on it.
  AnyRef made = sub.call();
  EXPECT_EQ(take_error(), "");
  ASSERT_TRUE(made.is_object());
  EXPECT_EQ(made.base()->get_class(), as_class(sub));
  EXPECT_TRUE(made.is(Any(counter_class)));
}

TEST_F(NativeTest, CallingAValueThatIsNotCallableRaises) {
  AnyRef r = Any(5).call();
  EXPECT_TRUE(r.is_undefined() || r.is_null());
  ErrorKind kind;
  // Calling a value goes through its op_call member, which is why the message names Int::op_call
  // and not the number 5.
  EXPECT_EQ(take_error(&kind), message("MRE1015", {{"object", str("Int::op_call")}}));
  EXPECT_EQ(kind, ErrorKind::UnsupportedError);
}

}  // namespace
}  // namespace moss::test
