#pragma once
// The plain-file layer's stream operations: ordinary files of the system.

#include "archive/StreamFunctions.h"

namespace YMB::PlainFile {

FileHandle Open(const char* path, int cache, int unused, int asynchronous);
int Close(FileHandle handle);
std::int64_t Tell(FileHandle handle);
int Seek(FileHandle handle, std::int64_t offset, int origin);
std::size_t Read(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle);
int IsEof(FileHandle handle);
int IsIdle(FileHandle handle);
int SetCurrentDir(const char* path);
int GetCurrentDir(std::string* out);
// Searches a folder for names matching the pattern's last component
// ('*' and '?' wildcards, see MatchWildcard).
SearchHandle FindFirst(const char* pattern, FindData* found);
int FindNext(SearchHandle search, FindData* found);
int FindClose(SearchHandle search);

const StreamFunctions& Functions();

}  // namespace YMB::PlainFile
