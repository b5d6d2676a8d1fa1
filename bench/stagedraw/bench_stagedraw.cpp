// One stage frame through the stage drawing routines: a full window of back,
// front and over chips, two wrapped background layers, four map effects and
// 500 sprites of mixed draw types and blends.
// BM_RoutinesNullKit: the routines' own share, every kit call answered by the
// null kit. BM_FrameRealKit: the same frame on the SDL kit offscreen;
// "issue_cpu_ms" is the game thread's CPU time for the draws (mean and best).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapLayer.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/stagedraw/SpriteFields.h"
#include "app/stagedraw/StageChips.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/graphics/BmpFile.h"

namespace {

using namespace YMB;

constexpr int kMapWidth = 64;
constexpr int kMapHeight = 32;
constexpr int kSprites = 500;

// A stage map held in plain arrays, every cell of every chip layer filled,
// read through the map view as the world's; the front chips of odd codes are
// opaque.
class BenchWorld : public Draw::StageDrawContext {
 public:
  // Back codes run 1 to 7, so no back cell is empty. Front chips stand in one column of four and
  // over chips in one of six, shifted from row to row: row 0 has front chips at columns 0, 4 and
  // 8, row 1 at columns 1, 5 and 9.
  BenchWorld() {
    for (int row = 0; row < kMapHeight; ++row) {
      for (int column = 0; column < kMapWidth; ++column) {
        const std::size_t i = index(column, row);
        back_[i] = 1 + (column + row) % 7;
        front_[i] = (column * 3 + row) % 4 == 0 ? 10001 + column % 5 : 0;
        over_[i] = (column + row * 5) % 6 == 0 ? 20001 + row % 4 : 0;
      }
    }
    // A code's parity is its sheet column's.
    for (auto& sheetRow : opacity_) {
      for (std::size_t column = 0; column < sheetRow.size(); ++column) sheetRow[column] = column % 2 == 1 ? 0 : 1;
    }
  }
  StageDrawFields& stageFields() override { return fields; }
  BackgroundLayerRecord& backgroundLayers() override { return layers; }
  StageEffectTables& effectTables() override { return tables; }
  StagePictures& stagePictures() override { return pictures; }
  bool mapLoaded() const override { return true; }
  int mapWidth() const override { return kMapWidth; }
  int mapHeight() const override { return kMapHeight; }
  // The view gets bare pointers into this object's arrays, so it must not outlive the world. The
  // stride equals the map width because index() lays the cells out row by row without padding.
  Draw::MapCells mapCells() const override {
    return Draw::MapCells({.layers = {attributes_.data(), back_.data(), front_.data(), nullptr, over_.data()},
                           .stride = kMapWidth,
                           .columns = kMapWidth,
                           .rows = kMapHeight,
                           .tableColumns = Draw::kChipTableSide,
                           .tableRows = Draw::kChipTableSide,
                           .opacity = &opacity_});
  }
  // Agrees with the attribute layer handed out by mapCells(), which stays all zero.
  int attribute(int, int) const override { return 0; }
  void setAttribute(int, int, int) override {}
  int waterChip(int, int) const override { return 0; }
  bool isScrolling() const override { return false; }
  bool isBossAlive() const override { return false; }
  std::optional<Draw::TaskBox> currentBossBox() const override { return std::nullopt; }
  int quakeOffsetX() const override { return 0; }
  int quakeOffsetY() const override { return 0; }
  bool quakeRuns() const override { return false; }
  Draw::ScrollOffset backgroundScroll() const override { return {}; }
  void fireEffects(int, Point, int) override {}
  void recordShotTrail(int, int) override {}

  StageDrawFields fields;
  BackgroundLayerRecord layers;
  StageEffectTables tables;
  StagePictures pictures;

 private:
  // Row-major: column 3 of row 2 is 2 * 64 + 3 = 131. Nothing is range-checked, so callers keep
  // inside the map.
  static std::size_t index(int column, int row) { return static_cast<std::size_t>(row * kMapWidth + column); }
  std::array<int, kMapWidth * kMapHeight> attributes_{};
  std::array<int, kMapWidth * kMapHeight> back_{};
  std::array<int, kMapWidth * kMapHeight> front_{};
  std::array<int, kMapWidth * kMapHeight> over_{};
  Draw::ChipOpacityFlags opacity_{};
};

// After SetUp the sprites point into this object's own sheets array, so a copied or moved scene
// would still refer to the old one.
struct Scene {
  BenchWorld world;
  std::vector<SpriteFields> sprites;
  std::array<int, 4> sheets{};
};

// The picture handles are plain ints in a row, so swapped arguments still compile. With the null
// kit they are mere numbers; with the real kit they come from WritePicture.
void SetUp(Scene& scene, int chipSheet, int layer0, int layer1, int fog, int band, const std::array<int, 4>& sheets) {
  BenchWorld& world = scene.world;
  world.pictures.chipSheet = chipSheet;
  world.layers.longLayer = {.picture = layer0, .id = 6, .width = 640, .rate = 4.0f};
  world.layers.middleLayer = {.picture = layer1, .id = 5, .width = 640, .rate = 2.0f};
  world.pictures.fog = fog;
  world.pictures.fogRed = fog;
  world.pictures.sideBand = band;
  world.fields.fog = 1;
  world.fields.redFog = 1;
  world.fields.sideBands = {1, 0, 1, 0};
  scene.sheets = sheets;
  // Types change every 10 sprites and blends every 20. The two cycles meet every pairing of their
  // entries within the first 300 sprites, and half the type entries are Plain.
  static constexpr DrawType kTypes[] = {DrawType::Plain, DrawType::Plain, DrawType::Stretch, DrawType::Rotate,
                                        DrawType::Plain, DrawType::StretchRotate};
  static constexpr int kBlends[] = {ALPHA_NONE, ALPHA_NORMAL, ALPHA_ADD, ALPHA_NONE, ALPHA_NONE};
  scene.sprites.resize(kSprites);
  for (int i = 0; i < kSprites; ++i) {
    SpriteFields& sprite = scene.sprites[static_cast<std::size_t>(i)];
    // Sprite 137 has sheet 137 / 25 % 4 = 1, type entry 13 % 6 = 1 (Plain) and blend entry 6 % 5 =
    // 1 (ALPHA_NORMAL). The pointer goes to the scene's copy of the handles, not to the parameter,
    // which may be a temporary.
    sprite.picture = &scene.sheets[static_cast<std::size_t>(i / 25 % 4)];
    // The remainder is taken before the 300 is added, so x stays within 300 to 939. With scrollX
    // at -300 that spans 0 to 639, a window's width.
    sprite.x = 300 + i * 37 % 640;
    sprite.y = 100 + i * 53 % 480;
    sprite.sizeX = sprite.sizeY = 32;
    sprite.anime = i % 8;
    sprite.graphic = i / 8 % 8;
    sprite.way = i % 2;
    sprite.drawType = static_cast<int>(kTypes[i / 10 % 6]);
    sprite.blend = kBlends[i / 20 % 5];
    sprite.alpha = 0.75f;
    // Degrees to radians: 90 becomes about 1.5708.
    sprite.angle = static_cast<float>(i % 360) * 0.0174533f;
  }
}

// Needs a game state and a kit installed, since scroll and counters live in State() and carry over
// from one frame to the next.
void DrawFrame(Scene& scene, int frame) {
  Stage::DrawValues& values = State().stage.drawValues;
  // Must be saved before scrollX is overwritten, or the two would always be equal.
  values.previousScrollX = values.scrollX;
  // The scroll steps one pixel a frame from -300 to -363, then jumps back to -300 at frame 64, so
  // long runs stay over the same part of the map.
  values.scrollX = -300.0 - frame % 64;
  values.scrollY = 0;
  values.animationCounter = frame;
  ++values.effectCounters.fog;
  BenchWorld& world = scene.world;
  // The calls run from back to front, and later draws cover earlier ones: the sprites go between
  // the two StageChips passes.
  Draw::MapLayer(world, Draw::LayerKind::Long, 0, 0);
  Draw::MapEffect(world, Draw::MapEffectLayer::Long, 0, 0, 0, 0);
  Draw::MapLayer(world, Draw::LayerKind::Middle, 0, 0);
  Draw::MapEffect(world, Draw::MapEffectLayer::Middle, 0, 0, 0, 0);
  Draw::StageChips(world, 0, 0, 0);
  Draw::MapEffect(world, Draw::MapEffectLayer::Chip, 0, 0, 0, 0);
  for (SpriteFields& sprite : scene.sprites) Draw::EnemySprite(sprite, world);
  Draw::StageChips(world, 1, 0, 0);
  Draw::MapEffect(world, Draw::MapEffectLayer::Short, 0, 0, 0, 0);
}

// Counts only the calling thread, so neither waiting nor other threads' work enters. 2 s and
// 500,000 ns give 2000.5.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The scene is built before the loop and so is not timed. The state and kit are installed first
// because DrawFrame relies on both.
void BM_RoutinesNullKit(benchmark::State& state) {
  ScopedGameState gameState;
  NullKit kit;
  ScopedKit installed(kit);
  Scene scene;
  SetUp(scene, 1, 2, 3, 4, 5, {6, 7, 8, 9});
  int frame = 0;
  for (auto _ : state) DrawFrame(scene, frame++);
}
BENCHMARK(BM_RoutinesNullKit)->Unit(benchmark::kMicrosecond);

// Writes a patterned bitmap and loads it back through the installed kit, which must be started by
// then. One 8-pixel square in three, along diagonals, is 0; elsewhere the seed shifts the colours,
// wrapping in 32 bits before the mask keeps 24.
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

void BM_FrameRealKit(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment, so the benchmark can also be run on
  // another one.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ymb_bench_stagedraw";
  std::filesystem::create_directories(folder);
  ScopedGameState gameState;
  SdlKit kit;
  ScopedKit installed(kit);
  KitChangeWindowMode(1);
  // Without this, flips could wait for the display and stretch the frame time.
  KitSetVSyncWait(0);
  if (KitInit() != 0) {
    state.SkipWithError("the kit cannot start here");
    return;
  }
  Scene scene;
  std::array<int, 4> sheets{};
  for (int i = 0; i < 4; ++i) {
    sheets[static_cast<std::size_t>(i)] =
        WritePicture(folder, ("sheet" + std::to_string(i) + ".bmp").c_str(), 256, 256, 10 + i);
  }
  SetUp(scene, WritePicture(folder, "chips.bmp", 256, 256, 1), WritePicture(folder, "long.bmp", 640, 480, 2),
        WritePicture(folder, "middle.bmp", 640, 480, 3), WritePicture(folder, "fog.bmp", 256, 192, 4),
        WritePicture(folder, "band.bmp", 256, 192, 5), sheets);
  int frame = 0;
  double issueMs = 0.0;
  // Starts far above any real frame, so the first one replaces it.
  double fastestIssueMs = 1e9;
  for (auto _ : state) {
    const double start = ThreadCpuMs();
    KitClearScreen();
    DrawFrame(scene, frame++);
    const double spent = ThreadCpuMs() - start;
    issueMs += spent;
    fastestIssueMs = std::min(fastestIssueMs, spent);
    // Outside the issue figure but inside the benchmark's own frame time, so the two results
    // differ by the flip's cost.
    KitFlip();
  }
  // At least 1, so the mean never divides by zero.
  const auto frames = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["issue_cpu_ms"] = issueMs / frames;
  state.counters["issue_cpu_ms_best"] = fastestIssueMs;
  KitEnd();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameRealKit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
