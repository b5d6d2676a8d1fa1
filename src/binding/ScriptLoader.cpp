#include "binding/ScriptLoader.h"

#include "app/FileNotFoundException.h"
#include "app/LoadFailures.h"
#include "app/Log.h"
#include "archive/DataFile.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptErrorLog.h"
#include "binding/ScriptPathCheck.h"
#include "script/runtime/Environment.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/objects/Class.h"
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
  missing_.clear();
  failed_.clear();
  unusable_.clear();
}

moss::AnyRef ScriptCache::load(std::string_view name) {
  const std::string key(name);
  if (auto hit = values_.find(key); hit != values_.end()) return hit->second;
  if (running_.count(key) != 0) {
    Log::Error(kPlace, "%s is still being loaded (an import cycle)", key.c_str());
    return moss::AnyRef();
  }
  // Told when it failed; tried again after the next stage load.
  if (failed_.count(key) != 0) return moss::AnyRef();
  moss::AnyRef code = loadCode(key);
  moss::AnyRef value;
  if (code.is_true()) {
    missing_.erase(key);
    running_.insert(key);
    const CallResult ran = CallValueTold(code);
    running_.erase(key);
    value = ran.value;
    // A top level that raised was told with its error as it ran: the file
    // gave nothing, and it is not run again until the next stage load.
    if (ran.raised) failed_.insert(key);
    else values_[key] = value;
  }
  ReportPendingError();
  return value;
}

bool ScriptCache::isMissing(const std::string& name) {
  if (values_.count(name) != 0) return false;
  if (missing_.count(name) == 0 && !Exists("data/gen" + name + ".mossc") && !Exists("data/script" + name + ".moss"))
    missing_.insert(name);
  return missing_.count(name) != 0;
}

moss::AnyRef ScriptCache::loadCode(const std::string& name) {
  const std::string compiled = "data/gen" + name + ".mossc";
  const std::string source = "data/script" + name + ".moss";
  if (!CheckScriptPath(name, compiled, PathPiece::ScriptName, kPlace) ||
      !CheckScriptPath(name, source, PathPiece::ScriptName, kPlace))
    return moss::AnyRef();
  if (Exists(compiled)) {
    moss::AnyRef code = ReadCompiled(compiled);
    if (!code.is_true()) noteFailure(name, compiled);
    return code;
  }
  if (Exists(source)) {
    moss::AnyRef code = moss::compile_file(moss::make_string(source));
    if (!code.is_true()) noteFailure(name, source);
    return code;
  }
  missing_.insert(name);
  return moss::AnyRef();
}

void ScriptCache::noteFailure(const std::string& name, const std::string& path) {
  failed_.insert(name);
  System::NoteLoadFailure(path);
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

namespace {

// Who asked for a task script the stage load's scan did not name: none of
// the map's cells and no "@ref" line of a script it read.
constexpr const char* kAskedWhileRunning = "a task made while the stage ran (no map cell or \"@ref\" line names it)";

// What a value that cannot be called is, in the author's words, without
// running script code: "5 (an Int)", "null".
std::string Described(const moss::Any& value) {
  if (value.is_null()) return "null";
  if (value.is_undefined()) return "undefined";
  const std::string className(moss::string_view_of(moss::Any(value.class_of()).object_name()));
  if (value.is_int() || value.is_float() || value.tag() == moss::TAG_TRUE || value.tag() == moss::TAG_FALSE)
    return std::string(moss::string_view_of(value.to_s())) + " (" + className + ")";
  return "a value of class " + className;
}

// Why the value a script's file gave cannot make a task's script; empty
// when it can: a function, a class, or an object whose class defines op_call.
std::string WhyNoTaskScript(const moss::Any& value) {
  // A file with no "return" gives its own code, which called runs the file again.
  if (moss::as_code(value) != nullptr) return "returns nothing (it has no \"return\")";
  if (value.tag() >= moss::TAG_NATIVE_METHOD) return {};
  if (value.tag() == moss::TAG_BASE) {
    if (dynamic_cast<moss::MethodFunction*>(value.base()) != nullptr || moss::as_class(value) != nullptr) return {};
    moss::Class* c = value.class_of();
    if (c != nullptr && !c->find_member(moss::operator_name(moss::OP_NAME_CALL), moss::undefined_value(), true).is_undefined())
      return {};
  }
  return "returns " + Described(value);
}

// The file a script's name was loaded from.
std::string FileOf(const std::string& name) {
  const std::string compiled = "data/gen" + name + ".mossc";
  return Exists(compiled) ? compiled : "data/script" + name + ".moss";
}

// The task script of the name, or null when there is none to call, told
// (see CallScript).
moss::AnyRef TaskScript(std::string_view name) {
  moss::AnyRef value = LoadScript(name, false);
  const std::string key(name);
  std::string why;
  if (value.is_true()) {
    why = WhyNoTaskScript(value);
    if (why.empty()) return value;
  } else if (IsMissingScript(key)) {
    TellMissingScript(key);
    return moss::AnyRef();
  }
  ScriptCache* cache = ScriptCache::current();
  if (cache != nullptr && cache->isLoaded(key) && moss::environment() != nullptr) {
    cache->noteUnusable(key);
    if (why.empty()) why = "returns " + Described(value);
    PrintError(moss::make_string(FileOf(key) + ": the file " + why +
                                 ", not a function making a task's script (end it with \"return |me| ...\")"));
  }
  return moss::AnyRef();
}

}  // namespace

moss::AnyRef CallScript(std::string_view name, const moss::Any& object) {
  moss::AnyRef value = TaskScript(name);
  return value.is_true() ? CallValue(value, object) : moss::AnyRef();
}

moss::AnyRef CallScriptWithArg(std::string_view name, const moss::Any& object, const moss::Any& argument) {
  moss::AnyRef value = TaskScript(name);
  return value.is_true() ? CallValue(value, object, argument) : moss::AnyRef();
}

void TellMissingScript(const std::string& name) {
  const std::string source = "data/script" + name + ".moss";
  // The stage load's scan shows the same text for a script the map or a
  // "@ref" line names, with its own log line; only one it missed gets one here.
  if (WarnOncePerStage(Exception::FileNotFoundException(source).what())) System::LoadError(source, kAskedWhileRunning);
}

bool IsUnusableScript(const std::string& name) {
  ScriptCache* cache = ScriptCache::current();
  return cache != nullptr && cache->isUnusable(name);
}

bool IsMissingScript(const std::string& name) {
  ScriptCache* cache = ScriptCache::current();
  return cache != nullptr && cache->isMissing(name);
}

}  // namespace YMB::Script
