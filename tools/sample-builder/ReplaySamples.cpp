// A saved replay for the replay list, "replay/storyb.rpy": a game begun from
// the title's later entries (flag B), three stage records 600 frames apart
// and 1800 frames of no input. Started at its first stage, it plays from the
// opening. (The list's other sample, stage 1 played by ymb-sim, is recorded
// when the data are laid out: sample/CMakeLists.txt.)
#include <zlib.h>

#include <stdexcept>
#include <vector>

#include "SampleStep.h"
#include "app/Version.h"
#include "app/replay/ReplayHeader.h"

namespace sample {
namespace {

constexpr int kFramesPerStage = 600;
constexpr int kStages = 3;
constexpr int kFlagB = 1 << 13;

void BuildFlagBReplay(const Context& context) {
  using namespace YMB::Replay;
  Header header;
  header.versionCode = YMB::Start::kVersionCode;
  header.frames = kFramesPerStage * kStages;
  const char name[] = "STORY B ";
  std::copy(name, name + kNameLength, header.name.begin());
  header.date = 2012 * 100000 + 12 * 1000 + 29 * 10;
  header.timeOfDay = 12 * 3600;
  header.playTimeMs = header.frames * 1000 / 60;
  header.stageCount = kStages - 1;  // the last record's index
  for (int stage = 0; stage < kStages; ++stage) {
    StageRecord& record = header.stages[static_cast<std::size_t>(stage)];
    record.frameIndex = stage * kFramesPerStage;
    record.seed = 4000u + static_cast<std::uint32_t>(record.frameIndex * 1000 / 60);
    record.progress = kFlagB;
  }
  const HeaderBytes head = EncodeHeader(header);
  std::vector<std::uint8_t> plain(head.begin(), head.end());
  for (int frame = 0; frame < header.frames; ++frame) {
    const auto bytes = EncodeFrame({0, static_cast<std::uint32_t>(frame * 1000 / 60), 60.0f});
    plain.insert(plain.end(), bytes.begin(), bytes.end());
  }
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the sample replay does not compress");
  packed.resize(size);
  WriteFile(context, "replay/storyb.rpy", packed);
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("66-replays", sample::BuildFlagBReplay);
