#pragma once
// Turns a script name such as "/enemy/Enemy_s001" into the value its file's
// top level returns (for a task script: the callable that makes the task's
// script instance), running each file once until the cache is cleared at
// the next stage load. The compiled file "data/gen<name>.mossc" is preferred
// to the source "data/script<name>.moss"; both are read through the
// data-file layer, so they may sit in "dat" archives.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "script/runtime/values/Any.h"

namespace YMB::Script {

// The script manager owns one; while it lives it is the calling thread's
// cache, the one LoadScript uses.
class ScriptCache {
 public:
  ScriptCache();
  ~ScriptCache();
  ScriptCache(const ScriptCache&) = delete;
  ScriptCache& operator=(const ScriptCache&) = delete;

  // The cached value, or the file's value loaded now; null when no file
  // could be loaded, when the path is refused, or when the name's top level
  // is running (an import cycle). A file that does not compile (or a
  // compiled file that does not read), and one whose top level raised, is
  // told once and not tried again until the cache is cleared; an absent one
  // is looked for at each request.
  // Neither file is no error here ("import" answers null); the task-script
  // calls below tell it.
  moss::AnyRef load(std::string_view name);
  void clear();
  std::size_t size() const { return values_.size(); }
  // True when the name has neither file: known from its last load since the
  // stage load, else looked up now (a task that outlived the load asks too).
  bool isMissing(const std::string& name);
  // True when the name's file ran to its end (whatever its top level returned).
  bool isLoaded(const std::string& name) const { return values_.count(name) != 0; }
  // True when the name's file is there but gives no task's script: it did
  // not compile (or read), its top level raised, or its value cannot make
  // one (told as found).
  bool isUnusable(const std::string& name) const { return failed_.count(name) != 0 || unusable_.count(name) != 0; }
  void noteUnusable(const std::string& name) { unusable_.insert(name); }

  // The calling thread's cache; null when no manager is up.
  static ScriptCache* current();

 private:
  moss::AnyRef loadCode(const std::string& name);
  void noteFailure(const std::string& name, const std::string& path);

  std::map<std::string, moss::AnyRef> values_;
  std::set<std::string> running_;
  std::set<std::string> missing_;
  std::set<std::string> failed_;
  std::set<std::string> unusable_;
  ScriptCache* previous_;
};

// With clear set: empties the cache and answers null. Otherwise the script
// value of the name (see ScriptCache::load).
moss::AnyRef LoadScript(std::string_view name, bool clear);
void ClearScriptCache();

// The name's script value called with the task's script object (and its
// creation argument); the call's first result, the task's script instance.
// An error is printed on the script error stream. A script that could not
// be loaded, or whose file gave no value, is not called and the instance is
// null: a script with neither file is told by name, the box once a stage
// (the same box the stage load's scan shows for a file the map or a "@ref"
// line names) and a load error naming who asked for it, the repeats
// counted; a compile error, or an error the file's top level raised, was
// printed as it came; a file that gave no value is reported as a script
// error.
moss::AnyRef CallScript(std::string_view name, const moss::Any& object);
moss::AnyRef CallScriptWithArg(std::string_view name, const moss::Any& object, const moss::Any& argument);

// True when the name's script has neither file (see ScriptCache::isMissing);
// false without a script host.
bool IsMissingScript(const std::string& name);
// True when the name's file gives no task's script (see
// ScriptCache::isUnusable): its fault was told, a task made from it has
// nothing to run.
bool IsUnusableScript(const std::string& name);
// Tells a missing script: its box once a stage, then counted (see CallScript).
void TellMissingScript(const std::string& name);

}  // namespace YMB::Script
