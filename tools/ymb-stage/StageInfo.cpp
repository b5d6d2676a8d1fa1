/*
 * Turns a loaded stage into the text of the info command. One pass over the layer memory sorts
 * cells into counters by layer number and value range, then the header fields and counters become
 * one line each. Nothing is kept between calls, so each FormatInfo counts afresh.
 */
#include "StageInfo.h"

#include <cstdlib>

#include "world/map/StageFile.h"

namespace ymbstage {
namespace {

bool IsScriptEnemy(std::int32_t value) {
  // Widening comes first because the magnitude of INT32_MIN does not fit in 32 bits.
  const std::int64_t magnitude = std::llabs(std::int64_t{value});
  return (magnitude >= 30000 && magnitude <= 59999) || (magnitude >= 100000000 && magnitude <= 999999999);
}

void Line(std::string& out, const char* key, std::int64_t value) {
  out += key;
  out += ' ';
  out += std::to_string(value);
  out += '\n';
}

}  // namespace

StageCounts CountStage(const LoadedStage& stage) {
  StageCounts counts;
  const YMB::StageMapMemory& memory = stage.memory();
  const std::size_t cells = static_cast<std::size_t>(memory.rows()) * static_cast<std::size_t>(memory.columns());
  // The layer number indexes nonZero, which has 8 slots, so kLayerCount must not exceed 8.
  for (int layer = 0; layer < YMB::StageMapMemory::kLayerCount; ++layer) {
    const std::int32_t* values = memory.layerData(layer);
    if (values == nullptr) continue;
    for (std::size_t i = 0; i < cells; ++i) {
      const std::int32_t value = values[i];
      if (value != 0) ++counts.nonZero[static_cast<std::size_t>(layer)];
      if (layer == 3) {
        if (value >= 1 && value <= 199) ++counts.items;
        if (value >= -199 && value <= -1) ++counts.roomItems;
        // The tests overlap on purpose of the totals: 30000 raises both enemies and scriptEnemies,
        // while -250 raises enemies only.
        if (std::llabs(std::int64_t{value}) >= 200) ++counts.enemies;
        if (IsScriptEnemy(value)) ++counts.scriptEnemies;
      } else if (layer >= 5) {
        // Values 1 to 999 in these layers show up in nonZero alone.
        if (value < 0) ++counts.backgroundCommands;
        if (value >= 1000) ++counts.eventCells;
      } else if (layer != 0 && value < 0) {
        // Only layers 1, 2 and 4 get here; a negative cell in layer 0 raises just nonZero.
        ++counts.animatedChips;
      }
    }
  }
  return counts;
}

std::string FormatInfo(const LoadedStage& stage) {
  const YMB::StageFile::Header& header = stage.header();
  const StageCounts counts = CountStage(stage);
  std::string out;
  Line(out, "width", header.width);
  Line(out, "height", header.height);
  Line(out, "start_x", header.startX);
  Line(out, "start_y", header.startY);
  Line(out, "word4", header.word4);
  Line(out, "chip_set", header.chipSet);
  Line(out, "file_size", stage.fileSize());
  Line(out, "aligned_start_x", YMB::StageFile::AlignStartX(header.startX));
  Line(out, "aligned_start_y", YMB::StageFile::AlignStartY(header.startY));
  for (int layer = 0; layer < 8; ++layer) {
    const std::string key = "layer" + std::to_string(layer) + "_nonzero";
    Line(out, key.c_str(), counts.nonZero[static_cast<std::size_t>(layer)]);
  }
  Line(out, "items", counts.items);
  Line(out, "room_items", counts.roomItems);
  Line(out, "enemies", counts.enemies);
  Line(out, "script_enemies", counts.scriptEnemies);
  Line(out, "background_commands", counts.backgroundCommands);
  Line(out, "event_cells", counts.eventCells);
  Line(out, "animated_chips", counts.animatedChips);
  return out;
}

}  // namespace ymbstage
