// The replay player's live buttons, fed by sample/replays/replay-fast-kind0.txt:
// during the playback of the replay list's first row, JUMP turns fast-forward
// on and off and SHOT held fast-forwards from its push to its release. What
// the player sees is how often a picture is shown: every frame at the normal
// pace, every tenth while fast-forwarding. The simulator itself runs at full
// speed, as fast-forward does (a picture every tenth frame), so the first
// JUMP, which keeps that pace as the one to go back to, shows no change; the
// second goes back to the normal pace, every frame. The game steps every
// frame either way: the run's digests are those of the same walk without
// the keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimKit.h"
#include "SimOptions.h"

namespace YMB {
namespace {

// The simulator's kit noting the input read each picture was shown in.
class FlipLog : public Sim::SimKit {
 public:
  FlipLog() : SimKit({}) {}
  int Flip() override {
    flips.push_back(inputReads());
    return SimKit::Flip();
  }
  // Pictures shown from read `from` up to, not including, read `to`.
  int shownBetween(int from, int to) const {
    int count = 0;
    for (int read : flips) count += read >= from && read < to ? 1 : 0;
    return count;
  }
  std::vector<int> flips;
};

constexpr std::uint32_t kJump = Testing::Held(4);
constexpr std::uint32_t kShot = Testing::Held(5);

class SimReplayFastForwardTest : public Testing::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    given = sampleStart(Sim::StartScene::Title, "replay-fast-kind0.txt");
    std::string text = sampleButtonsText("replay-fast-kind0.txt");
    std::string error;
    ASSERT_TRUE(Sim::ParseButtonsText(text, words, error)) << error;
    for (std::size_t read = 0; read < words.size(); ++read) {
      const bool down = words[read] != 0 && (read == 0 || words[read - 1] != words[read]);
      const bool up = read > 0 && words[read] == 0 && words[read - 1] == kShot;
      if (words[read] == kJump && down) jumps.push_back(static_cast<int>(read));
      if (words[read] == kShot && down) shotPush = static_cast<int>(read);
      if (up) shotRelease = static_cast<int>(read);
    }
    ASSERT_EQ(jumps.size(), 2u);
    ASSERT_GT(shotPush, jumps[1]);
    ASSERT_GT(shotRelease, shotPush);
  }

  // The same walk with the recording's buttons only: JUMP and SHOT let go.
  std::string withoutTheKeys() {
    std::string text;
    for (std::uint32_t word : words) text += std::to_string(word == kJump || word == kShot ? 0u : word) + "\n";
    write("plain.txt", text);
    return path("plain.txt");
  }

  Sim::Outcome run(const Sim::Options& options, FlipLog& kit) {
    out.str({});
    err.str({});
    return Sim::Run(options, out, err, kit);
  }

  Sim::Options given;
  std::vector<std::uint32_t> words;
  std::vector<int> jumps;
  int shotPush = -1;
  int shotRelease = -1;
};

TEST_F(SimReplayFastForwardTest, JumpAndHeldShotSwitchBetweenEveryFrameAndEveryTenthWhileTheGameStepsEveryFrame) {
  FlipLog fast;
  const Sim::Outcome outcome = run(given, fast);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  ASSERT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.scenesEntered.back(), ToInt(SceneId::MainScene));

  Sim::Options plain = given;
  plain.buttonsFile = withoutTheKeys();
  FlipLog paced;
  const Sim::Outcome pacedOutcome = run(plain, paced);
  ASSERT_EQ(pacedOutcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.digests, pacedOutcome.digests);

  // A few reads of margin at each end: the key acts on the frame that reads it.
  struct Span {
    const char* what;
    int from;
    int to;
    bool everyFrame;  // with the keys
  };
  const Span spans[] = {
      {"before JUMP", jumps[0] - 100, jumps[0], false},
      {"after the first JUMP", jumps[0] + 2, jumps[1] - 2, false},
      {"after the second JUMP", jumps[1] + 2, shotPush - 2, true},
      {"while SHOT is held", shotPush + 2, shotRelease - 2, false},
      {"after SHOT's release", shotRelease + 2, static_cast<int>(words.size()) - 2, true},
  };
  for (const Span& span : spans) {
    const int frames = span.to - span.from;
    ASSERT_GT(frames, 50) << span.what;
    EXPECT_NEAR(paced.shownBetween(span.from, span.to), frames / 10, 1) << span.what;
    if (span.everyFrame) {
      EXPECT_EQ(fast.shownBetween(span.from, span.to), frames) << span.what;
    } else {
      EXPECT_NEAR(fast.shownBetween(span.from, span.to), frames / 10, 1) << span.what;
    }
  }
}

}  // namespace
}  // namespace YMB
