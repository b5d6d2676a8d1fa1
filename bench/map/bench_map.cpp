// MapCheck::CheckRect on a 1024 x 256-cell map of mixed codes (mostly space,
// walls, ladders, needles, pits, water, ice, sand and their O_ forms): the
// rectangle of the player's hit box (28 x 45) and 16 x 16 shots, at positions
// spread over the view of each room. The budget is 5 million queries a second
// on one core: 5,000 a frame in under 1 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "world/GameConstants.h"
#include "world/map/LoneMapWorld.h"
#include "world/map/MapCheck.h"

namespace {

class BenchWorld : public YMB::LoneMapWorld {
 public:
  BenchWorld(int width, int height) {
    record.width = width;
    record.height = height;
    map.memory().allocateMapMemory(height, width);
    std::mt19937 random(2026);
    const std::vector<int> codes = {1, 1, 1, 2, 3, 4, 5, 7, 9, 20, 21, 22, 23, 24, 101, 103, 105, 120, 124, 1003, -1};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(codes.size()) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        map.memory().cell(0, column, row) = percent(random) < 70 ? 0 : codes[static_cast<std::size_t>(pick(random))];
      }
    }
    playerRecord.lastStepDirection = 2;
  }
};

struct Query {
  int x, y;
};

// 4,096 points inside the 640 x 480 view of one room, in world pixels.
std::vector<Query> Points(int room, int roomColumns) {
  std::mt19937 random(static_cast<unsigned>(room));
  std::uniform_int_distribution<int> x(0, 600), y(0, 430);
  const int roomX = room % roomColumns * 640, roomY = room / roomColumns * 512;
  std::vector<Query> points(4096);
  for (auto& point : points) point = Query{roomX + x(random), roomY + y(random)};
  return points;
}

void Run(benchmark::State& state, YMB::MapSubject subject, int left, int right, int top, int bottom) {
  BenchWorld world(1024, 256);
  constexpr int kRoomColumns = 1024 * 32 / 640;
  constexpr int kRooms = kRoomColumns * (256 * 32 / 512);
  std::vector<std::vector<Query>> rooms;
  for (int room = 0; room < kRooms; room += 7) rooms.push_back(Points(room, kRoomColumns));
  std::size_t queries = 0;
  int sum = 0;
  std::size_t roomIndex = 0;
  for (auto _ : state) {
    const auto& points = rooms[roomIndex++ % rooms.size()];
    world.viewX = -(points[0].x / 640 * 640.0);
    world.viewY = -(points[0].y / 512 * 512);
    for (const Query& point : points) {
      sum += YMB::MapCheck::CheckRect(world, subject, point.x, point.y, left, right, top, bottom, 0, 0);
    }
    queries += points.size();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(queries));
}

void PlayerHitBox(benchmark::State& state) { Run(state, YMB::MapSubject::Player(), 34, 62, 50, 95); }
void EnemyPlayerSized(benchmark::State& state) {
  Run(state, YMB::MapSubject{YMB::MapSubjectKind::Npc}, 34, 62, 50, 95);
}
void Shot16(benchmark::State& state) { Run(state, YMB::MapSubject{YMB::MapSubjectKind::Npc}, 0, 16, 0, 16); }

}  // namespace

BENCHMARK(PlayerHitBox);
BENCHMARK(EnemyPlayerSized);
BENCHMARK(Shot16);
BENCHMARK_MAIN();
