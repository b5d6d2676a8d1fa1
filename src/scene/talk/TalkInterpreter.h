#pragma once
// The interpreter of a loaded talk section: words become page text, "@"
// commands act, speaker keys change the speaker. It runs in two modes: execute
// (the talk advances) and measure (the rest of the page is collected for the
// text canvas, and the token index is put back).

namespace YMB {
class ICtx;
}

namespace YMB::Talk {

enum class RunMode { Execute, Measure };

// Interpreter results; the window's state machine dispatches on them.
enum Result : int {
  kEnd = -1,
  kContinue = 0,
  kPage = 1,
  kWaitOk = 2,
  kWait = 3,
  kColor = 4,
  kSpeed = 5,
  kFlag = 6,
  kStop = 7,
  kSpeakerLeft = 10,
  kSpeakerRight = 11,
  kClearLeft = 20,
  kClearRight = 21,
  kClearBoth = 22,
};

// Runs tokens from the token index up to the first non-zero result; -1 after
// the last token. mirror exchanges left and right (ShouldMirror).
int RunCommands(RunMode mode, bool mirror);

// Whether left and right are exchanged for the current talk: never in the
// prologue and the final boss's closing talks; in a game-over talk when the
// live boss faces right; otherwise when the player faces left.
bool ShouldMirror(const ICtx& ctx);

// The display text of a page: the speaker line and the wrapped page text,
// cut to the page size.
void ComposeDisplayText();

}  // namespace YMB::Talk
