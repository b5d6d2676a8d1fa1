#include "binding/actions/ValueBridge.h"

// Until the value-type classes are bound, the bridge hands out null and reads
// nothing: the functions that need a value type then change nothing.

namespace YMB::Script {

moss::AnyRef NewVector2(double, double) { return moss::AnyRef(); }
moss::AnyRef NewVector3(double, double, double) { return moss::AnyRef(); }
moss::AnyRef NewSquare(const Square&) { return moss::AnyRef(); }

bool ReadVector2(const moss::Any&, Pair&) { return false; }
bool ReadVector3(const moss::Any&, Triple&) { return false; }
bool ReadColor(const moss::Any&, Rgba&) { return false; }
bool ReadSquare(const moss::Any&, Square&) { return false; }

}  // namespace YMB::Script
