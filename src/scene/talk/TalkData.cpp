/*
 * Turns the raw bytes of the talk files into the speaker table and the token list of one talk, and
 * stores both in the game state. Parsing works on bytes already in memory; the two load functions
 * choose the path, read the file and pass the result on. The speaker table falls back to default
 * records where the input runs out, while a talk that cannot be loaded leaves the talk state as it
 * was. TalkLoad resets that state only once its section is found, so the driver sets window state,
 * counter and opacity afterwards.
 */
#include "scene/talk/TalkData.h"

#include <limits>

#include "app/Log.h"
#include "app/draw/Graphic.h"
#include "app/state/GameState.h"
#include "platform/ShiftJis.h"
#include "scene/talk/TalkIds.h"
#include "scene/talk/TalkText.h"

namespace YMB::Talk {

namespace {

constexpr char kLoadPlace[] = "YMB::Talk::TalkLoad";
constexpr char kIniPlace[] = "YMB::Talk::LoadTalkIni";
constexpr char kDummyFace[] = "dummy";

// The order is the order of the tokens in a record: the parser casts its loop index to Field and
// uses the same index for kFieldNames, so all three must change together.
enum class Field : int { Key, Side, DisplayName, Face, Red, Green, Blue, Flip };
constexpr int kFieldCount = 8;
constexpr const char* kFieldNames[kFieldCount] = {"key", "side", "display name", "face",
                                                  "red", "green", "blue",         "flip"};

// Cuts text to its field and remembers that something was cut.
std::string Fit(std::string_view text, std::size_t bytes, bool& cut) {
  // A text of exactly the limit stays whole. The flag is only ever set here, so one flag can
  // gather the result of many calls.
  if (text.size() <= bytes) return std::string(text);
  cut = true;
  return CutToFit(text, bytes);
}

// Text fields are ignored here, so a new number field needs a case here as well as the right
// answer from IsNumberField.
void SetNumberField(Speaker& speaker, Field field, int value) {
  switch (field) {
    case Field::Side: speaker.side = value; break;
    case Field::Red: speaker.red = value; break;
    case Field::Green: speaker.green = value; break;
    case Field::Blue: speaker.blue = value; break;
    case Field::Flip: speaker.flip = value; break;
    default: break;
  }
}

bool IsNumberField(Field field) {
  return field != Field::Key && field != Field::DisplayName && field != Field::Face;
}

// An unreadable file and an empty one can both give an empty string; readable tells them apart.
std::string ReadScenario(const char* path, bool& readable) {
  std::vector<std::uint8_t> bytes;
  readable = Graphic::ReadFileToMemory(path, bytes) >= 0;
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

bool ParseNumber(std::string_view token, int& value) {
  std::size_t position = 0;
  bool negative = false;
  if (position < token.size() && (token[position] == '-' || token[position] == '+'))
    negative = token[position++] == '-';
  const std::size_t digits = position;
  long long magnitude = 0;
  while (position < token.size() && token[position] >= '0' && token[position] <= '9') {
    // Growth stops once the int range is passed, which keeps long digit runs from overflowing:
    // 99999999999 stays at 9999999999 after ten digits, the last digit is only skipped, and the
    // result is clamped to 2147483647.
    if (magnitude <= std::numeric_limits<int>::max()) magnitude = magnitude * 10 + (token[position] - '0');
    ++position;
  }
  // A lone sign fails here with value untouched, while "12ab" passes as 12.
  if (position == digits) return false;
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  else if (signedValue < std::numeric_limits<int>::min()) value = std::numeric_limits<int>::min();
  else value = static_cast<int>(signedValue);
  return true;
}

int NumberOrZero(std::string_view token) {
  int value = 0;
  return ParseNumber(token, value) ? value : 0;
}

std::vector<Speaker> ParseSpeakerTable(std::string_view bytes, const char* fileName) {
  // The full table exists from the start, so records after an early stop keep their defaults and
  // the size is the same for any input.
  std::vector<Speaker> speakers(kSpeakerCount);
  const std::vector<std::string> tokens = Tokenize(bytes);
  std::size_t next = 0;
  bool cut = false;
  bool badSide = false;
  bool badFace = false;
  for (int record = 0; record < kSpeakerCount; ++record) {
    Speaker& speaker = speakers[static_cast<std::size_t>(record)];
    for (int index = 0; index < kFieldCount; ++index) {
      const auto field = static_cast<Field>(index);
      if (next >= tokens.size()) {
        // The file may end between records; inside one it is damaged.
        if (index != 0)
          Log::Error(kIniPlace, "%s: record %d ends at its %s", fileName, record + 1, kFieldNames[index]);
        goto done;
      }
      const std::string& token = tokens[next++];
      if (IsNumberField(field)) {
        int value = 0;
        // Tokens carry no record marks, so reading cannot resume after a mismatch. A display name
        // written as two words shifts the rest: its second word becomes the face, the face lands
        // on red, and the table ends there.
        if (!ParseNumber(token, value)) {
          Log::Error(kIniPlace, "%s: record %d has no number for its %s", fileName, record + 1, kFieldNames[index]);
          goto done;
        }
        SetNumberField(speaker, field, value);
      } else if (field == Field::Key) {
        speaker.key = Fit(token, kKeyBytes, cut);
      } else if (field == Field::DisplayName) {
        speaker.displayName = Fit(token, kDisplayNameBytes, cut);
      } else {
        speaker.face = Fit(token, kFaceBytes, cut);
      }
    }
    if (speaker.side != 0 && speaker.side != 1) {
      badSide = true;
      speaker.side = 0;
    }
    if (speaker.face != kDummyFace && !IsPlainFaceName(speaker.face)) {
      badFace = true;
      speaker.face = kDummyFace;
    }
  }
// Early stops arrive here too. Each kind of problem is logged once per table, however many records
// had it.
done:
  if (cut) Log::Error(kIniPlace, "%s: texts longer than their fields were cut", fileName);
  if (badSide) Log::Error(kIniPlace, "%s: a side other than 0 or 1 reads as 0", fileName);
  if (badFace) Log::Error(kIniPlace, "%s: a face name that is no plain file name reads as dummy", fileName);
  return speakers;
}

std::vector<std::string> ParseSection(std::string_view bytes, std::string_view label, const char* fileName,
                                      bool& found) {
  std::vector<std::string> section;
  const std::vector<std::string> tokens = Tokenize(bytes);
  found = false;
  std::size_t index = 0;
  while (index < tokens.size() && tokens[index] != label) ++index;
  // The label must equal a whole token, and its first occurrence counts. A label that is the last
  // token is still found, with an empty section.
  if (index == tokens.size()) return section;
  found = true;
  bool cut = false;
  for (++index; index < tokens.size() && section.size() < static_cast<std::size_t>(kMaxTokens); ++index) {
    section.push_back(Fit(tokens[index], kTokenBytes, cut));
    // The end mark is kept because the driver closes at once a talk whose first token is "@end".
    // Without one, the section runs on through later labels up to the token limit.
    if (section.back() == "@end") break;
  }
  if (cut) Log::Error(kLoadPlace, "%s: tokens longer than %zu bytes were cut", fileName, kTokenBytes);
  return section;
}

void LoadTalkIni() {
  std::vector<std::uint8_t> bytes;
  if (Graphic::ReadFileToMemory(kTalkIniPath, bytes) < 0) {  // logged by the reader
    // A failed read still leaves a table of full size.
    State().talk.speakers = std::vector<Speaker>(kSpeakerCount);
    return;
  }
  State().talk.speakers =
      ParseSpeakerTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kTalkIniPath);
}

namespace {

// What a new talk starts from; the flags, the stop entries and the faces too.
void ResetForNewTalk(std::vector<std::string> tokens) {
  TalkState& talk = State().talk;
  talk.tokens = std::move(tokens);
  talk.textColor = {255, 255, 255};
  talk.tokenIndex = 0;
  talk.revealPosition = 0;
  talk.currentLine = 0;
  talk.column = 0;
  talk.firstVisibleLine = 0;
  talk.previousFirstVisibleLine = 0;
  talk.waitCounter = 0;
  for (FaceSlot& slot : talk.faces) {
    slot.state = FaceState::FadeOut;
    slot.shown = false;
    slot.alpha = 0;
    slot.flip = false;
    slot.pendingFlip = false;
    slot.done = false;
  }
  talk.speakingSide = 0;
  // The driver reveals a character when its counter divides by this, so 1 means one each frame.
  talk.textSpeed = 1;
  talk.effectValue = 11;
  talk.speakerLine.clear();
  talk.pageText.clear();
  talk.displayText.clear();
  talk.measuredPage.clear();
  talk.measuredDisplayText.clear();
  talk.characterCount = 0;
  talk.stopValues.fill(0);
  talk.stopWaiting.fill(false);
  talk.flags.fill(0);
  // The driver holds its state machine while this is false, so a new talk must start with it true.
  talk.facesSettled = true;
  talk.badIndexLogged = false;
  talk.badSideLogged = false;
}

}  // namespace

bool TalkLoad(int id) {
  const std::string label = LabelFor(id);
  if (label.empty()) return false;
  const char* path = State().player.kind == PlayerKind::Second ? kKind1ScenarioPath : kScenarioPath;
  bool readable = false;
  const std::string bytes = ReadScenario(path, readable);
  if (!readable) return false;  // logged by the reader
  bool found = false;
  std::vector<std::string> section = ParseSection(bytes, label, path, found);
  if (!found) {
    // "TalkLoadError:%sがありません"
    static const std::string format = ShiftJisFromUtf8("TalkLoadError:%sがありません");
    // The label is spliced in by hand and the finished text logged through "%s", so a percent sign
    // in a label is not read as a format. The search is sound on Shift-JIS bytes, since "%" cannot
    // be the second byte of a character.
    const std::size_t at = format.find("%s");
    Log::Info(kLoadPlace, "%s", (format.substr(0, at) + label + format.substr(at + 2)).c_str());
    return false;
  }
  ResetForNewTalk(std::move(section));
  return true;
}

}  // namespace YMB::Talk
