#pragma once
// What stands behind SdlKit, one component per concern. Private to the kit's
// own source files.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/LogLine.h"
#include "platform/MersenneTwister.h"
#include "platform/sdl/FlipPacer.h"
#include "platform/sdl/KitLog.h"
#include "platform/sdl/MessageDialog.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/graphics/Renderer2D.h"
#include "platform/sdl/graphics/Renderer3D.h"
#include "platform/sdl/graphics/TextRenderer.h"

namespace YMB {

struct SdlKit::Impl {
  bool initialized = false;
  KitLog log;
  MersenneTwister random;
  SdlWindow window;
  SdlInput input;
  Renderer2D renderer;
  TextRenderer text;
  Renderer3D renderer3D;
  FlipPacer pacer{[] {
                    return std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                        .count();
                  },
                  [](std::int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }};

  // The retrace wait as the window now has it, told to the pacer.
  void updatePacer() { pacer.setRetraceWait(window.vsync(), window.swapIntervalSet()); }

  // Draws part of an image as a quad; false for an unknown image.
  bool drawImageQuad(int graph, const QuadCorner (&corners)[4], int transparent);
  // Decodes a picture into a new image handle; -1 (logged under the name) on failure.
  int loadImage(const std::vector<std::uint8_t>& bytes, const std::string& path, const char* name);
  // A picture the kit could not load or save, as an ERROR line of the log
  // with its time, like the game's own lines.
  void logPictureError(const char* place, const std::string& message) {
    log.add((FormatLogLine("ERROR", place, message + "\n") + "\n").c_str());
  }

  // Runs every pending window and device event; true when the window is closing.
  bool pumpEvents();

  bool boxesOnAnyDisplay = false;
  // Shows a message box in the window until a key, a pad button or a quit
  // request answers it; KIT_ID_OK or KIT_ID_CANCEL.
  int runMessageDialog(const std::string& message, const std::string& title, int flags);
  // Before the kit is up: the same box in a window of its own, opened for it
  // and closed after; nothing when no window can be made.
  std::optional<int> runMessageDialogBeforeStart(const std::string& message, const std::string& title, int flags);
  // Told each box's layout as it opens (tests read what a box draws).
  std::function<void(const DialogLayout&)> boxWatcher;
};

}  // namespace YMB
