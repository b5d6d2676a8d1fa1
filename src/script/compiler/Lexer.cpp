/*
 * Turns the bytes a read callback delivers into tokens. Bytes pass through a circular window that
 * gives a few bytes of lookahead; lex_token picks a scanner by the first byte and fills one slot
 * of the token ring, from which tokens are peeked, read, stepped back to or replaced. Positions
 * and token counts are running totals, reduced modulo the buffer size only when indexing.
 * set_source must come first, as it supplies the bytes and the error list and resets this state.
 * line_ follows the scan, so after stepping back it can be past the token handed out.
 */
#include "script/compiler/Lexer.h"

#include <cmath>

#include "script/compiler/CompileErrors.h"
#include "script/runtime/PlatformLibs.h"

namespace moss {

namespace {

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// 99 is above the radixes used here, so a byte that is no digit, or the end of input, stops a
// number by the same test as a digit too large for it.
int digit_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

}  // namespace

// The error list and the library are kept as pointers and must outlive the scan; char_codes may be
// null. Zeroing the counters is enough to discard old bytes and tokens, since the buffers are read
// only below them.
void Lexer::set_source(RawRead read, CompileErrors& errors, ChCodeLib* char_codes) {
  source_ = std::move(read);
  errors_ = &errors;
  char_codes_ = char_codes;
  position_ = filled_ = 0;
  ended_ = false;
  line_ = 1;
  space_before_ = recording_ = false;
  record_.clear();
  read_count_ = write_count_ = 0;
}

// The line is where the scan stands, not where the token began: an unclosed block comment is
// reported at the line where the input ends.
void Lexer::error(const char* key, std::string argument, std::string value) {
  if (errors_ != nullptr) errors_->add(line_, key, std::move(argument), std::move(value));
}

// ---- byte window ----

void Lexer::fill(std::uint64_t needed) {
  // The source may deliver fewer bytes than asked for, so reading goes on until the needed
  // position is covered or the input ends.
  while (!ended_ && needed >= filled_) {
    std::size_t fill_slot = filled_ % kWindowSize;
    std::size_t read_slot = position_ % kWindowSize;
    // One read must be contiguous and must not overwrite unread bytes. With a window of 8, filled_
    // 10 and position_ 5, the slots are 2 and 5, so 3 bytes fit. Equal slots mean an empty window
    // if the totals are equal too, otherwise a full one.
    std::size_t room = fill_slot < read_slot || (fill_slot == read_slot && filled_ != position_)
                           ? read_slot - fill_slot
                           : kWindowSize - fill_slot;
    std::size_t got = source_ ? source_(window_.data() + fill_slot, room) : 0;
    // A count above the room offered is treated like the end of input, and the end is final until
    // the next set_source.
    if (got == 0 || got > room) {
      ended_ = true;
      return;
    }
    filled_ += got;
  }
}

// Gives -1 past the end. n must stay below kWindowSize: a full window leaves fill no room, and it
// would then mark the input as ended.
int Lexer::peek_char(int n) {
  std::uint64_t at = position_ + static_cast<std::uint64_t>(n);
  if (at >= filled_) fill(at);
  if (at >= filled_) return -1;
  return window_[at % kWindowSize];
}

int Lexer::read_char() {
  int c = peek_char(0);
  if (recording_ && c != -1) record_.push_back(static_cast<char>(c));
  ++position_;
  if (position_ > filled_) position_ = filled_;  // the end of input stays the end
  return c;
}

bool Lexer::eat_char(int c) {
  if (peek_char(0) != c) return false;
  read_char();
  return true;
}

void Lexer::begin_record() {
  record_.clear();
  recording_ = true;
}

std::string Lexer::end_record() {
  recording_ = false;
  return std::move(record_);
}

// ---- token ring ----

const Token& Lexer::peek_token() {
  // Scans only when no token is waiting, so tokens stepped back to are handed out again without
  // touching the bytes.
  if (read_count_ == write_count_) {
    lex_token(ring_[write_count_ % kRingSize]);
    ++write_count_;
  }
  return ring_[read_count_ % kRingSize];
}

// The reference points into the ring and holds only until that slot is filled again, so copy a
// token that must live longer.
const Token& Lexer::read_token() {
  const Token& token = peek_token();
  ++read_count_;
  return token;
}

// Can go back at most kRingSize tokens, as older slots have been overwritten by then.
void Lexer::unread_token() {
  if (read_count_ > 0) --read_count_;
}

// Takes the place of the token last read, so the next peek or read returns this one instead.
void Lexer::putback_token(const Token& token) {
  if (read_count_ > 0) --read_count_;
  ring_[read_count_ % kRingSize] = token;
}

// ---- characters ----

// Length of the character a lead byte begins; -k when k bytes must be seen
// before the length is known.
int Lexer::lead_length(int lead) const {
  const auto byte = static_cast<std::uint8_t>(lead);
  if (char_codes_ != nullptr) return char_codes_->char_length(byte);
  // Without a library the Shift-JIS lead byte ranges decide: 0x83 begins a two-byte character,
  // while 0xB1 stands alone.
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 2 : 1;
}

bool Lexer::is_identifier_start(int c) const {
  if (is_letter(c)) return true;
  if (c < 0x80) return false;
  const int length = lead_length(c);
  // A negative length also counts, since the byte then begins a longer character whose exact size
  // is still open.
  return length > 1 || length < 0;
}

bool Lexer::continues_identifier(int c) const { return is_identifier_start(c) || is_digit(c) || c == '_'; }

void Lexer::append_character(std::string& out) {
  int c = read_char();
  if (c < 0) return;
  const std::size_t start = out.size();
  out.push_back(static_cast<char>(c));
  int length = lead_length(c);
  // A library that needs more bytes is asked again with the bytes read so
  // far; the count is bounded so a library's answer cannot stall the scan.
  for (int asked = 0; length < 0 && asked < 8; ++asked) {
    // An answer of -2 asks for two bytes in hand; the lead byte is already one of them.
    const std::size_t wanted = static_cast<std::size_t>(-length);
    while (out.size() - start < wanted && peek_char(0) >= 0) out.push_back(static_cast<char>(read_char()));
    // The input ended inside the character; the bytes read so far stay in the text.
    if (out.size() - start < wanted) return;
    // char_codes_ cannot be null here, because the built-in ranges never give a negative length.
    length = char_codes_->char_length_at(out.data() + start);
  }
  while (static_cast<int>(out.size() - start) < length && peek_char(0) >= 0) out.push_back(static_cast<char>(read_char()));
}

// ---- white space and comments ----

void Lexer::skip_white_space() {
  for (;;) {
    int c = peek_char(0);
    if (c == ' ' || c == '\t') {
      read_char();
    } else if (c == '\n') {
      read_char();
      ++line_;
    } else if (c == '\r') {
      read_char();
      // CR LF is one line end, so the LF must be taken here or the line would be counted twice.
      eat_char('\n');
      ++line_;
    } else {
      return;
    }
  }
}

void Lexer::skip_line_comment() {
  for (;;) {
    int c = read_char();
    if (c == -1) return;
    if (c == '\n') break;
    if (c == '\r') {
      eat_char('\n');
      break;
    }
  }
  ++line_;
}

void Lexer::skip_block_comment() {
  for (;;) {
    int c = read_char();
    if (c == -1) {
      error("MCE1021");
      return;
    }
    if (c == '*' && eat_char('/')) return;
    if (c == '\n') {
      ++line_;
    } else if (c == '\r') {
      eat_char('\n');
      ++line_;
    }
  }
}

// ---- tokens ----

void Lexer::lex_token(Token& token) {
  space_before_ = false;
  token = Token();
  for (;;) {
    int c = peek_char(0);
    if (c == 0xEF) {
      // A UTF-8 byte-order mark is skipped wherever a token may start.
      if (peek_char(1) == 0xBB && peek_char(2) == 0xBF) {
        read_char();
        read_char();
        read_char();
        continue;
      }
      read_char();
      token.code = c;
      break;
    }
    // Nothing is consumed at the end, so further calls keep returning this token.
    if (c == -1) {
      token.kind = TOKEN_OPERATOR;
      token.code = END_OF_INPUT;
      break;
    }
    if (is_space(c)) {
      skip_white_space();
      space_before_ = true;
      continue;
    }
    if (c == '#' && peek_char(1) == '!') {
      skip_line_comment();
      space_before_ = true;
      continue;
    }
    if (c == '/' && peek_char(1) == '/') {
      skip_line_comment();
      space_before_ = true;
      continue;
    }
    if (c == '/' && peek_char(1) == '*') {
      read_char();
      read_char();
      skip_block_comment();
      space_before_ = true;
      continue;
    }
    if (c == '\'') {
      read_char();
      // Quoted names skip the keyword lookup, so 'if' in quotes is an ordinary identifier.
      token.kind = TOKEN_IDENTIFIER;
      token.name = read_delimited('\'', '\'');
      break;
    }
    // Must be tested before the operators, or .5 would become a dot and an integer. In "..5" the
    // first dot is followed by a dot, so the operator wins there.
    if (c == '.' && is_digit(peek_char(1))) {
      lex_number(token, true);
      break;
    }
    if (is_digit(c)) {
      lex_number(token, false);
      break;
    }
    if (is_identifier_start(c)) {
      lex_identifier(token);
      break;
    }
    read_char();
    // When no longer operator matches, nothing more has been consumed and the byte itself is the
    // token's code.
    if (!lex_operator(c, token)) {
      token.kind = TOKEN_OPERATOR;
      token.code = c;
    }
    break;
  }
  token.flags = static_cast<std::uint8_t>((space_before_ ? FLAG_SPACE_BEFORE : 0) |
                                          (is_space(peek_char(0)) ? FLAG_SPACE_AFTER : 0));
}

// Longest match of the multi-byte operators starting with c (already consumed).
bool Lexer::lex_operator(int c, Token& token) {
  auto take = [&](std::string_view text) {
    // Starts at 1 because the caller has already consumed the first byte.
    for (std::size_t i = 1; i < text.size(); ++i) read_char();
    token.kind = TOKEN_OPERATOR;
    token.code = op(text);
    return true;
  };
  int c1 = peek_char(0);
  int c2 = peek_char(1);
  switch (c) {
    case '!':
      if (c1 == '=') return c2 == '=' ? take("!==") : take("!=");
      // The byte after the word is checked so that "!isValid" stays a ! followed by a name.
      if (c1 == 'i' && (c2 == 's' || c2 == 'n') && !continues_identifier(peek_char(2)))
        return c2 == 's' ? take("!is") : take("!in");
      return false;
    case '%': return c1 == '=' && take("%=");
    case '&': return c1 == '=' ? take("&=") : c1 == '&' && take("&&");
    case '*': return c1 == '=' && take("*=");
    case '+': return c1 == '+' ? take("++") : c1 == '=' && take("+=");
    case '-': return c1 == '-' ? take("--") : c1 == '=' && take("-=");
    case '^': return c1 == '=' && take("^=");
    case '|': return c1 == '=' ? take("|=") : c1 == '|' && take("||");
    case '~': return c1 == '=' && take("~=");
    case '=':
      if (c1 == '=') return c2 == '=' ? take("===") : take("==");
      return false;
    case ':':
      if (c1 == ':') return c2 == '?' ? take("::?") : take("::");
      return false;
    case '.':
      if (c1 == '.') {
        if (c2 == '.') return take("...");
        if (c2 == '<') return take("..<");
        return take("..");
      }
      return c1 == '?' && take(".?");
    case '/': return c1 == '=' && take("/=");
    case '<':
      if (c1 == '<') return c2 == '=' ? take("<<=") : take("<<");
      if (c1 == '=') return take("<=");
      if (c1 == '.') {
        // "<." is already committed to this operator: a missing second dot is reported, and a
        // token is still produced.
        read_char();
        if (!eat_char('.')) error("MCE1001");
        token.kind = TOKEN_OPERATOR;
        token.code = eat_char('<') ? op("<..<") : op("<..");
        return true;
      }
      return false;
    case '>':
      if (c1 == '>') {
        if (c2 == '>') return peek_char(2) == '=' ? take(">>>=") : take(">>>");
        return c2 == '=' ? take(">>=") : take(">>");
      }
      return c1 == '=' && take(">=");
    default:
      return false;
  }
}

void Lexer::lex_identifier(Token& token) {
  std::string name;
  append_character(name);
  while (continues_identifier(peek_char(0))) append_character(name);
  // The spelling is stored for keywords as well, so token.name is filled either way.
  Keyword keyword = keyword_of(name);
  token.kind = keyword == KW_NONE ? TOKEN_IDENTIFIER : TOKEN_KEYWORD;
  token.keyword = keyword;
  token.name = std::move(name);
}

void Lexer::lex_radix_number(Token& token, int radix) {
  std::uint32_t value = 0;  // unsigned so the 32-bit wrap is defined
  for (;;) {
    int c = peek_char(0);
    if (c == '_') {
      read_char();
      continue;
    }
    int digit = digit_value(c);
    if (c < 0 || digit >= radix) break;
    read_char();
    // Overflow wraps at 32 bits, so 0xFFFFFFFF becomes -1.
    value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(digit);
  }
  // Catches digits outside the radix: 0b12 stops at the 2 and is reported with n = 2, the token
  // keeping the value 1.
  if (continues_identifier(peek_char(0))) error("MCE1015", "n", std::to_string(radix));
  token.kind = TOKEN_INT;
  token.code = static_cast<std::int32_t>(value);
}

void Lexer::lex_number(Token& token, bool starts_with_dot) {
  if (!starts_with_dot && peek_char(0) == '0') {
    int radix_letter = peek_char(1);
    int radix = radix_letter == 'x' || radix_letter == 'X' ? 16
                : radix_letter == 'o'                     ? 8
                : radix_letter == 'b' || radix_letter == 'B' ? 2
                                                           : 0;
    if (radix != 0) {
      read_char();
      read_char();
      lex_radix_number(token, radix);
      return;
    }
  }
  std::uint32_t integer = 0;
  for (int c = peek_char(0); is_digit(c) || c == '_'; c = peek_char(0)) {
    read_char();
    if (c != '_') integer = integer * 10 + static_cast<std::uint32_t>(c - '0');
  }
  auto int_value = static_cast<std::int32_t>(integer);
  // A dot belongs to the number only if a digit follows, so "1..5" gives 1, the .. operator and 5.
  if (peek_char(0) != '.' || !is_digit(peek_char(1))) {
    token.kind = TOKEN_INT;
    token.code = int_value;
    if (peek_char(0) == '.') return;
    if (eat_char('f') || eat_char('F')) {
      token.kind = TOKEN_FLOAT;
      token.number = static_cast<float>(int_value);
    } else if (continues_identifier(peek_char(0))) {
      error("MCE1010");
    }
    return;
  }
  read_char();  // the dot
  float fraction = 0.0f;
  float scale = 1.0f;
  for (int c = peek_char(0); is_digit(c) || c == '_'; c = peek_char(0)) {
    read_char();
    if (c == '_') continue;
    // Shrinks before use: for .25 the steps add 2 * 0.1 and 5 * 0.01. Underscores leave the scale
    // alone.
    scale /= 10.0f;
    fraction += static_cast<float>(c - '0') * scale;
  }
  float value = static_cast<float>(int_value) + fraction;
  if (peek_char(0) == 'e' || peek_char(0) == 'E') {
    read_char();
    int sign = 1;
    if (eat_char('-')) {
      sign = -1;
    } else {
      eat_char('+');
    }
    // After this error the exponent stays 0 and the value is unchanged.
    if (!is_digit(peek_char(0))) error("MCE1014");
    int exponent = 0;
    for (int c = peek_char(0); is_digit(c) || c == '_'; c = peek_char(0)) {
      read_char();
      // Far beyond any float's range already; stop growing so it cannot overflow.
      if (c != '_' && exponent < 100000) exponent = exponent * 10 + (c - '0');
    }
    // The power is taken in double because it can exceed float while the result does not: 0.001e40
    // needs 10^40 but gives 1e37.
    value = static_cast<float>(static_cast<double>(value) * std::pow(10.0, sign * exponent));
  }
  if (!eat_char('f') && !eat_char('F') && continues_identifier(peek_char(0))) error("MCE1010");
  token.kind = TOKEN_FLOAT;
  token.number = value;
}

// ---- string bodies ----

std::string Lexer::read_delimited(int open, int close) {
  std::string body;
  // The caller has consumed the opening delimiter, hence depth 1.
  int depth = 1;
  for (;;) {
    int c = peek_char(0);
    // Tested before open, so equal delimiters such as quotes never nest. With braces, a{b}c}
    // yields a{b}c: inner pairs stay in the body.
    if (c == close) {
      read_char();
      if (--depth == 0) break;
      body.push_back(static_cast<char>(c));
      continue;
    }
    if (c == open) {
      ++depth;
      read_char();
      body.push_back(static_cast<char>(c));
      continue;
    }
    if (c == -1) {
      error("MCE1011");
      break;
    }
    if (c == '\\') {
      read_char();
      int e = read_char();
      switch (e) {
        case 'n': body.push_back('\n'); break;
        case '\n': body.push_back('\n'); ++line_; break;
        case '\r':
          body += "\r\n";
          eat_char('\n');
          ++line_;
          break;
        case '"': body.push_back('"'); break;
        case '\\': body.push_back('\\'); break;
        case 'b': body.push_back('\b'); break;
        case 'f': body.push_back('\f'); break;
        case 'r': body.push_back('\r'); break;
        case 't': body.push_back('\t'); break;
        // Keeps the final backslash; the next round then reports the missing delimiter.
        case -1: body.push_back('\\'); break;
        default:
          // An unknown escape keeps its backslash, so \d stays two characters.
          body.push_back('\\');
          body.push_back(static_cast<char>(e));
          break;
      }
      continue;
    }
    if (c == '\r') {
      read_char();
      eat_char('\n');
      // A lone CR and a CR LF both become CR LF in the body, while a lone LF stays as it is.
      body += "\r\n";
      ++line_;
      continue;
    }
    if (c == '\n') {
      read_char();
      body.push_back('\n');
      ++line_;
      continue;
    }
    // Takes the whole character, since a trailing byte can look like syntax: in Shift-JIS 0x83
    // 0x5C the second byte equals a backslash and would start an escape.
    append_character(body);
  }
  return body;
}

}  // namespace moss
