#pragma once
// The shapes of the later enemies' and bosses' built-in shots (kinds 200 and
// up) and of the scripted enemies' shots, each drawn into one cell of its
// sheet at the cell's own size. As with the first kinds' shots, a shot the
// game turns to its facing is drawn flying left, a shot turned by its angle
// points right (an angle of 0), and a shot that keeps its picture whichever
// way it flies is drawn even both ways. `frame` is the cell's column where
// the shot animates through its cells.

#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

// ---- bullets, beams and blades of light

// A beam of light along the cell's middle, even from end to end and rounded
// off at both, as the game stretches it to any length. `across` lays it
// across the cell; otherwise it runs down the cell.
void LightBeam(Canvas& cell, bool across, std::uint32_t glow, std::uint32_t core);
// A sword stroke of light from the cell's top right to its bottom left,
// thin at both ends and widest at its middle.
void DiagonalSlash(Canvas& cell, int frame);
// A star of five points (turned by the game as it spins).
void SpinningStar(Canvas& cell, std::uint32_t colour);
// A spark of light flying right, a short tail behind it.
void GlowingSpark(Canvas& cell, int frame);
// The soft glow a spark leaves, drawn out to the left of the cell's middle.
void SparkTrail(Canvas& cell);
// A ball of darkness with a violet rim and a swirl in it.
void DarkOrb(Canvas& cell);
// An orb of energy in a ring of light, pulsing with the frame.
void EnergyOrb(Canvas& cell, int frame, std::uint32_t glow);
// The wall eye's bullet: an eye of light flying left (`frame` blinks it),
// or one of its halves, a sliver split off it (`half`).
void EyeBullet(Canvas& cell, int frame, bool half);
// A bolt of lightning down the whole cell; `frame` 0 to 15 lets it flicker
// up, strike and die away.
void LightningStrike(Canvas& cell, int frame);

// ---- fire

// A column of fire rising from the cell's bottom to its top, its tongues
// flickering with the frame; its top half alone, squeezed, is a burning ball.
void FlameColumn(Canvas& cell, int frame);
// A fireball flying right (the game turns it), its flames streaming behind.
void HomingFireball(Canvas& cell, int frame);
// A charger: a spearhead of red energy charging left (`gathering` false), or
// gathering itself into a ball before it charges.
void Charger(Canvas& cell, int frame, bool gathering);

// ---- ice, steel and shadow

// An icicle: pointing down and to the left (`falling` false) or straight
// down; `frame` moves its glint.
void Icicle(Canvas& cell, int frame, bool falling);
// A four-pointed throwing blade, a quarter turn on in each frame.
void ThrowingBlade(Canvas& cell, int frame);
// A scythe's curved blade round its short haft, spinning about the middle.
void ScytheBlade(Canvas& cell, int frame);
// A giant sword falling point first down the cell, its hilt at the top.
void FallingSword(Canvas& cell);
// A sword of light, turned an eighth of a turn further in each frame.
void SpinningSword(Canvas& cell, int frame);
// The after-image a figure leaves as it slides left: a pale, fading
// silhouette leaning into the slide.
void SlidingAfterImage(Canvas& cell, int frame);

// ---- machines

// A steel block on rails, driven left, its rails' sparks behind it.
void RailBlock(Canvas& cell, int frame);
// The launcher that drives the rail blocks: at rest (`fired` 0), or its ram
// out and its lamp lit (1 and 2, the ram furthest out at 2).
void RailLauncher(Canvas& cell, int fired);

// ---- the scripted enemies' shots

// A gust of wind blowing left: curling streaks of air.
void Gust(Canvas& cell, int frame);
// A grey pebble lying on its flat side.
void Pebble(Canvas& cell, int frame);

}  // namespace sample
