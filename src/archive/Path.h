#pragma once
// Path helpers of the data layer. Both '\' and '/' separate components, and
// the second byte of a double-byte character (which may be 0x5C) is never
// taken for a separator. Results use this system's '/'.

#include <cstddef>
#include <string>
#include <string_view>

namespace YMB::Path {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Index of the first separator at or after `from`, or npos.
std::size_t FindSeparator(std::string_view path, std::size_t from = 0, int charset = 1);
// Index of the last separator, or npos.
std::size_t FindLastSeparator(std::string_view path, int charset = 1);

// 0 single-byte character, 1 lead byte, 2 second byte of a double-byte
// character, -1 past the end.
int CharKindAt(std::string_view text, std::size_t index);

// The absolute form of a path against a base directory (the current directory
// when empty): "." dropped, ".." removing the last component (never the root).
std::string FullPath(std::string_view path, std::string_view base = {});
// The file's path relative to a directory: "../" for every level to climb to
// the deepest common directory, then the rest of the file's path.
std::string RelativePath(std::string_view file, std::string_view directory);
// Splits at the last separator: the name after it, the directory before it
// (empty when there is no separator).
void SplitFileName(std::string_view path, std::string* name, std::string* directory);
// The first component (a leading separator kept with it) and the next one.
std::string FirstComponent(std::string_view path);
std::string NextComponent(std::string_view path);

// The process's current directory.
std::string CurrentDirectory();

// Creates a new empty file for writing in the system's temporary directory;
// its descriptor, or -1. The full name goes to `name` when given.
int CreateTempFile(std::string* name);

}  // namespace YMB::Path
