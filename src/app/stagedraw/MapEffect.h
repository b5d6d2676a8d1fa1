#pragma once
// The map-effect layers between the background and the chips: weather, fog,
// light and water over the stage, the rain tables the world moves, and the
// score and timer panels of the stages that show them. Each of the five
// map-effect layer tasks calls MapEffect with its own layer number.

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

// The effect layer each map-effect layer task draws.
enum class MapEffectLayer : int {
  LongLong = -1,  // MapEffectLongLong: the ending cliff and the mirrored long picture
  Long = 0,       // MapEffectLong: high clouds, perspective lines, the fog band, lightning
  Middle = 1,     // MapEffectMiddle: cloud bands, rain, fog, hurry blocks, waves, side bands
  Chip = 2,       // MapEffectChip: lens flare, red fog, rain strips, fades and white
  Short = 3,      // MapEffectShort: curtain, water tints, depth fog, panels
};

// The layer task's step: the quake offsets and the two values of the
// world's background scroll (during room transitions, the sliding room's
// offset).
void MapEffect(StageDrawContext& world, MapEffectLayer layer, int quakeX, int quakeY, int offsetX, int offsetY);
// The long layer's fades (the high clouds for player kinds 1 and 2, the
// perspective lines), advanced once a world frame, drawn or not.
void AdvanceLongEffects(StageDrawContext& world);
// The near clouds' height, which follows the background scroll's y while the
// rooms slide; advanced once a world frame, drawn or not.
void AdvanceShortEffects(StageDrawContext& world, int offsetY);
// The middle layer's moving parts (the rising waves and their drift), advanced
// once a world frame, drawn or not, with the background scroll's y.
void AdvanceMiddleEffects(StageDrawContext& world, int offsetY);

// The rain strips: code '#' from the chip effect layer (rain in front), code
// '>' from the shot-effect layer task (rain behind).
inline constexpr char kShotEffectFront = '#';
inline constexpr char kShotEffectBehind = '>';
void ShotEffect(StageDrawContext& world, char code);

// The light-level fog band, one of two pictures, stretched over the screen.
void FogBand(StageDrawContext& world, int index, float speed, int offsetX, int offsetY);
// Three bands hanging from the top (variant 0) or rising from the bottom (1)
// for this room or for the other room of a transition.
void SideBands(StageDrawContext& world, int variant, bool otherRoom, int offsetX, int offsetY);
// Four bands rising from the bottom edge and widening; their state lives in
// the stage's draw values. The step moves them unless time is stopped (and
// draws new columns as they restart); the drawing shows what it left.
void AdvanceRisingWaves(int y, int speed);
void RisingWaves(StageDrawContext& world, int y, float alpha, int x);
void LensFlare(StageDrawContext& world);
// Pass 0 draws drop rows 0 and 1, pass 1 row 2.
void RainDrops(StageDrawContext& world, int pass, int offsetX, int offsetY);
// Whether a drop of this length lies on the hidden side of a room transition
// for drop-room value v (1: beyond the player, 2: not beyond the player).
bool DropOutsideRoom(int v, float x, float y, int length);

// The value shown in a row of digits, clamped to what the digits can show.
int ClampToDigits(int value, int digits);

}  // namespace YMB::Draw
