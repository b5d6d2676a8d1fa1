#include "scene/replay/PlaybackStart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ExecShortCut.h"
#include "app/Random.h"
#include "app/replay/ReplayStartStage.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/scene/ICtxScene.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "platform/Kit.h"
#include "scene/StageJump.h"
#include "world/events/StageEvents.h"

namespace YMB::PlaybackStart {
namespace {

constexpr double kMaxEnergy = 28.0;
constexpr int kMaxCount = 9;

// Values read from a recording are kept within what the game can hold.
double ClampEnergy(double energy) { return std::isfinite(energy) ? std::clamp(energy, 0.0, kMaxEnergy) : 0.0; }
int ClampCount(int count) { return std::clamp(count, 0, kMaxCount); }

// A playback from the first stage record opens where the recorded game
// began: inside its stage (a command-line start) or where the title's
// stage-jump page led.
SceneId WhereTheGameBegan(int recordProgress, SceneId otherwise) {
  if (Replay::BeganInTheStage(recordProgress)) {
    const int stage = Replay::StartStageOf(recordProgress);
    State().stage.number = stage;
    // At the start point the recorded game began at, as its command line
    // read it, whatever this process was started with.
    ReplayState::StartPoint& point = State().replay.playbackStartPoint;
    point.stage = stage;
    const std::string name = Replay::StartPointOf(recordProgress);
    if (!name.empty()) Debug::ReadStartPoint(State().player.kind, stage, name, point.x, point.y);
    return SceneId::MainScene;
  }
  const int jumpStage = StageJump::StageOf(recordProgress);
  return jumpStage != 0 ? StageJump::Begin(jumpStage) : otherwise;
}

}  // namespace

int PositionValue(int firstProgress, int startIndex) {
  int value = (firstProgress & Progress::kFlagBBit) ? 0 : 1;
  if (firstProgress & Progress::kFlagCBit) value += 4;
  for (int weapon = 1; weapon <= 8; ++weapon)
    if (firstProgress >> (weapon - 1) & 1) ++value;
  return value + startIndex;
}

SceneId PlaceAtStageRecord(ICtxScene& scene, int startIndex) {
  ReplayState& replay = State().replay;
  replay.keptPlayerKind = State().player.kind;
  replay.playbackStartPoint = {};
  Start::ChangePlayerKind(static_cast<PlayerKind>(std::clamp(replay.header.playerKind, 0, 2)));
  Stage::ResetWeapons();
  const int firstProgress = replay.header.stages[0].progress;
  scene.setProgress(firstProgress);
  const int o = PositionValue(firstProgress, startIndex) - 1;

  // The stage the playback starts in must lie inside the recording.
  const int index = std::clamp(startIndex, 0, Replay::kStageRecordCount - 1);
  const Replay::StageRecord& record = replay.header.stages[static_cast<std::size_t>(index)];
  replay.stageCount = index;
  if (record.frameIndex < 0 || record.frameIndex > replay.header.frames) return SceneId::None;
  replay.frameCounter = record.frameIndex;
  if (record.frameIndex != 0) {
    const long offset = static_cast<long>(Replay::kHeaderSize + Replay::kFrameRecordSize * static_cast<std::size_t>(record.frameIndex));
    if (replay.file == nullptr || std::fseek(replay.file.get(), offset, SEEK_SET) != 0) return SceneId::None;
  }
  scene.setProgress(record.progress);
  PlayerState& player = State().player;
  player.weaponRecords[0].energy = kMaxEnergy;
  for (int weapon = 1; weapon <= 11; ++weapon)
    player.weaponRecords[static_cast<std::size_t>(weapon)].energy = ClampEnergy(record.energies[static_cast<std::size_t>(weapon - 1)]);
  player.lives = ClampCount(record.lives);
  player.lifeTanks = ClampCount(record.lifeTanks);
  KitSeedRandom(record.seed);
  System::SeedRand(record.seed);
  scene.progressHook();

  SceneId next = SceneId::SelectScene;
  if (o <= 8) {
    if ((firstProgress & Progress::kFlagBBit) != 0 && o < 0) next = SceneId::OpeningScene;
  } else {
    State().stage.number = o + 2;
    if (o == 12) next = SceneId::ZerlaStartScene;
    else if (State().stage.number > 14) next = SceneId::MapScene;
  }
  return index == 0 ? WhereTheGameBegan(record.progress, next) : next;
}

}  // namespace YMB::PlaybackStart
