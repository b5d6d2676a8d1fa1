#pragma once
// What stands behind SdlKit, one component per concern. Private to the kit's
// own source files.

#include <chrono>

#include "platform/MersenneTwister.h"
#include "platform/sdl/KitLog.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlWindow.h"

namespace YMB {

struct SdlKit::Impl {
  bool initialized = false;
  KitLog log;
  MersenneTwister random;
  SdlWindow window;
  SdlInput input;

  // Runs every pending window and device event; true when the window is closing.
  bool pumpEvents();
};

}  // namespace YMB
