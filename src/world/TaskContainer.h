#pragma once
// The store of every live task of one stage world. It keeps each task in up
// to four ordered indexes at once:
//   update index     by c_priority, highest first: the update pass;
//   wall-free index  by c_priority, highest first: tasks that are not moving walls;
//   draw index       by c_layer, lowest first: the first draw pass;
//   overlap index    by c_layer, highest first: tasks whose c_overlapF was set
//                    when they entered: the second draw pass.
// Keys are read when a task enters (after its onAttach); equal keys keep
// insertion order. It also remembers which map cells produced an enemy or an
// item.
//
// No entry is removed while a walk of the container runs (update pass, draw
// passes, kill-all, queries): a sweep or re-keying asked for meanwhile waits
// for the end of the outermost walk. Tasks inserted during a walk keep it valid.

#include <memory>
#include <optional>

#include "world/ICtx.h"

namespace YMB {

class ITask;

enum class TaskIndexId { Update, WallFree, Draw, Overlap };

// Which tasks a kill-all removes.
enum class KillFilter { All, OnRestart, OnWarp, OnScroll, OnBossDefeat, ByShotClear };

// What the first draw pass shows of the layers below 33.
struct DrawRule {
  // The stage fades or asks for every layer: all are drawn.
  bool drawAllLayers = false;
  // Otherwise only the background layers and their effects (1-4, 16, 17 and
  // 31) are drawn, and those only when this is set (not READY, or READY with
  // its mode counter started).
  bool frontLayersShown = true;

  static bool isLayerDrawn(int layer, const DrawRule& rule);
};

// Which gauges a task covers on screen.
struct GaugeCover {
  bool life = false;
  bool weapon = false;
  bool boss = false;
};

class TaskContainer {
 public:
  class Impl;

  TaskContainer();
  ~TaskContainer();
  TaskContainer(const TaskContainer&) = delete;
  TaskContainer& operator=(const TaskContainer&) = delete;

  // Puts an attached task (its self reference set) into its indexes under its
  // current keys.
  void insert(const std::shared_ptr<ITask>& task);
  // Only into the overlap index (a figure that is drawn but never updated).
  void insertOverlapOnly(const std::shared_ptr<ITask>& task);
  // As insert, but never into the wall-free index (a figure no wall test walks).
  void insertOutsideWallFree(const std::shared_ptr<ITask>& task);

  // The update pass: every live task by descending priority, only items
  // while itemsOnly; then the re-keying of changed priorities and layers.
  void update(ICtx& ctx, bool itemsOnly);
  void draw(ICtxDraw& ctx, const DrawRule& rule);
  void drawOverlap(ICtxDraw& ctx);

  // Removes the dead tasks from one index (deferred while a walk runs).
  void eraseDead(TaskIndexId index);
  // All four, in the order update, wall-free, draw, overlap.
  void sweep();
  // kill for every task of the update index the filter accepts, in update order.
  void killAll(ICtx& ctx, KillFilter filter);

  // The gauges covered by a live gauge obstacle's box, for the given scroll;
  // the boss gauge only when asked for.
  GaugeCover scanGaugeObstacles(bool withBoss, int scrollX, int scrollY);

  // Live tasks only; a key limits the walk to that priority or layer; the
  // excepted task (the asker) is passed over without asking the predicate.
  ITask* find(TaskIndexId index, std::optional<int> key, TaskPredicate predicate, const ITask* except = nullptr);
  // As find over one key, asking the predicate only of drawable tasks whose
  // hit rectangle overlaps `rect`.
  ITask* findHit(TaskIndexId index, int key, const Square& rect, TaskPredicate predicate, const ITask* except);
  void forEach(TaskIndexId index, std::optional<int> key, TaskAction action);
  int count(TaskIndexId index, int key);

  // True when the cell was not marked yet.
  bool markEnemyCell(int cellId);
  // True when the cell was marked.
  bool releaseEnemyCell(int cellId);
  bool markItemCell(int cellId);
  bool isEnemyCellSpawned(int cellId) const;
  bool isItemCellSpawned(int cellId) const;
  bool releaseItemCell(int cellId);

 private:
  // The tests' look into the indexes (which holds a task, entries dead ones
  // included): tests/support/TaskContainerProbe.h.
  friend struct TaskContainerProbe;

  std::shared_ptr<Impl> impl_;
};

}  // namespace YMB
