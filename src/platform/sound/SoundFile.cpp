#include "platform/sound/SoundFile.h"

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
  return rate > 0 ? static_cast<int>(frames * 1000 / rate) : 0;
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
