// An enemy standing still, as the shots' homing and attack searches see one:
// NPC fields, a 32 x 32 hit box and the defence tables.
#pragma once

#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"

namespace YMB::Testing {

class StillEnemy : public ITaskNPC, public Enemy::IScriptFieldsHolder {
 public:
  StillEnemy(int x, int y) : ITaskNPC({}, 20, 1000, 40, 0, x, y) {
    sprite.sizeX = 32;
    sprite.sizeY = 32;
    c_hit_r = 32;
    c_hit_d = 32;
    c_status = 1;
    c_attack = 2;
  }
  bool isEnemy() const override { return true; }
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
  Enemy::ScriptFields& enemyFields() override { return fields; }
  Enemy::ScriptFields fields;
};

}  // namespace YMB::Testing
