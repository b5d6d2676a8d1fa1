/*
 * Opens an entry by name and serves reads from either its expanded copy or the archive itself,
 * with the position and end flag kept per stream. The stream holds a reference, so the archive
 * must outlive it.
 */
#include "archive/EntryStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "archive/ArchiveLog.h"
#include "archive/ArchiveMessages.h"

namespace YMB {

std::unique_ptr<EntryStream> EntryStream::Open(ArchiveFile& archive, std::string_view innerPath) {
  const auto entry = archive.findFile(innerPath);
  if (!entry) return nullptr;
  std::unique_ptr<EntryStream> stream(new EntryStream(archive, *entry));
  if (entry->isCompressed() && !archive.loadEntry(*entry, stream->expanded_)) {
    Archive::LogMessage(std::string(ArchiveMessages::kEntryDamaged) + std::string(innerPath) + "\n");
    return nullptr;
  }
  return stream;
}

std::size_t EntryStream::read(void* buffer, std::size_t elementSize, std::size_t count) {
  if (elementSize == 0 || eof_) return 0;
  const auto left = static_cast<std::size_t>(std::max<std::int64_t>(size() - position_, 0));
  // Only whole elements are given: with 10 bytes left and 4-byte elements, a request for 5 yields
  // 2 without setting the end flag; the next read finds 2 bytes left and sets it.
  count = std::min(count, left / elementSize);
  if (count == 0) {
    eof_ = true;
    return 0;
  }
  const std::size_t n = count * elementSize;
  std::size_t got = n;
  if (entry_.isCompressed())
    std::memcpy(buffer, expanded_.data() + position_, n);
  else
    got = archive_.readData(entry_, static_cast<std::uint64_t>(position_), buffer, n);
  position_ += static_cast<std::int64_t>(got);
  return got / elementSize;
}

int EntryStream::seek(std::int64_t offset, int origin) {
  const std::int64_t base = origin == 1 ? position_ : origin == 2 ? size() : 0;
  std::int64_t target;
  // A sum past the 64-bit range goes to the end it was heading for.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size();
  position_ = std::clamp<std::int64_t>(target, 0, size());
  eof_ = false;
  return 0;
}

}  // namespace YMB
