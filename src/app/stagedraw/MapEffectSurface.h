#pragma once
// The animated chip groups that negative codes mark in the chip layers
// (clouds, water, river, magma, belts, crystals, rain, puzzle blocks) and the
// water body below the water level, drawn as surface passes around the chips.

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

// First group rows of the animated chip groups.
inline constexpr int kGroupClouds = 1;
inline constexpr int kGroupWater = 9;
inline constexpr int kGroupRiver = 11;
inline constexpr int kGroupMagma = 19;
inline constexpr int kGroupBelts = 27;
inline constexpr int kGroupCrystals = 31;
inline constexpr int kGroupRain = 39;
inline constexpr int kGroupPuzzle = 43;

// 0 -> 0.25 -> 0 every 100 and every 200 counts.
double Tri100(int counter);
double Tri200(int counter);
// Frames 0, 1, 2, 3, 2, 1, changing every 12 counts.
int CloudFrame(int counter);

// One group range of one chip layer: 0 back, 1 front, 2 over chips. The blend
// mode 9999 leaves the blend as it is; a positive frame count wraps the
// column. Water (first group 9) also draws the water body.
void AnimatedChips(int blend, StageDrawContext& world, int chipLayer, int picture, int firstGroup, int lastGroup,
                   float alpha, int frame, int frameCount, int x, int y);
void BeltChips(StageDrawContext& world, int chipLayer, int frame, int x, int y);
void CrystalChips(StageDrawContext& world, int chipLayer);

// The magma cells in view throw their sparks on even counts, from every chip
// layer the surface passes draw (the back and front ones only while the main
// chip layer is shown); the world fires them once a world frame, drawn or not.
void MagmaSparks(StageDrawContext& world, bool mainChipsShown);

// Passes 0 and 1 around the main chips, 2 from the over-chip layer, 3 (water)
// from the chip-animation layer.
void MapEffectSurface(StageDrawContext& world, int pass, int quakeX, int quakeY);

}  // namespace YMB::Draw
