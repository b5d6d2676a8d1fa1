// The rain-drop field (map event 150) and the storm field (enemies and
// shots): three depth groups of drops walked every frame, renewed at the
// opposite edge when they leave the screen.
#include "app/state/GameState.h"
#include "app/draw/Graphic.h"
#include "platform/Kit.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"
#include "world/effects/EffectSteps.h"

namespace YMB::Stage {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Starts at 0.5 and rises in steps of 0.05. The value is subtracted from x, so rain slants to the
// left.
float RainDrift() { return static_cast<float>(KitRandom(4)) * 0.05f + 0.5f; }
// The base speed grows with the group: 6, 12 and 18 pixels a frame before the random part, and
// twice that in heavy rain.
float RainFall(int group, bool heavy) {
  const float fall = static_cast<float>(KitRandom(29)) * 0.1f + 6.0f + 6.0f * static_cast<float>(group);
  return heavy ? fall * 2.0f : fall;
}
// The result is negative, -3 at the weakest, and the step subtracts it, so storm drops run to the
// right unless the storm is drawn as rain.
float StormDrift() { return (static_cast<float>(KitRandom(49)) * 0.1f + 0.5f) * -6.0f; }
// Three times the rain's fall, so the groups start from 18, 36 and 54 pixels a frame.
float StormFall(int group) {
  return (static_cast<float>(KitRandom(29)) * 0.1f + 6.0f + 6.0f * static_cast<float>(group)) * 3.0f;
}

// The steps measure scroll movement against these values. They must be stored when a field is
// filled, or its first step would jump, and again after every step, or the same movement would
// count twice.
void Snapshot(DropField& field) {
  field.previousScrollX = Scroll::X();
  field.previousScrollY = Scroll::Y();
}

// Leaving sideways: a new row, moved a screen back; leaving vertically: a
// new column, moved a screen down, or set just above the top.
void Renew(Drop& drop, float margin) {
  // The sides are tested first, so a drop past both a side and the bottom gets a new row.
  if (drop.x + 12.0f < 0.0f || drop.x > kScreenWidth) {
    drop.y = static_cast<float>(KitRandom(kScreenHeight - 1));
    // Moving by a whole screen keeps the overshoot: x = 650 becomes 10, and x = -13 becomes 627.
    drop.x += drop.x > kScreenWidth ? -kScreenWidth : kScreenWidth;
  } else {
    drop.x = static_cast<float>(KitRandom(kScreenWidth - 1));
    // A drop above the top got there by scrolling and comes back in from below: with margin 32, y
    // = -70 becomes 410. A drop past the bottom starts over just above the screen.
    if (drop.y + margin < 0.0f) drop.y += kScreenHeight;
    else drop.y = -margin;
  }
}

}  // namespace

void StepRain(const RainState& rain, DropField& field, bool timeRuns) {
  const float dx = static_cast<float>(Scroll::X() - field.previousScrollX);
  const float dy = static_cast<float>(static_cast<double>(Scroll::Y()) - field.previousScrollY);
  for (int group = 0; group < 3; ++group) {
    // Sideways scrolling gives depth: when the view moves 6 pixels, the groups follow by 0, 2 and
    // 6. Vertical scrolling moves all three groups in full.
    const float follow = group == 0 ? 0.0f : group == 1 ? dx / 3.0f : dx;
    // The margin lets a drop leave the top completely before it is renewed. Renew places drops at
    // exactly -margin, which the strict comparison below still accepts, so they are not renewed
    // again at once.
    float margin = 32.0f * static_cast<float>(group + 1);
    if (rain.heavy) margin *= 2.0f;
    for (int n = 0; n < kDropGroups[static_cast<std::size_t>(group)]; ++n) {
      Drop& drop = field.groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(n)];
      // With time stopped the drops hang in the room: they take the whole scroll movement in every
      // group and neither drift nor fall.
      if (!timeRuns) {
        drop.x += dx;
        drop.y += dy;
      } else {
        drop.x -= drop.drift - follow;
        drop.y += dy + drop.fall;
      }
      if (drop.x + 12.0f < 0.0f || drop.x > kScreenWidth || drop.y + margin < 0.0f || drop.y > kScreenHeight) {
        Renew(drop, margin);
        drop.drift = RainDrift();
        // A change of rain.heavy reaches a drop only here, so the rain gains or loses speed
        // gradually as drops are renewed.
        drop.fall = RainFall(group, rain.heavy);
      }
    }
  }
  Snapshot(field);
}

void StepStorm(const StormState& storm, DropField& field, bool timeRuns) {
  const float dx = static_cast<float>(Scroll::X() - field.previousScrollX);
  const float dy = static_cast<float>(static_cast<double>(Scroll::Y()) - field.previousScrollY);
  for (int group = 0; group < 3; ++group) {
    const float follow = group == 0 ? 0.0f : group == 1 ? dx / 3.0f : dx;
    const float margin = 32.0f * static_cast<float>(group + 1);
    for (int n = 0; n < kDropGroups[static_cast<std::size_t>(group)]; ++n) {
      Drop& drop = field.groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(n)];
      if (!timeRuns) {
        drop.x += dx;
        drop.y += dy;
      } else {
        // The stored drift stays negative in both modes; only its use is turned round, so the
        // drops need no refill for the other direction.
        const float drift = storm.asRain ? -drop.drift : drop.drift;
        drop.x -= drift - follow;
        drop.y += dy + drop.fall;
      }
      // The left limit is wider than the 12 pixels Renew tests, so each drop leaving on the left
      // also counts as sideways there.
      if (drop.x + 32.0f < 0.0f || drop.x > kScreenWidth || drop.y + margin < 0.0f || drop.y > kScreenHeight) {
        Renew(drop, margin);
        drop.drift = StormDrift();
        drop.fall = StormFall(group);
      }
    }
  }
  Snapshot(field);
}

// Fills the field but leaves rain.on to the caller; map event 150 sets it right after, which keeps
// the field from being scattered anew every frame.
void StartRainField(TaskSystem::Impl& world) {
  DropField& field = world.stageData().effectState.rain;
  Snapshot(field);
  for (int group = 0; group < 3; ++group) {
    for (int n = 0; n < kDropGroups[static_cast<std::size_t>(group)]; ++n) {
      Drop& drop = field.groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(n)];
      drop.x = static_cast<float>(KitRandom(kScreenWidth - 1));
      drop.y = static_cast<float>(KitRandom(kScreenHeight - 1));
      drop.drift = RainDrift();
      drop.fall = RainFall(group, false);
    }
  }
}

void StartRain(TaskSystem::Impl& world) {
  StageGimmicks& g = world.stageData().gimmicks;
  // A running storm is left as it is: its drops are not scattered again and its picture is not
  // loaded a second time.
  if (g.storm.on) return;
  DropField& field = world.stageData().effectState.storm;
  Snapshot(field);
  for (int group = 0; group < 3; ++group) {
    for (int n = 0; n < kDropGroups[static_cast<std::size_t>(group)]; ++n) {
      Drop& drop = field.groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(n)];
      drop.x = static_cast<float>(KitRandom(kScreenWidth - 1));
      drop.y = static_cast<float>(KitRandom(kScreenHeight - 1));
      drop.drift = StormDrift();
      drop.fall = StormFall(group);
    }
  }
  // The picture is chosen once, here, so asRain has to be set before this call.
  Graphic::Load(g.storm.asRain ? "data/common/graphic/effect/rain.bmp" : "data/common/graphic/shot/weapon07.bmp",
                &world.stagePictures().rainStrip);
  g.storm.on = true;
}

void StopRain(TaskSystem::Impl& world) {
  StageGimmicks& g = world.stageData().gimmicks;
  // The picture is released only if StartRain loaded it, so repeated stops do no harm.
  if (g.storm.on) Graphic::Release(&world.stagePictures().rainStrip);
  g.storm.on = false;
  // Cleared so that the next storm uses the weapon picture unless its starter asks for rain again.
  g.storm.asRain = false;
}

}  // namespace YMB::Stage
