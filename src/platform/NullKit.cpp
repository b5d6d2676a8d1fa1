#include "platform/NullKit.h"

#include <cstring>

namespace YMB {

bool KitOperationCreatesHandle(const char* kitName) {
  static const char* const kCreators[] = {
      "KitLoadImage", "KitLoadImageFromMemory", "KitMakeScreenImage", "KitCreateFont",
      "KitLoadModel", "KitLoadSound",           "KitLoadSoundBuffered"};
  for (const char* creator : kCreators)
    if (std::strcmp(kitName, creator) == 0) return true;
  return false;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define YMB_KIT_DEFINE_NULL(Result, Name, Params, Args) \
  Result NullKit::Name Params { return static_cast<Result>(KitOperationCreatesHandle("Kit" #Name) ? -1 : 0); }
YMB_KIT_OPERATIONS(YMB_KIT_DEFINE_NULL)
#undef YMB_KIT_DEFINE_NULL

int NullKit::GetImageSize(int graph, int* width, int* height) { return -1; }
int NullKit::SetModeToggleCallback(int enable, KitCallback callback) { return 0; }
int NullKit::SetRestoreCallback(KitCallback callback) { return 0; }
#pragma GCC diagnostic pop

int NullKit::GetKeyboardState(std::uint8_t* keys256) {
  std::memset(keys256, 0, 256);
  return 0;
}

int NullKit::GetLocalDateTime(KitDateTime* out) {
  *out = KitDateTime{2000, 1, 1, 0, 0, 0, 0};
  return 0;
}

}  // namespace YMB
