/*
 * Keeps a task's creation arguments whole, places its sprite at the requested position and sets
 * its layer to LAYER_NONE.
 */
#include "world/create/CreatedTaskStandIns.h"

#include "world/GameConstants.h"

namespace YMB {

CreatedTaskStandIn::CreatedTaskStandIn(int priority, const CreationArguments& arguments, const TaskParent& parent)
    : ITaskDrawable(priority, arguments.kind, parent), creation_(arguments) {
  sprite.x = arguments.x;
  sprite.y = arguments.y;
  c_layer = Const::LAYER_NONE;
}

}  // namespace YMB
