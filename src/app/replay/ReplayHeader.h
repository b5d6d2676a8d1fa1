#pragma once
// The replay working file "replay.cache" and, compressed, every ".rpy" file.
// All integers are 32-bit little-endian, floats IEEE little-endian.
//
//   offset  size      field
//        0     4      version code: major x 10000 + minor x 100 + letter index
//        4     4      number of frames
//        8     8      name: 8 characters, no terminator
//       16     4      date of saving: year x 100000 + month x 1000 + day x 10
//       20     4      time of day of saving in seconds
//       24     4      play time in ms (the elapsed time of the last frame)
//       28     4      stage count
//       32     4      player kind (0, 1 or 2)
//       36     17x108 stage records 0..16, taken when stage m begins:
//                       +0 frame counter, +4 seed (the ms timer), +8 progress
//                       mask, +12 energies of weapons 1..11 (11 x 64-bit
//                       float), +100 lives, +104 life tanks
//     1872     12 x n frame records: +0 button word (button i: bits 2i and
//                       2i+1, FREE 00, PUSH 01, HOLD 11, PULL 10), +4 elapsed
//                       ms since stage record 0's seed, +8 measured frame
//                       rate (float)

#include <array>
#include <cstddef>
#include <cstdint>

namespace YMB::Replay {

inline constexpr int kStageRecordCount = 17;
inline constexpr std::size_t kStageRecordSize = 108;
inline constexpr std::size_t kHeaderSize = 36 + kStageRecordCount * kStageRecordSize;  // 1872
inline constexpr std::size_t kFrameRecordSize = 12;
inline constexpr int kNameLength = 8;

struct StageRecord {
  int frameIndex = 0;
  std::uint32_t seed = 0;
  int progress = 0;
  std::array<double, 11> energies{28.0, 28.0, 28.0, 28.0, 28.0, 28.0, 28.0, 28.0, 28.0, 28.0, 28.0};
  int lives = 2;
  int lifeTanks = 0;
};

struct Header {
  int versionCode = 0;
  int frames = 0;
  std::array<char, kNameLength> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  int date = 0;
  int timeOfDay = 0;
  int playTimeMs = 0;
  int stageCount = 0;
  int playerKind = 0;
  std::array<StageRecord, kStageRecordCount> stages{};
};

using HeaderBytes = std::array<std::uint8_t, kHeaderSize>;

HeaderBytes EncodeHeader(const Header& header);
// False when the values cannot belong to a replay: a player kind outside 0..2,
// a negative frame count, or a stage count outside 0..17.
bool DecodeHeader(const std::uint8_t* bytes, Header& header);

struct FrameRecord {
  std::uint32_t buttons = 0;
  std::uint32_t elapsedMs = 0;
  float fps = 0.0f;
};

std::array<std::uint8_t, kFrameRecordSize> EncodeFrame(const FrameRecord& frame);
FrameRecord DecodeFrame(const std::uint8_t* bytes);

// The button word of twelve button states and back.
std::uint32_t ButtonWord(const int* states12);
void ButtonStates(std::uint32_t word, int* states12);

}  // namespace YMB::Replay
