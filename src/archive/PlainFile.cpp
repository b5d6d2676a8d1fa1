/*
 * Serves the system's ordinary files through the handle-based functions gathered in one
 * StreamFunctions table. Open and FindFirst store their objects in two slot tables, and later
 * calls find those objects again by handle. One mutex guards both tables, but stream operations
 * run after it is released, so a handle must not be closed while another call on it is still
 * running. A search collects its matches in FindFirst, and FindNext only walks that list.
 */
#include "archive/PlainFile.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>

#include "archive/Path.h"
#include "archive/PlainStream.h"
#include "archive/SlotTable.h"
#include "archive/Wildcard.h"

namespace YMB::PlainFile {
namespace {

struct Search {
  std::vector<FindData> matches;
  std::size_t next = 0;
};

// The plain layer's handles are its own; they do not collide with the archive
// layer's (tag 0xF) so a handle of one layer is never taken by the other.
constexpr std::size_t kCapacity = 0x10000;
std::mutex tableMutex;
SlotTable<PlainStream> streams(kCapacity, 0xE0000000u);
// The tag 0x1 keeps search handles positive in the signed SearchHandle: slot 3 gives 0x10000003,
// and none can look like the failure value -1.
SlotTable<Search> searches(kCapacity, 0x10000000u);

PlainStream* StreamOf(FileHandle handle) {
  std::lock_guard lock(tableMutex);
  return streams.find(handle);
}

FindDateTime LocalTimeOf(std::filesystem::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ull;
  // One tick is 100 nanoseconds, so a file written one second after the start of 1970 adds
  // 10000000 ticks to the offset.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
      system.time_since_epoch());
  return LocalDateTimeOfFileTime(kTicksFrom1601To1970 + static_cast<std::uint64_t>(ticks.count()));
}

// A null target still moves the search on by one match.
int Deliver(Search& search, FindData* found) {
  if (search.next >= search.matches.size()) return -1;
  if (found) *found = search.matches[search.next];
  ++search.next;
  return 0;
}

}  // namespace

FileHandle Open(const char* path, int cache, int, int asynchronous) {
  if (!path) return 0;
  auto stream = PlainStream::Open(path, cache != 0, asynchronous != 0);
  if (!stream) return 0;
  std::lock_guard lock(tableMutex);
  // A full table gives 0 and leaves the stream to be destroyed, which closes its file.
  return streams.insert(std::move(stream));
}

int Close(FileHandle handle) {
  std::unique_ptr<PlainStream> stream;
  {
    // Only the removal needs the lock; closing may wait for the stream's thread, and that must not
    // hold up other handles.
    std::lock_guard lock(tableMutex);
    stream = streams.take(handle);
  }
  return stream ? stream->close() : -1;
}

std::int64_t Tell(FileHandle handle) {
  PlainStream* stream = StreamOf(handle);
  return stream ? stream->tell() : -1;
}

int Seek(FileHandle handle, std::int64_t offset, int origin) {
  PlainStream* stream = StreamOf(handle);
  return stream ? stream->seek(offset, origin) : -1;
}

std::size_t Read(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle) {
  PlainStream* stream = StreamOf(handle);
  return stream ? stream->read(buffer, elementSize, count) : 0;
}

int IsEof(FileHandle handle) {
  PlainStream* stream = StreamOf(handle);
  return stream ? (stream->isEof() ? -1 : 0) : -1;
}

int IsIdle(FileHandle handle) {
  PlainStream* stream = StreamOf(handle);
  // An unknown handle counts as idle, so a loop that polls for completion ends.
  return stream && !stream->isIdle() ? 0 : 1;
}

int SetCurrentDir(const char* path) { return path ? ::chdir(path) : -1; }

int GetCurrentDir(std::string* out) {
  if (out) *out = Path::CurrentDirectory();
  return 0;
}

SearchHandle FindFirst(const char* pattern, FindData* found) {
  if (!pattern) return -1;
  std::string name;
  std::string directory;
  Path::SplitFileName(pattern, &name, &directory);
  auto search = std::make_unique<Search>();
  std::error_code error;
  const std::filesystem::path folder = directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entryName = it->path().filename().string();
    if (Archive::MatchWildcard(entryName, name) != 0) continue;
    FindData data;
    data.name = entryName;
    data.isDirectory = it->is_directory(error) ? 1 : 0;
    const std::uint64_t size = data.isDirectory ? 0 : it->file_size(error);
    data.sizeLow = static_cast<std::uint32_t>(size);
    // A size of 0x123456789 is split into low 0x23456789 and high 1.
    data.sizeHigh = static_cast<std::uint32_t>(size >> 32);
    data.written = LocalTimeOf(it->last_write_time(error));
    data.created = data.written;  // this system keeps no creation time
    search->matches.push_back(std::move(data));
  }
  if (search->matches.empty()) return -1;
  Deliver(*search, found);
  std::lock_guard lock(tableMutex);
  const SearchHandle handle = static_cast<SearchHandle>(searches.insert(std::move(search)));
  // A full table's 0 becomes the search failure -1, although the first match has already been
  // delivered.
  return handle == 0 ? -1 : handle;
}

int FindNext(SearchHandle handle, FindData* found) {
  std::lock_guard lock(tableMutex);
  Search* search = searches.find(static_cast<std::uint32_t>(handle));
  return search ? Deliver(*search, found) : -1;
}

int FindClose(SearchHandle handle) {
  std::lock_guard lock(tableMutex);
  return searches.take(static_cast<std::uint32_t>(handle)) ? 0 : -1;
}

const StreamFunctions& Functions() {
  // The order must follow the fields of StreamFunctions, as they are filled by position.
  static const StreamFunctions functions{Open, Close, Tell, Seek, Read, IsEof, IsIdle,
                                         SetCurrentDir, GetCurrentDir, FindFirst, FindNext, FindClose};
  return functions;
}

}  // namespace YMB::PlainFile
