// Arbitrary bytes as a script source whose resource header the stage reads:
// the header itself, the image, sound and voice families, the ref lines (the
// same bytes also serve as the shot script 1 and the background script 1, so
// refs can reach a second file) and the path checks, with a recording loader
// in place of the shell's. Nothing may crash, and every handle loaded must be
// released when the stage's resources go.
//
// The three files are the folder's data archive (WriteDataArchive), written
// anew for each input, in memory where the system allows: written as plain
// files, each input cost three writes on a disk's file system and each
// look-up tried every folder of its path as an archive first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "GameFuzzEnvironment.h"
#include "binding/ScriptHeader.h"
#include "platform/NullKit.h"
#include "support/RecordingResourceLoader.h"
#include "world/resources/StageResources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  YMB::fuzzing::EnterDataArchiveFolder("ymb_fuzz_script_header_");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  YMB::ScriptHeader::FromText(bytes);
  // Paths inside "data".
  YMB::fuzzing::WriteDataArchive(
      {{"script/enemy/Enemy_s001.moss", bytes}, {"script/shot/Shot_s001.moss", bytes}, {"script/bg/Bg_s001.moss", bytes}});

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
