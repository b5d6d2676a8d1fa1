// Process entry of the game.
#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"

int main() {
  YMB::SdlKit kit;
  YMB::ScopedKit installed(kit);
  if (YMB::KitInit() == -1) return -1;
  while (YMB::KitProcessMessage() == 0) {
    YMB::KitClearScreen();
    YMB::KitDrawBox(200, 160, 440, 320, YMB::KitGetColor(40, 120, 220), 1);
    YMB::KitFlip();
    YMB::KitWaitMs(16);
  }
  YMB::KitEnd();
  return 0;
}
