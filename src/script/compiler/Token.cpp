/*
 * Translates keyword spellings to numbers and back through one shared table, and turns a token
 * into text again.
 */
#include "script/compiler/Token.h"

#include <array>
#include <cstdio>
#include <unordered_map>

namespace moss {

namespace {

// The position is the Keyword number, so this order must match the enum. Slot 0 belongs to
// KW_NONE.
constexpr std::array<std::string_view, KW_COUNT> kKeywordNames = {
    "",          "if",        "for",     "else",      "fun",      "method",   "do",
    "while",     "continue",  "break",   "fiber",     "yield",    "return",   "once",
    "null",      "undefined", "false",   "true",      "moss",     "try",      "catch",
    "finally",   "throw",     "class",   "callee",    "this",     "dofun",    "is",
    "in",        "assert",    "nobreak", "switch",    "case",     "default",  "singleton",
    "public",    "protected", "private",
};

}  // namespace

Keyword keyword_of(std::string_view name) {
  static const std::unordered_map<std::string_view, Keyword> table = [] {
    std::unordered_map<std::string_view, Keyword> built;
    // Starting at 1 keeps the empty name out of the map, so it yields KW_NONE like an unknown
    // word.
    for (std::size_t i = 1; i < kKeywordNames.size(); ++i) built.emplace(kKeywordNames[i], static_cast<Keyword>(i));
    return built;
  }();
  auto found = table.find(name);
  return found == table.end() ? KW_NONE : found->second;
}

std::string_view keyword_name(Keyword keyword) {
  return keyword < KW_COUNT ? kKeywordNames[keyword] : std::string_view();
}

std::string Token::text() const {
  switch (kind) {
    case TOKEN_OPERATOR: {
      std::string bytes;
      // Without this exit the code -1 would unpack as four 0xFF bytes.
      if (code == END_OF_INPUT) return bytes;
      // The lowest byte comes out first: 0x3D21 gives 0x21 '!', then 0x3D '='.
      for (auto c = static_cast<std::uint32_t>(code); c != 0; c >>= 8) bytes.push_back(static_cast<char>(c & 0xFF));
      return bytes;
    }
    case TOKEN_INT:
      return std::to_string(code);
    case TOKEN_FLOAT: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(number));
      return buffer;
    }
    default:
      return name;
  }
}

}  // namespace moss
