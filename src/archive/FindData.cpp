/*
 * Cuts the ticks down to whole seconds, rebases them to 1970 and lets the C library apply the
 * local time zone; a failed conversion gives all-zero fields.
 */
#include "archive/FindData.h"

#include <ctime>

namespace YMB {

FindDateTime LocalDateTimeOfFileTime(std::uint64_t fileTime) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
  const auto seconds = static_cast<std::time_t>(static_cast<std::int64_t>(fileTime / 10000000) - kSecondsFrom1601To1970);
  std::tm local{};
  if (!::localtime_r(&seconds, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace YMB
