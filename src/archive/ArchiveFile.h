#pragma once
// One open archive: a directory of the data tree packed into one file that
// lies beside it and bears its name with the archive extension. Every byte of
// the file is scrambled by its offset (ScrambleKey.h); numbers little-endian.
//
//   Header, 24 bytes (28 from version 4):
//     u16 signature 0x5844, u16 version (0-4), u32 directory size,
//     u32 data offset, u32 directory offset, u32 file-table offset,
//     u32 directory-table offset, [u32 code page, version 4 and above].
//   Directory block (at the directory offset): name table at its start, file
//   table and directory table at the header's offsets within it.
//     NameEntry: u16 word count W = (length + 4) / 4, u16 byte sum of the
//       upper-case name, W*4 bytes upper-case name NUL-padded, then the name
//       as written, NUL-terminated.
//     FileEntry, 40 bytes (44 from version 2): u32 name offset, u32
//       attributes (0x10 directory), u64 created, u64 (unused time),
//       u64 written (file times: 100 ns since 1601 UTC), u32 data (a file's
//       offset from the data offset, a directory's DirEntry offset), u32
//       size, [u32 packed size, 0xFFFFFFFF when stored, version 2 and above].
//     DirEntry, 16 bytes: u32 own file entry, u32 parent (0xFFFFFFFF for the
//       root, whose DirEntry is at offset 0), u32 entry count, u32 file-table
//       offset of its first entry; a directory's entries follow each other.
//   A compressed entry's data are one LZ block (Lz.h).
//
// Opening checks every offset, size and count against the directory block and
// the file size, so the lookups and reads after it stay inside their buffers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/NameKey.h"
#include "archive/PlainStream.h"
#include "archive/ScrambleKey.h"

namespace YMB {

class ArchiveFile {
 public:
  static constexpr std::uint16_t kSignature = 0x5844;
  static constexpr std::uint16_t kLastVersion = 4;
  static constexpr std::uint32_t kDirectoryAttribute = 0x10;
  static constexpr std::uint32_t kStored = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

  struct Header {
    std::uint16_t signature = 0;
    std::uint16_t version = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t directoryOffset = 0;
    std::uint32_t fileTableOffset = 0;
    std::uint32_t directoryTableOffset = 0;
    std::uint32_t codePage = 0;
  };

  // One FileEntry, decoded.
  struct Entry {
    std::uint32_t name = 0;
    std::uint32_t attributes = 0;
    std::uint64_t created = 0;
    std::uint64_t written = 0;
    std::uint32_t data = 0;
    std::uint32_t size = 0;
    std::uint32_t packedSize = kStored;
    bool isDirectory() const { return (attributes & kDirectoryAttribute) != 0; }
    bool isCompressed() const { return packedSize != kStored; }
  };

  // Streamed: header and directory now, entry data on demand through the
  // archive's own stream. Null when the file is missing or not an
  // archive under the key nor the default key (no message), or damaged (logged).
  // `damaged` (when given) tells an archive whose signature is right but whose
  // header or directory is not from a file that is no archive at all.
  static std::unique_ptr<ArchiveFile> OpenStreamed(const std::string& path, const Archive::ScrambleKey& key,
                                                   bool* damaged = nullptr);
  // The whole file read into memory by one asynchronous read; without noWait
  // the open waits for it. Everything that needs the data waits for it first.
  static std::unique_ptr<ArchiveFile> OpenWhole(const std::string& path, const Archive::ScrambleKey& key, bool noWait);
  // An archive the caller holds in memory: unscrambled in place while open
  // and scrambled back when closed, so the caller gets its bytes as given.
  static std::unique_ptr<ArchiveFile> OpenImage(std::uint8_t* image, std::size_t size, const Archive::ScrambleKey& key);
  ~ArchiveFile();
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  const Header& header() const { return header_; }
  int charset() const { return charset_; }
  const Archive::ScrambleKey& key() const { return key_; }

  // The DirEntry offset of the root directory.
  static constexpr std::uint32_t kRoot = 0;
  std::uint32_t parentOf(std::uint32_t directory) const;
  std::uint32_t entryCount(std::uint32_t directory) const;
  Entry entryAt(std::uint32_t directory, std::uint32_t index) const;
  // The entry of a directory whose upper-case name equals the key, among its
  // subdirectories or among its files.
  std::optional<Entry> findInDirectory(std::uint32_t directory, const Archive::NameKey& key, bool wantDirectory) const;
  // Walks a path of directories separated by '\' or '/' ("." stays, ".."
  // climbs, a leading separator starts at the root); nullopt when a component
  // names no subdirectory.
  std::optional<std::uint32_t> changeDirectory(std::uint32_t from, std::string_view path) const;
  // The file at an inner path; only the last component may name a file.
  std::optional<Entry> findFile(std::string_view innerPath) const;
  // The upper-case name and the name as written.
  std::string_view upperName(const Entry& entry) const;
  std::string_view storedName(const Entry& entry) const;

  // Reads bytes of an entry's stored data from offset `position` of it,
  // unscrambled; the bytes actually read.
  std::size_t readData(const Entry& entry, std::uint64_t position, void* buffer, std::size_t length);
  // An entry's data whole, decompressed when packed; false when damaged.
  bool loadEntry(const Entry& entry, std::vector<std::uint8_t>& out);
  // File offset and size of a file's data (the kit's use of archives in memory).
  std::uint64_t dataLocation(const Entry& entry) const { return std::uint64_t{header_.dataOffset} + entry.data; }
  // The unscrambled image when the whole archive is in memory, else null.
  const std::uint8_t* memoryImage();

 private:
  ArchiveFile() = default;
  bool readHeader(PlainStream& stream, const std::string& path);
  // Set by readHeader when it logged the archive as damaged.
  bool damaged_ = false;
  bool readAt(PlainStream& stream, std::uint64_t offset, void* buffer, std::size_t length);
  bool decodeHeader(const std::uint8_t* bytes, std::size_t available);
  bool validate(std::uint64_t fileSize) const;
  bool finishWholeRead();
  std::size_t fileEntrySize() const;
  const std::uint8_t* directoryBlock() const;

  Header header_;
  int charset_ = 0;
  Archive::ScrambleKey key_{};
  std::unique_ptr<PlainStream> stream_;
  std::vector<std::uint8_t> block_;       // streamed and whole-file modes
  std::vector<std::uint8_t> ownedImage_;  // whole-file mode
  std::uint8_t* image_ = nullptr;         // whole-file and caller's image modes
  std::size_t imageSize_ = 0;
  bool callersImage_ = false;
  bool wholeReadPending_ = false;
};

}  // namespace YMB
