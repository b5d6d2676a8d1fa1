#include "player/shot/character2/WallCrawl.h"

#include <cmath>

#include "world/ICtx.h"
#include "world/map/MapCheck.h"

namespace YMB::ShotKinds::Character2::Crawl {

namespace {

struct Vec {
  int x;
  int y;
};

Vec Plus(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec Minus(Vec a) { return {-a.x, -a.y}; }

bool Blocked(PlayerShotTask& shot, ICtx& ctx, Vec at) {
  const int code = ctx.checkMapRect(&shot, at.x, at.y, shot.c_hit_l + 1, shot.c_hit_r - 1, shot.c_hit_u,
                                    shot.c_hit_d, 1, shot.c_MapCheckType);
  return MapCheck::IsBlockingCode(code) == 1;
}

// The full-width box grown by one pixel up and down: anything it meets still
// holds the shot.
bool Touches(PlayerShotTask& shot, ICtx& ctx, Vec at) {
  const int code = ctx.checkMapRect(&shot, at.x, at.y, shot.c_hit_l, shot.c_hit_r, shot.c_hit_u - 1,
                                    shot.c_hit_d + 1, 1, shot.c_MapCheckType);
  return MapCheck::IsBlockingCode(code) == 1;
}

int SideOf(Vec toward) {
  if (toward.y < 0) return Above;
  if (toward.y > 0) return Below;
  return toward.x < 0 ? Left : Right;
}

Vec TravelOf(const PlayerShotTask& shot, bool horizontal) {
  if (horizontal) return {shot.sprite.way == 1 ? 1 : -1, 0};
  return {0, shot.c_vway == 1 ? 1 : -1};
}

// The surface and the travel after a corner: c_org and the sense of the new
// travel axis.
void Turn(PlayerShotTask& shot, Vec toward, Vec travel) {
  shot.c_org = SideOf(toward);
  if (travel.x != 0) shot.sprite.way = travel.x > 0 ? 1 : 0;
  if (travel.y != 0) shot.c_vway = travel.y > 0 ? 1 : 0;
}

void Place(PlayerShotTask& shot, Vec at) {
  shot.sprite.x = at.x;
  shot.sprite.y = at.y;
  shot.c_move_x = at.x;
  shot.c_move_y = at.y;
}

void LetGo(PlayerShotTask& shot) {
  shot.c_org_v = 0.0;
  shot.c_status = 1;
  shot.c_flyF = false;
  shot.c_NotMoveF = false;
  shot.c_WallStopF = true;
  shot.c_stopedWay = 0;
  shot.c_org = Right;
  shot.c_vway = 1;
}

double crawlStep(PlayerShotTask& shot, ICtx& ctx, Vec toward, bool horizontal) {
  Vec at{shot.sprite.x, shot.sprite.y};
  if (!Touches(shot, ctx, Plus(at, toward))) {
    LetGo(shot);
    return kFallSpeed;
  }
  const Vec travel = TravelOf(shot, horizontal);
  // The exact position runs ahead along the travel axis; whole pixels are
  // walked one at a time so that no corner is passed over.
  const double exact = (horizontal ? shot.c_move_x : shot.c_move_y) + (horizontal ? travel.x : travel.y) * shot.c_org_v;
  const int target = static_cast<int>(std::trunc(exact));
  const int pixels = std::abs(target - (horizontal ? at.x : at.y));
  int moved = 0;
  for (; moved < pixels; ++moved) {
    const Vec ahead = Plus(at, travel);
    if (Blocked(shot, ctx, ahead)) {  // a wall ahead: climb it
      Turn(shot, travel, Minus(toward));
      Place(shot, at);
      return moved;
    }
    if (!Blocked(shot, ctx, Plus(ahead, toward))) {  // the surface ends: wrap around its edge
      Turn(shot, Minus(travel), toward);
      Place(shot, Plus(ahead, toward));
      return moved + 1;
    }
    at = ahead;
  }
  shot.sprite.x = at.x;
  shot.sprite.y = at.y;
  if (horizontal) {
    shot.c_move_x = exact;
    shot.c_move_y = at.y;
  } else {
    shot.c_move_x = at.x;
    shot.c_move_y = exact;
  }
  return moved;
}

}  // namespace

double crawlHorizontal(PlayerShotTask& shot, ICtx& ctx, int side) {
  return crawlStep(shot, ctx, {0, side < 0 ? -1 : 1}, true);
}

double crawlVertical(PlayerShotTask& shot, ICtx& ctx, int side) {
  return crawlStep(shot, ctx, {side < 0 ? -1 : 1, 0}, false);
}

void crawlBySide(PlayerShotTask& shot, ICtx& ctx) {
  double answer = 0.0;
  switch (shot.c_org) {
    case Above: answer = crawlHorizontal(shot, ctx, -1); break;
    case Below: answer = crawlHorizontal(shot, ctx, 1); break;
    case Left: answer = crawlVertical(shot, ctx, -1); break;
    default: answer = crawlVertical(shot, ctx, 1); break;
  }
  // The side may have changed on a corner or when the shot let go.
  if (shot.c_org == Above || shot.c_org == Below) {
    shot.c_vx = shot.sprite.way == 1 ? answer : -answer;
    shot.c_vy = 0.0;
  } else {
    shot.c_vy = shot.c_vway == 1 ? answer : -answer;
    shot.c_vx = 0.0;
  }
}

}  // namespace YMB::ShotKinds::Character2::Crawl
