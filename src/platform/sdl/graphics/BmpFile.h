#pragma once
// Writes screenshots as uncompressed 24-bit BMP files.

#include <cstdint>
#include <string>
#include <vector>

namespace YMB {

// pixels: width * height values 0xRRGGBB, top row first. False when the file
// cannot be written.
bool WriteBmp24(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace YMB
