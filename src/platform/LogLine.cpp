/*
 * Builds log lines as text: FormatLogLine joins its parts around a fresh LogTimestamp, so the time
 * shown is that of formatting, and the caller writes the line out.
 */
#include "platform/LogLine.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace YMB {

std::string LogTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Microseconds within the second; the division by 1000 below truncates, so 123999 prints as
  // .123.
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>((micros + 1000000) % 1000000 / 1000));
  return text;
}

std::string FormatLogLine(const char* level, const char* place, const std::string& message) {
  return std::string(level) + " " + LogTimestamp() + " " + place + " - " + message;
}

}  // namespace YMB
