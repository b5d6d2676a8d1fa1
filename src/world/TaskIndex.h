#pragma once
// One ordered index of the task container: tasks by an int key, walked in key
// order (the Compare of the index) and, among equal keys, in insertion order.
// Each key keeps its tasks in one vector, so a walk reads them in a row.
// The buckets of the small keys (the draw layers, most priorities) are also
// found by a table: the shots search their layers thousands of times a frame.
//
// A walk stays valid when tasks are inserted during it: a new entry goes after
// the entries of its key, and the walk reaches it when its place lies ahead.
// Removal (sweep, re-keying) must not run during a walk; the container defers
// it (see TaskContainer).

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "world/ITask.h"

namespace YMB {

template <typename Compare>
class TaskIndex {
 public:
  using Bucket = std::vector<std::shared_ptr<ITask>>;

  TaskIndex() = default;
  // The table points into this index's own buckets.
  TaskIndex(const TaskIndex&) = delete;
  TaskIndex& operator=(const TaskIndex&) = delete;

  void insert(int key, std::shared_ptr<ITask> task) {
    Bucket& bucket = buckets_[key];
    if (isTabled(key)) table_[key] = &bucket;
    bucket.push_back(std::move(task));
    ++size_;
  }

  // Calls visit(task) for every entry in order until it returns true; the
  // task that stopped the walk, or null.
  template <typename Visit>
  ITask* walk(Visit&& visit) {
    for (auto it = buckets_.begin(); it != buckets_.end(); ++it) {
      if (ITask* found = walkBucket(it->second, visit)) return found;
    }
    return nullptr;
  }

  // The same over the entries of one key.
  template <typename Visit>
  ITask* walkKey(int key, Visit&& visit) {
    Bucket* bucket = find(key);
    return bucket == nullptr ? nullptr : walkBucket(*bucket, visit);
  }

  // Removes the entry of the key that holds the task; its owner, or null.
  std::shared_ptr<ITask> take(int key, const ITask* task) {
    auto it = buckets_.find(key);
    if (it == buckets_.end()) return nullptr;
    Bucket& bucket = it->second;
    auto entry = std::find_if(bucket.begin(), bucket.end(), [task](const auto& held) { return held.get() == task; });
    if (entry == bucket.end()) return nullptr;
    std::shared_ptr<ITask> owner = std::move(*entry);
    bucket.erase(entry);
    --size_;
    if (bucket.empty()) eraseBucket(it);
    return owner;
  }

  void eraseDead() {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      Bucket& bucket = it->second;
      const std::size_t before = bucket.size();
      std::erase_if(bucket, [](const auto& task) { return task->isDead(); });
      size_ -= before - bucket.size();
      it = bucket.empty() ? eraseBucket(it) : std::next(it);
    }
  }

  bool empty() const { return size_ == 0; }

 private:
  using Buckets = std::map<int, Bucket, Compare>;
  static constexpr int kTabledKeys = 128;

  static bool isTabled(int key) { return key >= 0 && key < kTabledKeys; }

  Bucket* find(int key) {
    if (isTabled(key)) return table_[key];
    auto it = buckets_.find(key);
    return it == buckets_.end() ? nullptr : &it->second;
  }

  typename Buckets::iterator eraseBucket(typename Buckets::iterator it) {
    if (isTabled(it->first)) table_[it->first] = nullptr;
    return buckets_.erase(it);
  }

  template <typename Visit>
  static ITask* walkBucket(Bucket& bucket, Visit& visit) {
    // By position and re-reading the size: an insertion may grow the bucket.
    for (std::size_t i = 0; i < bucket.size(); ++i) {
      ITask* task = bucket[i].get();
      if (visit(task)) return task;
    }
    return nullptr;
  }

  Buckets buckets_;
  // The bucket of each small key, null while the key has none.
  std::array<Bucket*, kTabledKeys> table_{};
  std::size_t size_ = 0;
};

using DescendingTaskIndex = TaskIndex<std::greater<int>>;
using AscendingTaskIndex = TaskIndex<std::less<int>>;

}  // namespace YMB
