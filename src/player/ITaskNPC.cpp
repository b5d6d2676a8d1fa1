#include "player/ITaskNPC.h"

#include "player/Numbers.h"
#include "world/ICtx.h"
#include "world/Scroll.h"

namespace YMB {
namespace {

constexpr int kFreezeMarkEnemy = 39010;  // the ice block drawn over a frozen task

}  // namespace

ITaskNPC::ITaskNPC(const std::weak_ptr<ITask>& parent, int priority, int kind, int layer, int way, int x, int y)
    : ITaskCharacter(priority, kind, parent) {
  c_layer = layer;
  sprite.x = x;
  sprite.y = y;
  sprite.way = way;
  sprite.orgX = 0;
  sprite.orgY = 0;
  sprite.blend = kBlendNormal;
  sprite.drawType = kDrawFlat;
  c_move_x = x;
  c_move_y = y;
}

bool ITaskNPC::isInScreen() const {
  const int sx = Scroll::XInt();
  const int sy = Scroll::Y();
  return hitLeft() + sx > 0 && hitRight() + sx < Const::SCREEN_X && hitTop() + sy > 0 &&
         hitBottom() + sy < Const::SCREEN_Y;
}

void ITaskNPC::freeze(ICtx& ctx, int frames) {
  c_frozenCount = frames;
  c_frozen = true;
  ctx.fireEnemy(kFreezeMarkEnemy, {hitCenterX(), hitCenterY()}, FacingOf(way()), self(), moss::Any());
}

void ITaskNPC::unfreeze() {
  c_frozen = false;
  c_frozenCount = 0;
}

// The thaw goes through the task's own unfreeze: an enemy or a shot gives
// back what its freeze took (its strength, its attack).
bool ITaskNPC::tickFreeze() {
  if (Task::TickFreeze(c_frozenCount, c_frozen, sprite.shiftX)) return true;
  unfreeze();
  return false;
}

int ITaskNPC::hitCenterXUnmirrored() const { return sprite.x + c_hit_l + (c_hit_r - c_hit_l) / 2; }

int ITaskNPC::hitCenterXMirrored() const { return sprite.x + sprite.sizeX - c_hit_r + (c_hit_r - c_hit_l) / 2; }

// Scripts only ever store 0 or 1 in c_way; any other value counts as facing right.
int ITaskNPC::hitCenterX() const { return sprite.way == 0 ? hitCenterXUnmirrored() : hitCenterXMirrored(); }

int ITaskNPC::hitCenterY() const { return sprite.y + c_hit_u + (c_hit_d - c_hit_u) / 2; }

void ITaskNPC::setHitRect(int left, int right, int up, int down) {
  c_hit_l = left < 0 ? sprite.sizeX + left + 1 : left;
  c_hit_r = right < 0 ? sprite.sizeX + right + 1 : right;
  c_hit_u = up < 0 ? sprite.sizeY + up + 1 : up;
  c_hit_d = down < 0 ? sprite.sizeY + down + 1 : down;
}

bool ITaskNPC::hitRectOverlaps(const Square& rect) const { return Overlaps(hitRect(), rect); }

void ITaskNPC::setPosition(double x, double y) {
  c_move_x = Numbers::Finite(x);
  c_move_y = Numbers::Finite(y);
  sprite.x = Numbers::Trunc(c_move_x);
  sprite.y = Numbers::Trunc(c_move_y);
}

}  // namespace YMB
