#pragma once
// Text rules of the talk system. Talk text is Shift-JIS bytes: a lead byte and
// the byte after it are one character; the line break is the pair " \n".
// Every walk here steps by whole characters, so no cut or break ever falls
// between a lead and a trail byte, whatever bytes a talk file holds.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace YMB::Talk {

inline constexpr std::string_view kLineBreak = " \n";
// A line holds 44 bytes (22 full-width characters), 46 when the character at
// byte 44 is a closing mark (kept on the line rather than starting the next).
inline constexpr int kLineBytes = 44;
inline constexpr int kLineBytesWithMark = 46;
// A page shows at most this many wrapped lines; the rest is cut.
inline constexpr int kMaxPageLines = 15;

// Bytes of the character starting at position (1 or 2; 1 for a lead byte at the end).
int CharacterBytes(std::string_view text, std::size_t position);
// "、", "。", "！", "？", "＞", "）" or "」" at position.
bool IsLineEndMark(std::string_view text, std::size_t position);
// False past the end of the text.
bool IsLineBreakAt(std::string_view text, std::size_t position);

// The longest prefix of text of at most maxBytes that ends on a character boundary.
std::string CutToFit(std::string_view text, std::size_t maxBytes);

// Splits at blank, tab, CR and LF; a token is any run of other bytes.
std::vector<std::string> Tokenize(std::string_view bytes);

// A face name usable as a file name: not empty, no "..", "/", "\", ":" or zero byte.
bool IsPlainFaceName(std::string_view name);

// Breaks text into lines of kLineBytes (kLineBytesWithMark with a closing
// mark), keeping the breaks already in it, and cuts it after its 15th break.
std::string WrapText(std::string_view text);

// One drawn line of wrapped text: [start, start + length); next is where the
// following line starts (past a skipped break); last when nothing follows.
struct TextLine {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t next = 0;
  bool last = false;
};
TextLine NextTextLine(std::string_view text, std::size_t position);

}  // namespace YMB::Talk
