/*
 * Checks sound effects and talk sounds by the exact calls the recording kit receives and by the
 * registry slots in the game state. The kit numbers the sounds it loads from 1, so the handle in
 * an expected call tells which load it belongs to. A load stores the address of the caller's
 * variable in a slot, and later calls reach the volume factor through the handle. Most volume
 * checks come down to 255 times the sound master times the factor, with the fraction cut off. Talk
 * sounds stay outside the registries and rotate through places of their own.
 */
#include "app/sound/SoundFixture.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::SoundFixture;

class SoundEffect : public SoundFixture {};

// With the flag at 0 the first load goes to the stage registry. Setting it to 1 sends the second
// to the persistent one, and each takes slot 0 there.
TEST_F(SoundEffect, LoadingRegistersTheVariableWhereTheCommonLoadFlagSays) {
  int stage = -1, common = -1;
  ASSERT_EQ(Sound::LoadEffect("data/common/sound/jump.wav", &stage), 0);
  State().graphics.commonLoad = 1;
  ASSERT_EQ(Sound::LoadEffect("data/common/sound/dec.wav", &common), 0);
  EXPECT_THAT(calls(), ElementsAre("KitLoadSound(\"data/common/sound/jump.wav\", 1)", "KitSetSoundVolume(255, 1)",
                                   "KitLoadSound(\"data/common/sound/dec.wav\", 1)", "KitSetSoundVolume(255, 2)"));
  // The slot holds the address, not the handle, so the variable must live as long as it is
  // registered.
  EXPECT_EQ(State().sound.stageEffects[0].variable, &stage);
  EXPECT_EQ(State().sound.persistentEffects[0].variable, &common);
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(common), 1.0f);

  // Deleting looks in the registry the flag selects.
  Sound::DeleteEffect(&common);
  // The delete writes -1 back through the pointer and frees the slot. The flag is still 1 here,
  // which is why the persistent slot is the one found.
  EXPECT_EQ(common, -1);
  EXPECT_FALSE(State().sound.persistentEffects[0].used());
  EXPECT_EQ(kit.countOf("KitDeleteSound"), 1);
}

// A single load sets the volume twice here: 255 * 0.01 = 2.55 is cut to 2, then level 1 follows.
// The last call counts, so the sound is left at 1, not at 0.
TEST_F(SoundEffect, ALowSoundMasterGivesTheFaintestLevel) {
  State().shell.settings.soundVolume = 0.01f;
  int effect = -1;
  ASSERT_EQ(Sound::LoadEffect("data/common/sound/jump.wav", &effect), 0);
  EXPECT_THAT(kit.callsStartingWith({"KitSetSoundVolume"}),
              ElementsAre("KitSetSoundVolume(2, 1)", "KitSetSoundVolume(1, 1)"));
}

TEST_F(SoundEffect, AFailedLoadIsLoggedAndKeepsItsSlot) {
  kit.setAnswer("KitLoadSound", -1);
  // Starts at 5 so that the -1 expected below can only come from the failed load.
  int effect = 5;
  EXPECT_EQ(Sound::LoadEffect("data/common/sound/none.wav", &effect), -1);
  EXPECT_EQ(effect, -1);
  // The slot stays taken although the kit gave no sound, because it belongs to the variable and
  // not to the handle.
  EXPECT_TRUE(State().sound.stageEffects[0].used());
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("System::LoadError - data/common/sound/none.wav"));
  // -1 is no registered sound: nothing stored changes.
  EXPECT_EQ(Sound::SetEffectFactor(-1, 0.5f), -1);
  // The variable of slot 0 now holds -1 as well, so the unchanged factor shows that the handle -1
  // is not matched to it.
  EXPECT_FLOAT_EQ(State().sound.stageEffects[0].factor, 1.0f);
}

TEST_F(SoundEffect, AFullRegistryStillLoadsButLogs) {
  // Sized once and never grown: the registry keeps the address of each element, and a reallocation
  // would leave those pointers dangling.
  std::vector<int> variables(SoundRegistry::kSlotCount + 1, -1);
  for (int i = 0; i < SoundRegistry::kSlotCount; ++i) ASSERT_EQ(Sound::LoadEffect("x.wav", &variables[i]), 0);
  EXPECT_TRUE(kit.logLines().empty());
  int& extra = variables.back();
  // A full registry does not fail the load. The caller gets 0 and a usable handle, the next one
  // after the kSlotCount handles before it, and one log line names the file.
  EXPECT_EQ(Sound::LoadEffect("data/common/sound/extra.wav", &extra), 0);
  EXPECT_EQ(extra, SoundRegistry::kSlotCount + 1);
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("data/common/sound/extra.wav"));
  // With no slot there is no stored factor to read, and -1.0 reports that.
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(extra), -1.0f);
}

TEST_F(SoundEffect, ABlockingSoundThatPlaysMakesThePlayDoNothing) {
  int effect = -1;
  ASSERT_EQ(Sound::LoadEffect("a.wav", &effect), 0);
  // Drops the load's own calls so that the lists below hold only what playing does.
  kit.clearCalls();
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::PlayEffect(7, &effect, 0.5f);
  EXPECT_THAT(calls(), ElementsAre("KitIsSoundPlaying(7)"));
  // The refused play must not store its factor either: the 0.5 passed above leaves the 1.0 from
  // loading.
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(effect), 1.0f);

  kit.setAnswer("KitIsSoundPlaying", 0);
  kit.clearCalls();
  // The same call once sound 7 is silent: the query comes first, then volume 255 * 0.5 = 127.5 cut
  // to 127, then pan, then play.
  Sound::PlayEffect(7, &effect, 0.5f);
  EXPECT_THAT(calls(), ElementsAre("KitIsSoundPlaying(7)", "KitSetSoundVolume(127, 1)", "KitSetSoundPan(0, 1)",
                                   "KitPlaySound(1, 1, 1)"));
  kit.clearCalls();
  Sound::PlayEffect(-1, &effect, -1.0f);  // no blocking sound, the default factor
  // A blocking handle of -1 skips the query altogether, and a factor of -1.0 brings back the full
  // 255 after the 127 of the play before.
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundVolume(255, 1)", "KitSetSoundPan(0, 1)", "KitPlaySound(1, 1, 1)"));
}

// Of the two plays only the loop reaches the kit, with play type 3 instead of the 1 of a single
// play. A short sound from the skipped frames would be out of place, while a loop has to be
// running when the seek ends.
TEST_F(SoundEffect, WhileAReplaySeeksOnlyLoopsStart) {
  int effect = -1;
  ASSERT_EQ(Sound::LoadEffect("a.wav", &effect), 0);
  State().replay.seekFlag = 1;
  Sound::PlayEffect(-1, &effect, 1.0f);
  Sound::PlayEffectLoop(-1, &effect, 1.0f);
  EXPECT_THAT(kit.callsStartingWith({"KitPlaySound"}), ElementsAre("KitPlaySound(1, 3, 1)"));
}

TEST_F(SoundEffect, FactorsAreClampedStoredAndAppliedWithTheSoundMaster) {
  int effect = -1;
  ASSERT_EQ(Sound::LoadEffect("a.wav", &effect), 0);
  // Lowered after the load, so it first shows in the calls below.
  State().shell.settings.soundVolume = 0.5f;
  kit.clearCalls();
  // 2.0 is clamped to 1.0 and sent as 255 * 0.5 = 127. The next step gives 0.5 and 63, and 0.5 -
  // 3.0 is clamped to 0.
  EXPECT_EQ(Sound::SetEffectFactor(effect, 2.0f), 0);
  EXPECT_FLOAT_EQ(Sound::AddEffectVolume(effect, -0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Sound::AddEffectFactor(effect, -3.0f), 0.0f);
  // Here -1.0 asks for the default factor 1.0 and is not clamped to 0, so the volume returns to
  // 127.
  Sound::SetEffectVolume(effect, -1.0f);
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(effect), 1.0f);
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundVolume(127, 1)", "KitSetSoundVolume(63, 1)", "KitSetSoundVolume(0, 1)",
                                   "KitSetSoundVolume(127, 1)"));
  // A handle in no registry keeps its kit volume.
  EXPECT_FLOAT_EQ(Sound::AddEffectVolume(77, 0.1f), -1.0f);
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(77), -1.0f);
  // Still the four calls from above: the unknown handle 77 sent nothing to the kit.
  EXPECT_EQ(kit.countOf("KitSetSoundVolume"), 4);
}

TEST_F(SoundEffect, TalkSoundsTakeTurnsAndAreDeletedBeforeReuseAndOnRelease) {
  // Five names fill the five places, so nothing has to be deleted yet. The name is only the stem:
  // the folder and the ending are added by the call.
  for (const char* name : {"a", "b", "c", "d", "e"}) Sound::PlayTalkEffect(name);
  EXPECT_EQ(kit.countOf("KitDeleteSound"), 0);
  EXPECT_EQ(kit.callsStartingWith({"KitLoadSound"}).front(), "KitLoadSound(\"data/common/sound/a.wav\", 1)");
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound"}).front(), "KitPlaySound(1, 1, 1)");
  kit.clearCalls();
  Sound::PlayTalkEffect("f");  // the sixth takes the first one's place; in no registry, it keeps the kit's volume
  EXPECT_THAT(calls(), ElementsAre("KitDeleteSound(1)", "KitLoadSound(\"data/common/sound/f.wav\", 1)",
                                   "KitSetSoundPan(0, 6)", "KitPlaySound(6, 1, 1)"));
  kit.clearCalls();
  Sound::ReleaseTalkEffects();
  // Released in the order of the places, not of the handles: 6 comes first because it sits where 1
  // was.
  EXPECT_THAT(calls(), ElementsAre("KitDeleteSound(6)", "KitDeleteSound(2)", "KitDeleteSound(3)", "KitDeleteSound(4)",
                                   "KitDeleteSound(5)"));
}

TEST_F(SoundEffect, TalkSoundNamesLeadingOutOfTheSoundFolderAreRefused) {
  Sound::PlayTalkEffect("../../config");
  Sound::PlayTalkEffect("C:\\windows");
  EXPECT_EQ(kit.countOf("KitLoadSound"), 0);
  // One log line for each refused name, and neither reached the kit's loader.
  EXPECT_EQ(kit.logLines().size(), 2u);
  // Length alone is no ground for refusal: 300 characters arrive at the kit uncut.
  const std::string longName(300, 'x');
  Sound::PlayTalkEffect(longName);
  EXPECT_THAT(kit.callsStartingWith({"KitLoadSound"}),
              ElementsAre("KitLoadSound(\"data/common/sound/" + longName + ".wav\", 1)"));
}

}  // namespace
}  // namespace YMB
