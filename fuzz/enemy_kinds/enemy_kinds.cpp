// One built-in enemy of any kind, run through world frames on a field whose
// cells the input gives: every kind's set-up and steps, what it fires and
// drops, its map tests and water marks, the player near or far, and the
// random draws answered from the input.
//   0   kind                   int32
//   4   flags                  uint8: 1 facing right, 2 player kind 1, 4 player kind 2, 8 gravity reversed,
//                              16 time stopped, 32 player on a ladder, 64 draw every frame,
//                              128 the enemy loses four points of life every frame
//   5   x, y                   int16 each
//   9   player x, feet y       int16 each
//   13  frames                 uint8: 240 and up run 8 frames, the rest
//                              frames % 8 (most inputs are a few frames)
//   14  random answers         uint8 each, four, taken in turn
//   18  map cells              uint8 each: layer 0 of a 40 x 15 map, row by row
//   618 written fields         optional: c_count int32, c_next_end int16,
//                              c_revcnt int32 and c_status int32, written into
//                              the enemy before each frame after the first, as
//                              a script may write them (a kind that reads them
//                              as an index must keep them in its table)
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the world and the game state are made anew
// for each input. The process works in an empty data folder: the files a
// kind looks for are not there, and not looking costs no disk walk.

#include <array>

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/LittleEndian.h"
#include "enemy/EnemyTask.h"
#include "platform/NullKit.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 15;
constexpr int kCells = kWidth * kHeight;
constexpr std::size_t kArguments = 18;
constexpr int kAnswers = 4;
// A long run takes 32 points from a wounded enemy: the seeds still see their
// enemies die. Seeds and their mutants are mostly long runs (213 of the 222
// seeds), and the world frames were a third of an input's time under the
// fuzzer's instrumentation: 8 frames of four points rather than 16 of two.
constexpr int kWound = 4;
constexpr int kLongFrom = 240;
constexpr int kLongFrames = 8;
constexpr int kShortFrames = 8;
constexpr std::size_t kWrittenAt = kArguments + kCells;
constexpr std::size_t kWrittenSize = 14;

// A kit whose random draws are the input's answers, in turn.
class AnswerKit final : public YMB::NullKit {
 public:
  explicit AnswerKit(const std::uint8_t* answers) {
    for (int i = 0; i < kAnswers; ++i) answers_[i] = answers[i];
  }
  int Random(int n) override {
    const int answer = answers_[next_++ % kAnswers];
    return n < 0 ? 0 : answer % (n + 1);
  }

 private:
  std::array<int, kAnswers> answers_{};
  int next_ = 0;
};

int Int16At(const std::uint8_t* at) { return static_cast<std::int16_t>(YMB::Archive::LoadU16(at)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  YMB::fuzzing::EnterWorldDataFolder();
  if (size < kArguments) return 0;

  YMB::fuzzing::GameEnvironment::begin();
  {
    AnswerKit kit(data + 14);
    YMB::ScopedKit installed(kit);
    YMB::GameState& game = YMB::fuzzing::GameEnvironment::gameState();
    const int flags = data[4];
    game.player.kind = (flags & 4) != 0 ? YMB::PlayerKind::Third
                       : (flags & 2) != 0 ? YMB::PlayerKind::Second
                                          : YMB::PlayerKind::First;
    game.stage.timeStopped = (flags & 16) != 0 ? 1 : 0;

    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    YMB::fuzzing::MakeBlankMap(world, kWidth, kHeight);
    std::int32_t* map = world.stageMap().memory().layerData(0);
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(kCells) && kArguments + cell < size; ++cell)
      map[cell] = data[kArguments + cell];
    world.startStage();
    game.stage.gameMode = YMB::GameMode::Play;
    YMB::PlayerRecord& player = game.player.record;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    player.x = Int16At(data + 9);
    player.y = Int16At(data + 11) - player.hitBottom;
    player.reversedGravityF = (flags & 8) != 0;
    if ((flags & 32) != 0) player.moveState = YMB::Player::MoveState::Ladder;

    const auto kind = static_cast<std::int32_t>(YMB::Archive::LoadU32(data));
    YMB::ITask* made = world.createEnemy({.kind = kind,
                                          .at = {Int16At(data + 5), Int16At(data + 7)},
                                          .facing = (flags & 1) != 0 ? YMB::Facing::Right : YMB::Facing::Left},
                                         22);
    std::weak_ptr<YMB::ITask> enemy = made == nullptr ? std::weak_ptr<YMB::ITask>() : made->self();
    const int frames = data[13] >= kLongFrom ? kLongFrames : data[13] % kShortFrames;
    const bool writes = size >= kWrittenAt + kWrittenSize;
    for (int frame = 0; frame < frames; ++frame) {
      if (auto alive = enemy.lock(); writes && frame > 0 && alive && !alive->isDead()) {
        auto& written = static_cast<YMB::EnemyTask&>(*alive);
        written.c_count = static_cast<std::int32_t>(YMB::Archive::LoadU32(data + kWrittenAt));
        written.fields.nextEnd = static_cast<std::int16_t>(Int16At(data + kWrittenAt + 4));
        written.fields.revcnt = static_cast<std::int32_t>(YMB::Archive::LoadU32(data + kWrittenAt + 6));
        written.c_status = static_cast<std::int32_t>(YMB::Archive::LoadU32(data + kWrittenAt + 10));
      }
      if ((flags & 128) != 0) {
        if (auto alive = enemy.lock(); alive && !alive->isDead()) static_cast<YMB::EnemyTask&>(*alive).c_life -= kWound;
      }
      world.runWorldStep();
      if ((flags & 64) != 0 || frame % 8 == 0) world.drawWorld();
    }
    world.resetRoom();
    world.killAllTasks();
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
