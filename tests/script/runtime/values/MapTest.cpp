/*
 * Exercises the script Map and Set: growth of the bucket table, key identity, defaults, insertion
 * order, iteration and concatenation. Entries are reached in two ways, by key through the table
 * and in insertion order through MapIter, and the larger tests compare both views after inserts
 * and erases. The helper keys_of flattens an iteration into one string, so a wrong order, a lost
 * entry and a leftover entry all show up as a text difference. A Set is handled through the same
 * Map interface, with a Bool value telling whether the key belongs to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CoreFixture.h"
#include "script/runtime/values/Map.h"

namespace moss::test {
namespace {

class MapTest : public CoreTest {
 protected:
  // Joins what the iterator yields first at each step, with a semicolon after each item. The mode
  // decides what that is, so with VALUES the result lists values despite the method's name.
  static std::string keys_of(const Any& map, MapIter::Mode mode = MapIter::KEYS) {
    AnyRef iter = AnyRef::adopt(new_object<MapIter>(map, mode), class_of_type<MapIter>());
    std::string out;
    AnyRef first, second;
    while (static_cast<MapIter*>(iter.base())->next(&first, &second)) out += text(first.to_s()) + ";";
    return out;
  }
};

TEST_F(MapTest, TableDoublesOnTheFourthInsert) {
  AnyRef m = make_map();
  Map* map = as_map(m);
  for (int i = 1; i <= 3; ++i) map->insert(Any(i), Any(i));
  // Three entries in four buckets are a load of 0.75, which the table accepts. The fourth would
  // fill it completely, so the table doubles.
  EXPECT_EQ(map->table().bucket_count(), 4);
  map->insert(Any(4), Any(4));
  EXPECT_EQ(map->table().bucket_count(), 8);
  EXPECT_EQ(map->size(), 4);
}

// Doubling splits every chain: keys of every kind stay findable through
// many doublings, erased ones stay gone, and the order is insertion order.
TEST_F(MapTest, KeysSurviveManyDoublingsWithErasesBetween) {
  AnyRef m = make_map();
  Map* map = as_map(m);
  std::vector<AnyRef> keys;
  // Key kinds rotate with i % 3: Int, heap String, Float. Adding 0.5 keeps each Float key away
  // from the number of any Int key.
  for (int i = 0; i < 600; ++i) {
    if (i % 3 == 0) keys.push_back(Any(i));
    else if (i % 3 == 1) keys.push_back(make_string("key" + std::to_string(i)));
    else keys.push_back(Any(static_cast<float>(i) + 0.5f));
    map->insert(keys.back(), Any(i));
    // At i = 6 this erases key 3, at 13 key 10, at 20 key 17. Since 7 and 3 share no factor, the
    // erased keys rotate through all three kinds.
    if (i % 7 == 6) map->erase(keys[static_cast<std::size_t>(i - 3)]);
  }
  // The loop erases 85 of 600 keys, which leaves 515. That is more than 512 buckets could hold
  // even when full, and only about half of 1024.
  EXPECT_EQ(map->table().bucket_count(), 1024);
  std::string expected_order;
  int expected_size = 0;
  for (int i = 0; i < 600; ++i) {
    // Mirrors the erase rule from the key's side: key i went away in round i + 3, provided the
    // loop got that far. Change both together.
    const bool erased = i + 3 < 600 && (i + 3) % 7 == 6;
    // A separately built copy of a String key finds it too.
    AnyRef probe = keys[static_cast<std::size_t>(i)].tag() == TAG_STRING ? make_string("key" + std::to_string(i))
                                                                          : keys[static_cast<std::size_t>(i)];
    if (erased) {
      EXPECT_TRUE(map->find_value(probe).is_undefined()) << i;
      continue;
    }
    ++expected_size;
    EXPECT_EQ(map->value_or_default(probe).ivalue(), i) << i;
    expected_order += std::to_string(i) + ";";
  }
  EXPECT_EQ(map->size(), expected_size);
  EXPECT_EQ(keys_of(m, MapIter::VALUES), expected_order);
}

TEST_F(MapTest, KeysAreIdentitiesWithHeapStringsInterned) {
  AnyRef m = make_map();
  Map* map = as_map(m);
  map->insert(make_string("long key"), Any(1));
  // The lookup key is a second heap object with the same text, so comparing the two objects by
  // address alone would miss the entry.
  EXPECT_EQ(map->op_at(make_string("long key")).ivalue(), 1);
  map->insert(Any(1), str("int"));
  map->insert(Any(1.0f), str("float"));
  map->insert(null_value(), str("null"));
  map->insert(undefined_value(), str("undefined"));
  map->insert(Any(false), str("false"));
  map->insert(Any(true), str("true"));
  struct Case {
    Any key;
    const char* value;
  };
  const Case cases[] = {{Any(1), "int"},           {Any(1.0f), "float"},       {null_value(), "null"},
                        {undefined_value(), "undefined"}, {Any(false), "false"}, {Any(true), "true"}};
  for (const Case& c : cases) EXPECT_EQ(text(map->op_at(c.key)), c.value) << c.value;
  // Six immediate keys and one string. Int 1 and Float 1.0 stay separate entries, as do null,
  // undefined and false.
  EXPECT_EQ(map->size(), 7);
}

TEST_F(MapTest, MissingKeysAnswerTheDefaultAndCloneDropsIt) {
  AnyRef m = make_map();
  Map* map = as_map(m);
  EXPECT_TRUE(map->op_at(str("no")).is_undefined());
  map->set_default_value(Any(0));
  EXPECT_EQ(map->op_at(str("no")).ivalue(), 0);
  // The default only shapes the answer of op_at. find_value still reports undefined, which lets a
  // caller tell a missing key from a stored one.
  EXPECT_TRUE(map->find_value(str("no")).is_undefined());
  map->insert(str("a"), Any(1));
  AnyRef copy = map->clone();
  EXPECT_TRUE(as_map(copy)->op_at(str("no")).is_undefined());
  EXPECT_EQ(as_map(copy)->op_at(str("a")).ivalue(), 1);
  map->erase(str("no"));  // absent: nothing happens
  // Only "a" is counted, so reading a missing key through op_at did not insert it.
  EXPECT_EQ(map->size(), 1);
}

TEST_F(MapTest, InsertionOrderSurvivesReplacementEraseAndReinsert) {
  AnyRef m = make_map();
  Map* map = as_map(m);
  map->insert(str("a"), Any(1));
  map->insert(str("b"), Any(2));
  map->insert(str("c"), Any(3));
  // Replacing a value keeps the entry's place in the order, while the erase and insert further
  // down move the key to the end.
  map->insert(str("a"), Any(10));
  EXPECT_EQ(keys_of(m), "a;b;c;");
  EXPECT_EQ(text(map->to_s()), "[a:10, b:2, c:3]");
  map->erase(str("a"));
  map->insert(str("a"), Any(1));
  EXPECT_EQ(keys_of(m), "b;c;a;");
  EXPECT_EQ(keys_of(m, MapIter::VALUES), "2;3;1;");
  map->clear();
  EXPECT_EQ(text(map->to_s()), "[:]");
}

TEST_F(MapTest, SetTextAndIterationShowTrueKeysOnly) {
  AnyRef s = make_set();
  Map* set = as_map(s);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(Any(s).class_of(), class_of_type<Set>());
  EXPECT_EQ(text(set->set_to_s()), "[]");
  set->insert(str("a"), Any(true));
  // A key stored with false is in the map but does not count as a member, so both the set's text
  // and TRUE_KEYS iteration pass over it.
  set->insert(str("b"), Any(false));
  set->insert(str("c"), Any(true));
  EXPECT_EQ(text(set->set_to_s()), "[a, c]");
  EXPECT_EQ(keys_of(s, MapIter::TRUE_KEYS), "a;c;");
}

TEST_F(MapTest, ErasingWhileIteratingNeverTouchesFreedNodes) {
  AnyRef m = make_map();
  Map* map = as_map(m);
  for (int i = 0; i < 6; ++i) map->insert(Any(i), Any(i * 10));
  AnyRef iter = AnyRef::adopt(new_object<MapIter>(m, MapIter::KEYS), class_of_type<MapIter>());
  auto* it = static_cast<MapIter*>(iter.base());
  AnyRef key, unused;
  std::vector<int> seen;
  // After yielding 0 the iterator already stands on 1. Erasing 1 must push it on to 2, so the
  // rounds yield 0, 2 and 4 and leave the map empty.
  while (it->next(&key, &unused)) {
    seen.push_back(key.ivalue());
    // Erase the entry just visited and the one the iterator stands on.
    map->erase(key);
    map->erase(Any(key.ivalue() + 1));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(map->size(), 0);

  // An iterator that outlives a cleared map, and one over a map that dies first.
  for (int i = 0; i < 3; ++i) map->insert(Any(i), Any(i));
  AnyRef second = AnyRef::adopt(new_object<MapIter>(m, MapIter::PAIRS), class_of_type<MapIter>());
  map->clear();
  AnyRef v1, v2;
  EXPECT_FALSE(static_cast<MapIter*>(second.base())->next(&v1, &v2));
  // The map's handle goes first and both iterators' handles after it, so cleaning up an iterator
  // must not depend on that handle. The collection then runs with all three gone.
  m = null_value();
  iter = null_value();
  second = null_value();
  full_gc();
}

TEST_F(MapTest, ConcatenationAndAppend) {
  AnyRef a = make_map(), b = make_map();
  as_map(a)->insert(str("x"), Any(1));
  as_map(b)->insert(str("y"), Any(2));
  as_map(b)->insert(str("x"), Any(3));
  AnyRef c = as_map(a)->cat(*as_map(b));
  // On a shared key the right map's value wins, but the key keeps its place from the left map: x
  // stays first and takes 3.
  EXPECT_EQ(text(as_map(c)->to_s()), "[x:3, y:2]");
  EXPECT_EQ(as_map(a)->size(), 1);
  // Source and target are the same map here, so appending must cope with reading the entries it is
  // writing. Each key already exists, and the size stays 1.
  as_map(a)->cat_assign(*as_map(a));
  EXPECT_EQ(as_map(a)->size(), 1);
}

}  // namespace
}  // namespace moss::test
