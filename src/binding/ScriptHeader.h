#pragma once
// The resource header of a script source: a marked comment that declares
// the images, sounds and voices the script's task uses and the other scripts
// it refers to, so the stage loader can load them before the stage starts.
//
// Layout (bytes, Shift-JIS text read one byte at a time):
//   /*! @script <rest of line>
//   @image[0] enemy/bat.bmp
//   @sound[0] hit.wav
//   @ref shot 12
//   */
// - The block opens at the first "/*! @script " (exactly these 12 bytes)
//   whose first following "*" is followed by "/"; a "*" without "/" fails
//   that place and the search goes on later in the text. Only the first
//   block counts.
// - The block's text is "@script " up to that "*". Every "\r" is dropped; it
//   splits at "\n" (a last line without one counts).
// - A line gives an entry when, after the text before its first "@" (any
//   byte but "@", so a Shift-JIS trail byte 0x40 counts as "@"), it holds a
//   key of one or more non-space bytes, exactly one space, and the value:
//   the rest of the line, possibly empty, spaces kept. Other lines are
//   ignored. The opening line gives the key "script".
// - A key may appear several times; its values keep their line order.
// - A file that opens with "/*!", blanks or none, then "@script", and gives
//   no block (the blank after "/*!" or after "@script" left out, a tab in its
//   place, or the block never closed) has its whole header ignored: read
//   from a file, an ERROR line names the file and the slip (the stage reads
//   each file once a load).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace YMB {

class ScriptHeader {
 public:
  // Reads the file through the data-file layer; throws
  // Exception::FileNotFoundException when it cannot be read. Logs an ERROR
  // line naming the path when the file opens as a header and gives none.
  explicit ScriptHeader(const std::string& path);
  // The header of source text already in memory.
  static ScriptHeader FromText(std::string text);

  // The values of the key in line order (views into this header); empty when absent.
  std::vector<std::string_view> getValues(std::string_view key) const;
  std::size_t entryCount() const { return entries_.size(); }

 private:
  ScriptHeader() = default;
  void parse();

  std::string text_;
  // Why a text that opens as a header gave no block, in words from its
  // opening on; empty when a block was read or the text opens otherwise.
  std::string openingSlip_;
  std::multimap<std::string, std::string, std::less<>> entries_;
};

}  // namespace YMB
