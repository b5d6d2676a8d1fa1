/*
 * Checks how Background::Decode splits a map cell's packed decimal value into its fields, with one
 * table row per value and one expectation per field, so a failure shows which digit group went
 * wrong.
 */
#include <gtest/gtest.h>

#include <climits>

#include "world/background/BackgroundCommand.h"

namespace YMB {
namespace {

struct DecodeCase {
  int value;
  int rateTenths;
  int mode;
  int effectCode;
  int graphic;
  int scriptMark;
};

class BackgroundCommandTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BackgroundCommandTest, DecodesEveryDigitGroup) {
  const DecodeCase& c = GetParam();
  const Background::Command command = Background::Decode(c.value);
  EXPECT_EQ(command.rateTenths, c.rateTenths);
  EXPECT_EQ(command.mode, c.mode);
  EXPECT_EQ(command.effectCode, c.effectCode);
  EXPECT_EQ(command.graphic, c.graphic);
  EXPECT_EQ(command.scriptMark, c.scriptMark);
}

// -45'100'012 reads from the right as graphic 012, effect code 100, mode 5 and rate tenths 4. The
// last two fields overlap: 15 in front of mode 0 gives rate tenths 15 and script mark 1, and
// INT_MIN's 214 gives 14 and 21.
INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundCommandTest,
    ::testing::Values(DecodeCase{-45'100'012, 4, 5, 100, 12, 0},
                      DecodeCase{-150'002'034, 15, 0, 2, 34, 1},
                      // Low digits 001 name no graphic.
                      DecodeCase{-1, 0, 0, 0, -1, 0}, DecodeCase{-3'001, 0, 0, 3, -1, 0},
                      // A positive value keeps the graphic: P is 0 or negative.
                      DecodeCase{45'100'012, -4, -5, -100, -12, 0}, DecodeCase{0, 0, 0, 0, 0, 0},
                      // Negating INT_MIN would overflow in 32 bits.
                      DecodeCase{INT_MIN, 14, 7, 483, 648, 21}));

}  // namespace
}  // namespace YMB
