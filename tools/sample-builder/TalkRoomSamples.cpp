// Trial room 105, "stage105.dat": one room behind rock where the storyteller
// (Enemy_s31150) has its say a second after the player drops in: talk 104,
// the talk that uses every command of the talk text, its two sounds among
// them. Like the other trial rooms it is not part of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kRoomColumn = 1;
constexpr int kRoomColumns = 20;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
// The script's number and the facing digit (0: left).
constexpr std::int32_t kStoryteller = 31150;

Image TalkRoom() {
  Image image = RockStage(kRoomColumn + kRoomColumns + 1, kHeight);
  HollowRoom(image, kRoomColumn, kRoomColumns, kFloor);
  // The storyteller, 64 pixels tall, on the floor by the far wall.
  image.at(3, kRoomColumn + 14, kFloor - 2) = kStoryteller;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteTalkRoomStage(const Context& context) {
  const std::vector<std::uint8_t> room = YMB::StageFile::Encode(TalkRoom());
  WriteStageFile(context, "stage105.dat", room);
  // READY's music, which the talk's own replaces: stage 4's piece, as the
  // scripts' rooms play it.
  WriteRoomPiece(context, "stage105", {0, 5, 7, 5, 3, 2});
}

}  // namespace

YMB_SAMPLE_STEP("stage-105-talk-room", WriteTalkRoomStage);

}  // namespace sample
