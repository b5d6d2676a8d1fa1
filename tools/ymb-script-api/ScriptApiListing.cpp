/*
 * Builds a Markdown reference of the script interface by asking the registered script classes
 * themselves what they hold. ListingText registers the classes, gathers a KindClass for each
 * script kind, and merges the kinds' properties and natives by name, so that a name shared by
 * several kinds gets one row saying which have it. A kind's position in `kinds` is also its index
 * in the `on` arrays, and the two must stay in step. The tables come first, then the library's
 * namespaces.
 */
#include "ScriptApiListing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "binding/ScriptKind.h"
#include "binding/object/IScriptObject.h"
#include "binding/object/ObjectClasses.h"
#include "binding/properties/KindTables.h"
#include "binding/values/ValueClasses.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/MemberTable.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace YMB::ScriptApi {

namespace {

// The length of the `on` arrays, which are indexed without a bounds check by a kind's position in
// kScriptKinds. It must be raised along with that list.
constexpr int kKindCount = 5;

// A name as text: a String as it stands, an interned name through to_s.
std::string Text(const moss::Any& value) {
  if (value.is_string()) return std::string(moss::string_view_of(value));
  // Answered before to_s is tried, so that a missing name comes out empty; ClassLabel turns an
  // empty name into "?".
  if (value.is_null() || value.is_undefined()) return "";
  const moss::AnyRef shown = value.to_s();
  return shown.is_string() ? std::string(moss::string_view_of(shown)) : "";
}

// Like the other switches here, this one has no default, so a compiler that warns about unhandled
// enumerators can point to it when one is added. The return after it serves values that no case
// covers.
const char* TypeName(Binding::PropertyType type) {
  switch (type) {
    case Binding::PropertyType::Int: return "Int";
    case Binding::PropertyType::Float: return "Float";
    case Binding::PropertyType::Bool: return "Bool";
    case Binding::PropertyType::String: return "String";
    case Binding::PropertyType::Vector2: return "Vector2";
  }
  return "?";
}

// A property as the kinds have it: its type and which kinds.
struct PropertySeen {
  std::string type;
  std::array<bool, kKindCount> on{};
};

// A native as the kinds have it: its parameters as written, which kinds.
struct NativeSeen {
  std::string parameters;
  std::array<bool, kKindCount> on{};
};

// One kind's class, its members in definition order.
struct KindClass {
  ScriptKind kind;
  moss::Class* klass;
  std::vector<std::string> properties;  // getter names, in row order
  std::vector<std::pair<std::string, moss::AnyRef>> members;
};

// Adds one kind's rows to `seen`, which the kinds share, and returns that kind's names in row
// order. The type is written anew each time, so a property that several kinds have is listed with
// the type of the last of them.
template <class Object>
std::vector<std::string> PropertyNames(std::map<std::string, PropertySeen>& seen, int kindIndex) {
  std::vector<std::string> names;
  for (const Binding::PropertyRow<Object>& row : Binding::KindProperties<Object>()) {
    PropertySeen& property = seen[row.name];
    property.type = TypeName(row.type);
    property.on[static_cast<std::size_t>(kindIndex)] = true;
    names.emplace_back(row.name);
  }
  return names;
}

std::vector<std::pair<std::string, moss::AnyRef>> MembersInOrder(moss::Class& klass) {
  // Done before the table is read, so that the walk below also finds the members this call binds.
  klass.bind_all();
  std::vector<std::pair<int, std::string>> found;
  // A class without a member table gives an empty list.
  if (const moss::MemberTable* table = klass.member_table())
    table->for_each([&](const moss::MemberTable::Node& node) { found.emplace_back(node.index, Text(node.primary)); });
  // The table is not relied on to yield its nodes in definition order, so they are sorted by
  // index: (2, "b"), (0, "z"), (1, "a") become z, a, b.
  std::sort(found.begin(), found.end());
  std::vector<std::pair<std::string, moss::AnyRef>> members;
  for (auto& [index, name] : found) {
    // The lookup needs the name, so it comes before the name is moved into the result.
    moss::AnyRef member = klass.own_member(moss::make_interned(name.c_str()), moss::undefined_value());
    members.emplace_back(std::move(name), std::move(member));
  }
  return members;
}

std::string DefaultText(const moss::Any& value) {
  if (value.is_int()) return std::to_string(value.as_int());
  if (value.is_float()) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value.as_float()));
    std::string shown = number;
    // Keeps a whole float distinguishable from an Int: 3 is printed by %g as "3" and becomes
    // "3.0". "0.5" has its point already, and 1000000 is printed as "1e+06", where the "e" marks
    // it as a float.
    if (shown.find_first_of(".e") == std::string::npos) shown += ".0";
    return shown;
  }
  if (value.tag() == moss::TAG_TRUE) return "true";
  if (value.tag() == moss::TAG_FALSE) return "false";
  if (value.is_null()) return "null";
  if (value.is_string()) return "\"" + Text(value) + "\"";
  // Only an empty map is written out; one with contents is shortened to {...}.
  if (const moss::Map* map = moss::as_map(value)) return map->size() == 0 ? "{}" : "{...}";
  if (const Square* square = ScriptValues::AsSquare(value))
    return "Square(" + std::to_string(square->x1) + ", " + std::to_string(square->y1) + ", " +
           std::to_string(square->x2) + ", " + std::to_string(square->y2) + ")";
  return "...";
}

// The script name of a parameter's class, for the classes natives check.
std::string ClassLabel(const moss::Class* klass) {
  // Matched by class pointer, so these labels do not depend on the name a class carries. A class
  // that is not listed is shown by its own name. `klass` must not be null, since that fallback
  // reads through it.
  const std::pair<const moss::Class*, const char*> known[] = {
      {moss::class_of_type<moss::Int>(), "Int"},
      {moss::class_of_type<moss::Float>(), "Float"},
      {moss::class_of_type<moss::Bool>(), "Bool"},
      {moss::class_of_type<moss::String>(), "String"},
      {moss::class_of_type<ValueHolder<Vector2>>(), "Vector2"},
      {moss::class_of_type<ValueHolder<Square>>(), "Square"},
  };
  for (const auto& [candidate, label] : known)
    if (candidate == klass) return label;
  const std::string named = Text(klass->name());
  return named.empty() ? "?" : named;
}

bool IsNative(const moss::Any& member) {
  return member.tag() == moss::TAG_NATIVE_METHOD || member.tag() == moss::TAG_NATIVE_FUN;
}

// "name: Type = default, ..." ("arg1" for a parameter taken only by position;
// no type where any value is taken).
std::string ParametersText(const moss::Any& member) {
  if (!IsNative(member)) return "?";
  // The cast is unchecked and relies on the tag test above: a member with either native tag is
  // treated as a NativeMethod.
  const auto* method = static_cast<const moss::NativeMethod*>(member.object());
  std::string shown;
  // Parameters are numbered from 1 up to and including param_count(). An Int parameter "x" with
  // default 0, followed by one with neither description nor class, gives "x: Int = 0, arg2".
  for (int i = 1; i <= method->param_count(); ++i) {
    const moss::NativeParam* param = method->parameter(i);
    if (i > 1) shown += ", ";
    shown += param != nullptr && param->name.is_string() ? Text(param->name) : "arg" + std::to_string(i);
    if (const moss::Class* type = method->parameter_class(i)) shown += ": " + ClassLabel(type);
    // Undefined means that there is no default. Null is a default like others and is shown as "=
    // null".
    if (param != nullptr && !param->default_value.is_undefined()) shown += " = " + DefaultText(param->default_value);
  }
  return shown;
}

const char* KindTitle(ScriptKind kind) {
  switch (kind) {
    case ScriptKind::Enemy: return "enemy";
    case ScriptKind::EnemyShot: return "enemy shot";
    case ScriptKind::PlayerShot: return "player shot";
    case ScriptKind::Particle: return "particle";
    case ScriptKind::Bg: return "background object";
  }
  return "?";
}

// "all five", or the kinds by their short names.
std::string KindsText(const std::array<bool, kKindCount>& on, const std::vector<KindClass>& kinds) {
  if (std::all_of(on.begin(), on.end(), [](bool has) { return has; })) return "all";
  std::string shown;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (!on[i]) continue;
    if (!shown.empty()) shown += ", ";
    shown += KindTitle(kinds[i].kind);
  }
  return shown;
}

const char* ClassName(ScriptKind kind) {
  switch (kind) {
    case ScriptKind::Enemy: return EnemyObject::Traits::className;
    case ScriptKind::EnemyShot: return EnemyShotObject::Traits::className;
    case ScriptKind::PlayerShot: return PlayerShotObject::Traits::className;
    case ScriptKind::Particle: return ParticleObject::Traits::className;
    case ScriptKind::Bg: return BgObject::Traits::className;
  }
  return "?";
}

moss::Class* ClassOf(ScriptKind kind) {
  switch (kind) {
    case ScriptKind::Enemy: return moss::class_of_type<EnemyObject>();
    case ScriptKind::EnemyShot: return moss::class_of_type<EnemyShotObject>();
    case ScriptKind::PlayerShot: return moss::class_of_type<PlayerShotObject>();
    case ScriptKind::Particle: return moss::class_of_type<ParticleObject>();
    case ScriptKind::Bg: return moss::class_of_type<BgObject>();
  }
  return nullptr;
}

// Picks the template instance for a kind known only at run time. A new kind needs a case here as
// well as in KindTitle, ClassName and ClassOf.
std::vector<std::string> PropertiesOf(ScriptKind kind, std::map<std::string, PropertySeen>& seen, int index) {
  switch (kind) {
    case ScriptKind::Enemy: return PropertyNames<EnemyObject>(seen, index);
    case ScriptKind::EnemyShot: return PropertyNames<EnemyShotObject>(seen, index);
    case ScriptKind::PlayerShot: return PropertyNames<PlayerShotObject>(seen, index);
    case ScriptKind::Particle: return PropertyNames<ParticleObject>(seen, index);
    case ScriptKind::Bg: return PropertyNames<BgObject>(seen, index);
  }
  return {};
}

// The functions and constants of the library's game namespaces.
void WriteNamespaces(std::ostream& out) {
  out << "\n### The library's game namespaces\n\nFunctions are called as `lib::pc::position()`; "
         "constants read as `lib::ymb::SCREEN_X`.\n";
  for (const char* space : {"ymb", "pc", "graphic", "math"}) {
    const moss::AnyRef value = moss::lib_library()->own_member(moss::make_interned(space), moss::undefined_value());
    // Gives null when the member is not a class, and the namespace is then left out of the
    // listing.
    auto* klass = dynamic_cast<moss::Class*>(value.base());
    if (klass == nullptr) continue;
    std::string functions, constants;
    for (const auto& [name, member] : MembersInOrder(*klass)) {
      // Natives become table rows; whatever else the namespace holds counts as a constant and is
      // listed with its value.
      if (IsNative(member)) {
        const std::string parameters = ParametersText(member);
        functions += "| `" + name + "` | " + (parameters.empty() ? "" : "`" + parameters + "`") + " |\n";
      } else {
        constants += std::string(constants.empty() ? "" : ", ") + "`" + name + "` " + DefaultText(member);
      }
    }
    out << "\n`lib::" << space << "`";
    // The blank line before the header row is needed for Markdown to see a table.
    if (!functions.empty()) out << "\n\n| function | parameters |\n|---|---|\n" << functions;
    else out << "\n";
    if (!constants.empty()) out << "\nConstants: " << constants << ".\n";
  }
}

}  // namespace

std::string ListingText() {
  // Has to come before the loop below, which looks the classes up and reads their members.
  ScriptObjects::RegisterObjectClasses();
  std::map<std::string, PropertySeen> properties;
  std::vector<KindClass> kinds;
  for (const ScriptKindNames& names : kScriptKinds) {
    // Taken before the push_back, so it equals the position this kind is about to get in `kinds`.
    const int index = static_cast<int>(kinds.size());
    KindClass kind{names.kind, ClassOf(names.kind), PropertiesOf(names.kind, properties, index), {}};
    kind.members = MembersInOrder(*kind.klass);
    kinds.push_back(std::move(kind));
  }

  // A class's members include the accessors of its callbacks and properties. Their names, plain
  // and with "set_", are collected here from all kinds, so that what remains in the loop below is
  // listed as a native. A property "speed", for instance, rules out both "speed" and "set_speed".
  std::set<std::string> notNatives;
  for (int slot = 0; slot < kCallbackSlotCount; ++slot) {
    const std::string name = ScriptObjects::CallbackName(static_cast<CallbackSlot>(slot));
    notNatives.insert(name);
    notNatives.insert("set_" + name);
  }
  for (const auto& [name, property] : properties) {
    notNatives.insert(name);
    notNatives.insert("set_" + name);
  }
  // Natives in the order of the first kind that defines them.
  std::vector<std::string> nativeOrder;
  std::map<std::string, NativeSeen> natives;
  for (std::size_t k = 0; k < kinds.size(); ++k)
    for (const auto& [name, member] : kinds[k].members) {
      if (notNatives.count(name) != 0) continue;
      // An existing entry is left as it is, so the parameters shown are those of the first kind
      // with the native, and later kinds only set their flag. A native found in the first and
      // third kinds ends with `on` true at 0 and 2.
      auto [entry, added] = natives.try_emplace(name);
      if (added) {
        nativeOrder.push_back(name);
        entry->second.parameters = ParametersText(member);
      }
      entry->second.on[k] = true;
    }
  // The `properties` map iterates alphabetically, so the order of the rows is kept apart: the
  // first kind's names, then those each later kind adds. Kinds with a, b and b, c give a, b, c.
  std::vector<std::string> propertyOrder;
  for (const KindClass& kind : kinds)
    for (const std::string& name : kind.properties)
      if (std::find(propertyOrder.begin(), propertyOrder.end(), name) == propertyOrder.end())
        propertyOrder.push_back(name);

  std::ostringstream out;
  out << "### The classes\n\n| kind | class | scripts in | members |\n|---|---|---|---|\n";
  // The member count covers everything MembersInOrder found, accessors included, not just the
  // natives.
  for (const KindClass& kind : kinds) {
    const ScriptKindNames& names = ScriptKinds::Names(kind.kind);
    out << "| " << KindTitle(kind.kind) << " | `" << ClassName(kind.kind) << "` | \"data/script/" << names.folder
        << "/" << names.prefix << "_s*.moss\" | " << kind.members.size() << " |\n";
  }
  out << "\n### Callbacks (every kind)\n\n";
  for (int slot = 0; slot < kCallbackSlotCount; ++slot)
    out << (slot == 0 ? "" : ", ") << '`' << ScriptObjects::CallbackName(static_cast<CallbackSlot>(slot)) << '`';
  out << "\n\nEach is read with its name and set with `set_` before it, to a method's name as a String.\n";
  out << "\n### Properties\n\nRead `me.NAME` (or `me.NAME()`), write `me.set_NAME(value)`.\n\n"
         "| property | type | on |\n|---|---|---|\n";
  for (const std::string& name : propertyOrder) {
    // at() finds each of these names, because PropertyNames put it into the map when it returned
    // it.
    const PropertySeen& property = properties.at(name);
    out << "| `" << name << "` | " << property.type << " | " << KindsText(property.on, kinds) << " |\n";
  }
  out << "\n### Natives\n\nCalled as `me.NAME(...)`; a parameter with `= value` may be left out, and "
         "a named one may be given by name.\n\n| native | parameters | on |\n|---|---|---|\n";
  for (const std::string& name : nativeOrder) {
    const NativeSeen& native = natives.at(name);
    out << "| `" << name << "` | " << (native.parameters.empty() ? "" : "`" + native.parameters + "`") << " | "
        << KindsText(native.on, kinds) << " |\n";
  }
  WriteNamespaces(out);
  return out.str();
}

}  // namespace YMB::ScriptApi
