#pragma once
// The drawing face's answers: what the stage drawing routines read (the
// drawing records this part keeps, the map view), the layer draw states, the
// background scroll, the gauge-covered flags, the boss box and the shot
// trails.

#include <array>
#include <optional>

#include "app/draw/WaveRect.h"
#include "world/TaskContainer.h"
#include "world/faces/WorldFaces.h"

namespace YMB {

class DrawFace : public virtual WorldFaces {
 public:
  explicit DrawFace(TaskSystem::Impl& world);

  // ---- the layer draw states and the subtitle ---------------------------
  void selectLongLayerState() override { selectLayerState(0); }
  void selectMiddleLayerState() override { selectLayerState(2); }
  void selectShortLayerState() override { selectLayerState(4); }
  void restoreDrawStateFloat() override;
  Draw::WaveRecord& subtitleState() override { return subtitle_; }
  Draw::WaveRecord& layerDrawState(int which) { return layerDrawStates_.at(which); }
  // long 0, long 1, middle 0, middle 1, short 0, short 1.
  std::array<bool, 6>& layerDrawFlags() { return layerDrawFlags_; }

  // ---- the drawing records and the map view ----------------------------
  StageDrawFields& stageFields() override;
  BackgroundLayerRecord& backgroundLayers() override { return backgroundLayers_; }
  StageEffectTables& effectTables() override { return effectTables_; }
  StagePictures& stagePictures() override { return stagePictures_; }
  bool mapLoaded() const override;
  int mapWidth() const override;
  int mapHeight() const override;
  int attribute(int column, int row) const override;
  void setAttribute(int column, int row, int code) override;
  int waterChip(int column, int row) const override;
  Draw::MapCells mapCells() const override;
  void drawMapEffectSurface(int a, int b, int c) override;
  bool quakeRuns() const override;

  // ---- scroll, gauges, the boss and the trails --------------------------
  void backgroundScroll(int* x, int* y) override;
  Draw::ScrollOffset backgroundScroll() const override;
  bool isLifeGaugeCovered() const override { return gaugeCover_.life; }
  bool isWeaponGaugeCovered() const override { return gaugeCover_.weapon; }
  bool isBossGaugeCovered() const override { return gaugeCover_.boss; }
  bool isBossGaugePhase() const override;
  std::optional<Draw::TaskBox> currentBossBox() const override;
  void recordShotTrail(ITask& source, int layer, int value1, int value2) override;
  // The player joins the trails of the tasks on the after-image layer.
  void recordShotTrail(int shiftX, int shiftY) override;

 protected:
  // The world's stage set-up and frame reset and advance these directly.
  std::array<Draw::WaveRecord, 2> layerDrawStates_;
  std::array<bool, 6> layerDrawFlags_{};
  Draw::WaveRecord subtitle_;
  BackgroundLayerRecord backgroundLayers_;
  StageEffectTables effectTables_;
  StagePictures stagePictures_;
  GaugeCover gaugeCover_;

 private:
  void selectLayerState(int firstFlag);

  TaskSystem::Impl& world_;
};

}  // namespace YMB
