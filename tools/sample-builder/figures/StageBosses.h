#pragma once
// The boss each sample stage fights, in one place: its select portrait, its
// boss presentation, the ending's parade and the fight itself draw the same
// family in the same colour, so the figure a stage presents is the one the
// player then meets. Every stage's boss is a figure of its own: stages 1, 4,
// 5 and 7 fight the one scripted boss (kind 30900), which finds a picture
// drawn for its stage before its own ("e30900_stage004.bmp" ...).

#include <cstdint>

#include "figures/Creatures.h"

namespace sample {

struct BossLook {
  Family family;
  std::uint32_t colour;
};

inline constexpr int kFirstBossStage = 1;
inline constexpr int kLastBossStage = 17;

// Stages 1 to 17; any other stage gets stage 1's.
constexpr BossLook StageBoss(int stage) {
  switch (stage) {
    case 2: return {Family::Bird, 0x206090};        // boss 32900
    case 3: return {Family::Beast, 0xB05030};       // boss 10300
    case 4: return {Family::Bug, 0x6850B0};         // boss 30900: the field's beetle
    case 5: return {Family::Soldier, 0x58804A};     // boss 30900: the shots' grenadier
    case 6: return {Family::Swordsman, 0x5070C0};   // boss 10600
    case 7: return {Family::Wheel, 0xC89840};       // boss 30900: the works' cog
    case 8: return {Family::Caster, 0x50A0A0};      // boss 10800
    case 9: return {Family::Rock, 0xA07850};        // boss 50900
    case 10: return {Family::Yeti, 0xB8CCE8};       // boss 51000
    case 11: return {Family::Spider, 0x70A060};     // boss 51100
    case 12: return {Family::Plant, 0xB05070};      // boss 51200
    case 13: return {Family::Machine, 0x8070B0};    // boss 51300
    case 14: return {Family::Serpent, 0x40A888};    // boss 41400
    case 15: return {Family::Dragon, 0xC89030};     // boss 41500
    case 16: return {Family::Ghost, 0xA070D0};      // boss 41600
    case 17: return {Family::Demon, 0xC03838};      // boss 41700, the last
    default: return {Family::Knight, 0x902060};     // boss 30900
  }
}

}  // namespace sample
