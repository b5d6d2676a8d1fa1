// A ".rpy" file as a user may drop it into "replay/": inflated with the frame
// limit of its header, and the header decoded on its own.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= YMB::Replay::kHeaderSize) {
    YMB::Replay::Header header;
    YMB::Replay::DecodeHeader(data, header);
  }
  std::vector<std::uint8_t> copy(data, data + size);
  std::FILE* source = fmemopen(copy.data(), copy.size(), "rb");
  std::FILE* target = std::tmpfile();
  if (source != nullptr && target != nullptr) YMB::Replay::DoDecompress(source, target);
  if (source != nullptr) std::fclose(source);
  if (target != nullptr) std::fclose(target);
  return 0;
}
