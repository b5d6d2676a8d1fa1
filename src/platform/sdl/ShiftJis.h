#pragma once
// The game's text is Shift-JIS (code page 932); SDL and the fonts want UTF-8.

#include <string>
#include <string_view>

namespace YMB {

// Bytes that are no Shift-JIS character become '?', so bad text still shows.
std::string Utf8FromShiftJis(std::string_view text);

}  // namespace YMB
