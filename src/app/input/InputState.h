#pragma once
// The button and keyboard states the input layer publishes every frame.

#include <array>
#include <cstdint>

#include "app/input/HotkeyState.h"
#include "app/input/InputButtons.h"

namespace YMB {

struct InputState {
  // The published states: what everybody reads.
  std::array<int, Input::kButtonCount> buttons{};
  std::array<int, Input::kButtonCount> workingButtons{};
  // Indexed by scan code, 1 = down; refreshed by Update, read by the hot keys too.
  std::array<std::uint8_t, 256> keyboard{};
  // The key the last capture saw down; a capture reports again only after
  // every key was released.
  int previousCapture = 0;
  Input::HotkeyState hotkeys;
};

}  // namespace YMB
