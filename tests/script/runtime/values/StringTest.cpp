/*
 * Covers script strings from storage to character handling: interning, equality, concatenation,
 * ordering, hashing, number parsing, edit distance and character ranges. Short texts live inside
 * the value and longer ones in heap String objects, so many cases choose their text length to
 * reach one form or the other. How bytes group into characters is decided by the character-code
 * library in the shared environment. Tests that need another grouping swap that pointer and must
 * put it back before they return.
 */
#include <gtest/gtest.h>

#include <string>

#include "../CoreFixture.h"
#include "script/runtime/InternTable.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/values/String.h"

namespace moss::test {
namespace {

class StringTest : public CoreTest {};

TEST_F(StringTest, InterningGivesOneObjectPerText) {
  AnyRef a = make_interned("abcd");
  AnyRef b = intern("abcd", 4);
  EXPECT_TRUE(raw_equal(a, b));
  // The size word holds the length shifted left by one, with the lowest bit marking an interned
  // string: 4 * 2 + 1 = 9 here, and 4 * 2 = 8 for the plain string below.
  EXPECT_EQ(static_cast<String*>(a.object())->size_word(), 9u);

  AnyRef plain = make_string("abcd");
  EXPECT_EQ(static_cast<String*>(plain.object())->size_word(), 8u);
  AnyRef interned = to_interned(plain);
  EXPECT_TRUE(raw_equal(interned, a));
  // Interning a plain string returns the table's object. The plain one stays a separate object, so
  // callers must go on with the returned value.
  EXPECT_FALSE(raw_equal(interned, plain));
  // Values that are not strings pass unchanged.
  EXPECT_TRUE(raw_equal(to_interned(Any(5)), Any(5)));
}

// Equality of heap Strings: identity once both found their interned String,
// the bytes otherwise; neither way may call two different texts equal.
TEST_F(StringTest, EqualityWithAndWithoutKnownInternedStrings) {
  struct Case {
    const char* a;
    const char* b;
    bool intern_a;
    bool intern_b;
    bool equal;
  };
  const Case cases[] = {
      {"same text", "same text", false, false, true}, {"same text", "same text", true, false, true},
      {"same text", "same text", true, true, true},   {"text one", "text two", true, true, false},
      {"text one", "text two", true, false, false},   {"text one", "text two", false, false, false},
      {"short", "longer", true, true, false},
  };
  for (const Case& c : cases) {
    AnyRef a = make_string(c.a);
    AnyRef b = make_string(c.b);
    ASSERT_EQ(a.tag(), TAG_STRING);
    // Called for its effect: the string finds its interned twin and remembers it. The result is
    // not needed.
    if (c.intern_a) static_cast<String*>(a.object())->interned();
    if (c.intern_b) static_cast<String*>(b.object())->interned();
    EXPECT_EQ(string_equal(a, b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(string_equal(b, a), c.equal) << c.b << " / " << c.a;
    // The right side is now the interned object itself, a third pairing beside the two strings in
    // either order.
    EXPECT_EQ(string_equal(a, to_interned(b)), c.equal) << c.a << " / interned " << c.b;
  }
}

TEST_F(StringTest, InternTableGrowsPastFourFifthsLoad) {
  InternTable table;
  table.intern("one1", 4);
  table.intern("two2", 4);
  table.intern("three", 5);
  EXPECT_EQ(table.bucket_count(), 4);  // 3 / 4 = 0.75
  table.intern("four", 4);
  EXPECT_EQ(table.bucket_count(), 8);  // 4 / 4 = 1.0
  // Interning a known text again gives the same object even after the table has doubled, and adds
  // no entry, as the size of 4 confirms.
  EXPECT_TRUE(raw_equal(table.intern("two2", 4), table.intern("two2", 4)));
  EXPECT_EQ(table.size(), 4);
  table.clear();
}

TEST_F(StringTest, SnapshotStaysValidWhileMoreStringsAreInterned) {
  std::vector<AnyRef> before = environment()->interned.snapshot();
  // The exact count below needs all 200 names to be new to the shared table, so no other code run
  // before this point may intern a text like "name_0".
  for (int i = 0; i < 200; ++i) make_interned("name_" + std::to_string(i));
  for (const AnyRef& s : before) EXPECT_TRUE(s.is_string());
  EXPECT_EQ(environment()->interned.snapshot().size(), before.size() + 200);
}

// A character-code library in which "\xff" starts a four-byte character.
class WideCharLib : public ChCodeLib {
 public:
  int char_length(std::uint8_t lead) override { return lead == 0xFF ? 4 : 1; }
};

TEST_F(StringTest, OneCharacterTextsAreInternedByConstructionButNotByConcatenation) {
  WideCharLib wide;
  ChCodeLib* saved = environment()->libs.ch_code_lib;
  // The replacement lives on this test's stack, so the saved pointer must be restored before the
  // function ends. An ASSERT that fails in between would return early and skip the restore.
  environment()->libs.ch_code_lib = &wide;
  // The literal is split because a, b and c are hex digits and would otherwise be read as part of
  // the escape.
  AnyRef built = make_string("\xff" "abc");
  EXPECT_TRUE(static_cast<String*>(built.object())->is_interned());
  // The pieces join to the same four bytes as above, one character under this library, yet the
  // result is an ordinary heap string.
  AnyRef joined = String::cat(make_string("\xff" "a"), make_string("bc"));
  EXPECT_EQ(joined.tag(), TAG_STRING);
  EXPECT_FALSE(static_cast<String*>(joined.object())->is_interned());
  environment()->libs.ch_code_lib = saved;
}

TEST_F(StringTest, ConcatenationPicksTheRepresentationBySize) {
  // Three bytes still fit inside the value. The next case joins to four, one more than an inline
  // string holds.
  EXPECT_EQ(String::cat(str("ab"), str("c")).tag(), TAG_SMALL_STRING);
  EXPECT_EQ(text(String::cat(str("ab"), str("cd"))), "abcd");
  EXPECT_EQ(text(String::cat(empty_string(), str("xyzw"))), "xyzw");
  EXPECT_EQ(text(String::cat(str("xyzw"), empty_string())), "xyzw");
}

// Heap concatenations copy both pieces whole, zero bytes included, and end
// the buffer with a zero byte of their own.
TEST_F(StringTest, ConcatenationKeepsEveryByteOfBothPieces) {
  // The explicit length matters: without it the std::string would stop at the zero byte after
  // "wal".
  const std::string left("wal\0ker", 7);
  const std::string right(40, 'x');
  AnyRef joined = String::cat(make_string(left.data(), 7), make_string(right.data(), 40));
  ASSERT_EQ(joined.tag(), TAG_STRING);
  EXPECT_EQ(joined.string_size(), 47);
  EXPECT_EQ(std::string(joined.string_data(), 47), left + right);
  // The pieces give 7 + 40 = 47 bytes at indexes 0 to 46, so index 47 is the closing zero that the
  // size leaves out.
  EXPECT_EQ(joined.string_data()[47], 0);
  EXPECT_FALSE(static_cast<String*>(joined.object())->is_interned());
  AnyRef inline_left = String::cat(str("ab"), make_string(right.data(), 40));
  EXPECT_EQ(text(inline_left), "ab" + right);
}

TEST_F(StringTest, ComparisonPutsShorterTextsFirst) {
  // Length decides before content, so "b" sorts before "aa". Bytes are compared only between texts
  // of equal length, as with "ab" and "ac".
  EXPECT_TRUE(string_less(str("b"), str("aa")));
  EXPECT_FALSE(string_less(str("aa"), str("b")));
  EXPECT_TRUE(string_less(str("ab"), str("ac")));
  // 0x90 is 144 and "a" is 97. Read as signed char, 0x90 would be -112 and the order would flip.
  EXPECT_GT(string_compare("\x90", 1, "a", 1), 0);  // bytes compare unsigned
  EXPECT_TRUE(string_equal(make_string("same text"), make_string("same text")));
}

TEST_F(StringTest, HashSamplesAtMostThirtyTwoBytes) {
  EXPECT_EQ(string_hash("", 0), 0u);
  std::string a(64, 'x'), b(64, 'x');
  b[1] = 'y';  // with 64 bytes the step is 3: byte 1 is not sampled
  EXPECT_EQ(string_hash(a.data(), 64), string_hash(b.data(), 64));
  // Byte 3 lies on the step, so this change must reach the hash. Byte 1 still differs too, but the
  // check before showed that it has no effect.
  b[3] = 'y';
  EXPECT_NE(string_hash(a.data(), 64), string_hash(b.data(), 64));
}

TEST_F(StringTest, ToIntegerParsesWithoutDigitChecks) {
  struct Case {
    const char* text;
    int value;
  };
  // Each byte adds its code minus 48 after the total is multiplied by 10. For "1x" that is 1 * 10
  // + (120 - 48) = 82. 2147483648 is one above the largest int and wraps to the smallest.
  const Case cases[] = {{"-12", -12}, {"+7", 7}, {"1x", 82}, {"0", 0}, {"", 0}, {"2147483648", INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(string_to_i(str(c.text)), c.value) << c.text;
  EXPECT_FLOAT_EQ(string_to_f(str("-1.25")), -1.25f);
  EXPECT_FLOAT_EQ(string_to_f(str("3")), 3.0f);
}

TEST_F(StringTest, EditDistanceTable) {
  struct Case {
    const char* a;
    const char* b;
    unsigned distance;
  };
  // The distance counts inserted, removed and replaced characters. "kitten" becomes "sitting" in
  // three steps: k to s, e to i, and a g at the end.
  const Case cases[] = {{"abc", "abc", 0},    {"abc", "abcd", 1},    {"abcd", "abc", 1},
                        {"abcd", "abxd", 1},  {"", "abcde", 5},      {"initialize", "initalize", 1},
                        {"kitten", "sitting", 3}};
  for (const Case& c : cases) {
    const int a = static_cast<int>(strlen(c.a));
    const int b = static_cast<int>(strlen(c.b));
    EXPECT_EQ(edit_distance(c.a, a, c.b, b), c.distance) << c.a << " / " << c.b;
    // A limit above the distance gives it; at or below, the limit itself.
    EXPECT_EQ(edit_distance_below(c.a, a, c.b, b, c.distance + 1), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(edit_distance_below(c.a, a, c.b, b, c.distance), c.distance) << c.a << " / " << c.b;
    // The distance is unsigned, so taking 1 from 0 would wrap to a huge limit. Equal texts
    // therefore skip this case.
    if (c.distance > 0) {
      EXPECT_EQ(edit_distance_below(c.a, a, c.b, b, c.distance - 1), c.distance - 1);
    }
  }
}

// Groups bytes as Shift JIS does: a lead byte in 0x81 to 0x9F or 0xE0 to 0xFC starts a two-byte
// character, and other nonzero bytes stand alone. A zero byte has length 0.
class ShiftJisLib : public ChCodeLib {
 public:
  int char_length(std::uint8_t lead) override {
    if (lead == 0) return 0;
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
  }
};

TEST_F(StringTest, CharacterSteppingKeepsTwoByteCharactersTogether) {
  ShiftJisLib sjis;
  ChCodeLib* saved = environment()->libs.ch_code_lib;
  environment()->libs.ch_code_lib = &sjis;
  // Three bytes but two characters. The "a" is a separate literal so that it does not extend the
  // hex escape.
  EXPECT_EQ(string_length(str("\x82\xa0" "a")), 2);
  EXPECT_TRUE(string_is_ch(str("\x82\xa0")));
  EXPECT_FALSE(string_is_ch(str("\x82\xa0" "a")));
  EXPECT_FALSE(string_is_ch(str("\x82")));  // the text ends inside the character
  // A two-byte character answers 255 and not its lead byte 0x82. Empty text gives -1, which no
  // byte value can equal.
  EXPECT_EQ(string_ascii(str("\x82\xa0")), 255);
  EXPECT_EQ(string_ascii(empty_string()), -1);
  EXPECT_EQ(string_ascii(str("A")), 65);
  environment()->libs.ch_code_lib = saved;
}

TEST_F(StringTest, NextCharacterCarriesBigEndian) {
  EXPECT_EQ(text(next_char(str("a"))), "b");
  // The result is a short inline string, which ends at its first zero byte. That is why 0x82 0x00
  // reads back as the single byte 0x82.
  EXPECT_EQ(text(next_char(str("\x81\xff"))), "\x82");  // 0x81 0xFF + 1 = 0x82 0x00: two bytes
  EXPECT_EQ(next_char(str("\xff")).string_size(), 1);   // 0xFF carries into a leading 0x01, then 0x00
  EXPECT_LT(char_compare(str("a"), str("b")), 0);
  // As with whole strings, fewer bytes come first: "z" precedes "aa" although z is the larger
  // byte.
  EXPECT_LT(char_compare(str("z"), str("aa")), 0);
}

}  // namespace
}  // namespace moss::test

namespace moss::test {
namespace {

// Steps through a character range and joins what it yields. The argument must hold a ChRange,
// because the casts are unchecked.
std::string walk(const Any& range) {
  std::string out;
  AnyRef iter = static_cast<ChRange*>(range.base())->each();
  AnyRef ch;
  while (static_cast<ChRangeIter*>(iter.base())->next(&ch)) out += string_view_of(ch);
  return out;
}

TEST_F(StringTest, CharacterRanges) {
  EXPECT_EQ(walk(make_ch_range(str("a"), str("c"), 0)), "abc");
  // A range whose left end lies after its right end is empty and does not count downwards.
  EXPECT_EQ(walk(make_ch_range(str("c"), str("a"), 0)), "");
  AnyRef range = make_ch_range(str("a"), str("c"), 0);
  EXPECT_TRUE(static_cast<ChRange*>(range.base())->contains(str("b")));
  EXPECT_FALSE(static_cast<ChRange*>(range.base())->contains(str("d")));
  EXPECT_EQ(range.class_of(), class_of_type<ChRange>());
  struct Case {
    const char* left;
    int kind;
    const char* key;
  };
  // The first case fails because "ab" is two characters, the second because kind 1 is not accepted
  // for character ranges. Each reports its own message.
  const Case cases[] = {{"ab", 0, "MRE1023"}, {"a", 1, "MRE1025"}};
  for (const Case& c : cases) {
    AnyRef bad = make_ch_range(str(c.left), str("c"), c.kind);
    EXPECT_EQ(take_error(), message(c.key)) << c.key;
    // A refused range is still an object that can be used, but both ends are emptied, including
    // the valid right end "c".
    EXPECT_EQ(static_cast<ChRange*>(bad.base())->left().string_size(), 0);
    EXPECT_EQ(static_cast<ChRange*>(bad.base())->right().string_size(), 0);
  }
}

}  // namespace
}  // namespace moss::test
