/*
 * Splits, joins and normalises paths as text, treating double-byte characters as units so that a
 * second byte equal to a separator does not cut a path. FullPath and RelativePath work on
 * component lists, while the splitting functions cut at separator positions. Resolving against an
 * empty base depends on the process's current directory, so the same input can give another result
 * after that changes.
 */
#include "archive/Path.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "archive/LeadByte.h"

namespace YMB::Path {
namespace {

// The components of a path, lead-byte aware, empty ones dropped.
std::vector<std::string_view> Components(std::string_view path) {
  // The parts are views into the caller's text, which must stay alive as long as the list is used.
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t end = FindSeparator(path, at);
    const std::size_t stop = end == std::string_view::npos ? path.size() : end;
    if (stop > at) parts.push_back(path.substr(at, stop - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out += '/';
    out += parts[i];
  }
  return out;
}

}  // namespace

// from must be the start of a character; starting on the second byte of a pair would misread it
// and what follows.
std::size_t FindSeparator(std::string_view path, std::size_t from, int charset) {
  for (std::size_t i = from; i < path.size(); ++i) {
    if (IsLeadByte(static_cast<std::uint8_t>(path[i]), charset))
      ++i;
    else if (IsSeparator(path[i]))
      return i;
  }
  return std::string_view::npos;
}

std::size_t FindLastSeparator(std::string_view path, int charset) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = FindSeparator(path, 0, charset); at != std::string_view::npos;
       at = FindSeparator(path, at + 1, charset))
    last = at;
  return last;
}

// Walks from the start because a byte's role depends on those before it: 0 is a single byte, 1 a
// lead byte, 2 the byte after one, -1 an index past the end. A lead byte with nothing after it
// counts as single.
int CharKindAt(std::string_view text, std::size_t index) {
  if (index >= text.size()) return -1;
  for (std::size_t i = 0;; ++i) {
    const bool lead = IsLeadByte(static_cast<std::uint8_t>(text[i]), kDataCharset) && i + 1 < text.size();
    if (i == index) return lead ? 1 : 0;
    if (lead && ++i == index) return 2;
  }
}

std::string CurrentDirectory() {
  std::error_code error;
  const auto path = std::filesystem::current_path(error);
  return error ? std::string("/") : path.string();
}

// A path that starts with a separator ignores base, and ".." at the root is dropped. Base "/a/b"
// with path "../c" gives "/a/c".
std::string FullPath(std::string_view path, std::string_view base) {
  // parts may hold views into this string, so it has to live until the final Join.
  const std::string current = base.empty() ? CurrentDirectory() : std::string();
  if (base.empty()) base = current;
  std::vector<std::string_view> parts;
  if (path.empty() || !IsSeparator(path[0])) parts = Components(base);
  for (std::string_view component : Components(path)) {
    if (component == ".") continue;
    if (component == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(component);
  }
  std::string out(1, '/');
  out += Join(parts, 0, parts.size());
  return out;
}

// Both sides are made absolute first, then each directory left after the common prefix becomes
// "../": "/a/b/f" seen from "/a/c" gives "../b/f".
std::string RelativePath(std::string_view file, std::string_view directory) {
  const std::string fullFile = FullPath(file);
  const std::string fullDirectory = FullPath(directory);
  const auto fileParts = Components(fullFile);
  const auto directoryParts = Components(fullDirectory);
  std::size_t common = 0;
  // The file's own name never counts as a common directory.
  while (common < directoryParts.size() && common + 1 < fileParts.size() &&
         fileParts[common] == directoryParts[common])
    ++common;
  std::string out;
  for (std::size_t i = common; i < directoryParts.size(); ++i) out += "../";
  return out + Join(fileParts, common, fileParts.size());
}

// The separator or colon at the split lands in neither part: "C:x" gives directory "C" and name
// "x". Either pointer may be null.
void SplitFileName(std::string_view path, std::string* name, std::string* directory) {
  std::size_t split = FindLastSeparator(path);
  // A drive's colon also ends the directory part.
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (CharKindAt(path, i) == 0 && path[i] == ':' && (split == std::string_view::npos || i > split)) split = i;
  }
  if (split == std::string_view::npos) {
    if (name) *name = path;
    if (directory) directory->clear();
    return;
  }
  if (name) *name = path.substr(split + 1);
  if (directory) *directory = path.substr(0, split);
}

// Keeps a leading separator: "/a/b" gives "/a", where NextComponent would return an empty string.
std::string FirstComponent(std::string_view path) {
  if (!path.empty() && IsSeparator(path[0])) {
    const std::size_t end = FindSeparator(path, 1);
    return std::string(path.substr(0, end == std::string_view::npos ? path.size() : end));
  }
  return NextComponent(path);
}

std::string NextComponent(std::string_view path) {
  const std::size_t end = FindSeparator(path);
  return std::string(path.substr(0, end == std::string_view::npos ? path.size() : end));
}

// mkstemp fills in the X's within pattern and creates and opens the file, so the caller must close
// the returned descriptor and remove the file. On failure the result is -1 and name is left
// untouched.
int CreateTempFile(std::string* name) {
  std::error_code error;
  std::string pattern = std::filesystem::temp_directory_path(error).string();
  if (error) return -1;
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  pattern += "tmpXXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0 && name) *name = pattern;
  return fd;
}

}  // namespace YMB::Path
