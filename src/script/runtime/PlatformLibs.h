#pragma once
// The five platform libraries an environment is made with. The defaults do
// the least that works: the C heap, one-byte characters, no threads, no
// standard streams and no files. The host hands in its own.

#include <cstddef>
#include <cstdint>

namespace moss {

class MemoryLib {
 public:
  virtual ~MemoryLib() = default;
  virtual void* allocate(std::size_t size);
  virtual void free(void* pointer, std::size_t size);
  // Tried once after every collection failed to make room; null by default.
  virtual void* last_chance_allocate(std::size_t size);
};

class ChCodeLib {
 public:
  virtual ~ChCodeLib() = default;
  // Bytes of the character a lead byte starts; 0 for a byte that starts
  // none; -k when it is known only once k bytes are seen.
  virtual int char_length(std::uint8_t lead) { (void)lead; return 1; }
  virtual int char_length_at(const char* bytes) { return char_length(static_cast<std::uint8_t>(bytes[0])); }
  // The character after the one given, written to out (9 bytes of room);
  // answers its size. Base: big-endian increment with carry.
  virtual int next_char(const char* bytes, int size, char* out);
  // -1, 0 or 1; shorter first, equal sizes by unsigned bytes.
  virtual int compare(const char* a, int a_size, const char* b, int b_size);
};

class ThreadLib {
 public:
  using Entry = void (*)(void* argument);
  virtual ~ThreadLib() = default;
  virtual void* new_thread() { return nullptr; }
  virtual void delete_thread(void*) {}
  // Without threads the entry runs at once on the calling thread.
  virtual void start_thread(void*, Entry entry, void* argument) { entry(argument); }
  virtual void join_thread(void*) {}
  virtual void* new_mutex() { return nullptr; }
  virtual void delete_mutex(void*) {}
  virtual void lock_mutex(void*) {}
  virtual void unlock_mutex(void*) {}
  virtual void yield() {}
  virtual void sleep(float) {}
};

class StdStreamLib {
 public:
  virtual ~StdStreamLib() = default;
  virtual void* new_stdin() { return nullptr; }
  virtual void delete_stdin(void*) {}
  virtual std::size_t read_stdin(void*, void*, std::size_t) { return 0; }
  virtual void* new_stdout() { return nullptr; }
  virtual void delete_stdout(void*) {}
  virtual std::size_t write_stdout(void*, const void*, std::size_t) { return 0; }
  virtual void* new_stderr() { return nullptr; }
  virtual void delete_stderr(void*) {}
  virtual std::size_t write_stderr(void*, const void*, std::size_t) { return 0; }
};

class FilesystemLib {
 public:
  virtual ~FilesystemLib() = default;
  virtual bool is_directory(const char*) { return false; }
  virtual void* open(const char* /*path*/, const char* /*mode*/) { return nullptr; }
  virtual void close(void*) {}
  virtual std::size_t read(void*, void*, std::size_t) { return 0; }
  virtual std::size_t write(void*, const void*, std::size_t) { return 0; }
  virtual void seek(void*, std::uint32_t) {}
  virtual std::uint32_t tell(void*) { return 0; }
  virtual bool end(void*) { return true; }
  virtual std::uint32_t size(void*) { return 0; }
  virtual void flush(void*) {}
  virtual void* entries_begin(const char*) { return nullptr; }
  virtual void entries_end(void*) {}
  virtual const char* entries_next(void*) { return nullptr; }
  virtual void entries_break(void*) {}
};

// The five libraries, in order; defaults point at static default libraries.
struct EnvSettings {
  EnvSettings();
  MemoryLib* memory_lib;
  ChCodeLib* ch_code_lib;
  ThreadLib* thread_lib;
  StdStreamLib* std_stream_lib;
  FilesystemLib* filesystem_lib;
};

}  // namespace moss
