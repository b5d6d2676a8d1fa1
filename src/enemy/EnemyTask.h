#pragma once
// The enemy task: an NPC (hit box mirrored by its facing, freezing, the
// Movable and Draw3DUsable blocks) with the enemy's own script fields. An
// enemy made from a map cell keeps that cell marked while it lives, so the
// map does not spawn it twice. EnemyScript runs a script as its behaviour,
// EnemyStatic the built-in code of its kind.

#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ICtx.h"

namespace YMB {

class EnemyTask : public ITaskNPC, public Enemy::IScriptFieldsHolder {
 public:
  // cellId -1: not from the map; parameter -1: none (the facing is then a
  // placement code).
  EnemyTask(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority, const TaskParent& parent,
            int parameter);

  bool isEnemy() const override { return true; }
  void onAttach(ICtx& ctx) override;
  // Gives the map cell back, resets the boss state when the boss goes, and
  // (unless the enemy is kept through scrolls) leaves it lifeless and blank.
  void onDispose(ICtx& ctx) override;
  void update(ICtx& ctx) override;
  // The draw gate: during READY only the boss room's enemies and those kept
  // through scrolls show; while the screen scrolls, only the latter.
  void draw(ICtxDraw& ctx) override;

  bool isRemovedOnRestart() const override { return true; }
  bool isRemovedOnWarp() const override { return true; }
  // A room enemy not started yet survives a section change; one that
  // manages its own removal leaves only once its map cell is off the screen.
  bool isRemovedOnScroll() const override;
  bool isRemovedOnBossDefeat() const override { return false; }
  bool isRemovedByShotClear() const override { return false; }

  // A frozen enemy can neither be hit nor hurt the player; the flags it had
  // come back when it thaws.
  void freeze(ICtx& ctx, int frames) override;
  void unfreeze() override;

  // The moving-wall role a script gave the enemy.
  bool checksWalls() const override { return c_wallF && !fields.moveWallPlayerF; }

  Enemy::ScriptFields& enemyFields() override { return fields; }

  // The enemy's behaviour for one frame: its script or its kind's code; -1
  // when the enemy removed itself.
  virtual int behave(ICtx& ctx) = 0;
  virtual void drawEnemy(ICtxDraw& ctx) = 0;

  // The fight's events, told to the enemy's script (a built-in enemy runs
  // the common one). The player's fall and the cruel turn reach the script
  // from its own frame.
  virtual int onLose() = 0;
  virtual int onWeak() = 0;
  virtual int onDead() = 0;
  virtual int onDeadEffectEnd() = 0;
  // Whether a damaging hit of the player shot counts: the shot's own say.
  virtual bool hitBy(ICtx& ctx, ITask& shot);

  // One frame of an ordinary enemy's death: its explosion or impact star and
  // its item, then its removal; one the map placed stays, unseen, holding
  // its cell (or comes back by c_revival).
  void updateDeath(ICtx& ctx);
  // One frame of the beaten boss's defeat: a scripted boss gets c_on_lose
  // once and then plays its own ending in its states; a built-in boss runs
  // its kind's sequence. The result is the update's.
  int runBossDefeat(ICtx& ctx);
  // One frame of the boss leaving upward in a ring of light (sheet row
  // `row`, the columns from `columnBase`); gone from the top of the screen,
  // it ends the battle.
  void warpOut(ICtx& ctx, int columnBase, int row);
  // The middle of the hit box as the enemy reports it (flipped upside down).
  Point deathCentre() const;

  // The enemy becomes the current boss: boss flags on, cruel life 14, boss
  // phase 10, the shots' removal margin, and the boss's resources loaded.
  void becomeBoss(ICtx& ctx, double gravity);

  // The enemy's whole frame, in its fixed order; -1 when its behaviour
  // removed it.
  int updateEnemy(ICtx& ctx);
  // Gravity, the water's pull and the step, against the map when the enemy
  // tests walls.
  void moveWithMap(ICtx& ctx);

  // The room and scroll check before anything else of the frame: true ends
  // the frame. Nothing acts during READY or while the screen scrolls to
  // another section (unless c_ScrollManageF); an enemy the map placed leaves
  // once the map has moved its cell off the screen.
  bool manageRoomScroll(ICtx& ctx);
  // The screen rectangle of the map cell the enemy was placed from lies
  // wholly outside the screen (false for an enemy not from the map).
  bool isSpawnCellOffScreen() const;
  // The enemy's box is a screen or more beyond the view (ten in a room that
  // keeps its enemies or in a vertically scrolling stage; the boss's margin
  // when one fights).
  bool isFarOutOfScreen(const ICtx& ctx) const;

  Enemy::ScriptFields fields;
  // The height a boss dropping into a room of beaten bosses comes to rest at:
  // kept apart from the scroll origin, which the common script takes over as
  // it attaches, after the boss's set-up has chosen the height.
  int dropLandingY = 0;
  // The last shot of a group that hit, so its group hits once.
  std::weak_ptr<ITask> lastHitShot;

 private:
  // The behaviour gate: a running enemy waits out READY and section scrolls
  // unless it manages them itself.
  int runBehaviour(ICtx& ctx);
  // A scroll stop (or the map's outside) in the cell at screen x `screenX`
  // above the screen.
  static bool scrollStopBeyond(ICtx& ctx, int screenX);
  // The spawn cell beyond the screen's left (or right) edge, or far above or
  // below it (ten screens in a vertically scrolling stage).
  bool isCellOffScreenSide(bool right, bool vertical) const;
  // Beyond a scroll stop at the screen's edge the enemy is out of the room;
  // off the screen it goes. True ends the frame.
  bool leavesWithItsRoom(ICtx& ctx);
  // A built-in figure of a scene: its director stands sizeless at the
  // world's corner while the camera pans, so neither the far-away hold nor
  // the far-away removal applies to it.
  bool isSceneFigure() const;
  // A boss held still while a boss rush brings it in.
  bool heldForBossIntro(const ICtx& ctx) const;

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
