#pragma once
// The shapes of the built-in enemy shots, each drawn into one cell of its
// sheet at the cell's own size. A shot the game turns to its facing is
// drawn flying left (the game mirrors it for the right); the turned shots
// (the eight-way ball) fly right, the way an angle of 0 points. `frame` is
// the cell's column where the shot animates, `look` its row where the rows
// differ.

#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

// A small round bullet: a hot core in a tinted glow, pulsing with the frame.
void Pellet(Canvas& cell, int frame, std::uint32_t tint);
// A glob of venom spat by a head: a wet, lit drop that wobbles.
void VenomGlob(Canvas& cell, int frame);
// An arrow flying left: steel head, wooden shaft, feathered tail.
void Arrow(Canvas& cell);
// A bolt of energy with sparks turning round it.
void EnergyBolt(Canvas& cell, int frame);
// A sound wave flying left: three arcs, the front one brightest.
void SoundWave(Canvas& cell);
// A ribbed spine shot out of a shell, point first, with its wake.
void ShellSpine(Canvas& cell);
// A fireball flying left, its flames streaming behind and flickering.
void Fireball(Canvas& cell, int frame);
// A sheet of fire along the cell's middle, its tongues licking up.
void FireSheet(Canvas& cell, int frame);
// A jet of fire out of one side of the cell, `size` 0 (a puff) to 3 (the
// whole cell). `direction` 0 points left, 1 right, 2 up, 3 down.
void FireJet(Canvas& cell, int size, int direction);
// A chain hanging down the whole cell, links every 12 rows.
void Chain(Canvas& cell);
// A mossy stone lying in the top two thirds of the cell.
void MossyStone(Canvas& cell);
// A round bomb that rolls: its cap and band turn with the frame.
void RollingBomb(Canvas& cell, int frame);
// A beam of fire across the whole cell, even at both ends (the game
// stretches it out of the thrower either way).
void FireBeam(Canvas& cell);
// A bomb with a lit fuse: the fuse's spark at (27, sparkY), the body
// glowing hotter as `heat` (0 to 3) rises.
void FuseBomb(Canvas& cell, int heat, int sparkY, std::uint32_t body);
// A burning cannonball, the flames rising off it flickering with the frame.
void Cannonball(Canvas& cell, int frame);
// One of the guardian's satellites: a ringed orb (look 0), a spiked mine
// (1) or a star (2).
void Satellite(Canvas& cell, int look);
// A ball of energy flying right with a comet's tail.
void CometBall(Canvas& cell);
// A blade of wind flying left: a crescent with streaks behind it.
void WindBlade(Canvas& cell, int frame);
// A crackling spark: a bright core with jagged arcs.
void CrawlingSpark(Canvas& cell, int frame);

}  // namespace sample
