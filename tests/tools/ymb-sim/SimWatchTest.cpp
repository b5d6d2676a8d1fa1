// The watching tests look at the run ymb-sim plays: PlayWatching's start-up
// reads the buttons file's first words as Run's does, and it looks at the
// world after each of the world frames Run's digest lines record, no more and
// no fewer, the player standing where each line has it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "WorldDigest.h"

namespace YMB {
namespace {

// Where a digest line has the player: "frame scene x y life ...".
struct PlayerPlace {
  int x = 0;
  int y = 0;
  int life = 0;
  bool operator==(const PlayerPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlayerPlace& place) {
  return out << "(" << place.x << ", " << place.y << ") life " << place.life;
}

PlayerPlace PlaceOf(const std::string& digest) {
  long long frame = 0;
  int scene = 0;
  PlayerPlace place;
  EXPECT_EQ(std::sscanf(digest.c_str(), "%lld %d %d %d %d", &frame, &scene, &place.x, &place.y, &place.life), 5)
      << digest;
  return place;
}

struct WatchedFile {
  int stage;
  const char* point;
  int kind;
  const char* file;
};

void PrintTo(const WatchedFile& watched, std::ostream* out) { *out << watched.file; }

class SimWatchTest : public Testing::SimFixture, public ::testing::WithParamInterface<WatchedFile> {};

TEST_P(SimWatchTest, LooksAtEveryWorldFrameOfTheRunYmbSimPlays) {
  Sim::Options given = sampleStage(GetParam().stage, GetParam().file);
  given.startPoint = GetParam().point;
  given.playerKind = GetParam().kind;
  const Sim::Outcome played = run(given);
  ASSERT_EQ(played.endReason, "input") << err.str();

  std::vector<PlayerPlace> seen;
  std::ostringstream messages;
  const Sim::Outcome watched = Testing::PlayWatching(given, messages, [&](TaskSystem::Impl& world) {
    const Sim::DigestLine line = Sim::MakeDigest(0, 0, &world, {});
    seen.push_back({line.playerX, line.playerY, line.life});
  });

  // Every frame of the stage has its world: one look a digest line.
  ASSERT_EQ(seen.size(), played.digests.size()) << messages.str();
  for (std::size_t look = 0; look < seen.size(); ++look)
    ASSERT_EQ(seen[look], PlaceOf(played.digests[look])) << "look " << look << ": " << played.digests[look];
  // And the run it watched is Run's, frame for frame.
  EXPECT_EQ(watched.digests, played.digests);
  EXPECT_EQ(watched.frames, played.frames);
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, SimWatchTest,
                         ::testing::Values(WatchedFile{94, "p1", 1, "room94-gimmicks-kind1.txt"},
                                           WatchedFile{2, "p3", 0, "stage2-crush-kind0.txt"}),
                         [](const ::testing::TestParamInfo<WatchedFile>& info) {
                           return info.param.stage == 94 ? std::string("TrialRoomWalk") : std::string("StageTwoCrush");
                         });

}  // namespace
}  // namespace YMB
