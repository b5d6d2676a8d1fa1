/*
 * Answers kit calls without doing any work. The operation list expands into one method per entry,
 * each returning a constant that CreatesHandle picks from the operation's name; the calls with
 * out-parameters or callbacks are written by hand after it.
 */
#include "platform/NullKit.h"

#include <cstring>
#include <string_view>

namespace YMB {

namespace {

constexpr bool CreatesHandle(std::string_view kitName) {
  // A new operation that returns a handle must be named here too, or NullKit answers 0 instead of
  // -1 and RecordingKit numbers no handle for it.
  constexpr std::string_view kCreators[] = {
      "KitLoadImage", "KitLoadImageFromMemory", "KitMakeScreenImage", "KitCreateFont",
      "KitLoadModel", "KitLoadSound",           "KitLoadSoundBuffered"};
  for (std::string_view creator : kCreators)
    if (kitName == creator) return true;
  return false;
}

}  // namespace

bool KitOperationCreatesHandle(const char* kitName) { return CreatesHandle(kitName); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Decided when compiled: the null kit answers every drawing call of a
// headless run, and a name comparison each time showed in profiles.
#define YMB_KIT_DEFINE_NULL(Result, Name, Params, Args)            \
  Result NullKit::Name Params {                                    \
    constexpr bool kCreatesHandle = CreatesHandle("Kit" #Name);     \
    return static_cast<Result>(kCreatesHandle ? -1 : 0);           \
  }
YMB_KIT_OPERATIONS(YMB_KIT_DEFINE_NULL)
#undef YMB_KIT_DEFINE_NULL

int NullKit::GetImageSize(int graph, int* width, int* height) { return -1; }
int NullKit::SetModeToggleCallback(int enable, KitCallback callback) { return 0; }
int NullKit::SetRestoreCallback(KitCallback callback) { return 0; }
#pragma GCC diagnostic pop

// Writes 256 bytes, so the caller's buffer must be at least that long.
int NullKit::GetKeyboardState(std::uint8_t* keys256) {
  std::memset(keys256, 0, 256);
  return 0;
}

int NullKit::GetLocalDateTime(KitDateTime* out) {
  *out = KitDateTime{2000, 1, 1, 0, 0, 0, 0};
  return 0;
}

}  // namespace YMB
