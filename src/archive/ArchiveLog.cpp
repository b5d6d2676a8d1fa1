/*
 * Routes the layer's messages to one sink, called with a mutex held, so a sink must not itself log
 * or install another sink.
 */
#include "archive/ArchiveLog.h"

#include <cstdio>
#include <mutex>

namespace YMB::Archive {
namespace {

std::mutex sinkMutex;
LogSink currentSink;

}  // namespace

void SetLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex);
  currentSink = std::move(sink);
}

void LogMessage(const std::string& text) {
  std::lock_guard lock(sinkMutex);
  if (currentSink)
    currentSink(text.c_str());
  else
    std::fputs(text.c_str(), stderr);
}

}  // namespace YMB::Archive
