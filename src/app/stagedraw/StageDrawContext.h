#pragma once
// What the stage drawing routines read of the stage world, and the few things
// they ask of it. The world's drawing face (ICtxDraw) derives from this; the
// application library declares it because it cannot link the world.

#include <optional>

#include "app/draw/Placement.h"
#include "app/stagedraw/MapCells.h"
#include "app/stagedraw/StageDrawFields.h"

namespace YMB::Draw {

// Chip layers of the stage map as the drawing routines name them.
enum class ChipLayer : int {
  Attributes = 0,
  Back = 1,
  Front = 2,
  Over = 4,
};

inline constexpr int kChipSize = 32;

// A task's box in world pixels.
struct TaskBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ScrollOffset {
  int x = 0;
  int y = 0;
};

// Attribute codes the drawing routines test.
inline constexpr int kAttributeSpace = 0;
inline constexpr int kAttributeWall = 1;
inline constexpr int kAttributeLadder = 4;
inline constexpr int kAttributeShutterTop = 6;
inline constexpr int kAttributeWater = 9;
inline constexpr int kAttributeShutterTopUp = 16;
inline constexpr int kAttributeAlternativeWater = 1009;

// Effect kind the magma chips spawn.
inline constexpr int kEffectMagmaSpark = 63;

class StageDrawContext {
 public:
  virtual ~StageDrawContext() = default;

  // The stage information record's drawing fields, the background layers,
  // the world's effect tables and stage pictures. The drawing routines advance
  // a few fields (fades, flicker, cross-fade, wave position, tracked heights).
  virtual StageDrawFields& stageFields() = 0;
  virtual BackgroundLayerRecord& backgroundLayers() = 0;
  virtual StageEffectTables& effectTables() = 0;
  virtual StagePictures& stagePictures() = 0;

  // The map view. Cells outside the map read 0.
  virtual bool mapLoaded() const = 0;
  virtual int mapWidth() const = 0;   // in chips
  virtual int mapHeight() const = 0;
  // The attribute code of a cell; writes outside the map do nothing.
  virtual int attribute(int column, int row) const = 0;
  virtual void setAttribute(int column, int row, int code) = 0;
  // The water attribute of a cell (kAttributeAlternativeWater marks the
  // cells drawn with the alternative water picture).
  virtual int waterChip(int column, int row) const = 0;
  // The chip layers, the attributes and the transparent-chip table, as a view
  // the drawing loops read inline (MapCells).
  virtual MapCells mapCells() const = 0;

  // True while the world slides between rooms (game modes 7 to 10).
  virtual bool isScrolling() const = 0;
  virtual bool isBossAlive() const = 0;
  // The current boss's box while a boss task is alive; the rain strips stop
  // above it. A world without one answers none.
  virtual std::optional<TaskBox> currentBossBox() const = 0;
  virtual int quakeOffsetX() const = 0;
  virtual int quakeOffsetY() const = 0;
  // The stage's quake counter runs (above 0): the player figure keeps its
  // pose and shakes with the screen.
  virtual bool quakeRuns() const = 0;
  // The scroll position minus the background origin; during room transitions
  // relative to the transition position.
  virtual ScrollOffset backgroundScroll() const = 0;

  // Spawns an effect task at a map position.
  virtual void fireEffects(int kind, Point at, int parameter) = 0;
  // Player kind 1's after-image: the player with its two pose shifts joins the
  // trails of the tasks on draw layer 30.
  virtual void recordShotTrail(int shiftX, int shiftY) = 0;
};

}  // namespace YMB::Draw
