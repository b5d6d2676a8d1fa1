/*
 * Forwards each stream operation to a process-wide table of function pointers, which callers can
 * replace as a whole. The archivesOff flag chooses which layer counts as the default, and
 * EnableArchive swaps the table only while it still holds the defaults.
 */
#include "archive/Stream.h"

#include <thread>

#include "archive/ArchiveLayer.h"
#include "archive/PlainFile.h"

namespace YMB {

// A field added to StreamFunctions must be compared here too, or HasDefaultFunctions would
// overlook a replaced one.
bool operator==(const StreamFunctions& a, const StreamFunctions& b) {
  return a.open == b.open && a.close == b.close && a.tell == b.tell && a.seek == b.seek && a.read == b.read &&
         a.eof == b.eof && a.isIdle == b.isIdle && a.setCurrentDir == b.setCurrentDir &&
         a.getCurrentDir == b.getCurrentDir && a.findFirst == b.findFirst && a.findNext == b.findNext &&
         a.findClose == b.findClose;
}

namespace Stream {
namespace {

// Set at start-up only, before any other thread reads data.
StreamFunctions table = Archive::Functions();
bool archivesOff = false;
std::string startDirectory;

const StreamFunctions& Defaults() { return archivesOff ? PlainFile::Functions() : Archive::Functions(); }

}  // namespace

FileHandle Open(const char* path, int cache, int unused, int asynchronous) {
  return table.open(path, cache, unused, asynchronous);
}
int Close(FileHandle handle) { return table.close(handle); }
std::int64_t Tell(FileHandle handle) { return table.tell(handle); }
int Seek(FileHandle handle, std::int64_t offset, int origin) { return table.seek(handle, offset, origin); }
std::size_t Read(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle) {
  return table.read(buffer, elementSize, count, handle);
}
int IsEof(FileHandle handle) { return table.eof(handle); }
int IsIdle(FileHandle handle) { return table.isIdle(handle); }
int SetCurrentDir(const char* path) { return table.setCurrentDir(path); }
int GetCurrentDir(std::string* out) { return table.getCurrentDir(out); }

const StreamFunctions& Functions() { return table; }

int SetFunctions(const StreamFunctions* functions) {
  // The table is copied, so the caller's structure need not outlive the call.
  table = functions ? *functions : Defaults();
  return 0;
}

int HasDefaultFunctions() {
  StreamFunctions current = table;
  // Replacing isIdle in the copy lets a caller install its own idle check and still count as using
  // the defaults.
  current.isIdle = Defaults().isIdle;
  return current == Defaults() ? 1 : 0;
}

int EnableArchive(int enable) {
  const bool off = enable == 0;
  if (off == archivesOff) return 0;
  // Must be asked before archivesOff changes, because Defaults() follows that flag and the table
  // would be compared with the wrong layer.
  const bool defaults = HasDefaultFunctions() != 0;
  archivesOff = off;
  if (defaults) SetFunctions(nullptr);
  return 0;
}

void InitLayer() {
  Archive::CloseAll();
  SetFunctions(nullptr);
  // Runs after the defaults are installed, so the folder comes from the default layer and not from
  // a caller's table.
  GetCurrentDir(&startDirectory);
}

void EndLayer() {
  if (!startDirectory.empty()) SetCurrentDir(startDirectory.c_str());
  Archive::CloseAll();
}

}  // namespace Stream
}  // namespace YMB
