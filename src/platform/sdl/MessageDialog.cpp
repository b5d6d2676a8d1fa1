#include "platform/sdl/MessageDialog.h"

#include <utility>

#include "platform/KitTypes.h"

namespace YMB {
namespace {

bool IsShiftJisLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// "キャンセル"
constexpr char kCancelLabel[] = "\x83L\x83\x83\x83\x93\x83Z\x83\x8b";

}  // namespace

MessageDialog::MessageDialog(std::string text, std::string caption, int flags)
    : text_(std::move(text)), caption_(std::move(caption)), hasCancel_((flags & 0xF) == 1) {}

const char* MessageDialog::Label(int button) { return button == 0 ? "OK" : kCancelLabel; }

std::optional<int> MessageDialog::press(DialogKey key) {
  switch (key) {
    case DialogKey::Left:
      selected_ = 0;
      return std::nullopt;
    case DialogKey::Right:
      selected_ = buttonCount() - 1;
      return std::nullopt;
    case DialogKey::Next:
      selected_ = (selected_ + 1) % buttonCount();
      return std::nullopt;
    case DialogKey::Confirm:
      return selected_ == 0 ? KIT_ID_OK : KIT_ID_CANCEL;
    case DialogKey::Cancel:
      return hasCancel_ ? KIT_ID_CANCEL : KIT_ID_OK;
  }
  return std::nullopt;
}

int MessageDialog::answerToQuit() const { return hasCancel_ ? KIT_ID_CANCEL : KIT_ID_OK; }

std::vector<std::string> WrapShiftJisText(const std::string& text, int maxWidth,
                                          const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\n' || text[at] == '\r') {
      // "\r\n" is one break.
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      ++at;
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    const std::size_t length =
        IsShiftJisLead(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
    const std::string character = text.substr(at, length);
    at += length;
    if (!line.empty() && measure(line + character) > maxWidth) {
      // Words stay whole: the line ends at its last blank and the word begun
      // after it goes on to the next. A blank is never a double-byte
      // character's second byte. Text without blanks (Japanese) breaks here.
      const std::size_t blank = line.rfind(' ');
      std::string rest = blank == std::string::npos || blank == 0 ? std::string() : line.substr(blank + 1);
      if (blank != std::string::npos && blank != 0) line.erase(blank);
      lines.push_back(std::move(line));
      line = std::move(rest);
      // The blank at a break is the break itself.
      if (line.empty() && character == " ") continue;
    }
    line += character;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  // A text ending in a line break ends there, with no empty line after it.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace YMB
