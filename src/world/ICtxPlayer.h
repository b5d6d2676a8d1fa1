#pragma once
// The face of the player: firing gates, the room transition step, the scene
// requests of the player routine and its creations.

#include "world/ICtx.h"

namespace YMB {

class ICtxPlayer : public virtual ICtx {
 public:
  virtual ITask* createPlayer(int character) = 0;
  // True when no exclusive shot lives; with a no-change shot alive it also
  // keeps the weapon menu shut for this frame.
  virtual bool noExclusiveShotAlive() = 0;
  virtual void onWeaponChanged() = 0;
  virtual bool noSpecialShotAlive() const = 0;
  virtual bool canFireWeaponShot() const = 0;
  virtual ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  // One frame of a room transition (game modes 7 to 10).
  virtual void stepScreenScroll() = 0;
  virtual void requestGetScene() = 0;
  virtual void requestMapScene() = 0;
  virtual void requestZerlaStartScene() = 0;
  virtual void requestClearScene() = 0;
  virtual void requestEpilogueScene() = 0;
  virtual void requestGameoverScene() = 0;
  virtual void requestBattleDrawScene() = 0;
  virtual void requestSelectScene() = 0;
  // 1 when a solid moving wall covers the rectangle for the player, else -1.
  virtual int findSolidMoveWallAt(int x, int y, int left, int right, int top, int bottom) = 0;
  virtual ITask* firePlayerWeapon(int kind, const TaskParent& parent) = 0;
  virtual ITask* firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  virtual void firePlayerBurst(int a) = 0;
  virtual ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) = 0;
  virtual void refreshBackground(int direction, bool reload) = 0;
  // The boss entry's hold on the player: 1 only turns the player toward the
  // boss, 0 runs the entry's step of the frame.
  virtual void updateBossEntry(int turnOnly) = 0;
};

}  // namespace YMB
