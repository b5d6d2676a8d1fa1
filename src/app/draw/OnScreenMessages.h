#pragma once
// Short-lived texts the status overlay shows on top of every drawn frame: the
// warning, the notice, and the confirmations of the system hot keys. Writers set
// a text and a frame count; the overlay draws each while its count runs and
// counts it down once per drawn frame.

#include <string>

namespace YMB::System {

struct OnScreenText {
  std::string text;  // at most 255 bytes
  int frames = 0;    // frames left to show it
};

// Hot-key confirmations. The run-in-background and window-resize counters are
// 60 for the "OFF" text and -60 for the "ON" text and move toward 0; the others
// are set to 60 and count down.
struct HotkeyMessageCounters {
  int backgroundRun = 0;
  int windowResize = 0;
  int drawFrequency = 0;
  int musicVolume = 0;
  int soundVolume = 0;
  int voiceVolume = 0;
};

// Shows a warning for the given frames, replacing any earlier one, and logs it.
// Outside text goes in as an argument ("%s"), never as the format. Returns 0.
int DrawWarning(int frames, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Shows a notice for the given frames; refused (-1) while a warning is shown.
int SetMessage(int frames, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace YMB::System
