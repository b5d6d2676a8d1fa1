// The options played on a joypad (sample/replays/options-pad-kind2.txt):
// the pad column of the key screen, the test sound and voice, the window
// scale, the defaults, and the switch to full screen as the options close.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DrawLog.h"
#include "Sim.h"
#include "app/scene/SceneId.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

// An int of "config.dat" at a byte offset: full screen at 0, the window
// scale at 40, the eight pad masks (JUMP to CANCEL) from 96.
int ConfigInt(const std::string& config, std::size_t offset) {
  std::int32_t value = 0;
  if (config.size() >= offset + 4) std::memcpy(&value, config.data() + offset, sizeof value);
  return value;
}

class SimOptionsTest : public SimFixture {
 protected:
  Sim::Options padOptions() const {
    Sim::Options given = sampleStart(Sim::StartScene::Title, "options-pad-kind2.txt");
    given.pad = true;
    given.playerKind = 2;
    return given;
  }
};

TEST_F(SimOptionsTest, OnAPadTheKeyScreenTheTestsTheDefaultsAndFullScreen) {
  DrawLog kit;
  const Sim::Outcome outcome = Sim::Run(padOptions(), out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.scenesEntered, (std::vector<int>{ToInt(SceneId::TitleScene), ToInt(SceneId::ConfigScene),
                                                     ToInt(SceneId::TitleScene)}));
  const auto written = outcome.writtenFiles.find("config.dat");
  ASSERT_NE(written, outcome.writtenFiles.end());
  const std::string& config = written->second;

  // The pad column: JUMP and SHOT swapped, OK kept after START's button
  // was refused (the error sound, once), the others kept.
  const std::vector<int> masks = {32, 16, 2048, 1024, 256, 512, 16, 32};
  for (std::size_t k = 0; k < masks.size(); ++k) EXPECT_EQ(ConfigInt(config, 96 + 4 * k), masks[k]) << "mask " << k;
  EXPECT_EQ(kit.heard("data/common/sound/error.wav").draws, 1);

  // A test voice of the character (kind 2 draws lines 1 to 17), and just
  // before it a test sound, one of ten.
  std::vector<int> voices;
  for (const auto& [path, seen] : kit.heardAll())
    if (path.rfind("data/voice/", 0) == 0) voices.insert(voices.end(), seen.reads.begin(), seen.reads.end());
  ASSERT_EQ(voices.size(), 1u);
  int testSounds = 0;
  for (const char* name : {"shot", "jump", "jumpend", "dead", "menu", "warp", "break", "charge", "damage", "nodamage"})
    for (const int read : kit.heard(std::string("data/common/sound/") + name + ".wav").reads)
      testSounds += read < voices[0] && read > voices[0] - 100 ? 1 : 0;
  EXPECT_EQ(testSounds, 1);

  // The window scale went to x2.0 and back; the defaults left it at x1.0.
  EXPECT_EQ(ConfigInt(config, 40), 100);

  // Full screen was chosen: the kit switched, the setting says so, and every
  // picture was loaded again for the new screen mode.
  EXPECT_EQ(kit.IsWindowMode(), 0);
  EXPECT_EQ(ConfigInt(config, 0), 1);
  EXPECT_EQ(kit.loads("data/common/graphic/system/number.bmp"), 2);
}

TEST_F(SimOptionsTest, ThePadRunRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(padOptions());
  EXPECT_EQ(first.exitCode, Sim::kExitOk) << err.str();
}

}  // namespace
}  // namespace YMB::Testing
