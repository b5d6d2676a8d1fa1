#pragma once
// The enemy task: a character with the Movable and Draw3DUsable blocks, a
// hit box mirrored by its facing, freezing, and the enemy's own script
// fields. An enemy made from a map cell keeps that cell marked while it
// lives, so the map does not spawn it twice. EnemyScript runs a script on it.
//
// The hit-box and freeze fields stand here until the NPC base (ITaskNPC)
// carries them for every NPC kind.

#include "enemy/EnemyScriptFields.h"
#include "world/ICtx.h"
#include "world/ITask.h"
#include "world/TaskBlocks.h"

namespace YMB {

class EnemyTask : public ITaskCharacter, public Movable, public Draw3DUsable {
 public:
  // cellId -1: not from the map; parameter -1: none.
  EnemyTask(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority, const TaskParent& parent,
            int parameter);

  bool isEnemy() const override { return true; }
  bool isNPC() const override { return true; }
  bool isGaugeObstacle() const override { return c_attack > 0; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;

  // Character operations on the hit-box fields.
  void freeze(ICtx& ctx, int frames) override;
  void unfreeze() override;
  bool tickFreeze() override;
  int way() const override { return sprite.way; }
  int hitLeftOffset() const override;
  int hitRightOffset() const override;
  int hitTopOffset() const override { return sprite.turnStatus == 2 ? sprite.sizeY - c_hit_d : c_hit_u; }
  int hitBottomOffset() const override { return sprite.turnStatus == 2 ? sprite.sizeY - c_hit_u : c_hit_d; }
  int hitLeft() const override { return sprite.x + hitLeftOffset(); }
  int hitRight() const override { return sprite.x + hitRightOffset(); }
  int hitTop() const override { return sprite.y + hitTopOffset(); }
  int hitBottom() const override { return sprite.y + hitBottomOffset(); }
  int hitCenterXUnmirrored() const override { return sprite.x + (c_hit_l + c_hit_r) / 2; }
  int hitCenterXMirrored() const override { return sprite.x + sprite.sizeX - (c_hit_l + c_hit_r) / 2; }
  int hitCenterX() const override { return (hitLeft() + hitRight()) / 2; }
  int hitCenterY() const override { return (hitTop() + hitBottom()) / 2; }
  Square hitRect() const override { return {hitLeft(), hitTop(), hitRight(), hitBottom()}; }

  // One step of the built-in motion (unless c_NotMoveF).
  void moveStep();

  int c_hit_l = 0;
  int c_hit_r = 0;
  int c_hit_u = 0;
  int c_hit_d = 0;
  bool c_NoWayF = false;
  bool c_frozen = false;
  int c_frozenCount = 0;
  int c_attack = 0;
  int c_life = 1;
  Enemy::ScriptFields fields;
};

}  // namespace YMB
