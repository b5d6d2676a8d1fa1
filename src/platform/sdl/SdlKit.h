#pragma once
// The real kit: SDL2 window and input, OpenGL 3.3 drawing, OpenAL sound.

#include <memory>

#include "platform/NullKit.h"

namespace YMB {

class SdlKit : public NullKit {
 public:
  SdlKit();
  ~SdlKit() override;
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace YMB
