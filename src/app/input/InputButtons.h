#pragma once
// The game's input as twelve logical buttons, each FREE, PUSH, HOLD or PULL,
// computed once per frame from the keyboard (through the configured scan codes)
// or from the first active pad. Everything in the game reads the published
// states; the working states are the state machine's memory, so a button held
// across a scene change reads HOLD there, never a new PUSH.

#include <array>
#include <cstdint>

namespace YMB {
class ICtxScene;
}

namespace YMB::Input {

enum ButtonState : int { KEY_FREE = 0, KEY_PUSH = 1, KEY_HOLD = 2, KEY_PULL = 3 };

enum Button : int {
  kLeft,
  kRight,
  kUp,
  kDown,
  kJump,
  kShot,
  kStart,
  kPause,
  kWeaponChangeL,
  kWeaponChangeR,
  kOk,
  kCancel,
  kButtonCount
};

// Once per frame; -1 asks the caller to abandon the frame (replay playback ended).
int Update(ICtxScene& scene);
// 0 when a configured key is down; else the first pad 1..4 with any bit set; else -1.
int SelectDevice();
// The next state of a button from whether it is down now.
int NextButtonState(int state, bool down);
// 0 none, 1 right, 2 right+down, 3 down, ... 8 up+right (clockwise).
int DirectionCode();
// For the key-configuration screen: 0 with a scan code, 1..4 with a pad
// button mask, -1 when nothing new is pressed.
int CaptureKey(int& code);
// Published states FREE; with all != 0 also the working states.
void ClearButtons(int all);
// The buttons that steer the player FREE.
void ClearPlayerButtons();

}  // namespace YMB::Input
