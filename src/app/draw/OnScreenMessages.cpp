/*
 * Formats the warning and the notice into the shared shell state, where each waits with its frame
 * count. A running warning blocks new notices, while a new warning replaces the old one at once.
 */
#include "app/draw/OnScreenMessages.h"

#include <cstdarg>
#include <cstdio>

#include "app/Log.h"
#include "app/state/GameState.h"

namespace YMB::System {
namespace {

constexpr std::size_t kTextLimit = 255;

std::string FormatShortText(const char* format, va_list args) {
  char buffer[kTextLimit + 1];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length < 0) return {};
  // vsnprintf returns the length the full text would have had, so 300 is cut to the 255 bytes
  // really in the buffer.
  return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), kTextLimit));
}

}  // namespace


int DrawWarning(int frames, const char* format, ...) {
  va_list args;
  va_start(args, format);
  State().shell.warning.text = FormatShortText(format, args);
  va_end(args);
  State().shell.warning.frames = frames;
  Log::Info("System::DrawWarning", "%s\n", State().shell.warning.text.c_str());
  return 0;
}

int SetMessage(int frames, const char* format, ...) {
  if (State().shell.warning.frames > 0) return -1;
  va_list args;
  va_start(args, format);
  State().shell.notice.text = FormatShortText(format, args);
  va_end(args);
  State().shell.notice.frames = frames;
  return 0;
}

}  // namespace YMB::System
