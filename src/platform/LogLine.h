#pragma once
// One line of the game's log: level, local time to the millisecond, the
// place that logs and the message. The game's log and the kit's own lines
// share it, so every line of the log file reads alike.

#include <string>

namespace YMB {

// "YYYY-MM-DD hh:mm:ss.mmm", local time.
std::string LogTimestamp();

// level, " ", the time stamp, " ", place, " - ", message.
std::string FormatLogLine(const char* level, const char* place, const std::string& message);

}  // namespace YMB
