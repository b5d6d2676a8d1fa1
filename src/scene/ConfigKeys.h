#pragma once
// The key configuration's rules, apart from the screen: which keys may not be
// assigned, how an assignment swaps with the button that held the code, and
// the names shown for scan codes and pad masks.

#include <span>
#include <string>

namespace YMB::ConfigKeys {

// Esc, F1-F12, Home, End, Page Up/Down, Insert and Delete stay the system's.
bool IsSystemKey(int scanCode);
// A pad button counts from mask 16 up (the lower bits are the directions).
inline constexpr int kLowestPadButton = 8;

enum class Assignment { Assigned, Refused };

// Assigns code to entry index of a table whose last two entries are OK and
// CANCEL and whose entries size - 6 and size - 5 are START and PAUSE: another
// button among the first size - 2 holding the code takes the entry's old
// code; OK and CANCEL refuse START's and PAUSE's code and swap only between
// themselves. An index past the table assigns nothing.
Assignment Assign(std::span<int> table, int index, int code);

// "Esc", "Z", "↑"... as Shift-JIS; "(%d)" for a code without a name.
std::string KeyName(int scanCode);
// The number of the lowest set bit from 16 up minus 3 ("1" for 16); "-" for
// a mask with no bit from 16 up.
std::string PadButtonName(int mask);

}  // namespace YMB::ConfigKeys
