/*
 * Holds the state of a sprite-drawn task and derives its hit box from it on demand. The
 * constructor puts the start position both in sprite.x and sprite.y and in the doubles c_move_x
 * and c_move_y. Hit queries read only the sprite's pair, so code that moves the doubles must
 * update the sprite as well. Edges build on the offset methods, which apply mirroring and
 * flipping, and hitRect builds on the edges.
 */
#pragma once
// Stand-in for the NPC base (moving, colliding, sprite-drawn tasks) until
// the player subsystem's NpcBaseStandIn lands: the fields and character operations
// that shots and items use, by their script names.
#include "world/ICtx.h"
#include "world/ITask.h"

namespace YMB {

struct NpcMovableStandIn {
  virtual ~NpcMovableStandIn() = default;
  double c_move_x = 0.0;
  double c_move_y = 0.0;
  int c_way = 0;
  double c_vx = 0.0;
  double c_vy = 0.0;
  bool c_flyF = false;
  bool c_NotMoveF = false;
  int c_turn_status = 0;
};

struct NpcDraw3DStandIn {
  virtual ~NpcDraw3DStandIn() = default;
  bool c_ScrollDrawF = false;
};

class NpcBaseStandIn : public ITaskCharacter, public NpcMovableStandIn, public NpcDraw3DStandIn {
 public:
  NpcBaseStandIn(const std::weak_ptr<ITask>& parent, int priority, int kind, int layer, int way, int x, int y)
      : ITaskCharacter(priority, kind, parent) {
    c_layer = layer;
    sprite.x = x;
    sprite.y = y;
    c_move_x = x;
    c_move_y = y;
    c_way = way;
  }
  bool isNPC() const override { return true; }
  void freeze(ICtx&, int frames) override {
    c_frozen = true;
    c_frozenCount = frames;
  }
  void unfreeze() override {
    c_frozen = false;
    c_frozenCount = 0;
  }
  bool tickFreeze() override { return Task::TickFreeze(c_frozenCount, c_frozen, sprite.shiftX); }
  int way() const override { return c_way; }
  // Mirroring swaps the two stored offsets: with sizeX 32, c_hit_l 4 and c_hit_r 20, the box spans
  // 4 to 20 unmirrored and 12 to 28 mirrored.
  int hitLeftOffset() const override { return c_way == 0 || c_NoWayF ? c_hit_l : sprite.sizeX - c_hit_r; }
  int hitRightOffset() const override { return c_way == 0 || c_NoWayF ? c_hit_r : sprite.sizeX - c_hit_l; }
  int hitTopOffset() const override { return c_turn_status == 2 ? sprite.sizeY - c_hit_d : c_hit_u; }
  int hitBottomOffset() const override { return c_turn_status == 2 ? sprite.sizeY - c_hit_u : c_hit_d; }
  int hitLeft() const override { return sprite.x + hitLeftOffset(); }
  int hitRight() const override { return sprite.x + hitRightOffset(); }
  int hitTop() const override { return sprite.y + hitTopOffset(); }
  int hitBottom() const override { return sprite.y + hitBottomOffset(); }
  int hitCenterXUnmirrored() const override { return sprite.x + c_hit_l + (c_hit_r - c_hit_l) / 2; }
  int hitCenterXMirrored() const override { return sprite.x + sprite.sizeX - c_hit_r + (c_hit_r - c_hit_l) / 2; }
  // Looks at c_way alone, so with c_NoWayF set a task facing right still gets the mirrored centre
  // while its edges stay unmirrored.
  int hitCenterX() const override { return c_way == 0 ? hitCenterXUnmirrored() : hitCenterXMirrored(); }
  // Uses the stored offsets directly, so c_turn_status does not move this centre.
  int hitCenterY() const override { return sprite.y + c_hit_u + (c_hit_d - c_hit_u) / 2; }
  Square hitRect() const override { return {hitLeft(), hitTop(), hitRight(), hitBottom()}; }
  virtual bool checksWalls() const { return c_wallF; }

  bool c_frozen = false;
  int c_frozenCount = 0;
  int c_attack = 0;
  double c_gravity = 0.65;
  bool c_gravityF = false;
  int c_hit_d = 0;
  int c_hit_l = 0;
  int c_hit_r = 0;
  int c_hit_u = 0;
  bool c_jump = false;
  int c_life = 1;
  bool c_NotDeleteF = false;
  bool c_NoWayF = false;
  bool c_StrongF = false;
  bool c_wallF = false;
};

}  // namespace YMB
