#include "archive/DataFile.h"

#include <thread>

#include "archive/LeadByte.h"
#include "archive/Stream.h"

namespace YMB::DataFile {

namespace {
// Every caller passes 1 for the open's third argument; no layer reads it.
constexpr int kUnusedOpenArgument = 1;
}  // namespace

Handle Open(const char* path, int asynchronous) {
  return Stream::Open(path, 0, kUnusedOpenArgument, asynchronous != 0 ? 1 : 0);
}

std::int64_t Size(const char* path) {
  const Handle handle = Stream::Open(path, 0, kUnusedOpenArgument, 0);
  if (handle == 0) return -1;
  Stream::Seek(handle, 0, 2);
  const std::int64_t size = Stream::Tell(handle);
  Stream::Close(handle);
  return size;
}

int Close(Handle handle) { return Stream::Close(handle); }

std::size_t Read(void* buffer, std::size_t size, Handle handle) { return Stream::Read(buffer, 1, size, handle); }

std::size_t ReadFully(void* buffer, std::size_t size, Handle handle) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const std::size_t got = Read(bytes + done, size - done, handle);
    if (got == 0) break;
    done += got;
  }
  return done;
}

int ReadLine(char* buffer, int capacity, Handle handle) {
  // Room for a double-byte character and the NUL, or a line can never grow.
  if (!buffer || capacity < 3) return -1;
  if (Stream::IsEof(handle) != 0) return -1;
  const std::int64_t start = Stream::Tell(handle);
  const std::size_t count = Stream::Read(buffer, 1, static_cast<std::size_t>(capacity - 1), handle);
  while (Stream::IsIdle(handle) == 0) std::this_thread::yield();
  if (count == 0) return -1;
  std::size_t i = 0;
  auto endLine = [&](std::size_t length, std::int64_t resume) {
    if (resume >= 0) Stream::Seek(handle, resume, 0);
    buffer[length] = '\0';
    return static_cast<int>(length);
  };
  while (i < count && buffer[i] != '\0') {
    const auto byte = static_cast<std::uint8_t>(buffer[i]);
    if (IsLeadByte(byte, kDataCharset)) {
      if (i + 1 == count) {
        // A lead byte cut off by the buffer comes whole with the next call; a
        // lone one at the end of the file (or alone in the buffer) is a character.
        if (i == 0 || Stream::IsEof(handle) != 0 || count < static_cast<std::size_t>(capacity - 1)) return endLine(count, -1);
        return endLine(i, start + static_cast<std::int64_t>(i));
      }
      i += 2;
    } else if (byte == '\r' && i + 1 < count && buffer[i + 1] == '\n') {
      return endLine(i, start + static_cast<std::int64_t>(i) + 2);
    } else {
      ++i;
    }
  }
  return endLine(i, -1);
}

}  // namespace YMB::DataFile
