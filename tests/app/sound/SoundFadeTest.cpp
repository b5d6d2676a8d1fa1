/*
 * Drives the fade table frame by frame and checks its entries, the volumes it sets and when it
 * stops a sound. StartFade files a target and a step under a sound handle or the music key, and
 * UpdateFades then moves each running fade by one step per call. What the kit answers to
 * KitIsSoundPlaying decides whether an entry lives on, so the tests set that answer first. Playing
 * a sound again ends the fade filed under it.
 */
#include "app/sound/SoundFixture.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using Testing::SoundFixture;

class SoundFade : public SoundFixture {};

// The entries of the fade table as they stand.
const Sound::Fade& FadeAt(int index) { return State().sound.fades[static_cast<std::size_t>(index)]; }

// An entry is free when its done flag is set, so a fresh table counts as all free.
bool AllFree() {
  for (int i = 0; i < Sound::kFadeSlotCount; ++i)
    if (!FadeAt(i).done) return false;
  return true;
}

// A step of 0 could never reach its target, so it is turned down before an entry is taken.
TEST_F(SoundFade, AZeroStepOrAFullTableRefusesTheFade) {
  EXPECT_EQ(Sound::StartFade(5, 0.5f, 0.0f), -1);
  EXPECT_TRUE(AllFree());
  // Entries are taken in order, so key 100 + i lands in entry i and key 105 in entry 5.
  for (int key = 100; key < 100 + Sound::kFadeSlotCount; ++key) ASSERT_EQ(Sound::StartFade(key, 0.5f, 0.1f), 0) << key;
  EXPECT_EQ(Sound::StartFade(99, 0.5f, 0.1f), -1);
  // A running key is replaced in its own entry, not refused.
  EXPECT_EQ(Sound::StartFadeOut(105, 0.2f), 0);
  EXPECT_FLOAT_EQ(FadeAt(5).target, 0.0f);
  EXPECT_FLOAT_EQ(FadeAt(5).step, 0.2f);
  // Starting fades only writes to the table. The kit hears of them at the first update.
  EXPECT_THAT(calls(), ElementsAre());
}

TEST_F(SoundFade, AnEffectFadedOutAtATenthPerFrameStopsOnTheTenthFrame) {
  int effect = -1;
  ASSERT_EQ(Sound::LoadEffect("data/common/sound/rain.wav", &effect), 0);
  kit.setAnswer("KitIsSoundPlaying", 1);
  ASSERT_EQ(Sound::StartFadeOut(effect, 0.1f), 0);
  // Nine steps of 0.1 bring the factor from 1.0 to about 0.1. The repeated subtraction is not
  // exact in float, hence the tolerance below.
  for (int frame = 1; frame <= 9; ++frame) Sound::UpdateFades();
  EXPECT_EQ(kit.countOf("KitStopSound"), 0);
  EXPECT_NEAR(Sound::GetEffectVolume(effect), 0.1f, 1e-5);
  Sound::UpdateFades();
  EXPECT_THAT(kit.callsStartingWith({"KitStopSound"}), ElementsAre("KitStopSound(1)"));
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(effect), 0.0f);
  // Reaching 0 stops the sound but keeps the entry until the kit reports the sound as silent.
  EXPECT_FALSE(FadeAt(0).done);
  kit.setAnswer("KitIsSoundPlaying", 0);
  Sound::UpdateFades();  // the stopped sound frees the entry
  EXPECT_TRUE(AllFree());
}

TEST_F(SoundFade, MusicFadedToZeroStopsAndForgetsItsPause) {
  // The music is set up by writing its handle straight into the state, so no load shows up in the
  // calls.
  State().sound.bgmHandle = 4;
  State().sound.bgmPaused = 1;
  kit.setAnswer("KitIsSoundPlaying", 1);
  ASSERT_EQ(Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.5f), 0);
  Sound::UpdateFades();
  EXPECT_FLOAT_EQ(State().sound.bgmFadeFactor, 0.5f);
  EXPECT_EQ(kit.countOf("KitStopSound"), 0);
  Sound::UpdateFades();
  // The first update gives 1.0 - 0.5 = 0.5 and volume 127. The second reaches 0, sets volume 0
  // twice and then stops the music.
  EXPECT_THAT(kit.callsStartingWith({"KitStopSound", "KitSetSoundVolume"}),
              ElementsAre("KitSetSoundVolume(127, 4)", "KitSetSoundVolume(0, 4)", "KitSetSoundVolume(0, 4)",
                          "KitStopSound(4)"));
  EXPECT_EQ(State().sound.bgmPaused, 0);
}

TEST_F(SoundFade, AFadeUpSettlesOnItsTargetAndKeepsRunningThere) {
  State().sound.bgmHandle = 4;
  Sound::SetBgmVolume(0.2f);
  kit.setAnswer("KitIsSoundPlaying", 1);
  // From 0.2 the first step gives 0.4. The second would give 0.6 and is held at the target 0.5.
  ASSERT_EQ(Sound::StartFade(Sound::kMusicFadeKey, 0.5f, 0.2f), 0);
  Sound::UpdateFades();
  EXPECT_NEAR(State().sound.bgmFadeFactor, 0.4f, 1e-6);
  Sound::UpdateFades();
  EXPECT_FLOAT_EQ(State().sound.bgmFadeFactor, 0.5f);
  Sound::UpdateFades();  // one step down, then back to the target
  EXPECT_FLOAT_EQ(State().sound.bgmFadeFactor, 0.5f);
  // Only a fade to 0 stops its sound. With a target above 0 the entry stays in use while the music
  // plays.
  EXPECT_FALSE(FadeAt(0).done);
  EXPECT_EQ(kit.countOf("KitStopSound"), 0);
}

TEST_F(SoundFade, PlayingASoundEndsItsFade) {
  int effect = -1;
  ASSERT_EQ(Sound::LoadEffect("data/common/sound/jump.wav", &effect), 0);
  // The name passed to PlayBgm below has no ending, and the file must exist for the music to be
  // found.
  writeFile("data/bgm/title.ogg");
  ASSERT_EQ(Sound::StartFadeOut(effect, 0.1f), 0);
  ASSERT_EQ(Sound::StartFadeOut(Sound::kMusicFadeKey, 0.1f), 0);
  Sound::PlayEffect(-1, &effect, 1.0f);
  // The effect took entry 0 and the music entry 1, so each play must end its own entry and leave
  // the other.
  EXPECT_TRUE(FadeAt(0).done);
  EXPECT_FALSE(FadeAt(1).done);
  Sound::PlayBgm("title", -1, 1.0f);
  EXPECT_TRUE(AllFree());
}

// A variable holding -1 names no sound, so playing it must not end a fade filed under another key,
// the music's above all.
TEST_F(SoundFade, PlayingAFailedSoundLeavesTheMusicFadeAlone) {
  int failed = -1;
  ASSERT_EQ(Sound::StartFadeOut(Sound::kMusicFadeKey, 0.1f), 0);
  Sound::PlayEffect(-1, &failed, 1.0f);
  Sound::PlayVoice(&failed, -1, -1.0f);
  EXPECT_FALSE(FadeAt(0).done);
}

}  // namespace
}  // namespace YMB
