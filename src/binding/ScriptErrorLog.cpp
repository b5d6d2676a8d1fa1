/*
 * An error is reduced to a text key, and the key decides whether it is written whole, written as
 * one line or only counted. Logs form a per-thread stack through currentLog and previous_, the
 * newest being the one callers find. Script errors go to the script error stream and so need a
 * running interpreter, while warnings go to the message box and the game's log and do not.
 * Flushing reports the outstanding counts and empties both maps, which makes every text new again.
 */
#include "binding/ScriptErrorLog.h"

#include <algorithm>

#include "app/Log.h"
#include "app/MessageBox.h"
#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace YMB::Script {

namespace {

thread_local ScriptErrorLog* currentLog = nullptr;

bool HasInterpreter() { return moss::environment() != nullptr && moss::current_vm_interface() != nullptr; }

void WriteLine(const moss::Any& value) {
  if (moss::Stream* stream = moss::as_stream(moss::stderr_stream())) stream->print_line(value);
  // Writing may itself fail (a to_s that raises); that error is dropped.
  moss::ScriptVM::current().take_exception();
}

// Converting to text can itself raise, so the pending error is taken here and does not leak into
// the caller. The result is copied because the view must not outlive the local text.
std::string Text(const moss::Any& value) {
  moss::AnyRef text = value.to_s();
  moss::ScriptVM::current().take_exception();
  return std::string(moss::string_view_of(text));
}

std::string FirstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

// What tells one error from another: its class and message, where it was
// thrown and how deep. `summary` gets the first line and the throw place.
std::string KeyOf(const moss::Any& error, std::string& summary) {
  // A thrown value that is no exception has no class or trace to tell it by, so the first line of
  // its text is the whole key.
  const moss::Exception* exception = moss::as_exception(error);
  if (exception == nullptr) {
    const std::string text = Text(error);
    summary = FirstLineOf(text);
    return summary;
  }
  std::string className;
  if (moss::Class* klass = exception->get_class()) className = moss::string_view_of(moss::Any(klass).object_name());
  const std::string message = Text(exception->message());
  summary = className + ": " + FirstLineOf(message);
  const moss::Array* lines = moss::as_array(exception->backtrace());
  if (lines == nullptr || lines->size() == 0) return summary;
  const std::string place(moss::string_view_of(lines->at(0)));
  // The omitted lines count towards the depth, so a shortened trace still shows its true length:
  // 20 lines kept and 5 omitted end the key in 25. Only the first line of the message takes part.
  const std::string key =
      summary + '\n' + place + '\n' + std::to_string(lines->size() + exception->omitted_backtrace_lines());
  // A place made only of tabs gives npos, which is capped to the size so that substr yields an
  // empty string and does not throw.
  const std::size_t from = std::min(place.find_first_not_of('\t'), place.size());
  summary += " (at " + place.substr(from) + ")";
  return key;
}

}  // namespace

// Logs on one thread must end in the reverse order of their creation, as each destructor puts back
// the log it found here.
ScriptErrorLog::ScriptErrorLog() : previous_(currentLog) { currentLog = this; }

ScriptErrorLog::~ScriptErrorLog() {
  flush();
  currentLog = previous_;
}

ScriptErrorLog* ScriptErrorLog::current() { return currentLog; }

void ScriptErrorLog::report(const moss::Any& error) {
  if (!HasInterpreter()) return;
  std::string firstLine;
  const std::string key = KeyOf(error, firstLine);
  if (auto found = seen_.find(key); found != seen_.end()) {
    Repeats& repeats = found->second;
    // The first sighting is written whole and leaves the count at 0; repeats 1 to 3599 are silent,
    // and the 3600th writes a line and starts again from 0.
    if (++repeats.unwritten >= kRepeatLineEvery) {
      writeCount(repeats);
      repeats.unwritten = 0;
    }
    return;
  }
  // Tested only after the lookup, so errors already remembered go on being counted when the map is
  // full.
  if (seen_.size() >= kRememberedErrors) {
    // Too many kinds of error to count: each takes one line, not its trace.
    WriteLine(moss::make_string(firstLine));
    return;
  }
  seen_.emplace(key, Repeats{firstLine, 0});
  WriteLine(error);
}

bool ScriptErrorLog::warn(const std::string& text) {
  if (auto found = warned_.find(text); found != warned_.end()) {
    Repeats& repeats = found->second;
    if (++repeats.unwritten >= kRepeatLineEvery) {
      writeWarningCount(repeats);
      repeats.unwritten = 0;
    }
    return false;
  }
  // Only the copy for the count line is flattened; the map key and the box keep the text with its
  // line breaks.
  std::string oneLine = text;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  warned_.emplace(text, Repeats{oneLine, 0});
  System::MessageWarnText(text);
  return true;
}

void ScriptErrorLog::flush() {
  // Without an interpreter the script error counts are dropped unwritten, but the map is still
  // emptied.
  if (HasInterpreter())
    for (const auto& [key, repeats] : seen_)
      if (repeats.unwritten > 0) writeCount(repeats);
  seen_.clear();
  for (const auto& [text, repeats] : warned_)
    if (repeats.unwritten > 0) writeWarningCount(repeats);
  warned_.clear();
}

// Leaves the count as it is: report resets it afterwards, and flush clears the whole map.
void ScriptErrorLog::writeCount(const Repeats& repeats) {
  const std::string times = repeats.unwritten == 1 ? " time" : " times";
  const std::string line =
      "the same script error again " + std::to_string(repeats.unwritten) + times + ": " + repeats.firstLine;
  WriteLine(moss::make_string(line));
}

void ScriptErrorLog::writeWarningCount(const Repeats& repeats) {
  Log::Info("System::MessageWarn", "the same warning again %lld %s: %s", static_cast<long long>(repeats.unwritten),
            repeats.unwritten == 1 ? "time" : "times", repeats.firstLine.c_str());
}

bool WarnOncePerStage(const std::string& text) {
  if (ScriptErrorLog* log = ScriptErrorLog::current()) return log->warn(text);
  System::MessageWarnText(text);
  return true;
}

}  // namespace YMB::Script
