#pragma once
// Where the data layer's messages go. The layer sits below the kit, so the kit
// installs a sink that forwards to its log; until then messages go to stderr.

#include <functional>
#include <string>

namespace YMB::Archive {

using LogSink = std::function<void(const char* text)>;

// Installs the sink; an empty function restores the stderr default.
void SetLogSink(LogSink sink);
// Hands one message (ending in "\n") to the sink.
void LogMessage(const std::string& text);

}  // namespace YMB::Archive
