#pragma once
// The stage's scroll position: screen position = world position + scroll.
// Scroll x is a double, truncated toward zero where an int is needed; scroll
// y is an int. Both are normally 0 or negative.

#include "app/state/GameState.h"

namespace YMB::Scroll {

inline double X() { return State().stage.drawValues.scrollX; }
inline int XInt() { return static_cast<int>(State().stage.drawValues.scrollX); }
inline int Y() { return State().stage.drawValues.scrollY; }

}  // namespace YMB::Scroll
