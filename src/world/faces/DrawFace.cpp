// The drawing face: layer draw states, the map view for the drawing routines,
// the background scroll, the boss gauge phase and box, and the shot trails.
#include "world/faces/DrawFace.h"

#include "app/stagedraw/MapEffectSurface.h"
#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "player/shot/ShotServices.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {

// c_status values of a shot that keeps no trail: not set up yet, and finished.
constexpr int kShotNotSetUp = 0;
constexpr int kShotFinished = 9;

// The layer draw states and the subtitle wave start as one plain wave record.
Draw::WaveRecord InitialWaveRecord() {
  // Every field is set here by hand, so a field added to the record needs a line here too, or it
  // may start with whatever default the type gives it.
  Draw::WaveRecord record;
  record.enabled = 0;
  record.baseAmplitude = 0;
  record.extraAmplitude = 0;
  record.frequency = 1.0f;
  record.bandHeight = 10;
  record.speed = 0.0f;
  record.firstRow = -1;
  record.lastRow = -1;
  record.alternate = 0;
  record.phase = 0.0f;
  return record;
}

}  // namespace

// The draw flags start all false, so selecting a layer pair before any flag is raised leaves both
// states disabled.
DrawFace::DrawFace(TaskSystem::Impl& world) : subtitle_(InitialWaveRecord()), world_(world) {
  layerDrawStates_.fill(InitialWaveRecord());
}

// Copies one pair of flags into the two draw states; firstFlag is 0, 2 or 4 for long, middle and
// short. With 2, flags 2 and 3 decide states 0 and 1. Only enabled changes, so phase, speed and
// amplitudes carry over from one pair to the next. The index is unchecked and must not exceed 4,
// since firstFlag + 1 is read as well.
void DrawFace::selectLayerState(int firstFlag) {
  layerDrawStates_[0].enabled = layerDrawFlags_[firstFlag] ? 1 : 0;
  layerDrawStates_[1].enabled = layerDrawFlags_[firstFlag + 1] ? 1 : 0;
}

// Copies the phase alone from the second state to the first; the other wave fields of both states
// stay as they are.
void DrawFace::restoreDrawStateFloat() { layerDrawStates_[0].phase = layerDrawStates_[1].phase; }

StageDrawFields& DrawFace::stageFields() { return world_.stageData().drawFields; }
bool DrawFace::mapLoaded() const { return world_.stageMap().memory().valid(); }
int DrawFace::mapWidth() const { return world_.stageData().header.width; }
int DrawFace::mapHeight() const { return world_.stageData().header.height; }
bool DrawFace::quakeRuns() const { return world_.stageData().quakeCounter > 0; }

// The map is always asked together with the stage header, here and in the calls below, so the two
// must belong to the same stage.
int DrawFace::attribute(int column, int row) const {
  return world_.stageMap().attributeAt(world_.stageData().header, column, row);
}

void DrawFace::setAttribute(int column, int row, int code) {
  world_.stageMap().setAttribute(world_.stageData().header, column, row, code);
}

int DrawFace::waterChip(int column, int row) const {
  return MapCheck::WaterChipForDrawing(world_.stageMap(), world_.stageData().header, column, row);
}

Draw::MapCells DrawFace::mapCells() const {
  return Draw::MapCells(world_.stageMap().drawView(world_.stageData().header));
}

void DrawFace::drawMapEffectSurface(int a, int b, int c) { Draw::MapEffectSurface(world_, a, b, c); }

void DrawFace::backgroundScroll(int* x, int* y) { world_.camera().backgroundScroll(x, y); }
// Reads the offset from a static Camera function, while the overload above goes through this
// world's own camera.
Draw::ScrollOffset DrawFace::backgroundScroll() const { return Camera::backgroundOffset(); }

// Both ends are included, and the test relies on the order of the enumerators: a phase inserted
// between MusicStart and GaugeLast counts as a gauge phase.
bool DrawFace::isBossGaugePhase() const {
  const BossPhase phase = CurrentBossPhase();
  return phase >= BossPhase::MusicStart && phase <= BossPhase::GaugeLast;
}

// The boss is held weakly in the game state; the lock keeps it alive while its edges are read. No
// boss, a dead one or one that cannot be drawn gives nullopt, and that check must stay ahead of
// the unchecked cast. The box is position and size, not two corners: left 100 and right 148 give a
// width of 48.
std::optional<Draw::TaskBox> DrawFace::currentBossBox() const {
  auto boss = State().enemy.bossTask.lock();
  if (!boss || boss->isDead() || !boss->isDrawable()) return std::nullopt;
  const auto& drawable = static_cast<const ITaskDrawable&>(*boss);
  return Draw::TaskBox{drawable.left(), drawable.top(), drawable.right() - drawable.left(),
                       drawable.bottom() - drawable.top()};
}

// Takes one sample of the source before the loop, so every shot on the layer records the same
// values. A source that cannot be drawn records nothing.
void DrawFace::recordShotTrail(ITask& source, int layer, int value1, int value2) {
  if (!source.isDrawable()) return;
  const auto& from = static_cast<const ITaskDrawable&>(source);
  const int sourceWay = source.isCharacter() ? static_cast<const ITaskCharacter&>(source).way() : 0;
  // The player's position is cast to int, which drops a fraction toward zero: 12.9 becomes 12 and
  // -12.9 becomes -12.
  const Shot::TrailSample sample{from.sprite.x, from.sprite.y, value1, value2, static_cast<int>(State().player.record.x),
                                 static_cast<int>(State().player.record.y), sourceWay};
  world_.container().forEach(TaskIndexId::Draw, layer, [&](ITask& task) {
    if (task.isShot() && task.c_status != kShotNotSetUp && task.c_status != kShotFinished) {
      Shot::RecordTrail(task, sample);
    }
  });
}

// Does nothing while the world has no player. The two shifts travel in the sample as value1 and
// value2.
void DrawFace::recordShotTrail(int shiftX, int shiftY) {
  if (ITask* figure = world_.player()) recordShotTrail(*figure, Const::LAYER_OMBREA_SPECTRUM, shiftX, shiftY);
}

}  // namespace YMB
