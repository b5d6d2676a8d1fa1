// Selecting the backgrounds of a room: reading the commands under the view or
// in the neighbouring room, loading or swapping the pictures, deriving the
// layers' divisors and offsets.
#include <array>
#include <cstdio>

#include "app/FileHelpers.h"
#include "app/draw/Graphic.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "player/PlayerTask.h"
#include "world/ITask.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"
#include "world/background/BackgroundCommand.h"
#include "world/background/ScreenPosition.h"

namespace YMB::Background {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kRoomColumns = 20;
constexpr int kRoomRows = 16;
constexpr int kRoomWidth = 640;
constexpr int kRoomHeight = 512;
// A picture up to this wide scrolls as one screen; a wider one spans its width.
constexpr int kWideRule = 650;
// Indexed by the numeric value of Layer, so the order must stay long, middle, short.
constexpr std::array<float, 3> kDefaultDivisors{9.0f, 4.0f, 1.5f};

BackgroundLayer& LayerRecord(BackgroundLayerRecord& record, Layer layer) {
  switch (layer) {
    case Layer::Long: return record.longLayer;
    case Layer::Middle: return record.middleLayer;
    case Layer::Short: break;
  }
  return record.shortLayer;
}

struct ViewCell {
  int column;
  int row;
};

// The scroll offset is negative when the view has moved right or down, hence the sign change: X
// -640 and Y -512 with cells of 32 pixels give column 20, row 16.
ViewCell ViewCellOf() {
  return {ClampToInt(-Scroll::X() / 32), -(Scroll::Y() / 32)};
}

// Moves by one whole room, 20 columns or 16 rows: from row 16, kUp gives row 0. Any other
// direction returns the cell unchanged.
ViewCell Neighbour(ViewCell cell, int direction) {
  switch (direction) {
    case kLeft: cell.column -= kRoomColumns; break;
    case kRight: cell.column += kRoomColumns; break;
    case kUp: cell.row -= kRoomRows; break;
    case kDown: cell.row += kRoomRows; break;
    default: break;
  }
  return cell;
}

int CommandAt(TaskSystem::Impl& world, Layer layer, ViewCell cell) {
  const StageMap::Impl& map = world.stageMap();
  const StageFile::Header& record = world.stageData().header;
  switch (layer) {
    case Layer::Long: return map.longCommandAt(record, cell.column, cell.row);
    case Layer::Middle: return map.middleCommandAt(record, cell.column, cell.row);
    case Layer::Short: break;
  }
  return map.shortCommandAt(record, cell.column, cell.row);
}

void LoadPicture(int number, int* variable) {
  const std::string path = GraphicFileName(number);
  Graphic::Load(path.c_str(), variable);
}

// Applies the command under the view to one layer, then makes its picture the current one. A
// graphic of 0 changes neither the number nor the pictures.
void SelectHere(TaskSystem::Impl& world, Layer layer, ViewCell cell, bool reload) {
  BackgroundLayer& record = LayerRecord(world.backgroundLayers(), layer);
  const int graphic = ApplyCommand(world, CommandAt(world, layer, cell), kHere, layer, reload);
  // Must run before record.id is overwritten, as it compares with the old number. The phase is
  // kept only when the same picture of number 800 or above is named again: 805 over 805 keeps it,
  // 805 over 12 or 12 over 12 restores it.
  if (layer == Layer::Long && !(graphic == record.id && record.id >= 800)) world.restoreDrawStateFloat();
  if (graphic == -1) {
    record.id = 0;
    record.incomingId.fill(0);
  } else if (graphic > 0) {
    record.id = graphic;
    if (reload) {
      LoadPicture(graphic, &record.picture);
      LoadPicture(graphic, &record.secondPicture);
    } else {
      // SelectNeighbour has already loaded the new room's picture into secondPicture when the
      // transition started, so a swap brings it into view without reading the file again.
      Graphic::Swap(&record.picture, &record.secondPicture);
    }
    // Fills all four direction slots, so that a neighbouring room whose command leaves the graphic
    // unchanged resolves to the picture now shown.
    record.incomingId.fill(graphic);
  }
}

// Prepares a layer for the room being entered: only secondPicture and the direction's slot receive
// the new graphic, while picture and id keep serving the room in view. Directions 1 to 4 use slots
// 0 to 3, so kHere must not be passed.
void SelectNeighbour(TaskSystem::Impl& world, Layer layer, ViewCell cell, int direction, bool reload) {
  BackgroundLayer& record = LayerRecord(world.backgroundLayers(), layer);
  const int graphic = ApplyCommand(world, CommandAt(world, layer, cell), direction, layer, reload);
  int& destination = record.incomingId[static_cast<std::size_t>(direction - 1)];
  if (graphic == -1) destination = 0;
  else if (graphic > 0) destination = graphic;
  // Loads even when the command named no new graphic, using the number the slot already holds;
  // only a slot of 0 loads nothing.
  if (destination > 0) LoadPicture(destination, &record.secondPicture);
}

// An unloaded picture (-1) or a failed size query gives 0 x 0, which ComputeLayerRates then treats
// as a picture no wider than the screen.
void ImageSize(int picture, int& width, int& height) {
  width = 0;
  height = 0;
  if (picture == -1 || KitGetImageSize(picture, &width, &height) != 0) width = height = 0;
}

}  // namespace

void SelectForRoom(TaskSystem::Impl& world, int direction, bool reload) {
  if (direction < kHere || direction > kDown) return;
  const ViewCell view = ViewCellOf();
  if (direction == kHere) {
    for (Layer layer : {Layer::Long, Layer::Middle, Layer::Short}) {
      SelectHere(world, layer, view, reload);
      if (layer == Layer::Long) KitSetDrawArea(0, 0, kScreenWidth, kScreenHeight);
    }
  } else {
    const ViewCell cell = Neighbour(view, direction);
    for (Layer layer : {Layer::Long, Layer::Middle, Layer::Short}) SelectNeighbour(world, layer, cell, direction, reload);
  }
  BackgroundLayerRecord& record = world.backgroundLayers();
  // The direction doubles as the stop argument: sizes are read for every direction, but rates are
  // derived only for kHere. ApplyCommand writes a fresh divisor under the same condition, which
  // matters because the derivation overwrites the divisor in place.
  ComputeLayerRates(record, direction);
  if (direction != kHere) {
    const auto slot = static_cast<std::size_t>(direction - 1);
    for (BackgroundLayer* layer : {&record.longLayer, &record.middleLayer, &record.shortLayer}) {
      // Runs after ComputeLayerRates, which has just measured secondWidth for the picture loaded
      // for this direction.
      layer->incomingPicture[slot] = layer->secondPicture;
      layer->incomingWidth[slot] = layer->secondWidth;
    }
  }
}

// Writes the layer's fields, triggers the command's gimmick or script object and, on the long
// layer, sends the scroll events. It loads no picture; the returned number tells the caller what
// to load or swap.
int ApplyCommand(TaskSystem::Impl& world, int value, int direction, Layer layer, bool reload) {
  BackgroundLayer& record = LayerRecord(world.backgroundLayers(), layer);
  const Command command = Decode(value);
  if (direction == kHere) {
    // A command of 0 or above would decode to a rate of 0 or below, so it takes the layer's
    // default too. For -45,100,012 the rate is 4 / 10 = 0.4.
    record.rate = command.rateTenths == 0 || value >= 0 ? kDefaultDivisors[static_cast<std::size_t>(layer)]
                                                        : static_cast<float>(command.rateTenths) / 10.0f;
  }
  record.mode = command.mode;
  record.followsScroll = command.mode != 0;
  // With the script mark set and a character other than the default, the effect code serves as the
  // script object's number and the gimmick table is not consulted. On arrival without reload
  // nothing is created, because the start of the transition already did it.
  if (command.scriptMark != 0 && IsAltCharacter(world)) {
    // The view cell, not its pixels: the object belongs to the room in view.
    if (reload || direction != kHere) {
      const ViewCell view = ViewCellOf();
      world.createBgScriptAtCell(command.effectCode, {view.column, view.row});
    }
  } else {
    ApplyEffectCode({world, value, direction, layer, reload, command.effectCode, command.graphic});
  }
  // Only the long layer sends the events, so tasks get them once per selection and not three
  // times. Arrival without reload ends a scroll; a transition or a reload starts one.
  if (layer == Layer::Long) {
    if (!reload && direction == kHere) {
      NotifyEndScroll(world);
      world.setMapScrolled(true);
    } else {
      // The position is that of the room being entered, in pixels: with X -640, kRight gives 640 +
      // 640 = 1280. It must be set before the spawning and the notification, and it is cleared
      // right after them, so it holds only during those calls.
      ScrollEventPosition& event = world.stageData().scrollEvent;
      event.x = -Scroll::X();
      event.y = -Scroll::Y();
      if (direction == kLeft) event.x -= kRoomWidth;
      if (direction == kRight) event.x += kRoomWidth;
      if (direction == kUp) event.y -= kRoomHeight;
      if (direction == kDown) event.y += kRoomHeight;
      event.set = true;
      world.spawnMapItemsAround(event.x, event.y);
      NotifyStartScroll(world, direction);
      event = ScrollEventPosition{};
    }
  }
  return command.graphic;
}

// Sizes are refreshed in every call, while a non-zero stop leaves rates and offsets alone. Each
// rate goes in as a divisor and comes out as a scroll factor in the same field, so a second run
// without a new divisor would convert it twice.
void ComputeLayerRates(BackgroundLayerRecord& record, int stop) {
  for (BackgroundLayer* layer : {&record.longLayer, &record.middleLayer, &record.shortLayer}) {
    ImageSize(layer->picture, layer->width, layer->height);
    ImageSize(layer->secondPicture, layer->secondWidth, layer->secondHeight);
  }
  if (stop != 0) return;
  Stage::DrawValues& draw = State().stage.drawValues;
  draw.backgroundOrigin = {Scroll::XInt(), Scroll::Y()};
  for (BackgroundLayer* layer : {&record.longLayer, &record.middleLayer, &record.shortLayer}) {
    const int width = layer->width;
    float& rate = layer->rate;
    // Up to 650 wide, a divisor of 9 becomes 8. At width 1280, 0.4 becomes 0.4 * 640 / 1280 = 0.2,
    // and 4 becomes 3 * 640 / 640 = 3.
    if (width <= kWideRule) rate = rate - 1.0f;
    else if (rate < 1.0f) rate = rate * kScreenWidth / static_cast<float>(width);
    else rate = (rate - 1.0f) * kScreenWidth / static_cast<float>(width - kScreenWidth);
    // Uses the converted rate, so it has to follow the lines above: width 1280, rate 3 and X -640
    // give 640 * 3 - 640 = 1280. Mode 0 ties the layer to the scroll position itself.
    layer->x = layer->mode == 0 ? Scroll::XInt() : ClampToInt(static_cast<double>(width - kScreenWidth) * rate + Scroll::X());
    layer->y = Scroll::Y();
  }
}

void SyncLayerNumbers(BackgroundLayerRecord& record) {
  for (BackgroundLayer* layer : {&record.longLayer, &record.middleLayer, &record.shortLayer})
    layer->incomingId.fill(layer->id);
}

// Number 12 gives bg012.bmp. For the second and third player kinds the path is first resolved
// through System::GraphicPath; if that fails, it is rebuilt from name under the common folder.
std::string GraphicFileName(int number) {
  char name[100];
  const PlayerKind kind = State().player.kind;
  if (kind == PlayerKind::Second || kind == PlayerKind::Third) {
    std::snprintf(name, sizeof name, "bg/bg%03d.bmp", number);
    std::string path = name;
    if (!System::GraphicPath(path)) path = std::string("data/common/graphic/") + name;
    return path;
  }
  std::snprintf(name, sizeof name, "data/common/graphic/bg/bg%03d.bmp", number);
  return name;
}

// A missing player, or a figure that is not a PlayerTask, makes the cast null and counts as the
// default character.
bool IsAltCharacter(TaskSystem::Impl& world) {
  const auto* player = dynamic_cast<const PlayerTask*>(world.player());
  return player != nullptr && player->isNotDefaultCharacter();
}

// A variable of -1 holds no picture, so it is only forgotten. The incomingPicture entries are
// copies of secondPicture's handle and are not released separately.
void ReleaseGraphics(BackgroundLayerRecord& record) {
  for (BackgroundLayer* layer : {&record.longLayer, &record.middleLayer, &record.shortLayer}) {
    for (int* variable : {&layer->picture, &layer->secondPicture}) {
      if (*variable != -1) Graphic::Release(variable);
      else Graphic::Forget(variable);
    }
  }
}

// Passing null as self leaves no task out, so the player is notified as well.
void NotifyStartScroll(TaskSystem::Impl& world, int direction) {
  world.forEachTask([direction](ITask& task) { task.onStartScroll(direction); }, nullptr);
}

void NotifyEndScroll(TaskSystem::Impl& world) {
  world.forEachTask([](ITask& task) { task.onEndScroll(); }, nullptr);
}

}  // namespace YMB::Background
