#include "platform/sdl/SdlKit.h"

namespace YMB {

struct SdlKit::Impl {};

SdlKit::SdlKit() : impl_(std::make_unique<Impl>()) {}
SdlKit::~SdlKit() = default;

}  // namespace YMB
