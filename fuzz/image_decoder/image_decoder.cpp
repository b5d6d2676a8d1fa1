// Feeds arbitrary bytes to the kit's picture decoding (BMP and PNG): a picture
// comes out whole, with its pixels all there, or nothing does; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/graphics/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto image = YMB::DecodeImage(data, size);
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 ||
      image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    std::abort();
  YMB::MirrorHorizontally(*image);
  return 0;
}
