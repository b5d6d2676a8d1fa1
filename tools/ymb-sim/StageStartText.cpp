/*
 * Turns a StageStart into one line of NAME=VALUE words and reads such a line back with strict
 * checks. The writer prints the fields in a fixed order; the reader splits on whitespace, looks
 * each name up in a table of range-checking readers, and accepts the fields in any order. Values
 * go into a local record that reaches the caller after each field has been seen once and found
 * good. A new field therefore needs an entry in both functions, and its text must contain no
 * space.
 */
#include "StageStartText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace YMB::Sim {
namespace {

constexpr const char* kLeadingWord = "stage-start";
constexpr int kMaxStage = 999;
constexpr int kLastKind = 2;
// Bits 0 to 15 of the mask carry meaning; bit 11 is always clear.
constexpr long long kProgressLimit = 0xFFFF;
constexpr int kUnusedProgressBit = 1 << 11;
constexpr int kClearedBits = 0xF;
constexpr int kMaxLivesOrTanks = 9;
constexpr double kFullEnergy = 28.0;
constexpr long long kButtonWordLimit = (1LL << 24) - 1;
constexpr int kMaxRecords = 17;
constexpr int kLastScanCode = 255;
constexpr long long kWordLimit = 0xFFFFFFFFLL;
// Any count a run can reach (a run may go on past its input).
constexpr long long kMaxInputFrames = 1LL << 62;

// The number must fill the whole text: from_chars skips no leading spaces and takes no plus sign,
// and the `stop == end` test turns away "12x". A number too large for long long fails through the
// error code rather than wrapping. `value` may be changed even when the result is false.
bool ParseWhole(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end && !text.empty() && value >= low && value <= high;
}

// The general format also takes exponents, so "2.8e1" reads as 28, and it accepts "inf" and "nan",
// which the finite test rejects.
bool ParseEnergy(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return failure == std::errc() && stop == end && !text.empty() && std::isfinite(value) && value >= 0.0 &&
         value <= kFullEnergy;
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one. Callers rely on
// this: a doubled or trailing comma changes the count or leaves an empty part that the number
// readers refuse.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Shortest exact text of an energy: 17 significant digits read back to the
// same double.
std::string EnergyText(double value) {
  char text[40];
  // 0.1 prints as 0.10000000000000001, while 28 prints simply as 28.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

std::string StageStartText(const StageStart& start) {
  std::ostringstream text;
  text << "stage=" << start.stage << " kind=" << start.kind << " progress=" << start.progress
       << " prologue=" << start.prologue << " cleared=" << start.cleared << " lives=" << start.lives
       << " tanks=" << start.tanks << " energies=";
  for (std::size_t weapon = 0; weapon < start.energies.size(); ++weapon)
    text << (weapon == 0 ? "" : ",") << EnergyText(start.energies[weapon]);
  text << " kit_random=" << start.kitSeed << ':' << start.kitDraws << " rand=" << start.randState
       << " clock=" << start.clockMs << " cadence=" << start.cadence << " buttons=" << start.buttons << " keys=";
  for (std::size_t button = 0; button < start.keys.size(); ++button)
    text << (button == 0 ? "" : ",") << start.keys[button];
  text << " records=" << start.records << " input=" << start.input << " playback=" << start.playback;
  return text.str();
}

// On failure `start` keeps its old contents, even when some fields were already read.
bool ParseStageStart(const std::string& text, StageStart& start, std::string& error) {
  StageStart read;
  // Each field's reader: false when the value is bad, with `expected` saying
  // what it takes.
  struct Field {
    const char* expected;
    std::function<bool(const std::string&)> read;
  };
  // Builds a reader bound to one int field and its inclusive limits. The field is held by
  // reference, so it must outlive the reader; `read` is declared before the table for that reason.
  // The range check comes before the cast, which keeps the narrowing exact as long as the limits
  // fit an int.
  const auto integer = [](int& into, long long low, long long high) {
    return [&into, low, high](const std::string& value) {
      long long number = 0;
      if (!ParseWhole(value, low, high, number)) return false;
      into = static_cast<int>(number);
      return true;
    };
  };
  // The same for unsigned 32-bit fields, whose upper half, up to 4294967295, would not fit the int
  // reader.
  const auto word = [](std::uint32_t& into) {
    return [&into](const std::string& value) {
      long long number = 0;
      if (!ParseWhole(value, 0, kWordLimit, number)) return false;
      into = static_cast<std::uint32_t>(number);
      return true;
    };
  };
  const std::map<std::string, Field> fields = {
      {"stage", {"0 to 999", integer(read.stage, 0, kMaxStage)}},
      {"kind", {"0, 1 or 2", integer(read.kind, 0, kLastKind)}},
      {"progress",
       {"a mask of 0 to 65535 with bit 11 clear",
        [&](const std::string& value) {
          // The range reader runs first because it stores the value that the bit test then looks
          // at: 2048 is in range but is refused for bit 11, while 4096 passes.
          return integer(read.progress, 0, kProgressLimit)(value) && (read.progress & kUnusedProgressBit) == 0;
        }}},
      {"prologue", {"0 or 1", integer(read.prologue, 0, 1)}},
      {"cleared", {"a mask of 0 to 15", integer(read.cleared, 0, kClearedBits)}},
      {"lives", {"0 to 9", integer(read.lives, 0, kMaxLivesOrTanks)}},
      {"tanks", {"0 to 9", integer(read.tanks, 0, kMaxLivesOrTanks)}},
      {"energies",
       {"twelve energies from 0 to 28, comma-separated",
        [&](const std::string& value) {
          const std::vector<std::string> parts = Split(value, ',');
          // The count is checked before the loop, so the index stays inside the fixed array.
          if (parts.size() != read.energies.size()) return false;
          for (std::size_t weapon = 0; weapon < parts.size(); ++weapon)
            if (!ParseEnergy(parts[weapon], read.energies[weapon])) return false;
          return true;
        }}},
      {"kit_random",
       {"SEED:DRAWS, a 32-bit seed and at most 1073741824 draws",
        [&](const std::string& value) {
          const std::vector<std::string> parts = Split(value, ':');
          long long draws = 0;
          // Both halves must be present: "7:120" is seed 7 with 120 draws, while "7" alone splits
          // into one part and is refused.
          if (parts.size() != 2 || !word(read.kitSeed)(parts[0]) ||
              !ParseWhole(parts[1], 0, static_cast<long long>(kMaxStageStartDraws), draws))
            return false;
          read.kitDraws = static_cast<std::uint64_t>(draws);
          return true;
        }}},
      {"rand", {"a 32-bit state", word(read.randState)}},
      {"clock", {"a 32-bit count of ms", word(read.clockMs)}},
      {"cadence", {"0, 1 or 2", integer(read.cadence, 0, 2)}},
      {"buttons",
       {"a button word, 0 to 16777215",
        [&](const std::string& value) {
          long long number = 0;
          if (!ParseWhole(value, 0, kButtonWordLimit, number)) return false;
          read.buttons = static_cast<std::uint32_t>(number);
          return true;
        }}},
      {"keys",
       {"twelve scan codes from 0 to 255, comma-separated",
        [&](const std::string& value) {
          const std::vector<std::string> parts = Split(value, ',');
          if (parts.size() != read.keys.size()) return false;
          for (std::size_t button = 0; button < parts.size(); ++button)
            if (!integer(read.keys[button], 0, kLastScanCode)(parts[button])) return false;
          return true;
        }}},
      {"records", {"0 to 17", integer(read.records, 0, kMaxRecords)}},
      {"input",
       {"a count of frames",
        [&](const std::string& value) { return ParseWhole(value, 0, kMaxInputFrames, read.input); }}},
      {"playback", {"0 or 1", integer(read.playback, 0, 1)}},
  };

  std::istringstream words(text);
  std::map<std::string, bool> seen;
  bool first = true;
  for (std::string item; words >> item; first = false) {
    // The leading word is skipped in first place alone; further on it has no '=' and is refused as
    // an unknown field.
    if (first && item == kLeadingWord) continue;
    const std::size_t equals = item.find('=');
    // Without an '=' the whole item becomes the name, so a bare "stage" is found in the table. The
    // separate npos test below is what refuses it.
    const std::string name = item.substr(0, equals);
    const auto field = fields.find(name);
    if (equals == std::string::npos || field == fields.end())
      return error = "\"" + item + "\" is no field (NAME=VALUE)", false;
    // Looking a name up in `seen` inserts it as false, so a first occurrence passes and a second
    // is reported. The comma expression in these returns sets the reason and then yields false.
    if (seen[name]) return error = name + " given twice", false;
    seen[name] = true;
    // The value is everything after the first '='; "stage=" passes an empty text, which the number
    // reader rejects.
    if (!field->second.read(item.substr(equals + 1)))
      return error = name + " takes " + field->second.expected, false;
  }
  // The table is sorted by name, so the first gap in alphabetical order is the one reported: an
  // empty text gives "buttons is missing".
  for (const auto& [name, field] : fields)
    if (!seen[name]) return error = name + " is missing", false;
  start = read;
  return true;
}

}  // namespace YMB::Sim
