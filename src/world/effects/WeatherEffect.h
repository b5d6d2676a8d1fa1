#pragma once
// The weather the background codes, map events and shots switch: the rain
// (codes 650..705, map events 101, 102 and 150), the storm the wind shots
// raise, and the sky values of codes 393..399 that the rain codes set with
// it. The drop fields themselves are the stage effects' (StageEffectState).

#include "world/effects/RoomFlag.h"

namespace YMB::Stage {

struct RainState {
  bool here = false;   // the drops are drawn in this room
  bool on = false;     // the drop field is filled (map event 150)
  bool heavy = false;  // drops fall twice as fast
  int modeHere = 0;    // 0, 1, 2
  int modeNext = 0;
  bool eased = false;  // code 701 turned the rain down
};

struct StormState {
  bool on = false;
  bool asRain = false;  // drawn with the rain picture, drifting the other way
};

// Set by the codes that name them and kept for the drawing; flag A goes on
// with the rain codes that start the rain and off with those that stop it.
struct SkyState {
  bool flagA = false;  // code 393 and the rain codes
  bool flagB = false;
  int value = -1;      // 0 or 1 by codes 393..395; -1 by 398, 399 and the room reset
  float firstLevel = 0.0f;   // codes 394 and 395, the rain starts and boss 10700
  float secondLevel = 0.0f;  // codes 394 and 395
  bool code396On = false;
  float code396Level = 0.0f;
  bool code397Mark = false;
  RoomFlag code398;  // 398 and 399 exclude each other
  RoomFlag code399;
};

}  // namespace YMB::Stage
