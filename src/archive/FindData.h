#pragma once
// What a search over data files reports of each match.

#include <cstdint>
#include <string>

namespace YMB {

struct FindDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct FindData {
  std::string name;
  int isDirectory = 0;
  std::uint32_t sizeLow = 0;
  std::uint32_t sizeHigh = 0;
  FindDateTime created;
  FindDateTime written;
};

// Local time of a file time (100 ns units since 1601, UTC).
FindDateTime LocalDateTimeOfFileTime(std::uint64_t fileTime);

}  // namespace YMB
