// What the opening-stage event's figures load that no other step makes: the
// final boss's figure ("e12000.bmp", also the final boss's own picture), the
// lightning sound, and the piece of music "talk_zerla" that the openings
// start. The hero's double ("op/e990.bmp") is the player's sheet
// (PlayerSheets.cpp).
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Creatures.h"

namespace sample {
namespace {

constexpr int kFigureCell = 96;

void WriteOpeningStageFigureSamples(const Context& context) {
  WriteFile(context, "data/common/graphic/enemy/e12000.bmp",
            EncodeBmp(CreatureSheet(Family::Caster, 0x602060, kFigureCell, kFigureCell, 2, 4)));
  WriteFile(context, "data/common/sound/lightning.wav", EncodeWav(Blip(0.35, 1800.0, 200.0, true), 1, 22050));
  WriteMusic(context, "talk_zerla", Arpeggio({0, 3, 6, 3}, 0.25, 2), 0);
}

}  // namespace

YMB_SAMPLE_STEP("opening-stage-figures", WriteOpeningStageFigureSamples);

}  // namespace sample
