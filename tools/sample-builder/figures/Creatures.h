#pragma once
// Enemy silhouettes for the sample sheets: one shape per family, so a walker,
// a flyer, a turret or a fish reads as what it is, drawn to fill a cell of
// any size and facing left as the sheets do. The column steps the motion
// (legs, wings, a turning wheel); an odd row shows the creature's other
// state (mouth open, shield up, lit). Bosses are the same families grown
// into larger, armoured and crowned shapes.

#include <cstdint>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {

enum class Family {
  Beast,     // four legs, a head and a tail
  Hopper,    // a squat frog
  Knight,    // an armoured walker with a shield
  Ghost,     // a floating sheet with hollow eyes
  Turret,    // a dome with a barrel
  Soldier,   // a small biped with a gun
  Bug,       // a round body on six legs
  Rock,      // a lumpy stone, or a bomb with a fuse
  Fish,      // a body, a fin and a tail
  Bird,      // a body on beating wings
  Wheel,     // a rolling wheel with spokes
  Plant,     // a stem with a fan of leaves
  Lantern,   // a lamp with its glow
  Block,     // a riveted stone with a scowl
  Platform,  // a plate on little jets
  Caster,    // a robed figure with a wand
  Swordsman, // a tall figure with a blade
  Machine,   // a boxy machine on legs
  // Great creatures no common enemy is (GreatCreatures.h).
  Yeti,      // a horned snow ape
  Spider,    // a spider on its thread
  Serpent,   // a sea serpent rising from the water
  Dragon,    // a winged dragon
  Demon,     // a horned lord with wings and a scythe
};

// One cell of a sheet.
void DrawCreature(Canvas& canvas, Family family, std::uint32_t colour, int column, int row);

// A boss: the family's shape with armour plates, horns and a crown, drawn
// larger within the cell.
void DrawBoss(Canvas& canvas, Family family, std::uint32_t colour, int column, int row);

// A whole sheet of `rows` x `columns` cells of the family.
Picture CreatureSheet(Family family, std::uint32_t colour, int cellWidth, int cellHeight, int rows, int columns);
Picture BossSheet(Family family, std::uint32_t colour, int cellWidth, int cellHeight, int rows, int columns);

}  // namespace sample
