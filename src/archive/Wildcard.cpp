/*
 * Compares a file name with a pattern from left to right, byte by byte and case-sensitively,
 * giving 0 for a match and -1 otherwise.
 */
#include "archive/Wildcard.h"

#include "archive/LeadByte.h"

namespace YMB::Archive {

int MatchWildcard(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  while (n < name.size() || p < pattern.size()) {
    if (p == pattern.size() || (n == name.size() && pattern[p] != '*')) return -1;
    if (pattern[p] == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      // A closing '*' accepts whatever is left of the name.
      if (p == pattern.size()) return 0;
      const std::size_t found = name.find(pattern[p], n);
      if (found == std::string_view::npos) return -1;
      n = found + 1;
      ++p;
    } else if (IsLeadByte(static_cast<std::uint8_t>(pattern[p]), kDataCharset) && p + 1 < pattern.size()) {
      // A double-byte character is compared as a pair, so its second byte is not read as a pattern
      // character.
      if (name.substr(n, 2) != pattern.substr(p, 2)) return -1;
      n += 2;
      p += 2;
    } else {
      if (pattern[p] != '?' && pattern[p] != name[n]) return -1;
      ++n;
      ++p;
    }
    if ((n == name.size()) != (p == pattern.size())) return -1;
  }
  return 0;
}

}  // namespace YMB::Archive
