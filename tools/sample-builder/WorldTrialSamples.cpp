// Trial room 108, "stage108.dat": the fire lit in the world's dark, time
// stopped over it, and a way out that leaves a scripted post behind.
//
// One room behind rock (p1): the lamplighter (Enemy_s31080) hangs in the
// upper left and sets up its post (Bg_s31081), a background object that
// works the older fire natives (a star of the lights, a bullet) and asks of
// itself what a script asks of a task's box and place on the screen. On the
// floor right of the start lies the ignition (map event 500): the world
// flashes white and a fire starts to burn and crackle, and weapon 6's time
// stop holds the crackle while the world stands still. Past it stands a
// one-way capsule that carries the player a hundred columns on, into the
// arrival room; its warp takes the post and its star.
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "StageLayout.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr int kObjectLayer = 3;
constexpr int kEventLayer = 7;

struct Room {
  int column;
  int columns;
};
constexpr Room kStart{1, 20};
// The one-way capsule moves the view 3200 pixels (a hundred columns) on.
constexpr Room kArrival{kStart.column + 100, 20};
constexpr int kWidth = kArrival.column + kArrival.columns + 1;

constexpr std::int32_t kLamplighter = 31080;
constexpr std::int32_t kOneWayCapsule = 1999;
constexpr std::int32_t kIgnition = 500 * 1000;

Image WorldTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  for (const Room& room : {kStart, kArrival}) HollowRoom(image, room.column, room.columns, kFloor);
  image.at(kObjectLayer, kStart.column + 2, 2) = kLamplighter;
  // A capsule's frame reaches a cell into the floor.
  image.at(kObjectLayer, kStart.column + 17, kFloor - 3) = kOneWayCapsule;
  FillStageBackdrop(image, kBorrowedBackdrop);
  // After the backdrop, whose commands fill the event layers: the ignition
  // where a walker's body passes, three cells right of the start.
  for (int row = kFloor - 2; row < kFloor; ++row) image.at(kEventLayer, kStart.column + 13, row) = kIgnition;
  return image;
}

void WriteWorldTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(WorldTrialStage());
  WriteStageFile(context, "stage108.dat", stage);
  // The ignition's whoosh: a buzz falling from high to low.
  WriteFile(context, "data/common/sound/ignition.wav", EncodeWav(Blip(0.4, 2400.0, 200.0, true), 1, 22050));
  // Its music, which READY plays: stage 7's piece, the gimmicks' stage.
  WriteRoomPiece(context, "stage108", {0, 4, 9, 4, 7, 2});
}

}  // namespace

// p1 the start (the map's own).
std::string WorldTrialPoints() { return "108,world,-1,-1,-1,-1,-1,-1,-1,-1\n"; }

YMB_SAMPLE_STEP("stage-108-world", WriteWorldTrialStage);

}  // namespace sample
