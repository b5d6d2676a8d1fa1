#include "binding/ScriptHeader.h"

#include "app/FileHelpers.h"

namespace YMB {
namespace {

constexpr std::string_view kOpening = "/*! @script ";

// The block's text ("@script " up to its closing "*"); empty when none.
std::string_view FindBlock(std::string_view text) {
  // Openings that share one closing "*" share its search, so a text full of
  // openings stays linear.
  std::size_t star = 0;
  for (std::size_t at = text.find(kOpening); at != std::string_view::npos; at = text.find(kOpening, at + 1)) {
    const std::size_t start = at + kOpening.size() - std::string_view("@script ").size();
    if (star < at + kOpening.size()) star = text.find('*', at + kOpening.size());
    if (star == std::string_view::npos) return {};
    if (text.substr(star).starts_with("*/")) return text.substr(start, star - start);
  }
  return {};
}

}  // namespace

// A file's header is the header of its text: one way in for the game and the tests.
ScriptHeader::ScriptHeader(const std::string& path) : ScriptHeader(FromText(System::ReadTextFile(path))) {}

ScriptHeader ScriptHeader::FromText(std::string text) {
  ScriptHeader header;
  header.text_ = std::move(text);
  header.parse();
  return header;
}

void ScriptHeader::parse() {
  std::string block;
  for (char c : FindBlock(text_))
    if (c != '\r') block += c;
  std::string_view rest = block;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t at = line.find('@');
    if (at == std::string_view::npos) continue;
    const std::size_t space = line.find(' ', at + 1);
    if (space == std::string_view::npos || space == at + 1) continue;
    entries_.emplace(std::string(line.substr(at + 1, space - at - 1)), std::string(line.substr(space + 1)));
  }
}

std::vector<std::string_view> ScriptHeader::getValues(std::string_view key) const {
  std::vector<std::string_view> values;
  auto [first, last] = entries_.equal_range(key);
  for (auto entry = first; entry != last; ++entry) values.emplace_back(entry->second);
  return values;
}

}  // namespace YMB
