// An enemy's voice: played once and centred, unless its group already
// speaks, a replay seeks or the enemy is muted; unlike the player's lines it
// does not wait for the player's current voice.
#include <gtest/gtest.h>

#include "app/sound/SoundVoice.h"
#include "binding/BindingWorldFixture.h"
#include "enemy/TaskVoice.h"

namespace YMB {
namespace {

constexpr int kSpokenVoice = 17;
constexpr int kSpeakingGroup = 2;

class TaskVoiceTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    speaker = &addEnemy("return 0");
    // Making the enemy may already have called the kit, so the record is emptied to let the tests
    // assert exact counts.
    kit.clearCalls();
  }

  // The 17 in the prefix is kSpokenVoice written out, so the two must change together; the comma
  // keeps a handle such as 170 from matching.
  int plays() const { return static_cast<int>(kit.callsStartingWith({"KitPlaySound(17,"}).size()); }

  EnemyScript* speaker = nullptr;
  int voice = kSpokenVoice;
};

TEST_F(TaskVoiceTest, PlaysOnceCentredWithItsVolume) {
  Sound::PlayTaskVoice(&voice, Sound::kAnyVoiceGroup, *speaker, Sound::kDefaultVoiceVolume);
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(kit.callsStartingWith({"KitSetSoundPan("}), std::vector<std::string>{"KitSetSoundPan(0, 17)"});
  EXPECT_EQ(kit.callsStartingWith({"KitSetSoundVolume("}).size(), 1u);
}

// Each block sets one reason for silence and undoes it before the next, so every count of zero
// rests on a single cause.
TEST_F(TaskVoiceTest, StaysSilentWhenMutedSeekingOrItsGroupSpeaks) {
  speaker->fields.noVoice = 1;
  Sound::PlayTaskVoice(&voice, Sound::kAnyVoiceGroup, *speaker, Sound::kDefaultVoiceVolume);
  EXPECT_EQ(plays(), 0);
  speaker->fields.noVoice = 0;

  State().replay.seekFlag = 1;
  Sound::PlayTaskVoice(&voice, Sound::kAnyVoiceGroup, *speaker, Sound::kDefaultVoiceVolume);
  EXPECT_EQ(plays(), 0);
  State().replay.seekFlag = 0;

  Sound::VoiceGroup(kSpeakingGroup)[0] = 40;
  // The kit now answers that sounds are playing, so the 40 in the group's first slot makes group 2
  // count as speaking.
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::PlayTaskVoice(&voice, kSpeakingGroup, *speaker, Sound::kDefaultVoiceVolume);
  EXPECT_EQ(plays(), 0);
  // The record is not cleared between the blocks, so three silenced calls leave three volume
  // settings.
  EXPECT_EQ(kit.callsStartingWith({"KitSetSoundVolume("}).size(), 3u) << "the volume is set all the same";
}

TEST_F(TaskVoiceTest, DoesNotWaitForThePlayersCurrentLine) {
  Sound::VoiceGroup(1)[0] = 41;
  State().sound.currentVoice = 0;
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::PlayTaskVoice(&voice, Sound::kAnyVoiceGroup, *speaker, Sound::kDefaultVoiceVolume);
  EXPECT_EQ(plays(), 1);
  int missing = -1;
  // The prefix below names no handle, so a play of -1 would raise the count above the first
  // voice's 1.
  Sound::PlayTaskVoice(&missing, Sound::kAnyVoiceGroup, *speaker, Sound::kDefaultVoiceVolume);
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound("}).size(), 1u) << "a voice that did not load plays nothing";
}

}  // namespace
}  // namespace YMB
