#pragma once
// The one gate for file paths that scripts and script headers steer: an
// "import" name, a resource named in a header, an image a script loads.
// Such text must not climb out of the data tree or smuggle in separators
// the data-file layer reads differently.

#include <string>
#include <string_view>

namespace YMB::Script {

enum class PathPiece {
  ScriptName,    // "/enemy/Enemy_s001": begins with "/" by design
  RelativeFile,  // "enemy/bat.bmp": appended to a data folder, so no leading "/"
};

// The longest path the loaders take: their buffers held 260 characters.
inline constexpr std::size_t kMaxScriptPath = 259;

// True when `path`, composed from `piece`, may be opened: the piece holds no
// "..", backslash or NUL (and, for a relative file, does not begin with
// "/"), and the path lies under "data/" and is at most 259 characters. A
// refused path is logged under `place`.
bool CheckScriptPath(std::string_view piece, std::string_view path, PathPiece kind, const char* place);

}  // namespace YMB::Script
