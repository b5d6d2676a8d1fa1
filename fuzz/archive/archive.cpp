// Opens arbitrary bytes as an archive, in memory and streamed from a file,
// and reads every entry it reaches. The key is all zeros, so the bytes are
// the archive's plain layout and the fuzzer works on its fields directly; the
// seed corpus comes from `ymb-archive pack --key-bytes 000000000000000000000000`.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "archive/ArchiveFile.h"
#include "archive/ArchiveLog.h"
#include "archive/Lz.h"

namespace {

constexpr YMB::Archive::ScrambleKey kClearKey{};

// The streamed mode reads from a file: one per process, removed at exit.
struct ScratchFile {
  std::string path = "/tmp/ymb-archive-fuzz-" + std::to_string(::getpid()) + ".dat";
  ~ScratchFile() { std::remove(path.c_str()); }
};

void ReadEverything(YMB::ArchiveFile& archive) {
  std::vector<std::uint32_t> pending{YMB::ArchiveFile::kRoot};
  std::set<std::uint32_t> reached{YMB::ArchiveFile::kRoot};
  std::vector<std::uint8_t> data;
  while (!pending.empty()) {
    const std::uint32_t folder = pending.back();
    pending.pop_back();
    for (std::uint32_t index = 0; index < archive.entryCount(folder); ++index) {
      const auto entry = archive.entryAt(folder, index);
      const std::string name(archive.storedName(entry));
      if (entry.isDirectory()) {
        if (reached.insert(entry.data).second) pending.push_back(entry.data);
        archive.changeDirectory(folder, "../" + name + "/.");
        continue;
      }
      archive.findFile(name);
      archive.loadEntry(entry, data);
      std::uint8_t piece[16];
      archive.readData(entry, entry.size / 2, piece, sizeof piece);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  YMB::Archive::SetLogSink([](const char*) {});

  std::vector<std::uint8_t> image(bytes, bytes + size);
  if (auto archive = YMB::ArchiveFile::OpenImage(image.data(), image.size(), kClearKey)) ReadEverything(*archive);

  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);
    if (auto archive = YMB::ArchiveFile::OpenStreamed(path, kClearKey)) ReadEverything(*archive);
  }

  // The same bytes as one LZ block.
  std::vector<std::uint8_t> out(size < 9 ? 0 : std::min<std::size_t>(size * 64, 1 << 20));
  YMB::Archive::Decompress({bytes, size}, out);
  return 0;
}
