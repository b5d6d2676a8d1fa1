#pragma once
// The archive layer's stream operations. For every path it looks for an
// archive covering the path's folder, trying each folder prefix from the root
// with the archive extension added; the shallowest archive that exists serves
// the file, and a path no archive covers is opened as a plain file. Open
// archives stay open between reads. At most 512 files are open at once; a
// handle is the slot number with the top four bits set.

#include <functional>
#include <string>

#include "archive/StreamFunctions.h"

namespace YMB::Archive {

inline constexpr int kMaxOpenFiles = 512;
inline constexpr int kMaxOpenArchives = 512;

FileHandle OpenFile(const char* path, int cache, int unused, int asynchronous);
int CloseFile(FileHandle handle);
std::int64_t TellFile(FileHandle handle);
int SeekFile(FileHandle handle, std::int64_t offset, int origin);
std::size_t ReadFile(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle);
int IsFileEof(FileHandle handle);
int IsFileIdle(FileHandle handle);
int SetCurrentDir(const char* path);
int GetCurrentDir(std::string* out);
SearchHandle FindFirstFile(const char* pattern, FindData* found);
int FindNextFile(SearchHandle search, FindData* found);
int FindCloseFile(SearchHandle search);

const StreamFunctions& Functions();

// A non-empty text shorter than 64 characters becomes the extension; anything
// else restores the default "ARC".
void SetExtension(const char* text);

// The archive covering a path: 0 with its slot (and the archive's path and
// the path inside it when asked), or -1 when none covers it.
int FindArchiveForPath(const std::string& path, int* slot, std::string* archivePath, std::string* innerPath);
// The slot of the archive at archivePath, opened when not yet open (the use
// count raised either way), or -1.
int OpenArchive(const std::string& archivePath, int slotHint);
// Lowers an archive's use count; it stays open at 0.
int ReleaseArchive(int slot);
// Closes every open archive no longer in use, and forgets the damaged ones.
void CloseAll();
// Number of archives open (in use or not).
int OpenArchiveCount();

// Told when a file cannot be opened because the archive covering it is
// damaged (and the file is not there loose either): the archive's path and
// the file's path as asked. A damaged archive is logged once, when it is
// first found, and not read again.
using DamageSink = std::function<void(const std::string& archivePath, const std::string& filePath)>;
void SetDamageSink(DamageSink sink);
// The damaged archive covering a path, or an empty string.
std::string DamagedArchiveCovering(const std::string& path);

}  // namespace YMB::Archive
