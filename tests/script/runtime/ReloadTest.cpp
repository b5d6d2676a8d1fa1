/*
 * Checks that instance variables follow their names rather than their slots, both when a class is
 * overwritten by a newer one and when an instance is saved and loaded. Each test builds script
 * classes from a ClassRecord and a code object that supplies the variable names. Values are then
 * read and written by record and slot index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Map.h"

namespace moss::test {
namespace {

// A stand-in for compiled code: a class that answers identifiers.
class NamesCode : public Class {
 public:
  explicit NamesCode(std::vector<std::string> names) : names_(std::move(names)) {}
  AnyRef identifier(int index) const override {
    // An index outside the list answers undefined instead of reading past the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return undefined_value();
    return make_interned(names_[static_cast<std::size_t>(index)]);
  }

 private:
  std::vector<std::string> names_;
};

AnyRef reloaded_self;
void on_reloaded(const Any& self) { reloaded_self = self; }

class ReloadTest : public CoreTest {
 protected:
  void TearDown() override {
    // The global reference outlives the test object, so it is released here, before the base
    // TearDown, along with the held classes.
    reloaded_self = null_value();
    held_.clear();
    CoreTest::TearDown();
  }
  Class* script_class(const char* name, std::vector<std::string> ids, ClassRecord* record) {
    AnyRef code = AnyRef::adopt(new_object<NamesCode>(std::move(ids)), class_of_type<Class>());
    AnyRef c = AnyRef::adopt(new_object<Class>(make_string(name)), class_of_type<Class>());
    as_class(c)->set_code(code);
    as_class(c)->set_scope(record);
    // The method returns a bare pointer, so this reference keeps the class alive until TearDown.
    held_.push_back(c);
    return as_class(c);
  }
  static ClassRecord record(int count) {
    ClassRecord r;
    r.instance_variable_count = static_cast<std::uint16_t>(count);
    // The variables take their names from identifier 0 onwards, so the ids passed to script_class
    // must list them in slot order.
    r.first_instance_variable = 0;
    return r;
  }
  std::vector<AnyRef> held_;
};

TEST_F(ReloadTest, OverwriteKeepsInstancesAndCarriesVariablesByName) {
  ClassRecord old_record = record(2), new_record = record(2);
  Class* old_class = script_class("Reloadable", {"x", "y"}, &old_record);
  Class* new_class = script_class("Reloadable", {"y", "z"}, &new_record);
  // Defined on the new class only. It still runs for the instance made from the old class, because
  // overwriting brings the method over and then calls it.
  define_native_value_method(*new_class, "reloaded", &on_reloaded);
  AnyRef instance = Any(old_class).call();
  InstanceVariables* vars = instance.base()->instance_variables();
  vars->variable(&old_record, 0) = Any(1);
  vars->variable(&old_record, 1) = Any(2);

  old_class->overwrite(new_class);
  EXPECT_EQ(take_error(), "");
  EXPECT_EQ(old_class->class_record(), &new_record);
  // y was slot 1 in the old record and is slot 0 in the new one, and its value 2 moves with it.
  // The value 1 of x has no slot to go to.
  EXPECT_EQ(vars->variable(&new_record, 0).ivalue(), 2);       // y kept
  EXPECT_TRUE(vars->variable(&new_record, 1).is_undefined());  // z is new
  EXPECT_TRUE(raw_equal(reloaded_self, instance));
  // The old class object takes on the new contents, so existing instances keep their class
  // pointer.
  EXPECT_EQ(instance.base()->get_class(), old_class);
}

TEST_F(ReloadTest, SerialSaveAndLoadGoByVariableName) {
  ClassRecord r = record(2);
  Class* c = script_class("Saved", {"a", "b"}, &r);
  AnyRef instance = Any(c).call();
  instance.base()->instance_variables()->variable(&r, 0) = Any(10);
  instance.base()->instance_variables()->variable(&r, 1) = make_string("text value");
  AnyRef saved = instance.serial_save();
  Map* by_class = as_map(saved);
  ASSERT_NE(by_class, nullptr);
  // The saved form has two levels: class to Map, then variable name to value.
  Map* own = as_map(by_class->find_value(Any(c)));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->find_value(make_interned("a")).ivalue(), 10);
  EXPECT_TRUE(by_class->find_value(Any(class_of_type<Any>())).is_null());

  AnyRef copy = Any(c).call();
  // Changing the saved Map before loading makes the copy end with 11, which proves that the value
  // comes from the Map and not from the first instance.
  own->insert(make_interned("a"), Any(11));
  copy.serial_load(saved);
  EXPECT_EQ(copy.base()->instance_variables()->variable(&r, 0).ivalue(), 11);
  EXPECT_EQ(text(copy.base()->instance_variables()->variable(&r, 1)), "text value");
  // Anything but a Map of variables restores nothing.
  copy.serial_load(Any(5));
  EXPECT_EQ(take_error(), "");
}

}  // namespace
}  // namespace moss::test
