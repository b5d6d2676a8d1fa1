// A seeded run that fires every built-in weapon shot of characters 0 and 1
// gives the same shots at the same places frame by frame when run again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltinShotFixture.h"
#include "app/InputButtons.h"

namespace YMB {
namespace {

using Testing::BuiltinShotFixture;

// Turns a run into a list of text lines, so that two runs can be compared with a plain ==.
class BuiltinKindsReplayTest : public BuiltinShotFixture {
 protected:
  // One line per live player shot per frame: kind, position, alpha.
  std::vector<std::string> run(PlayerKind character) {
    world.killAllTasks();
    State().player.kind = character;
    State().player.record.life = 10;
    // Shots spend energy, so a second run that began with what the first left over could fire
    // differently.
    for (WeaponRecord& record : State().player.weaponRecords) record.energy = 28.0;
    // Seeding inside the run gives each run the same random numbers from its first shot on.
    KitSeedRandom(20261213);
    std::vector<std::string> trace;
    // Kind 6 is listed twice because a second one fired while the first still runs takes another
    // form.
    const std::vector<int> kinds = character == PlayerKind::Second
                                       ? std::vector<int>{20, 30, 40, 50, 60, 70, 80, 90, 195, 196, 197}
                                       : std::vector<int>{0, 99, 100, 120, 1, 2, 102, 3, 103, 4, 104, 5, 105, 6, 6, 7,
                                                          8, 108, 9, 10, 11};
    State().input.buttons[Input::kShot] = Input::KEY_HOLD;
    for (int kind : kinds) {
      // The last two digits pick the weapon: 108 selects 8, while 99 and 120 give 99 and 20 and
      // fall back to weapon 0.
      State().player.currentWeapon = kind % 100 <= 11 ? kind % 100 : 0;
      fire(kind);
      for (int n = 0; n < 6; ++n) {
        frame();
        world.forEachTask(
            [&](ITask& task) {
              auto* shot = dynamic_cast<PlayerShotStatic*>(&task);
              if (shot == nullptr || shot->isDead()) return;
              trace.push_back(std::to_string(shot->c_num) + "@" + std::to_string(shot->sprite.x) + "," +
                              std::to_string(shot->sprite.y) + " a" + std::to_string(shot->sprite.alpha));
            },
            nullptr);
      }
    }
    world.killAllTasks();
    // Kind 6 stops time, and a stop left standing would carry over into the next run.
    State().stage.timeStopped = 0;
    State().player.record.stopTimeState = 0;
    return trace;
  }
};

TEST_F(BuiltinKindsReplayTest, ASeededRunRepeatsFrameByFrame) {
  for (PlayerKind character : {PlayerKind::First, PlayerKind::Second}) {
    const std::vector<std::string> first = run(character);
    const std::vector<std::string> second = run(character);
    // Two empty traces would also be equal, so a minimum length is required first.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
  }
}

}  // namespace
}  // namespace YMB
