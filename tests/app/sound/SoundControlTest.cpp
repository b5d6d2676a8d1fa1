/*
 * Checks the calls that act on many sounds at once: pausing, resuming, stopping, setting volumes
 * and releasing a stage. The fixture loads one sound of each sort, so the handle numbers in the
 * expected calls tell which sort was reached and in what order. The rain loop comes after the
 * effects and voices when sounds are paused, resumed, stopped or given a volume.
 */
#include "app/sound/SoundFixture.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using Testing::SoundFixture;

// A stage effect (handle 1), the rain loop (2), a common effect (3), a stage
// voice (4) and a common voice (5).
class SoundControl : public SoundFixture {
 protected:
  SoundControl() {
    // The order of the loads fixes the handles 1 to 5 that the tests expect, so a new load belongs
    // at the end.
    EXPECT_EQ(Sound::LoadEffect("data/common/sound/shot.wav", &shot), 0);
    EXPECT_EQ(Sound::LoadEffect("data/common/sound/rain_loop.wav", &rain), 0);
    // While this is 1, a sound goes to the persistent registry and outlives the stage.
    State().graphics.commonLoad = 1;
    EXPECT_EQ(Sound::LoadEffect("data/common/sound/dec.wav", &dec), 0);
    State().graphics.commonLoad = 0;
    EXPECT_EQ(Sound::LoadVoice("data/voice/a/01.wav", &stageVoice), 0);
    State().graphics.commonLoad = 1;
    EXPECT_EQ(Sound::LoadVoice("data/voice/b/01.wav", &commonVoice), 0);
    State().graphics.commonLoad = 0;
    kit.clearCalls();
  }

  // Loading registers the addresses of these variables, and a release writes -1 back through them.
  int shot = -1, rain = -1, dec = -1, stageVoice = -1, commonVoice = -1;
};

// Pausing marks what it stopped, and resuming plays just the marked sounds: the rain with the
// looping type 3, the others with type 1, each from where it stopped.
TEST_F(SoundControl, PauseStopsWhatPlaysAndResumePlaysItOnLoopsLooped) {
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::PauseAll();
  EXPECT_THAT(soundCalls(), ElementsAre("KitStopSound(1)", "KitStopSound(3)", "KitStopSound(4)", "KitStopSound(5)",
                                        "KitStopSound(2)"));
  kit.clearCalls();
  kit.setAnswer("KitIsSoundPlaying", 0);
  Sound::ResumeAll();
  EXPECT_THAT(soundCalls(), ElementsAre("KitPlaySound(1, 1, 0)", "KitPlaySound(3, 1, 0)", "KitPlaySound(4, 1, 0)",
                                        "KitPlaySound(5, 1, 0)", "KitPlaySound(2, 3, 0)"));
  kit.clearCalls();
  Sound::ResumeAll();  // the marks are spent
  EXPECT_THAT(soundCalls(), ElementsAre());
}

TEST_F(SoundControl, ResumeStopsASoundThatPlaysAgainByNow) {
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::PauseAll();
  kit.clearCalls();
  // The kit still answers "playing", so the five marked sounds are stopped again instead of being
  // started.
  Sound::ResumeAll();
  EXPECT_EQ(kit.countOf("KitStopSound"), 5);
  EXPECT_EQ(kit.countOf("KitPlaySound"), 0);
}

TEST_F(SoundControl, StopAllStopsEffectsAndWithVoicesTheVoicesToo) {
  State().sound.currentVoice = 3;
  // 0 leaves the voices 4 and 5 and the current voice alone; 1 stops them too and resets the
  // current voice to -1.
  Sound::StopAll(0);
  EXPECT_THAT(soundCalls(), ElementsAre("KitStopSound(1)", "KitStopSound(3)", "KitStopSound(2)"));
  EXPECT_EQ(State().sound.currentVoice, 3);
  kit.clearCalls();
  Sound::StopAll(1);
  EXPECT_THAT(soundCalls(), ElementsAre("KitStopSound(1)", "KitStopSound(3)", "KitStopSound(4)", "KitStopSound(5)",
                                        "KitStopSound(2)"));
  EXPECT_EQ(State().sound.currentVoice, -1);
}

TEST_F(SoundControl, ApplyAllVolumesUsesTheStoredFactorsAndTheNewMasters) {
  // Only this sound has a factor other than 1: 0.5 x 0.5 gives 63, while the other effects and the
  // rain get 127. The voices follow their own master, where 0.01 gives 1.
  Sound::SetEffectFactor(shot, 0.5f);
  State().shell.settings.soundVolume = 0.5f;
  State().shell.settings.voiceVolume = 0.01f;
  kit.clearCalls();
  Sound::ApplyAllVolumes();
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundVolume(63, 1)", "KitSetSoundVolume(127, 3)", "KitSetSoundVolume(1, 4)",
                                   "KitSetSoundVolume(1, 5)", "KitSetSoundVolume(127, 2)"));
}

TEST_F(SoundControl, ReleasingTheStageDeletesItsSoundsAndKeepsTheCommonOnes) {
  // Loads handle 6, which belongs to the stage and is deleted with it, after the rain.
  Sound::PlayTalkEffect("talk");
  kit.clearCalls();
  Sound::ReleaseStageSounds();
  EXPECT_THAT(kit.callsStartingWith({"KitDeleteSound"}),
              ElementsAre("KitDeleteSound(1)", "KitDeleteSound(4)", "KitDeleteSound(2)", "KitDeleteSound(6)"));
  EXPECT_EQ(shot, -1);
  EXPECT_EQ(stageVoice, -1);
  EXPECT_EQ(dec, 3);
  EXPECT_EQ(commonVoice, 5);
  EXPECT_FALSE(State().sound.stageEffects[0].used());
  EXPECT_TRUE(State().sound.persistentEffects[0].used());
}

}  // namespace
}  // namespace YMB
