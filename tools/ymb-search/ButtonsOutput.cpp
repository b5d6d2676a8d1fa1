/*
 * Turns button words into run-length text and joins that text to the prefix and its notes.
 */
#include "ButtonsOutput.h"

namespace YMB::Search {

// The words 5, 5, 5, 0 give "5 *3" and "0" on two lines; no words give an empty text.
std::string RepeatForm(const std::vector<std::uint32_t>& words) {
  std::string text;
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = at;
    while (end < words.size() && words[end] == words[at]) ++end;
    text += std::to_string(words[at]);
    if (end - at > 1) text += " *" + std::to_string(end - at);
    text += '\n';
    at = end;
  }
  return text;
}

// A note must hold no newline, or its rest would stand outside the comment.
std::string SearchedButtonsText(const std::string& prefixText, const std::vector<std::string>& notes,
                                const std::string& foundText) {
  std::string text = prefixText;
  if (!text.empty() && text.back() != '\n') text += '\n';
  for (const std::string& note : notes) text += "# " + note + '\n';
  return text + foundText;
}

}  // namespace YMB::Search
