#pragma once
// Translation of SDL's USB-based scancodes to the game's DirectInput scan codes.

#include <SDL_scancode.h>

namespace YMB {

// The game's scan code for an SDL scancode, or 0 for a key the game cannot name.
int ScanCodeFromSdl(SDL_Scancode scancode);

}  // namespace YMB
