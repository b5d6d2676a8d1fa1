/*
 * Turns a BMP file into colours indexed from the top left. SamplePath puts a relative name under
 * the sample folder; ReadSamplePicture loads the whole file through ReadSampleBytes and picks out
 * header fields with LittleEndian. A file that fails a check gives a picture of width 0, not an
 * error, so callers test the width before calling at.
 */
#pragma once
// The sample pictures as the game reads them: 24-bit BMPs as the sample
// builder writes them, read back for the tests over the sample data.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace YMB::Testing {

inline constexpr std::uint32_t kSampleTransparent = 0x000000;
// A 24-bit BMP as the sample builder writes it; empty when it is not one.
struct SamplePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first

  // Nothing checks the range here: x must be in [0, width) and y in [0, height).
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Works from the last byte down, so bytes 36 00 give 0x0036, or 54. The caller makes sure the
// bytes exist.
inline std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
  return value;
}

inline std::vector<std::uint8_t> ReadSampleBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::vector<std::uint8_t> bytes(error ? 0 : static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that did not open or came up short sets the fail state, so no partial contents get out.
  if (!file) bytes.clear();
  return bytes;
}

inline SamplePicture ReadSamplePicture(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadSampleBytes(path);
  SamplePicture picture;
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || LittleEndian(bytes, 28, 2) != 24) return picture;
  const auto offset = static_cast<std::size_t>(LittleEndian(bytes, 10, 4));
  const auto width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
  const auto storedHeight = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
  const std::int32_t height = storedHeight < 0 ? -storedHeight : storedHeight;
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 takes 9 bytes, stored as 12.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  if (width <= 0 || height <= 0 || offset + rowBytes * static_cast<std::size_t>(height) > bytes.size()) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // A positive stored height means bottom row first: with 480 rows, y 0 reads stored row 479.
    const int stored = storedHeight < 0 ? y : height - 1 - y;
    const std::size_t row = offset + rowBytes * static_cast<std::size_t>(stored);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at];
    }
  }
  return picture;
}

inline std::filesystem::path SamplePath(const std::string& relative) {
  return std::filesystem::path(YMB_SAMPLE_PLAIN_DIR) / relative;
}

}  // namespace YMB::Testing
