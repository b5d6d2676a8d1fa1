/*
 * Reads regular files either directly on the caller's thread or through one access thread per
 * stream. PlainStream keeps position, size and end flag, checks each request against them and
 * hands the thread a destination, offset and byte count. Requests pass through a single slot
 * guarded by a mutex: requested_ wakes the thread, and done_ tells callers that the slot is free
 * again. With a cache, the thread uses idle time to fetch the bytes that follow the last read or
 * seek.
 */
#include "archive/PlainStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "archive/ArchiveLog.h"
#include "archive/ArchiveMessages.h"

namespace YMB {
namespace {

constexpr std::size_t kCacheSize = 131072;
constexpr auto kReadAheadPause = std::chrono::milliseconds(100);

// Opens a regular file for reading; -1 for anything else, as a directory
// cannot be opened as a data file.
int OpenRegularFile(const std::string& path, std::int64_t* size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  // Checking the open descriptor rather than the path ensures that the file tested is the file
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (size) *size = info.st_size;
  return fd;
}

// Reads until count bytes arrived, the file ended or an error stopped it.
std::size_t ReadAt(int fd, void* buffer, std::size_t count, std::int64_t offset) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // Asks only for what is still missing: if 6 of 10 bytes arrived, the next call wants 4 at
    // offset + 6. pread takes its offset explicitly, so no file position has to be kept.
    const ssize_t got = ::pread(fd, bytes + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

// The file-access thread of a threaded stream. At most one request is
// outstanding: a caller posts only once the previous one is done.
class PlainStream::AccessThread {
 public:
  enum class Request { Open, CloseFile, Read, Seek, Finish };

  AccessThread(std::string path, bool cache) : path_(std::move(path)) {
    // An empty cache_ marks a stream without read-ahead. A failed allocation here is caught in
    // PlainStream::Open.
    if (cache) cache_.resize(kCacheSize);
  }

  // Starts the thread and has it open the file; false when either fails.
  bool start() {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      Archive::LogMessage(std::string(ArchiveMessages::kAccessThreadFailed) + "\n");
      return false;
    }
    post(Request::Open);
    waitIdle();
    // Readable without the lock, since the thread wrote it before setting done_ and waitIdle has
    // seen that. After a failed open, run has ended, so the join returns at once.
    if (openFailed_) {
      thread_.join();
      Archive::LogMessage(std::string(ArchiveMessages::kOpenFailed) + "\n");
      return false;
    }
    return true;
  }

  ~AccessThread() {
    if (thread_.joinable()) {
      // Posting waits for an outstanding read first, so that read's buffer must stay valid until
      // the destructor returns.
      post(Request::Finish);
      thread_.join();
    }
  }

  void postRead(void* destination, std::int64_t position, std::size_t count) {
    std::unique_lock lock(mutex_);
    // The thread uses these fields without the lock while it works, so they may change only once
    // the previous request is done.
    waitDone(lock);
    destination_ = static_cast<std::uint8_t*>(destination);
    readPosition_ = position;
    readCount_ = count;
    signal(Request::Read);
  }

  void postSeek(std::int64_t target) {
    std::unique_lock lock(mutex_);
    waitDone(lock);
    seekTarget_ = target;
    signal(Request::Seek);
  }

  void post(Request request) {
    std::unique_lock lock(mutex_);
    waitDone(lock);
    signal(request);
  }

  bool isIdle() const {
    std::lock_guard lock(mutex_);
    return done_;
  }

  // Bytes the last read delivered, once it is done.
  std::size_t waitIdle() {
    std::unique_lock lock(mutex_);
    waitDone(lock);
    // A seek leaves this count alone, so it still belongs to the last posted read.
    return readCount_;
  }

 private:
  void waitDone(std::unique_lock<std::mutex>& lock) { doneSignal_.wait(lock, [this] { return done_; }); }

  // The caller must hold mutex_ and have waited for done_, or a request not yet served would be
  // overwritten.
  void signal(Request request) {
    request_ = request;
    done_ = false;
    requested_ = true;
    requestSignal_.notify_one();
  }

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      while (!requested_) {
        if (cache_.empty() || fd_ < 0) {
          // With no cache or no open file there is nothing to read ahead, so the thread sleeps
          // until a request comes.
          requestSignal_.wait(lock);
        } else if (!requestSignal_.wait_for(lock, kReadAheadPause, [this] { return requested_; })) {
          // The lock is released during the disk read so that a caller can post meanwhile; the
          // request is served right afterwards.
          lock.unlock();
          readAhead();
          lock.lock();
        }
      }
      requested_ = false;
      const Request request = request_;
      lock.unlock();
      const bool finished = carryOut(request);
      lock.lock();
      done_ = true;
      doneSignal_.notify_all();
      if (finished) return;
    }
  }

  // Returns true when the thread ends after this request.
  bool carryOut(Request request) {
    switch (request) {
      case Request::Open:
        fd_ = OpenRegularFile(path_, nullptr);
        if (fd_ < 0) {
          openFailed_ = true;
          return true;
        }
        return false;
      case Request::CloseFile:
        closeFile();
        return false;
      case Request::Read:
        readCount_ = serveRead(destination_, readPosition_, readCount_);
        return false;
      case Request::Seek:
        // Seeking only moves the empty cache to the target, where the next read-ahead begins; the
        // descriptor itself is not touched.
        cacheOffset_ = seekTarget_;
        cacheFill_ = 0;
        return false;
      case Request::Finish:
        closeFile();
        return true;
    }
    return false;
  }

  std::size_t serveRead(std::uint8_t* destination, std::int64_t position, std::size_t count) {
    std::size_t delivered = 0;
    // The cache helps only when it starts exactly at the wanted position. With 1000 bytes cached
    // at 0, a read of 1500 at 0 takes 1000 from the cache and 500 from the file at 1000.
    if (!cache_.empty() && cacheOffset_ == position && cacheFill_ > 0) {
      const std::size_t fromCache = std::min(cacheFill_, count);
      std::memcpy(destination, cache_.data(), fromCache);
      destination += fromCache;
      position += static_cast<std::int64_t>(fromCache);
      count -= fromCache;
      cacheOffset_ += static_cast<std::int64_t>(fromCache);
      cacheFill_ -= fromCache;
      // Keeps the unread rest at the front of the buffer; the ranges may overlap, hence memmove.
      std::memmove(cache_.data(), cache_.data() + fromCache, cacheFill_);
      delivered = fromCache;
    }
    if (count > 0) {
      const std::size_t got = fd_ >= 0 ? ReadAt(fd_, destination, count, position) : 0;
      delivered += got;
      if (!cache_.empty()) {
        // Read-ahead resumes where this read stopped, ready for a sequential reader.
        cacheOffset_ = position + static_cast<std::int64_t>(got);
        cacheFill_ = 0;
      }
    }
    return delivered;
  }

  void readAhead() {
    if (cacheFill_ >= cache_.size() || cacheOffset_ < 0) return;
    // Appends behind the bytes already held: with 1000 cached at offset 4096, it asks for 130072
    // bytes at 5096. At the end of the file nothing is added.
    cacheFill_ += ReadAt(fd_, cache_.data() + cacheFill_, cache_.size() - cacheFill_,
                         cacheOffset_ + static_cast<std::int64_t>(cacheFill_));
  }

  void closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  const std::string path_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable requestSignal_;
  std::condition_variable doneSignal_;
  bool requested_ = false;
  // True from the start, so the first post does not wait.
  bool done_ = true;
  Request request_ = Request::Open;
  bool openFailed_ = false;
  std::uint8_t* destination_ = nullptr;
  std::int64_t readPosition_ = 0;
  // Holds the bytes wanted when a read is posted and the bytes delivered once it is done.
  std::size_t readCount_ = 0;
  std::int64_t seekTarget_ = 0;
  // Owned by the thread alone.
  int fd_ = -1;
  std::vector<std::uint8_t> cache_;
  // File offset of cache_[0]; the first cacheFill_ bytes of the cache are valid.
  std::int64_t cacheOffset_ = 0;
  std::size_t cacheFill_ = 0;
};

std::unique_ptr<PlainStream> PlainStream::Open(const std::string& path, bool cache, bool asynchronous) {
  std::unique_ptr<PlainStream> stream(new PlainStream);
  stream->asynchronous_ = asynchronous;
  // Threaded streams open the file here too, to learn its size and to reject a bad path before a
  // thread is started.
  const int fd = OpenRegularFile(path, &stream->size_);
  if (fd < 0) return nullptr;
  if (!cache && !asynchronous) {
    stream->fd_ = fd;
    return stream;
  }
  ::close(fd);
  try {
    stream->thread_ = std::make_unique<AccessThread>(path, cache);
  } catch (const std::bad_alloc&) {
    Archive::LogMessage(std::string(ArchiveMessages::kCacheAllocFailed) + "\n");
    return nullptr;
  }
  if (!stream->thread_->start()) {
    stream->thread_.reset();
    return nullptr;
  }
  return stream;
}

PlainStream::~PlainStream() { close(); }

int PlainStream::close() {
  // Waits for any outstanding request and ends the thread, which closes its own descriptor; fd_ is
  // then -1 and the result is 0.
  thread_.reset();
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : -1;
}

int PlainStream::seek(std::int64_t offset, int origin) {
  const std::int64_t base = origin == 1 ? position_ : origin == 2 ? size_ : 0;
  std::int64_t target;
  // On failure position and end flag stay as they were. A target past the end is accepted, and the
  // next read there reports the end.
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return -1;
  if (thread_) thread_->postSeek(target);
  position_ = target;
  eof_ = false;
  return 0;
}

std::size_t PlainStream::read(void* buffer, std::size_t elementSize, std::size_t count) {
  lastRead_ = 0;
  lastReadPosted_ = false;
  if (elementSize == 0) return 0;
  if (position_ >= size_) {
    eof_ = true;
    return 0;
  }
  // Limits the request to whole elements left: at position 90 of 100, five 4-byte elements become
  // two. The end flag stays clear until a later read finds no whole element. The limit also keeps
  // the product below from overflowing.
  count = std::min(count, static_cast<std::size_t>(size_ - position_) / elementSize);
  if (count == 0) {
    eof_ = true;
    return 0;
  }
  const std::size_t bytes = count * elementSize;
  std::size_t got;
  if (thread_) {
    thread_->postRead(buffer, position_, bytes);
    lastReadPosted_ = true;
    // An asynchronous caller learns of the bytes only by polling isIdle.
    got = asynchronous_ ? bytes : thread_->waitIdle();
  } else {
    got = ReadAt(fd_, buffer, bytes, position_);
  }
  lastRead_ = got;
  position_ += static_cast<std::int64_t>(got);
  return got / elementSize;
}

bool PlainStream::isIdle() const { return !thread_ || thread_->isIdle(); }

std::size_t PlainStream::finishRead() {
  if (!thread_) return lastRead_;
  const std::size_t delivered = thread_->waitIdle();
  // If the last read posted nothing, the thread still holds an older read's count, so lastRead_ is
  // used instead.
  return lastReadPosted_ ? delivered : lastRead_;
}

}  // namespace YMB
