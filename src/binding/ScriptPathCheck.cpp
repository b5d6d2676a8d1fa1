/*
 * Refuses script-given paths that break the path rules and logs the first fault found.
 * CheckScriptPath asks Fault for a reason, where null means the path may be opened, and passes a
 * printable copy to the log.
 */
#include "binding/ScriptPathCheck.h"

#include "app/Log.h"

namespace YMB::Script {
namespace {

const char* Fault(std::string_view piece, std::string_view path, PathPiece kind) {
  // Two dots are refused anywhere, even inside a name such as "a..b".
  if (piece.find("..") != std::string_view::npos) return "a parent step";
  if (piece.find('\\') != std::string_view::npos) return "a backslash";
  if (piece.find('\0') != std::string_view::npos || path.find('\0') != std::string_view::npos) return "a NUL byte";
  if (kind == PathPiece::RelativeFile && !piece.empty() && piece.front() == '/') return "a leading slash";
  if (path.substr(0, 5) != "data/") return "a place outside data/";
  if (path.size() > kMaxScriptPath) return "more than 259 characters";
  return nullptr;
}

// The path as far as it can be printed (it may hold NUL bytes).
std::string Printable(std::string_view path) {
  // The log takes a C string, which would end at the first NUL, so NULs become question marks; the
  // cut bounds the line.
  std::string text(path.substr(0, 300));
  for (char& c : text)
    if (c == '\0') c = '?';
  return text;
}

}  // namespace

bool CheckScriptPath(std::string_view piece, std::string_view path, PathPiece kind, const char* place) {
  const char* fault = Fault(piece, path, kind);
  if (fault == nullptr) return true;
  Log::Error(place, "refused path with %s: %s", fault, Printable(path).c_str());
  return false;
}

}  // namespace YMB::Script
