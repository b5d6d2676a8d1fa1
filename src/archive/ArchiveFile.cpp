/*
 * Opens an archive from a file or a memory image, checks its directory tree once, then finds and
 * reads entries. OpenStreamed keeps the file open and fetches entries on demand, OpenWhole copies
 * the file into memory, and OpenImage works inside the caller's buffer. Each settles the key and
 * decodes the header before validate walks the tree; later lookups follow the block's offsets
 * unchecked and depend on that walk. readData fetches an entry's stored bytes and loadEntry adds
 * the decompression. Unscrambling needs a byte's position in the archive, so pieces are passed
 * with their offset.
 */
#include "archive/ArchiveFile.h"

#include <cstring>
#include <unordered_set>

#include "archive/ArchiveLog.h"
#include "archive/ArchiveMessages.h"
#include "archive/LittleEndian.h"
#include "archive/Lz.h"
#include "archive/Path.h"

namespace YMB {
namespace {

using Archive::LoadU16;
using Archive::LoadU32;
using Archive::LoadU64;

// Enough to test the signature and the version, which decide the key and the header size, before
// the rest is read.
constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kShortHeaderSize = 24;
constexpr std::size_t kLongHeaderSize = 28;
// A directory record holds its parent at byte 4, its entry count at byte 8 and the offset of its
// first entry at byte 12.
constexpr std::size_t kDirEntrySize = 16;
constexpr std::size_t kShortFileEntrySize = 40;
constexpr std::size_t kLongFileEntrySize = 44;

// Version 4 appended the four-byte code page at byte 24.
std::size_t HeaderSize(std::uint16_t version) { return version >= 4 ? kLongHeaderSize : kShortHeaderSize; }

// The result tells the path and name functions how to split multi-byte text. The four cases are
// the Windows code pages for Japanese, Korean, Traditional and Simplified Chinese; others, and the
// 0 of headers before version 4, give 0.
int CharsetOfCodePage(std::uint32_t codePage) {
  switch (codePage) {
    case 932: return 1;
    case 949: return 2;
    case 950: return 3;
    case 936: return 4;
    default: return 0;
  }
}

void LogDamaged(const std::string& path) { Archive::LogMessage(std::string(ArchiveMessages::kArchiveDamaged) + path + "\n"); }

}  // namespace

// On failure damaged tells a broken archive (true) from a file that did not open, has another
// signature or is too new (false). On success it is not written.
std::unique_ptr<ArchiveFile> ArchiveFile::OpenStreamed(const std::string& path, const Archive::ScrambleKey& key,
                                                       bool* damaged) {
  std::unique_ptr<ArchiveFile> archive(new ArchiveFile);
  archive->key_ = key;
  // Every entry read waits for its bytes, so a file-access thread would only
  // add a hand-over per read, whose scheduling delay on a busy machine cost
  // the stored path up to three times the plain path; the reads run here.
  auto stream = PlainStream::Open(path, false, false);
  if (!stream || !archive->readHeader(*stream, path)) {
    if (damaged != nullptr) *damaged = archive->damaged_;
    return nullptr;
  }
  archive->stream_ = std::move(stream);
  return archive;
}

// The header and directory are read and checked first, through block_, so names can be looked up
// while the whole read is still pending. With noWait the caller gets the archive in that state.
std::unique_ptr<ArchiveFile> ArchiveFile::OpenWhole(const std::string& path, const Archive::ScrambleKey& key,
                                                    bool noWait) {
  std::unique_ptr<ArchiveFile> archive(new ArchiveFile);
  archive->key_ = key;
  auto stream = PlainStream::Open(path, false, true);
  if (!stream || !archive->readHeader(*stream, path)) return nullptr;
  archive->ownedImage_.resize(static_cast<std::size_t>(stream->size()));
  archive->image_ = archive->ownedImage_.data();
  archive->imageSize_ = archive->ownedImage_.size();
  stream->seek(0, 0);
  stream->read(archive->image_, 1, archive->imageSize_);
  // The archive must own the stream until finishWholeRead, because the read may still be filling
  // the image.
  archive->stream_ = std::move(stream);
  archive->wholeReadPending_ = true;
  if (!noWait) archive->finishWholeRead();
  return archive;
}

// Works in place without a copy: the caller's buffer must outlive the archive and stays
// unscrambled until the archive is destroyed.
std::unique_ptr<ArchiveFile> ArchiveFile::OpenImage(std::uint8_t* image, std::size_t size,
                                                    const Archive::ScrambleKey& key) {
  if (!image || size < kSignatureBytes) return nullptr;
  std::unique_ptr<ArchiveFile> archive(new ArchiveFile);
  // The key is tried on a copy of the first bytes, so an image refused for its signature or
  // version is left unchanged.
  std::uint8_t head[kSignatureBytes];
  std::memcpy(head, image, sizeof head);
  Archive::Unscramble(head, sizeof head, 0, key);
  archive->key_ = key;
  if (LoadU16(head) != kSignature) {
    archive->key_ = Archive::DefaultKey();
    std::memcpy(head, image, sizeof head);
    Archive::Unscramble(head, sizeof head, 0, archive->key_);
    if (LoadU16(head) != kSignature) return nullptr;
  }
  if (LoadU16(head + 2) > kLastVersion) return nullptr;
  Archive::Unscramble(image, size, 0, archive->key_);
  archive->image_ = image;
  archive->imageSize_ = size;
  archive->callersImage_ = true;  // from here on the destructor scrambles it back
  if (!archive->decodeHeader(image, size) || !archive->validate(size)) {
    LogDamaged("(memory)");
    return nullptr;
  }
  return archive;
}

// A pending read still writes into ownedImage_, so it must end before the members are freed.
// Unscramble is its own inverse, so a second pass restores the caller's bytes.
ArchiveFile::~ArchiveFile() {
  finishWholeRead();
  if (callersImage_) Archive::Unscramble(image_, imageSize_, 0, key_);
}

// Succeeds only when the full length arrives; a short read still unscrambles the bytes it got.
bool ArchiveFile::readAt(PlainStream& stream, std::uint64_t offset, void* buffer, std::size_t length) {
  if (stream.seek(static_cast<std::int64_t>(offset), 0) != 0) return false;
  stream.read(buffer, 1, length);
  const std::size_t got = stream.finishRead();
  Archive::Unscramble(buffer, got, offset, key_);
  return got == length;
}

// Leaves block_ filled and checked. The damaged mark is set only after signature and version have
// matched, so a foreign file is refused without a log entry.
bool ArchiveFile::readHeader(PlainStream& stream, const std::string& path) {
  std::uint8_t bytes[kLongHeaderSize] = {};
  if (!readAt(stream, 0, bytes, kSignatureBytes)) return false;
  if (LoadU16(bytes) != kSignature) {
    // The buffer was already changed with the wrong key, so the bytes are read again for the
    // default one.
    key_ = Archive::DefaultKey();
    if (!readAt(stream, 0, bytes, kSignatureBytes) || LoadU16(bytes) != kSignature) return false;
  }
  const std::uint16_t version = LoadU16(bytes + 2);
  if (version > kLastVersion) return false;
  const std::size_t headerSize = HeaderSize(version);
  const auto fileSize = static_cast<std::uint64_t>(stream.size());
  // The directory range is compared with the file size before block_ is resized, so a damaged size
  // cannot ask for more memory than the file has bytes.
  if (!readAt(stream, kSignatureBytes, bytes + kSignatureBytes, headerSize - kSignatureBytes) ||
      !decodeHeader(bytes, headerSize) ||
      std::uint64_t{header_.directoryOffset} + header_.directorySize > fileSize) {
    damaged_ = true;
    LogDamaged(path);
    return false;
  }
  block_.resize(header_.directorySize);
  if (!readAt(stream, header_.directoryOffset, block_.data(), block_.size()) || !validate(fileSize)) {
    damaged_ = true;
    LogDamaged(path);
    return false;
  }
  return true;
}

// Needs at least the first four bytes readable; the remaining fields are read only once available
// covers the header size of that version.
bool ArchiveFile::decodeHeader(const std::uint8_t* bytes, std::size_t available) {
  header_.signature = LoadU16(bytes);
  header_.version = LoadU16(bytes + 2);
  if (header_.signature != kSignature || header_.version > kLastVersion) return false;
  if (available < HeaderSize(header_.version)) return false;
  header_.directorySize = LoadU32(bytes + 4);
  header_.dataOffset = LoadU32(bytes + 8);
  header_.directoryOffset = LoadU32(bytes + 12);
  header_.fileTableOffset = LoadU32(bytes + 16);
  header_.directoryTableOffset = LoadU32(bytes + 20);
  header_.codePage = header_.version >= 4 ? LoadU32(bytes + 24) : 0;
  charset_ = CharsetOfCodePage(header_.codePage);
  return true;
}

std::size_t ArchiveFile::fileEntrySize() const {
  return header_.version >= 2 ? kLongFileEntrySize : kShortFileEntrySize;
}

// Only a caller's image is read in place. OpenWhole also uses block_, since its image may still be
// scrambled or incomplete.
const std::uint8_t* ArchiveFile::directoryBlock() const {
  return callersImage_ ? image_ + header_.directoryOffset : block_.data();
}

// Requires the directory block to be loaded already. Sums are made in 64 bits, because two 32-bit
// offsets from a damaged file could wrap and pass the test.
bool ArchiveFile::validate(std::uint64_t fileSize) const {
  const Header& h = header_;
  const std::uint64_t blockSize = h.directorySize;
  if (std::uint64_t{h.directoryOffset} + blockSize > fileSize || h.dataOffset > fileSize) return false;
  if (h.fileTableOffset > blockSize || std::uint64_t{h.directoryTableOffset} + kDirEntrySize > blockSize) return false;
  const std::uint8_t* block = directoryBlock();

  auto validDirectory = [&](std::uint32_t directory) {
    return std::uint64_t{h.directoryTableOffset} + directory + kDirEntrySize <= blockSize;
  };
  // A name is a word count, a byte sum, the search text in four-byte words and the zero-terminated
  // stored name. With name 100 and count 3 the stored name starts at 100 + 4 + 12 = 116; its zero
  // must lie inside the block.
  auto validName = [&](std::uint32_t name) {
    if (std::uint64_t{name} + 4 > blockSize) return false;
    const std::uint64_t storedAt = std::uint64_t{name} + 4 + std::uint64_t{LoadU16(block + name)} * 4;
    if (LoadU16(block + name) == 0 || storedAt >= blockSize) return false;
    return std::memchr(block + storedAt, 0, static_cast<std::size_t>(blockSize - storedAt)) != nullptr;
  };

  std::vector<std::uint32_t> pending{kRoot};
  // A directory is queued only when first reached, so directories that point at each other cannot
  // keep the walk going forever.
  std::unordered_set<std::uint32_t> reached{kRoot};
  while (!pending.empty()) {
    const std::uint32_t directory = pending.back();
    pending.pop_back();
    const std::uint32_t count = entryCount(directory);
    const std::uint64_t first = std::uint64_t{h.fileTableOffset} + LoadU32(block + h.directoryTableOffset + directory + 12);
    // The whole run of entries must fit before entryAt touches it: 10 entries of 44 bytes need 440
    // bytes after first.
    if (first + std::uint64_t{count} * fileEntrySize() > blockSize) return false;
    for (std::uint32_t index = 0; index < count; ++index) {
      const Entry entry = entryAt(directory, index);
      if (!validName(entry.name)) return false;
      if (entry.isDirectory()) {
        if (!validDirectory(entry.data)) return false;
        if (reached.insert(entry.data).second) pending.push_back(entry.data);
      } else {
        // The longest back-reference, 8,195 bytes, takes 4 code bytes, so no
        // block expands more than 2,049 times; a larger size is damage.
        if (entry.isCompressed() && (entry.packedSize < Archive::kLzHeaderSize ||
                                     entry.size > std::uint64_t{entry.packedSize - Archive::kLzHeaderSize} * 2049))
          return false;
        // In the data area a compressed file takes its packed size, another file its full size.
        const std::uint32_t stored = entry.isCompressed() ? entry.packedSize : entry.size;
        if (std::uint64_t{h.dataOffset} + entry.data + stored > fileSize) return false;
      }
    }
  }
  // ".." may lead only to directories checked above.
  for (std::uint32_t directory : reached) {
    const std::uint32_t parent = parentOf(directory);
    if (parent != kNoParent && !reached.contains(parent)) return false;
  }
  return true;
}

std::uint32_t ArchiveFile::parentOf(std::uint32_t directory) const {
  return LoadU32(directoryBlock() + header_.directoryTableOffset + directory + 4);
}

std::uint32_t ArchiveFile::entryCount(std::uint32_t directory) const {
  return LoadU32(directoryBlock() + header_.directoryTableOffset + directory + 8);
}

// Makes no range check: directory must have passed validate and index must be below entryCount.
// Bytes 16 to 23 of the entry are not read.
ArchiveFile::Entry ArchiveFile::entryAt(std::uint32_t directory, std::uint32_t index) const {
  const std::uint8_t* block = directoryBlock();
  const std::uint32_t first = LoadU32(block + header_.directoryTableOffset + directory + 12);
  const std::uint8_t* at = block + header_.fileTableOffset + first + std::size_t{index} * fileEntrySize();
  Entry entry;
  entry.name = LoadU32(at);
  entry.attributes = LoadU32(at + 4);
  entry.created = LoadU64(at + 8);
  entry.written = LoadU64(at + 24);
  entry.data = LoadU32(at + 32);
  entry.size = LoadU32(at + 36);
  // Entries before version 2 end at byte 40 and have no packed size.
  entry.packedSize = header_.version >= 2 ? LoadU32(at + 40) : kStored;
  return entry;
}

// Scans in table order and returns the first match. The kind is part of the search, so a file and
// a directory may share a name.
std::optional<ArchiveFile::Entry> ArchiveFile::findInDirectory(std::uint32_t directory, const Archive::NameKey& key,
                                                               bool wantDirectory) const {
  const std::uint8_t* block = directoryBlock();
  const std::uint32_t count = entryCount(directory);
  for (std::uint32_t index = 0; index < count; ++index) {
    const Entry entry = entryAt(directory, index);
    if (entry.isDirectory() != wantDirectory) continue;
    const std::uint8_t* name = block + entry.name;
    // The count and the byte sum rule out most names cheaply before the text is compared.
    if (LoadU16(name) != key.wordCount || LoadU16(name + 2) != key.byteSum) continue;
    // The compare runs over the key's length, so that length must be exactly the word count just
    // matched.
    if (key.words.size() == std::size_t{key.wordCount} * 4 && std::memcmp(name + 4, key.words.data(), key.words.size()) == 0)
      return entry;
  }
  return std::nullopt;
}

// An empty path gives back from. Doubled and trailing separators produce empty components, which
// are skipped, so "a//b/" ends in the same directory as "a/b".
std::optional<std::uint32_t> ArchiveFile::changeDirectory(std::uint32_t from, std::string_view path) const {
  std::uint32_t directory = from;
  std::size_t at = 0;
  if (!path.empty() && Path::IsSeparator(path[0])) {
    directory = kRoot;
    at = 1;
  }
  while (at < path.size()) {
    const std::size_t end = Path::FindSeparator(path, at, charset_);
    const std::string_view component = path.substr(at, end == std::string_view::npos ? path.size() - at : end - at);
    at = end == std::string_view::npos ? path.size() : end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // Going above the root fails instead of staying there.
      if (parentOf(directory) == kNoParent) return std::nullopt;
      directory = parentOf(directory);
      continue;
    }
    const auto sub = findInDirectory(directory, Archive::MakeNameKey(component, charset_), true);
    if (!sub) return std::nullopt;
    directory = sub->data;
  }
  return directory;
}

// For "bg/a.png" the split is 2: "bg/" is walked from the root and "a.png" is searched there as a
// file.
std::optional<ArchiveFile::Entry> ArchiveFile::findFile(std::string_view innerPath) const {
  const std::size_t split = Path::FindLastSeparator(innerPath, charset_);
  const std::string_view name = split == std::string_view::npos ? innerPath : innerPath.substr(split + 1);
  if (name.empty()) return std::nullopt;  // a trailing separator names a directory
  std::uint32_t directory = kRoot;
  if (split != std::string_view::npos) {
    const auto walked = changeDirectory(kRoot, innerPath.substr(0, split + 1));
    if (!walked) return std::nullopt;
    directory = *walked;
  }
  return findInDirectory(directory, Archive::MakeNameKey(name, charset_), false);
}

// The search text is bounded by its word count, as it may fill its last word without a zero. The
// view points into the directory block.
std::string_view ArchiveFile::upperName(const Entry& entry) const {
  const auto* text = reinterpret_cast<const char*>(directoryBlock() + entry.name + 4);
  return std::string_view(text, ::strnlen(text, std::size_t{LoadU16(directoryBlock() + entry.name)} * 4));
}

// Relies on validate having found the closing zero.
std::string_view ArchiveFile::storedName(const Entry& entry) const {
  const std::uint8_t* name = directoryBlock() + entry.name;
  return reinterpret_cast<const char*>(name + 4 + std::size_t{LoadU16(name)} * 4);
}

// Position and length count stored bytes, which for a compressed entry are still packed. Reads are
// cut at the entry's end: size 100, position 90 and length 20 give 10 bytes, and a position at or
// past the end gives 0.
std::size_t ArchiveFile::readData(const Entry& entry, std::uint64_t position, void* buffer, std::size_t length) {
  const std::uint64_t stored = entry.isCompressed() ? entry.packedSize : entry.size;
  if (position >= stored) return 0;
  if (length > stored - position) length = static_cast<std::size_t>(stored - position);
  const std::uint64_t offset = dataLocation(entry) + position;
  if (image_) {
    // Until the whole read is finished the image is incomplete and scrambled.
    finishWholeRead();
    std::memcpy(buffer, image_ + offset, length);
    return length;
  }
  // Consecutive reads already stand at the right place and need no seek.
  if (stream_->tell() != static_cast<std::int64_t>(offset)) stream_->seek(static_cast<std::int64_t>(offset), 0);
  stream_->read(buffer, 1, length);
  const std::size_t got = stream_->finishRead();
  Archive::Unscramble(buffer, got, offset, key_);
  return got;
}

// True only when the complete file is in out; after a failure its contents must not be used.
bool ArchiveFile::loadEntry(const Entry& entry, std::vector<std::uint8_t>& out) {
  if (!entry.isCompressed()) {
    out.resize(entry.size);
    return readData(entry, 0, out.data(), out.size()) == out.size();
  }
  std::vector<std::uint8_t> packed(entry.packedSize);
  if (readData(entry, 0, packed.data(), packed.size()) != packed.size()) return false;
  // The block's own sizes must be the entry's, or the entry is damaged.
  Archive::LzHeader lz;
  if (!Archive::ReadLzHeader(packed, lz) || lz.decompressedSize != entry.size || lz.packedSize != entry.packedSize)
    return false;
  out.resize(entry.size);
  return Archive::Decompress(packed, out) == static_cast<std::int64_t>(entry.size);
}

// Waits for a pending whole read, so the caller gets unscrambled bytes.
const std::uint8_t* ArchiveFile::memoryImage() {
  finishWholeRead();
  return image_;
}

// Callers may invoke this at any time: without a pending read it does nothing. The pending mark
// also keeps the image from being unscrambled twice, which would scramble it again.
bool ArchiveFile::finishWholeRead() {
  if (!wholeReadPending_) return true;
  stream_->finishRead();
  stream_.reset();
  Archive::Unscramble(image_, imageSize_, 0, key_);
  wholeReadPending_ = false;
  return true;
}

}  // namespace YMB
