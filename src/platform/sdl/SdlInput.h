#pragma once
// Keyboard and game controllers as the game reads them: a 256-byte table by
// DirectInput scan code, and one bit mask per pad (KitPadBit).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace YMB {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput() { close(); }
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void open();
  void close();
  // Controllers plugged in or out while the game runs.
  void handle(const SDL_Event& event);

  void keyboardState(std::uint8_t* keys256) const;
  // Pad 1..4 in the order the controllers were found; 0 for an absent pad.
  int padState(int pad) const;
  // Devices: 1 keyboard, 2 pads, 4 mouse buttons (the classic input-check mask).
  bool anyPressed(int devices) const;

  // The pad bits of one controller; public so that the mapping can be tested.
  static int PadBits(SDL_GameController* controller);

 private:
  void addController(int deviceIndex);

  std::vector<SDL_GameController*> pads_;
};

}  // namespace YMB
