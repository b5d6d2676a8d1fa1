// The drawing face of the world: layer draw states, the background scroll,
// the boss gauge phase and the shot trails.
#include "app/state/BossPhase.h"
#include "app/stagedraw/MapEffectSurface.h"
#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "player/shot/ShotServices.h"
#include "world/TaskSystemImpl.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {
// c_status values of a shot that keeps no trail: not set up yet, and finished.
constexpr int kShotNotSetUp = 0;
constexpr int kShotFinished = 9;
}  // namespace

// Copies two neighbouring flags into the two draw states: firstFlag 4 puts flag 4 into state 0 and
// flag 5 into state 1, so firstFlag + 1 must be a valid index too.
void TaskSystem::Impl::selectLayerState(int firstFlag) {
  layerDrawStates_[0].enabled = layerDrawFlags_[firstFlag] ? 1 : 0;
  layerDrawStates_[1].enabled = layerDrawFlags_[firstFlag + 1] ? 1 : 0;
}

// Overwrites the first state's phase with the second's; the background selection calls this for
// the long layer before it records a new picture number.
void TaskSystem::Impl::restoreDrawStateFloat() { layerDrawStates_[0].phase = layerDrawStates_[1].phase; }

// Both bounds count, and the test rests on the order of the BossPhase enumerators: a phase
// inserted between the two joins the range.
bool TaskSystem::Impl::isBossGaugePhase() const {
  const BossPhase phase = CurrentBossPhase();
  return phase >= BossPhase::MusicStart && phase <= BossPhase::GaugeLast;
}

void TaskSystem::Impl::recordShotTrail(ITask& source, int layer, int value1, int value2) {
  if (!source.isDrawable()) return;
  const auto& from = static_cast<const ITaskDrawable&>(source);
  const int sourceWay = source.isCharacter() ? static_cast<const ITaskCharacter&>(source).way() : 0;
  // The sample is built once, before the walk, so the shots of the layer all receive the same
  // values. The player's coordinates are cut to whole numbers, and a source that is no character
  // gives way 0.
  const Shot::TrailSample sample{from.sprite.x, from.sprite.y, value1, value2, static_cast<int>(State().player.record.x),
                                 static_cast<int>(State().player.record.y), sourceWay};
  container_->forEach(TaskIndexId::Draw, layer, [&](ITask& task) {
    if (task.isShot() && task.c_status != kShotNotSetUp && task.c_status != kShotFinished) {
      Shot::RecordTrail(task, sample);
    }
  });
}

void TaskSystem::Impl::drawMapEffectSurface(int a, int b, int c) { Draw::MapEffectSurface(*this, a, b, c); }

// The cast goes by number, so the values of ChipLayer and MapLayer must stay aligned.
int TaskSystem::Impl::chip(Draw::ChipLayer layer, int column, int row) const {
  return stageMap_->getSheetChip(stageData_.header, static_cast<MapLayer>(layer), column, row);
}

bool TaskSystem::Impl::isOpaqueFrontChip(int column, int row) const {
  return stageMap_->isOpaqueFrontChip(stageData_.header, column, row);
}

int TaskSystem::Impl::attribute(int column, int row) const {
  return stageMap_->attributeAt(stageData_.header, column, row);
}

void TaskSystem::Impl::setAttribute(int column, int row, int code) {
  stageMap_->setAttribute(stageData_.header, column, row, code);
}

int TaskSystem::Impl::waterChip(int column, int row) const {
  return MapCheck::WaterChipForDrawing(*stageMap_, stageData_.header, column, row);
}

void TaskSystem::Impl::fireEffects(int kind, Point at, int parameter) { fireEffects(kind, at, 1, parameter, {}); }

// The player is the source here; without one nothing is recorded.
void TaskSystem::Impl::recordShotTrail(int shiftX, int shiftY) {
  if (ITask* figure = player()) recordShotTrail(*figure, Const::LAYER_OMBREA_SPECTRUM, shiftX, shiftY);
}

}  // namespace YMB
