/*
 * Keeps the player's slide in two values of the player record, iceVx and iceMomentum. Step runs
 * during the cell scan, for an ice cell, and builds them up from the walking speed; PostStep runs
 * once the scan is over, wears iceVx down and turns both into pushes. They are linked by onIceF,
 * which the scan clears first and Step sets, so PostStep must come after the whole scan.
 */
#include "world/map/MapIce.h"

#include <algorithm>
#include <cmath>

namespace YMB::MapCheck::Ice {
namespace {

constexpr int kIceParticle = 19;
constexpr double kMomentumStep = 0.04;
constexpr double kSlowDown = 0.04;
constexpr double kWalkSlowDown = 0.02;

// A count of 30 is left out on purpose: Step treats it as the moment the knock-back ends.
bool KnockedBack(int knockbackCount) { return knockbackCount < 0 || (knockbackCount >= 1 && knockbackCount <= 29); }

// Momentum built toward the left (positive) or the right (negative).
double LeftMomentum(double momentum) { return std::max(1.0, (momentum > 0 ? momentum : 4.0) - kMomentumStep); }
// Starts at -3.96 from zero or a positive value, then climbs by 0.04 a step and stops at -1.
// LeftMomentum is its mirror image.
double RightMomentum(double momentum) { return std::min(-1.0, (momentum < 0 ? momentum : -4.0) + kMomentumStep); }

}  // namespace

void Step(MapWorld& world) {
  PlayerRecord& player = world.player();
  if (player.lastStepDirection != 4 || KnockedBack(player.knockbackCount)) return;
  if (player.knockbackCount == 30) {  // the knock-back just ended
    player.onIceF = true;
    player.iceMomentum = 0.0;
    if (player.vx < 0 && player.iceVx <= 0) {
      player.iceVx = -2.0;
    } else if (player.vx > 0 && player.iceVx >= 0) {
      player.iceVx = 2.0;
    }
    return;
  }
  if (player.moveState == Player::MoveState::Ground || player.moveState == Player::MoveState::Slide) {
    player.onIceF = true;
    if (player.vx <= -3) {
      player.iceMomentum = LeftMomentum(player.iceMomentum);
      // The longer the walk, the faster the slide: momentum 3.96 gives -1.04, and at its floor of
      // 1 the slide reaches -4. A slide still running the other way is not overwritten.
      if (player.iceVx <= 0) player.iceVx = player.iceMomentum - 5.0;
    } else if (player.vx >= 3) {
      player.iceMomentum = RightMomentum(player.iceMomentum);
      if (player.iceVx >= 0) player.iceVx = player.iceMomentum + 5.0;
    } else if (player.vx < 0) {
      player.iceMomentum = LeftMomentum(player.iceMomentum);
    } else if (player.vx > 0) {
      player.iceMomentum = RightMomentum(player.iceMomentum);
    } else if (player.iceVx == 0 && (world.playerKind() != PlayerKind::Second || world.leftAndRightFree())) {
      player.iceMomentum = 0.0;
    }
  }
  const int feetX = static_cast<int>(player.x) + player.width / 2;
  const int feetY = static_cast<int>(player.y) + player.hitBottom - 1;
  if (player.vx != 0) world.firePlayerEffects(kIceParticle, {feetX, feetY}, 1, player.way);
  if (player.landingCount > 0) world.firePlayerEffects(kIceParticle, {feetX, feetY}, 10, player.way + 10);
}

void PostStep(MapWorld& world, const MapSubject& subject) {
  PlayerRecord& player = world.player();
  const GameMode mode = world.gameMode();
  if (mode == GameMode::ShutterPassage || mode == GameMode::ShutterUp || mode == GameMode::EntryFall) {  // shutter passages and the entry fall
    player.iceVx = 0.0;
    player.iceMomentum = 0.0;
    return;
  }
  if (subject.kind != MapSubjectKind::Player || player.lastStepDirection != 4) return;
  // Off the ice the slide ends at once, but the momentum keeps its sign at size 1.
  if (!player.onIceF) {
    player.iceVx = 0.0;
    if (player.iceMomentum > 0) {
      player.iceMomentum = 1.0;
    } else if (player.iceMomentum < 0) {
      player.iceMomentum = -1.0;
    }
    return;
  }
  if (player.iceVx == 0) return;
  const double slowDown = kSlowDown + (player.walkAnimeSetF ? kWalkSlowDown : 0.0);
  if (player.iceVx < 0) {
    player.iceVx += slowDown;
    // Crossing zero means the slide has run out. Momentum goes back to full size, so the next fast
    // step that way starts from 3.96 again.
    if (player.iceVx > 0) {
      player.iceMomentum = 4.0;
      player.iceVx = 0.0;
      return;
    }
  } else {
    player.iceVx -= slowDown;
    if (player.iceVx < 0) {
      player.iceMomentum = -4.0;
      player.iceVx = 0.0;
      return;
    }
  }
  const double push = player.iceVx < 0 ? player.iceVx - 1.0 : player.iceVx;
  // The slide pushes only while the player is not walking in its direction.
  if (push > 0 && player.vx <= 0) {
    world.pushPlayer(push, 0, 0, 0);
  } else if (push < -1 && player.vx >= 0) {
    world.pushPlayer(push, 0, -1, 0);
  }
  // Positive momentum comes from walking left, so this push works against the walk: 3.96 gives
  // 1.98, and below 2 it stops.
  const double half = player.iceMomentum * 0.5;
  if (half >= 1 && player.vx < 0) {
    world.pushPlayer(half, 0, 0, 0);
  } else if (half <= -1 && player.vx > 0) {
    world.pushPlayer(half, 0, -1, 0);
  }
}

}  // namespace YMB::MapCheck::Ice
