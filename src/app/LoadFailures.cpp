/*
 * Logs failed loads and gathers their paths in State().shell.loadFailures. Both logging functions
 * end in NoteLoadFailure, so a logged failure is also listed.
 */
#include "app/LoadFailures.h"

#include <algorithm>

#include "app/Log.h"
#include "app/state/GameState.h"

namespace YMB::System {

namespace {

// "%sの読み込みに失敗しました" in Shift-JIS.
constexpr char kFailedToLoad[] =
    "\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd";

}  // namespace

void LoadError(const std::string& path, const std::string& origin) {
  if (origin.empty())
    Log::Error("System::LoadError", "%s%s\n", path.c_str(), kFailedToLoad);
  else
    Log::Error("System::LoadError", "%s%s (asked for by %s)\n", path.c_str(), kFailedToLoad, origin.c_str());
  NoteLoadFailure(path);
}

void LoadErrorBecause(const std::string& path, const std::string& why) {
  Log::Error("System::LoadError", "%s%s: %s\n", path.c_str(), kFailedToLoad, why.c_str());
  NoteLoadFailure(path);
}

void NoteLoadFailure(const std::string& path) {
  std::vector<std::string>& failures = State().shell.loadFailures;
  // A repeated path is logged again but not listed twice; the linear search keeps the order of
  // first failure.
  if (std::find(failures.begin(), failures.end(), path) == failures.end()) failures.push_back(path);
}

// This is the live list, so later failures show up in it and may invalidate iterators held by a
// caller.
const std::vector<std::string>& LoadFailures() { return State().shell.loadFailures; }

}  // namespace YMB::System
