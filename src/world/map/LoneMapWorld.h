#pragma once
// A stage map with its record and a player record that nothing moves, for map
// queries asked without a world: a fixed view, no tasks, no moving walls, and
// effects that go nowhere. The stage tool, the map benchmark and the stage-file
// fuzz target ask through it.

#include "world/map/MapWorld.h"

namespace YMB {

class LoneMapWorld : public MapWorld {
 public:
  StageMap::Impl map;
  StageFile::Header record;
  PlayerRecord playerRecord;
  double viewX = 0.0;  // scroll: screen = world + scroll
  int viewY = 0;
  PlayerKind kind = PlayerKind::First;

  StageMap::Impl& stageMap() override { return map; }
  const StageFile::Header& stageRecord() const override { return record; }
  MapStageFlags stageFlags() const override { return {}; }
  double scrollX() const override { return viewX; }
  int scrollY() const override { return viewY; }
  GameMode gameMode() const override { return GameMode::Play; }
  bool isScrolling() const override { return false; }
  PlayerRecord& player() override { return playerRecord; }
  PlayerKind playerKind() const override { return kind; }
  bool leftAndRightFree() const override { return true; }
  int searchMoveWallsForNpc(const MapSubject&, const MoveWallSearch&, int result) override { return result; }
  int searchMoveWallsForPlayer(const MoveWallSearch&, int result) override { return result; }
  bool isInMoveWallWater(const MapSubject&, int, int, int, int, int, int) override { return false; }
  void pushPlayer(double, int, int, int) override {}
  void firePlayerEffects(int, Point, int, int) override {}
  void fireParticle(int, Point, int) override {}
};

}  // namespace YMB
