#pragma once
// One packed background command of map layers 5, 6 and 7 (long, middle and
// short layer), a negative decimal number read digit group by digit group:
//
//   -S RR F GGG PPP   rate tenths R (S is its tens digit, the script mark),
//                     layer mode F, effect code G, graphic number P.
//
// e.g. -45,100,012: rate tenths 4, mode 5, effect code 100, graphic 12.
// Divisions truncate toward zero and remainders keep the dividend's sign, so a
// value of 0 or above decodes to a graphic of 0 or below (the layer keeps its
// graphic) and an effect code that no table lists. The arithmetic runs in 64
// bits: negating INT_MIN must not overflow.

namespace YMB::Background {

struct Command {
  int rateTenths = 0;  // the divisor is rateTenths / 10; 0 selects the layer's default
  int mode = 0;
  int effectCode = 0;
  int graphic = 0;     // -1: no graphic; 0 or below: unchanged
  int scriptMark = 0;  // non-zero when the rate tenths have two digits
};

Command Decode(int value);

}  // namespace YMB::Background
