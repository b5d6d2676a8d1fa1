/*
 * Packs a folder tree into archive bytes, all in memory. ReadFolderTree loads a folder and its
 * file contents into ArchiveNode objects, and BuildArchive turns such a tree into a finished
 * image. It fills separate buffers for names, file entries, folder entries and data in one pass,
 * so an offset stored along the way is a buffer's size at that moment. The buffers are then joined
 * behind the header and scrambled last. Failures are thrown as exceptions.
 */
#include "archive/ArchiveWriter.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "archive/LittleEndian.h"
#include "archive/Lz.h"
#include "archive/NameKey.h"

namespace YMB {
namespace {

using Archive::AppendU16;
using Archive::AppendU32;
using Archive::AppendU64;
using Archive::StoreU32;

constexpr std::uint32_t kShiftJisCodePage = 932;

// A name of 6 characters gets W = (6 + 4) / 4 = 2 and takes 4 + 8 + 7 = 19 bytes, so names are not
// aligned.
void AppendName(std::vector<std::uint8_t>& names, const std::string& name) {
  const Archive::NameKey key = Archive::MakeNameKey(name, 0);
  AppendU16(names, key.wordCount);
  AppendU16(names, key.byteSum);
  names.insert(names.end(), key.words.begin(), key.words.end());
  names.insert(names.end(), name.begin(), name.end());
  names.push_back(0);
}

// Times before 1970 give a negative count, whose unsigned wrap-around still adds up to the right
// smaller value.
std::uint64_t FileTimeOf(std::filesystem::file_time_type time) {
  constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ull;
  const auto system = std::chrono::file_clock::to_sys(time);
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
      system.time_since_epoch());
  return kTicksFrom1601To1970 + static_cast<std::uint64_t>(ticks.count());
}

}  // namespace

std::vector<std::uint8_t> BuildArchive(const ArchiveNode& root, const ArchiveWriteOptions& options) {
  if (options.version > 4) throw std::invalid_argument("archive versions run from 0 to 4");
  const std::size_t headerSize = options.version >= 4 ? 28 : 24;
  const std::size_t entrySize = options.version >= 2 ? 44 : 40;

  // Folders in breadth-first order; folder i has its DirEntry at i * 16.
  std::vector<const ArchiveNode*> folders{&root};
  // Indexed because push_back may move the vector's storage as it grows.
  for (std::size_t i = 0; i < folders.size(); ++i)
    for (const ArchiveNode& child : folders[i]->children)
      if (child.isDirectory) folders.push_back(&child);

  std::vector<std::uint8_t> names;
  std::vector<std::uint8_t> fileTable;
  std::vector<std::uint8_t> folderTable;
  std::vector<std::uint8_t> data;
  // The name offset must be taken before AppendName lengthens the name table. The size written is
  // the unpacked one.
  auto appendEntry = [&](const ArchiveNode& node, std::uint32_t dataField, std::uint32_t packedSize) {
    AppendU32(fileTable, static_cast<std::uint32_t>(names.size()));
    AppendName(names, node.name);
    AppendU32(fileTable, node.isDirectory ? 0x10u : 0x20u);
    AppendU64(fileTable, node.created);
    AppendU64(fileTable, node.written);
    AppendU64(fileTable, node.written);
    AppendU32(fileTable, dataField);
    AppendU32(fileTable, node.isDirectory ? 0u : static_cast<std::uint32_t>(node.data.size()));
    if (entrySize == 44) AppendU32(fileTable, packedSize);
  };

  // The root's own entry comes first; nothing reads it but a folder's "own entry".
  appendEntry(root, 0, 0xFFFFFFFFu);
  std::vector<std::uint32_t> ownEntry(folders.size(), 0);
  std::vector<std::uint32_t> parentOf(folders.size(), 0xFFFFFFFFu);
  // Numbers subfolders in the same order as the breadth-first walk, so a child's DirEntry offset
  // is known before its own turn. With A and B in the root and C in A, they get 1, 2 and 3, and
  // C's parent field is 1 * 16 = 16.
  std::size_t nextFolder = 1;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // A folder's entries stay adjacent because the contents of its subfolders wait for their own
    // turn.
    const std::uint32_t first = static_cast<std::uint32_t>(fileTable.size());
    for (const ArchiveNode& child : folders[i]->children) {
      if (child.isDirectory) {
        ownEntry[nextFolder] = static_cast<std::uint32_t>(fileTable.size());
        parentOf[nextFolder] = static_cast<std::uint32_t>(i * 16);
        appendEntry(child, static_cast<std::uint32_t>(nextFolder * 16), 0xFFFFFFFFu);
        ++nextFolder;
        continue;
      }
      const auto dataField = static_cast<std::uint32_t>(data.size());
      std::uint32_t packedSize = 0xFFFFFFFFu;
      std::vector<std::uint8_t> packed;
      // Versions below 2 have no packed-size field to mark an entry as compressed, so their files
      // are stored.
      if (options.compress && options.version >= 2 && !child.data.empty()) packed = Archive::Compress(child.data);
      // Data that does not shrink is stored too, and packedSize then keeps 0xFFFFFFFF.
      if (!packed.empty() && packed.size() < child.data.size()) {
        packedSize = static_cast<std::uint32_t>(packed.size());
        data.insert(data.end(), packed.begin(), packed.end());
      } else {
        data.insert(data.end(), child.data.begin(), child.data.end());
      }
      appendEntry(child, dataField, packedSize);
    }
    AppendU32(folderTable, ownEntry[i]);
    AppendU32(folderTable, parentOf[i]);
    AppendU32(folderTable, static_cast<std::uint32_t>(folders[i]->children.size()));
    AppendU32(folderTable, first);
  }

  std::vector<std::uint8_t> out;
  const std::size_t directoryOffset = headerSize + data.size();
  const std::size_t directorySize = names.size() + fileTable.size() + folderTable.size();
  // Offsets cut to 32 bits by the casts above never get out, since buffers that long also exceed
  // this limit.
  if (directoryOffset + directorySize > 0xFFFFFFFFu) throw std::length_error("archives hold less than 4 GiB");
  AppendU16(out, 0x5844);
  AppendU16(out, options.version);
  AppendU32(out, static_cast<std::uint32_t>(directorySize));
  AppendU32(out, static_cast<std::uint32_t>(headerSize));
  AppendU32(out, static_cast<std::uint32_t>(directoryOffset));
  AppendU32(out, static_cast<std::uint32_t>(names.size()));
  AppendU32(out, static_cast<std::uint32_t>(names.size() + fileTable.size()));
  if (options.version >= 4) AppendU32(out, kShiftJisCodePage);
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), names.begin(), names.end());
  out.insert(out.end(), fileTable.begin(), fileTable.end());
  out.insert(out.end(), folderTable.begin(), folderTable.end());
  // Scrambling depends on the file offset, so it runs once over the joined image, header included,
  // from offset 0.
  Archive::Unscramble(out.data(), out.size(), 0, options.key);
  return out;
}

ArchiveNode ReadFolderTree(const std::filesystem::path& folder) {
  ArchiveNode node;
  node.name = folder.filename().string();
  node.isDirectory = true;
  // The standard library offers no creation time, so both fields get the last write time.
  node.written = node.created = FileTimeOf(std::filesystem::last_write_time(folder));
  std::vector<std::filesystem::directory_entry> entries(std::filesystem::directory_iterator(folder), {});
  // directory_iterator promises no order; sorting gives the same folder the same entry order each
  // time.
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries) {
    if (entry.is_directory()) {
      node.children.push_back(ReadFolderTree(entry.path()));
      continue;
    }
    ArchiveNode file;
    file.name = entry.path().filename().string();
    file.written = file.created = FileTimeOf(entry.last_write_time());
    std::ifstream in(entry.path(), std::ios::binary);
    if (!in) throw std::filesystem::filesystem_error("cannot read", entry.path(), std::make_error_code(std::errc::io_error));
    // One read of the whole file: byte by byte through a stream iterator
    // took most of packing the sample data in the sanitizer build.
    file.data.resize(static_cast<std::size_t>(entry.file_size()));
    // Also fails when the file has shrunk since its size was taken.
    if (!in.read(reinterpret_cast<char*>(file.data.data()), static_cast<std::streamsize>(file.data.size())))
      throw std::filesystem::filesystem_error("cannot read", entry.path(), std::make_error_code(std::errc::io_error));
    node.children.push_back(std::move(file));
  }
  return node;
}

}  // namespace YMB
