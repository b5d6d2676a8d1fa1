#pragma once
// Writes stage files (layout in src/world/map/StageFile.h) for the sample
// builder and the tests; the game only reads them. Standard library only, so
// the sample builder can build it without the game.

#include <array>
#include <cstdint>
#include <vector>

namespace YMB::StageFile {

// A whole stage in memory: the header words and eight layers of width x height
// values, row 0 first.
struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t startX = 0;
  std::int32_t startY = 0;
  std::int32_t word4 = 0;
  std::int32_t chipSet = 0;
  std::array<std::int32_t, 4> ignored{};
  std::array<std::vector<std::int32_t>, 8> layers;

  // An empty map of that size (every cell 0).
  static Image Blank(std::int32_t width, std::int32_t height);
  std::int32_t& at(int layer, int column, int row) {
    return layers[static_cast<std::size_t>(layer)][static_cast<std::size_t>(row) * width + column];
  }
};

// The file bytes. Layers shorter than width x height are padded with zeros.
std::vector<std::uint8_t> Encode(const Image& image);

}  // namespace YMB::StageFile
