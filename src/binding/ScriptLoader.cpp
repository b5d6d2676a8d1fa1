#include "binding/ScriptLoader.h"

#include "app/Log.h"
#include "archive/DataFile.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptErrorLog.h"
#include "binding/ScriptPathCheck.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"

namespace YMB::Script {
namespace {

thread_local ScriptCache* currentCache = nullptr;

constexpr const char* kPlace = "Script::LoadScript";

bool Exists(const std::string& path) { return DataFile::Size(path.c_str()) != -1; }

// The Code a compiled file holds; null for anything else.
moss::AnyRef ReadCompiled(const std::string& path) {
  moss::AnyRef file = moss::open_file(moss::make_string(path), moss::make_string("r"));
  moss::Stream* stream = moss::as_stream(file);
  if (stream == nullptr) return moss::AnyRef();
  moss::AnyRef value = moss::CodeSerializer::deserialize(file);
  stream->close();
  return moss::as_code(value) != nullptr ? value : moss::AnyRef();
}

}  // namespace

ScriptCache::ScriptCache() : previous_(currentCache) { currentCache = this; }

ScriptCache::~ScriptCache() {
  // The values go while the environment still exists.
  clear();
  currentCache = previous_;
}

ScriptCache* ScriptCache::current() { return currentCache; }

void ScriptCache::clear() {
  // Releasing a value may run script code that loads again: swap first.
  std::map<std::string, moss::AnyRef> released;
  released.swap(values_);
  released.clear();
  stateWarnings_.clear();
}

moss::AnyRef ScriptCache::load(std::string_view name) {
  const std::string key(name);
  if (auto hit = values_.find(key); hit != values_.end()) return hit->second;
  if (running_.count(key) != 0) {
    Log::Error(kPlace, "%s is still being loaded (an import cycle)", key.c_str());
    return moss::AnyRef();
  }
  moss::AnyRef code = loadCode(key);
  moss::AnyRef value;
  if (code.is_true()) {
    running_.insert(key);
    value = CallValue(code);
    running_.erase(key);
    values_[key] = value;
  }
  ReportPendingError();
  return value;
}

moss::AnyRef ScriptCache::loadCode(const std::string& name) {
  const std::string compiled = "data/gen" + name + ".mossc";
  const std::string source = "data/script" + name + ".moss";
  if (!CheckScriptPath(name, compiled, PathPiece::ScriptName, kPlace) ||
      !CheckScriptPath(name, source, PathPiece::ScriptName, kPlace))
    return moss::AnyRef();
  if (Exists(compiled)) return ReadCompiled(compiled);
  if (Exists(source)) return moss::compile_file(moss::make_string(source));
  return moss::AnyRef();
}

moss::AnyRef LoadScript(std::string_view name, bool clear) {
  ScriptCache* cache = ScriptCache::current();
  if (cache == nullptr) return moss::AnyRef();
  if (clear) {
    cache->clear();
    return moss::AnyRef();
  }
  return cache->load(name);
}

void ClearScriptCache() {
  // A stage load: the counts of errors repeated in the stage are written now.
  if (ScriptErrorLog* log = ScriptErrorLog::current()) log->flush();
  LoadScript({}, true);
}

moss::AnyRef CallScript(std::string_view name, const moss::Any& object) {
  moss::AnyRef value = LoadScript(name, false);
  return CallValue(value, object);
}

moss::AnyRef CallScriptWithArg(std::string_view name, const moss::Any& object, const moss::Any& argument) {
  moss::AnyRef value = LoadScript(name, false);
  return CallValue(value, object, argument);
}

}  // namespace YMB::Script
