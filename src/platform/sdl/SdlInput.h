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
  // Pads plugged in or out while the game runs.
  void handle(const SDL_Event& event);

  void keyboardState(std::uint8_t* keys256) const;
  // Pad 1..4 in the order the controllers were found; 0 for an absent pad.
  int padState(int pad) const;
  // Devices: 1 keyboard, 2 pads, 4 mouse buttons (the classic input-check mask).
  bool anyPressed(int devices) const;

  // A pad SDL knows the layout of (a game controller) or a plain joystick.
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
  };

 private:
  void addPad(int deviceIndex);
  static int PadBits(const Pad& pad);
  static int ControllerBits(SDL_GameController* controller);
  static int JoystickBits(SDL_Joystick* joystick);
  static SDL_JoystickID InstanceOf(const Pad& pad);

  std::vector<Pad> pads_;
};

}  // namespace YMB
