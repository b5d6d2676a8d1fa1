#pragma once
// The talk files. The speaker table "data/common/scenario/talk.ini" is read
// once at start-up; a talk's section is loaded from the scenario text when the
// talk starts. Both are whitespace-separated tokens of Shift-JIS bytes, read
// through the data-file layer (so they may come from an archive).
//
// talk.ini: up to 1000 records of eight tokens each, in file order:
//   key  side  display-name  face  red  green  blue  flip
// side 0 puts the face on the left, 1 on the right; face names
// "data/common/graphic/talk/<face>.bmp", "dummy" none; red, green, blue colour
// the text's outline; a non-zero flip mirrors the face. Reading stops at the
// file's end or at a number field that holds no number.
//
// Scenario ("talk.txt", or "talk_ombrea.txt" for player kind 1): a section
// starts after its label token (TalkIds.h) and runs to "@end" or 1000 tokens.
//
// Field sizes in bytes, longer texts cut at a character boundary and logged:
// key 51, display name 49, face 257, token 511.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/TalkState.h"

namespace YMB::Talk {

inline constexpr char kTalkIniPath[] = "data/common/scenario/talk.ini";
inline constexpr char kScenarioPath[] = "data/common/scenario/talk.txt";
inline constexpr char kKind1ScenarioPath[] = "data/common/scenario/talk_ombrea.txt";

inline constexpr std::size_t kKeyBytes = 51;
inline constexpr std::size_t kDisplayNameBytes = 49;
inline constexpr std::size_t kFaceBytes = 257;
inline constexpr std::size_t kTokenBytes = 511;

// A decimal number at the start of token (optional sign, at least one digit),
// clamped to the int range; false when the token starts with none.
bool ParseNumber(std::string_view token, int& value);
// ParseNumber's value, or 0 when there is none.
int NumberOrZero(std::string_view token);

// The 1000 records read from a talk.ini's bytes; what it cannot hold is logged
// under the file's name.
std::vector<Speaker> ParseSpeakerTable(std::string_view bytes, const char* fileName);
// The tokens of the section after label: up to and including "@end", at most
// 1000; found is false when the label does not occur.
std::vector<std::string> ParseSection(std::string_view bytes, std::string_view label, const char* fileName,
                                      bool& found);

// Fills the speaker table of the game state from talk.ini.
void LoadTalkIni();
// Loads the section of a talk id and resets the talk for it; false (logged)
// when the id has no label, the file cannot be read or the label is missing.
bool TalkLoad(int id);

}  // namespace YMB::Talk
