/*
 * Supplies the state handling that shots share: body set-up, freezing, the position trail and the
 * search for shots that can do harm. Freezing works through c_attack, so a frozen shot also drops
 * out of that search.
 */
#include "player/shot/IShotTask.h"

#include <cstdint>

#include "app/state/Square.h"
#include "world/ICtx.h"
#include "world/Int32.h"

namespace YMB {

IShotTask::IShotTask(const std::weak_ptr<ITask>& parent, int kind, int layer, int way, int x, int y)
    : ITaskNPC(parent, Const::PRIORITY_NONE, kind, layer, way, x, y) {}

void IShotTask::setUpBody(bool centre, const Box& hit, int attack, const int* picture, bool wall, bool fly,
                          double vx, double vy, int sizeX, int sizeY) {
  c_hit_l = hit.left;
  c_hit_r = hit.right;
  c_hit_u = hit.up;
  c_hit_d = hit.down;
  c_vx = vx;
  c_attack = attack;
  sprite.picture = picture;
  c_vy = vy;
  c_jump = true;
  sprite.sizeX = sizeX;
  sprite.sizeY = sizeY;
  c_wallF = wall;
  c_flyF = fly;
  // Half the size is cut to a whole number: size 33 at x 100 gives 84. c_move_x and c_move_y are
  // copied afterwards, so they start from the centred position.
  if (centre) {  // a script may fire the shot at the Int edge
    sprite.x = Int32::Wrap(std::int64_t{sprite.x} - sizeX / 2);
    sprite.y = Int32::Wrap(std::int64_t{sprite.y} - sizeY / 2);
  }
  c_move_x = sprite.x;
  c_move_y = sprite.y;
}

void IShotTask::freeze(ICtx& ctx, int frames) {
  ITaskNPC::freeze(ctx, frames);
  // The values must be saved before they are overwritten, as unfreeze restores the shot from them
  // alone.
  savedAttack_ = c_attack;
  savedStrongF_ = c_StrongF;
  c_attack = 0;
  c_StrongF = true;
}

void IShotTask::unfreeze() {
  c_frozen = false;
  c_frozenCount = 0;
  c_attack = savedAttack_;
  c_StrongF = savedStrongF_;
}

void IShotTask::recordTrail(const Shot::TrailSample& sample) {
  // The remainder of a negative count is negative, so it is lifted into range: -3 writes entry 17
  // and leaves c_buf_count at 18.
  int entry = c_buf_count % kTrailLength;
  if (entry < 0) entry += kTrailLength;
  const int values[kTrailColumns] = {sample.sourceX,      sample.sourceY,      sample.value1,   sample.value2,
                                     sample.playerValue1, sample.playerValue2, sample.sourceWay};
  for (int column = 0; column < kTrailColumns; ++column) trail[column][entry] = values[column];
  c_buf_count = (entry + 1) % kTrailLength;
  if (trailRecorded < kTrailLength) ++trailRecorded;
}

// Wraps in both directions, so entry -1 reads 19 and entry 20 reads 0.
int IShotTask::trailAt(TrailColumn column, int entry) const {
  int wrapped = entry % kTrailLength;
  if (wrapped < 0) wrapped += kTrailLength;
  return trail[column][wrapped];
}

bool IShotTask::isAttackingShot(ITask& task) {
  return task.isShot() && task.isNPC() && static_cast<const ITaskNPC&>(task).c_attack > 0;
}

ITask* IShotTask::findAttackingShotOver(ICtx& ctx, int layer, const Square& rect, const ITask* self) {
  auto attacking = [](ITask& task) { return isAttackingShot(task); };
  return ctx.findHitByLayer(layer, rect, attacking, self);
}

}  // namespace YMB
