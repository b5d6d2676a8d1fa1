#pragma once
// The map queries' view of a running stage world: MapWorld over the world's
// enemy face, the game state's player record and scroll. Also the world's
// entry points into the queries (the task forms of CheckRect and the floor
// dust, and the water attribute the chip drawing asks for).

#include "world/map/MapWorld.h"

namespace YMB {

class ICtxEnemy;

class WorldMapView : public MapWorld {
 public:
  explicit WorldMapView(ICtxEnemy& ctx) : ctx_(ctx) {}

  StageMap::Impl& stageMap() override;
  const StageFile::Header& stageRecord() const override;
  MapStageFlags stageFlags() const override;
  double scrollX() const override;
  int scrollY() const override;
  GameMode gameMode() const override;
  bool isScrolling() const override;
  PlayerRecord& player() override;
  PlayerKind playerKind() const override;
  bool leftAndRightFree() const override;
  int searchMoveWallsForNpc(const MapSubject& subject, const MoveWallSearch& search, int result) override;
  int searchMoveWallsForPlayer(const MoveWallSearch& search, int result) override;
  bool isInMoveWallWater(const MapSubject& subject, int x, int y, int left, int right, int top, int bottom) override;
  void pushPlayer(double dx, int a, int b, int c) override;
  void firePlayerEffects(int kind, Point at, int count, int parameter) override;
  void fireParticle(int kind, Point at, int parameter) override;

 private:
  ICtxEnemy& ctx_;
};

// A task as the map queries see it; null tests like a task of no kind.
MapSubject SubjectOf(ITask* task);

}  // namespace YMB

namespace YMB::MapCheck {

// ICtx::checkMapRect: the rectangle test for a task of the world.
int CheckRect(ICtxEnemy& ctx, ITask* task, int x, int y, int left, int right, int top, int bottom, int callerMark,
              int flags);
// The water test for a task of the world (E-water, group and surface flags
// off): 9 when the rectangle's centre is in water.
int CheckWaterForTask(ICtxEnemy& ctx, ITask* task, int x, int y, int left, int right, int top, int bottom);
// ICtxEnemy::spawnAmbientEffects: floor dust away from x.
void SpawnAmbientEffects(ICtxEnemy& ctx, int x);
// The water attribute of a cell for the chip drawing (E_ water stays 1009,
// surfaces count as water).
int WaterChipForDrawing(const StageMap::Impl& map, const StageFile::Header& record, int column, int row);

}  // namespace YMB::MapCheck
