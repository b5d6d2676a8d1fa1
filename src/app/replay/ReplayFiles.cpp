/*
 * Moves replays between the working cache file and the compressed files in the replay folder, and
 * fills the list rows that the screens show. Saving closes the recording, rewrites the header at
 * the front of the cache and deflates the whole cache into a slot file. Loading goes the other
 * way: it inflates the chosen row's file into the same cache, checks it and leaves it open in the
 * shared replay state. Listing first fixes each row's path and slot, then inflates just enough of
 * each file to read its header. Both inflating paths share one loop, which hands its output to a
 * callback that can stop it.
 */
#include "app/replay/ReplayFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/FileReplace.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "app/draw/OnScreenMessages.h"
#include "app/replay/ReplayList.h"
#include "app/replay/ReplayMessages.h"
#include "app/replay/ReplayPlayback.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Replay {


namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlockSize = 1024;

// Closes a C file when it goes out of scope.
struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

FilePointer OpenFile(const std::string& path, const char* mode) { return FilePointer(std::fopen(path.c_str(), mode)); }

// The log places keep the names earlier logs carry.
void LogCompress(const char* text) { Log::Info("Replay::do_compress", "%s", text); }
void LogDecompress(const char* text) { Log::Info("Replay::do_decompress", "%s", text); }

// The consumer's answer for each piece: go on, stop with success before the stream ends, or stop
// with failure.
enum class Take { kMore, kEnough, kReject };

// Inflates the source block by block, handing each piece of output to take().
template <class Consumer>
bool InflateFrom(std::FILE* source, Consumer take) {
  // The zeroed structure selects zlib's default allocators and tells inflateInit that no input is
  // present yet.
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    LogDecompress(Messages::kInflateInitFailed);
    return false;
  }
  unsigned char in[kBlockSize], out[kBlockSize];
  bool succeeded = false;
  for (;;) {
    // Input is refilled only once it is used up, because one input block may inflate to many
    // output blocks.
    if (stream.avail_in == 0) {
      stream.avail_in = static_cast<uInt>(std::fread(in, 1, sizeof in, source));
      stream.next_in = in;
    }
    stream.next_out = out;
    stream.avail_out = sizeof out;
    const int result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof out - stream.avail_out;
    // Output is handed over before the result is examined, since the call that reports the end of
    // the stream can also deliver its last bytes.
    const Take taken = produced > 0 ? take(out, produced) : Take::kMore;
    if (taken == Take::kReject) break;
    if (taken == Take::kEnough || result == Z_STREAM_END) {
      succeeded = true;
      break;
    }
    // Includes a stream cut short: no input is left and no progress is possible.
    if (result != Z_OK) {
      LogDecompress(Messages::kInflateError);
      break;
    }
  }
  inflateEnd(&stream);
  return succeeded;
}

// Only the header of a replay file, inflated into memory.
bool InflateHeader(const std::string& path, Header& header) {
  FilePointer file = OpenFile(path, "rb");
  if (!file) return false;
  HeaderBytes bytes{};
  std::size_t filled = 0;
  const bool inflated = InflateFrom(file.get(), [&](const unsigned char* data, std::size_t size) {
    // A piece may reach past the header into the frame records, so only the part that still fits
    // is copied. If the first piece holds 1024 bytes, 848 of the next complete the 1872.
    const std::size_t used = std::min(size, bytes.size() - filled);
    std::memcpy(bytes.data() + filled, data, used);
    filled += used;
    return filled == bytes.size() ? Take::kEnough : Take::kMore;
  });
  // A stream that ends early inflates without error but leaves the header short, so the length is
  // checked before decoding.
  return inflated && filled == bytes.size() && DecodeHeader(bytes.data(), header);
}

// Players copy replays in by hand, so "ABC.RPY" counts as much as "abc.rpy".
bool HasReplayExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  // tolower is defined only for unsigned char values and EOF, so a negative char must be converted
  // first.
  for (char& letter : extension) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return extension == ".rpy";
}

// The slot files that exist, in slot order, then the user files in name order.
std::vector<std::pair<std::string, int>> ListEntries() {
  // The number beside each path is the slot from 1 to 15, or 0 for a user file.
  std::vector<std::pair<std::string, int>> entries;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (fs::is_regular_file(SlotPath(slot))) entries.emplace_back(SlotPath(slot), slot + 1);
  std::vector<std::string> userFiles;
  std::error_code error;
  // With the error argument, a missing folder gives an empty iteration instead of an exception.
  // Slot files are filtered out below because they have already been added.
  for (const auto& entry : fs::directory_iterator(kFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && HasReplayExtension(entry.path()) && !IsSlotFileName(name))
      userFiles.push_back(name);
  }
  std::sort(userFiles.begin(), userFiles.end());
  for (const std::string& name : userFiles) entries.emplace_back(std::string(kFolder) + "/" + name, 0);
  return entries;
}

// Copies the header into a list row. With details set, it also copies each stage's seed, progress
// and energies into the shared header, which has room for one replay only; DrawStageTimes reads
// them there.
void FillRow(ListingRow& row, const Header& header, bool details) {
  row.versionCode = header.versionCode;
  row.frames = header.frames;
  std::memcpy(row.name.data(), header.name.data(), kNameLength);
  // The stored name has no terminator, so the row keeps one extra character for it.
  row.name[kNameLength] = '\0';
  row.date = header.date;
  row.timeOfDay = header.timeOfDay;
  row.playTimeMs = header.playTimeMs;
  row.stageCount = header.stageCount;
  row.playerKind = header.playerKind;
  row.progress = header.stages[0].progress;
  if (!details) return;
  for (int stage = 0; stage < kStageRecordCount; ++stage) {
    StageRecord& kept = State().replay.header.stages[static_cast<std::size_t>(stage)];
    const StageRecord& read = header.stages[static_cast<std::size_t>(stage)];
    kept.seed = read.seed;
    kept.progress = read.progress;
    kept.energies = read.energies;
  }
}

bool WriteHeaderValues() {
  // This mode keeps the existing content, so the frame records behind the header survive; "wb"
  // would empty the file. It also fails when there is no cache.
  FilePointer cache = OpenFile(kCacheFile, "r+b");
  if (!cache) return false;
  // The counters go into a copy, which leaves the shared header as it was.
  Header values = State().replay.header;
  values.frames = State().replay.frameCounter;
  values.playTimeMs = State().replay.elapsedMs;
  values.stageCount = State().replay.stageCount;
  values.playerKind = ToInt(State().player.kind);
  const HeaderBytes bytes = EncodeHeader(values);
  return std::fwrite(bytes.data(), 1, bytes.size(), cache.get()) == bytes.size();
}

// Compresses the cache over the slot file; a failed save never damages the
// replay already there.
bool ReplayCompress(ICtxScene& scene, std::FILE* source, int slotIndex) {
  // Set only inside the callback, so it tells a target that was never opened from a compression
  // that failed.
  bool opened = false;
  const bool saved = System::WriteFileReplacing(SlotPath(slotIndex), [&](std::FILE* target) {
    opened = true;
    return DoCompress(scene, source, target) == 0;
  });
  if (!opened) Log::Info("Replay::ReplayCompress", "%s\n", Messages::kTargetNotOpened);
  return saved;
}

}  // namespace

// Slot index 0 gives "replay/ymb001.rpy"; the file number is one above the index.
std::string SlotPath(int slotIndex) {
  char path[32];
  std::snprintf(path, sizeof path, "%s/ymb%03d.rpy", kFolder, slotIndex + 1);
  return path;
}

bool IsSlotFileName(const std::string& name) {
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (std::string(kFolder) + "/" + name == SlotPath(slot)) return true;
  return false;
}

int SaveReplay(ICtxScene& scene, int slotIndex) {
  // The recording's last frames must be in the file before it is read back.
  CloseFile();
  bool saved = false;
  // The header must be final before compression starts, because the cache is packed as it stands.
  if (WriteHeaderValues()) {
    std::error_code error;
    fs::create_directory(kFolder, error);
    if (FilePointer source = OpenFile(kCacheFile, "rb")) {
      saved = ReplayCompress(scene, source.get(), slotIndex);
    } else {
      Log::Info("Replay::ReplayCompress", "%s\n", Messages::kNoCache);
    }
  }
  if (!saved) {
    System::DrawWarning(100, "%s", Messages::kSaveFailed);
    return -1;
  }
  // The length is given because the name array has no terminator. The name is remembered only
  // after a successful save.
  State().shell.settings.replayName.assign(State().replay.header.name.data(), kNameLength);
  System::SaveConfig();
  return 0;
}

// Reads, deflates and writes in turns until zlib reports the end of the stream. A full output
// block is written at once, and the partly filled last one when the stream ends.
int DoCompress(ICtxScene& scene, std::FILE* source, std::FILE* target) {
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) {
    LogCompress(Messages::kDeflateFailed);
    return kFailure;
  }
  unsigned char in[kBlockSize], out[kBlockSize];
  stream.next_out = out;
  stream.avail_out = sizeof out;
  int flush = Z_NO_FLUSH;
  const std::uint32_t start = KitGetTimeMs();
  for (;;) {
    if (stream.avail_in == 0 && flush != Z_FINISH) {
      stream.avail_in = static_cast<uInt>(std::fread(in, 1, sizeof in, source));
      stream.next_in = in;
      // A short read marks the end of the source. A 2048-byte file gives two full blocks and then
      // an empty read, which also switches to Z_FINISH; from then on the flag stays, as zlib
      // requires.
      if (stream.avail_in < sizeof in) flush = Z_FINISH;
    }
    const int result = deflate(&stream, flush);
    if (result == Z_STREAM_END) {
      const std::size_t rest = sizeof out - stream.avail_out;
      const bool written = std::fwrite(out, 1, rest, target) == rest;
      deflateEnd(&stream);
      if (written) return 0;
      LogCompress(Messages::kWriteFailed);
      return kFailure;
    }
    if (result != Z_OK) break;
    if (stream.avail_out == 0) {
      if (std::fwrite(out, 1, sizeof out, target) != sizeof out) break;
      stream.next_out = out;
      stream.avail_out = sizeof out;
    }
    // Called on every round; DrawSavingProgress limits its own drawing rate.
    DrawSavingProgress(scene, start);
  }
  deflateEnd(&stream);
  LogCompress(Messages::kDeflateFailed);
  return kFailure;
}

// Copies the inflated stream to the target while collecting its first 1872 bytes. Once they are
// complete, the header's frame count sets the largest size accepted: 100 frames allow 1872 + 1200
// = 3072 bytes. A stream with too few records still passes here; LoadReplay finds that by counting
// them.
int DoDecompress(std::FILE* source, std::FILE* target) {
  HeaderBytes headerBytes{};
  std::size_t total = 0;
  std::size_t limit = kHeaderSize;
  const bool inflated = InflateFrom(source, [&](const unsigned char* data, std::size_t size) {
    for (std::size_t i = 0; i < size && total + i < kHeaderSize; ++i) headerBytes[total + i] = data[i];
    // True for exactly one piece, the one that brings the total up to the header size.
    const bool headerComplete = total < kHeaderSize && total + size >= kHeaderSize;
    total += size;
    if (headerComplete) {
      Header header;
      if (!DecodeHeader(headerBytes.data(), header)) return Take::kReject;
      // DecodeHeader has refused negative frame counts, so the conversion to an unsigned size
      // keeps the value.
      limit = kHeaderSize + kFrameRecordSize * static_cast<std::size_t>(header.frames);
    }
    // Checked before writing, so the target never grows beyond the limit.
    if (total > limit && total >= kHeaderSize) return Take::kReject;
    if (std::fwrite(data, 1, size, target) != size) {
      LogDecompress(Messages::kDataWriteFailed);
      return Take::kReject;
    }
    return Take::kMore;
  });
  return inflated && total >= kHeaderSize ? 0 : kFailure;
}

// Pages count from 0. With 33 entries, page 2 starts at entry 30, fills three rows and clears the
// other twelve. The two negative pages return before any row is touched.
int ListFiles(int page) {
  if (page == -2) return kSlotCount;
  const auto entries = ListEntries();
  if (page < 0) return static_cast<int>(entries.size());
  const std::size_t first = static_cast<std::size_t>(page) * kRowsPerPage;
  const std::size_t available = entries.size() > first ? entries.size() - first : 0;
  const std::size_t filled = std::min<std::size_t>(available, kRowsPerPage);
  for (std::size_t row = 0; row < kRowsPerPage; ++row) {
    ListingRow& entry = State().replay.listing[row];
    entry.path = row < filled ? entries[first + row].first.substr(0, 259) : std::string();
    entry.slot = row < filled ? entries[first + row].second : 0;
  }
  // Counting stops at a 16th entry: it only says that a next page exists.
  return static_cast<int>(std::min<std::size_t>(available, kRowsPerPage + 1));
}

// Rows of the save screen get their slot and path here; otherwise ListFiles sets them first, for
// the whole page even when one row is asked for.
void LoadListing(int mode, int row) {
  const int entries = mode == -2 ? kSlotCount : ListFiles(State().replay.currentPage);
  for (int index = 0; index < kRowsPerPage; ++index) {
    if (row != -1 && index != row) continue;
    ListingRow& entry = State().replay.listing[static_cast<std::size_t>(index)];
    if (mode == -2) {
      entry.slot = index + 1;
      entry.path = SlotPath(index);
    }
    Header header;
    const bool read = index < entries && !entry.path.empty() && InflateHeader(entry.path, header);
    if (!read) {
      // Clears everything except path and slot. The new row is built completely before the
      // assignment because it takes its values from the old one.
      const ListingRow emptied{.path = entry.path, .slot = mode == -2 ? index + 1 : entry.slot};
      entry = emptied;
      continue;
    }
    // Stage details are loaded only for a single row, as several rows would overwrite each other's
    // in the shared header.
    FillRow(entry, header, row != -1);
  }
}

namespace {

// The frame records the open working file holds after its header; the file is
// left at the first of them.
long long RecordedFrames(std::FILE* file) {
  const long start = std::ftell(file);
  if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  if (end < 0 || std::fseek(file, start, SEEK_SET) != 0) return -1;
  // Division drops an incomplete last record: 1207 bytes count as 100 frames. The failure value -1
  // is below any frame count that DecodeHeader accepts, so the caller refuses the file.
  return (end - start) / static_cast<long>(kFrameRecordSize);
}

}  // namespace

// A header whose frame count the file's records cannot serve is refused like
// any other damaged header, before anything of it is played.
int LoadReplay(int row) {
  // Refreshes the row paths from the folder; an out-of-range row then gets an empty path and fails
  // like an unreadable file.
  ListFiles(State().replay.currentPage);
  const bool inRange = row >= 0 && row < kRowsPerPage;
  const std::string path = inRange ? State().replay.listing[static_cast<std::size_t>(row)].path : std::string();
  bool inflated = false;
  {
    FilePointer source = path.empty() ? nullptr : OpenFile(path, "rb");
    // The cache is opened for writing, and so emptied, only after the source has opened.
    FilePointer target = source ? OpenFile(kCacheFile, "wb") : nullptr;
    inflated = source && target && DoDecompress(source.get(), target.get()) == 0;
    // Closing writes out buffered data and can fail, so its result counts. release() keeps the
    // smart pointer from closing the file again.
    if (target && std::fclose(target.release()) != 0) inflated = false;
  }
  if (!inflated) {
    System::DrawWarning(100, "%s", Messages::kInflateFailed);
    return -1;
  }
  CloseFile();
  State().replay.file.reset(std::fopen(kCacheFile, "rb"));
  std::FILE* file = State().replay.file.get();
  HeaderBytes bytes{};
  Header loaded;
  // The order matters: reading the header leaves the file at the first frame record, where
  // RecordedFrames starts counting and to which it returns, ready for playback.
  if (file == nullptr || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      !DecodeHeader(bytes.data(), loaded) || RecordedFrames(file) < loaded.frames) {
    CloseFile();
    System::DrawWarning(100, "%s", Messages::kTemporaryFailed);
    return -1;
  }
  // The shared values change only after every check has passed.
  State().replay.header = loaded;
  State().replay.totalFrames = loaded.frames;
  State().replay.totalTimeMs = loaded.playTimeMs;
  return 0;
}

}  // namespace YMB::Replay
