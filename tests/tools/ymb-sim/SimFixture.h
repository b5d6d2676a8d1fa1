#pragma once
// Runs of the simulator on the sample data: buttons files and replays written
// into a fresh folder of the test's own, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Sim.h"
#include "app/scene/SceneId.h"

namespace YMB::Testing {

// Character 2's ice stream spends weapon 0 by the shard: a third of a point
// for every four; the other characters' default weapon is free.
inline constexpr double kStreamDrain = 0.333333;
// Kind 2's stage-1 file drains it 55 times: two bursts on the way, then the
// stream held on the boss, which takes a point a shard.
inline constexpr int kStage1StreamDrains = 55;

class SimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs (shards, other checkouts) apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() / ("ymb-sim-test-" + std::to_string(::getpid()) + "-" +
                                                       info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string path(const std::string& name) const { return (folder / name).string(); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // A buttons file from (button word, frames) runs.
  std::string buttons(const std::vector<std::pair<std::uint32_t, int>>& runs, const std::string& name = "in.txt") {
    std::string text = "# written by the test\n";
    for (const auto& [word, count] : runs)
      for (int k = 0; k < count; ++k) text += std::to_string(word) + "\n";
    write(name, text);
    return path(name);
  }

  Sim::Options options() const {
    Sim::Options result;
    result.dataDir = YMB_SAMPLE_RUN_DIR;
    result.digest = true;
    return result;
  }

  Sim::Outcome run(const Sim::Options& given) {
    out.str({});
    err.str({});
    return Sim::Run(given, out, err);
  }

  // A stage of the sample game played by one of the sample buttons files.
  Sim::Options sampleStage(int stage, const std::string& buttonsFile) const {
    Sim::Options given = options();
    given.stage = stage;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/" + buttonsFile;
    return given;
  }

  // A stage played by player kind `kind` on its own file, stageN-kindK.txt.
  Sim::Options kindStage(int stage, int kind) const {
    Sim::Options given = sampleStage(stage, KindStageFile(stage, kind));
    given.playerKind = kind;
    return given;
  }

  static std::string KindStageFile(int stage, int kind) {
    return "stage" + std::to_string(stage) + "-kind" + std::to_string(kind) + ".txt";
  }

  // A run from another start scene fed by one of the sample buttons files.
  Sim::Options sampleStart(Sim::StartScene start, const std::string& buttonsFile) const {
    Sim::Options given = options();
    given.start = start;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/" + buttonsFile;
    return given;
  }

  // The text of a sample buttons file ("" when it cannot be read).
  static std::string sampleButtonsText(const std::string& buttonsFile) {
    std::ifstream file(std::string(YMB_SAMPLE_REPLAYS_DIR) + "/" + buttonsFile, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Runs `given`, then again and drawing only every third frame: the digests
  // must agree. Returns the first run (the caller checks how it ended).
  Sim::Outcome runRepeated(const Sim::Options& given) {
    const Sim::Outcome first = run(given);
    if (first.exitCode != 0) return first;
    const Sim::Outcome second = run(given);
    EXPECT_EQ(second.digests, first.digests);
    Sim::Options skipping = given;
    skipping.drawInterval = 3;
    const Sim::Outcome skipped = run(skipping);
    EXPECT_EQ(skipped.digests, first.digests);
    return first;
  }

  // A stage played from its start to the boss's defeat and the stage clear,
  // with no load error and no message box, entering `scenes` in order and
  // ending in the last of them; the stage starts at full life, so a full
  // life at the end means nothing touched the player.
  static void expectUntouchedClear(const Sim::Outcome& outcome, const std::vector<SceneId>& scenes) {
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_TRUE(outcome.bossDefeated);
    EXPECT_TRUE(outcome.stageCleared);
    EXPECT_EQ(outcome.life, 28);
    std::vector<int> ids;
    for (SceneId scene : scenes) ids.push_back(ToInt(scene));
    EXPECT_EQ(outcome.scenesEntered, ids);
    if (!ids.empty()) {
      EXPECT_EQ(outcome.lastScene, ids.back());
    }
  }

  // A searched fight played from the stage's start to its clear: the input
  // ran out after the boss fell and the stage cleared, through the weapon get
  // and the clear screen, with no load error, no message box and no life lost
  // (a dropped item may add one).
  static void expectSearchedClear(const Sim::Outcome& outcome) {
    EXPECT_EQ(outcome.endReason, "input");
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_TRUE(outcome.bossDefeated);
    EXPECT_TRUE(outcome.stageCleared);
    EXPECT_GE(outcome.lives, 2);
    EXPECT_EQ(outcome.scenesEntered, (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::GetScene),
                                                       ToInt(SceneId::ClearScene)}));
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

// A key code of "config.dat": twelve 32-bit little-endian ints from byte 48,
// in the buttons' order (JUMP 4, SHOT 5).
inline int ConfigKeyCode(const std::string& config, int button) {
  std::int32_t code = 0;
  if (config.size() >= 96) std::memcpy(&code, config.data() + 48 + 4 * button, sizeof code);
  return code;
}

// Button words: each held button i sets bits 2i and 2i + 1.
inline constexpr std::uint32_t Held(int button) { return 3u << (2 * button); }

}  // namespace YMB::Testing
