// The figures the final part's opening shows that no other step draws: the
// final boss's ship, its messenger, the vision's rising shot and the sound
// the shot makes.
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

void WriteFinalRouteSamples(const Context& context) {
  const std::string graphic = "data/common/graphic/";
  WriteFile(context, graphic + "enemy/event_zerla_ufo.bmp", EncodeBmp(FinalShip()));
  // The messenger lands in row 0 and turns through its four columns: the
  // eighth stage's caster, sent ahead.
  WriteFile(context, graphic + "enemy/demo_yeldra.bmp",
            EncodeBmp(CreatureSheet(StageBoss(8).family, StageBoss(8).colour, 96, 96, 1, 4)));
  WriteFile(context, graphic + "op/event_ostrik_shot.bmp", EncodeBmp(RisingShot()));
  WriteFile(context, "data/sound/enemy/ostrik_scup.wav", EncodeWav(Blip(0.3, 180.0, 520.0, false), 1, 22050));
}

}  // namespace

YMB_SAMPLE_STEP("05-final-route-figures", WriteFinalRouteSamples);

}  // namespace sample
