/*
 * Turns raw key and pad data into button states and feeds them to the replay system. Update reads
 * the keyboard first, because SelectDevice works on that fresh snapshot, then steps the working
 * states, publishes a copy and lets the replay hooks run last, on the finished states. The
 * clearing functions change the published copy, which the next Update overwrites. CaptureKey
 * stands apart: it reads the devices itself and ignores the configured bindings.
 */
#include "app/input/InputButtons.h"

#include <utility>

#include "app/Settings.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Input {
namespace {

constexpr int kPadCount = 4;
// Button 4 uses padMasks[0] and button 11 padMasks[7]; the four directions before them have no
// configurable mask.
constexpr int kFirstPadBoundButton = kJump;  // buttons 4..11 use the pad masks
// Pad directions are fixed: bit 1 down, 2 left, 4 right, 8 up.
constexpr int kPadDirectionBits[4] = {KIT_PAD_LEFT, KIT_PAD_RIGHT, KIT_PAD_UP, KIT_PAD_DOWN};
// Lowest pad bit that is a button rather than a direction.
constexpr std::uint32_t kFirstPadButtonBit = 16;

// The keys the key-configuration screen accepts, as inclusive ranges.
constexpr std::pair<int, int> kCapturableKeys[] = {
    {1, 12},    {14, 39},   {42, 68},   {70, 83},   {87, 88},   {125, 125}, {144, 146}, {156, 157},
    {181, 181}, {184, 184}, {197, 197}, {199, 201}, {203, 203}, {205, 205}, {207, 211},
};

bool IsCapturable(int code) {
  for (const auto& [first, last] : kCapturableKeys)
    if (code >= first && code <= last) return true;
  return false;
}

// A code outside the keyboard array, such as -1, counts as a key that is never down.
bool IsBoundKeyDown(int button) {
  const int code = State().shell.settings.keyCodes[static_cast<std::size_t>(button)];
  return code >= 0 && code < static_cast<int>(State().input.keyboard.size()) && State().input.keyboard[static_cast<std::size_t>(code)] != 0;
}

bool IsPadButtonDown(int button, int padState) {
  if (button < kFirstPadBoundButton) return (padState & kPadDirectionBits[button]) != 0;
  return (padState & State().shell.settings.padMasks[static_cast<std::size_t>(button - kFirstPadBoundButton)]) != 0;
}

// PULL counts as pressed too, so DirectionCode still reports a direction on the frame of its
// release.
bool IsPressed(int button) { return State().input.buttons[static_cast<std::size_t>(button)] != KEY_FREE; }

// The replay hooks: stage records and seeding, then record or play.
int UpdateReplay(ICtxScene& scene) {
  if (State().replay.activeFlag == 0 || State().replay.mode >= Replay::kRecordingStopped) return 0;
  // The stage has to be begun before its first frame is recorded or read.
  if (State().player.stageStartMark) Replay::BeginStage(scene);
  if (State().replay.mode == Replay::kRecording) {
    Replay::RecordFrame();
  } else if (State().replay.mode == Replay::kPlayback) {
    // The replay keys come first: when they end the playback, no further frame is read.
    if (Replay::HandleReplayKeys(scene) == -1) return -1;
    if (Replay::ReadFrame(scene) == -1) return -1;
  }
  return 0;
}

}  // namespace


// Down, down, up, up from FREE gives PUSH, HOLD, PULL, FREE. A press right after PULL is a new
// PUSH.
int NextButtonState(int state, bool down) {
  const bool wasDown = state == KEY_PUSH || state == KEY_HOLD;
  if (down) return wasDown ? KEY_HOLD : KEY_PUSH;
  return wasDown ? KEY_PULL : KEY_FREE;
}

// The keyboard wins over the pads: a single bound key held down makes Update ignore them for that
// frame.
int SelectDevice() {
  for (int button = 0; button < kButtonCount; ++button)
    if (IsBoundKeyDown(button)) return 0;
  for (int pad = 1; pad <= kPadCount; ++pad)
    if (KitGetPadState(pad) != 0) return pad;
  return -1;
}

int Update(ICtxScene& scene) {
  KitGetKeyboardState(State().input.keyboard.data());
  const int device = SelectDevice();
  const int padState = device > 0 ? KitGetPadState(device) : 0;
  for (int button = 0; button < kButtonCount; ++button) {
    // With no device active (-1) this takes the keyboard branch, where no bound key is down, so
    // held buttons go through PULL to FREE.
    const bool down = device > 0 ? IsPadButtonDown(button, padState) : IsBoundKeyDown(button);
    auto& state = State().input.workingButtons[static_cast<std::size_t>(button)];
    state = NextButtonState(state, down);
  }
  State().input.buttons = State().input.workingButtons;
  // The state machine goes on while the window is inactive; nobody sees it.
  if (KitIsWindowActive() == 0) State().input.buttons.fill(KEY_FREE);
  return UpdateReplay(scene);
}

int DirectionCode() {
  const bool left = IsPressed(kLeft), right = IsPressed(kRight);
  const bool up = IsPressed(kUp), down = IsPressed(kDown);
  // Opposites cancel the whole direction, not just their axis: left, right and up together give 0.
  if ((left && right) || (up && down)) return 0;
  if (right) return down ? 2 : up ? 8 : 1;
  if (left) return down ? 4 : up ? 6 : 5;
  if (down) return 3;
  if (up) return 7;
  return 0;
}

int CaptureKey(int& code) {
  const int pressed = KitFirstPressedKey(7);
  const int previous = State().input.previousCapture;
  // Stored before the early return, so the release is noticed even while nothing is reported. A
  // key held across several calls is therefore reported at most once.
  State().input.previousCapture = pressed;
  // Wait until everything is released before reporting again.
  if (previous != 0) return -1;
  std::array<std::uint8_t, 256> keys{};
  KitGetKeyboardState(keys.data());
  // Of several keys held together the lowest acceptable scan code wins, and any such key comes
  // before the pads.
  for (int scan = 1; scan < static_cast<int>(keys.size()); ++scan)
    if (keys[static_cast<std::size_t>(scan)] != 0 && IsCapturable(scan)) {
      code = scan;
      return 0;
    }
  for (int pad = 1; pad <= kPadCount; ++pad) {
    const auto state = static_cast<std::uint32_t>(KitGetPadState(pad));
    // Values below 16 hold directions only. A state of 18 passes, and the search from bit 16
    // upwards returns 16, leaving out the direction bit 2.
    if (state < kFirstPadButtonBit) continue;
    // The loop ends when the bit is shifted out of the 32-bit value and becomes 0.
    for (std::uint32_t bit = kFirstPadButtonBit; bit != 0; bit <<= 1)
      if ((state & bit) != 0) {
        code = static_cast<int>(bit);
        return pad;
      }
  }
  return -1;
}

void ClearButtons(int all) {
  State().input.buttons.fill(KEY_FREE);
  if (all != 0) State().input.workingButtons.fill(KEY_FREE);
}

// Pause, OK and cancel stay readable, so menus still respond, and the working states keep
// following the real keys. The weapon change buttons are cleared for the second kind only.
void ClearPlayerButtons() {
  for (int button : {kLeft, kRight, kUp, kDown, kJump, kShot, kStart}) State().input.buttons[static_cast<std::size_t>(button)] = KEY_FREE;
  if (State().player.kind == PlayerKind::Second) {
    State().input.buttons[kWeaponChangeL] = KEY_FREE;
    State().input.buttons[kWeaponChangeR] = KEY_FREE;
  }
}

}  // namespace YMB::Input
