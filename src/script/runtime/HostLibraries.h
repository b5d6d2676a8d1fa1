#pragma once
// The host libraries a program hands to the environment: Shift-JIS
// characters, threads and mutexes over the standard thread library, files
// and directory listings over POSIX, and standard streams over C stdio.
// They hold no state; a host keeps them alive longer than the environment.

#include "script/runtime/PlatformLibs.h"

namespace moss {

// Code page 932: lead bytes 0x81-0x9F and 0xE0-0xFC start two-byte
// characters; the zero byte starts none.
class SJISChCodeLib : public ChCodeLib {
 public:
  int char_length(std::uint8_t lead) override;
};

class PosixThreadLib : public ThreadLib {
 public:
  void* new_thread() override;
  void delete_thread(void* thread) override;
  void start_thread(void* thread, Entry entry, void* argument) override;
  void join_thread(void* thread) override;
  void* new_mutex() override;
  void delete_mutex(void* mutex) override;
  void lock_mutex(void* mutex) override;
  void unlock_mutex(void* mutex) override;
  void yield() override;
  // Negative and non-finite times sleep not at all.
  void sleep(float seconds) override;
};

// Listings leave out "." and ".." and come sorted by name, so runs repeat.
class PosixFilesystemLib : public FilesystemLib {
 public:
  bool is_directory(const char* path) override;
  void* open(const char* path, const char* mode) override;
  void close(void* file) override;
  std::size_t read(void* file, void* bytes, std::size_t n) override;
  std::size_t write(void* file, const void* bytes, std::size_t n) override;
  void seek(void* file, std::uint32_t position) override;
  std::uint32_t tell(void* file) override;
  bool end(void* file) override;
  std::uint32_t size(void* file) override;
  void flush(void* file) override;
  void* entries_begin(const char* path) override;
  void entries_end(void* listing) override;
  const char* entries_next(void* listing) override;
  void entries_break(void* listing) override;
};

class StdioStreamLib : public StdStreamLib {
 public:
  void* new_stdin() override;
  std::size_t read_stdin(void* handle, void* bytes, std::size_t n) override;
  void* new_stdout() override;
  std::size_t write_stdout(void* handle, const void* bytes, std::size_t n) override;
  void* new_stderr() override;
  std::size_t write_stderr(void* handle, const void* bytes, std::size_t n) override;
};

// Settings with the base memory library and the four libraries above.
EnvSettings host_settings();

}  // namespace moss
