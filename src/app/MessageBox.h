#pragma once
// The two message boxes. Both log their text first; outside text goes in as an
// argument ("%s"), never as the format.

#include <string>

namespace YMB::System {

// A warning the user may answer with Cancel to quit the game. While the quit
// flag is set it only logs; a box that cannot be shown counts as Cancel.
void MessageWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void MessageWarnText(const std::string& text);

// A plain information box; the kit's answer.
int MessageInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace YMB::System
