#include "archive/ArchiveLayer.h"

#include <array>
#include <set>
#include <memory>
#include <mutex>

#include "archive/ArchiveFile.h"
#include "archive/ArchiveLog.h"
#include "archive/ArchiveMessages.h"
#include "archive/EntryStream.h"
#include "archive/Path.h"
#include "archive/PlainFile.h"
#include "archive/PlainStream.h"
#include "archive/SlotTable.h"
#include "archive/Wildcard.h"

namespace YMB::Archive {
namespace {

struct ArchiveSlot {
  int useCount = 0;
  std::unique_ptr<ArchiveFile> archive;
  std::string path;
};

// An open file: a plain file, or an entry holding one use of its archive.
struct FileSlot {
  std::unique_ptr<PlainStream> plain;
  int archiveSlot = -1;
  std::unique_ptr<EntryStream> entry;
};

// A search inside an archive, or over plain files.
struct Search {
  SearchHandle plain = -1;
  int archiveSlot = -1;
  std::uint32_t directory = 0;
  std::string pattern;  // upper case
  std::uint32_t next = 0;
};

// The game thread and the kit's sound thread may both read data files, so one
// lock guards the tables and every archive's shared stream.
std::recursive_mutex layerMutex;
std::array<std::unique_ptr<ArchiveSlot>, kMaxOpenArchives> archives;
int archiveCount = 0;
SlotTable<FileSlot> files(kMaxOpenFiles, 0xF0000000u);
SlotTable<Search> searches(kMaxOpenFiles, 0x20000000u);
std::string extension;
// Archives found damaged: they are not read again (nor logged again), and a
// file under one that is not there loose is reported through the damage sink.
std::set<std::string> damagedArchives;
DamageSink damageSink;

// The archive found last, which spares the prefix walk for paths below it.
// Paths keep their letter case: this system's folders are case-sensitive, and
// only names inside archives are compared without regard to case.
struct LastArchive {
  std::string archivePath;
  std::string prefix;
  int slot = -1;
} lastArchive;

std::string CandidatePath(const std::string& prefix) {
  return prefix + "." + (extension.empty() ? std::string("ARC") : extension);
}

void FillFromEntry(const ArchiveFile& archive, const ArchiveFile::Entry& entry, FindData& found) {
  found.name = archive.storedName(entry);
  found.isDirectory = entry.isDirectory() ? 1 : 0;
  found.sizeLow = entry.size;
  found.sizeHigh = 0;
  found.created = LocalDateTimeOfFileTime(entry.created);
  found.written = LocalDateTimeOfFileTime(entry.written);
}

// Reports the next candidate of an archive search: ".", ".." (below the root),
// then the folder's entries in table order.
int NextMatch(Search& search, FindData* found) {
  ArchiveFile& archive = *archives[static_cast<std::size_t>(search.archiveSlot)]->archive;
  const bool root = archive.parentOf(search.directory) == ArchiveFile::kNoParent;
  const std::uint32_t pseudo = root ? 1 : 2;
  const std::uint32_t total = pseudo + archive.entryCount(search.directory);
  while (search.next < total) {
    const std::uint32_t index = search.next++;
    if (index < pseudo) {
      const std::string name = index == 0 ? "." : "..";
      if (MatchWildcard(name, search.pattern) != 0) continue;
      if (found) {
        *found = FindData{};
        found->name = name;
        found->isDirectory = 1;
      }
      return 0;
    }
    const ArchiveFile::Entry entry = archive.entryAt(search.directory, index - pseudo);
    if (MatchWildcard(archive.upperName(entry), search.pattern) != 0) continue;
    if (found) FillFromEntry(archive, entry, *found);
    return 0;
  }
  return -1;
}

FileSlot* SlotOf(FileHandle handle) { return files.find(handle); }

}  // namespace

void SetExtension(const char* text) {
  std::lock_guard lock(layerMutex);
  const std::string_view value = text ? text : "";
  extension = !value.empty() && value.size() < 64 ? std::string(value) : std::string();
  // The cached archive was named with the old extension.
  lastArchive = {};
}

int OpenArchive(const std::string& archivePath, int slotHint) {
  std::lock_guard lock(layerMutex);
  if (slotHint >= 0 && slotHint < kMaxOpenArchives && archives[slotHint] && archives[slotHint]->path == archivePath) {
    ++archives[slotHint]->useCount;
    return slotHint;
  }
  int empty = -1;
  for (int slot = 0; slot < kMaxOpenArchives; ++slot) {
    if (!archives[slot]) {
      if (empty < 0) empty = slot;
    } else if (archives[slot]->path == archivePath) {
      ++archives[slot]->useCount;
      return slot;
    }
  }
  if (archiveCount >= kMaxOpenArchives) {
    CloseAll();
    if (archiveCount >= kMaxOpenArchives) return -1;
    for (empty = 0; archives[empty];) ++empty;
  }
  if (damagedArchives.count(archivePath) != 0) return -1;
  bool damaged = false;
  auto archive = ArchiveFile::OpenStreamed(archivePath, CurrentScrambleKey(), &damaged);
  if (!archive) {
    if (damaged) damagedArchives.insert(archivePath);
    return -1;
  }
  archives[empty] = std::make_unique<ArchiveSlot>(ArchiveSlot{1, std::move(archive), archivePath});
  ++archiveCount;
  return empty;
}

int ReleaseArchive(int slot) {
  std::lock_guard lock(layerMutex);
  if (slot < 0 || slot >= kMaxOpenArchives || !archives[slot] || archives[slot]->useCount < 1) return -1;
  --archives[slot]->useCount;
  return 0;
}

void CloseAll() {
  std::lock_guard lock(layerMutex);
  // A damaged archive is tried again once the layer starts afresh.
  damagedArchives.clear();
  for (auto& slot : archives) {
    if (slot && slot->useCount < 1) {
      slot.reset();
      --archiveCount;
    }
  }
}

int OpenArchiveCount() {
  std::lock_guard lock(layerMutex);
  return archiveCount;
}

int FindArchiveForPath(const std::string& path, int* slotOut, std::string* archivePath, std::string* innerPath) {
  std::lock_guard lock(layerMutex);
  const std::string full = Path::FullPath(path);
  auto found = [&](int slot, const std::string& candidate, std::size_t innerStart) {
    if (slotOut) *slotOut = slot;
    if (archivePath) *archivePath = candidate;
    if (innerPath) *innerPath = full.substr(innerStart);
    return 0;
  };

  const std::string& cached = lastArchive.prefix;
  if (!cached.empty() && full.size() > cached.size() && full.compare(0, cached.size(), cached) == 0 &&
      Path::IsSeparator(full[cached.size()])) {
    const int slot = OpenArchive(lastArchive.archivePath, lastArchive.slot);
    if (slot < 0) return -1;
    return found(slot, lastArchive.archivePath, cached.size() + 1);
  }

  // The full path starts at the root "/": its folders are tried shallowest
  // first; the last component is the file itself and never a candidate.
  std::string prefix = "/";
  std::size_t at = 1;
  for (;;) {
    const std::size_t end = Path::FindSeparator(full, at);
    if (end == std::string::npos || end == at) return -1;
    prefix.append(full, at, end - at);
    const std::string candidate = CandidatePath(prefix);
    const int slot = OpenArchive(candidate, -1);
    if (slot >= 0) {
      lastArchive = {candidate, prefix, slot};
      return found(slot, candidate, end + 1);
    }
    prefix += '/';
    at = end + 1;
  }
}

namespace {

// OpenFile under the lock; `damagedArchive` names the damaged archive that
// covers a path that could not be opened.
FileHandle OpenFileLocked(const char* path, int cache, int asynchronous, std::string& damagedArchive) {
  std::lock_guard lock(layerMutex);
  if (files.full()) {
    LogMessage(std::string(ArchiveMessages::kTooManyOpenFiles) + "\n");
    return 0;
  }
  auto slot = std::make_unique<FileSlot>();
  int archiveSlot = -1;
  std::string inner;
  if (FindArchiveForPath(path, &archiveSlot, nullptr, &inner) != 0) {
    slot->plain = PlainStream::Open(path, cache != 0, asynchronous != 0);
    if (!slot->plain) {
      damagedArchive = DamagedArchiveCovering(path);
      return 0;
    }
  } else {
    // A file the covering archive lacks is missing: no plain fall-back.
    slot->entry = EntryStream::Open(*archives[static_cast<std::size_t>(archiveSlot)]->archive, inner);
    if (!slot->entry) {
      ReleaseArchive(archiveSlot);
      return 0;
    }
    slot->archiveSlot = archiveSlot;
  }
  return files.insert(std::move(slot));
}

}  // namespace

FileHandle OpenFile(const char* path, int cache, int, int asynchronous) {
  if (!path) return 0;
  std::string damagedArchive;
  const FileHandle handle = OpenFileLocked(path, cache, asynchronous, damagedArchive);
  // Told outside the lock: the sink may show a box while another thread reads.
  if (handle == 0 && !damagedArchive.empty()) {
    DamageSink sink;
    {
      std::lock_guard lock(layerMutex);
      sink = damageSink;
    }
    if (sink) sink(damagedArchive, path);
  }
  return handle;
}

std::string DamagedArchiveCovering(const std::string& path) {
  std::lock_guard lock(layerMutex);
  if (damagedArchives.empty()) return {};
  const std::string full = Path::FullPath(path);
  std::string prefix = "/";
  for (std::size_t at = 1;;) {
    const std::size_t end = Path::FindSeparator(full, at);
    if (end == std::string::npos || end == at) return {};
    prefix.append(full, at, end - at);
    const std::string candidate = CandidatePath(prefix);
    if (damagedArchives.count(candidate) != 0) return candidate;
    prefix += '/';
    at = end + 1;
  }
}

void SetDamageSink(DamageSink sink) {
  std::lock_guard lock(layerMutex);
  damageSink = std::move(sink);
}

int CloseFile(FileHandle handle) {
  std::lock_guard lock(layerMutex);
  const auto slot = files.take(handle);
  if (!slot) return -1;
  if (slot->entry) return ReleaseArchive(slot->archiveSlot) == 0 ? 0 : -1;
  return slot->plain->close();
}

std::int64_t TellFile(FileHandle handle) {
  std::lock_guard lock(layerMutex);
  const FileSlot* slot = SlotOf(handle);
  if (!slot) return -1;
  return slot->entry ? slot->entry->tell() : slot->plain->tell();
}

int SeekFile(FileHandle handle, std::int64_t offset, int origin) {
  std::lock_guard lock(layerMutex);
  FileSlot* slot = SlotOf(handle);
  if (!slot) return -1;
  return slot->entry ? slot->entry->seek(offset, origin) : slot->plain->seek(offset, origin);
}

std::size_t ReadFile(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle) {
  std::lock_guard lock(layerMutex);
  FileSlot* slot = SlotOf(handle);
  if (!slot) return 0;
  return slot->entry ? slot->entry->read(buffer, elementSize, count) : slot->plain->read(buffer, elementSize, count);
}

int IsFileEof(FileHandle handle) {
  std::lock_guard lock(layerMutex);
  const FileSlot* slot = SlotOf(handle);
  if (!slot) return -1;
  const bool eof = slot->entry ? slot->entry->isEof() : slot->plain->isEof();
  return eof ? -1 : 0;
}

int IsFileIdle(FileHandle handle) {
  std::lock_guard lock(layerMutex);
  const FileSlot* slot = SlotOf(handle);
  if (!slot) return -1;
  // Entry reads complete before they return.
  return slot->entry || slot->plain->isIdle() ? 1 : 0;
}

int SetCurrentDir(const char* path) {
  PlainFile::SetCurrentDir(path);
  return 0;
}

int GetCurrentDir(std::string* out) {
  PlainFile::GetCurrentDir(out);
  return 0;
}

SearchHandle FindFirstFile(const char* pattern, FindData* found) {
  if (!pattern) return -1;
  std::lock_guard lock(layerMutex);
  if (searches.full()) return -1;
  auto search = std::make_unique<Search>();
  std::string inner;
  if (FindArchiveForPath(pattern, &search->archiveSlot, nullptr, &inner) != 0) {
    search->archiveSlot = -1;
    search->plain = PlainFile::FindFirst(pattern, found);
    if (search->plain < 0) return -1;
  } else {
    ArchiveFile& archive = *archives[static_cast<std::size_t>(search->archiveSlot)]->archive;
    // The folder part is walked for this search only; the name part is the pattern.
    const std::size_t split = Path::FindLastSeparator(inner, archive.charset());
    const std::string folder = split == std::string::npos ? std::string() : inner.substr(0, split + 1);
    const std::string pattern = split == std::string::npos ? inner : inner.substr(split + 1);
    const auto directory = archive.changeDirectory(ArchiveFile::kRoot, folder);
    search->pattern = KeyText(MakeNameKey(pattern, archive.charset()));
    if (directory) search->directory = *directory;
    if (!directory || NextMatch(*search, found) != 0) {
      ReleaseArchive(search->archiveSlot);
      return -1;
    }
  }
  return static_cast<SearchHandle>(searches.insert(std::move(search)));
}

int FindNextFile(SearchHandle handle, FindData* found) {
  std::lock_guard lock(layerMutex);
  Search* search = searches.find(static_cast<std::uint32_t>(handle));
  if (!search) return -1;
  return search->archiveSlot < 0 ? PlainFile::FindNext(search->plain, found) : NextMatch(*search, found);
}

int FindCloseFile(SearchHandle handle) {
  std::lock_guard lock(layerMutex);
  const auto search = searches.take(static_cast<std::uint32_t>(handle));
  if (!search) return -1;
  if (search->archiveSlot < 0) return PlainFile::FindClose(search->plain);
  ReleaseArchive(search->archiveSlot);
  return 0;
}

const StreamFunctions& Functions() {
  static const StreamFunctions functions{OpenFile, CloseFile, TellFile, SeekFile, ReadFile, IsFileEof, IsFileIdle,
                                         SetCurrentDir, GetCurrentDir, FindFirstFile, FindNextFile, FindCloseFile};
  return functions;
}

}  // namespace YMB::Archive
