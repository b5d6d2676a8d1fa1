#pragma once
// Wildcard matching of searches: '?' matches one byte; a run of '*' before
// the pattern's end matches the rest, before a character c skips the name to
// just past its first c (no backtracking); a double-byte character matches
// its two bytes; pattern and name must end together ("A*" does not match "A").

#include <string_view>

namespace YMB::Archive {

// 0 on a match, -1 otherwise.
int MatchWildcard(std::string_view name, std::string_view pattern);

}  // namespace YMB::Archive
