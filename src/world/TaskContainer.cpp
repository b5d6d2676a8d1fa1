#include "world/TaskContainer.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "player/ITaskNPC.h"
#include "world/GameConstants.h"
#include "world/ICtxDraw.h"
#include "world/ITask.h"
#include "world/TaskIndex.h"

namespace YMB {

namespace {

// Overlaps(npc.hitRect(), rect), the horizontal edges first: most candidates
// of a hit search lie beside the searcher, and their vertical edges are then
// never worked out.
bool HitBoxMeets(const ITaskNPC& npc, const Square& rect) {
  using Wide = std::int64_t;
  if (Wide{npc.hitRight()} - 1 < rect.x1 || Wide{rect.x2} - 1 < npc.hitLeft()) return false;
  return !(Wide{npc.hitBottom()} - 1 < rect.y1 || Wide{rect.y2} - 1 < npc.hitTop());
}

// A key change noted during the update pass: the key the task was indexed
// under, and the task (held, so that it cannot be swept and replaced at the
// same address before the re-keying).
struct KeyMove {
  int oldKey;
  std::shared_ptr<ITask> task;
};

int LayerKey(const ITask& task) {
  return task.isDrawable() ? static_cast<const ITaskDrawable&>(task).c_layer : 0;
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

class TaskContainer::Impl {
 public:
  DescendingTaskIndex updateIndex;
  DescendingTaskIndex wallFreeIndex;
  AscendingTaskIndex drawIndex;
  DescendingTaskIndex overlapIndex;
  std::set<int> spawnedEnemyCells;
  std::set<int> spawnedItemCells;

  // Open walks; removal waits until the outermost ends.
  int walkDepth = 0;
  bool sweepPending[4] = {false, false, false, false};
  std::vector<KeyMove> priorityMoves;
  std::vector<KeyMove> layerMoves;

  class Walk {
   public:
    explicit Walk(Impl& impl) : impl_(impl) { ++impl_.walkDepth; }
    ~Walk() {
      if (--impl_.walkDepth == 0) impl_.runDeferred();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    Impl& impl_;
  };

  template <typename Visit>
  ITask* walk(TaskIndexId id, std::optional<int> key, Visit&& visit) {
    Walk open(*this);
    auto over = [&](auto& index) { return key ? index.walkKey(*key, visit) : index.walk(visit); };
    switch (id) {
      case TaskIndexId::Update:
        return over(updateIndex);
      case TaskIndexId::WallFree:
        return over(wallFreeIndex);
      case TaskIndexId::Draw:
        return over(drawIndex);
      case TaskIndexId::Overlap:
        return over(overlapIndex);
    }
    return nullptr;
  }

  void eraseDeadNow(TaskIndexId id) {
    switch (id) {
      case TaskIndexId::Update:
        updateIndex.eraseDead();
        break;
      case TaskIndexId::WallFree:
        wallFreeIndex.eraseDead();
        break;
      case TaskIndexId::Draw:
        drawIndex.eraseDead();
        break;
      case TaskIndexId::Overlap:
        overlapIndex.eraseDead();
        break;
    }
  }

  void requestErase(TaskIndexId id) {
    if (walkDepth > 0) {
      sweepPending[static_cast<int>(id)] = true;
      return;
    }
    eraseDeadNow(id);
  }

  void runDeferred() {
    for (int i = 0; i < 4; ++i) {
      if (!sweepPending[i]) continue;
      sweepPending[i] = false;
      eraseDeadNow(static_cast<TaskIndexId>(i));
    }
    if (!priorityMoves.empty()) rekeyPriorities(std::exchange(priorityMoves, {}));
    if (!layerMoves.empty()) rekeyLayers(std::exchange(layerMoves, {}));
  }

  // Every noted task leaves its old place first; then all go in again under
  // their new keys, in the order noted. A task not found under its old key (it
  // was swept, or was never in that index) is left alone.
  void rekeyPriorities(std::vector<KeyMove> moves) {
    std::vector<std::shared_ptr<ITask>> kept;
    for (const KeyMove& move : moves) {
      if (auto owner = updateIndex.take(move.oldKey, move.task.get())) kept.push_back(std::move(owner));
    }
    for (auto& task : kept) {
      const int key = task->c_priority;
      updateIndex.insert(key, std::move(task));
    }
    kept.clear();
    for (const KeyMove& move : moves) {
      if (auto owner = wallFreeIndex.take(move.oldKey, move.task.get())) kept.push_back(std::move(owner));
    }
    // A task that became a moving wall leaves the index; one that stopped
    // being one does not join it.
    for (auto& task : kept) {
      const int key = task->c_priority;
      if (task->isNotMoveWall()) wallFreeIndex.insert(key, std::move(task));
    }
  }

  // The new key is c_layer itself, though the change was seen through drawLayer.
  void rekeyLayers(std::vector<KeyMove> moves) {
    std::vector<std::shared_ptr<ITask>> kept;
    for (const KeyMove& move : moves) {
      if (auto owner = drawIndex.take(move.oldKey, move.task.get())) kept.push_back(std::move(owner));
    }
    for (auto& task : kept) {
      const int key = LayerKey(*task);
      drawIndex.insert(key, std::move(task));
    }
  }
};

TaskContainer::TaskContainer() : impl_(std::make_shared<Impl>()) {}
TaskContainer::~TaskContainer() = default;

void TaskContainer::insert(const std::shared_ptr<ITask>& task) {
  Impl& impl = *impl_;
  impl.updateIndex.insert(task->c_priority, task);
  if (task->isNotMoveWall()) impl.wallFreeIndex.insert(task->c_priority, task);
  const int layer = LayerKey(*task);
  impl.drawIndex.insert(layer, task);
  if (task->isDrawable() && static_cast<const ITaskDrawable&>(*task).c_overlapF) impl.overlapIndex.insert(layer, task);
}

void TaskContainer::insertOutsideWallFree(const std::shared_ptr<ITask>& task) {
  Impl& impl = *impl_;
  impl.updateIndex.insert(task->c_priority, task);
  const int layer = LayerKey(*task);
  impl.drawIndex.insert(layer, task);
  if (task->isDrawable() && static_cast<const ITaskDrawable&>(*task).c_overlapF) impl.overlapIndex.insert(layer, task);
}

void TaskContainer::insertOverlapOnly(const std::shared_ptr<ITask>& task) {
  impl_->overlapIndex.insert(LayerKey(*task), task);
}

void TaskContainer::update(ICtx& ctx, bool itemsOnly) {
  Impl& impl = *impl_;
  if (impl.updateIndex.empty()) return;
  impl.walk(TaskIndexId::Update, std::nullopt, [&](ITask* task) {
    if (task->isDead() || (itemsOnly && !task->isItem())) return false;
    // The update index owns the task through its update: removal waits for the walk.
    int oldPriority = 0;
    int oldLayer = 0;
    if (task->c_status != 0) {
      oldPriority = task->c_priority;
      oldLayer = task->drawLayer();
    }
    task->update(ctx);
    if (oldPriority != 0 && task->c_priority != 0 && task->c_priority != oldPriority) {
      impl.priorityMoves.push_back({oldPriority, task->self().lock()});
    }
    // The key can only have changed with c_layer: the screen test runs again only then.
    if (oldLayer != 0 && static_cast<const ITaskDrawable*>(task)->c_layer != oldLayer) {
      const int newLayer = task->drawLayer();
      if (newLayer != 0 && newLayer != oldLayer) impl.layerMoves.push_back({oldLayer, task->self().lock()});
    }
    return false;
  });
}

void TaskContainer::draw(ICtxDraw& ctx, const DrawRule& rule) {
  impl_->walk(TaskIndexId::Draw, std::nullopt, [&](ITask* task) {
    if (task->isDead() || !task->isDrawable()) return false;
    auto* drawable = static_cast<ITaskDrawable*>(task);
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
    if (!task->isDead() && Accepts(filter, *task)) task->kill(ctx);
    return false;
  });
}

GaugeCover TaskContainer::scanGaugeObstacles(bool withBoss, int scrollX, int scrollY) {
  GaugeCover cover;
  const std::int64_t dx = -std::int64_t{scrollX};
  const std::int64_t dy = -std::int64_t{scrollY};
  impl_->walk(TaskIndexId::Draw, std::nullopt, [&](ITask* task) {
    if (task->isDead() || !task->isGaugeObstacle() || !task->isDrawable()) return false;
    const Square box = static_cast<ITaskDrawable*>(task)->boxRect();
    if (!cover.life && Covers(box, kLifeGaugeArea, dx, dy)) cover.life = true;
    if (!cover.weapon && Covers(box, kWeaponGaugeArea, dx, dy)) cover.weapon = true;
    if (withBoss && !cover.boss && Covers(box, kBossGaugeArea, dx, dy)) cover.boss = true;
    return cover.life && cover.weapon && (!withBoss || cover.boss);
  });
  return cover;
}

ITask* TaskContainer::find(TaskIndexId index, std::optional<int> key, TaskPredicate predicate, const ITask* except) {
  return impl_->walk(index, key, [&](ITask* task) { return task != except && !task->isDead() && predicate(*task); });
}

ITask* TaskContainer::findHit(TaskIndexId index, int key, const Square& rect, TaskPredicate predicate,
                              const ITask* except) {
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
    return false;
  });
}

void TaskContainer::forEachUnswept(TaskIndexId index, TaskAction action) {
  impl_->walk(index, std::nullopt, [&](ITask* task) {
    action(*task);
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

std::size_t TaskContainer::size(TaskIndexId index) const {
  switch (index) {
    case TaskIndexId::Update:
      return impl_->updateIndex.size();
    case TaskIndexId::WallFree:
      return impl_->wallFreeIndex.size();
    case TaskIndexId::Draw:
      return impl_->drawIndex.size();
    case TaskIndexId::Overlap:
      return impl_->overlapIndex.size();
  }
  return 0;
}

bool TaskContainer::holds(TaskIndexId index, int key, const ITask* task) const {
  switch (index) {
    case TaskIndexId::Update:
      return impl_->updateIndex.holds(key, task);
    case TaskIndexId::WallFree:
      return impl_->wallFreeIndex.holds(key, task);
    case TaskIndexId::Draw:
      return impl_->drawIndex.holds(key, task);
    case TaskIndexId::Overlap:
      return impl_->overlapIndex.holds(key, task);
  }
  return false;
}

bool TaskContainer::markEnemyCell(int cellId) { return impl_->spawnedEnemyCells.insert(cellId).second; }
bool TaskContainer::releaseEnemyCell(int cellId) { return impl_->spawnedEnemyCells.erase(cellId) > 0; }
bool TaskContainer::markItemCell(int cellId) { return impl_->spawnedItemCells.insert(cellId).second; }
bool TaskContainer::releaseItemCell(int cellId) { return impl_->spawnedItemCells.erase(cellId) > 0; }

bool TaskContainer::isEnemyCellSpawned(int cellId) const { return impl_->spawnedEnemyCells.count(cellId) > 0; }
bool TaskContainer::isItemCellSpawned(int cellId) const { return impl_->spawnedItemCells.count(cellId) > 0; }

}  // namespace YMB
