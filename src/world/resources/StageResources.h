#pragma once
// The resources a stage map holds: what every script the stage can run
// declares in its resource header (read before the stage starts), per
// script kind and id as lists of handle references that a task's script
// object takes over; the stage graphics with each stage's own variants;
// the name cache that loads each file once; and the lists of what to release
// when the stage map goes.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/state/PlayerKind.h"
#include "binding/ScriptKind.h"
#include "world/resources/HandleList.h"
#include "world/resources/ResourceNameCache.h"

namespace YMB {

class ScriptHeader;

// The eleven tables, in their order.
enum class HandleTable {
  EnemyImages, EnemySounds, EnemyVoices, ShotImages, ShotSounds, WeaponImages, WeaponSounds,
  EffectImages, EffectSounds, BgImages, BgSounds
};
inline constexpr int kHandleTableCount = 11;

class StageResources {
 public:
  // The stage number picks "_stage%03d" variants; the player kind picks the
  // kind's own pictures under "data/graphic/".
  StageResources(IStageResourceLoader& loader, int stage, PlayerKind playerKind);
  // Releases what the headers (and scripts) loaded; fixed variables stay.
  ~StageResources();
  StageResources(const StageResources&) = delete;
  StageResources& operator=(const StageResources&) = delete;

  // Reads one script's header once per stage map and loads what it declares,
  // then the scripts its "ref" lines name. A missing or unreadable script:
  // a log line and one warning box, nothing more. `origin` says who asks
  // for it (Stage::MapCellOrigin, a "ref" line); a missing script's log
  // line names it, and the game's list of files it could not load keeps it.
  void loadResourceScript(ScriptKind kind, int id, const std::string& origin = {});

  // A task of the kind and id was made while the stage runs: when no header
  // read for this stage named its script, the pictures and sounds that
  // script declares were never loaded and the task draws nothing. That is
  // logged once a stage for each script, with the "@ref" line that would
  // load them and who made the task (`maker`: "shot 31071"). A script that
  // declares nothing, or is not there (told as the task is made), is not.
  void noteTaskMadeInPlay(ScriptKind kind, int id, const std::string& maker);

  // The stage graphic of a path: the stage's variant when it exists, else the
  // path (for player kinds 1 and 2 the "data/graphic/" twin of a common
  // graphic when it exists), through the name cache. Into the fixed variable,
  // or (none) into a cache-held entry.
  int* loadStageGraphic(int* variable, const std::string& path);
  // A sound effect through the name cache, recorded for release.
  int* loadStageSoundEffect(const std::string& path, int* variable);
  // Releases what loadStageGraphic / loadStageSoundEffect loaded for the path.
  bool releaseStageGraphic(const std::string& path, int* variable);
  bool releaseStageSoundEffect(const std::string& path, int* variable);

  // The list of a table for a script id; an empty list is made when none.
  HandleList& handles(HandleTable table, int id);
  HandleList& handles(ScriptKind kind, ResourceType type, int id);

 private:
  // The tests' count of the scripts read (tests/world/resources).
  friend struct StageResourcesProbe;

  void loadFamily(const ScriptHeader& header, ScriptKind kind, ResourceType type, int id);
  void dispatchResourceRefs(const ScriptHeader& header, const std::string& path);
  int* loadNamed(ResourceType type, const std::string& name, int* variable);
  void record(ResourceType type, const std::string& name);
  std::string resolveGraphic(const std::string& path);

  IStageResourceLoader& loader_;
  int stage_;
  PlayerKind playerKind_;
  ResourceNameCache cache_;
  std::array<std::vector<std::string>, 3> recorded_;
  std::array<std::map<int, HandleList>, kHandleTableCount> tables_;
  std::set<std::string> readScripts_;
  // The scripts made in play whose headers no stage load read, each looked at once.
  std::set<std::string> madeUnread_;
  // The name each fixed-variable graphic was loaded under, so a release finds it.
  std::map<std::string, std::string> resolvedGraphics_;
  int refDepth_ = 0;
};

namespace Stage {

// "_stage" and the three-digit stage number inserted before the last "." of
// the last path component; empty when that component has no ".".
std::string VariantName(const std::string& path, int stage);

// Who asks for a script placed on the map: "the map cell at column 12, row
// 5: enemy 30990".
std::string MapCellOrigin(int column, int row, ScriptKind kind, int id);

}  // namespace Stage

}  // namespace YMB
