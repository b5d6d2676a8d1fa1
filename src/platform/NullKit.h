#pragma once
// A kit that does nothing: every operation succeeds with 0, every load or
// create answers -1 (no resource). The real kit derives from it so that an
// operation with no meaning on this system (UseDirectInput, say) stays a no-op.

#include "platform/Kit.h"

namespace YMB {

// True for the operations whose result is a new resource handle ("KitLoadImage").
bool KitOperationCreatesHandle(const char* kitName);

class NullKit : public IKit {
 public:
#define YMB_KIT_DECLARE_OVERRIDE(Result, Name, Params, Args) Result Name Params override;
  YMB_KIT_OPERATIONS(YMB_KIT_DECLARE_OVERRIDE)
#undef YMB_KIT_DECLARE_OVERRIDE

  int GetImageSize(int graph, int* width, int* height) override;
  int GetKeyboardState(std::uint8_t* keys256) override;
  int GetLocalDateTime(KitDateTime* out) override;
  int SetModeToggleCallback(int enable, KitCallback callback) override;
  int SetRestoreCallback(KitCallback callback) override;
};

}  // namespace YMB
