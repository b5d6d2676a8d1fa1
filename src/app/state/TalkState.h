#pragma once
// The talk system's state: one conversation at a time, game-wide. The talk
// driver (src/scene/talk/) runs it; the player, items, script natives and the
// stage resets read and write the id, the active flag and the talk flags; the
// shell reads whether a page is rendered to draw it again after a restore.
// Held by the game state; a fresh GameState is an idle talk.

#include <array>
#include <string>
#include <vector>

namespace YMB {

namespace Talk {

// "@flag" and "@stop" address this many flags; game code shares them.
inline constexpr int kFlagCount = 100;
// talk.ini holds at most this many speakers; records past the file stay empty.
inline constexpr int kSpeakerCount = 1000;
// A loaded section keeps at most this many tokens.
inline constexpr int kMaxTokens = 1000;

// The talk window's states. The numbers are the original's.
enum class WindowState : int {
  Idle = 0,
  WaitingForOk = 1,
  Opening = 3,
  RenderPage = 100,
  Reveal = 101,
  Ready = 102,
  Closing = 103,
  PageEnd = 104,
  Waiting = 105,
  TextAdded = 106,
  WaitingForFlag = 107,
};

enum class FaceState : int { FadeOut = -1, Empty = 0, Pending = 1, Shown = 2 };

// One record of talk.ini. Texts are Shift-JIS bytes, cut to their field sizes.
struct Speaker {
  std::string key;
  int side = 0;  // 0: face on the left, 1: on the right (before mirroring)
  std::string displayName;
  std::string face;  // "dummy": no face
  int red = 0;
  int green = 0;
  int blue = 0;
  int flip = 0;  // non-zero: the face is drawn mirrored
};

// The left (0) or right (1) face of the window.
struct FaceSlot {
  FaceState state = FaceState::Empty;
  bool shown = false;
  int alpha = 0;
  bool flip = false;
  bool pendingFlip = false;
  int image = -1;  // graph variables, registered with the scene registry
  int pendingImage = -1;
  std::string pendingPath;
  bool done = false;  // this slot's part of the fade in progress is over
};

}  // namespace Talk

struct TalkState {
  // Requested or running; game code tests it with the id.
  bool active = false;
  int id = -1;
  bool windowVisible = false;
  Talk::WindowState windowState = Talk::WindowState::Idle;
  int counter = 0;
  int blinkCounter = 0;
  int tokenIndex = 0;

  // Shift-JIS text; " \n" is the line break.
  std::string pageText;
  std::string measuredPage;
  std::string speakerLine;
  std::string displayText;
  std::string measuredDisplayText;
  int characterCount = 0;
  // Bytes of the display text revealed.
  int revealPosition = 0;
  int currentLine = 0;
  int column = 0;
  int firstVisibleLine = 0;
  int previousFirstVisibleLine = 0;
  float pageOpacity = 0.2f;
  // The current page is in the text canvas; a graphics restore renders it again.
  bool pageRendered = false;
  int lastResult = 0;
  int waitCounter = 0;
  int textSpeed = 1;  // frames per character; -1: the whole text at once
  int effectValue = 11;
  std::array<int, 3> textColor{255, 255, 255};

  std::array<int, Talk::kFlagCount> flags{};
  std::array<int, Talk::kFlagCount> stopValues{};
  std::array<bool, Talk::kFlagCount> stopWaiting{};

  std::array<Talk::FaceSlot, 2> faces;
  int speakingSide = 0;  // -1: nobody, both faces dimmed
  bool facesSettled = true;
  int windowImage = -1;

  // Empty until talk.ini is read: a speaker is looked up by its key, and an
  // empty table answers as a table of empty records does, without making a
  // thousand of them for every fresh game state.
  std::vector<Talk::Speaker> speakers;
  std::vector<std::string> tokens;
  // Bad values in a talk are logged once per talk.
  bool badIndexLogged = false;
  bool badSideLogged = false;
};

}  // namespace YMB
