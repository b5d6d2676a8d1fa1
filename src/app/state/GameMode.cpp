/*
 * Streams the mode as its integer, so TransitionLeft prints 7.
 */
#include "app/state/GameMode.h"

#include <ostream>

namespace YMB {

std::ostream& operator<<(std::ostream& out, GameMode mode) { return out << ToInt(mode); }

}  // namespace YMB
