#pragma once
// The common base of every world object that moves by velocity, collides by
// hit box and is drawn from a sprite sheet, apart from the player: items,
// player and enemy shots, enemies. Scripts read and write its fields by the
// names they carry here (c_ and a word).
//
// The hit box is stored for the unmirrored, upright pose; every query mirrors
// it by c_way and flips it by c_turn_status on the fly, so a script sets it
// once for the left-facing pose.

#include "world/ITask.h"
#include "world/TaskBlocks.h"

namespace YMB {

class ITaskNPC : public ITaskCharacter, public Movable, public Draw3DUsable {
 public:
  static constexpr double kDefaultGravity = 0.65;
  static constexpr int kBlendNormal = 1;  // ALPHA_NORMAL
  static constexpr int kDrawFlat = 1;     // DRAW_FLAT
  static constexpr int kTurnUpsideDown = 2;

  ITaskNPC(const std::weak_ptr<ITask>& parent, int priority, int kind, int layer, int way, int x, int y);

  bool isRemovedOnRestart() const override { return true; }
  bool isRemovedOnWarp() const override { return true; }
  bool isNPC() const override { return true; }
  bool isGaugeObstacle() const override { return c_attack > 0; }

  // Strictly inside the screen by the hit box.
  bool isInScreen() const override;
  // Final and inline, one facing and one turn test for all four edges: every
  // shot tests the hit boxes of the shots on its layers each frame.
  Square hitRect() const final {
    const bool mirrored = sprite.way != 0 && !c_NoWayF;
    const bool upsideDown = sprite.turnStatus == kTurnUpsideDown;
    return {sprite.x + (mirrored ? sprite.sizeX - c_hit_r : c_hit_l),
            sprite.y + (upsideDown ? sprite.sizeY - c_hit_d : c_hit_u),
            sprite.x + (mirrored ? sprite.sizeX - c_hit_l : c_hit_r),
            sprite.y + (upsideDown ? sprite.sizeY - c_hit_u : c_hit_d)};
  }

  // A script's c_freeze: the task stands still for `frames` frames.
  virtual void freeze(ICtx& ctx, int frames);
  virtual void unfreeze();
  // One frame of a freeze; true while still frozen.
  bool tickFreeze();

  int way() const override { return sprite.way; }
  int hitLeftOffset() const final { return sprite.way == 0 || c_NoWayF ? c_hit_l : sprite.sizeX - c_hit_r; }
  int hitRightOffset() const final { return sprite.way == 0 || c_NoWayF ? c_hit_r : sprite.sizeX - c_hit_l; }
  int hitTopOffset() const final { return sprite.turnStatus == kTurnUpsideDown ? sprite.sizeY - c_hit_d : c_hit_u; }
  int hitBottomOffset() const final { return sprite.turnStatus == kTurnUpsideDown ? sprite.sizeY - c_hit_u : c_hit_d; }
  int hitLeft() const final { return sprite.x + hitLeftOffset(); }
  int hitRight() const final { return sprite.x + hitRightOffset(); }
  int hitTop() const final { return sprite.y + hitTopOffset(); }
  int hitBottom() const final { return sprite.y + hitBottomOffset(); }
  // The hit box's horizontal centre as the box stands, and mirrored.
  int hitCenterXUnmirrored() const;
  int hitCenterXMirrored() const;
  // The mirrored centre when facing right; c_NoWayF is not consulted here.
  int hitCenterX() const;
  // Never flipped.
  int hitCenterY() const;

  virtual bool checksWalls() const { return c_wallF; }

  // Negative values count from the far edge: size + value + 1.
  void setHitRect(int left, int right, int up, int down);
  bool hitRectOverlaps(const Square& rect) const;

  // The exact position, with c_x and c_y following it.
  void setPosition(double x, double y);

  bool c_eventF = false;
  int c_attack = 0;  // contact damage
  double c_gravity = kDefaultGravity;
  bool c_gravityF = false;
  int c_hit_d = 0;  // hit box offsets inside the box, unmirrored and upright
  int c_hit_l = 0;
  int c_hit_r = 0;
  int c_hit_u = 0;
  bool c_jump = false;
  int c_life = 1;
  bool c_NotDeleteF = false;
  bool c_NotGaugeBlink = false;
  bool c_NotTimeStopF = false;
  bool c_NoWayF = false;  // the hit box is never mirrored
  int c_org = -1;         // -1: none
  bool c_snakeF = false;
  bool c_StrongF = false;
  int c_vway = 0;
  bool c_wallF = false;
  // The freeze.
  bool c_frozen = false;
  int c_frozenCount = 0;
};

}  // namespace YMB
