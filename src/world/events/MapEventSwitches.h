#pragma once
// The stage switches the map events raise and read.

#include <array>

namespace YMB::Stage {

struct MapEventSwitches {
  bool contact = false;  // events 200/201: the contact sound played
  std::array<bool, 8> switches{};
  int shortLock = 0;
  // The boss room's music stays when the boss is entered; enemies read it as
  // "in the boss room".
  bool keepBossMusic = false;
};

}  // namespace YMB::Stage
