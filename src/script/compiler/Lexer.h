#pragma once
// Turns the bytes of one Moss source into tokens. The source is pulled in
// chunks into a 1024-byte ring window; tokens are made one at a time into a
// 64-entry ring so the parser can step back. Lexical errors go to the error
// list and scanning goes on with a usable token.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "script/compiler/Token.h"

namespace moss {

class ChCodeLib;
class CompileErrors;

class Lexer {
 public:
  // Reads up to `size` bytes into `buffer`; 0 ends the input.
  using RawRead = std::function<std::size_t(std::uint8_t* buffer, std::size_t size)>;
  // The character-code library that tells how long a character is; without
  // one, Shift-JIS (the game's text) is assumed.
  void set_source(RawRead read, CompileErrors& errors, ChCodeLib* char_codes = nullptr);

  const Token& peek_token();
  const Token& read_token();
  void unread_token();
  void putback_token(const Token& token);
  // True when no token has been lexed beyond the read counter, so the next
  // bytes of the source are exactly what follows the last token read.
  bool at_raw_position() const { return read_count_ == write_count_; }
  // How many tokens have been read: it names the next token, so two looks
  // at one token (after steps back) see the same count.
  std::uint64_t tokens_read() const { return read_count_; }

  // The byte n (0..2) positions ahead as 0..255, or -1 at the end of input.
  int peek_char(int n = 0);
  int read_char();
  bool eat_char(int c);

  void begin_record();
  std::string end_record();

  // A string body up to the matching close byte (the close byte is consumed).
  std::string read_delimited(int open, int close);

  int line() const { return line_; }

 private:
  static constexpr std::size_t kWindowSize = 1024;
  static constexpr std::size_t kRingSize = 64;

  void fill(std::uint64_t needed);
  void lex_token(Token& token);
  bool lex_operator(int c, Token& token);
  void lex_identifier(Token& token);
  void lex_number(Token& token, bool starts_with_dot);
  void lex_radix_number(Token& token, int radix);
  void skip_white_space();
  void skip_line_comment();
  void skip_block_comment();
  void append_character(std::string& out);
  int lead_length(int lead) const;
  bool is_identifier_start(int c) const;
  bool continues_identifier(int c) const;
  void error(const char* key, std::string argument = {}, std::string value = {});

  RawRead source_;
  CompileErrors* errors_ = nullptr;
  ChCodeLib* char_codes_ = nullptr;

  std::array<std::uint8_t, kWindowSize> window_{};
  std::uint64_t position_ = 0;
  std::uint64_t filled_ = 0;
  bool ended_ = false;

  int line_ = 1;
  bool space_before_ = false;
  bool recording_ = false;
  std::string record_;

  std::array<Token, kRingSize> ring_{};
  std::uint64_t read_count_ = 0;
  std::uint64_t write_count_ = 0;
};

}  // namespace moss
