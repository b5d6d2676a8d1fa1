#pragma once
// What the game writes to its log for script errors. A broken script may
// fail on every frame with the same error, and one throw through the
// deepest call chain carries some 20,000 back-trace lines: written whole
// each time, that would fill a disk within minutes. So each error is
// written whole the first time it is seen; the same error again (the same
// class, raised at the same place with as many trace lines) is only
// counted, with one line giving the count every kRepeatLineEvery repeats
// and when the log is flushed (a stage load, the script host's end). Past
// kRememberedErrors kinds of error at once, each new one is written as one
// line (its first line and where it was thrown), so even a script whose
// message changes every frame writes a line a frame at most.
//
// The script-call error box (a script that is missing, or sets no c_state)
// is kept the same way: a box would stop the game every frame the fault is
// met, so each text is shown once until the next stage load and after that
// only counted, a line every kRepeatLineEvery repeats and at the flush.

#include <cstdint>
#include <map>
#include <string>

#include "script/runtime/values/Any.h"

namespace YMB::Script {

class ScriptErrorLog {
 public:
  // A minute of frames: a script failing every frame adds a line a minute.
  static constexpr int kRepeatLineEvery = 3600;
  // The kinds of error counted at once (told by class, message, throw
  // place and depth); a few broken scripts make a few.
  static constexpr std::size_t kRememberedErrors = 64;

  // While it lives it is the calling thread's log, the one PrintError uses.
  ScriptErrorLog();
  ~ScriptErrorLog();
  ScriptErrorLog(const ScriptErrorLog&) = delete;
  ScriptErrorLog& operator=(const ScriptErrorLog&) = delete;

  // Writes the error on the script error stream, or counts it.
  void report(const moss::Any& error);
  // Shows the warning box (System::MessageWarn, which logs its text) the
  // first time the text comes since the last flush, else counts it. True
  // when it was shown.
  bool warn(const std::string& text);
  // Writes the count of every error and warning repeated since its last
  // line, and forgets them, so the next one is written whole (or shown)
  // again.
  void flush();

  static ScriptErrorLog* current();

 private:
  struct Repeats {
    std::string firstLine;  // the class, message and throw place, for the count line
    std::int64_t unwritten = 0;
  };
  void writeCount(const Repeats& repeats);
  static void writeWarningCount(const Repeats& repeats);

  std::map<std::string, Repeats> seen_;
  // The warnings shown since the last flush, by their text.
  std::map<std::string, Repeats> warned_;
  ScriptErrorLog* previous_;
};

// The script-call error box through the thread's log (once a stage, then
// counted); without a script host every call shows it. True when shown.
bool WarnOncePerStage(const std::string& text);

}  // namespace YMB::Script
