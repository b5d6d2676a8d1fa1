#pragma once
// What the background codes switch on the layer tasks: the middle-long layer,
// the long layer's lock, anchor and shift mark, the next room's fog; and the
// stage subtitle the layer tasks advance and draw.

#include "world/effects/RoomFlag.h"

namespace YMB::Stage {

struct LayerSwitches {
  RoomFlag middleLong;       // the middle-long layer is drawn (codes 99, 460, 599)
  bool fogNext = false;      // the next-room twin of the fog drawing field
  bool longLocked = false;   // stage 3's long layer at rate 1.0; also keeps the blaze codes off
  bool longAnchored = false;  // codes 802, 840, 851, 852
  int longAnchorX = 0;
  RoomFlag longShifted;      // codes 800 and 801 shifted the long layer
  float longFade = 0.0f;     // restarted by code 852
};

// Started by the ready mode: a counter, the long variant, and the dissolve
// level (a double: fifty steps of 0.02 end at 0) with the level this frame draws.
struct SubtitleState {
  int counter = 0;
  bool longWindow = false;
  double level = 0.0;
  double shownLevel = 0.0;
};

}  // namespace YMB::Stage
