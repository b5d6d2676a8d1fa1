// The simulator's kit against the game's real kit where a script can tell
// them apart by sound: a sound's length, which c_end_cruel_voice's mute
// (c_no_voice) lasts. The real kit plays on OpenAL Soft's null device
// (ALSOFT_DRIVERS=null), which needs no audio card.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Sim.h"
#include "SimKit.h"
#include "platform/sdl/SdlKit.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB {
namespace {

namespace fs = std::filesystem;

// OpenAL Soft reads the variable when the first device opens.
const bool kNullAudioDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// The simulator's kit with the real kit's sound: every sound operation is
// answered by the game's SDL/OpenAL kit (its window never opens), the rest
// headless as ever.
class RealSoundKit : public Sim::SimKit {
 public:
  RealSoundKit() : SimKit({}) {}
  int SetSoundLoadMode(int mode) override { return real_.SetSoundLoadMode(mode); }
  int LoadSound(const char* path, int buffers) override { return real_.LoadSound(path, buffers); }
  int LoadSoundBuffered(const char* path, int buffers, int unused) override {
    return real_.LoadSoundBuffered(path, buffers, unused);
  }
  int DeleteSound(int sound) override { return real_.DeleteSound(sound); }
  int PlaySound(int sound, int playType, int fromStart) override { return real_.PlaySound(sound, playType, fromStart); }
  int StopSound(int sound) override { return real_.StopSound(sound); }
  int IsSoundPlaying(int sound) override { return real_.IsSoundPlaying(sound); }
  int GetSoundPosition(int sound) override { return real_.GetSoundPosition(sound); }
  int GetSoundLength(int sound) override { return real_.GetSoundLength(sound); }
  int SetSoundVolume(int volume, int sound) override { return real_.SetSoundVolume(volume, sound); }
  int SetSoundPan(int pan, int sound) override { return real_.SetSoundPan(pan, sound); }
  int SetSoundFrequency(int hertz, int sound) override { return real_.SetSoundFrequency(hertz, sound); }
  int SetSoundLoopStart(int milliseconds, int sound) override { return real_.SetSoundLoopStart(milliseconds, sound); }

 private:
  SdlKit real_;
};

void Le16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Le32(std::string& out, std::uint32_t value) {
  Le16(out, value & 0xFFFF);
  Le16(out, value >> 16);
}

struct WavShape {
  std::uint16_t format = 1;  // 1 PCM, 3 IEEE float
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::uint32_t dataBytes = 0;
  // What the data chunk claims; the bytes written when 0.
  std::uint32_t claimedBytes = 0;
};

// A silent WAV of that shape.
std::string Wav(const WavShape& shape) {
  const std::uint32_t claimed = shape.claimedBytes != 0 ? shape.claimedBytes : shape.dataBytes;
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bits / 8);
  std::string wav = "RIFF";
  Le32(wav, 36 + claimed);
  wav += "WAVEfmt ";
  Le32(wav, 16);
  Le16(wav, shape.format);
  Le16(wav, shape.channels);
  Le32(wav, shape.rate);
  Le32(wav, shape.rate * blockAlign);
  Le16(wav, blockAlign);
  Le16(wav, shape.bits);
  wav += "data";
  Le32(wav, claimed);
  wav.append(shape.dataBytes, '\0');
  return wav;
}

class SimSoundLengthTest : public Testing::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    ASSERT_TRUE(kNullAudioDriver);
    ASSERT_TRUE(fs::exists(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data")) << "build the sample_data target first";
  }

  // What each kit answers for the file: the length, or -1 when it refuses it.
  std::pair<int, int> BothLengths(const std::string& path) {
    Sim::SimKit headless({});
    const int headlessSound = headless.LoadSound(path.c_str(), 1);
    const int realSound = real_.LoadSound(path.c_str(), 1);
    const std::pair<int, int> lengths{headlessSound == -1 ? -1 : headless.GetSoundLength(headlessSound),
                                      realSound == -1 ? -1 : real_.GetSoundLength(realSound)};
    if (realSound != -1) real_.DeleteSound(realSound);
    return lengths;
  }

  SdlKit real_;
};

TEST_F(SimSoundLengthTest, EverySoundHasTheRealKitsLengthHeadless) {
  // The sample's own sounds, music and voices.
  int sampleSounds = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".wav" && extension != ".ogg") continue;
    SCOPED_TRACE(entry.path().string());
    const auto [headless, real] = BothLengths(entry.path().string());
    EXPECT_GT(real, 0);
    EXPECT_EQ(headless, real);
    ++sampleSounds;
  }
  EXPECT_GT(sampleSounds, 50);

  // Shapes the sample does not hold, damaged files and none at all: the
  // same length, or the same refusal.
  struct Case {
    const char* what;
    std::string bytes;
    int expected;  // -1: refused by both
  };
  std::string title;
  {
    std::ifstream in(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "bgm" / "title.ogg", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    title = bytes.str();
  }
  ASSERT_GT(title.size(), 1000u);
  const Case cases[] = {
      {"16-bit mono, 0.4 s", Wav({.dataBytes = 8820 * 2}), 400},
      {"8-bit mono at 11025 Hz, rounded down", Wav({.rate = 11025, .bits = 8, .dataBytes = 1000}), 90},
      {"16-bit stereo at 44100 Hz, one frame past a second", Wav({.channels = 2, .rate = 44100, .dataBytes = 44101 * 4}),
       1000},
      {"four channels, made stereo", Wav({.channels = 4, .rate = 8000, .dataBytes = 4000 * 8}), 500},
      {"32-bit float", Wav({.format = 3, .rate = 8000, .bits = 32, .dataBytes = 2000 * 4}), 250},
      {"half a frame past the last", Wav({.channels = 2, .rate = 1000, .dataBytes = 250 * 4 + 2}), 250},
      {"a data chunk claiming more than the file holds", Wav({.rate = 1000, .dataBytes = 300 * 2, .claimedBytes = 90000}),
       300},
      {"no sound data", Wav({.dataBytes = 0}), -1},
      {"no sound file at all", "these are not the bytes of a sound", -1},
      {"an Ogg Vorbis piece cut in half", title.substr(0, title.size() / 2), -2},
      {"an Ogg Vorbis piece's first hundred bytes", title.substr(0, 100), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("case.sound", c.bytes);
    const auto [headless, real] = BothLengths(path("case.sound"));
    EXPECT_EQ(headless, real);
    if (c.expected != -2) {
      EXPECT_EQ(real, c.expected);
    }
  }
  const auto [headless, real] = BothLengths(path("no-such.wav"));
  EXPECT_EQ(headless, -1);
  EXPECT_EQ(real, -1);
}

// The last word of the first `count` lines the first walker printed with
// `what` ("script 12: walker 270011 no_voice 1").
std::vector<std::string> FirstWalkersWords(const std::string& printed, const std::string& what, std::size_t count) {
  std::istringstream lines(printed);
  std::string line, walker;
  std::vector<std::string> words;
  while (std::getline(lines, line) && words.size() < count) {
    const std::size_t at = line.find(what);
    const std::size_t name = line.find(": walker ");
    if (at == std::string::npos || name == std::string::npos) continue;
    const std::string id = line.substr(name, at - name);
    if (walker.empty()) walker = id;
    if (id == walker) words.push_back(line.substr(at + what.size()));
  }
  return words;
}

// A stage 1 walker made the boss that ends a cruel voice at once and waits,
// prints its c_no_voice every frame, and walks off once the voice is over.
constexpr char kListener[] = "/*! @script \n" R"(@image[0] e30100.bmp
@voice[0] e30010_cry.wav
*/
class Listener {
  _me: null;
  method initialize(me) {
    _me = me
    me.set_c_move_properties(true, false)
    me.set_c_images(0)
    me.set_c_sizes(64, 64)
    me.set_c_collisions(8, 8, 56, 63)
    me.c_life = 3
    me.set_c_boss
    me.c_state = "listen"
  }
  method listen() {
    me: _me
    if (me.c_count == 0) { me.c_end_cruel_voice(0) }
    println("walker " ~ me.c_id.to_s ~ " no_voice " ~ me.c_no_voice.to_s)
    me.c_vx = (me.c_no_voice == 1) ? 0.0 : -1.0
    me.c_count = me.c_count + 1
    return 0
  }
}
return |me| Listener(me)
)";

TEST_F(SimSoundLengthTest, AScriptWaitingOnItsVoicePlaysAlikeHeadlessAndOnTheRealKit) {
  // The sample's data with the scripts loose and the walker's replaced.
  const fs::path game = folder / "game";
  fs::create_directories(game / "data");
  for (const auto& entry : fs::directory_iterator(fs::path(YMB_SAMPLE_RUN_DIR) / "data"))
    if (entry.path().filename() != "script.dat") fs::create_symlink(entry.path(), game / "data" / entry.path().filename());
  fs::copy(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "script", game / "data" / "script", fs::copy_options::recursive);
  std::ofstream(game / "data" / "script" / "enemy" / "Enemy_s30100.moss", std::ios::trunc) << kListener;

  Sim::Options given = options();
  given.dataDir = game.string();
  given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
  given.frames = 900;
  const Sim::Outcome headless = run(given);
  ASSERT_EQ(headless.exitCode, 0) << err.str();
  const std::string headlessOut = out.str();
  RealSoundKit realSound;
  out.str({});
  err.str({});
  const Sim::Outcome real = Sim::Run(given, out, err, realSound);
  ASSERT_EQ(real.exitCode, 0) << err.str();

  // Frame by frame: every digest line and every line the script printed.
  EXPECT_EQ(headless.digests, real.digests);
  EXPECT_EQ(headlessOut, out.str());

  // The first listener stays muted for the voice's length counted in world
  // frames at sixty a second (0.4 s: the frame it spoke and 24 more), where
  // a length of 0 would have freed it on the next frame.
  const std::vector<std::string> heard = FirstWalkersWords(headlessOut, " no_voice ", 30);
  std::vector<std::string> expected(25, "1");
  expected.resize(30, "0");
  EXPECT_EQ(heard, expected) << headlessOut.substr(0, 3000);
}

// A walker that plays its sound (0.3 s) at once and prints whether it plays.
constexpr char kPlayer[] = "/*! @script \n" R"(@image[0] e30100.bmp
@sound[0] ostrik_scup.wav
*/
class Player {
  _me: null;
  method initialize(me) {
    _me = me
    me.set_c_move_properties(true, false)
    me.set_c_images(0)
    me.set_c_sizes(64, 64)
    me.c_life = 3
    me.c_state = "play"
  }
  method play() {
    me: _me
    if (me.c_count == 0) { me.c_play_se(0) }
    println("walker " ~ me.c_id.to_s ~ " playing " ~ me.c_is_play_se(0).to_s)
    me.c_count = me.c_count + 1
    return 0
  }
}
return |me| Player(me)
)";

TEST_F(SimSoundLengthTest, ASoundPlaysForItsLengthOnTheGamesClock) {
  const fs::path game = folder / "game";
  fs::create_directories(game / "data");
  for (const auto& entry : fs::directory_iterator(fs::path(YMB_SAMPLE_RUN_DIR) / "data"))
    if (entry.path().filename() != "script.dat") fs::create_symlink(entry.path(), game / "data" / entry.path().filename());
  fs::copy(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "script", game / "data" / "script", fs::copy_options::recursive);
  std::ofstream(game / "data" / "script" / "enemy" / "Enemy_s30100.moss", std::ios::trunc) << kPlayer;
  Sim::Options given = options();
  given.dataDir = game.string();
  given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
  given.frames = 900;
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  // 0.3 s at the game's 16, 17, 17 ms a frame: the frame it starts and 17 more.
  const std::vector<std::string> heard = FirstWalkersWords(out.str(), " playing ", 20);
  std::vector<std::string> expected(18, "true");
  expected.push_back("false");
  expected.push_back("false");
  EXPECT_EQ(heard, expected) << out.str().substr(0, 3000);
}

}  // namespace
}  // namespace YMB
