#pragma once
// One line of the simulator's digest, written after every world frame:
//   frame scene player_x player_y life game_mode tasks hash
// `hash` is a 64-bit FNV-1a over every live task in update order (kind,
// c_x, c_y, c_life, c_status), the player record's position, speeds, life and
// mode, and the states of both random generators; two runs that agree on it
// frame by frame ran the same game.

#include <cstdint>
#include <string>

#include "world/TaskSystem.h"

namespace YMB {
class ITask;
}

namespace YMB::Sim {

// FNV-1a, 64 bits; values go in as fixed-width little-endian bytes.
class Fnv1a {
 public:
  void addBytes(const void* data, std::size_t size);
  void addInt(std::int64_t value);
  void addDouble(double value);
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

struct RandomStates {
  std::uint32_t kitSeed = 0;     // the kit generator's last seed
  std::uint64_t kitDraws = 0;    // and the draws taken since
  std::uint32_t randState = 0;   // the runtime-library generator's state
};

struct DigestLine {
  long long frame = 0;
  int scene = 0;
  int playerX = 0;
  int playerY = 0;
  int life = 0;
  int gameMode = 0;
  int tasks = 0;
  std::uint64_t hash = 0;

  std::string text() const;
};

// The line of the frame; a null world counts no tasks.
DigestLine MakeDigest(long long frame, int scene, TaskSystem::Impl* world, const RandomStates& randoms);

// The line of a frame without a stage-play world: the top scene's own world
// (null for none) and the progress mask go into the hash besides the
// generators and the player record.
DigestLine MakeSceneDigest(long long frame, int scene, TaskSystem::Impl* world, const RandomStates& randoms,
                           int progressMask);

// The task's kind for the digest: its class of task and its number.
std::int64_t TaskKindCode(const ITask& task);

}  // namespace YMB::Sim
