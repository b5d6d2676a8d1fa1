#pragma once
// The capsule table of a stage: 40 teleport records of five ints, read from the
// text file "stage/capsel%03d.ini" (through System::DataPath, so "data/" first).
//
// The file is whitespace-separated tokens. A token that is exactly "=" takes
// the token after it as the next field (record 0 fields 0..4, record 1, ...);
// every other token is ignored, so "key = value" lines are the usual form and
// "=1" written together is skipped. A value that is not a whole decimal int32
// leaves its field 0 (with a warning naming it) and still uses up the field.
// Values past the 200th are ignored.

#include <array>
#include <cstddef>
#include <cstdint>

namespace YMB {

class CapselTable {
 public:
  static constexpr int kRecordCount = 40;
  static constexpr int kFieldCount = 5;
  using Record = std::array<std::int32_t, kFieldCount>;

  // Reads the file of a stage into the table: 0, or -1 when the file cannot be
  // opened (the table is then all zero).
  int load(int stageNumber);
  // Fills the table from file text (exactly `size` bytes, no terminator).
  void parse(const char* text, std::size_t size);

  // Copies record `index` (0..39) into out and returns 0; -1 for any other
  // index or no out record, out unchanged.
  int getRecord(int index, Record* out) const;

 private:
  std::array<Record, kRecordCount> records_{};
};

}  // namespace YMB
