// The "math" object: numeric functions computed in double and stored as
// 32-bit Floats, the constants PI and E, and a process-wide pseudo-random
// generator that starts from 1 so that runs repeat.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/library/MathLibrary.h"

namespace moss {

namespace {

// Changed only by next_random, whose mask clears the sign bit, so it is never negative.
std::int32_t random_state = 1;

// Non-numbers count as 0, so cos of a String answers 1 and sqrt of one answers 0.
double arg(const Any& v) { return v.is_number() ? static_cast<double>(v.as_float()) : 0.0; }
float stored(double v) { return static_cast<float>(v); }

// The C function is a template argument, so each instance is an ordinary function whose address
// can be bound. Naming double here also picks the double overload from std.
template <double (*F)(double)>
float unary(const Any& x) { return stored(F(arg(x))); }
float atan2_of(const Any& y, const Any& x) { return stored(std::atan2(arg(y), arg(x))); }
float pow_of(const Any& x, const Any& y) { return stored(std::pow(arg(x), arg(y))); }

// Keeps the kind of its argument: an Int gives an Int, a Float a Float. Other values give Int 0.
AnyRef abs_of(const Any& v) {
  if (v.is_int()) {
    // Negation is done unsigned because negating the lowest int would overflow.
    const int i = v.ivalue();
    // The most negative Int has no magnitude in 32 bits: it stays itself.
    return AnyRef(i < 0 ? static_cast<int>(0u - static_cast<unsigned>(i)) : i);
  }
  if (v.is_float()) return AnyRef(std::fabs(v.fvalue()));
  return AnyRef(0);
}

// Answers one of the operands unchanged, so its kind survives: max of 2 and 1.5 is the Int 2. On a
// tie max keeps a while min_of answers b.
AnyRef max_of(const Any& a, const Any& b) {
  if (!a.is_number() || !b.is_number()) return AnyRef();
  if (a.is_int() && b.is_int()) return AnyRef(a.ivalue() >= b.ivalue() ? a : b);
  return AnyRef(a.as_float() < b.as_float() ? b : a);
}

AnyRef min_of(const Any& a, const Any& b) {
  if (!a.is_number() || !b.is_number()) return AnyRef();
  if (a.is_int() && b.is_int()) return AnyRef(a.ivalue() < b.ivalue() ? a : b);
  return AnyRef(a.as_float() < b.as_float() ? a : b);
}

float random_of() { return stored(next_random() * (1.0 / 2147483648.0)); }
// Draws once and interpolates: with a = 10, b = 20 and r = 0.5 the result is 15. The bounds may
// come in either order.
float random_range_of(const Any& a, const Any& b) {
  const double r = next_random() * (1.0 / 2147483648.0);
  return stored(arg(a) + (arg(b) - arg(a)) * r);
}

// Copies the bit pattern, so the constants do not depend on how a decimal literal is rounded.
float float_of_bits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void prebind_math(Class& k) { k.make_singleton(); }

void fill_math(Class& k) {
  define_native(k, "acos", &unary<std::acos>);
  define_native(k, "asin", &unary<std::asin>);
  define_native(k, "atan", &unary<std::atan>);
  define_native(k, "cos", &unary<std::cos>);
  define_native(k, "sin", &unary<std::sin>);
  define_native(k, "tan", &unary<std::tan>);
  define_native(k, "atan2", &atan2_of);
  define_native(k, "ceil", &unary<std::ceil>);
  define_native(k, "floor", &unary<std::floor>);
  define_native(k, "exp", &unary<std::exp>);
  define_native(k, "log", &unary<std::log>);
  define_native(k, "sqrt", &unary<std::sqrt>);
  define_native(k, "pow", &pow_of);
  define_native(k, "abs", &abs_of);
  define_native(k, "max", &max_of);
  define_native(k, "min", &min_of);
  define_native(k, "random", &random_of);
  define_native(k, "random_range", &random_range_of);
  k.define("PI", Any(float_of_bits(0x40490FDBu)));
  k.define("E", Any(float_of_bits(0x402DF854u)));
}

}  // namespace

std::int32_t next_random() {
  const std::uint32_t s = static_cast<std::uint32_t>(random_state);
  // Unsigned arithmetic lets the product wrap without undefined behaviour. From state 1 the
  // sequence goes 16807, then 282475249; the quotient term first adds something (2210) in the step
  // after that.
  const std::uint32_t next = s * 16807u + static_cast<std::uint32_t>(random_state / 127773);
  random_state = static_cast<std::int32_t>(next & 0x7FFFFFFFu);
  return random_state;
}

void register_math_library() {
  static const bool registered = [] {
    set_class_binder<MathLibrary>(BINDER_A, "Math", &prebind_math);
    set_class_binder<MathLibrary>(BINDER_0, "Math", &fill_math);
    return true;
  }();
  (void)registered;
}

}  // namespace moss
