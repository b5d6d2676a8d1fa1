/*
 * Gives scripts the value classes Vector2, Vector3, Color and Square, each a script object that
 * holds one C++ value. Native functions reach the value inside their receiver through Held, and
 * hand new values back through Make, which needs the script class to exist. The Bind functions
 * attach these natives to a class, and RegisterValueClasses installs them as class binders and
 * then publishes the classes by name. Game code crosses the same border through the Make and As
 * functions of ScriptValues.
 */
#include "binding/values/ValueClasses.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "binding/GameLibrary.h"
#include "script/runtime/interp/Arithmetic.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/values/String.h"

namespace YMB {

namespace {

using Vector2Holder = ValueHolder<Vector2>;
using Vector3Holder = ValueHolder<Vector3>;
using ColorHolder = ValueHolder<Color>;
using SquareHolder = ValueHolder<Square>;

// Copies the value into a new holder object of the matching script class, so the result shares
// nothing with the value passed in.
template <class Value>
moss::AnyRef Make(const Value& value) {
  moss::Class* klass = moss::class_of_type<ValueHolder<Value>>();
  // Until the class has been created there is nothing to attach the object to, and the caller gets
  // an empty AnyRef.
  if (klass == nullptr) return moss::AnyRef();
  return moss::AnyRef::adopt(moss::new_object<ValueHolder<Value>>(value), klass);
}

// Gives a pointer into the holder, not a copy: it must not be used after the script object is
// gone, and it shows later changes to that object. Null means there is no object or it is of
// another class.
template <class Value>
const Value* As(const moss::Any& value) {
  moss::Base* base = value.base();
  // The class test has to come before the static_cast below, which checks nothing itself.
  if (base == nullptr || !value.is(moss::class_of_type<ValueHolder<Value>>())) return nullptr;
  return &static_cast<ValueHolder<Value>*>(base)->value;
}

// Unlike As, this tests neither for null nor for the class, so it may be used only where the bound
// signature has settled the argument's type. The reference is writable: setters and assigning
// operators change the script's object through it.
template <class Value>
Value& Held(const moss::Any& self) {
  return static_cast<ValueHolder<Value>*>(self.base())->value;
}

// Truncation toward zero that saturates at the Int range (0 for NaN), like
// the interpreter's own Float-to-Int conversion.
int Truncate(double value) {
  // Only NaN differs from itself.
  if (!(value == value)) return 0;
  // The range tests precede the cast because converting an out-of-range double to int is undefined
  // in C++. For example, 3e9 gives 2147483647.
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// ---- Vector2 ----------------------------------------------------------------

moss::AnyRef NewVector2(float x, float y) { return Make(Vector2{x, y}); }

// The components are doubles while a script Float is a float, so a read narrows the result but
// leaves the extra digits in the object for later arithmetic.
float Vector2X(const moss::Any& self) { return static_cast<float>(Held<Vector2>(self).x); }
float Vector2Y(const moss::Any& self) { return static_cast<float>(Held<Vector2>(self).y); }
// The setters return the component just stored; a float widened to double and narrowed again comes
// back unchanged.
float SetVector2X(const moss::Any& self, float v) { return static_cast<float>(Held<Vector2>(self).x = v); }
float SetVector2Y(const moss::Any& self, float v) { return static_cast<float>(Held<Vector2>(self).y = v); }
// atan2 takes y first and covers the full circle from -pi to pi: (0, 1) gives about 1.5708, and
// (0, 0) gives 0.
float Vector2Radian(const moss::Any& self) {
  const Vector2& v = Held<Vector2>(self);
  return static_cast<float>(std::atan2(v.y, v.x));
}
// The squares are summed in double, so even components near the float limit of about 3.4e38 do not
// overflow before the root is taken. (3, 4) gives 5.
float Vector2Length(const moss::Any& self) {
  const Vector2& v = Held<Vector2>(self);
  return static_cast<float>(std::sqrt(v.x * v.x + v.y * v.y));
}
// A zero vector has no direction: it stays as it is.
void Vector2Normalize(const moss::Any& self) {
  Vector2& v = Held<Vector2>(self);
  const double length = std::sqrt(v.x * v.x + v.y * v.y);
  // An infinite or NaN length also leaves the vector alone, since dividing by it would turn
  // components into 0 or NaN.
  if (length == 0.0 || !std::isfinite(length)) return;
  // The length was taken before either component changes, so both are divided by the same number:
  // (3, 4) becomes (0.6, 0.8).
  v.x /= length;
  v.y /= length;
}
// The receiver is ignored, as the result depends only on the arguments: radian 0 with speed 5
// gives (5, 0). For a positive speed and an angle between -pi and pi, Vector2Radian gives the
// angle back, up to rounding.
moss::AnyRef Vector2ByRadian(const moss::Any&, float radian, float speed) {
  return Make(Vector2{std::cos(static_cast<double>(radian)) * speed, std::sin(static_cast<double>(radian)) * speed});
}

// Works component by component, so '*' is not a dot product: (2, 3) * (4, 5) is (8, 15). Any other
// character means division, where a zero divisor follows floating-point rules and gives an
// infinity or NaN.
Vector2 Combine(const Vector2& a, const Vector2& b, char op) {
  switch (op) {
    case '+': return {a.x + b.x, a.y + b.y};
    case '-': return {a.x - b.x, a.y - b.y};
    case '*': return {a.x * b.x, a.y * b.y};
    default: return {a.x / b.x, a.y / b.y};
  }
}

// The operator is a template argument so that each one is a separate function with the same plain
// signature, ready to be bound. Both operands stay unchanged.
template <char kOp>
moss::AnyRef Vector2Op(const moss::Any& self, const moss::Any& other) {
  return Make(Combine(Held<Vector2>(self), Held<Vector2>(other), kOp));
}
template <char kOp>
moss::AnyRef Vector2OpAssign(const moss::Any& self, const moss::Any& other) {
  Vector2& v = Held<Vector2>(self);
  // Combine returns a finished value before the assignment, so an operand may be the receiver
  // itself: (2, 3) multiplied by itself this way becomes (4, 9).
  v = Combine(v, Held<Vector2>(other), kOp);
  // The result is a new object with a copy of the new value, not the receiver, so changing the
  // result later does not change the receiver.
  return Make(v);
}
moss::AnyRef Vector2Neg(const moss::Any& self) {
  const Vector2& v = Held<Vector2>(self);
  return Make(Vector2{-v.x, -v.y});
}
moss::AnyRef Vector2MulF(const moss::Any& self, float f) {
  const Vector2& v = Held<Vector2>(self);
  return Make(Vector2{v.x * f, v.y * f});
}
// There is no test for zero here: dividing 1 by 0 gives infinity and 0 by 0 gives NaN, whereas
// SquareDivF leaves its fields as they are.
moss::AnyRef Vector2DivF(const moss::Any& self, float f) {
  const Vector2& v = Held<Vector2>(self);
  return Make(Vector2{v.x / f, v.y / f});
}
moss::AnyRef Vector2MulFAssign(const moss::Any& self, float f) {
  Vector2& v = Held<Vector2>(self);
  v = {v.x * f, v.y * f};
  return Make(v);
}
moss::AnyRef Vector2DivFAssign(const moss::Any& self, float f) {
  Vector2& v = Held<Vector2>(self);
  v = {v.x / f, v.y / f};
  return Make(v);
}
moss::AnyRef Vector2ToS(const moss::Any& self) {
  const Vector2& v = Held<Vector2>(self);
  std::ostringstream text;
  // The stream's default precision is six significant digits, so 1234567 prints as 1.23457e+06.
  // The text is for display and cannot restore the exact components.
  text << "YMB::Vector2: x[" << v.x << "] y[" << v.y << "]";
  return moss::make_string(text.str());
}

// ---- Vector3 and Color -------------------------------------------------------

moss::AnyRef NewVector3(float x, float y, float z) { return Make(Vector3{x, y, z}); }
float Vector3X(const moss::Any& self) { return static_cast<float>(Held<Vector3>(self).x); }
float Vector3Y(const moss::Any& self) { return static_cast<float>(Held<Vector3>(self).y); }
float Vector3Z(const moss::Any& self) { return static_cast<float>(Held<Vector3>(self).z); }
float SetVector3X(const moss::Any& self, float v) { return static_cast<float>(Held<Vector3>(self).x = v); }
float SetVector3Y(const moss::Any& self, float v) { return static_cast<float>(Held<Vector3>(self).y = v); }
float SetVector3Z(const moss::Any& self, float v) { return static_cast<float>(Held<Vector3>(self).z = v); }

moss::AnyRef NewColor(float r, float g, float b, float a) { return Make(Color{r, g, b, a}); }
float ColorR(const moss::Any& self) { return Held<Color>(self).r; }
float ColorG(const moss::Any& self) { return Held<Color>(self).g; }
float ColorB(const moss::Any& self) { return Held<Color>(self).b; }
float ColorA(const moss::Any& self) { return Held<Color>(self).a; }
// Components are stored as given, without clamping: 2.0 stays 2.0.
float SetColorR(const moss::Any& self, float v) { return Held<Color>(self).r = v; }
float SetColorG(const moss::Any& self, float v) { return Held<Color>(self).g = v; }
float SetColorB(const moss::Any& self, float v) { return Held<Color>(self).b = v; }
float SetColorA(const moss::Any& self, float v) { return Held<Color>(self).a = v; }

// ---- Square -----------------------------------------------------------------

moss::AnyRef NewSquare(int x1, int y1, int x2, int y2) { return Make(Square{x1, y1, x2, y2}); }
int SquareX1(const moss::Any& self) { return Held<Square>(self).x1; }
int SquareY1(const moss::Any& self) { return Held<Square>(self).y1; }
int SquareX2(const moss::Any& self) { return Held<Square>(self).x2; }
int SquareY2(const moss::Any& self) { return Held<Square>(self).y2; }
// Width and height are plain corner differences: (10, 20, 30, 60) gives 20 and 40. The corners are
// not sorted, so x2 below x1 gives a negative width.
int SquareWidth(const moss::Any& self) { return moss::arith::sub(Held<Square>(self).x2, Held<Square>(self).x1); }
int SquareHeight(const moss::Any& self) { return moss::arith::sub(Held<Square>(self).y2, Held<Square>(self).y1); }
moss::AnyRef SquarePosition(const moss::Any& self) {
  const Square& s = Held<Square>(self);
  return Make(Vector2{static_cast<double>(s.x1), static_cast<double>(s.y1)});
}
moss::AnyRef SquareSize(const moss::Any& self) {
  return Make(Vector2{static_cast<double>(SquareWidth(self)), static_cast<double>(SquareHeight(self))});
}
// Adds half the size to the first corner, all in integers, so an odd size loses its half: (10, 20,
// 31, 60) has width 21 and gives (20, 40). Starting from the corner also avoids the sum x1 + x2,
// which could wrap for large coordinates.
moss::AnyRef SquareCenter(const moss::Any& self) {
  const Square& s = Held<Square>(self);
  const int x = moss::arith::add(s.x1, moss::arith::div(SquareWidth(self), 2));
  const int y = moss::arith::add(s.y1, moss::arith::div(SquareHeight(self), 2));
  return Make(Vector2{static_cast<double>(x), static_cast<double>(y)});
}
// Whether squares that merely touch count as colliding is decided by Overlaps.
bool SquareIsCollision(const moss::Any& self, const moss::Any& other) {
  return Overlaps(Held<Square>(self), Held<Square>(other));
}

// Integer results wrap like Moss Int; a zero divisor field leaves that field as it is.
std::int32_t CombineField(std::int32_t a, std::int32_t b, char op) {
  switch (op) {
    case '+': return moss::arith::add(a, b);
    case '-': return moss::arith::sub(a, b);
    case '*': return moss::arith::mul(a, b);
    // The zero test is made for each field on its own: (10, 20, 30, 40) divided by (2, 0, 3, 4)
    // gives (5, 20, 10, 10).
    default: return b == 0 ? a : moss::arith::div(a, b);
  }
}
// Operates on the corners, not on position and size. Adding (5, 5, 5, 5) to (10, 20, 30, 40) moves
// it to (15, 25, 35, 45) with its width still 20, while adding (0, 0, 5, 5) enlarges it.
Square Combine(const Square& a, const Square& b, char op) {
  return {CombineField(a.x1, b.x1, op), CombineField(a.y1, b.y1, op), CombineField(a.x2, b.x2, op),
          CombineField(a.y2, b.y2, op)};
}
template <char kOp>
moss::AnyRef SquareOp(const moss::Any& self, const moss::Any& other) {
  return Make(Combine(Held<Square>(self), Held<Square>(other), kOp));
}
template <char kOp>
moss::AnyRef SquareOpAssign(const moss::Any& self, const moss::Any& other) {
  Square& s = Held<Square>(self);
  // As with Vector2, the whole result exists before the receiver is overwritten, so a square can
  // be combined with itself.
  s = Combine(s, Held<Square>(other), kOp);
  return Make(s);
}
// Negating the corners negates the size too: (1, 2, 3, 4) becomes (-1, -2, -3, -4), whose width is
// -2.
moss::AnyRef SquareNeg(const moss::Any& self) {
  const Square& s = Held<Square>(self);
  return Make(Square{moss::arith::neg(s.x1), moss::arith::neg(s.y1), moss::arith::neg(s.x2), moss::arith::neg(s.y2)});
}
// Each field times (or divided by) f in floating point, truncated; dividing by 0 changes nothing.
Square Scaled(const Square& s, float f, bool divide) {
  // The comparison also catches negative zero. SquareDivF then returns a new object equal to the
  // receiver.
  if (divide && f == 0.0f) return s;
  auto scale = [&](std::int32_t field) {
    // The calculation is done in double because a float cannot hold every 32-bit integer: 16777217
    // would already become 16777216.
    const double value = divide ? field / static_cast<double>(f) : field * static_cast<double>(f);
    // Truncation goes toward zero, so 5 and -5 times 0.5 give 2 and -2. Too large a result stops
    // at the limit instead of wrapping as op_mul does: 2000000000 times 2 gives 2147483647. A NaN
    // factor gives 0.
    return Truncate(value);
  };
  return {scale(s.x1), scale(s.y1), scale(s.x2), scale(s.y2)};
}
moss::AnyRef SquareMulF(const moss::Any& self, float f) { return Make(Scaled(Held<Square>(self), f, false)); }
moss::AnyRef SquareDivF(const moss::Any& self, float f) { return Make(Scaled(Held<Square>(self), f, true)); }
moss::AnyRef SquareMulFAssign(const moss::Any& self, float f) {
  Square& s = Held<Square>(self);
  s = Scaled(s, f, false);
  return Make(s);
}
moss::AnyRef SquareDivFAssign(const moss::Any& self, float f) {
  Square& s = Held<Square>(self);
  s = Scaled(s, f, true);
  return Make(s);
}
moss::AnyRef SquareToS(const moss::Any& self) {
  const Square& s = Held<Square>(self);
  std::ostringstream text;
  text << "YMB::Square: x1[" << s.x1 << "] y1[" << s.y1 << "] x2[" << s.x2 << "] y2[" << s.y2 << "]";
  return moss::make_string(text.str());
}

// ---- binders ----------------------------------------------------------------

template <class Holder, class Fn>
void Unary(moss::Class& k, const char* name, Fn function) {
  // Holder is the receiver's type; the lack of further types means the native takes no argument.
  moss::define_checked<Holder>(k, name, function);
}
template <class Holder, class Fn>
void WithFloat(moss::Class& k, const char* name, Fn function) {
  moss::define_checked<Holder, moss::Float>(k, name, function);
}
// For operators between two values of one class. The functions bound through it call Held on both
// operands, so the argument must be a Holder just like the receiver.
template <class Holder, class Fn>
void Binary(moss::Class& k, const char* name, Fn function) {
  moss::define_keyed<Holder, Holder, Holder>(k, name, function);
}

void BindVector2Constructor(moss::Class& k) {
  moss::AnyRef constructor = moss::make_checked_function<moss::Float, moss::Float>(&NewVector2);
  // Parameters are numbered from 1, and the defaults let a script leave arguments out: with only x
  // given as 3, the vector is (3, 0).
  moss::native_method_of(constructor)->param(1, "x", moss::Any(0.0f))->param(2, "y", moss::Any(0.0f));
  k.set_constructor(constructor);
}

// A readable and writable component is a pair of natives, the name itself and "set_" plus the
// name, the same convention as in the property tables.
void BindVector2Members(moss::Class& k) {
  Unary<Vector2Holder>(k, "x", &Vector2X);
  Unary<Vector2Holder>(k, "y", &Vector2Y);
  WithFloat<Vector2Holder>(k, "set_x", &SetVector2X);
  WithFloat<Vector2Holder>(k, "set_y", &SetVector2Y);
  Unary<Vector2Holder>(k, "radian", &Vector2Radian);
  Unary<Vector2Holder>(k, "length", &Vector2Length);
  Unary<Vector2Holder>(k, "normalize", &Vector2Normalize);
  // The void in place of a holder type goes with Vector2ByRadian, which never looks at its
  // receiver and so needs no existing vector.
  moss::define_checked<void, moss::Float, moss::Float>(k, "buildByRadian", &Vector2ByRadian)
      ->param(1, "radian", moss::Any(0.0f))
      ->param(2, "v", moss::Any(0.0f));
  Binary<Vector2Holder>(k, "op_add", &Vector2Op<'+'>);
  Binary<Vector2Holder>(k, "op_sub", &Vector2Op<'-'>);
  Binary<Vector2Holder>(k, "op_mul", &Vector2Op<'*'>);
  Binary<Vector2Holder>(k, "op_div", &Vector2Op<'/'>);
  Binary<Vector2Holder>(k, "op_add_assign", &Vector2OpAssign<'+'>);
  Binary<Vector2Holder>(k, "op_sub_assign", &Vector2OpAssign<'-'>);
  Binary<Vector2Holder>(k, "op_mul_assign", &Vector2OpAssign<'*'>);
  Binary<Vector2Holder>(k, "op_div_assign", &Vector2OpAssign<'/'>);
  Unary<Vector2Holder>(k, "op_neg", &Vector2Neg);
  // Scaling by a number has its own names because the op_ forms take another Vector2.
  WithFloat<Vector2Holder>(k, "mul_f", &Vector2MulF);
  WithFloat<Vector2Holder>(k, "div_f", &Vector2DivF);
  WithFloat<Vector2Holder>(k, "mul_f_assign", &Vector2MulFAssign);
  WithFloat<Vector2Holder>(k, "div_f_assign", &Vector2DivFAssign);
  Unary<Vector2Holder>(k, "to_s", &Vector2ToS);
}

void BindVector3Constructor(moss::Class& k) {
  moss::AnyRef constructor = moss::make_checked_function<moss::Float, moss::Float, moss::Float>(&NewVector3);
  moss::native_method_of(constructor)
      ->param(1, "x", moss::Any(0.0f))
      ->param(2, "y", moss::Any(0.0f))
      ->param(3, "z", moss::Any(0.0f));
  k.set_constructor(constructor);
}

// Vector3 offers only component access: no arithmetic, length or to_s is bound for it.
void BindVector3Members(moss::Class& k) {
  Unary<Vector3Holder>(k, "x", &Vector3X);
  Unary<Vector3Holder>(k, "y", &Vector3Y);
  Unary<Vector3Holder>(k, "z", &Vector3Z);
  WithFloat<Vector3Holder>(k, "set_x", &SetVector3X);
  WithFloat<Vector3Holder>(k, "set_y", &SetVector3Y);
  WithFloat<Vector3Holder>(k, "set_z", &SetVector3Z);
}

void BindColorConstructor(moss::Class& k) {
  moss::AnyRef constructor =
      moss::make_checked_function<moss::Float, moss::Float, moss::Float, moss::Float>(&NewColor);
  // The defaults are 1 here, not 0 as in the other classes: a Color built without arguments is (1,
  // 1, 1, 1).
  moss::native_method_of(constructor)
      ->param(1, "r", moss::Any(1.0f))
      ->param(2, "g", moss::Any(1.0f))
      ->param(3, "b", moss::Any(1.0f))
      ->param(4, "a", moss::Any(1.0f));
  k.set_constructor(constructor);
}

void BindColorMembers(moss::Class& k) {
  Unary<ColorHolder>(k, "r", &ColorR);
  Unary<ColorHolder>(k, "g", &ColorG);
  Unary<ColorHolder>(k, "b", &ColorB);
  Unary<ColorHolder>(k, "a", &ColorA);
  WithFloat<ColorHolder>(k, "set_r", &SetColorR);
  WithFloat<ColorHolder>(k, "set_g", &SetColorG);
  WithFloat<ColorHolder>(k, "set_b", &SetColorB);
  WithFloat<ColorHolder>(k, "set_a", &SetColorA);
}

void BindSquareConstructor(moss::Class& k) {
  moss::AnyRef constructor = moss::make_checked_function<moss::Int, moss::Int, moss::Int, moss::Int>(&NewSquare);
  moss::native_method_of(constructor)
      ->param(1, "x1", moss::Any(0))
      ->param(2, "y1", moss::Any(0))
      ->param(3, "x2", moss::Any(0))
      ->param(4, "y2", moss::Any(0));
  k.set_constructor(constructor);
}

// Square has no set_ natives, so a script changes an existing one only through the assigning
// operators. Some names are aliases: x and left both read x1, y and top both read y1.
void BindSquareMembers(moss::Class& k) {
  Unary<SquareHolder>(k, "x", &SquareX1);
  Unary<SquareHolder>(k, "left", &SquareX1);
  Unary<SquareHolder>(k, "y", &SquareY1);
  Unary<SquareHolder>(k, "top", &SquareY1);
  Unary<SquareHolder>(k, "right", &SquareX2);
  Unary<SquareHolder>(k, "bottom", &SquareY2);
  Unary<SquareHolder>(k, "width", &SquareWidth);
  Unary<SquareHolder>(k, "height", &SquareHeight);
  Unary<SquareHolder>(k, "position", &SquarePosition);
  Unary<SquareHolder>(k, "size", &SquareSize);
  Unary<SquareHolder>(k, "center_position", &SquareCenter);
  // Bound directly and not through Binary, because it returns a bool and not another Square.
  moss::define_checked<SquareHolder, SquareHolder>(k, "is_collision", &SquareIsCollision);
  Binary<SquareHolder>(k, "op_add", &SquareOp<'+'>);
  Binary<SquareHolder>(k, "op_sub", &SquareOp<'-'>);
  Binary<SquareHolder>(k, "op_mul", &SquareOp<'*'>);
  Binary<SquareHolder>(k, "op_div", &SquareOp<'/'>);
  Binary<SquareHolder>(k, "op_add_assign", &SquareOpAssign<'+'>);
  Binary<SquareHolder>(k, "op_sub_assign", &SquareOpAssign<'-'>);
  Binary<SquareHolder>(k, "op_mul_assign", &SquareOpAssign<'*'>);
  Binary<SquareHolder>(k, "op_div_assign", &SquareOpAssign<'/'>);
  Unary<SquareHolder>(k, "op_neg", &SquareNeg);
  WithFloat<SquareHolder>(k, "mul_f", &SquareMulF);
  WithFloat<SquareHolder>(k, "div_f", &SquareDivF);
  WithFloat<SquareHolder>(k, "mul_f_assign", &SquareMulFAssign);
  WithFloat<SquareHolder>(k, "div_f_assign", &SquareDivFAssign);
  Unary<SquareHolder>(k, "to_s", &SquareToS);
}

}  // namespace

namespace ScriptValues {

// Each call makes a separate script object, so a script that modifies it does not touch the C++
// value it came from. The result is empty while the class does not exist.
moss::AnyRef MakeVector2(const Vector2& value) { return Make(value); }
moss::AnyRef MakeSquare(const Square& value) { return Make(value); }

// These return null for a value of another class, so callers must test the pointer before using
// it.
const Vector2* AsVector2(const moss::Any& value) { return As<Vector2>(value); }
const Vector3* AsVector3(const moss::Any& value) { return As<Vector3>(value); }
const Color* AsColor(const moss::Any& value) { return As<Color>(value); }
const Square* AsSquare(const moss::Any& value) { return As<Square>(value); }

// Can be called repeatedly: the binders are installed once, while the part after them runs on
// every call.
void RegisterValueClasses() {
  // The initializer of a static local runs only the first time, which keeps the binders from being
  // installed again.
  static const bool registered = [] {
    // Every class gets two binders, its constructor under BINDER_A and its members under BINDER_0.
    moss::set_class_binder<Vector2Holder>(moss::BINDER_A, "Vector2", &BindVector2Constructor);
    moss::set_class_binder<Vector2Holder>(moss::BINDER_0, "Vector2", &BindVector2Members);
    moss::set_class_binder<Vector3Holder>(moss::BINDER_A, "Vector3", &BindVector3Constructor);
    moss::set_class_binder<Vector3Holder>(moss::BINDER_0, "Vector3", &BindVector3Members);
    moss::set_class_binder<ColorHolder>(moss::BINDER_A, "Color", &BindColorConstructor);
    moss::set_class_binder<ColorHolder>(moss::BINDER_0, "Color", &BindColorMembers);
    moss::set_class_binder<SquareHolder>(moss::BINDER_A, "Square", &BindSquareConstructor);
    moss::set_class_binder<SquareHolder>(moss::BINDER_0, "Square", &BindSquareMembers);
    return true;
  }();
  (void)registered;
  // The classes may not have been created yet when this is called. Nothing is published then, and
  // a later call does it. Vector2 is tested on behalf of all four classes.
  if (moss::class_of_type<Vector2Holder>() == nullptr) return;
  ScriptLibrary::DefineInLib("Vector2", moss::Any(moss::class_of_type<Vector2Holder>()));
  ScriptLibrary::DefineInLib("Vector3", moss::Any(moss::class_of_type<Vector3Holder>()));
  ScriptLibrary::DefineInLib("Color", moss::Any(moss::class_of_type<ColorHolder>()));
  ScriptLibrary::DefineInLib("Square", moss::Any(moss::class_of_type<SquareHolder>()));
}

}  // namespace ScriptValues

}  // namespace YMB
