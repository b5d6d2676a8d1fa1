#pragma once
// The wall crawl of character 2's thrown blade: the shot follows the surface
// it clings to, pixel by pixel, wrapping around outer corners and turning up
// inner ones, and lets go when no surface is left around it.
//
// The shot's fields: c_org names the surface's side (0 above, 1 below,
// 2 left, 3 right), c_org_v is the crawl speed, c_way the horizontal sense
// (1 right) and c_vway the vertical sense (1 down). Every map test uses the
// hit box narrowed by one pixel at the sides, as the motion step does, so a
// shot that the motion step stopped flush against a wall clings to it.

#include "player/shot/PlayerShotTask.h"

namespace YMB::ShotKinds::Character2::Crawl {

enum Side : int { Above = 0, Below = 1, Left = 2, Right = 3 };

// The speed a shot that lost every surface starts to fall at.
inline constexpr double kFallSpeed = 0.65;

// One step along a floor or ceiling (side -1: the surface is above, +1:
// below) or a wall (-1: left, +1: right). Moves the shot itself and answers
// the distance moved; on a corner it stops there with c_org and the senses
// turned; with no surface left it answers kFallSpeed with the shot set to
// fall (c_status 1, gravity on, wall stop on, c_org 3, c_vway 1).
double crawlHorizontal(PlayerShotTask& shot, ICtx& ctx, int side);
double crawlVertical(PlayerShotTask& shot, ICtx& ctx, int side);

// The step by c_org, with the velocity set from its answer (along x for the
// floor and ceiling, along y for the walls, signed by the senses).
void crawlBySide(PlayerShotTask& shot, ICtx& ctx);

}  // namespace YMB::ShotKinds::Character2::Crawl
