#include "binding/ScriptHeader.h"

#include "app/FileHelpers.h"
#include "app/Log.h"

namespace YMB {
namespace {

constexpr std::string_view kOpening = "/*! @script ";
constexpr std::string_view kMark = "/*!";
constexpr std::string_view kScriptWord = "@script";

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

// The opening a level author meant, "/*!", blanks or none, "@script",
// when the text begins so; empty otherwise.
std::string_view MeantOpening(std::string_view text) {
  if (!text.starts_with(kMark)) return {};
  std::size_t at = kMark.size();
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (!text.substr(at).starts_with(kScriptWord)) return {};
  return text.substr(0, at + kScriptWord.size());
}

// Why a text that opens as a header gave none, starting with the opening;
// empty when that is not so.
std::string OpeningSlip(std::string_view text, bool blockFound) {
  const std::string_view opening = MeantOpening(text);
  if (blockFound || opening.empty()) return {};
  const std::string opens = "opens with \"" + std::string(opening) + "\" but ";
  constexpr std::string_view kWrite =
      " (write \"/*! @script \": one blank after \"/*!\", one after \"@script\", then the line's end or any text)";
  if (opening != kOpening.substr(0, kOpening.size() - 1))
    return opens + "\"/*!\" is not followed by one blank before \"@script\", so no resource header is read" +
           std::string(kWrite);
  if (!text.starts_with(kOpening))
    return opens + "\"@script\" is not followed by a blank, so no resource header is read" + std::string(kWrite);
  return opens + "its resource header is not closed: it ends at the first \"*\" after the opening, which must begin "
                 "\"*/\"";
}

}  // namespace

// A file's header is the header of its text: one way in for the game and the
// tests. A slipped opening would drop every picture without a trace, so the
// file is named; each file is read once a stage.
ScriptHeader::ScriptHeader(const std::string& path) : ScriptHeader(FromText(System::ReadTextFile(path))) {
  if (!openingSlip_.empty())
    Log::Error("ScriptHeader", "%s %s; its @image, @sound, @voice and @ref lines are ignored", path.c_str(),
               openingSlip_.c_str());
}

ScriptHeader ScriptHeader::FromText(std::string text) {
  ScriptHeader header;
  header.text_ = std::move(text);
  header.parse();
  return header;
}

void ScriptHeader::parse() {
  const std::string_view found = FindBlock(text_);
  openingSlip_ = OpeningSlip(text_, !found.empty());
  std::string block;
  for (char c : found)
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
