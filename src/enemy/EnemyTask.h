#pragma once
// The enemy task: an NPC (hit box mirrored by its facing, freezing, the
// Movable and Draw3DUsable blocks) with the enemy's own script fields. An
// enemy made from a map cell keeps that cell marked while it lives, so the
// map does not spawn it twice. EnemyScript runs a script on it.

#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ICtx.h"

namespace YMB {

class EnemyTask : public ITaskNPC, public Enemy::IScriptFieldsHolder {
 public:
  // cellId -1: not from the map; parameter -1: none.
  EnemyTask(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority, const TaskParent& parent,
            int parameter);

  bool isEnemy() const override { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;

  // The moving-wall role a script gave the enemy.
  bool isMoveWall() const override { return fields.moveWallF; }
  bool isMoveWallThrough() const override { return fields.moveWallThroughF; }
  bool isMoveWallOutSide() const override { return fields.moveWallOutSideF; }

  Enemy::ScriptFields& enemyFields() override { return fields; }

  // One step of the built-in motion (unless c_NotMoveF).
  void moveStep();

  // The room and scroll check before anything else of the frame: true ends
  // the frame. Nothing acts during READY or while the screen scrolls to
  // another section (unless c_ScrollManageF); an enemy the map placed leaves
  // once the map has moved its cell off the screen.
  bool manageRoomScroll(ICtx& ctx);
  // The screen rectangle of the map cell the enemy was placed from lies
  // wholly outside the screen (false for an enemy not from the map).
  bool isSpawnCellOffScreen() const;

 private:
  // A scroll stop (or the map's outside) in the cell at screen x `screenX`
  // above the screen.
  static bool scrollStopBeyond(ICtx& ctx, int screenX);
  // The spawn cell beyond the screen's left (or right) edge, or far above or
  // below it (ten screens in a vertically scrolling stage).
  bool isCellOffScreenSide(bool right, bool vertical) const;

 public:

  // Whether a damaging hit of the player shot counts: the shot's own say.
  virtual bool hitBy(ICtx& ctx, ITask& shot);
  // The fight's events; an enemy without a script has nothing to tell.
  virtual int onWeak() { return 0; }
  virtual int onDead() { return 0; }
  virtual int onLose() { return 0; }
  // One frame of a beaten boss's own ending.
  virtual int runBossDefeat(ICtx&) { return 0; }

  Enemy::ScriptFields fields;
  // The last shot of a group that hit, so its group hits once.
  std::weak_ptr<ITask> lastHitShot;

 private:
  struct Placement {
    int x;
    int y;
    int way;
    bool halfShift;
  };
  static Placement placementOf(int way, int x, int y, int parameter);
  EnemyTask(int kind, const Placement& at, int cellId, bool roomFlag, int priority, const TaskParent& parent,
            int parameter);
};

}  // namespace YMB
