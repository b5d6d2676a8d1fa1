#pragma once
// Dispatchers over the process-wide stream-operation table, and the switch
// between the archive layer and the plain-file layer.

#include "archive/StreamFunctions.h"

namespace YMB::Stream {

FileHandle Open(const char* path, int cache, int unused, int asynchronous);
int Close(FileHandle handle);
std::int64_t Tell(FileHandle handle);
int Seek(FileHandle handle, std::int64_t offset, int origin);
std::size_t Read(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle);
int IsEof(FileHandle handle);
int IsIdle(FileHandle handle);
int SetCurrentDir(const char* path);
int GetCurrentDir(std::string* out);

// The table now in use (searches reach operations 10-12 through it).
const StreamFunctions& Functions();
// Copies a caller's table in; null installs the current setting's defaults.
int SetFunctions(const StreamFunctions* functions);
// 1 when the table holds the current setting's defaults (isIdle aside).
int HasDefaultFunctions();
// Archives on (1) or off (0); a table a caller installed stays in place.
int EnableArchive(int enable);

// The kit's initialisation: closes archives no longer in use, installs the
// defaults and notes the current folder; its end restores that folder.
void InitLayer();
void EndLayer();

}  // namespace YMB::Stream
