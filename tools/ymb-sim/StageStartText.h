#pragma once
// What a stage reads as it starts inside a game, as one line of text, so a
// run can start that stage on the very state a game gave it (--stage-start)
// instead of replaying the whole game before it. A run prints the line on
// standard error each time a stage-play scene is made:
//   frame N: stage-start stage=S kind=K progress=P prologue=0|1 cleared=C
//            lives=L tanks=T energies=E0,...,E11 kit_random=SEED:DRAWS
//            rand=STATE clock=MS cadence=I buttons=WORD keys=K0,...,K11
//            records=R input=N playback=0|1
// Fields, in this order when printed, in any order when read:
//   stage     the stage number, 0 to 999
//   kind      the player kind, 0 to 2
//   progress  the progress mask (owned weapons 1 to 11, story mode, flags B,
//             C, D), 0 to 65535, bit 11 clear
//   prologue  the companion's encounter has run (1) or not (0)
//   cleared   stages 10 to 13 cleared, as bits 0 to 3
//   lives     lives left, 0 to 9; tanks the life tanks, 0 to 9
//   energies  the twelve weapons' energies, 0 to 28, printed exactly
//   kit_random  the kit generator's last seed and the draws taken since
//             (at most 2^30, so a line cannot keep a run busy for minutes)
//   rand      the runtime-library generator's state
//   clock     the kit clock in ms; cadence which of the three frame steps
//             (16, 17, 17 ms) the next frame takes, 0 to 2
//   buttons   the twelve buttons' states as the replay's button word
//   keys      the twelve buttons' keys (scan codes, 0 to 255): a buttons file
//             holds a button by its key, and buttons that share a key are
//             held together, so the game's key change must come along
//   records   the replay's stage records taken so far, 0 to 17
//   input     the frames of input read before the stage began (screen
//             transitions read input too, so this is not the frame number):
//             the stage's own input follows them. Only told, never put back.
//   playback  1 when the stage began while a replay played back: its input
//             and its generators' seed were the replay's, which no buttons
//             file gives, so --stage-start refuses such a line

#include <array>
#include <cstdint>
#include <string>

namespace YMB::Sim {

struct StageStart {
  static constexpr int kWeaponCount = 12;
  static constexpr int kButtonCount = 12;

  int stage = 1;
  int kind = 0;
  int progress = 0;
  int prologue = 0;
  int cleared = 0;
  int lives = 2;
  int tanks = 0;
  std::array<double, kWeaponCount> energies{};
  std::uint32_t kitSeed = 0;
  std::uint64_t kitDraws = 0;
  std::uint32_t randState = 0;
  std::uint32_t clockMs = 0;
  int cadence = 0;
  std::uint32_t buttons = 0;
  std::array<int, kButtonCount> keys{};
  int records = 0;
  long long input = 0;
  int playback = 0;

  bool operator==(const StageStart&) const = default;
};

// The most draws a line may ask the kit generator to replay.
inline constexpr std::uint64_t kMaxStageStartDraws = std::uint64_t{1} << 30;

// The line's fields after "stage-start " (without the frame).
std::string StageStartText(const StageStart& start);

// Reads the fields back; the leading word "stage-start" may stand before
// them. False, with a one-line reason, for a missing, repeated or unknown
// field or a value out of its range.
bool ParseStageStart(const std::string& text, StageStart& start, std::string& error);

}  // namespace YMB::Sim
