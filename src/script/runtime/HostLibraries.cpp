/*
 * Implements the platform services the runtime is configured with: character lengths, threads and
 * mutexes, files and directory listings, and the standard streams. Callers hold threads, mutexes,
 * files and listings as untyped handles, which each method casts back to its own type, so a handle
 * must go only to the library that made it. host_settings ties the four libraries together.
 */
#include "script/runtime/HostLibraries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace moss {

// ---------------------------------------------------------------- characters

int SJISChCodeLib::char_length(std::uint8_t lead) {
  // The terminating zero byte has length 0, unlike all other bytes.
  if (lead == 0) return 0;
  // These two ranges are the Shift_JIS lead bytes of two-byte characters. The gap between them is
  // single-byte, half-width katakana included: 0x83 gives 2, 0xB1 gives 1.
  if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) return 2;
  return 1;
}

// ---------------------------------------------------------------- threads

namespace {

// Lets a handle exist before its thread starts: until start_thread, the std::thread inside is
// empty and not joinable.
struct ThreadRecord {
  std::thread thread;
};

}  // namespace

void* PosixThreadLib::new_thread() { return new ThreadRecord; }

void PosixThreadLib::delete_thread(void* thread) {
  auto* record = static_cast<ThreadRecord*>(thread);
  if (!record) return;
  // Destroying a joinable std::thread terminates the program, so a thread nobody joined is let go
  // and runs on without its record.
  if (record->thread.joinable()) record->thread.detach();
  delete record;
}

// The argument is passed as a bare pointer, so it must stay valid for as long as the entry uses
// it. Start a record only while it holds no joinable thread, since assigning over one terminates
// the program.
void PosixThreadLib::start_thread(void* thread, Entry entry, void* argument) {
  auto* record = static_cast<ThreadRecord*>(thread);
  if (record) record->thread = std::thread([entry, argument] { entry(argument); });
}

void PosixThreadLib::join_thread(void* thread) {
  auto* record = static_cast<ThreadRecord*>(thread);
  // A thread cannot wait for itself: that wait would never end.
  if (record && record->thread.joinable() && record->thread.get_id() != std::this_thread::get_id())
    record->thread.join();
}

// Recursive for the owning thread, as the interpreter-wide lock needs.
void* PosixThreadLib::new_mutex() { return new std::recursive_mutex; }
void PosixThreadLib::delete_mutex(void* mutex) { delete static_cast<std::recursive_mutex*>(mutex); }
// A null mutex is ignored. Each lock needs its own unlock from the same thread, because a
// recursive mutex counts them.
void PosixThreadLib::lock_mutex(void* mutex) {
  if (mutex) static_cast<std::recursive_mutex*>(mutex)->lock();
}
void PosixThreadLib::unlock_mutex(void* mutex) {
  if (mutex) static_cast<std::recursive_mutex*>(mutex)->unlock();
}
void PosixThreadLib::yield() { std::this_thread::yield(); }

void PosixThreadLib::sleep(float seconds) {
  // NaN must not reach the integer conversion below, where its result is undefined. The conversion
  // truncates: 0.0019 seconds sleeps 1 ms, 0.0005 sleeps 0.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  // Whole milliseconds, as the game's timer counts them; a day at most.
  const double ms = std::min(static_cast<double>(seconds) * 1000.0, 86400000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(ms)));
}

// ---------------------------------------------------------------- files

namespace {

std::FILE* file_of(void* handle) { return static_cast<std::FILE*>(handle); }

// A snapshot of a directory's names with a read position; open turns false when the walk is broken
// off.
struct Listing {
  std::vector<std::string> names;
  std::size_t next = 0;
  bool open = true;
};

}  // namespace

// stat follows symbolic links, so a link to a directory counts as one. A path that cannot be
// examined gives false.
bool PosixFilesystemLib::is_directory(const char* path) {
  struct stat info;
  return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

void* PosixFilesystemLib::open(const char* path, const char* mode) {
  // A directory opens on POSIX but reads nothing: refuse it like a missing file.
  if (!path || is_directory(path)) return nullptr;
  return std::fopen(path, mode);
}
void PosixFilesystemLib::close(void* file) {
  if (file) std::fclose(file_of(file));
}
std::size_t PosixFilesystemLib::read(void* file, void* bytes, std::size_t n) {
  return std::fread(bytes, 1, n, file_of(file));
}
std::size_t PosixFilesystemLib::write(void* file, const void* bytes, std::size_t n) {
  return std::fwrite(bytes, 1, n, file_of(file));
}
void PosixFilesystemLib::seek(void* file, std::uint32_t position) {
  std::fseek(file_of(file), static_cast<long>(position), SEEK_SET);
}
std::uint32_t PosixFilesystemLib::tell(void* file) {
  const long at = std::ftell(file_of(file));
  // ftell reports failure as -1, which becomes position 0 here.
  return at < 0 ? 0 : static_cast<std::uint32_t>(at);
}
// The C end-of-file flag is set only after a read has failed, so this reads one byte ahead and
// pushes it back.
bool PosixFilesystemLib::end(void* file) {
  const int c = std::fgetc(file_of(file));
  if (c == EOF) return true;
  std::ungetc(c, file_of(file));
  return false;
}
// Measures by seeking to the end, then restores the old position so that reading can go on where
// it was.
std::uint32_t PosixFilesystemLib::size(void* file) {
  std::FILE* f = file_of(file);
  const long at = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  const long end = std::ftell(f);
  std::fseek(f, at, SEEK_SET);
  return end < 0 ? 0 : static_cast<std::uint32_t>(end);
}
void PosixFilesystemLib::flush(void* file) { std::fflush(file_of(file)); }

// Reads all names up front, so later changes to the directory do not disturb the walk. They are
// sorted because readdir promises no order. A null or unreadable path gives an empty listing, not
// null, and it still has to go to entries_end.
void* PosixFilesystemLib::entries_begin(const char* path) {
  auto* listing = new Listing;
  if (DIR* dir = path ? ::opendir(path) : nullptr) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") listing->names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(listing->names.begin(), listing->names.end());
  return listing;
}
void PosixFilesystemLib::entries_end(void* listing) { delete static_cast<Listing*>(listing); }
// The returned text belongs to the listing and stays valid until entries_end. Null marks the end,
// or a walk that entries_break stopped.
const char* PosixFilesystemLib::entries_next(void* handle) {
  auto* listing = static_cast<Listing*>(handle);
  if (!listing || !listing->open || listing->next >= listing->names.size()) return nullptr;
  return listing->names[listing->next++].c_str();
}
void PosixFilesystemLib::entries_break(void* handle) {
  // Only stops the walk; the memory stays until entries_end.
  if (auto* listing = static_cast<Listing*>(handle)) listing->open = false;
}

// ---------------------------------------------------------------- standard streams

void* StdioStreamLib::new_stdin() { return stdin; }
std::size_t StdioStreamLib::read_stdin(void* handle, void* bytes, std::size_t n) {
  return handle ? std::fread(bytes, 1, n, file_of(handle)) : 0;
}
void* StdioStreamLib::new_stdout() { return stdout; }
std::size_t StdioStreamLib::write_stdout(void* handle, const void* bytes, std::size_t n) {
  return handle ? std::fwrite(bytes, 1, n, file_of(handle)) : 0;
}
void* StdioStreamLib::new_stderr() { return stderr; }
std::size_t StdioStreamLib::write_stderr(void* handle, const void* bytes, std::size_t n) {
  return handle ? std::fwrite(bytes, 1, n, file_of(handle)) : 0;
}

// The settings keep pointers to these objects, so they are static; each call hands out the same
// four.
EnvSettings host_settings() {
  static SJISChCodeLib characters;
  static PosixThreadLib threads;
  static StdioStreamLib streams;
  static PosixFilesystemLib files;
  EnvSettings settings;
  settings.ch_code_lib = &characters;
  settings.thread_lib = &threads;
  settings.std_stream_lib = &streams;
  settings.filesystem_lib = &files;
  return settings;
}

}  // namespace moss
