// Particle fields on the visible screen: snow, and the kinds 109 and 110.
// Each keeps one int of the stage data record; a direction-0 pass fills the
// field only when that int was 0, a transition pass always, moved toward the
// room being entered.
#include <array>
#include <span>

#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"
#include "world/background/ScreenPosition.h"

namespace YMB::Background {
namespace {

// Scatters particles of one kind down a vertical line at the left screen edge, or one screen away
// on the side being entered. Each spawn function stores its new mode first, then decides from the
// old mode and the direction whether to fill. Fill takes its group sizes from a small table and
// its shift from the game mode, not from the direction.
struct Move {
  int x = 0;
  int y = 0;
};

Move MoveFor(int direction, bool horizontalOnly) {
  if (direction == kHere) return {};
  switch (State().stage.gameMode) {
    case GameMode::TransitionLeft: return {-640, 0};
    case GameMode::TransitionRight: return {640, 0};
    // Snow asks for horizontal moves only, so on a vertical scroll it is placed over the visible
    // height.
    case GameMode::TransitionUp: return horizontalOnly ? Move{} : Move{0, -512};
    case GameMode::TransitionDown: return horizontalOnly ? Move{} : Move{0, 512};
    default: return {};
  }
}

void Fill(TaskSystem::Impl& world, int kind, int state, std::span<const int> groups, Move move) {
  for (std::size_t group = 0; group < groups.size(); ++group) {
    for (int n = 0; n < groups[group]; ++n) {
      const int x = StageX(move.x);
      const int y = StageY(static_cast<double>(KitRandom(479)) + move.y);
      // Mode and group travel in one number: mode 2, group 3 becomes 203. Group must stay below
      // 100.
      world.fireEffects(kind, {x, y}, 1, state * 100 + static_cast<int>(group), {});
    }
  }
}

constexpr std::array<int, 4> kFourGroups{60, 30, 15, 5};
constexpr std::array<int, 2> kTwoGroups{15, 10};

}  // namespace

void SpawnSnowField(TaskSystem::Impl& world, int direction, int mode, int particleKind) {
  int& state = world.stageData().gimmicks.fields.snow;
  const int before = state;
  state = mode;
  if (direction == kHere && before != 0) return;
  Fill(world, particleKind, mode, kFourGroups, MoveFor(direction, true));
}

void SpawnParticleField109(TaskSystem::Impl& world, int direction) {
  int& state = world.stageData().gimmicks.fields.kind109;
  const int before = state;
  state = 1;
  if (direction == kHere && before != 0) return;
  Fill(world, 109, 1, kFourGroups, MoveFor(direction, false));
}

void SpawnParticleField110(TaskSystem::Impl& world, int direction, int mode) {
  int& state = world.stageData().gimmicks.fields.kind110;
  // Unlike the other two fields, an unchanged mode ends here even on a transition, so the field is
  // not doubled.
  if (state == mode) return;
  const int before = state;
  state = mode;
  if (direction == kHere && before != 0) return;
  Fill(world, 110, mode, kTwoGroups, MoveFor(direction, false));
}

}  // namespace YMB::Background
