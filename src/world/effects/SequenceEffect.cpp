/*
 * Moves a small state machine one step per call, with separate chains that share one state number.
 * The slide goes 0, 1, 18, 5 and rests at 9; the alpha chain goes 28, 22, 9, or enters at 29 to
 * fade at once. State 13 whitens the screen and stays there. Nothing here enters 13, 28 or 29, so
 * they must be set from outside.
 */
#include "world/effects/SequenceEffect.h"

#include <algorithm>
#include <cmath>

#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/TaskSystemImpl.h"
#include "world/background/ScreenPosition.h"
#include "world/effects/StageSounds.h"

namespace YMB::Stage {

namespace {

constexpr int kParticleKind = 21;
constexpr char kExplosionSound[] = "data/common/sound/explosion.wav";

}  // namespace

void StepSequence(TaskSystem::Impl& world, SequenceState& s, int& quakeTimer) {
  if (!s.on) return;
  float& alpha = world.stageData().drawFields.allWhiteAlpha;
  switch (s.state) {
    case 0:
      s.position = std::fmod(s.position, 480.0f);
      s.state = 1;
      break;
    case 1:
    case 18:
      s.speed = std::min(s.speed + 0.12f, 12.0f);
      s.position += s.speed;
      if (s.position > 479.0f) {
        // Subtracting instead of zeroing keeps the overshoot, so the slide doesn't jerk: 485 goes
        // on from 5.
        s.position -= 480.0f;
        if (s.state == 18) s.mark = true;
        s.state = s.state == 1 ? 18 : 5;
      }
      break;
    case 5:
      if (s.position < 480.0f) {
        // The 0.75 floor keeps the slide moving until it reaches 480; without it the speed could
        // hit zero short of the end.
        s.speed = std::max(s.speed - 0.165f, 0.75f);
        s.position += s.speed;
      } else {
        s.state = 9;
        s.position = 0.0f;
        s.speed = 0.0f;
      }
      break;
    case 13:
      if (world.stageData().worldFrame % 6 == 0 && alpha < 1.0f) {
        PlayOnce(kExplosionSound);
        const int x = Background::StageX(KitRandom(639));
        const int y = Background::StageY(KitRandom(479));
        world.fireEffects(kParticleKind, {x, y}, 1, 0, {});
        alpha = std::min(alpha + 0.05f, 1.0f);
        // Ten frames outlast the six between explosions, so the quake doesn't lapse until the
        // white is full.
        quakeTimer = 10;
        State().player.record.freezeCounter = 10;
      }
      break;
    case 28:
      if (s.alpha < 1.0f) {
        s.alpha = std::min(s.alpha + 0.01f, 1.0f);
      } else if (++s.counter >= 100) {
        s.counter = 0;
        s.state = 22;
      }
      break;
    case 22:
    case 29:
      s.alpha = std::max(s.alpha - 0.01f, 0.0f);
      if (s.alpha <= 0.0f) s.state = 9;
      break;
    default:
      break;
  }
}

}  // namespace YMB::Stage
