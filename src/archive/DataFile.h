#pragma once
// The game's whole-file helpers over the stream-operation table: every data
// file of the game and of the kit's loaders is read through these, from a
// "dat" archive covering its folder or from the plain file.

#include <cstddef>
#include <cstdint>

namespace YMB::DataFile {

// Opaque handle of an open data file; 0 means the open failed.
using Handle = std::uint32_t;

// Archives apply once the kit has set the extension ("dat") and the key
// (KitEnableArchive, KitSetArchiveExtension, KitSetArchiveKey); see
// archive/Stream.h and archive/ArchiveLayer.h.
Handle Open(const char* path, int asynchronous = 0);
// Size in bytes, or -1 when the file cannot be opened. This is the program's
// test whether a data file exists: an empty file exists (0).
std::int64_t Size(const char* path);
int Close(Handle handle);
// Bytes actually read (0 at the end of the file).
std::size_t Read(void* buffer, std::size_t size, Handle handle);
// Reads until the buffer is full or the file ends; the bytes read.
std::size_t ReadFully(void* buffer, std::size_t size, Handle handle);
// Reads one line without its CR/LF into buffer (NUL-terminated, Shift-JIS
// pairs kept together); the line's length, or -1 at the end of the file. A
// line longer than capacity - 1 bytes comes in pieces; a lone LF is text.
// A capacity below 3 is refused (-1).
int ReadLine(char* buffer, int capacity, Handle handle);

}  // namespace YMB::DataFile
