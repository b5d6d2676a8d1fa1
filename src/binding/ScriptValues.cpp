#include "binding/ScriptValues.h"

#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace YMB::Script {
namespace {

// The option's value, or undefined when the argument is no Map or lacks it.
moss::AnyRef Option(const char* name, const moss::Any& map) {
  moss::Map* options = moss::as_map(map);
  if (options == nullptr) return moss::AnyRef(moss::undefined_value());
  return options->find_value(moss::make_interned(name));
}

}  // namespace

bool ToBool(const moss::Any& value) {
  if (value.tag() == moss::TAG_TRUE) return true;
  // Any value whose string form reads "true": a String, or an object whose to_s says so.
  moss::AnyRef text = value.to_s();
  return text.is_string() && moss::string_view_of(text) == "true";
}

int IntOption(int fallback, const char* name, const moss::Any& map) {
  moss::AnyRef value = Option(name, map);
  return value.is_true() ? value.to_i() : fallback;
}

bool BoolOption(bool fallback, const char* name, const moss::Any& map) {
  moss::AnyRef value = Option(name, map);
  return value.is_true() ? ToBool(value) : fallback;
}

}  // namespace YMB::Script
