#include "effect/ParticleTask.h"

#include <cmath>
#include <limits>

namespace YMB {

namespace {

int Truncate(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

ParticleTask::ParticleTask(int kind, int x, int y, int way, const std::weak_ptr<ITask>& parent)
    : ITaskDrawable(Const::PRIORITY_NONE, kind, parent) {
  c_layer = Const::LAYER_NONE_PARTICLE;
  sprite.x = x;
  sprite.y = y;
  sprite.way = way;
  sprite.blend = Const::ALPHA_NORMAL;
  sprite.drawType = Const::DRAW_FLAT;
  c_move_x = x;
  c_move_y = y;
  c_flyF = true;
}

void ParticleTask::moveStep() {
  if (c_NotMoveF) return;
  c_move_x += c_vx;
  c_move_y += c_vy;
  sprite.x = Truncate(c_move_x);
  sprite.y = Truncate(c_move_y);
}

}  // namespace YMB
