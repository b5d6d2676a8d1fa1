#include "platform/sdl/MessageDialog.h"

#include <algorithm>
#include <utility>

#include "platform/KitTypes.h"
#include "platform/ShiftJis.h"

namespace YMB {
namespace {

bool IsShiftJisLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// "キャンセル"
constexpr char kCancelLabel[] = "\x83L\x83\x83\x83\x93\x83Z\x83\x8b";

// Layout on the 640 x 480 screen.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kBoxLeft = 40;
constexpr int kBoxRight = 600;
constexpr int kPadding = 16;
constexpr int kLineHeight = 20;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 24;
constexpr int kLabelHeight = 16;
// Lines beyond this are cut so the buttons stay on the screen.
constexpr int kMaxLines = 17;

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

DialogLayout LayOutMessageDialog(const MessageDialog& dialog,
                                 const std::function<int(const std::string& utf8)>& measureUtf8) {
  const int textWidth = kBoxRight - kBoxLeft - 2 * kPadding;
  std::vector<std::string> lines = WrapShiftJisText(
      dialog.text(), textWidth, [&](const std::string& line) { return measureUtf8(Utf8FromShiftJis(line)); });
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) lines.resize(kMaxLines);
  const int boxHeight = kPadding + kLineHeight + kPadding / 2 + static_cast<int>(lines.size()) * kLineHeight +
                        kPadding + kButtonHeight + kPadding;

  DialogLayout layout;
  layout.boxLeft = kBoxLeft;
  layout.boxRight = kBoxRight;
  layout.boxTop = std::max(0, (kScreenHeight - boxHeight) / 2);
  layout.boxBottom = layout.boxTop + boxHeight;
  int y = layout.boxTop + kPadding;
  layout.caption = {kBoxLeft + kPadding, y, Utf8FromShiftJis(dialog.caption())};
  y += kLineHeight + kPadding / 2;
  for (const std::string& line : lines) {
    // An empty line is a gap: nothing is drawn for it.
    if (!line.empty()) layout.lines.push_back({kBoxLeft + kPadding, y, Utf8FromShiftJis(line)});
    y += kLineHeight;
  }
  y += kPadding;
  layout.buttonTop = y;
  layout.buttonWidth = kButtonWidth;
  layout.buttonHeight = kButtonHeight;
  const int buttons = dialog.buttonCount();
  const int rowWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
  for (int button = 0; button < buttons; ++button) {
    const int left = (kScreenWidth - rowWidth) / 2 + button * (kButtonWidth + kButtonGap);
    std::string label = Utf8FromShiftJis(MessageDialog::Label(button));
    const int labelWidth = std::max(0, measureUtf8(label));
    layout.buttonLefts.push_back(left);
    layout.buttonLabels.push_back(
        {left + (kButtonWidth - labelWidth) / 2, y + (kButtonHeight - kLabelHeight) / 2, std::move(label)});
  }
  return layout;
}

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
