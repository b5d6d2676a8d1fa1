#pragma once
// Graph variables of the persistent system pictures that the drawing layer's
// own routines draw (gauges, cursors, seek bar, effect panels). The start-up
// and player-kind loaders load them; -1 while nothing is loaded.

#include <array>

namespace YMB::Graphic {

}  // namespace YMB::Graphic
