#pragma once
// The loaded stage of one world: the eight layers of the stage file, the
// transparent-chip table and the capsule table, and the plain cell accessors
// the rest of the stage world reads the map through. Created empty with its
// world (shared by it) and loaded once by loadStage.
//
// Every accessor reads 0, and every writer does nothing, while no layers are
// loaded or outside the map. The map's size is the world's stage record
// (StageFile::Header), held within the size the layers were allocated with.

#include <cstdint>
#include <memory>
#include <string>

#include "app/stagedraw/MapCells.h"
#include "app/state/PlayerKind.h"
#include "app/state/StageState.h"
#include "world/map/CapselTable.h"
#include "world/map/StageFile.h"
#include "world/map/StageMapMemory.h"
#include "world/map/TransChipTable.h"
#include "world/resources/StagePreload.h"

namespace YMB {

// What a stage load reads of the game around it.
struct StageLoadInputs {
  int stageNumber = 0;
  PlayerKind playerKind = PlayerKind::First;
  int framePeriod = 16;  // the frame-speed setting; only 16 (normal speed) waits
  StageLoadTimes* times = nullptr;
  int* chipSheetGraph = nullptr;  // the graph variable the chip sheet goes to; null: not loaded
  // The start shortcut of the command line: its stage (-1: none) and point.
  int shortcutStage = -1;
  int shortcutPointX = -1;
  int shortcutPointY = -1;
  // Where the preload puts the chip groups and pictures the drawing reads;
  // members left null are kept by the map.
  PreloadDrawTargets drawTargets{};
};

// The inputs as the game stands now: the current stage number and player
// kind, the frame speed, the game state's loading times and the command
// line's start shortcut.
StageLoadInputs CurrentStageLoadInputs(int* chipSheetGraph);

// How a load ended (the log says why).
enum class StageLoadResult : int {
  Loaded = 0,
  Missing = 1,           // the file could not be opened
  Rejected = 2,          // its header or size is damaged
  NoMemory = 3,          // the layers could not be allocated
  WindowClosing = 4,     // a quiet window check ended the load
};

// Layers of the stage file by content.
enum class MapLayer : int {
  Attribute = 0,
  BackChip = 1,
  FrontChip = 2,
  Object = 3,
  ThirdChip = 4,
  LongCommand = 5,
  MiddleCommand = 6,
  ShortCommand = 7,
};

class StageMap {
 public:
  class Impl;
};

class StageMap::Impl {
 public:
  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  // The pictures the stage load registered into this map go with it.
  ~Impl();

  // The stage file of a stage for a player kind (see the source for the
  // folders tried).
  static std::string stageFileName(PlayerKind playerKind, int stageNumber);

  // Loads the current stage into this map and the header words into `record`.
  // Reports failures through the log only; throws
  // Exception::InterceptException when the window closes during the layer
  // reads or the closing wait.
  StageLoadResult loadStage(StageFile::Header& record, const StageLoadInputs& inputs);
  // Why the last load did not load: the file's path and the loader's reason.
  const std::string& loadError() const { return loadError_; }
  // The start point from the start shortcut, unless its point is (-1, -1).
  static void applyShortcutStartPoint(StageFile::Header& record, const StageLoadInputs& inputs);
  // Waits at normal speed until the minimum loading time has passed since the
  // load start, pumping messages; then sets both times to 0.
  static void waitMinimumLoadTime(const StageLoadInputs& inputs);

  // --- cells
  bool contains(const StageFile::Header& record, int column, int row) const;
  // Any layer's raw value; 0 outside.
  std::int32_t cellAt(const StageFile::Header& record, MapLayer layer, int column, int row) const;
  std::int32_t attributeAt(const StageFile::Header& record, int column, int row) const {
    return cellAt(record, MapLayer::Attribute, column, row);
  }
  std::int32_t longCommandAt(const StageFile::Header& record, int column, int row) const {
    return cellAt(record, MapLayer::LongCommand, column, row);
  }
  std::int32_t middleCommandAt(const StageFile::Header& record, int column, int row) const {
    return cellAt(record, MapLayer::MiddleCommand, column, row);
  }
  std::int32_t shortCommandAt(const StageFile::Header& record, int column, int row) const {
    return cellAt(record, MapLayer::ShortCommand, column, row);
  }
  std::int32_t objectAt(const StageFile::Header& record, int column, int row) const {
    return cellAt(record, MapLayer::Object, column, row);
  }
  // Layer 0 write (map-changing enemies, sand marking).
  void setAttribute(const StageFile::Header& record, int column, int row, std::int32_t value);
  // Layer 3 set to 0: an object of the map taken for good.
  void clearObjectCell(const StageFile::Header& record, int column, int row);

  // --- chips
  // The chip and attribute layers with the transparent-chip table as the
  // drawing reads them (Draw::MapCells): the cells `contains` admits.
  Draw::MapMemoryView drawView(const StageFile::Header& record) const;
  // Reads the transparent-chip table of a chip set.
  void loadTransChip(int chipSet) { transChips_.load(chipSet); }

  StageMapMemory& memory() { return memory_; }
  const StageMapMemory& memory() const { return memory_; }
  const TransChipTable& transChips() const { return transChips_; }
  CapselTable& capsules() { return capsules_; }

  // Keeps the ice post-step of the map test from running again inside the
  // pushes it makes.
  bool iceStepGuard = false;

  // --- resources (null before the first load)
  // What the stage's resource scripts loaded, their handle tables and the
  // stage graphics (c_load_image goes through loadStageGraphic).
  StageResources* resources() { return resources_.get(); }
  // Loads (mode 1) or releases (mode 0) boss sets; 0 before the first load.
  int loadBossResources(int id, int mode) { return preload_ ? preload_->loadBossResources(id, mode) : 0; }

 private:
  StageLoadResult readStage(StageFile::Header& record, const StageLoadInputs& inputs);
  void readStageLayers(const StageFile::Header& record, MapData::ByteSource& source);

  void clearScriptCache();
  // A fresh name cache (the previous stage's resources released) and preload.
  void clearNameCache(const StageFile::Header& record, const StageLoadInputs& inputs);
  void scanStageResources(const StageFile::Header& record);
  void loadStagePropertyResources(const StageFile::Header& record);
  void loadChipSetResources(const StageFile::Header& record);

  StageMapMemory memory_;
  std::string loadError_;
  TransChipTable transChips_;
  CapselTable capsules_;
  std::unique_ptr<StageResources> resources_;
  std::unique_ptr<StagePreload> preload_;  // goes before the resources it loads into
};

}  // namespace YMB
