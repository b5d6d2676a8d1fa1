#pragma once
// The buttons file a search writes: the prefix's text as it was given, then
// the found words in the buttons file's repeat form ("WORD *N").

#include <cstdint>
#include <string>
#include <vector>

namespace YMB::Search {

// `words` one a line, a run of one word as "WORD *N".
std::string RepeatForm(const std::vector<std::uint32_t>& words);

// The prefix text (ended by a newline if it was not), a comment line per
// entry of `notes`, then the found words' text (RepeatForm).
std::string SearchedButtonsText(const std::string& prefixText, const std::vector<std::string>& notes,
                                const std::string& foundText);

}  // namespace YMB::Search
