/*
 * Checks background music from a piece's name down to the kit calls: finding the file, reading its
 * loop point, setting the volume, pausing and toggling. The fixture writes small files under
 * data/bgm, because a piece is loaded only when its file is there. Tests call the Sound functions
 * and compare the recorded calls, in order, and the music fields in State().sound. Where the
 * outcome depends on whether music is playing, the test sets the kit's answer itself.
 */
#include <climits>

#include "app/sound/SoundFixture.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::SoundFixture;

// The product is scaled to 255 and cut, not rounded: 0.5 x 0.5 gives 63.75 and so 63. Masters of
// 0.01 and 0.015 give 1 whatever the factor, even 0, while 0.005 gives silence and 0.016 follows
// the product again.
TEST(SoundVolumeRule, TurnsMasterAndFactorIntoTheKitVolume) {
  const struct {
    float master, factor;
    int volume;
  } cases[] = {
      {1.0f, 1.0f, 255}, {1.0f, 0.5f, 127}, {0.5f, 0.5f, 63}, {0.02f, 1.0f, 5},  {0.016f, 0.0f, 0},
      {0.015f, 1.0f, 1}, {0.015f, 0.0f, 1}, {0.01f, 0.3f, 1}, {0.005f, 1.0f, 0}, {0.0f, 1.0f, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sound::KitVolume(c.master, c.factor), c.volume) << c.master << " x " << c.factor;
}

class Music : public SoundFixture {
 protected:
  // Only "title" has a loop-point file, with 1500 as its first number and 7 as its second; "plain"
  // lacks one on purpose.
  Music() {
    writeFile("data/bgm/title.ogg");
    writeFile("data/bgm/title.ini", "1500\r\n7\r\n");
    writeFile("data/bgm/plain.ogg");
  }
};

TEST_F(Music, PlayingAPieceStreamsItWithItsLoopPoint) {
  // -1 asks for looping, so the loop start is set and the play type is 3. The factor 0.5 gives
  // volume 127, and the load mode goes back to 0 at the end.
  Sound::PlayBgm("title", -1, 0.5f);
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundLoadMode(2)", "KitDeleteSound(-1)",
                                   "KitLoadSoundBuffered(\"data/bgm/title.ogg\", 3, -1)", "KitSetSoundLoopStart(1500, 1)",
                                   "KitSetSoundVolume(127, 1)", "KitPlaySound(1, 3, 1)", "KitSetSoundLoadMode(0)"));
  EXPECT_EQ(State().sound.bgmHandle, 1);
  EXPECT_EQ(State().sound.bgmLoopStart, 1500);
  EXPECT_EQ(State().sound.bgmLoopSecondValue, 7);
  EXPECT_FLOAT_EQ(State().sound.bgmFadeFactor, 0.5f);

  // Once, at full volume, replacing the looping piece and restarting from the beginning.
  kit.clearCalls();
  // 0 plays once, with type 1 and no loop start. The negative factor means 255, not the 0.5 of the
  // piece before, and the old handle 1 is deleted before the new file loads as 2.
  Sound::PlayBgm("title", 0, -1.0f);
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundLoadMode(2)", "KitDeleteSound(1)",
                                   "KitLoadSoundBuffered(\"data/bgm/title.ogg\", 3, -1)", "KitSetSoundVolume(255, 2)",
                                   "KitPlaySound(2, 1, 1)", "KitSetSoundLoadMode(0)"));
  EXPECT_EQ(State().sound.bgmPlayType, KIT_PLAY_BACK);
}

TEST_F(Music, MusicIdsNameTheirPiecesAndUnknownIdsChangeNothing) {
  EXPECT_STREQ(Sound::BgmName(16), "stage016");
  EXPECT_STREQ(Sound::BgmName(20), "title");
  EXPECT_STREQ(Sound::BgmName(37), "boss_kolvenar");
  // Ids do not follow the stage numbers: 16 is stage016, but 64 is stage010.
  EXPECT_STREQ(Sound::BgmName(64), "stage010");
  EXPECT_STREQ(Sound::BgmName(17), "");
  EXPECT_STREQ(Sound::BgmName(-1), "");

  Sound::PlayBgmById(20, -1, 1.0f);
  ASSERT_EQ(State().sound.bgmHandle, 1);
  kit.clearCalls();
  // An id without a piece is dropped silently, unlike a name whose file is missing, which is
  // logged.
  Sound::PlayBgmById(17, -1, 1.0f);
  EXPECT_THAT(calls(), ElementsAre());
  EXPECT_EQ(kit.logLines().size(), 0u);
}

// A piece the game asks for and does not find is named in the log, as any
// other file that does not load; the piece that played goes on.
TEST_F(Music, AMissingPieceIsNamedAndThePlayingOneGoesOn) {
  Sound::PlayBgm("title", -1, 1.0f);
  kit.clearCalls();
  Sound::PlayBgm("stage018", -1, 1.0f);
  EXPECT_EQ(kit.countOf("KitLoadSoundBuffered"), 0);
  EXPECT_EQ(kit.countOf("KitDeleteSound"), 0);
  EXPECT_EQ(State().sound.bgmHandle, 1);
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("System::LoadError - data/bgm/stage018.ogg"));
}

TEST_F(Music, APieceWithoutLoopPointFileLoopsFromItsStart) {
  Sound::PlayBgm("title", -1, 1.0f);
  kit.clearCalls();
  Sound::PlayBgm("plain", -1, 1.0f);
  // The start must be 0 and not the 1500 left by "title", although ReadBgmLoopInfo by itself keeps
  // the old values when the file is missing.
  EXPECT_THAT(kit.callsStartingWith({"KitSetSoundLoopStart"}), ElementsAre("KitSetSoundLoopStart(0, 2)"));
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("System::LoadError - data/bgm/plain.ini"));
}

TEST_F(Music, NamesLeadingOutOfTheMusicFolderAreRefused) {
  // This file exists, so "../secret" would be found if the name were simply joined to the folder;
  // the missing load therefore comes from the name being refused.
  writeFile("data/secret.ogg");
  for (const std::string name : {"../secret", "sub/title", "sub\\title", "c:title", "..", "title/"}) {
    kit.clearCalls();
    Sound::PlayBgm(name, -1, 1.0f);
    EXPECT_EQ(kit.countOf("KitLoadSoundBuffered"), 0) << name;
    EXPECT_EQ(kit.countOf("KitLogAdd"), 1) << name;
  }
  // A double-byte character whose second byte is '\' (Shift-JIS "ソ") is no separator.
  writeFile("data/bgm/\x83\x5c.ogg");
  kit.clearCalls();
  Sound::PlayBgm("\x83\x5c", 0, 1.0f);
  EXPECT_EQ(kit.countOf("KitLoadSoundBuffered"), 1);
  // Names longer than the fixed buffers of old are looked up whole.
  const std::string longName(200, 'a');
  writeFile("data/bgm/" + longName + ".ogg");
  kit.clearCalls();
  Sound::PlayBgm(longName, 0, 1.0f);
  EXPECT_THAT(kit.callsStartingWith({"KitLoadSoundBuffered"}),
              ElementsAre("KitLoadSoundBuffered(\"data/bgm/" + longName + ".ogg\", 3, -1)"));
}

// Leading blanks and a sign are accepted and reading stops at the first other character, so "
// -25abc" is -25. No digits or no line gives 0, and numbers too large for an int stop at its
// limits.
TEST_F(Music, LoopPointLinesAreReadAsDecimalNumbers) {
  const struct {
    const char* text;
    int first, second;
  } cases[] = {
      {"  -25abc\r\n+3\r\n", -25, 3},
      {"abc\r\n\r\n", 0, 0},
      {"99999999999\r\n-99999999999", INT_MAX, INT_MIN},
      {"", 0, 0},
      {"1200", 1200, 0},
  };
  for (const auto& c : cases) {
    writeFile("data/bgm/case.ini", c.text);
    // A value no case expects, so a result of 0 shows that the field was really written.
    State().sound.bgmLoopStart = State().sound.bgmLoopSecondValue = 123;
    Sound::ReadBgmLoopInfo("data/bgm/case.ini");
    EXPECT_EQ(State().sound.bgmLoopStart, c.first) << c.text;
    EXPECT_EQ(State().sound.bgmLoopSecondValue, c.second) << c.text;
  }
  // A file that cannot be opened leaves both values as they were.
  Sound::ReadBgmLoopInfo("data/bgm/none.ini");
  // 1200 comes from the last case of the loop.
  EXPECT_EQ(State().sound.bgmLoopStart, 1200);
  EXPECT_EQ(kit.countOf("KitLogAdd"), 1);
}

TEST_F(Music, VolumeFactorIsClampedAndAppliedWithTheMusicMaster) {
  // A made-up handle is enough, as only the volume calls are looked at.
  State().sound.bgmHandle = 9;
  Sound::SetBgmVolume(-3.0f);
  Sound::SetBgmVolume(2.0f);
  // SetBgmVolume takes a negative factor as full volume and cuts 2.0 down to 1.0. AddBgmVolume
  // starts from that 1.0, giving 0.75 and volume 191, and its result stops at 0, so -5.0 ends in
  // silence and not at full volume.
  EXPECT_FLOAT_EQ(Sound::AddBgmVolume(-0.25f), 0.75f);
  EXPECT_FLOAT_EQ(Sound::AddBgmVolume(-5.0f), 0.0f);
  State().shell.settings.musicVolume = 0.01f;
  Sound::SetBgmVolume(0.5f);
  EXPECT_THAT(calls(), ElementsAre("KitSetSoundVolume(255, 9)", "KitSetSoundVolume(255, 9)", "KitSetSoundVolume(191, 9)",
                                   "KitSetSoundVolume(0, 9)", "KitSetSoundVolume(1, 9)"));
}

// The first call stops the music and marks it paused; the second finds the mark and plays it with
// the loop type it had. The last argument is 0 where a fresh start passes 1, so it goes on from
// where it stopped.
TEST_F(Music, PausingTwiceStopsOnceAndResumesWhereItStopped) {
  Sound::PlayBgm("title", -1, 1.0f);
  kit.clearCalls();
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::TogglePauseBgm();
  EXPECT_EQ(State().sound.bgmPaused, 1);
  kit.setAnswer("KitIsSoundPlaying", 0);
  Sound::TogglePauseBgm();
  EXPECT_EQ(State().sound.bgmPaused, 0);
  Sound::TogglePauseBgm();  // neither playing nor paused: nothing
  EXPECT_THAT(soundCalls(), ElementsAre("KitStopSound(1)", "KitPlaySound(1, 3, 0)"));
}

TEST_F(Music, ToggleStopsPlayingMusicAndPlaysStoppedMusicOn) {
  Sound::PlayBgm("title", 0, 1.0f);
  kit.clearCalls();
  // A leftover pause mark: stopping through ToggleBgm must clear it.
  State().sound.bgmPaused = 1;
  kit.setAnswer("KitIsSoundPlaying", 1);
  Sound::ToggleBgm();
  EXPECT_EQ(State().sound.bgmPaused, 0);
  kit.setAnswer("KitIsSoundPlaying", 0);
  Sound::ToggleBgm();
  EXPECT_THAT(soundCalls(), ElementsAre("KitStopSound(1)", "KitPlaySound(1, 1, 0)"));
}

}  // namespace
}  // namespace YMB
