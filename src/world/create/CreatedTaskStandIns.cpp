#include "world/create/CreatedTaskStandIns.h"

#include "world/ICtxEnemy.h"
#include "world/ICtxItem.h"

namespace YMB {

CreatedTaskStandIn::CreatedTaskStandIn(int priority, const CreationArguments& arguments, const TaskParent& parent)
    : ITaskDrawable(priority, arguments.kind, parent), creation_(arguments) {
  sprite.x = arguments.x;
  sprite.y = arguments.y;
  c_layer = Const::LAYER_NONE;
}

void EnemyStandInTask::onAttach(ICtx& ctx) {
  if (creation().cellId != -1) ctx.enemyContext().markEnemySlotSpawned(creation().cellId);
}

void EnemyStandInTask::onDispose(ICtx& ctx) {
  if (creation().cellId != -1) ctx.enemyContext().releaseEnemySlot(creation().cellId);
}

}  // namespace YMB
