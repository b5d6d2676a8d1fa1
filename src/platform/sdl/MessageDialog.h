#pragma once
// The kit's message box as the player meets it: drawn in the game's own
// window with the game's font (so Japanese text shows wherever the game's
// does), answered with the keyboard or a pad, and answered at once by a
// request to quit (the window closing, SIGTERM). This part holds what the
// box shows and how keys answer it; SdlKit runs it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace YMB {

enum class DialogKey { Left, Right, Next, Confirm, Cancel };

class MessageDialog {
 public:
  // `flags`: the classic style word; its low four bits 1 add a Cancel button.
  MessageDialog(std::string text, std::string caption, int flags);

  const std::string& text() const { return text_; }
  const std::string& caption() const { return caption_; }
  bool hasCancel() const { return hasCancel_; }
  int buttonCount() const { return hasCancel_ ? 2 : 1; }
  // 0 OK, 1 Cancel.
  int selected() const { return selected_; }
  // The button labels, in Shift-JIS like every text the kit draws.
  static const char* Label(int button);

  // The kit's answer (KIT_ID_OK or KIT_ID_CANCEL) once a key settles it.
  std::optional<int> press(DialogKey key);
  // A quit request answers Cancel where there is one (the game then ends),
  // else OK.
  int answerToQuit() const;

 private:
  std::string text_;
  std::string caption_;
  bool hasCancel_ = false;
  int selected_ = 0;
};

// One piece of text the box draws, in the UTF-8 its font renders, with where
// its top left goes on the 640 x 480 screen.
struct DialogText {
  int x = 0;
  int y = 0;
  std::string utf8;
};

// Where everything of one box goes. The box's text arrives in Shift-JIS like
// all the game's text; here it is already what the font is handed.
struct DialogLayout {
  int boxLeft = 0;
  int boxTop = 0;
  int boxRight = 0;
  int boxBottom = 0;
  DialogText caption;
  std::vector<DialogText> lines;
  int buttonTop = 0;
  int buttonWidth = 0;
  int buttonHeight = 0;
  std::vector<int> buttonLefts;
  std::vector<DialogText> buttonLabels;
};

// Lays the box out with `measureUtf8` giving a UTF-8 string's drawn width.
DialogLayout LayOutMessageDialog(const MessageDialog& dialog,
                                 const std::function<int(const std::string& utf8)>& measureUtf8);

// Breaks Shift-JIS text into lines no wider than `maxWidth` as `measure`
// measures them: at each line break, and within a line at the last blank
// before the character that would overflow (before that character when the
// line has no blank), never inside a double-byte character.
std::vector<std::string> WrapShiftJisText(const std::string& text, int maxWidth,
                                          const std::function<int(const std::string&)>& measure);

}  // namespace YMB
