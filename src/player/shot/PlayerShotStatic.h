#pragma once
// The built-in player shot: a player shot whose behaviour is the code of its
// kind number (c_num) instead of a per-kind script. It still carries a script
// instance, of the weapons' common script, so scripts see it like any shot.
// Each kind is a small state machine on c_status (0 = not yet set up) whose
// set-up runs inside onAttach; see builtin/ for the kinds of characters 0 and
// 1 and the special kinds, character2/ for character 2's.

#include "player/shot/PlayerShotScript.h"

namespace YMB {

class PlayerShotStatic : public PlayerShotScript {
 public:
  // The creator's priority (usually PRIORITY_NONE) is set before the set-up,
  // which may replace it by a unique priority of the kind.
  PlayerShotStatic(int kind, int way, int x, int y, int priority, const TaskParent& parent);

  bool usesKindScript() const override { return false; }
  // One update first (the kind's set-up and one motion step), then the
  // owner, registration and spending, then the common script's instance.
  void onAttach(ICtx& ctx) override;
  // Kind 99 holds the normal-shot key -1 while it lives; the special items
  // 9 and 10 block weapon changes; shots marked c_NoChangeF do both.
  void onShotSpawned(ICtxPlayerShot& face) override;
  void onShotDisposed(ICtxPlayerShot& face) override;
  // -1 when the kind killed its own shot in this call, else 0.
  int behave(ICtxPlayerShot& face) override;
  void drawShot(ICtxDraw& ctx) override;

  // Kills the shot and answers -1, the kinds' way to end.
  int end(ICtx& ctx);

  // The weapon-11 companion's own memory.
  struct CompanionMemory {
    int greetingTimer = 0;  // frames until the greeting voice
    int lowLifeTimer = 0;   // frames until the low-life voice
    int downTimer = 0;      // frames until the voice for the player's fall
    int previousLife = 0;
    bool touching = false;  // the attack touches its target
    int offsetX = 0;        // from the player, while fading into her
    int offsetY = 0;
  } companion;
};

namespace ShotKinds {

// What a family of kinds answers for one behaviour call.
inline constexpr int kKilled = -1;     // the kind killed its own shot
inline constexpr int kActed = 0;       // the kind ran (or is waiting)
inline constexpr int kNotListed = 1;   // no kind of this family has that number

}  // namespace ShotKinds

}  // namespace YMB
