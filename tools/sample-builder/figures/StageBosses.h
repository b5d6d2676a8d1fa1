#pragma once
// The boss each sample stage fights, in one place: its select portrait, its
// boss presentation, the ending's parade and the fight itself draw the same
// family in the same colour, so the figure a stage presents is the one the
// player then meets. Stages 1, 4, 5 and 7 share the scripted knight (boss
// kind 30900).

#include <cstdint>

#include "figures/Creatures.h"

namespace sample {

struct BossLook {
  Family family;
  std::uint32_t colour;
};

// Stages 1 to 13; any other stage gets stage 1's.
constexpr BossLook StageBoss(int stage) {
  switch (stage) {
    case 2: return {Family::Bird, 0x206090};        // boss 32900
    case 3: return {Family::Beast, 0xB05030};       // boss 10300
    case 6: return {Family::Swordsman, 0x5070C0};   // boss 10600
    case 8: return {Family::Caster, 0x50A0A0};      // boss 10800
    case 9: return {Family::Rock, 0xA07850};        // boss 50900
    case 10: return {Family::Swordsman, 0x5090C0};  // boss 51000
    case 11: return {Family::Beast, 0x70A060};      // boss 51100
    case 12: return {Family::Plant, 0xB05070};      // boss 51200
    case 13: return {Family::Knight, 0x8070B0};     // boss 51300
    default: return {Family::Knight, 0x902060};     // boss 30900
  }
}

}  // namespace sample
