// Any text as "stage_point.csv": the first byte picks the stage and the point
// asked for, the rest is the file.
#include <string>

#include "app/ExecShortCut.h"
#include "platform/NullKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static YMB::NullKit kit;  // the field log lines go nowhere
  static YMB::ScopedKit installed(kit);
  if (size == 0) return 0;
  static const char* const kPoints[] = {"p1", "p2", "p3", "pb"};
  const int stage = data[0] >> 2;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  int x = -1, y = -1;
  YMB::Debug::FindStartPoint(text, stage, kPoints[data[0] & 3], x, y);
  return 0;
}
