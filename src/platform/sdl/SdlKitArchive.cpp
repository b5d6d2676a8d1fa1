// The kit's data-archive operations forward to the data layer, which also
// writes its messages to the kit's log from here on.
#include <cstdio>

#include "archive/ArchiveLayer.h"
#include "archive/ArchiveLog.h"
#include "archive/ScrambleKey.h"
#include "archive/Stream.h"
#include "platform/sdl/SdlKit.h"

namespace YMB {
namespace {

// Through the free function, so a message after the kit is gone cannot reach it.
void LogToKit(const char* text) {
  if (HasKit())
    KitLogAdd(text);
  else
    std::fputs(text, stderr);
}

}  // namespace

int SdlKit::EnableArchive(int enable) {
  // The game configures archives right after KitInit, before its first data read.
  Archive::SetLogSink(LogToKit);
  return Stream::EnableArchive(enable);
}

int SdlKit::SetArchiveExtension(const char* extension) {
  Archive::SetExtension(extension);
  return 0;
}

int SdlKit::SetArchiveKey(const char* key) {
  Archive::SetKey(key);
  return 0;
}

}  // namespace YMB
