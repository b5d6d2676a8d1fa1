#pragma once
// The set-up every built-in kind makes on its first step, and the wait for a
// section scroll to end before a kind's first moves.

namespace YMB {

class EnemyTask;
class ICtx;

namespace Enemy {

// The 24 values of a kind's set-up, in the order of the call.
struct SetUpValues {
  const int* image = nullptr;  // none: not drawn
  int sizeX = 0;
  int sizeY = 0;
  int hitLeft = 0;
  int hitRight = 0;
  int hitTop = 0;
  int hitBottom = 0;
  int life = 0;
  bool wall = false;
  bool fly = false;
  int attack = 0;
  int defenceType = 0;
  int itemPercent = 0;
  int row = 0;
  int column = 0;
  int firstStep = 0;
  bool moveWall = false;
  bool notBlink = false;
  const int* damageImage = nullptr;
  int hit2Left = 0;
  int hit2Right = 0;
  int hit2Top = 0;
  int hit2Bottom = 0;
  int bossDefenceType = -1;  // -1: none
};

// Stores the values in the order of their effects: the defence type after
// the attack and the fly flag, a walker one pixel down into its floor, the
// boss defence type after the first step (so its factors win), then the
// water test (quietly) and the scroll origin.
void SetUp(EnemyTask& enemy, ICtx& ctx, const SetUpValues& values);

// Once set up, true on the first frame the world is not scrolling: the
// enemy is running from then on and takes the scroll as its origin.
bool FinishScrollWait(EnemyTask& enemy, ICtx& ctx);

}  // namespace Enemy
}  // namespace YMB
