#pragma once
// The stage switches the map events raise and read.

#include <array>

namespace YMB::Stage {

struct MapEventSwitches {
  bool contact = false;  // events 200/201: the contact sound played
  std::array<bool, 8> switches{};
  int shortLock = 0;
};

}  // namespace YMB::Stage
