#include "world/layer/LayerTasks.h"

namespace YMB {

LayerTask::LayerTask(int layer, bool overlap) : ITaskDrawable(Const::PRIORITY_NONE, 0) {
  c_layer = layer;
  c_overlapF = overlap;
}

}  // namespace YMB
