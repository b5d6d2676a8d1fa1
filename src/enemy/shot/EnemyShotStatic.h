#pragma once
// The built-in enemy shot: its behaviour is the code of its kind number,
// run by the kind groups in a fixed order. It carries an instance of the
// shots' "_common" script, so scripts see it like any shot, but that
// script's state callbacks are never sent.

#include <span>

#include "enemy/EnemyShotScript.h"

namespace YMB {

class EnemyShotStatic : public EnemyShotScript {
 public:
  // The creator's priority replaces the shot base's.
  EnemyShotStatic(int kind, int x, int y, int way, int priority, const TaskParent& parent);

  bool usesKindScript() const override { return false; }
  // The shot clear takes the decorations that follow a parent.
  bool isRemovedByShotClear() const override { return c_num >= 130 && c_num <= 132; }
  // The first frame (the kind's set-up and a move) runs at once; then the
  // common script's instance is made.
  void onAttach(ICtx& ctx) override;
  int behave(ICtxEnemyShot& face) override;
  void drawShot(ICtxDraw& ctx) override;
};

namespace EnemyShotKinds {

// What a kind group answers for one shot.
inline constexpr int kKilled = -1;    // the kind ended its shot
inline constexpr int kActed = 0;      // the kind ran
inline constexpr int kNotListed = 1;  // the group has no kind of that number

using Group = int (*)(EnemyShotStatic& shot, ICtxEnemyShot& face);
struct GroupEntry {
  Group behave;
  // Set for a group that runs only for player kinds 1 and 2: whether it has
  // the kind, asked when it does not run (its shots then move as set up).
  bool (*listsWhenIdle)(int kind) = nullptr;
};

// Runs the groups in order until one ends the shot; -1 then, else 0. Kinds
// 300 to 2999 keep acting through time stops from their set-up on. A kind
// no group lists is logged and ended: it would never leave its set-up step,
// where nothing removes it.
int Dispatch(EnemyShotStatic& shot, ICtxEnemyShot& face, std::span<const GroupEntry> groups);

int BehaveKinds1(EnemyShotStatic& shot, ICtxEnemyShot& face);
int BehaveKinds200(EnemyShotStatic& shot, ICtxEnemyShot& face);
int BehaveKinds1000(EnemyShotStatic& shot, ICtxEnemyShot& face);
int BehaveSpecialKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
int BehaveCharacterKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
bool IsCharacterKind(int kind);

}  // namespace EnemyShotKinds

}  // namespace YMB
