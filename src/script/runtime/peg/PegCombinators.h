#pragma once
// Turning values into elements and combining elements: the conversion that
// every pattern argument goes through and the operators' constructions.
// Failed conversions raise "MRE1026" and give null.

#include "script/runtime/values/Any.h"

namespace moss::peg {

// An Element as it is; ranges, Strings and functions as their kinds.
AnyRef elem(const Any& value);
// a then b (kind 20), flattening a sequence on the left one level.
AnyRef concat(const Any& a, const Any& b);
// a or else b; characters and sets without inversion merge into one set.
AnyRef alternative(const Any& a, const Any& b);
// n = 0 zero or more, 1 one or more, -1 optional, n <= -2 at most -n times,
// n >= 2 at least n times. Built in a loop, so large counts cost no stack.
AnyRef repeat(const Any& x, int n, bool lazy = false);
// Between the ends of an IntRange (open ends excluded) times.
AnyRef repeat_range(const Any& x, const Any& range, bool lazy = false);
// A copy with the inverted flag flipped.
AnyRef invert(const Any& x);

}  // namespace moss::peg
