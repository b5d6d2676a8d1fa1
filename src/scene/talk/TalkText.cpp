/*
 * Splits, cuts and wraps Shift-JIS talk text by whole characters. CharacterBytes sets the step for
 * CutToFit, WrapText and NextTextLine. WrapText puts the breaks into a page, and NextTextLine
 * later reads the wrapped text back one line at a time; both apply the same width and closing-mark
 * rules, so a change to one must be made in the other.
 */
#include "scene/talk/TalkText.h"

#include <array>
#include <cstdint>

#include "archive/LeadByte.h"

namespace YMB::Talk {

namespace {

// The closing marks' second bytes; all seven lead with 0x81 in Shift-JIS.
constexpr std::array<std::uint8_t, 7> kMarkTrailBytes{0x41, 0x42, 0x49, 0x48, 0x84, 0x6A, 0x76};

bool IsBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

}  // namespace

// A lead byte with nothing after it counts as 1, which keeps each walk inside the text.
int CharacterBytes(std::string_view text, std::size_t position) {
  if (position + 1 < text.size() && IsLeadByte(static_cast<std::uint8_t>(text[position]), kDataCharset)) return 2;
  return 1;
}

bool IsLineEndMark(std::string_view text, std::size_t position) {
  if (position + 1 >= text.size() || static_cast<std::uint8_t>(text[position]) != 0x81) return false;
  const auto trail = static_cast<std::uint8_t>(text[position + 1]);
  for (std::uint8_t mark : kMarkTrailBytes)
    if (trail == mark) return true;
  return false;
}

bool IsLineBreakAt(std::string_view text, std::size_t position) {
  // The position test comes first because substr throws when the position is past the end.
  return position < text.size() && text.substr(position, kLineBreak.size()) == kLineBreak;
}

std::string CutToFit(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + static_cast<std::size_t>(CharacterBytes(text, end));
    if (next > maxBytes) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

// Splitting byte by byte cannot cut a character: Shift-JIS trail bytes start at 0x40, above all
// four blanks.
std::vector<std::string> Tokenize(std::string_view bytes) {
  std::vector<std::string> tokens;
  std::size_t position = 0;
  while (position < bytes.size()) {
    while (position < bytes.size() && IsBlank(bytes[position])) ++position;
    const std::size_t start = position;
    while (position < bytes.size() && !IsBlank(bytes[position])) ++position;
    if (position > start) tokens.emplace_back(bytes.substr(start, position - start));
  }
  return tokens;
}

// Bytes are tested singly, so a two-byte character whose second byte is 0x5C, the backslash, is
// refused as well.
bool IsPlainFaceName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char byte : name)
    if (byte == '/' || byte == '\\' || byte == ':' || byte == '\0') return false;
  return true;
}

std::string WrapText(std::string_view text) {
  std::string out;
  // One sixteenth more covers the added breaks, about 2 bytes for every 44.
  out.reserve(text.size() + text.size() / 16);
  int lineBytes = 0;
  int breaks = 0;
  auto addBreak = [&] {
    out += kLineBreak;
    lineBytes = 0;
    ++breaks;
  };
  std::size_t position = 0;
  while (position < text.size() && breaks < kMaxPageLines) {
    if (IsLineBreakAt(text, position)) {
      addBreak();
      position += kLineBreak.size();
      continue;
    }
    const int bytes = CharacterBytes(text, position);
    if (lineBytes + bytes > kLineBytes) {
      // At 44 bytes a full-width closing mark makes 46 and stays; another character goes to the
      // next line.
      const bool mark = IsLineEndMark(text, position) && lineBytes + bytes <= kLineBytesWithMark;
      if (mark) {
        out.append(text.substr(position, static_cast<std::size_t>(bytes)));
        position += static_cast<std::size_t>(bytes);
        // A break already there ends the line itself.
        if (position < text.size() && !IsLineBreakAt(text, position)) addBreak();
        else lineBytes = kLineBytesWithMark;
        continue;
      }
      addBreak();
      // Without this test the character would land after the last allowed break.
      if (breaks >= kMaxPageLines) break;
    }
    out.append(text.substr(position, static_cast<std::size_t>(bytes)));
    position += static_cast<std::size_t>(bytes);
    lineBytes += bytes;
  }
  return out;
}

// A position at or past the end gives an empty line marked last.
TextLine NextTextLine(std::string_view text, std::size_t position) {
  TextLine line;
  line.start = position;
  std::size_t end = position;
  while (end < text.size()) {
    if (IsLineBreakAt(text, end)) {
      line.length = end - position;
      line.next = end + kLineBreak.size();
      line.last = line.next >= text.size();
      return line;
    }
    const std::size_t bytes = static_cast<std::size_t>(CharacterBytes(text, end));
    const std::size_t used = end - position;
    if (used + bytes > static_cast<std::size_t>(kLineBytes)) {
      if (IsLineEndMark(text, end) && used + bytes <= static_cast<std::size_t>(kLineBytesWithMark)) end += bytes;
      break;
    }
    end += bytes;
  }
  line.length = end - position;
  // A line that ended on its width may still have its break ahead; skipping it avoids an extra
  // empty line.
  line.next = IsLineBreakAt(text, end) ? end + kLineBreak.size() : end;
  line.last = line.next >= text.size();
  return line;
}

}  // namespace YMB::Talk
