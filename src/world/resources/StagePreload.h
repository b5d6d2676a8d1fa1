#pragma once
// Everything a stage's map will need, loaded before the stage starts so no
// file is read while it plays: the scripts (and what their headers declare)
// of every scripted enemy and background object placed in the map, the
// resource groups of the built-in enemy kinds with their boss sets, the
// animated chip groups that occur in the map, and the extras of the chip set.
// Boss sets also load when an enemy becomes the boss and go with background
// effect 699.

#include <array>
#include <set>
#include <string>

#include "app/stagedraw/StageDrawFields.h"
#include "world/resources/EnemyResourceTables.h"
#include "app/resources/FixedResourceHandles.h"
#include "world/resources/StageResources.h"

namespace YMB {

// The map values the preload reads.
class IPreloadMap {
 public:
  virtual ~IPreloadMap() = default;
  virtual int columns() const = 0;
  virtual int rows() const = 0;
  // The value of layer 0..7 at a cell.
  virtual int value(int layer, int column, int row) const = 0;
};

// Where the preload puts what the stage's drawing reads: the animated chip
// groups of the stage record and the stage pictures. Null members fall back
// to fixed variables of the preload's own store.
struct PreloadDrawTargets {
  StageDrawFields* fields = nullptr;
  StagePictures* pictures = nullptr;
  BackgroundLayerRecord* layers = nullptr;
};

namespace Stage {

// The first code of the animated group of a negative chip value (q = value /
// -10000): 1..8 → 1, 9..10 → 9, 11..18 → 11, 19..26 → 19, 27..30 → 27,
// 31..38 → 31, 39..42 → 39, 43..50 → 43, else 0.
int AnimatedChipGroup(int value);

}  // namespace Stage

class StagePreload {
 public:
  struct Settings {
    int stage = 1;
    PlayerKind playerKind = PlayerKind::First;
    int chipSet = 0;
  };

  StagePreload(StageResources& resources, FixedResourceHandles& handles, IStageResourceLoader& loader,
               Settings settings, PreloadDrawTargets targets = {});
  StagePreload(const StagePreload&) = delete;
  StagePreload& operator=(const StagePreload&) = delete;
  // Pictures loaded into the stand-in targets were registered at their
  // addresses here: they leave the registries with the preload.
  ~StagePreload();

  // Every cell (rows, then columns): its object cell, then its background
  // cells; then the player-shot scripts of the twelve weapons.
  void scanStageResources(const IPreloadMap& map);
  void preloadObjectCell(int value, int column, int row);
  void preloadBgObjectCell(const IPreloadMap& map, int column, int row);
  // A group's list, then (except on stage 16) its boss set.
  void loadEnemyResources(int group);
  // Mode 1 loads, mode 0 releases the selected sets: the set keyed by id; any
  // negative id also selects 10200..10900 and 12600, only -1 also
  // 11000..12500. The number of sets that changed.
  int loadBossResources(int id, int mode);
  void loadBossVoices(int key);
  void releaseBossVoices(int key);
  // A floor picture of the chip set ("floor_%03d" + suffix), the player kind's
  // own first, else the common one, else the fallback (none when empty).
  void loadStageFloorGraphic(int& variable, const std::string& suffix, const std::string& fallback);
  // The animated chip groups of layers 1, 2 and 4 in order of first
  // appearance (at most 100), their flags and chip pictures.
  void loadStagePropertyResources(const IPreloadMap& map);
  void loadChipSetResources();

 private:
  // The tests' look at which boss sets are loaded (tests/world/resources).
  friend struct StagePreloadProbe;

  void loadListed(const Preload::ListedFile& file);
  void releaseListed(const Preload::ListedFile& file);
  void loadGraphic(const std::string& slot, const std::string& path);
  void loadSound(const std::string& path);
  void loadPlain(ResourceType type, const std::string& path, int* picture = nullptr);

  StageResources& resources_;
  FixedResourceHandles& handles_;
  IStageResourceLoader& loader_;
  Settings settings_;
  PreloadDrawTargets targets_;
  // Stand-ins for targets not given.
  StageDrawFields ownFields_;
  StagePictures ownPictures_;
  BackgroundLayerRecord ownLayers_;
  std::set<int> scannedGroups_;
  std::array<bool, Preload::kBossSetCount> bossLoaded_{};
};

}  // namespace YMB
