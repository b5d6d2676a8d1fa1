/*
 * Checks how a sound effect is played for a task in the world: panned by where the task's centre
 * lies on the screen, at a given volume, with a running fade of that sound ended. The fixture
 * loads one real effect and clears the recorded kit calls, so each test sees only the calls its
 * own playback makes. The remaining cases cover a replay that is seeking and a sound without a
 * usable handle, where no play call may reach the kit.
 */
#include "player/PlayTaskEffect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../world/WorldFixture.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

class PlayTaskEffectTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(Sound::LoadEffect("data/common/sound/score.wav", &sound), 0);
    task = make("item", 5);
    task->sprite.sizeX = 32;
    kit.clearCalls();
  }
  // Places the task's centre at a screen x.
  void centreAt(int screenX, double scrollX) {
    State().stage.drawValues.scrollX = scrollX;
    // The inverse of the pan sum, with half the 32-pixel sprite taken off. For screen x 420 and
    // scroll -640.7 the scroll truncates to -640, x becomes 1044, and the pan is 1060 - 640 - 320
    // = 100.
    task->sprite.x = screenX - 16 - static_cast<int>(scrollX);
  }
  int sound = -1;
  std::shared_ptr<Testing::LogTask> task;
};

TEST_F(PlayTaskEffectTest, ThePanIsTheCentreLessTheScreenMiddle) {
  struct Case {
    int screenX;
    double scrollX;
    int pan;
  };
  for (const Case& c : {Case{320, 0.0, 0}, Case{420, 0.0, 100}, Case{420, -640.7, 100}, Case{0, 0.0, -320}}) {
    centreAt(c.screenX, c.scrollX);
    EXPECT_EQ(Sound::TaskEffectPan(*task), c.pan) << c.screenX << " " << c.scrollX;
  }
  // Far outside any screen the pan is limited to 10000 either way.
  task->sprite.x = 2000000000;
  EXPECT_EQ(Sound::TaskEffectPan(*task), 10000);
  task->sprite.x = -2000000000;
  EXPECT_EQ(Sound::TaskEffectPan(*task), -10000);
}

TEST_F(PlayTaskEffectTest, PlaysOncePannedAtTheTask) {
  centreAt(420, 0.0);
  Sound::PlayTaskEffect(*task, &sound, 0.5f);
  EXPECT_THAT(kit.callsStartingWith({"KitSetSoundPan", "KitPlaySound"}),
              ElementsAre("KitSetSoundPan(100, 1)", "KitPlaySound(1, 1, 1)"));
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(sound), 0.5f);
}

TEST_F(PlayTaskEffectTest, ItEndsAFadeOfTheSound) {
  ASSERT_EQ(Sound::StartFadeOut(sound, 0.1f), 0);
  Sound::PlayTaskEffect(*task, &sound, -1.0f);
  for (const Sound::Fade& fade : State().sound.fades) EXPECT_FALSE(fade.key == sound && fade.done == 0);
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(sound), 1.0f);
}

TEST_F(PlayTaskEffectTest, NothingPlaysWhileAReplaySeeks) {
  State().replay.seekFlag = 1;
  Sound::PlayTaskEffect(*task, &sound, 0.25f);
  EXPECT_EQ(kit.countOf("KitPlaySound"), 0);
  // The volume is applied even though the sound itself is skipped.
  EXPECT_FLOAT_EQ(Sound::GetEffectVolume(sound), 0.25f);
}

TEST_F(PlayTaskEffectTest, ASoundThatFailedToLoadMakesNoKitCall) {
  int failed = -1;
  Sound::PlayTaskEffect(*task, &failed, 1.0f);
  Sound::PlayTaskEffect(*task, nullptr, 1.0f);
  EXPECT_TRUE(kit.calls().empty());
}

}  // namespace
}  // namespace YMB
