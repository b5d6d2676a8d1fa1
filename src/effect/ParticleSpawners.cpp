/*
 * Turns effect requests into createEffect calls, all of them made in FireParticles. Bursts, fans
 * and debris work out a point from a task's sprite and hit offsets, or from the player record, and
 * fire there. The floor scatters walk the cells in view through FloorScan, which takes a column
 * filter and a cell lookup so that one walk serves both map chips and the rectangle test.
 * Positions handed to FireParticles are in world pixels; adding the scroll offset gives view
 * pixels.
 */
#include "effect/ParticleSpawners.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "player/ITaskNPC.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxParticle.h"
#include "world/Int32.h"
#include "world/Scroll.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Particle {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kSpawnerPriority = Const::PRIORITY_PARTICLE;
constexpr int kBurstKind = 12;
constexpr int kConvergingLight = 27;
constexpr int kFloorSparkle = 74;
constexpr int kFloorPuff = 2;
constexpr int kCell = 32;
constexpr int kViewRows = 17;
constexpr int kViewColumns = 22;
constexpr int kFallCode = 5;

// A cell the floor scans accept: empty, empty above, and solid below (not a pit).
template <typename CodeAt>
bool IsFloorCell(CodeAt&& codeAt, long long column, long long row) {
  // Read from top to bottom, the codes 0, 0, 1 pass, while 0, 0, 5 and 0, 0, 0 do not.
  if (codeAt(column, row) != 0 || codeAt(column, row - 1) != 0) return false;
  const int below = codeAt(column, row + 1);
  return below != 0 && below != kFallCode;
}

// Cells beyond the int range lie outside every map: they read empty.
bool InRange(long long value) { return value > -(1LL << 30) && value < (1LL << 30); }

struct FloorScan {
  ICtxParticle& ctx;
  int kind;
  const std::weak_ptr<ITask>& parent;

  // Rows 0..16 and columns 0..21 of the view; `columnTaken` picks the
  // columns, `codeAt` answers a cell.
  template <typename ColumnTaken, typename CodeAt>
  void run(ColumnTaken&& columnTaken, CodeAt&& codeAt, int parameter) {
    // Subtracting the shift leads from view to map: with XInt() at -320 it is -10, so view columns
    // 0..21 become map columns 10..31.
    const long long columnShift = Scroll::XInt() / kCell;
    const long long rowShift = Scroll::Y() / kCell;
    for (int r = 0; r < kViewRows; ++r) {
      for (int k = 0; k < kViewColumns; ++k) {
        if (!columnTaken(k)) continue;
        const long long column = k - columnShift;
        const long long row = r - rowShift;
        if (!InRange(column) || !InRange(row)) continue;
        if (!IsFloorCell(codeAt, column, row)) continue;
        // Every accepted cell rolls separately, so the number of particles varies from scan to
        // scan.
        if (KitRandom(99) < 10) {
          // Adding 16 moves from the cell's corner to its centre: column 10 gives x 336.
          const Point at{static_cast<int>(column * kCell + 16), static_cast<int>(row * kCell + 16)};
          FireParticles(ctx, kind, at, 1, parameter, parent);
        }
      }
    }
  }
};

// Hit offsets count from sprite.y: at y 100 with y1 8 and y2 40 the centre is 124.
int HitCentreY(const ITaskDrawable& task, const Square& hit) { return task.sprite.y + hit.y1 + (hit.y2 - hit.y1) / 2; }

const ITaskNPC* AsNpc(const ITask& task) { return dynamic_cast<const ITaskNPC*>(&task); }

Square HitOffsetsOf(const ITask& task) {
  // A task that is not an ITaskNPC has no hit offsets to read, so callers get an empty square.
  const ITaskNPC* npc = AsNpc(task);
  if (npc == nullptr) return {};
  return {npc->c_hit_l, npc->c_hit_u, npc->c_hit_r, npc->c_hit_d};
}

void SideScan(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent, bool withWalls) {
  // Rolled before the scan, so a call that stops here reads no cells.
  if (KitRandom(99) < 80) return;
  // The middle of the span in view pixels, compared with column positions taken one cell to the
  // left. For x 400, width 32 and XInt() -320 it is 96: Left takes columns 0..4 and Right takes
  // 4..21, so a column landing exactly on it belongs to both sides.
  const long long point = static_cast<long long>(x) + width / 2 + Scroll::XInt();
  const auto columnTaken = [&](int k) {
    const long long t = static_cast<long long>(k) * kCell - kCell;
    return side == Facing::Left ? t <= point : t >= point;
  };
  FloorScan scan{ctx, kFloorPuff, parent};
  if (withWalls) {
    ITask* player = ctx.player();
    scan.run(columnTaken,
             [&](long long column, long long row) {
               // run has checked the cell itself, but IsFloorCell also asks for the rows above and
               // below, which may lie just past the limit.
               if (!InRange(column) || !InRange(row)) return 0;
               // The result is used as a cell code: 0 counts as open, and kFallCode is refused as
               // ground just as it is for chips.
               return ctx.checkMapRect(player, static_cast<int>(column * kCell), static_cast<int>(row * kCell), 0,
                                       kCell, 0, kCell, 0, 0);
             },
             ToInt(side));
    return;
  }
  WorldMapView view(ctx.enemyContext());
  scan.run(columnTaken,
           [&](long long column, long long row) {
             if (!InRange(column) || !InRange(row)) return 0;
             return MapCheck::GetBaseChip(view, static_cast<int>(column), static_cast<int>(row));
           },
           ToInt(side));
}

ITask* FireBurstAt(ICtxParticle& ctx, int a, int b, Point at, const std::weak_ptr<ITask>& parent) {
  ITask* last = nullptr;
  // A script may pass values at the Int edge: the sum wraps as the game's Ints do.
  const std::int64_t digits = std::int64_t{a} * 100 + std::int64_t{b} * 10;
  // With a 3 and b 2 the parameters are 320..327. A failed creation does not end this loop, and
  // the value returned is that of the eighth call alone.
  for (int i = 0; i < 8; ++i) last = FireParticles(ctx, kBurstKind, at, 1, Int32::Wrap(digits + i), parent);
  return last;
}

}  // namespace

ITask* FireParticles(ICtxParticle& ctx, int kind, Point at, int count, int parameter,
                     const std::weak_ptr<ITask>& parent) {
  ITask* last = nullptr;
  for (int i = 0; i < count; ++i) {
    // The division rounds down: of 5 particles, numbers 0 and 1 get half 0 and numbers 2..4 get
    // half 1.
    const int half = i >= count / 2 ? 1 : 0;
    last = ctx.createEffect(
        {.kind = kind, .at = at, .parameter = parameter, .half = half, .priority = kSpawnerPriority, .parent = parent});
    // Only a failed allocation makes nothing: stop there.
    if (last == nullptr) return nullptr;
  }
  return last;
}

void FirePlayerBurst(int a, int b, ICtxParticle& ctx) {
  // The position comes from the player record in the game state; the player task serves only as
  // the parent.
  const PlayerRecord& player = State().player.record;
  const Point at{static_cast<int>(player.x) + player.width / 2,
                 static_cast<int>(player.y) + player.hitTop + (player.hitBottom - player.hitTop) / 2};
  FireBurstAt(ctx, a, b, at, ctx.playerWeakRef());
}

ITask* FireTaskBurst(int a, int b, ITask& task, ICtxParticle& ctx) {
  if (!task.isDrawable()) return nullptr;
  // This cast checks nothing at run time, so the isDrawable() test has to come before it.
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Point at{box.sprite.x + box.sprite.sizeX / 2, HitCentreY(box, HitOffsetsOf(task))};
  return FireBurstAt(ctx, a, b, at, task.self());
}

void FireAtTaskFront(ITask& task, ICtxParticle& ctx, bool atFoot, int parameter, int count,
                     const std::weak_ptr<ITask>& parent) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Square hit = HitOffsetsOf(task);
  const int way = box.sprite.way;
  // way pushes the two points in opposite directions. With sprite.x 100, sizeX 32, hit.x1 0 and
  // way 1, the foot point is at x 132 and the head point at x 100.
  const Point at = atFoot ? Point{box.sprite.x + hit.x1 + way * 32, box.sprite.y + hit.y2 - 10}
                          : Point{box.sprite.x + box.sprite.sizeX / 2 - way * 32 + 16, box.sprite.y + hit.y1 - 12};
  FireParticles(ctx, kConvergingLight, at, count, parameter, parent);
}

void FireArc(ICtxParticle& ctx, const FanRequest& request) {
  // Fans are spread around enemies and their shots.
  const auto* task = dynamic_cast<const ITaskNPC*>(request.around);
  if (task == nullptr) return;
  const int n = request.step;
  // A facing given in the request takes precedence over the task's own.
  const int way = request.facing ? ToInt(*request.facing) : task->way();
  double first = 0.0;
  double second = 0.0;
  switch (request.arcType) {
    // Raising the step by one lowers both angles by twice the gap between them, so successive
    // steps continue the arc at even spacing. For type 0, in units of pi / 64, step 14 gives 34
    // and 31, and step 15 gives 28 and 25.
    case 0: first = (15 - n) * 3 * kPi / 32 + 7 * kPi / 16; second = first - 3 * kPi / 64; break;
    case 1: first = (20 - n) * kPi / 9; second = first - kPi / 18; break;
    case 2: first = (19 - n) * 2 * kPi / 25 + 3 * kPi / 5; second = first - kPi / 25; break;
    case 3: first = (15 - n) * 2 * kPi / 15 + 19 * kPi / 30; second = first - kPi / 15; break;
    default: break;
  }
  double radius = 0.0;
  Point centre{};
  switch (request.kind) {
    case 80: radius = 140; centre = {task->hitCenterX(), task->hitCenterY()}; break;
    case 34: radius = 52; centre = {task->hitCenterX(), task->centerY()}; break;
    case 11: radius = 48; centre = {task->hitCenterX() + way * 32 - 18, task->centerY() + 26}; break;
    default: break;
  }
  const auto fireAt = [&](double angle, double r) {
    double dx = std::cos(angle) * r;
    const double dy = std::sin(angle) * r;
    // The angles describe one facing; way 1 mirrors them left to right about the centre.
    if (way == 1) dx = -dx;
    FireParticles(ctx, request.kind, {centre.x + static_cast<int>(dx), centre.y + static_cast<int>(dy)}, 1, 0,
                  request.parent);
  };
  fireAt(first, radius);
  fireAt(second, radius);
  if (request.arcType == 3) {
    // Offset by half a gap from the first pair: at step 15, in units of pi / 30, that pair lies at
    // 19 and 17 and this one at 20 and 18. Its radius is 140 whatever the kind.
    const double third = (15 - n) * 2 * kPi / 15 + 2 * kPi / 3;
    fireAt(third, 140);
    fireAt(third - kPi / 15, 140);
  }
}

void FireTaskDebris(ITask& task, ICtxParticle& ctx) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Square hit = HitOffsetsOf(task);
  const Point centre{box.sprite.x + box.sprite.sizeX / 2, HitCentreY(box, hit)};
  const std::weak_ptr<ITask>& self = task.self();
  const auto fireEach = [&](int kind, int count) {
    // Fired one at a time so that each fragment gets its own index as parameter; a single call
    // with count would give them all the same one.
    for (int i = 0; i < count; ++i) FireParticles(ctx, kind, centre, 1, i, self);
  };
  switch (task.c_num) {
    case 240: fireEach(18, 7); break;
    case 250: fireEach(17, 10); break;
    case 2020:
    case 9010: {
      const ITaskNPC* npc = AsNpc(task);
      if (npc != nullptr && npc->c_flyF) {
        // With c_flyF set, one particle replaces the eight. It sits 16 pixels below the top of the
        // hit square, and its parameter is counted from 10 instead of being an index from 0 to 7.
        FireParticles(ctx, 38, {centre.x, box.sprite.y + hit.y1 + 16}, 1, 10 + KitRandom(3), self);
      } else {
        fireEach(38, 8);
      }
      break;
    }
    default: break;
  }
}

void ScatterOnFloorCells(ICtxParticle& ctx, int parameter, const std::weak_ptr<ITask>& parent) {
  if (KitRandom(99) < 80) return;
  WorldMapView view(ctx.enemyContext());
  FloorScan scan{ctx, kFloorSparkle, parent};
  // Accepts every column, so the whole view of 17 rows by 22 columns is scanned.
  scan.run([](int) { return true; },
           [&](long long column, long long row) {
             if (!InRange(column) || !InRange(row)) return 0;
             return MapCheck::GetBaseChip(view, static_cast<int>(column), static_cast<int>(row));
           },
           parameter);
}

void ScatterOnFloorCellsSide(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent) {
  SideScan(ctx, x, width, side, parent, false);
}

void ScatterOnFloorCellsRect(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent) {
  // The true flag makes SideScan look cells up through checkMapRect, with the player as the task
  // tested.
  SideScan(ctx, x, width, side, parent, true);
}

}  // namespace YMB::Particle
