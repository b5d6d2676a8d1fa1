/*
 * Places background scenery and sets its look. A depth gives a divisor, which ParallaxPosition
 * uses to make an object lag behind the scroll. Flicker keeps its counter and factor in the light
 * itself, so its pace follows the number of calls.
 */
#include "enemy/gimmicks/SceneryKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/ICtxDraw.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

constexpr float kFlickerStep = 0.015f;

}  // namespace

double DepthDivisor(ICtx& ctx, Depth depth) {
  if (depth == Depth::World || ctx.isScrolling()) return 1.0;
  const BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
  const double rate = depth == Depth::LongLayer ? layers.longLayer.rate : layers.middleLayer.rate;
  return std::isfinite(rate) && rate > 0.0 ? rate : 1.0;
}

bool Frozen() { return State().stage.timeStopped != 0 && CurrentBossPhase() == BossPhase::None; }

// Exact 100, origin 0, scroll -64 and divisor 2 give behind 32 and x 132, so the screen position
// is 68: a scroll of 64 pixels moved it by 32.
int ParallaxPosition(double exact, int origin, int scroll, double divisor) {
  // In double and held to the Int range: origins and scrolls come from the map.
  const double behind = std::trunc((static_cast<double>(origin) - scroll) / divisor);
  const double x = std::trunc(exact) - behind - scroll;
  return static_cast<int>(std::clamp(x, -2147483648.0, 2147483647.0));
}

void Flicker(EnemyStatic& light) {
  float& factor = light.fields.guards[0];
  factor += light.fields.count2 % 10 < 5 ? -kFlickerStep : kFlickerStep;
  ++light.fields.count2;
  light.sprite.alpha = factor * light.sprite.angle;
}

FlameOffset FlameAt(int across, int rise) {
  // The middle takes 1, which avoids a division by zero. A rise of 12 becomes 24 at across 1 and 6
  // at across 4.
  const double q = across == 0 ? 1.0 : std::abs(across) * 0.5;
  return {across, static_cast<int>(std::trunc(rise / q))};
}

bool OnScreen(const EnemyStatic& light) {
  const int left = light.sprite.x + Scroll::XInt();
  const int top = light.sprite.y + Scroll::Y();
  return left + light.sprite.sizeX > 0 && left < 640 && top + light.sprite.sizeY > 0 && top < 480;
}

}  // namespace YMB::Gimmick
