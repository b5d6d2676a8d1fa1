#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "CoreFixture.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/PlatformLibs.h"
#include "script/runtime/PoolAllocator.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/values/Array.h"

namespace moss::test {
namespace {

int destroyed = 0;
int finalized = 0;
AnyRef revived;

// An object that may hold another and counts its destruction.
struct Tracked : Base {
  AnyRef other;
  bool revive = false;
  ~Tracked() override { ++destroyed; }
  void finalize() override {
    ++finalized;
    if (revive) revived = Any(this);
  }
  void visit_members(int delta) override {
    Base::visit_members(delta);
    other.visit(delta);
  }
};

// A node of a random graph: any number of counted edges, and a record of
// whether it still exists.
std::vector<bool> node_exists;
struct Node : Base {
  explicit Node(int id) : id(id) { node_exists[static_cast<std::size_t>(id)] = true; }
  ~Node() override { node_exists[static_cast<std::size_t>(id)] = false; }
  void visit_members(int delta) override {
    Base::visit_members(delta);
    for (const AnyRef& target : out) target.visit(delta);
  }
  int id;
  std::vector<AnyRef> out;
};

// Holds one value uncounted, the way an interpreter register does, and
// counts it only for the length of each collection.
struct RegisterLike : CollectionListener {
  Any held;
  void before_collect() override { held.visit(1); }
  void after_collect() override { held.visit(-1); }
};

class CollectorTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    destroyed = finalized = 0;
  }
  void TearDown() override {
    revived = null_value();
    CoreTest::TearDown();
  }
  static AnyRef tracked() { return AnyRef::adopt(new_object<Tracked>(), class_of_type<Tracked>()); }
  static Tracked* as_tracked(const Any& v) { return static_cast<Tracked*>(v.base()); }
  // Two objects that hold each other and nothing else holds: garbage for a
  // cycle pass that tries them.
  static void drop_cycle() {
    AnyRef c = tracked(), d = tracked();
    as_tracked(c)->other = d;
    as_tracked(d)->other = c;
  }
  ObjectRegistry& registry() { return environment()->registry; }
  // Registers kept objects until an automatic collection is due; answers
  // how many it took.
  int registrations_until_due(std::vector<AnyRef>& kept) {
    int made = 0;
    while (!registry().collection_due() && made < (1 << 20)) {
      kept.push_back(tracked());
      ++made;
    }
    return made;
  }
};

TEST_F(CollectorTest, ReleasingTheLastHandleFreesOnlyAtTheNextPass) {
  AnyRef a = tracked();
  RefCountingBase* object = a.object();
  a = null_value();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->ref_count(), 0u);
  gc();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(CollectorTest, OldDeadObjectsWaitForTheirWindowOrTheWholeTablePass) {
  AnyRef old = tracked();
  std::vector<AnyRef> younger;
  for (int i = 0; i < 3 * ObjectRegistry::kWindow; ++i) younger.push_back(make_array());
  old = null_value();
  // Find a state where the old object lies in neither window.
  int passes = 0;
  while (destroyed == 0 && passes < 64) {
    gc();
    ++passes;
  }
  EXPECT_EQ(destroyed, 1);  // the cursor window reaches it eventually
  EXPECT_GT(passes, 0);

  AnyRef second = tracked();
  for (int i = 0; i < 3 * ObjectRegistry::kWindow; ++i) younger.push_back(make_array());
  second = null_value();
  registry().whole_table_pass();
  EXPECT_EQ(destroyed, 2);
}

TEST_F(CollectorTest, CyclesSurviveIncrementalPassesAndDieInAFullCollection) {
  AnyRef a = tracked(), b = tracked();
  as_tracked(a)->other = b;
  as_tracked(b)->other = a;
  a = b = null_value();
  for (int i = 0; i < 8; ++i) gc();
  registry().whole_table_pass();
  EXPECT_EQ(destroyed, 0);
  full_gc();
  EXPECT_EQ(destroyed, 2);
}

TEST_F(CollectorTest, ObjectsReachableFromOutsideSurviveTheFullCollection) {
  AnyRef root = tracked();
  AnyRef child = tracked();
  as_tracked(root)->other = child;
  as_tracked(child)->other = root;
  child = null_value();
  full_gc();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(as_tracked(as_tracked(root)->other)->other.object(), root.object());
  EXPECT_EQ(root.object()->ref_count(), 2u);  // counts restored after the trial
}

TEST_F(CollectorTest, FinalizableObjectsWaitForTheFullCollection) {
  AnyRef fiber_like = tracked();
  fiber_like.object()->set_finalize_mark(true);
  fiber_like = null_value();
  gc();
  registry().whole_table_pass();
  EXPECT_EQ(destroyed, 0);
  full_gc();
  EXPECT_EQ(finalized, 1);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(CollectorTest, AFinalizerMayReviveItsObject) {
  AnyRef phoenix = tracked();
  phoenix.object()->set_finalize_mark(true);
  as_tracked(phoenix)->revive = true;
  phoenix = null_value();
  full_gc();
  EXPECT_EQ(finalized, 1);
  EXPECT_EQ(destroyed, 0);
  ASSERT_TRUE(revived.is_object());
  revived.object()->set_finalize_mark(false);
  revived = null_value();
  full_gc();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(CollectorTest, DisabledCollectionsDoNothingUntilEnabled) {
  disable_gc();
  AnyRef a = tracked(), b = tracked();
  as_tracked(a)->other = b;
  as_tracked(b)->other = a;
  a = b = null_value();
  AnyRef dead = tracked();
  dead = null_value();
  gc();
  full_gc();
  EXPECT_EQ(destroyed, 0);
  enable_gc();
  full_gc();
  EXPECT_EQ(destroyed, 3);
}

TEST_F(CollectorTest, UnreferencedObjectsAreFreedInOneBatchWithWhatOnlyTheyHeld) {
  AnyRef head = tracked();
  AnyRef kept = tracked();
  Tracked* tail = as_tracked(head);
  for (int i = 0; i < 999; ++i) {
    tail->other = tracked();
    tail = as_tracked(tail->other);
  }
  tail->other = kept;
  AnyRef revived = tracked();
  RefCountingBase* revived_object = revived.object();
  revived = null_value();
  revived = Any(revived_object);  // back from zero before the batch
  head = null_value();
  EXPECT_EQ(destroyed, 0);
  registry().free_unreferenced();
  EXPECT_EQ(destroyed, 1000);
  EXPECT_EQ(kept.object()->ref_count(), 1u);
  EXPECT_EQ(revived.object()->ref_count(), 1u);
  revived = kept = null_value();
  registry().free_unreferenced();
  EXPECT_EQ(destroyed, 1002);
}

TEST_F(CollectorTest, OldGarbageIsFreedByAllocationsAloneOnceABatchIsDue) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build, so no batch ever waits";
#endif
  const int baseline = registry().object_count();
  AnyRef chain = make_array();
  for (int i = 0; i < 5000; ++i) {
    AnyRef link = make_array();
    as_array(link)->push_back(chain);
    chain = link;
  }
  chain = null_value();
  int made = 0;
  while (!registry().collection_due()) {
    AnyRef temporary = make_array();
    ASSERT_LT(++made, 1 << 20);
  }
  AnyRef next = make_array();
  EXPECT_FALSE(registry().collection_due());
  EXPECT_LE(registry().object_count(), baseline + 1);
}

TEST_F(CollectorTest, ObjectsReleasedWhileDisabledWaitForTheSweepingPasses) {
  disable_gc();
  AnyRef a = tracked();
  a = null_value();
  enable_gc();
  registry().free_unreferenced();
  EXPECT_EQ(destroyed, 0);
  registry().whole_table_pass();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(CollectorTest, ObjectsReleasedWhileDisabledAtTheEndOfTheTableAreSweptOnce) {
  // Dead entries last in the table: each hole is the last entry itself.
  for (int round = 0; round < 2; ++round) {
    disable_gc();
    std::vector<AnyRef> objects;
    for (int i = 0; i < 4; ++i) objects.push_back(tracked());
    objects.clear();
    enable_gc();
    if (round == 0) {
      registry().whole_table_pass();
    } else {
      registry().incremental_pass();
    }
    EXPECT_EQ(destroyed, 4 * (round + 1));
  }
}

TEST_F(CollectorTest, CyclePassFreesCyclesButLeavesFinalizableOnesAlone) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation runs a full collection in the stress build, so the cycle is no longer new";
#endif
  AnyRef a = tracked(), b = tracked();
  as_tracked(a)->other = b;
  as_tracked(b)->other = a;
  // A finalizable object in a cycle with a plain one: both wait for full_gc.
  AnyRef fiber_like = tracked(), partner = tracked();
  fiber_like.object()->set_finalize_mark(true);
  as_tracked(fiber_like)->other = partner;
  as_tracked(partner)->other = fiber_like;
  AnyRef alive = tracked();
  as_tracked(alive)->other = alive;
  a = b = fiber_like = partner = null_value();
  registry().collect_cycles();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(finalized, 0);
  EXPECT_EQ(alive.object()->ref_count(), 2u);
  full_gc();
  EXPECT_EQ(finalized, 1);
  EXPECT_EQ(destroyed, 4);
}

TEST_F(CollectorTest, CyclePassTriesSurvivorsAgainForAFewPasses) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build, so no cycle waits";
#endif
  // A cycle dropped after k passes found it alive: the next pass frees it
  // while it has tries left; once it counts as old, only the whole table's.
  for (int survived = 1; survived <= ObjectRegistry::kSurvivorTries + 1; ++survived) {
    SCOPED_TRACE(survived);
    destroyed = 0;
    AnyRef a = tracked(), b = tracked();
    as_tracked(a)->other = b;
    as_tracked(b)->other = a;
    for (int pass = 0; pass < survived; ++pass) registry().collect_cycles();
    a = b = null_value();
    drop_cycle();
    registry().collect_cycles();
    EXPECT_EQ(destroyed, survived <= ObjectRegistry::kSurvivorTries ? 4 : 2);
    full_gc();
    EXPECT_EQ(destroyed, 4);
  }
}

TEST_F(CollectorTest, FreeingAnOlderObjectMovesNoYoungerOneAmongTheOlder) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build, so no cycle waits";
#endif
  // A hole in an older part is filled from that part's own end; a cycle
  // registered last (the table's last entry) stays young and is tried.
  for (int passes = 1; passes <= ObjectRegistry::kSurvivorTries + 1; ++passes) {
    SCOPED_TRACE(passes);
    destroyed = 0;
    std::vector<AnyRef> older;
    for (int i = 0; i < 8; ++i) older.push_back(tracked());
    for (int pass = 0; pass < passes; ++pass) registry().collect_cycles();
    drop_cycle();
    older[3] = null_value();
    registry().free_unreferenced();
    EXPECT_EQ(destroyed, 1);
    registry().collect_cycles();
    EXPECT_EQ(destroyed, 3);
    for (const AnyRef& kept : older) {
      if (kept.is_object()) {
        EXPECT_EQ(kept.object()->ref_count(), 1u);
      }
    }
    older.clear();
    full_gc();
  }
}

TEST_F(CollectorTest, CyclePassLeavesTheCountsOfOlderObjectsAsTheyWere) {
  // older -> held, both tried already and reachable only through a newer object.
  AnyRef older = tracked(), held = tracked();
  as_tracked(older)->other = held;
  registry().collect_cycles();
  AnyRef newer = tracked();
  as_tracked(newer)->other = older;
  older = held = null_value();
  registry().collect_cycles();
  Tracked* o = as_tracked(as_tracked(newer)->other);
  EXPECT_EQ(o->ref_count(), 1u);
  EXPECT_EQ(o->other.object()->ref_count(), 1u);
  EXPECT_EQ(destroyed, 0);
  newer = null_value();
  full_gc();
  EXPECT_EQ(destroyed, 3);
}

TEST_F(CollectorTest, CyclePassGarbageReleasesWhatItHeldExactlyOnce) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation runs a full collection in the stress build, so the ring is no longer new";
#endif
  // A garbage ring (list <-> member) that also holds an object tried before
  // and a new one held from outside: both lose only the ring's reference.
  AnyRef older = tracked();
  registry().collect_cycles();
  AnyRef kept = tracked();
  AnyRef list = make_array();
  AnyRef member = tracked();
  as_tracked(member)->other = list;
  Array* ring = static_cast<Array*>(list.object());
  ring->push_back(member);
  ring->push_back(older);
  ring->push_back(kept);
  ring->push_back(kept);
  list = member = null_value();
  registry().collect_cycles();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(older.object()->ref_count(), 1u);
  EXPECT_EQ(kept.object()->ref_count(), 1u);
  older = kept = null_value();
  registry().whole_table_pass();
  EXPECT_EQ(destroyed, 3);
}

TEST_F(CollectorTest, CyclePassRevivesLongChainsRegisteredInAnyOrder) {
  // A chain whose head was registered last and a ring registered first to
  // last: each must survive whole, with its counts intact.
  constexpr int kLength = 5000;
  AnyRef head = tracked();
  for (int i = 1; i < kLength; ++i) {
    AnyRef next = tracked();
    as_tracked(next)->other = head;
    head = next;
  }
  AnyRef ring_start = tracked();
  Tracked* last = as_tracked(ring_start);
  for (int i = 1; i < kLength; ++i) {
    AnyRef next = tracked();
    last->other = next;
    last = as_tracked(next);
  }
  last->other = ring_start;
  registry().collect_cycles();
  EXPECT_EQ(destroyed, 0);
  int chain = 0;
  for (Tracked* t = as_tracked(head); t; t = t->other.is_object() ? as_tracked(t->other) : nullptr) {
    EXPECT_EQ(t->ref_count(), 1u);
    ++chain;
  }
  EXPECT_EQ(chain, kLength);
  EXPECT_EQ(ring_start.object()->ref_count(), 2u);
  ring_start = null_value();
  registry().collect_cycles();
  full_gc();
  EXPECT_EQ(destroyed, kLength);
}

TEST_F(CollectorTest, FullCollectionFreesExactlyWhatNoHandleReaches) {
  // Random graphs with chains that run against the table order, so that
  // the search for live objects takes several scans. Exactly the nodes no
  // handle reaches are freed; each survivor counts its handles and its
  // edges from survivors.
  class_of_type<Node>();
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    full_gc();
    const int count = 1 + below(80);
    node_exists.assign(static_cast<std::size_t>(count), false);
    std::vector<AnyRef> nodes;
    std::vector<Node*> raw;
    for (int i = 0; i < count; ++i) {
      nodes.push_back(AnyRef::adopt(new_object<Node>(i), class_of_type<Node>()));
      raw.push_back(static_cast<Node*>(nodes.back().base()));
    }
    std::vector<std::vector<int>> edges(static_cast<std::size_t>(count));
    const auto link = [&](int from, int to) {
      edges[static_cast<std::size_t>(from)].push_back(to);
      raw[static_cast<std::size_t>(from)]->out.push_back(nodes[static_cast<std::size_t>(to)]);
    };
    for (int i = 1; i < count; ++i) {
      if (below(4) != 0) link(i, i - 1);
    }
    for (int k = below(count); k > 0; --k) link(below(count), below(count));
    std::vector<AnyRef> handles;
    std::vector<int> held(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
      if (below(6) != 0) continue;
      handles.push_back(nodes[static_cast<std::size_t>(i)]);
      ++held[static_cast<std::size_t>(i)];
    }
    nodes.clear();
    std::vector<bool> reached(static_cast<std::size_t>(count), false);
    std::vector<int> work;
    for (int i = 0; i < count; ++i) {
      if (held[static_cast<std::size_t>(i)] == 0) continue;
      reached[static_cast<std::size_t>(i)] = true;
      work.push_back(i);
    }
    while (!work.empty()) {
      const int from = work.back();
      work.pop_back();
      for (int to : edges[static_cast<std::size_t>(from)]) {
        if (reached[static_cast<std::size_t>(to)]) continue;
        reached[static_cast<std::size_t>(to)] = true;
        work.push_back(to);
      }
    }
    full_gc();
    std::vector<int> expected_counts = held;
    for (int from = 0; from < count; ++from) {
      if (!reached[static_cast<std::size_t>(from)]) continue;
      for (int to : edges[static_cast<std::size_t>(from)]) ++expected_counts[static_cast<std::size_t>(to)];
    }
    for (int i = 0; i < count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      ASSERT_EQ(node_exists[at], reached[at]) << "node " << i;
      if (reached[at]) {
        EXPECT_EQ(raw[at]->ref_count(), static_cast<std::uint32_t>(expected_counts[at])) << "node " << i;
      }
    }
    handles.clear();
    full_gc();
  }
}

TEST_F(CollectorTest, CyclePassFreesExactlyTheTriedObjectsNothingOutsideReaches) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation runs a full collection in the stress build, so no object stays young";
#endif
  // Random graphs over old objects (not tried), survivors of one pass and
  // new objects, with random handles and finalizable objects. The pass frees
  // the tried objects that no handle, old object or finalizable object
  // reaches, and every survivor's count is its handles and edges from
  // survivors.
  class_of_type<Node>();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    full_gc();
    std::vector<AnyRef> nodes;
    const auto make_nodes = [&](int count) {
      for (int i = 0; i < count; ++i) {
        const int id = static_cast<int>(nodes.size());
        node_exists.resize(nodes.size() + 1);
        nodes.push_back(AnyRef::adopt(new_object<Node>(id), class_of_type<Node>()));
      }
    };
    make_nodes(below(6));
    for (int pass = 0; pass <= ObjectRegistry::kSurvivorTries; ++pass) registry().collect_cycles();
    const int old_count = static_cast<int>(nodes.size());
    make_nodes(below(20));
    registry().collect_cycles();
    make_nodes(1 + below(40));
    const int count = static_cast<int>(nodes.size());
    const auto node = [&nodes](int i) { return static_cast<Node*>(nodes[static_cast<std::size_t>(i)].base()); };
    std::vector<std::vector<int>> edges(static_cast<std::size_t>(count));
    // Mostly short edges, so that clusters form that no root reaches.
    for (int e = count / 2 + below(2 * count); e > 0; --e) {
      const int from = below(count);
      const int to = below(4) == 0 ? below(count) : std::clamp(from + below(9) - 4, 0, count - 1);
      node(from)->out.push_back(nodes[static_cast<std::size_t>(to)]);
      edges[static_cast<std::size_t>(from)].push_back(to);
    }
    std::vector<int> handles(static_cast<std::size_t>(count), 0);
    std::vector<bool> finalizable(static_cast<std::size_t>(count), false);
    const int handle_odds = 4 + below(28);
    for (int i = 0; i < count; ++i) {
      if (below(handle_odds) == 0) handles[static_cast<std::size_t>(i)] = 1 + below(2);
      if (i >= old_count && below(24) == 0) {
        node(i)->set_finalize_mark(true);
        finalizable[static_cast<std::size_t>(i)] = true;
      }
    }
    // The pass first frees what the dropped handles leave without a count,
    // and what that held in turn.
    std::vector<int> incoming(handles);
    for (const std::vector<int>& targets : edges) {
      for (int to : targets) ++incoming[static_cast<std::size_t>(to)];
    }
    std::vector<bool> freed_first(static_cast<std::size_t>(count), false);
    std::vector<int> unreferenced;
    for (int i = 0; i < count; ++i) {
      if (incoming[static_cast<std::size_t>(i)] == 0 && !finalizable[static_cast<std::size_t>(i)]) unreferenced.push_back(i);
    }
    while (!unreferenced.empty()) {
      const int i = unreferenced.back();
      unreferenced.pop_back();
      freed_first[static_cast<std::size_t>(i)] = true;
      for (int to : edges[static_cast<std::size_t>(i)]) {
        if (--incoming[static_cast<std::size_t>(to)] == 0 && !finalizable[static_cast<std::size_t>(to)]) {
          unreferenced.push_back(to);
        }
      }
    }
    // Then the cycle pass keeps what handles, old objects and finalizable
    // objects reach.
    std::vector<int> roots;
    for (int i = 0; i < count; ++i) {
      if (freed_first[static_cast<std::size_t>(i)]) continue;
      if (i < old_count || handles[static_cast<std::size_t>(i)] != 0 || finalizable[static_cast<std::size_t>(i)]) roots.push_back(i);
    }
    std::vector<AnyRef> held;
    for (int i = 0; i < count; ++i) {
      for (int h = 0; h < handles[static_cast<std::size_t>(i)]; ++h) held.push_back(nodes[static_cast<std::size_t>(i)]);
    }
    std::vector<Node*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(node(i));
    std::vector<bool> reached(static_cast<std::size_t>(count), false);
    while (!roots.empty()) {
      const int i = roots.back();
      roots.pop_back();
      if (reached[static_cast<std::size_t>(i)]) continue;
      reached[static_cast<std::size_t>(i)] = true;
      for (int to : edges[static_cast<std::size_t>(i)]) roots.push_back(to);
    }
    nodes.clear();
    registry().collect_cycles();
    std::vector<unsigned> expected_counts(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(node_exists[static_cast<std::size_t>(i)], reached[static_cast<std::size_t>(i)]) << "node " << i;
      if (!reached[static_cast<std::size_t>(i)]) continue;
      expected_counts[static_cast<std::size_t>(i)] += static_cast<unsigned>(handles[static_cast<std::size_t>(i)]);
      for (int to : edges[static_cast<std::size_t>(i)]) ++expected_counts[static_cast<std::size_t>(to)];
    }
    for (int i = 0; i < count; ++i) {
      if (!reached[static_cast<std::size_t>(i)] || !node_exists[static_cast<std::size_t>(i)]) continue;
      EXPECT_EQ(objects[static_cast<std::size_t>(i)]->ref_count(), expected_counts[static_cast<std::size_t>(i)]) << "node " << i;
    }
    held.clear();
    full_gc();
    for (int i = 0; i < count; ++i) EXPECT_FALSE(node_exists[static_cast<std::size_t>(i)]) << "node " << i;
  }
}

TEST_F(CollectorTest, LargeBlocksDriveTheThreshold) {
  PoolAllocator& allocator = environment()->allocator;
  disable_gc();  // keep other objects' memory still while counting
  const std::size_t before = allocator.large_total();
  constexpr std::size_t kLimit = PoolAllocator::kSmallLimit;
  void* small = object_alloc(kLimit);
  EXPECT_EQ(allocator.large_total(), before);
  void* large = object_alloc(kLimit + 1);
  EXPECT_EQ(allocator.large_total(), before + kLimit + 1);
  object_free(large, kLimit + 1);
  object_free(small, kLimit);
  EXPECT_EQ(allocator.large_total(), before);
  EXPECT_EQ(object_alloc(0), nullptr);
  enable_gc();
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build";
#endif

  // Crossing the threshold runs a pass and moves the threshold on.
  AnyRef dead = tracked();
  dead = null_value();
  const std::size_t size = allocator.threshold() - allocator.large_total() + 1;
  void* block = object_alloc(size);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(allocator.threshold(), allocator.large_total() + 20480);
  object_free(block, size);
}

// An allocator as the environment's set-up leaves one: its first automatic
// pass comes once its large blocks hold more than 5120 bytes, the next once
// they grew by more than another 20480. A dead object shows that a pass ran.
TEST_F(CollectorTest, AutomaticPassesComeAfter5120BytesOfLargeBlocksThenEvery20480More) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build";
#endif
  MemoryLib memory;
  PoolAllocator fresh;
  fresh.attach(&memory, &registry());
  struct Step {
    std::size_t size;  // a block above the pooled sizes, kept to the end
    int passes;        // the passes that ran up to it
  };
  const Step steps[] = {
      {5120, 0},   // 5120 in all: not above the threshold
      {600, 1},    // 5720: the first pass; the next one after 5720 + 20480
      {20480, 1},  // 26200: not above
      {600, 2},    // 26800: the second pass
  };
  std::vector<std::pair<void*, std::size_t>> blocks;
  int passes = 0;
  for (const Step& step : steps) {
    AnyRef dead = tracked();
    dead = null_value();
    const int before = destroyed;
    blocks.emplace_back(fresh.allocate(step.size), step.size);
    passes += destroyed - before;
    EXPECT_EQ(passes, step.passes) << "after a block of " << step.size;
    // Whatever the steps left unswept goes before the next step counts.
    registry().whole_table_pass();
  }
  for (const auto& [block, size] : blocks) fresh.free(block, size);
  EXPECT_EQ(fresh.large_total(), 0u);
}

TEST_F(CollectorTest, PoolsHandOutBlocksOfTheirSizeClass) {
  PoolAllocator& allocator = environment()->allocator;
  const int in_use = allocator.blocks_in_use(2);
  void* a = object_alloc(17);
  void* b = object_alloc(24);
  EXPECT_EQ(allocator.blocks_in_use(2), in_use + 2);
  EXPECT_GE(allocator.blocks_total(2), in_use + 2);
  object_free(a, 17);
  object_free(b, 24);
  EXPECT_EQ(allocator.blocks_in_use(2), in_use);
}

// Each pooled size falls in the class of the smallest block that holds it,
// up to the largest pooled size.
TEST_F(CollectorTest, PooledSizesFallInTheirClasses) {
  struct Case {
    std::size_t size;
    int pool;
    std::size_t block;
  };
  const Case cases[] = {{1, 0, 8},       {8, 0, 8},       {9, 1, 16},     {64, 7, 64},
                        {65, 8, 80},     {80, 8, 80},     {81, 9, 96},    {152, 13, 160},
                        {200, 16, 208},  {241, 19, 256},  {256, 19, 256}};
  PoolAllocator& allocator = environment()->allocator;
  disable_gc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(PoolAllocator::pool_index(c.size), c.pool);
    EXPECT_EQ(PoolAllocator::block_size(c.pool), c.block);
    const std::size_t before = allocator.large_total();
    const int in_use = allocator.blocks_in_use(c.pool);
    void* block = object_alloc(c.size);
    EXPECT_EQ(allocator.blocks_in_use(c.pool), in_use + 1);
    // Writing the whole block is allowed (the sanitizer build checks it).
    std::memset(block, 0xA5, c.block);
    object_free(block, c.size);
    EXPECT_EQ(allocator.blocks_in_use(c.pool), in_use);
    EXPECT_GE(allocator.large_total(), before);
  }
  EXPECT_EQ(PoolAllocator::pool_index(PoolAllocator::kSmallLimit), PoolAllocator::kPools - 1);
  // Every size takes the smallest block that holds it.
  for (std::size_t size = 1; size <= PoolAllocator::kSmallLimit; ++size) {
    const int pool = PoolAllocator::pool_index(size);
    EXPECT_GE(PoolAllocator::block_size(pool), size) << size;
    if (pool > 0) {
      EXPECT_LT(PoolAllocator::block_size(pool - 1), size) << size;
    }
  }
  enable_gc();
}

// Value vectors a little larger than the pools' blocks: a freed block of
// such a size is handed out again, still counted as large.
TEST_F(CollectorTest, FreedLargeBlocksOfObjectSizesAreReused) {
  PoolAllocator& allocator = environment()->allocator;
  disable_gc();
  const std::size_t before = allocator.large_total();
  void* first = object_alloc(320);
  object_free(first, 320);
  EXPECT_EQ(allocator.large_total(), before);
  EXPECT_EQ(allocator.reusable_blocks(320), 1);
  void* again = object_alloc(320);
  EXPECT_EQ(again, first);
  EXPECT_EQ(allocator.large_total(), before + 320);
  EXPECT_EQ(allocator.reusable_blocks(320), 0);
  // Only the exact size takes it; sizes past the limit go back at once.
  object_free(again, 320);
  void* other = object_alloc(328);
  EXPECT_NE(other, first);
  void* big = object_alloc(PoolAllocator::kReuseLimit + 8);
  object_free(big, PoolAllocator::kReuseLimit + 8);
  EXPECT_EQ(allocator.reusable_blocks(PoolAllocator::kReuseLimit + 8), 0);
  object_free(other, 328);
  enable_gc();
}

TEST_F(CollectorTest, ImpossibleSizesRaiseInsteadOfCrashing) {
  EXPECT_THROW(object_alloc(std::size_t{1} << 50), AllocationFailure);
}

TEST_F(CollectorTest, ObjectsOnlyARegisterHeldThroughACyclePassAreFreedByTheNextBatch) {
  // Like the root of a tree that a stale register names while the cycle
  // pass runs: alive then, garbage once the register moves on.
  AnyRef listener = AnyRef::adopt(new_object<RegisterLike>(), class_of_type<RegisterLike>());
  RegisterLike* reg = static_cast<RegisterLike*>(listener.base());
  AnyRef a = tracked();
  reg->held = a;
  a = null_value();
  registry().free_unreferenced();
  registry().collect_cycles();
  EXPECT_EQ(destroyed, 0);
  reg->held = null_value();
  registry().free_unreferenced();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(CollectorTest, WhatOnlyARegisterHeldThroughABatchIsFreedByTheNextOnce) {
  // The register names the head of a chain that nothing counts; a batch
  // runs while it does, then the register moves on (or is cleared) before
  // the next one.
  struct Case {
    const char* name;
    int chain;          // objects the head reaches through counted links
    bool keep_next;     // the register moves on to a new unreferenced object
  };
  const Case cases[] = {{"one object, register cleared", 1, false},
                        {"chain, register cleared", 50, false},
                        {"chain, register moves on", 50, true}};
  AnyRef listener = AnyRef::adopt(new_object<RegisterLike>(), class_of_type<RegisterLike>());
  RegisterLike* reg = static_cast<RegisterLike*>(listener.base());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made first: an allocation between the batches may run a full
    // collection (the stress build's), which forgets the list.
    AnyRef next;
    if (c.keep_next) next = tracked();
    destroyed = 0;
    AnyRef head = tracked();
    Tracked* tail = as_tracked(head);
    for (int i = 1; i < c.chain; ++i) {
      tail->other = tracked();
      tail = as_tracked(tail->other);
    }
    reg->held = head;
    head = null_value();
    registry().free_unreferenced();
    EXPECT_EQ(destroyed, 0);
    reg->held = next;
    next = null_value();
    registry().free_unreferenced();
    EXPECT_EQ(destroyed, c.chain);
    reg->held = Any();
    registry().free_unreferenced();
    EXPECT_EQ(destroyed, c.chain + (c.keep_next ? 1 : 0));
  }
}

TEST_F(CollectorTest, TheCyclePassWaitsLongerAfterAPassWhoseObjectsSurvived) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build, so no pass is ever due";
#endif
  // The pass is due once the table has grown by the wait. Tracked's class is
  // registered on its first use in the process (when this case runs first,
  // the first tracked() registers two objects): make it before the pass.
  class_of_type<Tracked>();
  // Once the survivors have had their tries, a pass tries nothing, so it
  // leaves the shortest wait.
  for (int pass = 0; pass < ObjectRegistry::kSurvivorTries + 2; ++pass) registry().collect_cycles();
  std::vector<AnyRef> kept;
  const std::size_t first = registry().cycle_pass_wait();
  EXPECT_EQ(first, ObjectRegistry::kCyclePassMinimum);
  EXPECT_EQ(registrations_until_due(kept), static_cast<int>(first));
  // Every object tried survives: the wait doubles, up to its maximum.
  std::size_t wait = first;
  while (wait < ObjectRegistry::kCyclePassMaximum) {
    registry().run_due_collections();
    EXPECT_EQ(registry().cycle_pass_wait(), 2 * wait);
    wait = registry().cycle_pass_wait();
    EXPECT_EQ(registrations_until_due(kept), static_cast<int>(wait));
  }
  registry().run_due_collections();
  EXPECT_EQ(registry().cycle_pass_wait(), ObjectRegistry::kCyclePassMaximum);
  // A pass that frees most of what it tried goes back to the shortest wait
  // (once the kept objects count as old, the pass tries only the new ones).
  for (int pass = 0; pass < ObjectRegistry::kSurvivorTries; ++pass) registry().collect_cycles();
  for (int i = 0; i < 100; ++i) {
    AnyRef x = tracked(), y = tracked();
    as_tracked(x)->other = y;
    as_tracked(y)->other = x;
  }
  registry().collect_cycles();
  EXPECT_EQ(destroyed, 200);
  EXPECT_EQ(registry().cycle_pass_wait(), ObjectRegistry::kCyclePassMinimum);
}

}  // namespace
}  // namespace moss::test
