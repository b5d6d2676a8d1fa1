/*
 * Turns printf-style calls into finished lines and sends them to whichever output is available.
 * Info and Error format the message, FormatLine adds level and place, and Output picks the
 * destination anew for each line.
 */
#include "app/Log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Kit.h"
#include "platform/LogLine.h"

namespace YMB::Log {
namespace {

// The longest formatted message, as the log has always cut it.
constexpr std::size_t kMessageLimit = 10239;

std::string FormatMessage(const char* format, va_list args) {
  char buffer[kMessageLimit + 1];
  // vsnprintf returns the length the full text would have had, so it must be capped before use:
  // 12000 becomes 10239.
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length < 0) return {};
  std::string message(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), kMessageLimit));
  message += '\n';
  return message;
}

}  // namespace

std::string FormatLine(const char* level, const char* place, const std::string& message) {
  return FormatLogLine(level, place, message);
}

void Output(const std::string& line) {
  const std::string text = line + "\n";
  // HasKit is tested first so that no kit function is called when there is no kit; standard error
  // is the last resort.
  if (HasKit() && KitIsInitialized())
    KitLogAdd(text.c_str());
  else if (HasKit())
    KitDebugOutput(text.c_str());
  else
    std::fputs(text.c_str(), stderr);
}

void Info(const char* place, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatMessage(format, args);
  va_end(args);
  Output(FormatLine("INFO ", place, message));
}

void Error(const char* place, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatMessage(format, args);
  va_end(args);
  Output(FormatLine("ERROR", place, message));
}

// Skips the printf step, so percent signs in the message stay as they are.
void InfoText(const char* place, const std::string& message) { Output(FormatLine("INFO ", place, message)); }

}  // namespace YMB::Log
