#include "StageBackdrops.h"

#include <string>
#include <vector>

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
      image.at(5, column, row) = BackdropCommand(kLayerDefaultRate, StageSkyGraphic(stage));
      image.at(6, column, row) = BackdropCommand(kLayerDefaultRate, StagePillarsGraphic(stage));
      image.at(7, column, row) = -1;
    }
  }
}

namespace {

// The stone of each place's ledge: a shade that belongs to the place and
// still reads against it.
std::uint32_t LedgeStone(int stage) {
  switch (stage) {
    case 7: return 0x6A5030;   // a brass-bound beam in the works
    case 11: return 0x7A8A70;  // the tower's string course
    case 12: return 0x5A4A48;  // a ruined wall among the thorns
    case 13: return 0x4A4868;  // the curtain wall's walk
    case 14: return 0x5A6A70;  // the gate's parapet
    case 15: return 0x6A4A5A;  // the sky bridge
    case 16: return 0x8A8098;  // the gallery's rail
    default: return 0x4A1A1E;  // the rampart over the lava
  }
}

std::vector<int> CandleRows(int stage) {
  switch (stage) {
    case 7: case 12: case 13: case 14: case 15: case 16: case 17: return {kCandleRow};
    case 11: return {kCandleRow, kHighCandleRow};
    default: return {};
  }
}

// What holds a ledge up where it runs across open sky, so it reads as part
// of the place and not as a bar over it: the keep's curtain wall down to
// the ground with its merlons, piers of a ruined wall among the thorns, the
// sky bridge's piers and arches over the clouds. Indoors the ledge runs
// along the back wall and needs nothing.
enum class LedgeSupport { None, CurtainWall, RuinedPiers, BridgeArches };

LedgeSupport SupportOf(int stage) {
  switch (stage) {
    case 12: return LedgeSupport::RuinedPiers;
    case 13: return LedgeSupport::CurtainWall;
    case 15: return LedgeSupport::BridgeArches;
    default: return LedgeSupport::None;
  }
}

// Stone courses on a block of wall, joints staggered row by row.
void Masonry(Canvas& canvas, int x, int y, int w, int h, std::uint32_t stone) {
  canvas.rect(x, y, w, h, stone);
  for (int course = 0; y + course * 12 < y + h; ++course) {
    const int top = y + course * 12;
    canvas.rect(x, top, w, 1, Shade(stone, 0.7));
    for (int joint = x + (course % 2) * 12; joint < x + w; joint += 24) canvas.rect(joint, top, 1, 12, Shade(stone, 0.75));
  }
}

void SupportLedge(Canvas& canvas, int width, int top, std::uint32_t stone, LedgeSupport support) {
  const int below = top + 13;  // under the ledge and its shadow
  const int bottom = kBackdropHeight;
  switch (support) {
    case LedgeSupport::None: return;
    case LedgeSupport::CurtainWall:
      Masonry(canvas, 0, below, width, bottom - below, Shade(stone, 0.8));
      canvas.rect(0, below, width, 4, Shade(stone, 0.35));  // the walk's shadow on the wall
      // Merlons along the walk's outer edge; the lights burn between them.
      for (int x = 4; x < width; x += 32) {
        canvas.rect(x, top - 12, 14, 12, stone);
        canvas.rect(x, top - 12, 14, 2, Shade(stone, 1.45));
        canvas.rect(x + 12, top - 12, 2, 12, Shade(stone, 0.6));
      }
      return;
    case LedgeSupport::RuinedPiers:
      for (int x = 40; x < width; x += 128) {
        Masonry(canvas, x, below, 30, bottom - below, Shade(stone, 0.85));
        canvas.rect(x + 26, below, 4, bottom - below, Shade(stone, 0.5));
        // A notch where stones have fallen from the pier's side.
        canvas.polygon({{x + 30.0, below + 40.0}, {x + 22.0, below + 52.0}, {x + 30.0, below + 70.0}},
                       Shade(stone, 0.45));
      }
      return;
    case LedgeSupport::BridgeArches:
      // The spandrels between the piers (every 160 pixels, which divides the
      // picture's width), each with its arch left open to the sky behind.
      for (int y = below; y < below + 36; ++y) {
        for (int x = 0; x < width; ++x) {
          const double dx = (x % 160 - 80) / 62.0, dy = (y - below - 46) / 40.0;
          if (dx * dx + dy * dy > 1.0) canvas.pixel(x, y, Shade(stone, (y - below) % 12 == 0 ? 0.6 : 0.85));
        }
      }
      for (int x = 0; x <= width; x += 160) {
        Masonry(canvas, x - 12, below, 24, bottom - below, Shade(stone, 0.8));
        canvas.rect(x + 8, below, 4, bottom - below, Shade(stone, 0.5));
      }
      return;
  }
}

}  // namespace

void AddCandleLedges(Picture& far, int stage) {
  Canvas canvas = CanvasOf(far);
  const std::uint32_t stone = LedgeStone(stage);
  for (const int row : CandleRows(stage)) {
    const int top = CandleLedgeTop(row);
    SupportLedge(canvas, far.width, top, stone, SupportOf(stage));
    canvas.rect(0, top, far.width, 10, stone);
    canvas.rect(0, top, far.width, 2, Shade(stone, 1.45));
    canvas.rect(0, top + 8, far.width, 2, Shade(stone, 0.6));
    canvas.rect(0, top + 10, far.width, 3, Shade(stone, 0.35));  // its shadow on the wall
    // Corbels under it, at a spacing that divides the picture's width.
    for (int x = 0; x < far.width; x += 64) {
      canvas.polygon({{x + 20.0, top + 10.0}, {x + 36.0, top + 10.0}, {x + 32.0, top + 22.0}, {x + 24.0, top + 22.0}},
                     Shade(stone, 0.8));
      canvas.rect(x + 20, top + 10, 16, 1, Shade(stone, 1.2));
    }
  }
}

void WriteStageBackdrop(const Context& context, int stage) {
  const std::string folder = "data/common/graphic/bg/bg";
  Backdrop backdrop = PaintScenery(StageScenery(stage));
  AddCandleLedges(backdrop.far, stage);
  // The far picture is drawn opaque: a pixel left unpainted (pure black)
  // would show as a hole, so it takes the colour above it.
  for (int y = 1; y < backdrop.far.height; ++y)
    for (int x = 0; x < backdrop.far.width; ++x)
      if (backdrop.far.at(x, y) == kTransparent) backdrop.far.at(x, y) = backdrop.far.at(x, y - 1);
  WriteFile(context, folder + std::to_string(StageSkyGraphic(stage)) + ".bmp", EncodeBmp(backdrop.far));
  WriteFile(context, folder + std::to_string(StagePillarsGraphic(stage)) + ".bmp", EncodeBmp(backdrop.near));
}

}  // namespace sample
