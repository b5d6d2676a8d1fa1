/*
 * Files tasks in up to four ordered indexes and runs the passes and task queries as walks over one
 * of them. A visitor that returns false goes on to the next entry; true stops the walk, which then
 * yields that task. Dead tasks stay indexed until a sweep, so the visitors test isDead themselves.
 * Key changes noted during the update pass are applied when the outermost walk closes, after any
 * sweep asked for meanwhile. The sets of spawned map cells stand apart from the indexes, and a
 * sweep leaves them alone.
 */
#include "world/TaskContainer.h"

#include <cstdint>

#include "player/ITaskNPC.h"
#include "world/GameConstants.h"
#include "world/ICtxDraw.h"
#include "world/ITask.h"
#include "world/TaskContainerImpl.h"

namespace YMB {

namespace {

// Overlaps(npc.hitRect(), rect), the horizontal edges first: most candidates
// of a hit search lie beside the searcher, and their vertical edges are then
// never worked out.
bool HitBoxMeets(const ITaskNPC& npc, const Square& rect) {
  using Wide = std::int64_t;
  // Right edges are exclusive, hence the minus one, taken in 64 bits so that the lowest int does
  // not overflow. An NPC with hitRight 32 ends at pixel 31: it meets a rect whose x1 is 31 and
  // misses one whose x1 is 32.
  if (Wide{npc.hitRight()} - 1 < rect.x1 || Wide{rect.x2} - 1 < npc.hitLeft()) return false;
  return !(Wide{npc.hitBottom()} - 1 < rect.y1 || Wide{rect.y2} - 1 < npc.hitTop());
}

bool Accepts(KillFilter filter, const ITask& task) {
  switch (filter) {
    case KillFilter::All:
      return true;
    case KillFilter::OnRestart:
      return task.isRemovedOnRestart();
    case KillFilter::OnWarp:
      return task.isRemovedOnWarp();
    case KillFilter::OnScroll:
      return task.isRemovedOnScroll();
    case KillFilter::OnBossDefeat:
      return task.isRemovedOnBossDefeat();
    case KillFilter::ByShotClear:
      return task.isRemovedByShotClear();
  }
  // Reached only by a value outside the enumeration, which then accepts no task.
  return false;
}

// A gauge's screen area, both ends included.
struct GaugeArea {
  int left, top, right, bottom;
};
constexpr GaugeArea kLifeGaugeArea{40, 24, 83, 167};
constexpr GaugeArea kWeaponGaugeArea{6, 24, 65, 203};
constexpr GaugeArea kBossGaugeArea{580, 24, 623, 167};

// In 64 bits: a scroll at the end of the int range must not overflow.
bool Covers(const Square& box, const GaugeArea& area, std::int64_t dx, std::int64_t dy) {
  // The box's far edges are exclusive, the gauge's inclusive, so only the box loses one. With
  // scrollX -320, dx is 320 and the life gauge spans 360 to 403: a box with x2 360 ends at 359 and
  // misses, one with x2 361 touches.
  return !(std::int64_t{box.x2} - 1 < area.left + dx || area.right + dx < box.x1 ||
           std::int64_t{box.y2} - 1 < area.top + dy || area.bottom + dy < box.y1);
}

}  // namespace

bool DrawRule::isLayerDrawn(int layer, const DrawRule& rule) {
  // From the gauges up everything is drawn.
  if (layer >= Const::LAYER_GAUGE) return true;
  if (rule.drawAllLayers) return true;
  // Below them only the background layers and their effects.
  switch (layer) {
    case Const::LAYER_MAPEFFECT_LONGLONG:
    case Const::LAYER_MAP_LONG:
    case Const::LAYER_MAPEFFECT_LONG:
    case Const::LAYER_MAP_MIDDLELONG:
    case Const::LAYER_MAP_MIDDLE:
    case Const::LAYER_MAPEFFECT_MIDDLE:
    case Const::LAYER_MAPEFFECT_CHIP:
      return rule.frontLayersShown;
    default:
      return false;
  }
}

TaskContainer::TaskContainer() : impl_(std::make_shared<Impl>()) {}
TaskContainer::~TaskContainer() = default;

void TaskContainer::insert(const std::shared_ptr<ITask>& task) {
  Impl& impl = *impl_;
  impl.updateIndex.insert(task->c_priority, task);
  if (task->isNotMoveWall()) impl.wallFreeIndex.insert(task->c_priority, task);
  // A task that is not drawable gets key 0 and still enters the draw index; draw passes over it.
  const int layer = Impl::layerKey(*task);
  impl.drawIndex.insert(layer, task);
  // The drawable test must come before the cast. c_overlapF is read only here, so setting it later
  // does not add the task to the overlap pass.
  if (task->isDrawable() && static_cast<const ITaskDrawable&>(*task).c_overlapF) impl.overlapIndex.insert(layer, task);
}

void TaskContainer::insertOutsideWallFree(const std::shared_ptr<ITask>& task) {
  Impl& impl = *impl_;
  impl.updateIndex.insert(task->c_priority, task);
  const int layer = Impl::layerKey(*task);
  impl.drawIndex.insert(layer, task);
  if (task->isDrawable() && static_cast<const ITaskDrawable&>(*task).c_overlapF) impl.overlapIndex.insert(layer, task);
}

void TaskContainer::insertOverlapOnly(const std::shared_ptr<ITask>& task) {
  // Since update and killAll walk the update index, neither reaches a task entered only here, and
  // its later layer changes are not noted.
  impl_->overlapIndex.insert(Impl::layerKey(*task), task);
}

void TaskContainer::update(ICtx& ctx, bool itemsOnly) {
  Impl& impl = *impl_;
  if (impl.updateIndex.empty()) return;
  impl.walk(TaskIndexId::Update, std::nullopt, [&](ITask* task) {
    if (task->isDead() || (itemsOnly && !task->isItem())) return false;
    // The update index owns the task through its update: removal waits for the walk.
    int oldPriority = 0;
    int oldLayer = 0;
    // Zero means there is no old key to compare. While c_status is 0 before the update, both stay
    // 0, and key changes made by that update are not noted.
    if (task->c_status != 0) {
      oldPriority = task->c_priority;
      oldLayer = task->drawLayer();
    }
    task->update(ctx);
    // The task keeps its old place until the walk ends. Moved at once from 22 to 10, it would be
    // met a second time in this same descending walk.
    if (oldPriority != 0 && task->c_priority != 0 && task->c_priority != oldPriority) {
      impl.priorityMoves.push_back({oldPriority, task->self().lock()});
    }
    // The key can only have changed with c_layer: the screen test runs again only then.
    if (oldLayer != 0 && static_cast<const ITaskDrawable*>(task)->c_layer != oldLayer) {
      const int newLayer = task->drawLayer();
      // A task whose drawLayer is now 0 keeps its old place. Only the draw index is re-keyed from
      // these notes; an overlap entry stays under the layer it entered with.
      if (newLayer != 0 && newLayer != oldLayer) impl.layerMoves.push_back({oldLayer, task->self().lock()});
    }
    return false;
  });
}

void TaskContainer::draw(ICtxDraw& ctx, const DrawRule& rule) {
  impl_->walk(TaskIndexId::Draw, std::nullopt, [&](ITask* task) {
    if (task->isDead() || !task->isDrawable()) return false;
    auto* drawable = static_cast<ITaskDrawable*>(task);
    // The rule is asked about the current c_layer, which can differ from the key the task is filed
    // under.
    if (DrawRule::isLayerDrawn(drawable->c_layer, rule)) drawable->draw(ctx);
    return false;
  });
}

void TaskContainer::drawOverlap(ICtxDraw& ctx) {
  impl_->walk(TaskIndexId::Overlap, std::nullopt, [&](ITask* task) {
    if (!task->isDead() && task->isDrawable()) static_cast<ITaskDrawable*>(task)->drawOverlap(ctx);
    return false;
  });
}

void TaskContainer::eraseDead(TaskIndexId index) { impl_->requestErase(index); }

void TaskContainer::sweep() {
  for (TaskIndexId index : {TaskIndexId::Update, TaskIndexId::WallFree, TaskIndexId::Draw, TaskIndexId::Overlap}) {
    eraseDead(index);
  }
}

void TaskContainer::killAll(ICtx& ctx, KillFilter filter) {
  impl_->walk(TaskIndexId::Update, std::nullopt, [&](ITask* task) {
    // kill takes no entry out of the indexes; that needs a sweep afterwards.
    if (!task->isDead() && Accepts(filter, *task)) task->kill(ctx);
    return false;
  });
}

GaugeCover TaskContainer::scanGaugeObstacles(bool withBoss, int scrollX, int scrollY) {
  GaugeCover cover;
  // Widened before negating, because the lowest int has no positive counterpart.
  const std::int64_t dx = -std::int64_t{scrollX};
  const std::int64_t dy = -std::int64_t{scrollY};
  impl_->walk(TaskIndexId::Draw, std::nullopt, [&](ITask* task) {
    if (task->isDead() || !task->isGaugeObstacle() || !task->isDrawable()) return false;
    const Square box = static_cast<ITaskDrawable*>(task)->boxRect();
    if (!cover.life && Covers(box, kLifeGaugeArea, dx, dy)) cover.life = true;
    if (!cover.weapon && Covers(box, kWeaponGaugeArea, dx, dy)) cover.weapon = true;
    if (withBoss && !cover.boss && Covers(box, kBossGaugeArea, dx, dy)) cover.boss = true;
    // Stops as soon as every gauge asked for is covered. The answer is gathered in cover, so the
    // walk's own result is not used.
    return cover.life && cover.weapon && (!withBoss || cover.boss);
  });
  return cover;
}

ITask* TaskContainer::find(TaskIndexId index, std::optional<int> key, TaskPredicate predicate, const ITask* except) {
  // The exception is compared by address, so null excludes nothing. The predicate comes last and
  // sees only live tasks.
  return impl_->walk(index, key, [&](ITask* task) { return task != except && !task->isDead() && predicate(*task); });
}

ITask* TaskContainer::findHit(TaskIndexId index, int key, const Square& rect, TaskPredicate predicate,
                              const ITask* except) {
  // The rectangle is tested before the predicate, so the predicate can rely on an overlap. A task
  // that is neither an NPC nor drawable is never a hit.
  return impl_->walk(index, key, [&](ITask* task) {
    if (task == except || task->isDead()) return false;
    // Most candidates are shots: their hit box inline, without a second
    // virtual call.
    if (task->isNPC()) return HitBoxMeets(*static_cast<const ITaskNPC*>(task), rect) && predicate(*task);
    if (task->isDrawable()) return Overlaps(static_cast<const ITaskDrawable*>(task)->hitRect(), rect) && predicate(*task);
    return false;
  });
}

void TaskContainer::forEach(TaskIndexId index, std::optional<int> key, TaskAction action) {
  impl_->walk(index, key, [&](ITask* task) {
    if (!task->isDead()) action(*task);
    // The action cannot end the walk early.
    return false;
  });
}

int TaskContainer::count(TaskIndexId index, int key) {
  int live = 0;
  impl_->walk(index, key, [&](ITask* task) {
    if (!task->isDead()) ++live;
    return false;
  });
  return live;
}

// The set's insert reports whether the cell was new: marking cell 5 twice gives true, then false,
// and true again once it is released.
bool TaskContainer::markEnemyCell(int cellId) { return impl_->spawnedEnemyCells.insert(cellId).second; }
bool TaskContainer::releaseEnemyCell(int cellId) { return impl_->spawnedEnemyCells.erase(cellId) > 0; }
bool TaskContainer::markItemCell(int cellId) { return impl_->spawnedItemCells.insert(cellId).second; }
bool TaskContainer::releaseItemCell(int cellId) { return impl_->spawnedItemCells.erase(cellId) > 0; }

bool TaskContainer::isEnemyCellSpawned(int cellId) const { return impl_->spawnedEnemyCells.count(cellId) > 0; }
bool TaskContainer::isItemCellSpawned(int cellId) const { return impl_->spawnedItemCells.count(cellId) > 0; }

}  // namespace YMB
