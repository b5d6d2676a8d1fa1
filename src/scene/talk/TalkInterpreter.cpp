/*
 * Runs the tokens of a talk section against the shared talk state until one of them calls for a
 * reaction from the caller. Each RunCommands call builds a Run, which copies the page text and
 * speaker line out of the state, feeds tokens to step and stores the copies when a result other
 * than kContinue comes back. An execute pass leaves the token index where it stopped, so the next
 * call resumes there; a measure pass puts it back and stores the measured texts instead.
 * ComposeDisplayText works from the page text and speaker line an execute pass stored, so it
 * belongs after one.
 */
#include "scene/talk/TalkInterpreter.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/Log.h"
#include "app/sound/Music.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "enemy/BossState.h"
#include "platform/Kit.h"
#include "player/ITaskNPC.h"
#include "scene/talk/TalkData.h"
#include "scene/talk/TalkText.h"
#include "world/ICtx.h"

namespace YMB::Talk {

namespace {

constexpr char kPlace[] = "YMB::Talk::RunCommands";
// Limits the collected words and also the composed display text, where the speaker line takes its
// share of the bytes.
constexpr std::size_t kPageBytes = 1023;
// The line break changeSpeaker adds counts too: a 97-byte name still keeps it, a longer one loses
// it.
constexpr std::size_t kSpeakerLineBytes = 99;
// A speaker with this face has a name and a colour but no picture.
constexpr char kDummyFace[] = "dummy";
constexpr char kFaceFolder[] = "data/common/graphic/talk/";

// In these talks ShouldMirror goes by the boss, not the player.
constexpr std::array<int, 25> kGameOverIds{3010, 3020, 3030, 3040, 3050, 3060, 3070, 3080, 3090,
                                           3100, 3110, 3120, 3121, 3130, 3131, 3140, 3150, 3160,
                                           3161, 3170, 3171, 4030, 4040, 4060, 4070};

int Clamp255(int value) { return std::clamp(value, 0, 255); }

// One pass of the interpreter: the text it collects and the speaker line,
// written back to the talk state as the mode says.
class Run {
 public:
  // The two texts are copies, so a measure pass can extend them without touching the page being
  // shown; everything reached through talk_ changes the real state.
  Run(RunMode mode, bool mirror)
      : talk_(State().talk), mode_(mode), mirror_(mirror), text_(talk_.pageText), speakerLine_(talk_.speakerLine) {}

  int run() {
    const int startIndex = talk_.tokenIndex;
    int result = kContinue;
    while (result == kContinue) {
      if (!hasToken()) {
        result = kEnd;
        break;
      }
      result = step(takeToken());
    }
    // The speaker line has to be stored before restartPage, which takes the reveal position from
    // the stored one.
    if (mode_ == RunMode::Execute) {
      talk_.pageText = text_;
      talk_.speakerLine = speakerLine_;
      if (result == kPage || result == kEnd) restartPage();
    } else {
      // A measured page runs on past @c, @wait and the like, because step answers them with
      // kContinue in this mode; it ends at @p, @end or the last token.
      talk_.measuredPage = text_;
      talk_.measuredDisplayText = CutToFit(speakerLine_ + WrapText(talk_.measuredPage), kPageBytes);
      // Counts in full-width units of two bytes: ten such characters and a line break are 22 bytes
      // and give 11.
      talk_.characterCount = static_cast<int>(talk_.measuredDisplayText.size() / 2);
      talk_.tokenIndex = startIndex;
    }
    return result;
  }

 private:
  bool execute() const { return mode_ == RunMode::Execute; }
  bool hasToken() const {
    return talk_.tokenIndex >= 0 && talk_.tokenIndex < kMaxTokens &&
           static_cast<std::size_t>(talk_.tokenIndex) < talk_.tokens.size();
  }
  // The index moves on before the token is acted on, so a pass that stops resumes at the following
  // token. Check hasToken first.
  const std::string& takeToken() { return talk_.tokens[static_cast<std::size_t>(talk_.tokenIndex++)]; }
  // A number argument; 0 when the section ends first.
  int number() { return hasToken() ? NumberOrZero(takeToken()) : 0; }
  // A name argument; false (the command is skipped) when the section ends first.
  bool name(std::string& out) {
    if (!hasToken()) return false;
    out = takeToken();
    return true;
  }

  // Words are joined with nothing between them. What exceeds the page is cut at a character
  // boundary, logged once per pass.
  void append(std::string_view words) {
    if (text_.size() + words.size() > kPageBytes) {
      if (!pageCutLogged_) Log::Error(kPlace, "talk %d: a page longer than %zu bytes was cut", talk_.id, kPageBytes);
      pageCutLogged_ = true;
    }
    text_ = CutToFit(text_ + std::string(words), kPageBytes);
  }

  void setSpeakerLine(const std::string& line) { speakerLine_ = CutToFit(line, kSpeakerLineBytes); }

  // The logged mark lives in the talk state, so repeated passes over a bad index do not fill the
  // log.
  bool validIndex(int index) {
    if (index >= 0 && index < kFlagCount) return true;
    if (!talk_.badIndexLogged) Log::Error(kPlace, "talk %d: flag index %d is outside 0..99", talk_.id, index);
    talk_.badIndexLogged = true;
    return false;
  }

  // The page is over: the next one starts with the same speaker line, shown at once.
  void restartPage() {
    talk_.pageText.clear();
    talk_.revealPosition = static_cast<int>(talk_.speakerLine.size());
    talk_.currentLine = talk_.speakerLine.empty() ? 0 : 1;
    talk_.column = 0;
  }

  // The picture stays up for now; AdvanceFaces fades it out and empties the slot.
  void clearSlot(int slot) {
    talk_.faces[static_cast<std::size_t>(slot)].state = FaceState::FadeOut;
    if (talk_.speakingSide == slot) talk_.speakingSide = -1;
  }

  const Speaker* speakerFor(std::string_view token) const {
    if (token.empty()) return nullptr;
    // The records talk.ini held come first and each has a key; past them
    // every record is empty, so the search ends at the first empty key.
    for (const Speaker& speaker : talk_.speakers) {
      if (speaker.key.empty()) break;
      if (speaker.key == token) return &speaker;
    }
    return nullptr;
  }

  // Name and colour apply in both modes, since the measured page is drawn with them. The faces and
  // the reveal change in an execute pass alone.
  int changeSpeaker(const Speaker& speaker) {
    setSpeakerLine(speaker.displayName + std::string(kLineBreak));
    talk_.textColor = {Clamp255(speaker.red), Clamp255(speaker.green), Clamp255(speaker.blue)};
    if (!execute()) return kContinue;
    // A side other than 1 counts as left. Mirrored, a left speaker takes slot 1 and the result is
    // kSpeakerRight.
    int side = speaker.side == 1 ? 1 : 0;
    if (mirror_) side = 1 - side;
    FaceSlot& slot = talk_.faces[static_cast<std::size_t>(side)];
    if (speaker.face != kDummyFace) {
      talk_.speakingSide = side;
      slot.state = FaceState::Pending;
      const std::string path = kFaceFolder + speaker.face + ".bmp";
      // pendingPath still names the picture last asked for, so a speaker whose face is already up
      // keeps it without a reload or a new fade.
      if (slot.shown && path == slot.pendingPath) slot.state = FaceState::Shown;
      else slot.pendingPath = path;
    } else {
      // With no speaking side, the shown faces dim; this slot keeps the face it had.
      talk_.speakingSide = -1;
    }
    // Mirroring inverts the flip: a record with flip 1 is drawn unflipped, one with flip 0
    // flipped.
    slot.pendingFlip = (speaker.flip != 0) != mirror_;
    if (talk_.currentLine < 1) {
      // The speaker's name is shown at once, not typed out.
      talk_.column = 0;
      talk_.currentLine = 1;
      talk_.revealPosition = static_cast<int>(speakerLine_.size());
    }
    return kSpeakerLeft + side;
  }

  int step(const std::string& token) {
    if (token == "@p") return kPage;
    if (token == "@c") return execute() ? kWaitOk : kContinue;
    if (token == "@n") {
      append(kLineBreak);
      return kContinue;
    }
    if (token == "@end") return kEnd;
    if (token == "@wait") {
      // Arguments are taken before the mode is checked; otherwise a measure pass would collect
      // them as words of the page.
      const int frames = number();
      if (!execute()) return kContinue;
      talk_.waitCounter = frames;
      return kWait;
    }
    // A speed of 0 or -5 becomes 1, while -1 and 3 are stored as they are.
    if (token == "@speed") {
      const int frames = number();
      if (!execute()) return kContinue;
      // 0 would divide the reveal by zero; below -1 means nothing.
      talk_.textSpeed = frames == 0 || frames < -1 ? 1 : frames;
      return kSpeed;
    }
    if (token == "@flag" || token == "@stop") {
      const int index = number();
      const int value = number();
      if (!execute()) return kContinue;
      // A bad index drops the command and the pass goes on with the next token.
      if (!validIndex(index)) return kContinue;
      const auto at = static_cast<std::size_t>(index);
      if (token == "@flag") {
        talk_.flags[at] = value;
        return kFlag;
      }
      talk_.stopValues[at] = value;
      talk_.stopWaiting[at] = true;
      return kStop;
    }
    if (token == "@color") {
      const int red = number();
      const int green = number();
      const int blue = number();
      talk_.textColor = {Clamp255(red), Clamp255(green), Clamp255(blue)};
      return execute() ? kColor : kContinue;
    }
    if (token == "@playbgm" || token == "@playsound") {
      std::string music;
      if (!name(music) || !execute()) return kContinue;
      if (token == "@playbgm") Sound::PlayBgm(music, -1, -1.0f);
      else Sound::PlayTalkEffect(music);
      return kContinue;
    }
    if (token == "@stopbgm") {
      if (execute()) {
        KitStopSound(State().sound.bgmHandle);
        State().sound.bgmPaused = 0;
      }
      return kContinue;
    }
    if (token == "@fadeout") {
      if (execute()) Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.02f);
      return kContinue;
    }
    if (token == "@fadeoutbgm") {
      // The argument is in thousandths: 25 becomes 0.025.
      const int step = number();
      if (execute()) Sound::StartFadeOut(Sound::kMusicFadeKey, static_cast<float>(step) / 1000.0f);
      return kContinue;
    }
    if (token == "@effect") {
      const int value = number();
      if (execute()) talk_.effectValue = value;
      return kContinue;
    }
    if (token == "@cls") {
      // The bare line break keeps the words on the second line; @off leaves no speaker line, so
      // they start on the first.
      setSpeakerLine(std::string(kLineBreak));
      if (!execute()) return kContinue;
      clearSlot(0);
      clearSlot(1);
      return kClearBoth;
    }
    if (token == "@off") {
      speakerLine_.clear();
      if (!execute()) return kContinue;
      talk_.speakingSide = -1;
      return kClearBoth;
    }
    if (token == "@cls_left" || token == "@cls_right") {
      if (!execute()) return kContinue;
      int slot = token == "@cls_left" ? 0 : 1;
      if (mirror_) slot = 1 - slot;
      clearSlot(slot);
      // The slot is already exchanged here, so a mirrored @cls_left returns kClearRight.
      return kClearLeft + slot;
    }
    // Speaker keys are compared after the commands. A token that matches neither, an unknown @
    // word included, becomes page text.
    if (const Speaker* speaker = speakerFor(token)) return changeSpeaker(*speaker);
    append(token);
    return kContinue;
  }

  TalkState& talk_;
  RunMode mode_;
  bool mirror_;
  std::string text_;
  std::string speakerLine_;
  bool pageCutLogged_ = false;
};

}  // namespace

int RunCommands(RunMode mode, bool mirror) { return Run(mode, mirror).run(); }

void ComposeDisplayText() {
  TalkState& talk = State().talk;
  talk.displayText = CutToFit(talk.speakerLine + WrapText(talk.pageText), kPageBytes);
  talk.characterCount = static_cast<int>(talk.displayText.size() / 2);
  // A new speaker line moves the text under the reveal: keep it on a character's first byte.
  const std::string& text = talk.displayText;
  // Walks to the last boundary not past the reveal, taking a line break as one unit: among
  // full-width characters a reveal of 5 falls back to 4.
  std::size_t boundary = 0;
  const auto revealed = static_cast<std::size_t>(std::max(talk.revealPosition, 0));
  while (boundary < text.size()) {
    const std::size_t next = IsLineBreakAt(text, boundary) ? boundary + kLineBreak.size()
                                                          : boundary + static_cast<std::size_t>(CharacterBytes(text, boundary));
    if (next > revealed) break;
    boundary = next;
  }
  talk.revealPosition = static_cast<int>(std::min(boundary, text.size()));
}

bool ShouldMirror(const ICtx& ctx) {
  const TalkState& talk = State().talk;
  if (talk.active) {
    if ((talk.id >= 1130 && talk.id <= 1132) || (talk.id >= 10011 && talk.id <= 10014)) return false;
    if (std::find(kGameOverIds.begin(), kGameOverIds.end(), talk.id) != kGameOverIds.end()) {
      if (!ctx.isBossAlive()) return false;
      // A boss that is null or not an ITaskNPC gives a null pointer here, and the talk is not
      // mirrored.
      const auto* boss = dynamic_cast<const ITaskNPC*>(Enemy::CurrentBoss());
      return boss != nullptr && boss->sprite.way == 1 && boss->sprite.notDrawWay == 0;
    }
  }
  return State().player.record.way == 0;
}

}  // namespace YMB::Talk
