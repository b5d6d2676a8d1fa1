#include "platform/sound/SoundFile.h"

#include <algorithm>
#include <limits>
#include <string>

#include "archive/DataFile.h"
#include "platform/sound/PcmSource.h"

namespace YMB {

bool ReadSoundFile(const char* path, std::vector<std::uint8_t>& bytes) {
  if (path == nullptr) return false;
  const std::int64_t size = DataFile::Size(path);
  if (size < 0 || size > kMaxSoundFileBytes) return false;
  const DataFile::Handle file = DataFile::Open(path);
  if (file == 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  const std::size_t done = DataFile::ReadFully(bytes.data(), bytes.size(), file);
  DataFile::Close(file);
  bytes.resize(done);
  return true;
}

int FramesToMilliseconds(std::int64_t frames, int rate) {
  if (rate <= 0 || frames <= 0) return 0;
  // A header may claim a rate of 1 Hz over millions of frames (or an Ogg
  // stream any count): the length stops at the largest the kit can answer
  // instead of wrapping negative.
  constexpr std::int64_t kMost = std::numeric_limits<int>::max();
  const std::int64_t seconds = frames / rate;
  if (seconds > kMost / 1000) return static_cast<int>(kMost);
  const std::int64_t ms = seconds * 1000 + frames % rate * 1000 / rate;
  return static_cast<int>(std::min(ms, kMost));
}

std::optional<int> SoundFileLength(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadSoundFile(path, bytes)) return std::nullopt;
  std::string error;
  const std::unique_ptr<PcmSource> pcm = OpenPcmSource(std::move(bytes), error);
  // The kit refuses a sound without frames, whether it is played whole or streamed.
  if (pcm == nullptr || pcm->totalFrames() <= 0) return std::nullopt;
  return FramesToMilliseconds(pcm->totalFrames(), pcm->rate());
}

}  // namespace YMB
