// Arbitrary bytes as a script source whose resource header the stage reads:
// the header itself, the image, sound and voice families, the ref lines (the
// same bytes also serve as the shot script 1 and the background script 1, so
// refs can reach a second file) and the path checks, with a recording loader
// in place of the shell's. Nothing may crash, and every handle loaded must be
// released when the stage's resources go.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProcessFolder.h"
#include "binding/ScriptHeader.h"
#include "platform/NullKit.h"
#include "world/resources/RecordingResourceLoader.h"
#include "world/resources/StageResources.h"

namespace {

void PrepareWorkFolder() {
  static const bool prepared = [] {
    const std::filesystem::path& path = YMB::fuzzing::EnterProcessFolder("ymb_fuzz_script_header_");
    for (const char* folder : {"data/script/enemy", "data/script/shot", "data/script/bg"})
      std::filesystem::create_directories(path / folder);
    return true;
  }();
  (void)prepared;
}

void WriteFile(const char* path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  PrepareWorkFolder();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  YMB::ScriptHeader::FromText(bytes);
  for (const char* path : {"data/script/enemy/Enemy_s001.moss", "data/script/shot/Shot_s001.moss",
                           "data/script/bg/Bg_s001.moss"})
    WriteFile(path, bytes);

  YMB::NullKit kit;
  YMB::ScopedKit installed(kit);
  YMB::RecordingResourceLoader loader;
  // Whatever the header names "exists" when it is one of a few fixed files.
  for (const char* file : {"data/graphic/enemy/a.bmp", "data/sound/enemy/a.wav", "data/voice/a.wav",
                           "data/graphic/enemy/a_stage001.bmp", "data/graphic/shot/a.bmp"})
    loader.addFile(file);
  {
    YMB::StageResources resources(loader, 1, static_cast<YMB::PlayerKind>(size % 3));
    resources.loadResourceScript(YMB::ScriptKind::Enemy, 1);
    resources.loadResourceScript(YMB::ScriptKind::Enemy, 1);
  }
  if (loader.liveHandles() != 0) std::abort();
  return 0;
}
