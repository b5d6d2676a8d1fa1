#pragma once
// Ranges made by the range operators: two ends and a kind (bit 0: the right
// end is excluded, bit 1: the left end is excluded). Integer ranges iterate;
// their bounds are computed in 64 bits so the Int extremes work.

#include <cstdint>

#include "script/runtime/objects/Base.h"

namespace moss {

inline constexpr int kRangeRightOpen = 1;
inline constexpr int kRangeLeftOpen = 2;

class Range : public Base {
 public:
  Range(const Any& left, const Any& right, int kind) : left_(left), right_(right), kind_(kind) {}
  const AnyRef& left() const { return left_; }
  const AnyRef& right() const { return right_; }
  int kind() const { return kind_; }
  void visit_members(int delta) override;

 protected:
  AnyRef left_;
  AnyRef right_;
  int kind_;
};

class IntRange : public Range {
 public:
  IntRange(int left, int right, int kind) : Range(Any(left), Any(right), kind) {}
  // First value and exclusive end.
  std::int64_t begin() const;
  std::int64_t end() const;
  bool contains(int value) const;
  bool contains(float value) const;
  AnyRef each() const;
};

class FloatRange : public Range {
 public:
  FloatRange(float left, float right, int kind) : Range(Any(left), Any(right), kind) {}
  bool contains(float value) const;
};

class IntRangeIter : public Base {
 public:
  IntRangeIter(std::int64_t current, std::int64_t end) : current_(current), end_(end) {}
  // false at the end; else the next Int.
  bool next(int* value);

 private:
  std::int64_t current_;
  std::int64_t end_;
};

AnyRef make_int_range(int left, int right, int kind);
AnyRef make_float_range(float left, float right, int kind);

}  // namespace moss
