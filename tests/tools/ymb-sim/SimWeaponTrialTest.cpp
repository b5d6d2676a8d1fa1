// Trial room 99 played from its buttons files: the gunner's weapons fired
// and charged in the target range, the companion's attack on the straw
// target and its leaving, the caster's thrown blade crawling round the
// climbing block and its ice lances turning at the wall range's wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "player/shot/PlayerShotStatic.h"
#include "app/state/Square.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

class SimWeaponTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const char* file, const char* point, int kind) const {
    Sim::Options given = sampleStage(99, file);
    given.startPoint = point;
    given.playerKind = kind;
    return given;
  }
};

constexpr int kTarget = 39900;
constexpr int kCompanion = 11;

bool Touch(const Square& a, const Square& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

TEST_F(SimWeaponTrialTest, TheGunnersWeaponsFireAndChargeAndTheCompanionAttacksTheTarget) {
  std::set<int> seen;
  int companionTouchingTarget = 0;
  int lastCompanionFrame = -1;
  int frame = 0;
  const Sim::Outcome outcome =
      PlayWatching(room("room99-targets-kind0.txt", "p2", 0), err, [&](TaskSystem::Impl& world) {
        ++frame;
        const std::vector<EnemyTask*> targets =
            LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kTarget; });
        for (PlayerShotStatic* shot : LiveTasks<PlayerShotStatic>(world)) {
          seen.insert(shot->c_num);
          if (shot->c_num != kCompanion) continue;
          lastCompanionFrame = frame;
          for (const EnemyTask* target : targets)
            if (Touch(shot->hitRect(), target->hitRect())) ++companionTouchingTarget;
        }
      });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // The target never hurts a player who keeps away from it.
  EXPECT_EQ(outcome.life, 28);
  // The bomb's two blasts and the carpet of bombs; the large eight-way shot
  // and its trail; the rising wall; the long wave; the time stop's screen
  // form; the burst and its orbs.
  for (int kind : {kCompanion, 2, 32, 42, 102, 132, 104, 134, 103, 105, 6, 108, 138})
    EXPECT_EQ(seen.count(kind), 1u) << "no player shot of kind " << kind;
  // The companion reached the target and circled it, and was gone long
  // before the file ends: put away, it flew back into the player and faded.
  EXPECT_GT(companionTouchingTarget, 20);
  ASSERT_GT(lastCompanionFrame, 0);
  EXPECT_LT(lastCompanionFrame, frame - 1000);
}

TEST_F(SimWeaponTrialTest, TheCastersBladeClingsToThePillarAndCrawlsRoundIt) {
  int frame = 0;
  int firstBladeFrame = -1;
  int lastBladeFrame = -1;
  // The blade's places while crawling: it goes up, down and along the block.
  std::set<int> xs;
  std::set<int> ys;
  const Sim::Outcome outcome =
      PlayWatching(room("room99-climb-kind2.txt", "p3", 2), err, [&](TaskSystem::Impl& world) {
        ++frame;
        for (PlayerShotStatic* shot : LiveTasks<PlayerShotStatic>(world, [](const PlayerShotStatic& s) {
               return s.c_num == 1;
             })) {
          if (firstBladeFrame < 0) firstBladeFrame = frame;
          lastBladeFrame = frame;
          if (frame - firstBladeFrame > 40) {
            xs.insert(shot->sprite.x);
            ys.insert(shot->sprite.y);
          }
        }
      });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  ASSERT_GE(firstBladeFrame, 0);
  // Thrown, it stops at the pillar, clings from its 37th frame and crawls
  // until it fades after its 251st.
  EXPECT_GE(lastBladeFrame - firstBladeFrame, 250);
  EXPECT_GT(xs.size(), 4u) << "the blade crawls along the block";
  EXPECT_GT(ys.size(), 4u) << "the blade crawls up and down the block";
}

TEST_F(SimWeaponTrialTest, TheCastersLancesTurnAtTheWallAndBurst) {
  std::map<int, int> pieces;
  int largestLance = 0;
  const Sim::Outcome outcome =
      PlayWatching(room("room99-walls-kind2.txt", "pb", 2), err, [&](TaskSystem::Impl& world) {
        for (PlayerShotStatic* shot : LiveTasks<PlayerShotStatic>(world)) {
          ++pieces[shot->c_num];
          if (shot->c_num % 10 == 4 && shot->c_num != 24 && shot->c_num != 34 && shot->c_num != 44)
            largestLance = std::max(largestLance, shot->sprite.sizeX);
        }
      });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  // The trail a lance leaves where a wall turned it.
  EXPECT_GT(pieces[34], 0);
  // A lance that hits, or a charged one that stops at a wall, bursts: it
  // grows past its flying size as it fades.
  EXPECT_GT(largestLance, 32);
  // The charged volley: five lances, each of its own angle.
  for (int kind : {114, 124, 134, 144, 154}) EXPECT_GT(pieces[kind], 0) << kind;
}

TEST_F(SimWeaponTrialTest, TheWeaponRoomsRepeatAtEveryDrawInterval) {
  for (const auto& [file, point, kind] : {std::tuple{"room99-targets-kind0.txt", "p2", 0},
                                          std::tuple{"room99-climb-kind2.txt", "p3", 2},
                                          std::tuple{"room99-walls-kind2.txt", "pb", 2}}) {
    const Sim::Outcome outcome = runRepeated(room(file, point, kind));
    EXPECT_EQ(outcome.endReason, "input") << file << err.str();
  }
}

}  // namespace
}  // namespace YMB
