#pragma once
// The replay player's module-level state that the frame loop, the input layer
// and the drawing layer read: the mode, whether frames are being recorded or
// played, the seek flag and the open working file.

#include <cstdint>
#include <cstdio>

namespace YMB::Replay {

enum Mode : int {
  kNone = -1,
  kPlaybackEnded = 0,
  kRecording = 1,
  kPlayback = 2,
  kRecordingStopped = 3,     // a frame could not be written
  kRecordingImpossible = 4,  // the working file could not be created
};

extern int mode;
// 1 while frames are recorded or played; cleared while the pause scene is up.
extern std::uint8_t activeFlag;
// 1 while a replay is skipped through: nothing is drawn and no sound starts.
extern int seekFlag;
// Frames recorded or played so far.
extern int frameCounter;
// The user's own player kind, kept aside while a replay of another kind plays;
// negative when nothing is kept.
extern int keptPlayerKind;

// The working file "replay.cache" while it is open, else null.
extern std::FILE* file;
void CloseFile();

// The working files, deleted at start-up, at shut-down and on the way back to
// the logo.
inline constexpr const char* kCacheFile = "replay.cache";
inline constexpr const char* kTemporaryFile = "temp_";

}  // namespace YMB::Replay
