/*
 * Watches the published button states for a fixed run of pushes and switches the chosen player
 * kind when it appears. Pushes collect as codes in the history held by the game master's state,
 * and the search covers every position there, so wrong pushes before the sequence do no harm.
 */
#include "app/input/ProgressKeySequence.h"

#include <algorithm>

#include "app/input/InputButtons.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"

namespace YMB::Progress {


namespace {

constexpr int kWatchedButtons[8] = {Input::kLeft,          Input::kRight, Input::kUp,   Input::kDown,
                                    Input::kWeaponChangeL, Input::kWeaponChangeR, Input::kShot, Input::kJump};
constexpr int kIdleLimit = 50;
constexpr int kLastSearchPosition = 90;

// The filler -1 is no button code, so unused entries can never match.
void ClearHistory(GameMaster::Impl& state) {
  state.keyHistory.fill(-1);
  state.historyCount = 0;
  state.idleFrames = 0;
}

bool SequenceAt(const GameMaster::Impl& state, int position) {
  return std::equal(std::begin(kHiddenSequence), std::end(kHiddenSequence),
                    state.keyHistory.begin() + position);
}

}  // namespace

void WatchKeySequence(GameMaster::Impl& state) {
  // A full history takes no more pushes until the idle limit empties it.
  if (state.historyCount < GameMaster::Impl::kKeyHistoryLength) {
    for (int code = 0; code < 8; ++code) {
      if (State().input.buttons[static_cast<std::size_t>(kWatchedButtons[code])] != Input::KEY_PUSH) continue;
      state.keyHistory[static_cast<std::size_t>(state.historyCount++)] = code;
      state.idleFrames = 0;
      // One push per frame: of two in the same frame only the earlier in kWatchedButtons counts.
      break;
    }
  }
  if (++state.idleFrames > kIdleLimit) ClearHistory(state);
  if (state.historyCount < 1) return;
  for (int position = 0; position <= kLastSearchPosition; ++position) {
    if (!SequenceAt(state, position)) continue;
    state.chosenKind = state.chosenKind == PlayerKind::Second ? PlayerKind::Third : PlayerKind::Second;
    Sound::PlayVoice(state.chosenKind == PlayerKind::Third ? &State().sound.switchToKindTwoVoice : &State().sound.switchToKindOneVoice, -1, -1.0f);
    // Without this the same entries would match again on the next frame and switch the kind back.
    ClearHistory(state);
    return;
  }
}

}  // namespace YMB::Progress
