#pragma once
// One open plain file of the operating system. Opened with the cache or the
// asynchronous flag it is "threaded": a file-access thread of its own carries
// out every open, seek and read, and with the cache reads ahead while idle.
// Position, size and the end flag belong to the caller's thread and change at
// once, even while the thread still works on the request.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace YMB {

class PlainStream {
 public:
  // Null when the file cannot be opened (logged for a threaded stream only).
  static std::unique_ptr<PlainStream> Open(const std::string& path, bool cache, bool asynchronous);
  ~PlainStream();
  PlainStream(const PlainStream&) = delete;
  PlainStream& operator=(const PlainStream&) = delete;

  // 0, or -1 when the system refused to close the file.
  int close();
  std::int64_t tell() const { return position_; }
  std::int64_t size() const { return size_; }
  // origin 0 start, 1 position, 2 end; 0, or -1 for a negative target.
  int seek(std::int64_t offset, int origin);
  // Whole elements read. An asynchronous stream returns the elements it asked
  // for at once; isIdle tells when the bytes have arrived.
  std::size_t read(void* buffer, std::size_t elementSize, std::size_t count);
  bool isEof() const { return eof_; }
  bool isIdle() const;
  // Waits until the stream is idle and gives the bytes the last read delivered
  // (0 when it had nothing to read).
  std::size_t finishRead();

 private:
  class AccessThread;
  PlainStream() = default;

  int fd_ = -1;  // direct mode
  std::unique_ptr<AccessThread> thread_;
  bool asynchronous_ = false;
  bool eof_ = false;
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  std::size_t lastRead_ = 0;
  bool lastReadPosted_ = false;  // the last read went to the thread
};

}  // namespace YMB
