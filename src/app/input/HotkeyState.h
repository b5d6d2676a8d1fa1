#pragma once
// The system hot keys' own state: a latch per key that acts once per press and
// the repeat counters of the volume keys. Held by the game state.

#include "platform/ScanCodes.h"

namespace YMB::Input {

// A hot key acts once per press: the latch is set when the key is seen down
// and cleared when it is seen up.
struct HotkeyLatch {
  int key;
  int latched = 0;

  bool pressedOnce();
};

struct VolumeKeys {
  // A held volume key steps once, waits this many frames, then steps every frame.
  static constexpr int kRepeatDelay = 20;

  int raise;
  int lower;
  int counter = 0;

  // The step to make this frame: +1, -1 or 0.
  int step();
};

struct HotkeyState {
  VolumeKeys music{DIK_INSERT, DIK_DELETE};
  VolumeKeys sound{DIK_HOME, DIK_END};
  VolumeKeys voice{DIK_PRIOR, DIK_NEXT};
  HotkeyLatch escape{DIK_ESCAPE}, f1{DIK_F1}, f2{DIK_F2}, f3{DIK_F3}, f4{DIK_F4}, f5{DIK_F5}, f9{DIK_F9}, f10{DIK_F10},
      f11{DIK_F11}, f12{DIK_F12};
};

}  // namespace YMB::Input
