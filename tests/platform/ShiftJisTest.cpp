/*
 * Checks the conversions between Shift-JIS and UTF-8 in both directions, with a question mark in
 * place of what cannot be converted.
 */
#include "platform/ShiftJis.h"

#include <gtest/gtest.h>

namespace YMB {
namespace {

TEST(ShiftJis, ConvertsToUtf8AndMarksBrokenBytes) {
  EXPECT_EQ(Utf8FromShiftJis("plain"), "plain");
  EXPECT_EQ(Utf8FromShiftJis("\x82\xA0\x82\xA2"), "あい");
  EXPECT_EQ(Utf8FromShiftJis("a\x81\x40z"), "a　z");
  EXPECT_EQ(Utf8FromShiftJis("a\xA0z"), "a?z");
  // A lead byte with no second byte after it.
  EXPECT_EQ(Utf8FromShiftJis("end\x82"), "end?");
}

TEST(ShiftJis, ConvertsFromUtf8AndMarksWhatItCannotWrite) {
  EXPECT_EQ(ShiftJisFromUtf8("plain"), "plain");
  EXPECT_EQ(ShiftJisFromUtf8("あい"), "\x82\xA0\x82\xA2");
  EXPECT_EQ(ShiftJisFromUtf8("a\U0001F600z"), "a?z");  // no Shift-JIS form
  // Two bytes of a three-byte character give one mark, and the z survives.
  EXPECT_EQ(ShiftJisFromUtf8("a\xE3\x81z"), "a?z");    // broken character
  EXPECT_EQ(ShiftJisFromUtf8("end\xE3"), "end?");
}

}  // namespace
}  // namespace YMB
