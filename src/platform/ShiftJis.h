#pragma once
// The game's text is Shift-JIS (code page 932); SDL, the fonts and terminals
// want UTF-8. The kit's own log lines are UTF-8 in the source but are logged
// as the game logs, in Shift-JIS.

#include <string>
#include <string_view>

namespace YMB {

// Bytes that are no Shift-JIS character become '?', so bad text still shows.
std::string Utf8FromShiftJis(std::string_view text);
// Characters without a Shift-JIS form become '?'.
std::string ShiftJisFromUtf8(std::string_view text);

}  // namespace YMB
