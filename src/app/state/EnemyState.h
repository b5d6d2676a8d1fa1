#pragma once
// What the shell reads of the enemies: the current boss task as the gauges and
// the player sheet see it, and the boss battle's gauge-filling step.

#include <cstdint>
#include <memory>

namespace YMB {

class ITask;

namespace Enemy {

struct BossView {
  bool present = false;  // a current boss task exists
  bool dead = false;     // the task is in its dead slot
  std::uint8_t alive = 0;
  int kind = 0;       // c_num
  int form = 0;       // kind 12600's form: the third entry of its path table
  int life = 0;       // c_life
  int cruelLife = 0;  // c_c_life
  int cruelFlag = 0;  // c_cruelF
  int cruel = 0;      // c_cruel
};

// What the story events keep between their frames: where the companion's
// encounter was placed (its look-alike's place), the background offset the
// scene directors scroll, summed in whole pixels, and the camera steps the
// directors take off the scroll after each of their frames (positive pans
// the view right, or down).
struct EventValues {
  int companionX = 0;
  int companionY = 0;
  int backgroundOffset = 0;
  int cameraStep = 0;
  int verticalCameraStep = 0;
};

}  // namespace Enemy

struct EnemyState {
  Enemy::BossView currentBoss;
  int bossBattleStep = 0;  // 40 = gauge filling, 50 = battle
  int bossFillCount = 0;
  Enemy::EventValues events;
  // The current boss enemy task; it may go at any time.
  std::weak_ptr<ITask> bossTask;
  // The boss-cruel watch: on when an enemy becomes the boss, off once the
  // world has run the boss's cruel transition (or the boss is gone).
  bool cruelWatch = false;
  // How far beyond the view enemy shots are removed, as a factor of the view.
  int shotRemovalRangeFactor = 0;
  // The cruel-voice record: the boss's c_no_voice is cleared once the
  // voice's length (lengthMs, from the loaded sound's data, counted as world
  // frames at sixty a second) has passed since the boss's own start frame;
  // never the wall clock nor the sound's play position, which depend on the
  // machine and on whether sound is heard, so a replay does not depend on them.
  struct CruelVoice {
    int lengthMs = 0;
    std::weak_ptr<ITask> boss;
  } cruelVoice;
  // The built-in bosses' values: the random entry choice each draws when the
  // boss room settles (10300 and 10800 keep their own), boss 10600's hop
  // count and its dive's saved speed.
  struct BuiltInBoss {
    int entryChoice = 0;
    int entryChoice10300 = 0;
    int entryChoice10800 = 0;
    int jumpCount = 0;
    double savedVx = 0.0;
    double savedVy = 0.0;
  } builtInBoss;
};

}  // namespace YMB
