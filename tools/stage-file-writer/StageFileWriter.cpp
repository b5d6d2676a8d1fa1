/*
 * Turns a stage held in memory into its file bytes: ten header words, then the eight layers in
 * turn, each word as four bytes with the lowest first.
 */
#include "stage-file-writer/StageFileWriter.h"

namespace YMB::StageFile {
namespace {

void Append(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

Image Image::Blank(std::int32_t width, std::int32_t height) {
  Image image;
  image.width = width;
  image.height = height;
  // A negative size counts as 0; cast as it is, -1 would ask for a huge layer.
  const auto cells = static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0);
  for (auto& layer : image.layers) layer.assign(cells, 0);
  return image;
}

std::vector<std::uint8_t> Encode(const Image& image) {
  std::vector<std::uint8_t> out;
  for (std::int32_t word : {image.width, image.height, image.startX, image.startY, image.word4, image.chipSet}) {
    Append(out, word);
  }
  for (std::int32_t word : image.ignored) Append(out, word);
  const auto cells = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                     static_cast<std::size_t>(image.height > 0 ? image.height : 0);
  for (const auto& layer : image.layers) {
    // The header's size decides, not the layer's: on a 2 x 2 map a layer of five values loses its
    // last.
    for (std::size_t i = 0; i < cells; ++i) Append(out, i < layer.size() ? layer[i] : 0);
  }
  return out;
}

}  // namespace YMB::StageFile
