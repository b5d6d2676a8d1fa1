#pragma once
// The stage world's values that the shell reads and writes (command line,
// scene base, drawing). Held by the game state.

#include <array>
#include <cstdint>

#include "app/resources/FixedResourceHandles.h"
#include "app/state/GameMode.h"
#include "app/stagedraw/StageDrawValues.h"

namespace YMB {

namespace Stage {

// A room transition of fifty frames: where it started and how far it has gone.
struct ScrollTransition {
  double startScrollX = 0.0;
  int startScrollY = 0;
  double startX = 0.0;  // the player's position when it began
  double startY = 0.0;
  // Kept as a double: fifty float steps of 0.64 or 10.24 fall short of 32 and
  // 512 pixels, and the player would stop one pixel early.
  double step = 0.0;
  int frame = 0;        // 0..49
  int savedCharge = 0;  // the player's charge, given back at the end
};

inline constexpr int kStageCount = 17;
// The stage where beaten bosses are fought again, in rooms not their own:
// their stage pictures, preloads and cruel stage changes stay out of it.
inline constexpr int kRematchStage = 16;
inline constexpr int kSavedWeaponCount = 11;

// The new-game progress the stage code keeps per stage.
struct GameProgress {
  // Weapon energies saved per stage.
  std::array<std::array<double, kSavedWeaponCount>, kStageCount> savedEnergy{};
  std::array<int, kStageCount> stageStates{};
  std::array<std::array<int, kStageCount>, 4> stageTables{};
  std::array<int, 2> values{};
};

// The current and the next picture of the long, middle and short background
// layers, in the order of their script names.
struct BackgroundPictures {
  static constexpr int kSlotCount = 6;
  std::array<int, kSlotCount> graphs{-1, -1, -1, -1, -1, -1};
};

}  // namespace Stage

// The two loading-time values the scenes leading into a stage set: the load
// start (kit milliseconds) and the least time the load must take. The stage
// load waits for them and sets both back to 0.
struct StageLoadTimes {
  std::uint32_t loadStartMs = 0;
  std::uint32_t minimumLoadMs = 0;
};

// Where the stage-play scene stands with its stage: loading it, showing the
// entry, running, and the fades out to a restart and back from the menu.
enum class StageLoadState : int {
  NotLoaded = 0,        // the next stage-play scene must read the stage file again
  EntryPending = 1,     // loaded; the first draw runs the entry transition
  Running = 2,
  LeaveRequested = 3,   // the death sequence ended: the scene fades out
  Left = 4,             // faded out; the ready mode takes it back
  ReturnRequested = 5,  // the ready mode fades the scene back in
  BackFromMenu = 6,     // the weapon menu closed: the stage applies the change
};

struct StageState {
  int number = 1;    // current stage number
  GameMode gameMode = GameMode::Play;
  std::uint8_t timeStopped = 0;
  StageLoadState loadState = StageLoadState::NotLoaded;
  // Slow motion: tasks that honour it move on every third world frame only
  // (Task::IsSlowMotionSkipFrame).
  bool slowMotion = false;
  // Set by "/v": the stage-play scene draws its per-task debug layer.
  bool debugView = false;
  Stage::DrawValues drawValues;
  // The stage-play scene does not open the weapon menu in this frame.
  bool menuBlock = false;
  // The boss code arms the short talks; c_talk consumes it. The talk itself
  // is State().talk.
  bool talkArmed = false;
  Stage::ScrollTransition transition;
  Stage::GameProgress progress;
  // Set by a script: a shutter stops the player like a wall in play; the new-stage reset clears it.
  bool shutterLock = false;
  // The chip-light overlay's fade direction: true fades it out, false in.
  bool chipLightFadeOut = false;
  // The flash layer draws one flash at its next drawn frame and clears it.
  bool flashRequest = false;
  // The background layers' pictures a script may replace, by slot.
  Stage::BackgroundPictures backgroundPictures;
  // The fixed handle variables of the stage's preloaded resource lists. They
  // outlive each stage map: the scene registry keeps their addresses until the
  // next scene's load releases them.
  FixedResourceHandles fixedResources;
  StageLoadTimes loadTimes;
};

}  // namespace YMB
