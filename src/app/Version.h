#pragma once
// The game's version, 1.04a, and its numeric code major * 10000 + minor * 100
// + letter index ("a" 0 .. "z" 25), written into every replay.

#include <string>

namespace YMB::Start {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 4;
inline constexpr char kVersionLetter = 'a';

// A letter index outside 0..25 adds nothing. Worked out as the game is built.
consteval int EncodeVersion(int letterIndex, int major, int minor) {
  return major * 10000 + minor * 100 + (letterIndex >= 0 && letterIndex <= 25 ? letterIndex : 0);
}

inline constexpr int kVersionCode = EncodeVersion(kVersionLetter - 'a', kVersionMajor, kVersionMinor);

struct Version {
  int major = 0;
  int minor = 0;
  char letter[2] = {};
};

// The letter is left untouched for a remainder outside 0..25.
void DecodeVersion(Version& out, int code);

}  // namespace YMB::Start
