#pragma once
// The host's local date and time of day, as a kit answers KitGetLocalDateTime:
// the window kit and the headless one tell a saved replay the same day.

#include <chrono>
#include <ctime>

#include "platform/KitTypes.h"

namespace YMB {

inline KitDateTime HostLocalDateTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return KitDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

}  // namespace YMB
