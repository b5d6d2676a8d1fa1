#pragma once
// The simulator's command line:
//   ymb-sim [--data DIR] [--kind K] [--start stage|title|logo|get|opening|epilogue] [--stage N] [--frames N]
//           [--buttons FILE | --replay FILE.rpy] [--record FILE.rpy]
//           [--draw-interval 1|2|3] [--digest] [--story] [--script-output FILE] [--saved-replays]
//   ymb-sim --stage-start TEXT [--frames N] [--buttons FILE] ...
//   ymb-sim --help

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StageStartText.h"

namespace YMB::Sim {

// Where the run begins: the stage-play scene of --stage, the title menu, or
// the logo (as the game starts without a start-up shortcut).
enum class StartScene { Stage, Title, Logo, Get, Opening, Epilogue };

struct Options {
  std::string dataDir = ".";
  int playerKind = 0;
  StartScene start = StartScene::Stage;
  int stage = 1;
  std::string startPoint = "p1";  // p1, p2, p3 or pb of "stage_point.csv"
  std::optional<long long> frames;  // none: until the input or the scenes end
  std::string buttonsFile;
  std::string replayFile;
  std::string recordFile;
  // The frames drawn, every 1st, 2nd or 3rd; 0: as the stored draw-frequency
  // setting. The setting, not this, gives the game its blink period.
  int drawInterval = 0;
  bool digest = false;
  // Where the scripts' standard output goes; empty: standard output.
  std::string scriptOutputFile;
  bool help = false;
  bool story = false;  // the game's "/story": story talks run
  // The buttons are held on joypad 1 instead of the keyboard.
  bool pad = false;
  // The replays a player saved in the data folder's slots ("replay/ymb001.rpy"
  // ...) are in the run's replay list too; without it only the folder's other
  // replays (the sample's) are, so a run ends alike whatever was saved.
  bool savedReplays = false;
  // The stage, the kind, the mode and what the stage start reads, as a game
  // printed them when that stage started; the stage starts where the stage
  // file puts the player, not at a --point.
  std::optional<StageStart> stageStart;
};

// False, with a one-line reason, for an unknown option, a missing or bad value
// or a forbidden combination.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// A buttons file: one frame a line, the twelve-button word of the replay
// layer in decimal; text after '#' is a comment, and a line with nothing else
// on it is no frame; "WORD *N" is WORD for N frames (N from 1 to 2^22). False,
// with the line's number in the reason, for a word that is not a decimal below
// 2^24, a bad count, or a file of more than 2^22 frames in all.
bool ParseButtonsText(const std::string& text, std::vector<std::uint32_t>& words, std::string& error);

// The whole file's bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// The command line in short (after a bad argument) and in full (--help).
const char* Usage();
const char* Help();

}  // namespace YMB::Sim
