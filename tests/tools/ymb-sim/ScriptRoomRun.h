#pragma once
// What the script rooms' tests read of a run: its digest lines as frames,
// and the frame of the script line that tells something.

#include <sstream>
#include <string>
#include <vector>

#include "Sim.h"

namespace YMB::Testing {

// A digest line: frame scene player_x player_y life game_mode tasks hash.
struct RoomFrame {
  long long frame = 0;
  int scene = 0;
  int x = 0;
  int y = 0;
  int life = 0;
  int mode = 0;
  int tasks = 0;
};

inline std::vector<RoomFrame> RoomFrames(const Sim::Outcome& outcome) {
  std::vector<RoomFrame> frames;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    RoomFrame view;
    if (fields >> view.frame >> view.scene >> view.x >> view.y >> view.life >> view.mode >> view.tasks)
      frames.push_back(view);
  }
  return frames;
}

// The frame of the first script line holding `text`, or -1.
inline long long FrameOf(const std::string& printed, const std::string& text) {
  const std::size_t at = printed.find(text);
  if (at == std::string::npos) return -1;
  const std::size_t line = printed.rfind("script ", at);
  if (line == std::string::npos) return -1;
  return std::stoll(printed.substr(line + 7));
}

}  // namespace YMB::Testing
