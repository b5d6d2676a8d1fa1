#pragma once
// Saved replays: the fifteen numbered slot files "replay/ymb001.rpy" to
// "replay/ymb015.rpy" and any other ".rpy" file the user puts into "replay/".
// Each is one zlib stream of a whole "replay.cache" (ReplayHeader.h). The list
// shows fifteen rows a page: the slot files that exist, in slot order, then
// the user files in name order.

#include <array>
#include <cstdio>
#include <string>

#include "app/replay/ReplayHeader.h"

namespace YMB {
class ICtxScene;
}

namespace YMB::Replay {

inline constexpr int kSlotCount = 15;
inline constexpr int kRowsPerPage = 15;
inline constexpr const char* kFolder = "replay";
// DoCompress and DoDecompress's failure code.
inline constexpr int kFailure = static_cast<int>(0x80004005u);

struct ListingRow {
  std::string path;
  int slot = 0;  // 1..15, 0 for a user file
  int versionCode = 0;
  int frames = 0;  // 0: the row is empty or unreadable
  std::array<char, kNameLength + 1> name{};
  int date = 0;
  int timeOfDay = 0;
  int playTimeMs = 0;
  int stageCount = 0;
  int playerKind = 0;
  int progress = 0;  // stage record 0's progress mask
};

// "replay/ymb%03d.rpy" of slot index 0..14.
std::string SlotPath(int slotIndex);
// "ymb001.rpy" .. "ymb015.rpy", case-sensitively.
bool IsSlotFileName(const std::string& name);

// Writes the header values into "replay.cache" and compresses it into the
// slot; 0, or -1 after a warning. An occupied slot keeps its old replay when
// the save fails.
int SaveReplay(ICtxScene& scene, int slotIndex);

// Deflates the source file into the target in 1024-byte blocks, redrawing the
// saving screen between blocks; 0 or kFailure.
int DoCompress(ICtxScene& scene, std::FILE* source, std::FILE* target);
// Inflates the source file into the target; 0 or kFailure (also for a stream
// that is truncated or inflates beyond its header's frame count).
int DoDecompress(std::FILE* source, std::FILE* target);

// Fills the rows' paths and slot numbers for a page; the number of entries
// from the page's start (at most 16). Page -1 only counts every entry, page -2
// (the save screen's own fifteen slots) answers 15.
int ListFiles(int page);
// Fills the rows from the replays' headers, all rows (row -1) or one row with
// the stage records loaded into the header values. Mode -2 lists the fifteen
// slots themselves (the save screen), any other the current page. Only the
// header of each file is inflated.
void LoadListing(int mode, int row);
// Inflates the row's replay into "replay.cache" and opens it for playback at
// its first frame; 0, or -1 after a warning.
int LoadReplay(int row);

}  // namespace YMB::Replay
