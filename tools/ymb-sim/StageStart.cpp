/*
 * Copies a stage's starting values out of the game state and the kit into a plain StageStart, and
 * writes such a record back over a game already set up. The two functions mirror each other, and
 * both reach the cleared-stage flags through one helper so that bit order agrees. Kind and
 * playback are captured but not written back, so the caller must have set them before applying.
 */
#include "StageStart.h"

#include <algorithm>
#include <limits>

#include "app/Random.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayHeader.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB::Sim {
namespace {

static_assert(StageStart::kWeaponCount == Player::kWeaponCount);
static_assert(StageStart::kButtonCount == Input::kButtonCount);

// Bit 0 is stage 10 and bit 3 is stage 13; the table has four entries, so `bit` must stay within 0
// to 3.
std::uint8_t* ClearedFlag(Progress::Flags& flags, int bit) {
  std::uint8_t* const byStage[] = {&flags.cleared10, &flags.cleared11, &flags.cleared12, &flags.cleared13};
  return byStage[bit];
}

}  // namespace

StageStart CaptureStageStart(const SimKit& kit) {
  GameState& state = State();
  StageStart start;
  start.stage = state.stage.number;
  start.kind = ToInt(state.player.kind);
  start.progress = Progress::GetBits();
  start.prologue = state.shell.progressFlags.prologue != 0 ? 1 : 0;
  // A nonzero flag becomes a set bit: stages 10 and 12 cleared give 1 + 4 = 5.
  for (int bit = 0; bit < 4; ++bit)
    if (*ClearedFlag(state.shell.progressFlags, bit) != 0) start.cleared |= 1 << bit;
  start.lives = state.player.lives;
  start.tanks = state.player.lifeTanks;
  for (std::size_t weapon = 0; weapon < start.energies.size(); ++weapon)
    start.energies[weapon] = state.player.weaponRecords[weapon].energy;
  start.kitSeed = kit.randomSeed();
  start.kitDraws = kit.randomDraws();
  start.randState = System::RandState();
  start.clockMs = kit.clockMs();
  start.cadence = kit.clockCadence();
  start.buttons = Replay::ButtonWord(state.input.buttons.data());
  start.keys = state.shell.settings.keyCodes;
  start.records = state.replay.stageCount;
  start.input = kit.inputReads();
  start.playback = state.replay.mode == Replay::kPlayback ? 1 : 0;
  return start;
}

void ApplyStageStart(const StageStart& start, SimKit& kit) {
  GameState& state = State();
  state.stage.number = start.stage;
  Progress::SetBits(start.progress);
  state.shell.progressFlags.prologue = start.prologue;
  // Zeros are written too, so a flag already set in the new game does not survive: 5 sets stages
  // 10 and 12 and clears 11 and 13.
  for (int bit = 0; bit < 4; ++bit) *ClearedFlag(state.shell.progressFlags, bit) = (start.cleared >> bit) & 1;
  state.player.lives = start.lives;
  state.player.lifeTanks = start.tanks;
  for (std::size_t weapon = 0; weapon < start.energies.size(); ++weapon)
    state.player.weaponRecords[weapon].energy = start.energies[weapon];
  kit.restoreRandom(start.kitSeed, start.kitDraws);
  System::SeedRand(start.randState);
  // The count may be far larger than an int, so it is capped before narrowing: 3000000000 becomes
  // 2147483647.
  kit.continueInputCount(static_cast<int>(std::min<long long>(start.input, std::numeric_limits<int>::max())));
  kit.setClock(start.clockMs, start.cadence);
  Replay::ButtonStates(start.buttons, state.input.buttons.data());
  state.shell.settings.keyCodes = start.keys;
  state.replay.stageCount = start.records;
}

}  // namespace YMB::Sim
