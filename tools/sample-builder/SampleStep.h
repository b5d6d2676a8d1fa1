#pragma once
// One step of the sample-data builder: a function that writes some files of the
// sample tree. Steps register themselves with YMB_SAMPLE_STEP in their own file
// and run in name order, so each subsystem adds its data without touching main.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sample {

struct Context {
  std::filesystem::path source;  // the repository's sample/ folder
  std::filesystem::path output;  // the data tree being built (the game's working folder)
};

using StepFunction = void (*)(const Context&);

bool RegisterStep(const char* name, StepFunction function);

// Writes bytes to output/relative, creating folders; throws on failure.
void WriteFile(const Context& context, const std::string& relative, const std::vector<std::uint8_t>& bytes);
void WriteText(const Context& context, const std::string& relative, const std::string& text);
// A stage file (`name`, "stageNNN.dat") into each of the three folders the
// game looks for a stage in.
void WriteStageFile(const Context& context, const std::string& name, const std::vector<std::uint8_t>& bytes);

// A 24-bit picture; pixels are 0xRRGGBB, row-major, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Picture(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void fillRect(int x, int y, int w, int h, std::uint32_t color);
};

std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

// 16-bit PCM WAV.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int channels, int sampleRate);

}  // namespace sample

#define YMB_SAMPLE_CONCAT_(a, b) a##b
#define YMB_SAMPLE_CONCAT(a, b) YMB_SAMPLE_CONCAT_(a, b)
#define YMB_SAMPLE_STEP(name, function) \
  static const bool YMB_SAMPLE_CONCAT(sampleStepRegistered_, __LINE__) = ::sample::RegisterStep(name, function)
