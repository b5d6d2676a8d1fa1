// The small effects drawn at the player: sliding dust, sweat and a bubble
// under water. Each runs until finished; a start while it runs is ignored.
#include <algorithm>

#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/Int32.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Stage {
namespace {

constexpr int kSweatFrames = 21;
constexpr int kWater = 9;

Player::EffectState& Effects() { return State().player.effectState; }

}  // namespace

void UpdateSimpleEffects(TaskSystem::Impl& world) {
  Player::SlideDust& dust = Effects().dust;
  if (!dust.hidden) {
    ++dust.counter;
    // Counts 1 to 6 show frame 0, 7 to 12 frame 1, and later ones hold frame 2 until the alpha
    // runs out, after about 20 steps.
    dust.frame = std::min((dust.counter - 1) / 6, 2);
    dust.alpha -= 0.05f;
    if (dust.alpha <= 0.0f) dust.hidden = true;
  }
  Player::Sweat& sweat = Effects().sweat;
  if (!sweat.hidden) {
    ++sweat.counter;
    // Seven steps a frame: counts 1 to 7 give 0, 8 to 14 give 1, 15 to 21 give 2. Hiding at 21
    // keeps the frame from reaching 3.
    sweat.frame = (sweat.counter - 1) / 7;
    if (sweat.counter >= kSweatFrames) sweat.hidden = true;
  }
  Player::Bubble& bubble = Effects().bubble;
  if (!bubble.hidden) {
    WorldMapView view(world);
    bubble.y -= 2;
    // Sways five steps right, then five left, so the bubble ends each ten steps in the column
    // where it began.
    bubble.x += bubble.counter % 10 < 5 ? 1 : -1;
    ++bubble.counter;
    // Widened before adding, so a far-off position plus the scroll can't overflow an int and pass
    // as on screen.
    const long long screenX = static_cast<long long>(bubble.x) + Scroll::XInt();
    const long long screenY = static_cast<long long>(bubble.y) + Scroll::Y();
    // The bubble ends once its 16-pixel box is wholly off the screen or the check no longer finds
    // water; the water check is skipped when it is off screen.
    if (screenX + 16 < 0 || screenX >= 640 || screenY + 16 < 0 || screenY >= 480 ||
        MapCheck::CheckWater(view, MapSubject::Player(), bubble.x, bubble.y, 0, 16, 0, 16, 0, 0, 0) != kWater) {
      bubble.hidden = true;
    }
  }
}

void StartSlidingEffect() {
  Player::SlideDust& dust = Effects().dust;
  if (!dust.hidden) return;
  const PlayerRecord& record = State().player.record;
  const int way = record.way;
  // With way 1 the dust sits at the record's x; with way 0 it shifts by the width less 32, which
  // puts a 32-pixel picture flush with the other edge.
  dust.x = static_cast<int>(record.x) + (1 - way) * (record.width - 32);
  dust.y = static_cast<int>(record.y) + (record.reversedGravityF ? 0 : 64);
  dust.alpha = 1.0f;
  dust.facing = way;
  dust.frame = 0;
  dust.counter = 0;
  dust.hidden = false;
}

void StartSweatEffect() {
  Player::Sweat& sweat = Effects().sweat;
  if (!sweat.hidden) return;
  const PlayerRecord& record = State().player.record;
  const int way = record.way;
  // Starts from the middle of the body: way 0 gives 8 left of it, way 1 gives 24 left. For a width
  // of 64 that is 24 and 8 from x.
  sweat.x = Int32::Wrap(static_cast<long long>(static_cast<int>(record.x)) + record.width / 2 - way * 16LL - 8);
  sweat.y = static_cast<int>(record.y) + (record.reversedGravityF ? record.height - 36 : 20);
  sweat.facing = way;
  sweat.frame = 0;
  sweat.counter = 0;
  sweat.hidden = false;
}

void StartBubbleEffect() {
  Player::Bubble& bubble = Effects().bubble;
  if (!bubble.hidden) return;
  const PlayerRecord& record = State().player.record;
  bubble.x = static_cast<int>(record.x) + record.width / 2 - 8;
  bubble.y = static_cast<int>(record.y) + 56;
  bubble.counter = 0;
  bubble.hidden = false;
}

}  // namespace YMB::Stage
