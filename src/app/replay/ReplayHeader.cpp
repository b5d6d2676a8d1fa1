/*
 * Converts headers and frame records to and from their fixed byte layout, independently of the
 * machine's own byte order. Writer and Reader are matching cursors that advance with each value,
 * so each encoder and its decoder must handle the fields in the same order. Neither cursor checks
 * bounds: the caller must supply 1872 bytes for a header and 12 for a frame. Button states are
 * packed separately into the word that a frame record carries.
 */
#include "app/replay/ReplayHeader.h"

#include <cstring>

namespace YMB::Replay {

namespace {

constexpr int kButtonCount = 12;
// HOLD and PULL do not equal their two-bit codes in the button word, which are 3 and 2, so both
// directions need a translation.
enum : int { kFree = 0, kPush = 1, kHold = 2, kPull = 3 };

class Writer {
 public:
  explicit Writer(std::uint8_t* out) : out_(out) {}
  void u32(std::uint32_t value) {
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) *out_++ = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void i32(int value) { u32(static_cast<std::uint32_t>(value)); }
  void f32(float value) {
    std::uint32_t bits;
    // Copying the bytes keeps the exact bit pattern; a cast would convert the number instead.
    std::memcpy(&bits, &value, 4);
    u32(bits);
  }
  void f64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    u32(static_cast<std::uint32_t>(bits));
    u32(static_cast<std::uint32_t>(bits >> 32));
  }
  void bytes(const char* data, std::size_t size) {
    std::memcpy(out_, data, size);
    out_ += size;
  }

 private:
  std::uint8_t* out_;
};

class Reader {
 public:
  explicit Reader(const std::uint8_t* in) : in_(in) {}
  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(*in_++) << (8 * i);
    return value;
  }
  int i32() { return static_cast<int>(u32()); }
  float f32() {
    const std::uint32_t bits = u32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
  }
  double f64() {
    // The low half is read in its own statement because C++ does not fix which operand of | is
    // evaluated first.
    const std::uint64_t low = u32();
    const std::uint64_t bits = low | static_cast<std::uint64_t>(u32()) << 32;
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
  }
  void bytes(char* data, std::size_t size) {
    std::memcpy(data, in_, size);
    in_ += size;
  }

 private:
  const std::uint8_t* in_;
};

}  // namespace

HeaderBytes EncodeHeader(const Header& header) {
  HeaderBytes bytes{};
  Writer out(bytes.data());
  out.i32(header.versionCode);
  out.i32(header.frames);
  out.bytes(header.name.data(), kNameLength);
  out.i32(header.date);
  out.i32(header.timeOfDay);
  out.i32(header.playTimeMs);
  out.i32(header.stageCount);
  out.i32(header.playerKind);
  for (const StageRecord& stage : header.stages) {
    out.i32(stage.frameIndex);
    out.u32(stage.seed);
    out.i32(stage.progress);
    for (double energy : stage.energies) out.f64(energy);
    out.i32(stage.lives);
    out.i32(stage.lifeTanks);
  }
  return bytes;
}

bool DecodeHeader(const std::uint8_t* bytes, Header& header) {
  Reader in(bytes);
  // Fields are read into a local header, so a refused one leaves the caller's object unchanged.
  Header read;
  read.versionCode = in.i32();
  read.frames = in.i32();
  in.bytes(read.name.data(), kNameLength);
  read.date = in.i32();
  read.timeOfDay = in.i32();
  read.playTimeMs = in.i32();
  read.stageCount = in.i32();
  read.playerKind = in.i32();
  for (StageRecord& stage : read.stages) {
    stage.frameIndex = in.i32();
    stage.seed = in.u32();
    stage.progress = in.i32();
    for (double& energy : stage.energies) energy = in.f64();
    stage.lives = in.i32();
    stage.lifeTanks = in.i32();
  }
  if (read.playerKind < 0 || read.playerKind > 2 || read.frames < 0 || read.stageCount < 0 ||
      read.stageCount > kStageRecordCount)
    return false;
  header = read;
  return true;
}

std::array<std::uint8_t, kFrameRecordSize> EncodeFrame(const FrameRecord& frame) {
  std::array<std::uint8_t, kFrameRecordSize> bytes{};
  Writer out(bytes.data());
  out.u32(frame.buttons);
  out.u32(frame.elapsedMs);
  out.f32(frame.fps);
  return bytes;
}

FrameRecord DecodeFrame(const std::uint8_t* bytes) {
  Reader in(bytes);
  FrameRecord frame;
  frame.buttons = in.u32();
  frame.elapsedMs = in.u32();
  frame.fps = in.f32();
  return frame;
}

// Each button sets its low bit for PUSH or HOLD and its high bit for HOLD or PULL; other states
// leave 00. Button 0 on HOLD and button 1 on PUSH give 3 + 4 = 7.
std::uint32_t ButtonWord(const int* states12) {
  std::uint32_t word = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    const int state = states12[i];
    if (state == kPush || state == kHold) word |= 1u << (2 * i);
    if (state == kHold || state == kPull) word |= 1u << (2 * i + 1);
  }
  return word;
}

void ButtonStates(std::uint32_t word, int* states12) {
  static constexpr int kStates[4] = {kFree, kPush, kPull, kHold};  // by the two bits, low first
  // The shift binds tighter than the mask. For the word 7, button 0 reads 3, HOLD, and button 1
  // reads 1, PUSH; the top eight bits are ignored.
  for (int i = 0; i < kButtonCount; ++i) states12[i] = kStates[word >> (2 * i) & 3];
}

}  // namespace YMB::Replay
