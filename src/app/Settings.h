#pragma once
// The game's persistent settings, read once from "config.dat" at start-up and
// written back at once on every change.
//
// "config.dat": 137 bytes, every integer 32-bit little-endian, no header:
//   offset  size  field
//        0     4  full screen (0: window)
//        4     4  pacing mode (1: timer pacing, kit retrace wait off; 2: retrace)
//        8     4  DirectInput (1)
//       12     4  run in background (0)
//       16     4  16-bit colour (0: 32-bit)
//       20     4  resizable window (0)
//       24     4  frame-rate display (0)
//       28     4  music volume, percent: int((v + 0.005) * 100), read back / 100
//       32     4  sound-effect volume, percent
//       36     4  voice volume, percent
//       40     4  window scale, percent of 640 x 480 (100)
//       44     4  draw frequency (0 every frame, 1 every 2nd, 2 every 3rd)
//       48    48  12 keyboard scan codes, one per logical button
//       96    32  8 pad button masks for JUMP .. CANCEL
//      128     9  replay name: 8 characters and a zero byte (8 blanks)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ScanCodes.h"

namespace YMB::System {

inline constexpr int kButtonCount = 12;
inline constexpr int kPadMaskCount = 8;  // pad bindings for buttons 4 to 11
inline constexpr std::size_t kConfigFileSize = 137;
inline constexpr const char* kConfigFile = "config.dat";

struct Settings {
  int fullScreen = 0;
  int pacingMode = 2;
  int directInput = 1;
  int backgroundRun = 0;
  int colour16 = 0;
  int resizableWindow = 0;
  int fpsDisplay = 0;
  // The three master volumes, 0..1.
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
  float voiceVolume = 1.0f;
  int windowScale = 100;
  int drawFrequency = 0;
  // Left, right, up, down, JUMP, SHOT, START, PAUSE, WeaponChange L and R, OK, CANCEL.
  std::array<int, kButtonCount> keyCodes{DIK_LEFT, DIK_RIGHT, DIK_UP,     DIK_DOWN, DIK_Z, DIK_X,
                                         DIK_RETURN, DIK_SPACE, DIK_A, DIK_S,    DIK_Z, DIK_X};
  std::array<int, kPadMaskCount> padMasks{16, 32, 2048, 1024, 256, 512, 16, 32};
  std::string replayName = "        ";  // exactly 8 characters
};

// Reads "config.dat" field by field: what is present and in range is kept,
// the rest gets its defaults (a longer file is read for its first 137 bytes).
// A file that was not whole and valid is written back whole. What it finds
// wrong with the file is logged, or, given `findings`, made into log lines
// there for the caller: start-up reads the file before the kit's log is open.
void LoadConfig(std::vector<std::string>* findings = nullptr);
// Writes "config.dat" at once; a failure is logged and answers false.
bool SaveConfig();

// A field of the file refused for its range, with the value it held.
struct RejectedField {
  std::string name;
  int value = 0;
};

// The file image of the settings and back. Decode takes over every field that
// is present and in range (on/off fields 0 or 1, pacing 1 or 2, volumes 0 to
// 100 percent, a window scale the game offers, draw frequency 0 to 2, scan
// codes 0 to 255, non-empty pad masks) and names the others in `rejected`;
// false unless the file was whole and every field valid.
std::array<std::uint8_t, kConfigFileSize> EncodeConfig(const Settings& values);
bool DecodeConfig(const std::uint8_t* data, std::size_t size, Settings& values,
                  std::vector<RejectedField>* rejected = nullptr);

}  // namespace YMB::System
