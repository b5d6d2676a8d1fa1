/*
 * Boils one frame of the game down to a short line of readable numbers and a hash, so that two
 * runs can be compared frame by frame. Both public digest makers go through one shared function,
 * which feeds the live tasks, the player record, the game mode and the generator states into an
 * Fnv1a in a fixed order. Changing that order, or what is added, changes the hashes and makes
 * earlier digests incomparable.
 */
#include "WorldDigest.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/state/GameState.h"
#include "player/ITaskNPC.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Sim {
namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// The world's pixel positions as the digest shows them: truncated, and held
// inside int for a position no real stage reaches.
int TruncatedPosition(double value) {
  // The limits are tested before the cast because converting an out-of-range double to int is
  // undefined. NaN and the infinities show as 0.
  if (!std::isfinite(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

}  // namespace

// The hash carries on from call to call, so the same bytes give the same result however they are
// divided among calls.
void Fnv1a::addBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= kFnvPrime;
  }
}

void Fnv1a::addInt(std::int64_t value) {
  std::uint8_t bytes[8];
  // Shifting out the low byte first makes the result independent of the machine's byte order: 258
  // goes in as 2, 1 and six zeros.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  addBytes(bytes, sizeof bytes);
}

// The exact bit pattern is hashed, so the smallest difference counts, and 0.0 and -0.0 differ.
void Fnv1a::addDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  addInt(static_cast<std::int64_t>(bits));
}

std::string DigestLine::text() const {
  char line[160];
  std::snprintf(line, sizeof line, "%lld %d %d %d %d %d %d %016" PRIx64, frame, scene, playerX, playerY, life,
                gameMode, tasks, hash);
  return line;
}

std::int64_t TaskKindCode(const ITask& task) {
  int family = 0;
  if (task.isPlayer()) family = 1;
  else if (task.isEnemy()) family = 2;
  else if (task.isEnemyShot()) family = 3;
  else if (task.isPlayerShot()) family = 4;
  else if (task.isItem()) family = 5;
  else if (task.isParticle()) family = 6;
  else if (task.isBg()) family = 7;
  // The family fits in three bits, so number and family cannot collide: an enemy numbered 5 gives
  // 5 * 8 + 2 = 42.
  return static_cast<std::int64_t>(task.c_num) * 8 + family;
}

namespace {

DigestLine MakeDigestMixing(long long frame, int scene, TaskSystem::Impl* world, const RandomStates& randoms,
                            const std::function<void(Fnv1a&)>& extra) {
  DigestLine line;
  line.frame = frame;
  line.scene = scene;
  Fnv1a hash;
  if (world != nullptr) {
    world->forEachTask(
        [&](ITask& task) {
          // Dead tasks still in the list are neither counted nor hashed.
          if (task.isDead()) return;
          ++line.tasks;
          hash.addInt(TaskKindCode(task));
          // A task that is not drawable adds zeros for its position, so each live task contributes
          // five values.
          const auto* drawable = task.isDrawable() ? static_cast<const ITaskDrawable*>(&task) : nullptr;
          hash.addInt(drawable != nullptr ? drawable->sprite.x : 0);
          hash.addInt(drawable != nullptr ? drawable->sprite.y : 0);
          // An NPC's life is its own field; the sprite's copy follows it only
          // on drawn frames.
          const auto* npc = dynamic_cast<const ITaskNPC*>(&task);
          hash.addInt(npc != nullptr ? npc->c_life : drawable != nullptr ? drawable->sprite.life : 0);
          hash.addInt(task.c_status);
        },
        nullptr);
  }
  const auto& record = State().player.record;
  // The full doubles go into the hash while the line shows whole pixels: x of 100.25 and 100.75
  // both print as 100 but hash differently.
  hash.addDouble(record.x);
  hash.addDouble(record.y);
  hash.addDouble(record.vx);
  hash.addDouble(record.vy);
  hash.addInt(record.life);
  hash.addInt(static_cast<int>(record.moveState));
  hash.addInt(ToInt(State().stage.gameMode));
  hash.addInt(randoms.kitSeed);
  hash.addInt(static_cast<std::int64_t>(randoms.kitDraws));
  hash.addInt(randoms.randState);
  line.playerX = TruncatedPosition(record.x);
  line.playerY = TruncatedPosition(record.y);
  line.life = record.life;
  line.gameMode = ToInt(State().stage.gameMode);
  // Runs after the common values and before the hash is read; MakeDigest passes null, so its scene
  // number is printed but not hashed.
  if (extra) extra(hash);
  line.hash = hash.value();
  return line;
}

}  // namespace

DigestLine MakeDigest(long long frame, int scene, TaskSystem::Impl* world, const RandomStates& randoms) {
  return MakeDigestMixing(frame, scene, world, randoms, nullptr);
}

DigestLine MakeSceneDigest(long long frame, int scene, TaskSystem::Impl* world, const RandomStates& randoms,
                           int progressMask) {
  return MakeDigestMixing(frame, scene, world, randoms, [&](Fnv1a& hash) {
    hash.addInt(scene);
    hash.addInt(progressMask);
  });
}

}  // namespace YMB::Sim
