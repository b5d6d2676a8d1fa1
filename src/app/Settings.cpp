#include "app/Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/FileReplace.h"
#include "app/Log.h"
#include "app/state/GameState.h"
#include "platform/KitTypes.h"

namespace YMB::System {
namespace {

constexpr std::size_t kNameOffset = 128;
constexpr std::size_t kNameLength = 8;
// The window scales the game offers; anything else in the file is not ours.
constexpr int kKnownWindowScales[] = {50, 100, 125, 160, 200, 250, 320, 500};

class Writer {
 public:
  explicit Writer(std::array<std::uint8_t, kConfigFileSize>& bytes) : bytes_(bytes) {}
  void put(int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_[offset_++] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  void putVolume(float volume) { put(static_cast<int>((static_cast<double>(volume) + 0.005) * 100.0)); }

 private:
  std::array<std::uint8_t, kConfigFileSize>& bytes_;
  std::size_t offset_ = 0;
};

// Reads fields in file order; a field past the end of a short file is left as
// it is and marks the read incomplete. Each field refused for its range is
// named in `rejected`.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size, std::vector<RejectedField>* rejected)
      : data_(data), size_(size), rejected_(rejected) {}
  bool complete() const { return complete_; }
  bool valid() const { return valid_; }

  // Takes a field over when accept(value) holds; otherwise keeps the default.
  template <class Accept>
  void take(const std::string& name, int& field, Accept accept) {
    int value = 0;
    if (!next(value)) return;
    if (accept(value)) {
      field = value;
      return;
    }
    valid_ = false;
    if (rejected_ != nullptr) rejected_->push_back(RejectedField{name, value});
  }
  void takeSwitch(const std::string& name, int& field) {
    take(name, field, [](int value) { return value == 0 || value == 1; });
  }
  void takeVolume(const std::string& name, float& field) {
    int percent = -1;
    take(name, percent, [](int value) { return value >= 0 && value <= 100; });
    if (percent >= 0) field = static_cast<float>(percent) / 100.0f;
  }

 private:
  bool next(int& value) {
    if (offset_ + 4 > size_) {
      complete_ = false;
      return false;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(data_[offset_ + i]) << (8 * i);
    offset_ += 4;
    value = static_cast<int>(bits);
    return true;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::vector<RejectedField>* rejected_;
  std::size_t offset_ = 0;
  bool complete_ = true;
  bool valid_ = true;
};

bool IsScanCode(int value) { return value >= 0 && value <= 255; }
// A pad binding is one of the pad's buttons, as the key configuration takes
// them: a single bit from KIT_PAD_1 to KIT_PAD_12 (the bits below are the
// fixed directions).
bool IsPadMask(int value) {
  return value >= KIT_PAD_1 && value <= KIT_PAD_12 && (value & (value - 1)) == 0;
}

}  // namespace


std::array<std::uint8_t, kConfigFileSize> EncodeConfig(const Settings& values) {
  std::array<std::uint8_t, kConfigFileSize> bytes{};
  Writer out(bytes);
  out.put(values.fullScreen);
  out.put(values.pacingMode);
  out.put(values.directInput);
  out.put(values.backgroundRun);
  out.put(values.colour16);
  out.put(values.resizableWindow);
  out.put(values.fpsDisplay);
  out.putVolume(values.musicVolume);
  out.putVolume(values.soundVolume);
  out.putVolume(values.voiceVolume);
  out.put(values.windowScale);
  out.put(values.drawFrequency);
  for (int code : values.keyCodes) out.put(code);
  for (int mask : values.padMasks) out.put(mask);
  std::memcpy(&bytes[kNameOffset], values.replayName.data(), std::min(values.replayName.size(), kNameLength));
  bytes[kNameOffset + kNameLength] = 0;
  return bytes;
}

bool DecodeConfig(const std::uint8_t* data, std::size_t size, Settings& values,
                  std::vector<RejectedField>* rejected) {
  Reader in(data, size, rejected);
  in.takeSwitch("full screen", values.fullScreen);
  in.take("pacing mode", values.pacingMode, [](int value) { return value == 1 || value == 2; });
  in.takeSwitch("DirectInput", values.directInput);
  in.takeSwitch("background run", values.backgroundRun);
  in.takeSwitch("16-bit colour", values.colour16);
  in.takeSwitch("resizable window", values.resizableWindow);
  in.takeSwitch("frame-rate display", values.fpsDisplay);
  in.takeVolume("music volume", values.musicVolume);
  in.takeVolume("sound-effect volume", values.soundVolume);
  in.takeVolume("voice volume", values.voiceVolume);
  in.take("window scale", values.windowScale, [](int value) {
    return std::find(std::begin(kKnownWindowScales), std::end(kKnownWindowScales), value) !=
           std::end(kKnownWindowScales);
  });
  in.take("draw frequency", values.drawFrequency, [](int value) { return value >= 0 && value <= 2; });
  for (std::size_t i = 0; i < values.keyCodes.size(); ++i)
    in.take("key code " + std::to_string(i + 1), values.keyCodes[i], IsScanCode);
  for (std::size_t i = 0; i < values.padMasks.size(); ++i)
    in.take("pad mask " + std::to_string(i + 1), values.padMasks[i], IsPadMask);
  if (size >= kNameOffset + kNameLength + 1) {
    const char* name = reinterpret_cast<const char*>(data + kNameOffset);
    if (strnlen(name, kNameLength + 1) == kNameLength) values.replayName.assign(name, kNameLength);
  }
  return in.complete() && in.valid() && size == kConfigFileSize;
}

void LoadConfig(std::vector<std::string>* findings) {
  std::FILE* file = std::fopen(kConfigFile, "rb");
  if (file == nullptr) {
    SaveConfig();
    return;
  }
  // One byte more than the layout tells a longer file from a whole one.
  std::vector<std::uint8_t> bytes(kConfigFileSize + 1);
  const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  // Fields present and in range are kept; a missing or out-of-range field gets
  // its default; a name of another length leaves ours.
  Settings& settings = State().shell.settings;
  Settings loaded;
  loaded.replayName = settings.replayName;
  std::vector<RejectedField> rejected;
  const bool whole = DecodeConfig(bytes.data(), size, loaded, &rejected);
  settings = loaded;
  if (whole) return;
  const auto tell = [findings](const std::string& message) {
    // As Log::Info words a message whose format ends in a newline.
    const std::string line = Log::FormatLine("INFO ", "System::LoadConfig", message + "\n\n");
    if (findings != nullptr)
      findings->push_back(line);
    else
      Log::Output(line);
  };
  if (size != kConfigFileSize)
    tell(std::string(kConfigFile) + " is " + (size < kConfigFileSize ? "shorter" : "longer") + " than " +
         std::to_string(kConfigFileSize) + " bytes: the settings it holds are kept, the others reset");
  for (const RejectedField& field : rejected)
    tell(std::string(kConfigFile) + ": " + field.name + " " + std::to_string(field.value) +
         " is out of range: its default is used");
  SaveConfig();
}

bool SaveConfig() {
  const auto bytes = EncodeConfig(State().shell.settings);
  if (WriteFileReplacing(kConfigFile, [&](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      }))
    return true;
  Log::Error("System::SaveConfig", "%s could not be written\n", kConfigFile);
  return false;
}

}  // namespace YMB::System
