// The scripted enemies' shots (their scripts in sample/data/script/shot),
// drawn under "data/graphic/shot/" in 16-pixel cells, two frames side by
// side: the flyer's aimed shot, the turret's and the boss's bolt, the
// keeper's gust (one 32-pixel cell) and the pebbles and stones the warden,
// the clerk and the icemaker throw. The plain bullet there, s001, is read
// by two routines: player kinds 1 and 2 find it before the common one for
// the built-in bullets, and the sample gunner's shot names it.
#include "SampleStep.h"
#include "ShotSheet.h"
#include "figures/EnemyShotFigures.h"
#include "figures/LaterShotFigures.h"

namespace sample {
namespace {

void BuildScriptShotPictures(const Context& context) {
  const DrawnSheet sheets[] = {
      {"shot/s001.bmp", 16, 16, 2, 1, [](Canvas& c, int column, int) { Pellet(c, column, 0xE8E040); }},
      {"shot/s30201.bmp", 16, 16, 2, 1, [](Canvas& c, int column, int) { Pellet(c, column, 0xF04848); }},
      {"shot/s30301.bmp", 16, 16, 2, 1, [](Canvas& c, int column, int) { EnergyBolt(c, column); }},
      {"shot/s31041.bmp", 32, 32, 2, 1, [](Canvas& c, int column, int) { Gust(c, column); }},
      {"shot/s31011.bmp", 16, 16, 2, 1, [](Canvas& c, int column, int) { Pebble(c, column); }},
  };
  for (const DrawnSheet& sheet : sheets)
    WriteFile(context, std::string("data/graphic/") + sheet.path, EncodeBmp(DrawSheet(sheet)));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("62-script-shots", sample::BuildScriptShotPictures);
