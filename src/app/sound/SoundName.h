#pragma once
// Names that scripts and data give for sounds are joined into paths under a
// fixed folder ("data/bgm/", "data/common/sound/"); a name must not lead out of it.

#include <string_view>

namespace YMB::Sound {

// False, with a log line under `place`, for a name holding "..", a path
// separator or a drive. Shift-JIS double-byte characters are kept whole, so a
// second byte that looks like '\' is no separator.
bool IsPlainName(const char* place, std::string_view name);

}  // namespace YMB::Sound
