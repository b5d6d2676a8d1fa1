/*
 * Turns a stage number and player kind into a playable map: it picks and reads the stage file,
 * settles the start point, then loads the chip sheet, transparent-chip table, scripted resources
 * and capsules. loadStage drives these steps in order and stops at the first that fails. A closing
 * window ends it with a result between steps, but with an exception inside the layer reads and the
 * final wait. The map does not keep the stage record, so callers pass it to each cell accessor,
 * and contains decides which cells exist.
 */
#include "world/map/StageMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "app/ExecShortCut.h"
#include "app/FileHelpers.h"
#include "app/FrameTiming.h"
#include "app/LoadFailures.h"
#include "app/Log.h"
#include "app/QuitRequest.h"
#include "app/draw/Graphic.h"
#include "app/replay/ReplayState.h"
#include "app/scene/InterceptException.h"
#include "app/state/GameState.h"
#include "binding/ScriptLoader.h"
#include "platform/Kit.h"
#include "world/map/MapMessages.h"

namespace YMB {

// The range is this object's own bytes, and the call runs while the members are still alive. What
// the unique_ptr members point to lies outside it and goes with their own destructors.
StageMap::Impl::~Impl() { Graphic::ReleaseWithin(this, sizeof(*this)); }
namespace {

constexpr const char* kLoadPlace = "YMB::StageMap::Impl::loadStage";

// The quiet window check between load steps: true when the load must end.
bool WindowClosing() {
  // The quit request is made here, so a caller that gets true only has to unwind.
  if (KitProcessMessage() == 0) return false;
  System::RequestQuit();
  return true;
}

// For the places that have no result to return: the callback inside ReadLayers and the void wait.
[[noreturn]] void ThrowKeyInterrupt() { throw Exception::InterceptException(Exception::InterceptReason::KeyInterrupt); }

std::string FormatName(const char* format, int number) {
  // Large enough for both formats used here: the chip sheet path reaches 50 characters with an
  // eleven-character number.
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

// The map's layers as the preload reads them.
class StageMapCells : public IPreloadMap {
 public:
  // Both arguments are held by reference, so the adapter must not outlive the map or the record.
  // The preload steps build a temporary one for each call.
  StageMapCells(const StageMap::Impl& map, const StageFile::Header& record) : map_(map), record_(record) {}
  int columns() const override { return record_.width; }
  int rows() const override { return record_.height; }
  int value(int layer, int column, int row) const override {
    return map_.cellAt(record_, static_cast<MapLayer>(layer), column, row);
  }

 private:
  const StageMap::Impl& map_;
  const StageFile::Header& record_;
};

}  // namespace

StageLoadInputs CurrentStageLoadInputs(int* chipSheetGraph) {
  const Debug::ExecShortCut::Impl& shortcut = Debug::ExecShortCut::instance();
  StageLoadInputs inputs;
  inputs.stageNumber = State().stage.number;
  inputs.playerKind = State().player.kind;
  inputs.framePeriod = State().shell.frameTiming.framePeriod;
  // Points into the live game state, so the reset at the end of waitMinimumLoadTime takes effect
  // there.
  inputs.times = &State().stage.loadTimes;
  inputs.chipSheetGraph = chipSheetGraph;
  inputs.shortcutStage = shortcut.stage;
  inputs.shortcutPointX = shortcut.startX;
  inputs.shortcutPointY = shortcut.startY;
  // A playback repeats the recorded game's start, not this process's.
  const ReplayState& replay = State().replay;
  if (replay.mode == Replay::kPlayback) {
    inputs.shortcutStage = replay.playbackStartPoint.stage;
    inputs.shortcutPointX = replay.playbackStartPoint.x;
    inputs.shortcutPointY = replay.playbackStartPoint.y;
  }
  return inputs;
}

void StageMap::Impl::clearScriptCache() { Script::ClearScriptCache(); }

void StageMap::Impl::clearNameCache(const StageFile::Header& record, const StageLoadInputs& inputs) {
  // A sound missing in the last stage may be there for this one.
  State().stage.fixedResources.forgetFailures();
  // The preload works on *resources_, so it is destroyed before them and built after them.
  preload_.reset();
  resources_.reset();
  resources_ = std::make_unique<StageResources>(GameResourceLoader(), inputs.stageNumber, inputs.playerKind);
  preload_ = std::make_unique<StagePreload>(*resources_, State().stage.fixedResources, GameResourceLoader(),
                                            StagePreload::Settings{inputs.stageNumber, inputs.playerKind, record.chipSet},
                                            inputs.drawTargets);
}

void StageMap::Impl::scanStageResources(const StageFile::Header& record) {
  if (preload_) preload_->scanStageResources(StageMapCells(*this, record));
}

void StageMap::Impl::loadStagePropertyResources(const StageFile::Header& record) {
  if (preload_) preload_->loadStagePropertyResources(StageMapCells(*this, record));
}

void StageMap::Impl::loadChipSetResources(const StageFile::Header&) {
  if (preload_) preload_->loadChipSetResources();
}

// The number is padded to three digits, so stage 7 is stage007.dat. For the remaining player kind
// the shared path is returned without looking for the file; a missing one shows up when readStage
// opens it.
std::string StageMap::Impl::stageFileName(PlayerKind playerKind, int stageNumber) {
  const std::string name = FormatName("stage%03d.dat", stageNumber);
  // Character 1 and 2 have stage variants of their own; the shared folder
  // holds every stage.
  if (playerKind == PlayerKind::Second) return System::ChooseExistingPath(name, "data/stage_p/", "data/common/stage/");
  if (playerKind == PlayerKind::Third) return System::ChooseExistingPath(name, "data/stage/", "data/common/stage/");
  return "data/common/stage/" + name;
}

StageLoadResult StageMap::Impl::loadStage(StageFile::Header& record, const StageLoadInputs& inputs) {
  clearScriptCache();  // the stage's scripts run afresh
  // Everything below depends on this step: the chip set number comes from the header, and the
  // preload scans the layers.
  const StageLoadResult result = readStage(record, inputs);
  if (result != StageLoadResult::Loaded) return result;

  if (WindowClosing()) return StageLoadResult::WindowClosing;
  if (inputs.chipSheetGraph != nullptr) {
    const std::string sheet = FormatName("data/common/graphic/mapchip/mapchip%03d.bmp", record.chipSet);
    Graphic::Load(sheet.c_str(), inputs.chipSheetGraph);
  }
  loadTransChip(record.chipSet);
  // Has to come before the three preload steps. Without it they would use the previous stage's
  // preload or, on a first load, do nothing.
  clearNameCache(record, inputs);
  scanStageResources(record);
  if (WindowClosing()) return StageLoadResult::WindowClosing;
  loadStagePropertyResources(record);
  if (WindowClosing()) return StageLoadResult::WindowClosing;
  loadChipSetResources(record);
  if (System::PumpMessages() != 0) return StageLoadResult::WindowClosing;
  capsules_.load(inputs.stageNumber);
  // Comes last so that the time spent on all the loading above counts toward the minimum.
  waitMinimumLoadTime(inputs);
  return StageLoadResult::Loaded;
}

// Steps 3 to 10: the file from opening to the start point. The source closes
// the file on every way out, the interrupt included.
StageLoadResult StageMap::Impl::readStage(StageFile::Header& record, const StageLoadInputs& inputs) {
  const std::string path = stageFileName(inputs.playerKind, inputs.stageNumber);
  loadError_.clear();
  MapData::DataFileSource source(path);
  if (!source.isOpen()) {
    System::LoadError(path);
    loadError_ = path;
    return StageLoadResult::Missing;
  }
  StageFile::Header header;
  const StageFile::Verdict verdict = StageFile::ReadHeader(source, header);
  if (!verdict.accepted()) {
    System::LoadError(path);
    Log::Error("System::LoadError", "%s: %s", path.c_str(), verdict.reason.c_str());
    loadError_ = path + ": " + verdict.reason;
    // An empty record is 0 x 0, so contains refuses every cell even if memory_ still holds the
    // previous stage's layers. A missing file, by contrast, leaves the record as it was.
    record = StageFile::Header{};
    return StageLoadResult::Rejected;
  }
  if (verdict.trailingBytes) {
    Log::Info(kLoadPlace, "%s: %lld bytes after the last layer ignored", path.c_str(),
              static_cast<long long>(source.size() - StageFile::ExpectedSize(header)));
  }
  record = header;
  // Rows come first, then columns; ReadLayers reads nothing if the two do not match the header. If
  // the allocation fails the record keeps the new size, and the accessors give 0 because contains
  // tests valid().
  memory_.allocateMapMemory(header.height, header.width);
  if (!memory_.valid()) {
    loadError_ = path + ": no memory for its layers";
    Log::Error("System::LoadError", "%s\n", loadError_.c_str());
    System::NoteLoadFailure(path);
    return StageLoadResult::NoMemory;
  }
  if (WindowClosing()) return StageLoadResult::WindowClosing;
  readStageLayers(record, source);
  source.close();

  // The file's point is aligned before the shortcut replaces it. In the other order AlignStartY
  // would lift the shortcut's y by one cell.
  record.startX = StageFile::AlignStartX(record.startX);
  record.startY = StageFile::AlignStartY(record.startY);
  if (inputs.shortcutStage != -1) applyShortcutStartPoint(record, inputs);
  return StageLoadResult::Loaded;
}

void StageMap::Impl::readStageLayers(const StageFile::Header& record, MapData::ByteSource& source) {
  // A throw from the callback leaves through ReadLayers, at a point where the record already has
  // the new size but later layers are not yet read. Layer 7 needs no check of its own, since
  // loadStage makes one right after readStage returns.
  StageFile::ReadLayers(source, record, memory_, [](int layer) {
    if (layer <= 4) {
      if (WindowClosing()) ThrowKeyInterrupt();
    } else if (layer <= 6) {
      if (System::PumpMessages() != 0) ThrowKeyInterrupt();  // it requested quit itself
    }
  });
}

void StageMap::Impl::applyShortcutStartPoint(StageFile::Header& record, const StageLoadInputs& inputs) {
  // Both coordinates must be -1 to keep the file's start. A single -1 is a real position: (-1, -4)
  // starts at pixel (0, 96).
  if (inputs.shortcutPointX == -1 && inputs.shortcutPointY == -1) return;
  record.startX = StageFile::ShortcutPixel(inputs.shortcutPointX);
  record.startY = StageFile::ShortcutPixel(inputs.shortcutPointY);
}

void StageMap::Impl::waitMinimumLoadTime(const StageLoadInputs& inputs) {
  if (inputs.times == nullptr) return;
  StageLoadTimes& times = *inputs.times;
  // The frame period does not change inside the loop, so any other speed skips the wait and goes
  // straight to the reset.
  while (inputs.framePeriod == System::kNormalFramePeriod) {
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
    // is 32 ms.
    const std::uint32_t elapsed = KitGetTimeMs() - times.loadStartMs;
    if (elapsed >= times.minimumLoadMs) break;
    if (WindowClosing()) ThrowKeyInterrupt();
    KitSleepMs(1);
  }
  times = StageLoadTimes{};
}

// The smaller of the record's and the allocated size counts, so a record of 200 columns over 150
// allocated ones admits columns 0 to 149.
bool StageMap::Impl::contains(const StageFile::Header& record, int column, int row) const {
  if (!memory_.valid()) return false;
  const int columns = std::min(record.width, memory_.columns());
  const int rows = std::min(record.height, memory_.rows());
  return column >= 0 && row >= 0 && column < columns && row < rows;
}

std::int32_t StageMap::Impl::cellAt(const StageFile::Header& record, MapLayer layer, int column, int row) const {
  // Only column and row are checked here; the layer is passed on as given and has to be one of the
  // file's eight.
  if (!contains(record, column, row)) return 0;
  return memory_.cell(static_cast<int>(layer), column, row);
}

// Changes the copy in memory only; the stage file is not written, and the next load reads its
// values afresh.
void StageMap::Impl::setAttribute(const StageFile::Header& record, int column, int row, std::int32_t value) {
  if (contains(record, column, row)) memory_.cell(static_cast<int>(MapLayer::Attribute), column, row) = value;
}

void StageMap::Impl::clearObjectCell(const StageFile::Header& record, int column, int row) {
  if (contains(record, column, row)) memory_.cell(static_cast<int>(MapLayer::Object), column, row) = 0;
}

// drawView hands the flags over by pointer, so the table and the drawing must agree on the side
// length.
static_assert(TransChipTable::kSide == Draw::kChipTableSide);

// The view borrows pointers into this map, so it has to be taken again after a load. Without
// layers its table fields are still filled in.
Draw::MapMemoryView StageMap::Impl::drawView(const StageFile::Header& record) const {
  Draw::MapMemoryView view;
  if (memory_.valid()) {
    for (const MapLayer layer : {MapLayer::Attribute, MapLayer::BackChip, MapLayer::FrontChip, MapLayer::ThirdChip}) {
      view.layers.at(static_cast<std::size_t>(layer)) = memory_.layerData(static_cast<int>(layer));
    }
    // The stride is the allocated width even when the record is narrower: with 100 columns
    // allocated and 80 in the record, row 2 starts at cell 200, not 160.
    view.stride = memory_.columns();
    view.columns = std::min(record.width, memory_.columns());
    view.rows = std::min(record.height, memory_.rows());
  }
  view.tableColumns = transChips_.columns();
  view.tableRows = transChips_.rows();
  view.opacity = &transChips_.flags();
  return view;
}

}  // namespace YMB
