#pragma once
// The game's log: one line per event with level, local time to the millisecond,
// place and message, e.g.
//   INFO  2012-12-29 12:34:56.789 App::init - started
// Lines go to the debugger output (standard error) until the kit is up, then to
// the kit's log file.

#include <string>

namespace YMB::Log {

// Formats with printf rules and appends "\n". Outside text (file names, script
// errors) must be passed as an argument ("%s"), never as the format.
void Info(const char* place, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Error(const char* place, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A finished message at level "INFO "; no newline is added.
void InfoText(const char* place, const std::string& message);

// The line as the log holds it (level, time, place, message): the format the
// kit's own lines share (platform/LogLine.h).
std::string FormatLine(const char* level, const char* place, const std::string& message);
void Output(const std::string& line);

}  // namespace YMB::Log
