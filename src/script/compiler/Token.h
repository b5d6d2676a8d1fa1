#pragma once
// One lexed token: what the parser reads from the lexer's token ring.
#include <cstdint>
#include <string>
#include <string_view>

namespace moss {

enum TokenKind : std::uint8_t {
  TOKEN_OPERATOR = 0,  // punctuation, operators and the end of input
  TOKEN_INT = 1,
  TOKEN_FLOAT = 2,
  TOKEN_IDENTIFIER = 3,
  TOKEN_KEYWORD = 4,
};

enum TokenFlag : std::uint8_t {
  FLAG_SPACE_BEFORE = 1,  // white space or a comment came directly before the token
  FLAG_SPACE_AFTER = 2,   // the byte directly after the token is white space
};

// Keyword numbers, in the order of the keyword table.
enum Keyword : std::uint16_t {
  KW_NONE = 0,
  KW_IF, KW_FOR, KW_ELSE, KW_FUN, KW_METHOD, KW_DO, KW_WHILE, KW_CONTINUE, KW_BREAK,
  KW_FIBER, KW_YIELD, KW_RETURN, KW_ONCE, KW_NULL, KW_UNDEFINED, KW_FALSE, KW_TRUE,
  KW_MOSS, KW_TRY, KW_CATCH, KW_FINALLY, KW_THROW, KW_CLASS, KW_CALLEE, KW_THIS,
  KW_DOFUN, KW_IS, KW_IN, KW_ASSERT, KW_NOBREAK, KW_SWITCH, KW_CASE, KW_DEFAULT,
  KW_SINGLETON, KW_PUBLIC, KW_PROTECTED, KW_PRIVATE,
  KW_COUNT
};

// The keyword spelled by a name, or KW_NONE.
Keyword keyword_of(std::string_view name);
// The spelling of a keyword number.
std::string_view keyword_name(Keyword keyword);

// Operator codes pack the operator's bytes, first byte lowest: op("!=") == 0x3D21.
constexpr std::int32_t op(std::string_view text) {
  std::uint32_t code = 0;
  for (std::size_t i = text.size(); i-- > 0;) code = (code << 8) | static_cast<std::uint8_t>(text[i]);
  return static_cast<std::int32_t>(code);
}

// The end of input is the operator token with this code. One-byte tokens carry
// their byte unsigned (0..255), so no source byte can be mistaken for the end.
inline constexpr std::int32_t END_OF_INPUT = -1;

struct Token {
  TokenKind kind = TOKEN_OPERATOR;
  std::uint8_t flags = 0;
  Keyword keyword = KW_NONE;
  std::int32_t code = END_OF_INPUT;  // operator code (kind 0) or Int value (kind 1)
  float number = 0.0f;               // kind 2
  std::string name;                  // kinds 3 and 4

  bool is_operator(std::int32_t c) const { return kind == TOKEN_OPERATOR && code == c; }
  bool is_keyword(Keyword k) const { return kind == TOKEN_KEYWORD && keyword == k; }
  bool is_end() const { return is_operator(END_OF_INPUT); }
  bool space_before() const { return (flags & FLAG_SPACE_BEFORE) != 0; }
  bool space_after() const { return (flags & FLAG_SPACE_AFTER) != 0; }
  // The token as source text: an operator's bytes, else its value as a string.
  std::string text() const;
};

}  // namespace moss
