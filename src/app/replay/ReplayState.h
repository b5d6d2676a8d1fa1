#pragma once
// The replay player's module-level state that the frame loop, the input layer
// and the drawing layer read: the mode, whether frames are being recorded or
// played, the seek flag and the open working file.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayHeader.h"
#include "app/state/PlayerKind.h"

namespace YMB::Replay {

enum Mode : int {
  kNone = -1,
  kPlaybackEnded = 0,
  kRecording = 1,
  kPlayback = 2,
  kRecordingStopped = 3,     // a frame could not be written
  kRecordingImpossible = 4,  // the working file could not be created
};

void CloseFile();

// Closes a C file when its holder ends.
struct FileCloser {
  void operator()(std::FILE* file) const;
};

// The working files, deleted at start-up, at shut-down and on the way back to
// the logo.
inline constexpr const char* kCacheFile = "replay.cache";
inline constexpr const char* kTemporaryFile = "temp_";

}  // namespace YMB::Replay

namespace YMB {

// Every replay value the shell shares, held by the game state.
struct ReplayState {
  int mode = Replay::kNone;
  // 1 while frames are recorded or played; cleared while the pause scene is up.
  std::uint8_t activeFlag = 0;
  // 1 while a replay is skipped through: nothing is drawn and no sound starts.
  int seekFlag = 0;
  // Frames recorded or played so far.
  int frameCounter = 0;
  // The user's own player kind, kept aside while a replay of another kind plays.
  std::optional<PlayerKind> keptPlayerKind;
  // While a replay plays, the start point its game took from the command line
  // (stage -1: none), in place of this process's own.
  struct StartPoint {
    int stage = -1;
    int x = -1, y = -1;
  };
  StartPoint playbackStartPoint;
  // The working file "replay.cache" while it is open, else null.
  std::unique_ptr<std::FILE, Replay::FileCloser> file;
  // The replay's header values: filled while recording (the replay scene sets
  // the name, date and time of day before saving), loaded for playback.
  Replay::Header header;
  // The index of the next stage record; the stage code advances it at every
  // stage start, a new game resets it.
  int stageCount = 0;
  // From the header of the replay being played.
  int totalFrames = 0;
  int totalTimeMs = 0;
  // Elapsed time in ms of the last frame written or read, and the frame rate
  // recorded with it.
  int elapsedMs = 0;
  float recordedFps = 0.0f;
  // While set, playback shows its time and recorded frame rate; the PAUSE button
  // toggles it.
  int timeDisplay = 1;
  std::array<Replay::ListingRow, Replay::kRowsPerPage> listing{};
  int currentPage = 0;
  // The list row (0..14, 15 the back field) kept with the page between visits.
  int currentRow = 0;
  // Loaded by the replay scene: the list's 640x480 background and the weapon
  // icon sheet (30x30 icons; weapon k at ((k / 6) x 156, (k mod 6) x 30)).
  int listBackground = -1;
  int weaponIcons = -1;
};

}  // namespace YMB
