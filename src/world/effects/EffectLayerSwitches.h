#pragma once
// What keeps the effect layer's scroll counters running (the stage effects'
// first step) and the sliding anchor of codes 500..502.

#include "world/effects/RoomFlag.h"

namespace YMB::Stage {

struct EffectLayerSwitches {
  bool cloudBand = false;         // code 502: counter A runs
  bool cloudBandStopped = false;  // boss 10500's flag, raised with its cruel quake: counter A holds
  RoomFlag mirrorStill;           // code 400, excluding 401
  RoomFlag mirrorMoving;          // code 401: counter C runs
  bool fogReversed = false;       // counter D runs backwards (bosses 10600, 12600)
};

// Codes 500 and 501 set it; 502 and the room reset move it on to state 2.
struct SlideAnchor {
  bool on = false;
  int state = 0;
  int anchorX = 0;
  RoomFlag room;  // only the room reset clears it
};

}  // namespace YMB::Stage
