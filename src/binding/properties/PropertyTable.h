#pragma once
// Properties of the script-object classes come from tables: one row per
// property, giving its getter name (the setter is "set_" + name), its script
// type and how it reaches the task. The binder turns every row into a getter
// and a setter native whose payload is the row itself, so one getter thunk
// and one setter thunk per script type serve every field of every kind.
//
// Adding a row to a kind's table (binding/properties/*Properties.cpp):
//   Int<Object>("c_life", +[](Task& t) -> int& { return t.c_life; }),
//   Flag<Object>("c_NotDrawF", +[](Task& t) -> int& { return t.sprite.notDraw; }),
//   Float<Object>("c_vx", +[](Task& t) -> double& { return t.c_vx; }),
//   Computed<Object>("c_position", PropertyType::Vector2, &GetPosition, &SetPosition),
//
// The setter's argument is checked against the type first (an Int setter
// refuses a Float, a Float setter takes an Int, a Bool setter takes only true
// and false: MRE1001 otherwise). Getters and setters on an unbound or disposed
// object give the type's neutral value and touch nothing.

#include <charconv>
#include <system_error>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "binding/ScriptValues.h"
#include "binding/object/ObjectNatives.h"

namespace YMB::Binding {

enum class PropertyType { Int, Float, Bool, String, Vector2 };

template <class Object>
struct PropertyRow {
  using Task = typename Object::TaskType;
  enum class Storage { Computed, Int, Double, Float, Bool, Flag };

  const char* name;
  PropertyType type;
  Storage storage;
  // Bool setters: the value's truth (stage flags) instead of Script::ToBool (task flags).
  bool byTruth = false;
  // Double setters: the Float as the script wrote it in decimals (see Decimal below).
  bool decimal = false;
  int& (*intField)(Task&) = nullptr;      // Int and Flag
  double& (*doubleField)(Task&) = nullptr;
  float& (*floatField)(Task&) = nullptr;
  bool& (*boolField)(Task&) = nullptr;
  moss::AnyRef (*get)(Object&) = nullptr;  // Computed
  void (*set)(Object&, const moss::Any&) = nullptr;
};

template <class Object>
using PropertyRows = std::vector<PropertyRow<Object>>;

// ---- row builders ---------------------------------------------------------

template <class Object>
PropertyRow<Object> Int(const char* name, int& (*field)(typename Object::TaskType&)) {
  PropertyRow<Object> row{name, PropertyType::Int, PropertyRow<Object>::Storage::Int};
  row.intField = field;
  return row;
}

// An int that holds a flag: true stores 1, false 0; non-zero reads true.
template <class Object>
PropertyRow<Object> Flag(const char* name, int& (*field)(typename Object::TaskType&)) {
  PropertyRow<Object> row{name, PropertyType::Bool, PropertyRow<Object>::Storage::Flag};
  row.intField = field;
  return row;
}

template <class Object>
PropertyRow<Object> Bool(const char* name, bool& (*field)(typename Object::TaskType&)) {
  PropertyRow<Object> row{name, PropertyType::Bool, PropertyRow<Object>::Storage::Bool};
  row.boolField = field;
  return row;
}

// A Float kept as a double: a non-finite value stores 0, others are clamped
// into the Int range, so later truncations to int are defined.
template <class Object>
PropertyRow<Object> Float(const char* name, double& (*field)(typename Object::TaskType&)) {
  PropertyRow<Object> row{name, PropertyType::Float, PropertyRow<Object>::Storage::Double};
  row.doubleField = field;
  return row;
}

// A Float kept as a double that the game compares with its own decimal
// constants (gravity: 0.65 in the air, 0.23 in water): the script's Float
// is widened from its shortest decimal form, so a script that writes back
// the value it read stores the game's 0.65 and not 0.64999997615814,
// which the game would take for another state (and splash).
template <class Object>
PropertyRow<Object> Decimal(const char* name, double& (*field)(typename Object::TaskType&)) {
  PropertyRow<Object> row = Float<Object>(name, field);
  row.decimal = true;
  return row;
}

template <class Object>
PropertyRow<Object> Float(const char* name, float& (*field)(typename Object::TaskType&)) {
  PropertyRow<Object> row{name, PropertyType::Float, PropertyRow<Object>::Storage::Float};
  row.floatField = field;
  return row;
}

template <class Object>
PropertyRow<Object> Computed(const char* name, PropertyType type, moss::AnyRef (*get)(Object&),
                             void (*set)(Object&, const moss::Any&)) {
  PropertyRow<Object> row{name, type, PropertyRow<Object>::Storage::Computed};
  row.get = get;
  row.set = set;
  return row;
}

// ---- field access ---------------------------------------------------------

namespace detail {

inline double StoredDouble(float value) {
  if (!std::isfinite(value)) return 0.0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  const double widened = value;
  return widened < kLow ? kLow : (widened > kHigh ? kHigh : widened);
}

// The double closest to the Float's shortest decimal form (0.65f gives
// 0.65), with StoredDouble's care for non-finite and huge values.
inline double DecimalDouble(float value) {
  const double stored = StoredDouble(value);
  if (stored != static_cast<double>(value)) return stored;  // not finite, or clamped
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double widened = stored;
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, widened);
  return widened;
}

// Truncation toward zero that saturates at the Int range (0 for NaN).
inline int TruncateToInt(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

inline moss::AnyRef NeutralOf(PropertyType type) {
  switch (type) {
    case PropertyType::Int: return moss::AnyRef(moss::Any(0));
    case PropertyType::Float: return moss::AnyRef(moss::Any(0.0f));
    case PropertyType::Bool: return moss::AnyRef(moss::Any(false));
    case PropertyType::String: return moss::make_string("");
    case PropertyType::Vector2: return ScriptValues::MakeVector2({});
  }
  return moss::AnyRef();
}

template <class Object>
moss::AnyRef ReadRow(const PropertyRow<Object>& row, Object& object) {
  using Storage = typename PropertyRow<Object>::Storage;
  auto& task = object.boundTaskRef();
  switch (row.storage) {
    case Storage::Int: return moss::AnyRef(moss::Any(row.intField(task)));
    case Storage::Flag: return moss::AnyRef(moss::Any(row.intField(task) != 0));
    case Storage::Bool: return moss::AnyRef(moss::Any(row.boolField(task)));
    case Storage::Double: return moss::AnyRef(moss::Any(static_cast<float>(row.doubleField(task))));
    case Storage::Float: return moss::AnyRef(moss::Any(row.floatField(task)));
    case Storage::Computed: return row.get(object);
  }
  return moss::AnyRef();
}

template <class Object>
void WriteRow(const PropertyRow<Object>& row, Object& object, const moss::Any& value) {
  using Storage = typename PropertyRow<Object>::Storage;
  auto& task = object.boundTaskRef();
  const bool flag = row.type == PropertyType::Bool && (row.byTruth ? value.is_true() : Script::ToBool(value));
  switch (row.storage) {
    case Storage::Int: row.intField(task) = value.as_int(); return;
    case Storage::Flag: row.intField(task) = flag ? 1 : 0; return;
    case Storage::Bool: row.boolField(task) = flag; return;
    case Storage::Double:
      row.doubleField(task) = row.decimal ? DecimalDouble(value.as_float()) : StoredDouble(value.as_float());
      return;
    case Storage::Float: row.floatField(task) = value.as_float(); return;
    case Storage::Computed: row.set(object, value); return;
  }
}

template <class Object>
const PropertyRow<Object>& RowOf(const moss::NativeCall& call) {
  return *moss::adapter::load_function<const PropertyRow<Object>*>(call);
}

template <class Object>
struct PropertyGetter {
  using Self = Object;
  using Storage = typename PropertyRow<Object>::Storage;
  static constexpr int kParams = 0;
  static moss::AnyRef value(const moss::NativeCall& call) {
    const PropertyRow<Object>& row = RowOf<Object>(call);
    auto* self = static_cast<Object*>(call.self.base());
    if (self == nullptr || !self->usable()) return NeutralOf(row.type);
    return ReadRow(row, *self);
  }
  // The same answer with the row's storage known (no dispatch on it per
  // read), written into the interpreter's register.
  template <Storage kStorage>
  static void valueInto(const moss::NativeCall& call, moss::Any& out) {
    const PropertyRow<Object>& row = RowOf<Object>(call);
    auto* self = static_cast<Object*>(call.self.base());
    if (self == nullptr || !self->usable()) {
      out = NeutralOf(row.type);
      return;
    }
    auto& task = self->boundTaskRef();
    if constexpr (kStorage == Storage::Int) out = moss::Any(row.intField(task));
    else if constexpr (kStorage == Storage::Flag) out = moss::Any(row.intField(task) != 0);
    else if constexpr (kStorage == Storage::Bool) out = moss::Any(row.boolField(task));
    else if constexpr (kStorage == Storage::Double) out = moss::Any(static_cast<float>(row.doubleField(task)));
    else if constexpr (kStorage == Storage::Float) out = moss::Any(row.floatField(task));
    else out = row.get(*self);
  }
  static moss::NativeValueThunk valueThunk(Storage storage) {
    switch (storage) {
      case Storage::Int: return &valueInto<Storage::Int>;
      case Storage::Flag: return &valueInto<Storage::Flag>;
      case Storage::Bool: return &valueInto<Storage::Bool>;
      case Storage::Double: return &valueInto<Storage::Double>;
      case Storage::Float: return &valueInto<Storage::Float>;
      case Storage::Computed: break;
    }
    return &valueInto<Storage::Computed>;
  }
  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) { vm.return_value(value(call)); }
};

template <class Object>
struct PropertySetter {
  using Self = Object;
  static constexpr int kParams = 1;
  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) {
    const PropertyRow<Object>& row = RowOf<Object>(call);
    auto* self = static_cast<Object*>(call.self.base());
    if (self != nullptr && self->usable()) WriteRow(row, *self, call.args[0]);
    vm.return_void();
  }
};

template <class Object>
const moss::NativeDescriptor& SetterDescriptor(PropertyType type) {
  using Setter = PropertySetter<Object>;
  switch (type) {
    case PropertyType::Int: return moss::native_descriptor<Setter, Object, moss::Int>();
    case PropertyType::Float: return moss::native_descriptor<Setter, Object, moss::Float>();
    case PropertyType::Bool: return moss::native_descriptor<Setter, Object, moss::Bool>();
    case PropertyType::String: return moss::native_descriptor<Setter, Object, moss::String>();
    case PropertyType::Vector2: return moss::native_descriptor<Setter, Object, ValueHolder<Vector2>>();
  }
  return moss::native_descriptor<Setter, Object, moss::Int>();
}

}  // namespace detail

// Defines a getter and a setter per row; the rows must outlive the class.
template <class Object>
void DefineProperties(moss::Class& klass, const PropertyRows<Object>& rows) {
  for (const PropertyRow<Object>& row : rows) {
    const PropertyRow<Object>* payload = &row;
    // Getters only read the task: the interpreter may read them like fields.
    klass.define_native_method(row.name, moss::native_descriptor<detail::PropertyGetter<Object>, Object>(), &payload,
                               sizeof payload)
        ->set_value_thunk(detail::PropertyGetter<Object>::valueThunk(row.storage));
    const std::string setter = std::string("set_") + row.name;
    klass.define_native_method(setter.c_str(), detail::SetterDescriptor<Object>(row.type), &payload,
                               sizeof payload);
  }
}

// The table of a kind, specialised beside the kind (binding/properties/).
template <class Object>
const PropertyRows<Object>& KindProperties();

}  // namespace YMB::Binding
