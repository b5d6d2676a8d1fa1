#include "StageBackdrops.h"

#include <string>

namespace sample {

Scenery StageScenery(int stage) {
  switch (stage) {
    case 2: return Scenery::Waterworks;     // the water column, the pool, the lift
    case 3: return Scenery::Arena;          // the bosses' stage
    case 4: return Scenery::Meadow;         // the field enemies
    case 5: return Scenery::SnowyNight;     // snow falls on the volley room
    case 6: return Scenery::SunsetCliffs;   // wind over a pit, the sword fighter's keep
    case 7: return Scenery::Works;          // conveyors, clocks and the ship
    case 8: return Scenery::Storm;          // the wind caster's storm
    case 9: return Scenery::DesertRuins;    // the ruins
    case 10: return Scenery::Glacier;       // the frost
    case 11: return Scenery::Tower;         // the tower
    case 12: return Scenery::Brambles;      // the thorns
    case 13: return Scenery::Keep;          // the keep
    case 14: return Scenery::SeaGate;       // the final part's gate over the water
    case 15: return Scenery::CloudSea;      // the flight's sky
    case 16: return Scenery::Hall;          // the hall
    default: return Scenery::Inferno;       // the throne of the last fortress
  }
}

int StageSkyGraphic(int stage) { return 240 + stage; }
int StagePillarsGraphic(int stage) { return 260 + stage; }

void FillStageBackdrop(YMB::StageFile::Image& image, int stage) {
  FillStageBackdropRoom(image, stage, 0, 0, image.width, image.height);
}

void FillStageBackdropRoom(YMB::StageFile::Image& image, int stage, int left, int top, int columns, int rows) {
  for (int row = top; row < top + rows && row < image.height; ++row) {
    for (int column = left; column < left + columns && column < image.width; ++column) {
      image.at(5, column, row) = BackdropCommand(5, StageSkyGraphic(stage));
      image.at(6, column, row) = BackdropCommand(4, StagePillarsGraphic(stage));
      image.at(7, column, row) = -1;
    }
  }
}

void WriteStageBackdrop(const Context& context, int stage) {
  const std::string folder = "data/common/graphic/bg/bg";
  const Backdrop backdrop = PaintScenery(StageScenery(stage));
  WriteFile(context, folder + std::to_string(StageSkyGraphic(stage)) + ".bmp", EncodeBmp(backdrop.far));
  WriteFile(context, folder + std::to_string(StagePillarsGraphic(stage)) + ".bmp", EncodeBmp(backdrop.near));
}

}  // namespace sample
