/*
 * Fills a stage's capsule table from text. load reads the whole file into memory and passes it to
 * parse, which walks it token by token and stores the values in order; getRecord then hands out
 * copies. Both load and parse clear the table first, so nothing of an earlier stage remains after
 * a failure or a short file.
 */
#include "world/map/CapselTable.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/FileHelpers.h"
#include "app/Log.h"
#include "archive/DataFile.h"

namespace YMB {
namespace {

constexpr const char* kLoadPlace = "Capsel::Load";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next whitespace-separated token at or after `at`, empty at the end.
std::string_view NextToken(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !IsSpace(text[at])) ++at;
  return text.substr(start, at - start);
}

// A whole decimal int32 with an optional sign.
bool ParseWholeInt32(std::string_view token, std::int32_t& value) {
  std::size_t at = 0;
  bool negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) negative = token[at++] == '-';
  if (at == token.size()) return false;
  std::int64_t magnitude = 0;
  for (; at < token.size(); ++at) {
    if (token[at] < '0' || token[at] > '9') return false;
    magnitude = magnitude * 10 + (token[at] - '0');
    // Checked at each digit, so the 64-bit sum cannot overflow on a long token. One above
    // INT32_MAX is let through here because -2147483648 is valid; the check after the loop refuses
    // it without a minus sign.
    if (magnitude > std::int64_t{INT32_MAX} + 1) return false;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

}  // namespace

int CapselTable::load(int stageNumber) {
  records_ = {};
  char name[64];
  std::snprintf(name, sizeof name, "stage/capsel%03d.ini", stageNumber);
  const std::string path = System::DataPath(name);
  const std::int64_t size = DataFile::Size(path.c_str());
  if (size < 0) return -1;
  const DataFile::Handle handle = DataFile::Open(path.c_str(), 0);
  if (handle == 0) return -1;
  std::vector<char> text(static_cast<std::size_t>(size));
  const std::size_t got = text.empty() ? 0 : DataFile::ReadFully(text.data(), text.size(), handle);
  DataFile::Close(handle);
  // Passes the count actually read, so a short read does not parse the buffer's unused end.
  parse(text.data(), got);
  return 0;
}

void CapselTable::parse(const char* text, std::size_t size) {
  records_ = {};
  const std::string_view view(text, size);
  std::size_t at = 0;
  int field = 0;
  constexpr int kFieldTotal = kRecordCount * kFieldCount;
  for (std::string_view token = NextToken(view, at); !token.empty() && field < kFieldTotal;
       token = NextToken(view, at)) {
    // The value is whatever token follows, even another "=": in "= = 5" the second "=" is the
    // value, fails as a number and leaves 0, and the 5 is skipped.
    if (token != "=") continue;
    const std::string_view valueToken = NextToken(view, at);
    if (valueToken.empty()) break;
    std::int32_t value = 0;
    if (ParseWholeInt32(valueToken, value)) {
      // Fields are numbered straight through: field 7 is record 1, field 2.
      records_[static_cast<std::size_t>(field / kFieldCount)][static_cast<std::size_t>(field % kFieldCount)] = value;
    } else {
      Log::Info(kLoadPlace, "capsule record %d field %d: \"%s\" is not a whole number; 0 kept", field / kFieldCount,
                field % kFieldCount, std::string(valueToken).c_str());
    }
    ++field;
  }
}

int CapselTable::getRecord(int index, Record* out) const {
  if (out == nullptr || index < 0 || index >= kRecordCount) return -1;
  *out = records_[static_cast<std::size_t>(index)];
  return 0;
}

}  // namespace YMB
