/*
 * Checks when a voice may start, how loud it is and how whole groups of voices are stopped. A
 * group is a fixed row of handles selected by a category number, and a slot of -1 holds no voice.
 * PlayVoice weighs the group, the current voice, the block and a replay seek before it starts
 * anything. The kit's single answer to KitIsSoundPlaying stands for all sounds at once, so the
 * tests switch it between steps.
 */
#include "app/sound/SoundFixture.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using Testing::SoundFixture;

class SoundVoice : public SoundFixture {
 protected:
  // The loaded voice gets handle 1. 40 and 41 are handles the kit never gave out, placed in groups
  // 5 and 1 so that stop calls can be told apart.
  SoundVoice() {
    EXPECT_EQ(Sound::LoadVoice("data/voice/a/01.wav", &voice), 0);
    Sound::VoiceGroup(5)[3] = 40;
    Sound::VoiceGroup(1)[2] = 41;
    kit.clearCalls();
  }

  // Clears the log first, so the count covers this one play and a test can still read its calls
  // afterwards.
  bool playsVoice(int category) {
    kit.clearCalls();
    Sound::PlayVoice(&voice, category, -1.0f);
    return kit.countOf("KitPlaySound") == 1;
  }

  int voice = -1;
};

TEST_F(SoundVoice, GroupSizesFollowTheCategories) {
  const struct {
    int category;
    std::size_t voices;
  } groups[] = {{1, 44}, {2, 21}, {3, 23},  {4, 26},  {5, 22},  {6, 22},  {7, 23}, {8, 30},
                {9, 22}, {12, 25}, {13, 20}, {20, 46}, {30, 11}, {31, 17}, {40, 30}};
  for (const auto& group : groups) EXPECT_EQ(Sound::VoiceGroup(group.category).size(), group.voices);
  // Numbers between and beyond the known categories give an empty group, so callers can loop over
  // it without a check.
  for (int none : {0, 10, 11, 14, 41, -1}) EXPECT_TRUE(Sound::VoiceGroup(none).empty()) << none;
}

// Each refusal is tried with the other conditions cleared, so a false result has a single cause.
TEST_F(SoundVoice, AVoiceStartsUnlessItsGroupTheCurrentVoiceASeekOrTheBlockSaysNo) {
  EXPECT_TRUE(playsVoice(-1));
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundVolume(255, 1)", "KitSetSoundPan(0, 1)", "KitPlaySound(1, 1, 1)"));
  EXPECT_TRUE(playsVoice(5));  // nothing of group 5 plays

  kit.setAnswer("KitIsSoundPlaying", 1);
  // The voice in group 5, handle 40, now counts as playing and holds the new one back.
  EXPECT_FALSE(playsVoice(5));
  EXPECT_TRUE(playsVoice(31));  // the stop-only group never counts as playing
  // Category -1 asks about no group, so it starts even while the kit reports sounds as playing.
  EXPECT_TRUE(playsVoice(-1));
  State().sound.currentVoice = 2;
  EXPECT_FALSE(playsVoice(-1));  // the player's line still plays
  EXPECT_EQ(State().sound.currentVoice, 2);

  kit.setAnswer("KitIsSoundPlaying", 0);
  EXPECT_TRUE(playsVoice(-1));
  EXPECT_EQ(State().sound.currentVoice, -1);  // it ended: forgotten
  State().sound.voiceBlocked = 1;
  EXPECT_FALSE(playsVoice(-1));
  // Lifted again so that the last refusal comes from the seek alone.
  State().sound.voiceBlocked = 0;
  State().replay.seekFlag = 1;
  EXPECT_FALSE(playsVoice(-1));
  // The volume is set even when the voice does not start.
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundVolume(255, 1)"));
}

// 255 * 0.5 * 0.5 = 63.75 is cut to 63, and a factor of 1.0 gives 127. At a master of 0.01 the
// reset asks for level 1 in a single call, while loading an effect sends 2 before it.
TEST_F(SoundVoice, VolumesFollowTheVoiceMasterAndNothingIsStored) {
  State().shell.settings.voiceVolume = 0.5f;
  Sound::PlayVoice(&voice, -1, 0.5f);
  Sound::SetVoiceVolume(voice, 1.0f);
  State().shell.settings.voiceVolume = 0.01f;
  Sound::ResetVoiceVolume(voice);
  EXPECT_THAT(kit.callsStartingWith({"KitSetSoundVolume"}),
              ElementsAre("KitSetSoundVolume(63, 1)", "KitSetSoundVolume(127, 1)", "KitSetSoundVolume(1, 1)"));
}

TEST_F(SoundVoice, StoppingAGroupStopsItsVoicesAndForTheFirstTheCurrentVoice) {
  State().sound.currentVoice = 2;
  Sound::StopVoiceGroup(5);
  EXPECT_EQ(State().sound.currentVoice, 2);
  // Group 1 also forgets the current voice. Handle 2 is in no group, so it gets no stop call of
  // its own.
  Sound::StopVoiceGroup(1);
  EXPECT_EQ(State().sound.currentVoice, -1);
  Sound::StopVoiceGroup(11);  // no such group
  // One stop for each group, since the empty slots of -1 send nothing.
  EXPECT_THAT(calls(), ElementsAre("KitStopSound(40)", "KitStopSound(41)"));
  kit.setAnswer("KitIsSoundPlaying", 1);
  EXPECT_EQ(Sound::IsVoiceGroupPlaying(5), 1);
  EXPECT_EQ(Sound::IsVoiceGroupPlaying(31), 0);
  EXPECT_EQ(Sound::IsVoiceGroupPlaying(11), 0);
}

TEST_F(SoundVoice, DeletingFindsTheVoiceInEitherRegistry) {
  State().graphics.commonLoad = 1;
  int common = -1;
  ASSERT_EQ(Sound::LoadVoice("data/voice/b/01.wav", &common), 0);
  // Set back to 0 before the delete: a voice is found whatever the flag says, unlike an effect,
  // which is looked up only where the flag points.
  State().graphics.commonLoad = 0;
  EXPECT_EQ(State().sound.persistentVoices[0].variable, &common);
  Sound::DeleteVoice(&common);
  EXPECT_FALSE(State().sound.persistentVoices[0].used());
  EXPECT_EQ(common, -1);
  // The fixture's own voice in the stage registry must survive the delete.
  EXPECT_TRUE(State().sound.stageVoices[0].used());
}

}  // namespace
}  // namespace YMB
