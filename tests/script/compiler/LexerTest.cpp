/*
 * Runs the lexer over short in-memory sources and compares what it yields with written-out
 * expectations. Most tests go through one path: a reader over the text is set as the source
 * together with an error list, tokens are read until the end token, and each is turned into a
 * short string so that whole token lists compare at once. Errors never stop the reading; they
 * gather in the list beside the tokens. Other tests drive the lexer by hand to check token flags,
 * line counts, stepping back, delimited bodies, recording and the measuring of multi-byte
 * characters.
 */
#include "script/compiler/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/compiler/CompileErrors.h"
#include "script/compiler/SourceReader.h"
#include "script/runtime/PlatformLibs.h"

namespace moss {
namespace {

// Lexes the whole text and describes each token: "id:a", "kw:if", "int:3",
// "float:1.5", "op:>>=" (operator bytes), "end".
struct Lexed {
  std::vector<std::string> tokens;
  std::vector<std::string> errors;  // "KEY@line" or "KEY@line:value"
  int lastLine = 0;
};

using test::readerOf;

std::string describe(const Token& token) {
  switch (token.kind) {
    case TOKEN_INT: return "int:" + std::to_string(token.code);
    case TOKEN_FLOAT: {
      char buffer[32];
      // Nine significant digits tell any two 32-bit floats apart, so a rounding slip shows: 1.5e-2
      // prints as 0.0149999997.
      std::snprintf(buffer, sizeof buffer, "float:%.9g", static_cast<double>(token.number));
      return buffer;
    }
    case TOKEN_IDENTIFIER: return "id:" + token.name;
    case TOKEN_KEYWORD: return "kw:" + token.name;
    default: return token.is_end() ? "end" : "op:" + token.text();
  }
}

Lexed lexAll(const std::string& text, std::size_t chunk = 1024) {
  Lexed out;
  CompileErrors errors;
  Lexer lexer;
  lexer.set_source(readerOf(text, chunk), errors);
  // The bound ends the test should the lexer stop advancing; the longest source here gives 2400
  // tokens, well under it.
  for (int guard = 0; guard < 10000; ++guard) {
    const Token& token = lexer.read_token();
    if (token.is_end()) break;
    out.tokens.push_back(describe(token));
  }
  // The value is appended only when the error carries one, such as the base of a bad digit: 0x1fz
  // gives "MCE1015@1:16", a stray point just "MCE1001@1".
  for (const auto& e : errors.entries())
    out.errors.push_back(e.key + "@" + std::to_string(e.line) + (e.value.empty() ? "" : ":" + e.value));
  out.lastLine = lexer.line();
  return out;
}

using Tokens = std::vector<std::string>;

struct LexCase {
  const char* source;
  Tokens tokens;
  Tokens errors;
};

TEST(Lexer, TokenTable) {
  // The longest operator wins, and `!is` counts as one only when the word ends there, so `!isnull`
  // is `!` and a name. Ints wrap modulo 2^32: 4294967297 becomes 1, 2147483648 becomes the lowest
  // Int. An exponent needs a decimal point first, so 1e5 is 1 and the name e5, with an error. A
  // comment left open is reported on the line where the input ends, here 3.
  const std::vector<LexCase> cases = {
      {"a >>= 1", {"id:a", "op:>>=", "int:1"}, {}},
      {"a>>=1", {"id:a", "op:>>=", "int:1"}, {}},
      {"a >>>= 1", {"id:a", "op:>>>=", "int:1"}, {}},
      {"a >>> b >> c >= d > e", {"id:a", "op:>>>", "id:b", "op:>>", "id:c", "op:>=", "id:d", "op:>", "id:e"}, {}},
      {"!isnull", {"op:!", "id:isnull"}, {}},
      {"a !is B !in c", {"id:a", "op:!is", "id:B", "op:!in", "id:c"}, {}},
      {"!== != !", {"op:!==", "op:!=", "op:!"}, {}},
      {"=== == =", {"op:===", "op:==", "op:="}, {}},
      {"::? :: :", {"op:::?", "op:::", "op::"}, {}},
      {"... ..< .. .? .", {"op:...", "op:..<", "op:..", "op:.?", "op:."}, {}},
      {"<..< <.. <<= << <= <", {"op:<..<", "op:<..", "op:<<=", "op:<<", "op:<=", "op:<"}, {}},
      {"<.x", {"op:<..", "id:x"}, {"MCE1001@1"}},
      {"%= % &= && & *= * ++ += + -- -= - ^= ^ |= || | ~= ~",
       {"op:%=", "op:%", "op:&=", "op:&&", "op:&", "op:*=", "op:*", "op:++", "op:+=", "op:+", "op:--",
        "op:-=", "op:-", "op:^=", "op:^", "op:|=", "op:||", "op:|", "op:~=", "op:~"},
       {}},
      {"/= / # $ @", {"op:/=", "op:/", "op:#", "op:$", "op:@"}, {}},
      {"if iffy 'if' fun dofun private", {"kw:if", "id:iffy", "id:if", "kw:fun", "kw:dofun", "kw:private"}, {}},
      {"_name", {"op:_", "id:name"}, {}},
      {"0x1fz", {"int:31", "id:z"}, {"MCE1015@1:16"}},
      {"0o78", {"int:7", "int:8"}, {"MCE1015@1:8"}},
      {"0b102", {"int:2", "int:2"}, {"MCE1015@1:2"}},
      {"0xFFFFFFFF 0x1_0000_0001", {"int:-1", "int:1"}, {}},
      {"4294967297 2147483648", {"int:1", "int:-2147483648"}, {}},
      {"1_000", {"int:1000"}, {}},
      {"1.5e-2", {"float:0.0149999997"}, {}},
      {"2f 2.5F .5 1.25e+1", {"float:2", "float:2.5", "float:0.5", "float:12.5"}, {}},
      {"1e5", {"int:1", "id:e5"}, {"MCE1010@1"}},
      {"3.x", {"int:3", "op:.", "id:x"}, {}},
      {"1.5x", {"float:1.5", "id:x"}, {"MCE1010@1"}},
      {"1.5e", {"float:1.5"}, {"MCE1014@1"}},
      {"007", {"int:7"}, {}},
      {"\xEF\xBB\xBFx \xEF\xBB\xBF y", {"id:x", "id:y"}, {}},
      {"\xEF x", {"op:\xEF", "id:x"}, {}},
      {"a\xFF b", {"id:a", "op:\xFF", "id:b"}, {}},
      {"\x82\xA0\x82\xA2 = 1", {"id:\x82\xA0\x82\xA2", "op:=", "int:1"}, {}},
      {"a // comment\nb #! shebang\nc /* block\n */ d", {"id:a", "id:b", "id:c", "id:d"}, {}},
      {"a /* never closed\n\n", {"id:a"}, {"MCE1021@3"}},
  };
  for (const auto& c : cases) {
    Lexed lexed = lexAll(c.source);
    EXPECT_EQ(lexed.tokens, c.tokens) << c.source;
    EXPECT_EQ(lexed.errors, c.errors) << c.source;
  }
}

TEST(Lexer, SmallChunksGiveTheSameTokens) {
  std::string source = "fun f(a, b: 2) { return a >>>= b <..< 0x_ff; } // end";
  // A chunk of one byte puts a boundary inside every multi-byte token, such as `>>>=` and `0x_ff`,
  // so lookahead must carry over a refill.
  for (std::size_t chunk : {1u, 2u, 3u, 7u}) EXPECT_EQ(lexAll(source, chunk).tokens, lexAll(source).tokens);
  std::string longSource;
  for (int i = 0; i < 600; ++i) longSource += "abc >>= 12;\n";
  Lexed lexed = lexAll(longSource, 1000);
  EXPECT_EQ(lexed.tokens.size(), 600u * 4);
  EXPECT_EQ(lexed.lastLine, 601);
}

TEST(Lexer, SpaceFlags) {
  CompileErrors errors;
  Lexer lexer;
  lexer.set_source(readerOf("a+b - c -d"), errors);
  std::vector<int> flags;
  for (const Token* t = &lexer.read_token(); !t->is_end(); t = &lexer.read_token()) flags.push_back(t->flags);
  // Bit 1 means a space before the token, bit 2 a space after it. In ` -d` the minus has only the
  // first, so 1, while the minus between b and c has both, so 3. The end of input does not count
  // as a space: d gets 0.
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 2, 3, 3, 1, 0}));
}

TEST(Lexer, LinesCountEveryLineEnd) {
  CompileErrors errors;
  Lexer lexer;
  lexer.set_source(readerOf("a\r\nb\rc\n\nd"), errors);
  std::vector<int> lines;
  for (const Token* t = &lexer.read_token(); !t->is_end(); t = &lexer.read_token()) lines.push_back(lexer.line());
  // CR LF counts once, a lone CR or LF once each. The line is still the token's own when a line
  // end follows directly.
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 5}));
}

TEST(Lexer, RingStepsBackAndPutsBack) {
  CompileErrors errors;
  Lexer lexer;
  lexer.set_source(readerOf("a b c"), errors);
  EXPECT_EQ(lexer.read_token().name, "a");
  EXPECT_EQ(lexer.read_token().name, "b");
  lexer.unread_token();
  lexer.unread_token();
  EXPECT_EQ(lexer.read_token().name, "a");
  // A copy, so renaming it leaves the lexer's own token alone. The original b is then consumed
  // before the copy goes back, otherwise both would be read.
  Token replaced = lexer.peek_token();
  replaced.name = "z";
  lexer.read_token();
  lexer.putback_token(replaced);
  EXPECT_EQ(lexer.read_token().name, "z");
  EXPECT_EQ(lexer.read_token().name, "c");
  EXPECT_TRUE(lexer.read_token().is_end());
  // Reading past the end keeps giving the end token.
  EXPECT_TRUE(lexer.read_token().is_end());
}

struct BodyCase {
  const char* source;  // the bytes after the opening delimiter
  // When the two differ, inner pairs nest: `f(g(x)))` ends at the third closing parenthesis. When
  // they are equal, the first unescaped one ends the body.
  int open, close;
  std::string body;
  Tokens errors;
  int line;
};

TEST(Lexer, DelimitedBodies) {
  // An unknown escape keeps its backslash, while a backslash before a line end is dropped and the
  // line end stays. A lone CR comes out as CR LF, a lone LF unchanged. Without a closing delimiter
  // the body is everything up to the end, plus an error.
  const std::vector<BodyCase> cases = {
      {"a\\qb\" x", '"', '"', "a\\qb", {}, 1},
      {"\\n\\t\\r\\b\\f\\\\\\\"\" x", '"', '"', "\n\t\r\b\f\\\"", {}, 1},
      {"a\\\r\nb\" x", '"', '"', "a\r\nb", {}, 2},
      {"a\r\nb\rc\nd\" x", '"', '"', "a\r\nb\r\nc\nd", {}, 4},
      {"f(g(x))) x", '(', ')', "f(g(x))", {}, 1},
      {"\x82\x22z\"", '"', '"', "\x82\x22z", {}, 1},  // a trail byte equal to the quote stays inside
      {"never closed", '"', '"', "never closed", {"MCE1011@1"}, 1},
  };
  for (const auto& c : cases) {
    CompileErrors errors;
    Lexer lexer;
    lexer.set_source(readerOf(c.source), errors);
    EXPECT_EQ(lexer.read_delimited(c.open, c.close), c.body) << c.source;
    Tokens got;
    for (const auto& e : errors.entries()) got.push_back(e.key + "@" + std::to_string(e.line));
    EXPECT_EQ(got, c.errors) << c.source;
    EXPECT_EQ(lexer.line(), c.line) << c.source;
  }
}

TEST(Lexer, RecordingKeepsTheConsumedBytes) {
  CompileErrors errors;
  Lexer lexer;
  lexer.set_source(readerOf("assert a == 1 /* c */ ; x"), errors);
  lexer.read_token();
  lexer.begin_record();
  for (int i = 0; i < 4; ++i) lexer.read_token();
  // Recording starts right behind `assert`, so the leading space is in it, as is the comment the
  // lexer skipped; it stops at the fourth token, before the space that follows.
  EXPECT_EQ(lexer.end_record(), " a == 1 /* c */ ;");
}

TEST(Lexer, ErrorListKeepsTenAndScanningGoesOn) {
  std::string source;
  for (int i = 0; i < 15; ++i) source += "1x\n";
  Lexed lexed = lexAll(source);
  // Fifteen lines each raise one error, but the list stops at ten and keeps the earliest; all 30
  // tokens still arrive.
  EXPECT_EQ(lexed.errors.size(), 10u);
  EXPECT_EQ(lexed.errors.front(), "MCE1010@1");
  EXPECT_EQ(lexed.tokens.size(), 30u);
}

}  // namespace
}  // namespace moss

namespace moss {
namespace {

// A library in which 0xC0 needs a second byte before it can tell the length,
// which is then 3; every other byte is a character of its own.
class ThreeByteLib : public ChCodeLib {
 public:
  int char_length(std::uint8_t lead) override { return lead == 0xC0 ? -2 : 1; }
  // Reads the second byte, so it needs two bytes at hand. Any second byte but 0x01 makes the
  // character two bytes long.
  int char_length_at(const char* bytes) override { return static_cast<std::uint8_t>(bytes[1]) == 0x01 ? 3 : 2; }
};

std::vector<std::string> lexWith(ChCodeLib* lib, const std::string& text) {
  CompileErrors errors;
  Lexer lexer;
  lexer.set_source(test::readerOf(text), errors, lib);
  std::vector<std::string> out;
  for (const Token* t = &lexer.read_token(); !t->is_end(); t = &lexer.read_token()) out.push_back(describe(*t));
  return out;
}

TEST(Lexer, CharactersAreMeasuredByTheCharacterCodeLibrary) {
  ThreeByteLib threeBytes;
  // The quote is the third byte of the character begun by 0xC0, so it stays inside the name
  // instead of becoming a token.
  EXPECT_EQ(lexWith(&threeBytes, "a\xC0\x01\"b c"), (Tokens{"id:a\xC0\x01\"b", "id:c"}));
  EXPECT_EQ(lexWith(&threeBytes, "\xC0\x02x"), (Tokens{"id:\xC0\x02x"}));
  ChCodeLib singleBytes;  // the base library: every byte is one character
  EXPECT_EQ(lexWith(&singleBytes, "\x82\xA0"), (Tokens{"op:\x82", "op:\xA0"}));
  // With a null library the two bytes are again one character and form a name.
  EXPECT_EQ(lexWith(nullptr, "\x82\xA0"), (Tokens{"id:\x82\xA0"}));
}

}  // namespace
}  // namespace moss
