/*
 * Turns pictures and sound samples into BMP and WAV bytes in memory and puts them, text or stage
 * data on disk under the context's output folder. The encoders build each file field by field
 * through the little-endian helpers and touch no disk; every write ends in WriteFile, which throws
 * on failure.
 */
#include "SampleStep.h"

#include <fstream>
#include <stdexcept>

namespace sample {

// Clipped to the picture, so a rectangle may hang over an edge: x = -2 with w = 5 paints columns 0
// to 2. A zero or negative size paints nothing.
void Picture::fillRect(int x, int y, int w, int h, std::uint32_t color) {
  for (int row = std::max(0, y); row < std::min(height, y + h); ++row)
    for (int column = std::max(0, x); column < std::min(width, x + w); ++column) at(column, row) = color;
}

void WriteFile(const Context& context, const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  const auto path = context.output / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also lands here, since writing to an unopened stream leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const Context& context, const std::string& relative, const std::string& text) {
  WriteFile(context, relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The same bytes go to all three folders in turn; a throw leaves the later ones unwritten.
void WriteStageFile(const Context& context, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  for (const char* folder : {"data/common/stage/", "data/stage_p/", "data/stage/"})
    WriteFile(context, std::string(folder) + name, bytes);
}

namespace {

// Low byte first; bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  // BMP rows are padded to a multiple of four bytes: 10 pixels take 30 bytes, rounded up to 32.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(picture.height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(picture.width));
  // A positive height declares bottom-up rows, so it must agree with the loop below.
  Put32(out, static_cast<std::uint32_t>(picture.height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, imageBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = picture.height - 1; y >= 0; --y) {  // BMP rows run bottom-up
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t color = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      // Blue goes first, then green and red, from a 0xRRGGBB colour.
      out.push_back(color & 0xFF);
      out.push_back((color >> 8) & 0xFF);
      out.push_back((color >> 16) & 0xFF);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(picture.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

// Samples are 16-bit and, with several channels, already interleaved.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
  Put32(out, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(channels));
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: mono at 22050 gives 44100.
  Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  Put16(out, static_cast<std::uint32_t>(channels * 2));
  Put16(out, 16);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, dataBytes);
  for (std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

}  // namespace sample
