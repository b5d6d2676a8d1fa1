// The kit's sound on OpenAL Soft's null device (ALSOFT_DRIVERS=null), which
// mixes in real time without an audio card. Fixtures are the sample data tree
// (built by the sample_data target) and small damaged files written here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include "archive/ArchiveLayer.h"
#include "archive/ScrambleKey.h"
#include "platform/sdl/SdlKitArchiveFixture.h"
#include "platform/sdl/audio/AlAudio.h"
#include "platform/sound/SoundFile.h"

namespace YMB {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// OpenAL Soft's null device, unless the runner chose a driver: it reads the
// variable when the first device opens.
const bool kNullAudioDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// The sample data as plain files, and as the game has it, packed in archives.
const std::string kPlain = std::string(YMB_BINARY_DIR) + "/sample-plain/";
// This tree holds the packed .dat archives, while kPlain holds the same kind of data as loose
// files. The archive test copies from here into its own folder; the tests on the bare audio object
// read loose files.
const std::string kRun = std::string(YMB_BINARY_DIR) + "/run/";
const std::string kTitle = kPlain + "data/bgm/title.ogg";  // 4 s of 44.1 kHz stereo
const std::string kCursor = kPlain + "data/common/sound/cursor.wav";
const std::string kPause = kPlain + "data/common/sound/pause.wav";  // 0.25 s

// Reads in binary mode so that no byte is translated. A path that cannot be opened gives an empty
// vector, not an error.
std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A silent 16-bit mono WAV of `frames` frames at `rate` Hz.
std::vector<char> SilentWav(int frames, std::uint32_t rate = 22050) {
  // RIFF numbers are stored low byte first. Shifting them out byte by byte gives that order
  // whatever the host's own byte order is.
  const auto le32 = [](std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
  };
  const auto le16 = [](std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
  };
  // One mono frame is a single 16-bit sample, so 11025 frames make 22050 bytes.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
  std::vector<char> wav = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own field and the tag before it: the header is 44 bytes long, and
  // 44 - 8 = 36.
  le32(wav, 36 + dataBytes);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le32(wav, 16);
  le16(wav, 1);  // PCM
  le16(wav, 1);  // mono
  le32(wav, rate);
  // Bytes per second, which must agree with the rate and the two-byte frame size written next.
  le32(wav, rate * 2);
  le16(wav, 2);
  le16(wav, 16);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  le32(wav, dataBytes);
  // Zero is silence for signed 16-bit samples. The result is 44 + dataBytes long, a size the test
  // without a device spells out again when it copies the file into a string.
  wav.resize(wav.size() + dataBytes, 0);
  return wav;
}

class SoundKit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checks one sample file on behalf of the whole tree, so that an unbuilt tree ends the test
    // here with a hint instead of as a row of failed loads.
    ASSERT_TRUE(std::filesystem::exists(kTitle)) << "build the sample_data target first";
    // Without a device, loading and playing still answer success but nothing advances, so the
    // position and timing checks would fail for a misleading reason.
    ASSERT_TRUE(audio_.hasDevice());
  }

  std::string writeFile(const std::string& name, const std::vector<char>& bytes) {
    folder_.write(name, std::string(bytes.begin(), bytes.end()));
    return (folder_.path() / name).string();
  }

  std::vector<std::string> log_;
  // Declared after log_ because the callback writes to it: members are destroyed in reverse order,
  // so the log outlives the audio object that may still report to it.
  AlAudio audio_{[this](const std::string& line) { log_.push_back(line); }};
  Testing::TestWorkingFolder folder_{"ymb_sound_kit"};
};

// Polls the position until it drops, which is how the wrap shows itself from outside, then checks
// the last value before the drop and the first one after it. The loop region is 3000 to 4000 ms,
// so both must lie at 3000 or above.
TEST_F(SoundKit, StreamedLoopPlaysPastItsEndAndWrapsToTheLoopPoint) {
  const int music = audio_.loadBuffered(kTitle.c_str(), 3);
  ASSERT_GE(music, 0);
  EXPECT_EQ(audio_.setLoopStart(3000, music), 0);
  // Positions still count milliseconds of the track, so at this speed a 15 ms sleep moves the
  // position by about 60 and the whole loop region passes in about 250 ms.
  EXPECT_EQ(audio_.setFrequency(44100 * 4, music), 0);  // four times as fast: the end comes after 1 s
  EXPECT_EQ(audio_.setPan(-4000, music), 0);
  EXPECT_EQ(audio_.setVolume(200, music), 0);
  ASSERT_EQ(audio_.play(music, 3, 1), 0);

  int before = audio_.position(music);
  int wrappedTo = -1;
  int highest = before;
  // The wrap is due after about one second. The five-second limit allows for a slow machine and
  // still ends the test if no wrap ever comes.
  for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < 5s;) {
    std::this_thread::sleep_for(15ms);
    const int now = audio_.position(music);
    ASSERT_GE(now, 0);
    ASSERT_LT(now, 4000);
    highest = std::max(highest, now);
    if (now < before) {
      wrappedTo = now;
      break;
    }
    before = now;
  }
  ASSERT_NE(wrappedTo, -1) << "no wrap seen; highest position " << highest;
  // This needs a sample taken inside the loop region, which holds as long as no gap between two
  // polls reaches about 250 ms.
  EXPECT_GE(before, 3000);
  EXPECT_GE(wrappedTo, 3000);  // to the loop point, not to the start
  EXPECT_EQ(audio_.isPlaying(music), 1);
  EXPECT_EQ(audio_.remove(music), 0);
  // A removed handle answers -1, as distinct from the 0 of a sound that exists but is stopped.
  EXPECT_EQ(audio_.isPlaying(music), -1);
}

// The last argument of play chooses between the two: 0 goes on from the stopped position, 1 starts
// again at the beginning.
TEST_F(SoundKit, StoppedMusicResumesWhereItStoppedOrFromTheStart) {
  const int music = audio_.loadBuffered(kTitle.c_str(), 3);
  ASSERT_GE(music, 0);
  ASSERT_EQ(audio_.play(music, 3, 1), 0);
  std::this_thread::sleep_for(400ms);
  ASSERT_EQ(audio_.stop(music), 0);
  EXPECT_EQ(audio_.isPlaying(music), 0);
  const int stoppedAt = audio_.position(music);
  // Half of the 400 ms slept is enough, since mixing may start late and advance in blocks.
  EXPECT_GT(stoppedAt, 200);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(audio_.position(music), stoppedAt);

  ASSERT_EQ(audio_.play(music, 3, 0), 0);
  EXPECT_EQ(audio_.isPlaying(music), 1);
  EXPECT_GE(audio_.position(music), stoppedAt);
  // Together with the line before, this pins the resume point to a window of 150 ms, the slack for
  // time that passes between the calls.
  EXPECT_LT(audio_.position(music), stoppedAt + 150);

  ASSERT_EQ(audio_.play(music, 3, 1), 0);
  EXPECT_LT(audio_.position(music), 150);
}

TEST_F(SoundKit, EffectPlaysOnceAndEnds) {
  const int effect = audio_.load(kPause.c_str(), 1);
  ASSERT_GE(effect, 0);
  // -1 is accepted as a frequency although 0 is refused, so a range check must let that one
  // negative value through.
  EXPECT_EQ(audio_.setFrequency(-1, effect), 0);
  EXPECT_EQ(audio_.setFrequency(0, effect), -1);
  EXPECT_EQ(audio_.setPan(10000, effect), 0);
  EXPECT_EQ(audio_.setLoopStart(10, effect), -1);  // only streamed sounds have a loop point
  ASSERT_EQ(audio_.play(effect, 1, 1), 0);
  EXPECT_EQ(audio_.isPlaying(effect), 1);
  // Well past the 250 ms the sound lasts, so a sound still reported as playing did not end by
  // itself.
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(audio_.isPlaying(effect), 0);

  // The normal play type returns only when the sound has ended.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(audio_.play(effect, 0, 1), 0);
  // The sound lasts 250 ms. The bound sits a little lower so that timing jitter does not fail it,
  // yet a call that returned at once would.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_EQ(audio_.isPlaying(effect), 0);
}

TEST_F(SoundKit, MoreSoundsThanTheDeviceHasSourcesStillPlayAndResume) {
  const int first = audio_.load(kPause.c_str(), 1);
  ASSERT_GE(first, 0);
  ASSERT_EQ(audio_.play(first, 1, 1), 0);
  std::this_thread::sleep_for(100ms);
  ASSERT_EQ(audio_.stop(first), 0);
  const int stoppedAt = audio_.position(first);
  EXPECT_GT(stoppedAt, 50);
  // Far more sounds than OpenAL Soft's 256 sources, each stopped after it started.
  for (int i = 0; i < 400; ++i) {
    const int other = audio_.load(kCursor.c_str(), 1);
    ASSERT_GE(other, 0);
    ASSERT_EQ(audio_.play(other, 1, 1), 0) << i;
    ASSERT_EQ(audio_.stop(other), 0);
  }
  // The first sound's position must outlast all the others, whether or not it kept a device source
  // meanwhile. A position read only from the source would be lost once that source went to another
  // sound.
  EXPECT_EQ(audio_.position(first), stoppedAt);
  ASSERT_EQ(audio_.play(first, 1, 0), 0);
  EXPECT_EQ(audio_.isPlaying(first), 1);
  EXPECT_GE(audio_.position(first), stoppedAt);
  // Running short of sources is normal operation and must not be reported.
  EXPECT_TRUE(log_.empty());
}

// The load mode affects the calls to load that come after it, so each is set just before the file
// it is meant for: 0 decodes the title whole, 2 streams the cursor sound.
TEST_F(SoundKit, OggDecodedWholeLoopsAndAnOggCanBeStreamedAsAnEffect) {
  ASSERT_EQ(audio_.setLoadMode(0), 0);
  const int whole = audio_.load(kTitle.c_str(), 1);
  ASSERT_GE(whole, 0);
  ASSERT_EQ(audio_.setLoadMode(2), 0);
  const int streamed = audio_.load(kCursor.c_str(), 1);
  ASSERT_GE(streamed, 0);
  // This shows that mode 2 took effect, because a sound that is not streamed refuses a loop point.
  EXPECT_EQ(audio_.setLoopStart(0, streamed), 0);
  EXPECT_EQ(audio_.setLoadMode(7), -1);
  EXPECT_EQ(audio_.play(whole, 3, 1), 0);
  EXPECT_EQ(audio_.play(streamed, 1, 1), 0);
  EXPECT_EQ(audio_.play(streamed, 2, 1), -1);  // no such play type
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(audio_.isPlaying(whole), 1);
  EXPECT_GT(audio_.position(whole), 100);
}

TEST_F(SoundKit, DamagedOrMissingFilesAnswerMinusOneWithALogLine) {
  std::vector<char> title = ReadBytes(kTitle);
  std::vector<char> cursor = ReadBytes(kCursor);
  std::vector<char> garbledOgg = title;
  // The first 28 bytes stay as they were, so the file still begins like an Ogg file and the damage
  // is met further in. The filler wraps at a byte: offset 40 gives 280, stored as 24.
  for (std::size_t i = 28; i < 200 && i < garbledOgg.size(); ++i) garbledOgg[i] = static_cast<char>(i * 7);
  // A plain WAV header is 44 bytes, so 30 bytes stop inside the format chunk, before any data
  // chunk.
  std::vector<char> shortWav(cursor.begin(), cursor.begin() + 30);
  std::vector<char> wrongFormatWav = cursor;
  wrongFormatWav[20] = 0x55;  // format tag no decoder knows
  // A whole header whose data chunk holds no sample bytes.
  const std::vector<char> emptyDataWav = {'R', 'I', 'F', 'F', 36,  0,   0,   0,   'W', 'A', 'V', 'E',
                                          'f', 'm', 't', ' ', 16,  0,   0,   0,   1,   0,   1,   0,
                                          0x22, 0x56, 0, 0,   0x44, (char)0xAC, 0, 0, 2, 0, 16, 0,
                                          'd', 'a', 't', 'a', 0,   0,   0,   0};
  // The damage ranges from no file at all, through wrong or missing headers, to a sound header
  // with nothing to play. Both ways of loading must refuse every entry.
  const std::string cases[] = {
      writeFile("garbled.ogg", garbledOgg),
      writeFile("header-only.ogg", std::vector<char>(title.begin(), title.begin() + 58)),
      writeFile("short.wav", shortWav),
      writeFile("format.wav", wrongFormatWav),
      writeFile("empty-data.wav", emptyDataWav),
      writeFile("text.wav", {'h', 'e', 'l', 'l', 'o'}),
      (folder_.path() / "missing.ogg").string(),
  };
  for (const std::string& path : cases) {
    log_.clear();
    EXPECT_EQ(audio_.load(path.c_str(), 1), -1) << path;
    EXPECT_EQ(audio_.loadBuffered(path.c_str(), 3), -1) << path;
    // One line from each of the two loads: a failure must be neither silent nor reported twice.
    ASSERT_EQ(log_.size(), 2u) << path;
    EXPECT_THAT(log_[0], HasSubstr(path));
  }
}

// A sound's length comes from its data: the same before, while and after it
// plays, and (below) without a device.
TEST_F(SoundKit, TheLengthIsTheSoundsWholeDataWhetherItPlaysOrNot) {
  // The default rate is 22050 Hz, so 11025 frames last 500 ms and the 44100 frames of the next
  // file last 2000 ms.
  const int effect = audio_.load(writeFile("half-second.wav", SilentWav(11025)).c_str(), 1);
  const int streamed = audio_.loadBuffered(writeFile("streamed.wav", SilentWav(44100)).c_str(), 3);
  const int music = audio_.loadBuffered(kTitle.c_str(), 3);
  const int musicLength = audio_.length(music);
  EXPECT_EQ(audio_.length(effect), 500);
  EXPECT_EQ(audio_.length(streamed), 2000);
  EXPECT_GT(musicLength, 3900);
  // Play type 0 waits for the end, so the effect is finished when its length is read again, while
  // the looping music is still running.
  audio_.play(effect, 0, 1);
  audio_.play(music, 3, 1);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(audio_.length(effect), 500);
  EXPECT_EQ(audio_.length(music), musicLength);
  EXPECT_EQ(audio_.length(12345), -1);
}

// A header may claim a rate of 1 Hz: a few megabytes then last longer than
// the milliseconds an int holds. The length stops at the largest int.
TEST_F(SoundKit, ALengthTooLongForItsUnitStopsAtTheLargestInt) {
  // The largest int is 2,147,483,647, so this many frames exceeds it by 353 ms and is the smallest
  // whole number of seconds that does.
  constexpr int kFramesPastTheLimit = 2147484;  // 2,147,484,000 ms at 1 Hz
  const std::string path = writeFile("one-hertz.wav", SilentWav(kFramesPastTheLimit, 1));
  EXPECT_EQ(audio_.length(audio_.load(path.c_str(), 1)), std::numeric_limits<int>::max());
  EXPECT_EQ(audio_.length(audio_.loadBuffered(path.c_str(), 3)), std::numeric_limits<int>::max());
  // One frame fewer gives 2,147,483,000 ms, which still fits and must come back exact, not
  // clamped.
  EXPECT_EQ(audio_.length(audio_.load(writeFile("just-under.wav", SilentWav(kFramesPastTheLimit - 1, 1)).c_str(), 1)),
            2147483000);
}

// Part milliseconds are dropped: 44101 frames at 44100 Hz are 1000.02 ms and give 1000. A negative
// count, or a rate of zero or below, gives 0. In the rows with the largest 64-bit count, a plain
// frames * 1000 would overflow, so the limit has to hold without forming that product.
TEST(SoundLength, FramesBecomeWholeMillisecondsAndNeverWrap) {
  const struct {
    std::int64_t frames;
    int rate;
    int ms;
  } cases[] = {
      {11025, 22050, 500},       {1, 44100, 0},          {44101, 44100, 1000},
      {0, 44100, 0},             {-5, 44100, 0},         {100, 0, 0},
      {100, -1, 0},              {2147483, 1, 2147483000}, {2147484, 1, std::numeric_limits<int>::max()},
      {std::numeric_limits<std::int64_t>::max(), 1, std::numeric_limits<int>::max()},
      {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(FramesToMilliseconds(c.frames, c.rate), c.ms) << c.frames << " at " << c.rate;
}

// Besides a number that was never handed out, this covers -1, the answer of a failed load, so a
// caller may pass that on without checking it first.
TEST_F(SoundKit, UnknownHandlesAreRefused) {
  EXPECT_EQ(audio_.play(12345, 1, 1), -1);
  EXPECT_EQ(audio_.stop(12345), -1);
  EXPECT_EQ(audio_.isPlaying(12345), -1);
  EXPECT_EQ(audio_.position(12345), -1);
  EXPECT_EQ(audio_.setVolume(100, 12345), -1);
  EXPECT_EQ(audio_.remove(-1), -1);
}

// Runs in a fresh process (OpenAL Soft picks its driver once per process),
// where no driver by that name exists.
TEST(SoundKitWithoutDevice, EverythingAnswersSilentlyAfterOneLogLine) {
  // In this style the child starts the test program anew instead of going on from a fork.
  // kNullAudioDriver is then set up again too, but its setenv does not overwrite, so the driver
  // name inherited from the parent stays.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string chosen = std::getenv("ALSOFT_DRIVERS");  // set when the file loaded
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  // Checks made in the child do not reach the parent's results, so they are gathered into one flag
  // and handed over as the exit code. Handles, lengths and settings work as usual, while playing
  // succeeds with the position left at 0.
  EXPECT_EXIT(
      {
        int lines = 0;
        AlAudio audio([&lines](const std::string&) { ++lines; });
        const int music = audio.loadBuffered(kTitle.c_str(), 3);
        const int effect = audio.load(kCursor.c_str(), 1);
        Testing::TestWorkingFolder folder("ymb_sound_kit_silent");
        folder.write("half-second.wav", std::string(SilentWav(11025).data(), 11025 * 2 + 44));
        const int voice = audio.load((folder.path() / "half-second.wav").string().c_str(), 1);
        const bool silent = !audio.hasDevice() && music >= 0 && effect >= 0 && audio.play(music, 3, 1) == 0 &&
                            audio.play(effect, 0, 1) == 0 && audio.isPlaying(music) == 0 &&
                            audio.setLoopStart(100, music) == 0 && audio.setVolume(10, effect) == 0 &&
                            audio.position(music) == 0 && audio.length(music) > 3900 &&
                            audio.length(voice) == 500 && audio.remove(music) == 0;
        std::exit(silent && lines == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Later tests in this process read the same variable, so the earlier choice is put back.
  setenv("ALSOFT_DRIVERS", chosen.c_str(), 1);
}

class SoundFromArchives : public SdlKitArchiveTest {};

TEST_F(SoundFromArchives, MusicAndEffectsLoadFromTheGamesArchives) {
  std::filesystem::create_directories(folder() / "data/common");
  // Just the archives are copied. With no loose title.ogg in the folder, a load that succeeds must
  // have come from an archive.
  std::filesystem::copy_file(kRun + "data/bgm.dat", folder() / "data/bgm.dat");
  std::filesystem::copy_file(kRun + "data/common/sound.dat", folder() / "data/common/sound.dat");
  ASSERT_FALSE(std::filesystem::exists(folder() / "data/bgm/title.ogg"));
  // Switch, extension and key are all set before the first load. Callers keep using loose-file
  // paths: data/bgm/title.ogg is looked up in data/bgm.dat.
  KitEnableArchive(1);
  KitSetArchiveExtension("dat");
  KitSetArchiveKey(Archive::BuiltInKeyString());
  const int music = KitLoadSoundBuffered("data/bgm/title.ogg", 3, -1);
  const int effect = KitLoadSound("data/common/sound/jump.wav", 1);
  ASSERT_GE(music, 0) << logText();
  ASSERT_GE(effect, 0) << logText();
  EXPECT_EQ(KitPlaySound(music, KIT_PLAY_LOOP, 1), 0);
  EXPECT_EQ(KitIsSoundPlaying(music), 1);
}

// Covers the step from the kit's free functions to the audio object: handles, results and the log
// line of a failed load must all pass through unchanged.
TEST_F(SdlKitTest, SoundOperationsReachTheDeviceThroughTheKit) {
  const int music = KitLoadSoundBuffered(kTitle.c_str(), 3, -1);
  ASSERT_GE(music, 0);
  EXPECT_EQ(KitSetSoundLoopStart(1000, music), 0);
  EXPECT_EQ(KitPlaySound(music, KIT_PLAY_LOOP, 1), 0);
  EXPECT_EQ(KitIsSoundPlaying(music), 1);
  EXPECT_EQ(KitLoadSound("no/such/file.wav", 1), -1);
  EXPECT_THAT(logText(), HasSubstr("no/such/file.wav"));
  EXPECT_EQ(KitDeleteSound(music), 0);
}

}  // namespace
}  // namespace YMB
