// A busy frame through the real kit: two full-screen layers, about 2,000
// 32x32 sprites from four sheets in runs of mixed blend modes, and text.
// Reports the time per frame: the CPU column is the game thread's share of a
// whole frame (draws, flip, waiting on the software rasterizer's threads);
// "issue_cpu_ms" is the game thread's CPU time for the draw calls alone
// (mean, and the best frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/graphics/BmpFile.h"

namespace {

using namespace YMB;

constexpr int kSprites = 2000;
constexpr int kRun = 40;  // sprites of one kind drawn together, as tasks of one layer are

struct Scene {
  int layers[2] = {-1, -1};
  int sheets[4] = {-1, -1, -1, -1};
  int font = -1;
};

int WritePicture(const std::filesystem::path& folder, const char* name, int width, int height, std::uint32_t seed) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] =
          ((x / 8 + y / 8) % 3 == 0) ? 0 : (seed * 2654435761u + static_cast<std::uint32_t>(x * 7 + y * 13)) & 0xFFFFFF;
  const std::string path = (folder / name).string();
  WriteBmp24(path, width, height, pixels);
  return KitLoadImage(path.c_str(), 0);
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void DrawFrame(const Scene& scene, int frame) {
  static constexpr int kModes[] = {ALPHA_NONE, ALPHA_NORMAL, ALPHA_ADD, ALPHA_NONE, ALPHA_DELETE, ALPHA_NORMAL};
  KitClearScreen();
  KitDrawImage(0, 0, scene.layers[0], 0);
  KitSetBlendMode(ALPHA_NORMAL, 128);
  KitDrawImage(0, 0, scene.layers[1], 1);
  for (int run = 0; run < kSprites / kRun; ++run) {
    KitSetBlendMode(kModes[run % 6], 96 + run % 160);
    const int sheet = scene.sheets[run % 4];
    for (int i = 0; i < kRun; ++i) {
      const int n = run * kRun + i;
      const int x = (n * 37 + frame * 3) % 640 - 16;
      const int y = (n * 53 + frame) % 480 - 16;
      KitDrawImagePart(x, y, (n % 8) * 32, ((n / 8) % 8) * 32, 32, 32, sheet, 1, n & 1);
    }
  }
  KitSetBlendMode(ALPHA_NONE, 255);
  for (int line = 0; line < 8; ++line)
    KitDrawTextWithFont(8, 8 + line * 20, "SCORE 0012345  \x83\x58\x83\x65\x81\x5B\x83\x57", 0xFFFFFF, scene.font,
                        0x000000);
}

void BM_BusyFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ymb_bench_draw";
  std::filesystem::create_directories(folder);
  SdlKit kit;
  ScopedKit installed(kit);
  KitChangeWindowMode(1);
  KitSetVSyncWait(0);
  if (KitInit() != 0) {
    state.SkipWithError("the kit cannot start here");
    return;
  }
  Scene scene;
  scene.layers[0] = WritePicture(folder, "layer0.bmp", 640, 480, 1);
  scene.layers[1] = WritePicture(folder, "layer1.bmp", 640, 480, 2);
  for (int i = 0; i < 4; ++i) scene.sheets[i] = WritePicture(folder, ("sheet" + std::to_string(i) + ".bmp").c_str(), 256, 256, 3 + i);
  scene.font = KitCreateFont("", 18, 6, 3, -1, -1, 0);
  int frame = 0;
  const std::uint64_t batchesBefore = kit.batchCount();
  double issueMs = 0.0;
  double fastestIssueMs = 1e9;
  for (auto _ : state) {
    const double start = ThreadCpuMs();
    DrawFrame(scene, frame++);
    const double spent = ThreadCpuMs() - start;
    issueMs += spent;
    fastestIssueMs = std::min(fastestIssueMs, spent);
    KitFlip();
  }
  const auto frames = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["gpu_batches"] = static_cast<double>(kit.batchCount() - batchesBefore) / frames;
  state.counters["issue_cpu_ms"] = issueMs / frames;
  // The least disturbed frame, telling the cost apart from a busy machine's noise.
  state.counters["issue_cpu_ms_best"] = fastestIssueMs;
  KitEnd();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
