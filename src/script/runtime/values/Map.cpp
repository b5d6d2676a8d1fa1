/*
 * Implements Map and Set, their text form and the iterator that walks them. A String key is
 * swapped for its interned String before it reaches the MapTable, which compares by raw equality,
 * so storing and looking up must both do it. Walks that allocate or call out hold the node they
 * stand on, and the table keeps a held node linked even after it is erased.
 */
#include "script/runtime/values/Map.h"

#include <string>

#include "script/runtime/Allocator.h"
#include "script/runtime/Errors.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

// false when printing the value failed (too deep a nesting): the text ends there.
bool append_text(std::string& text, const Any& value) {
  AnyRef s = value.to_s();
  if (error_pending()) return false;
  text.append(s.string_data(), static_cast<std::size_t>(s.string_size()));
  return true;
}

}  // namespace

AnyRef make_map() { return AnyRef::adopt(new_object<Map>(), class_of_type<Map>()); }
AnyRef make_map_wrapper() { return make_map(); }
// A Set is the same C++ object as a Map under another script class, which is why as_map accepts
// both.
AnyRef make_set() { return AnyRef::adopt(new_object<Map>(), class_of_type<Set>()); }

Map* as_map(const Any& value) {
  Base* b = value.base();
  return b ? dynamic_cast<Map*>(b) : nullptr;
}

AnyRef Map::normalize_key(const Any& key) { return to_interned(key); }

namespace {

// The key as stored, uncounted: an interned String lives as long as the
// environment, and every other key is the caller's own value.
Any stored_key(const Any& key) {
  return key.tag() == TAG_STRING ? static_cast<String*>(key.object())->interned() : key;
}

}  // namespace

void Map::insert_interning(const Any& key, const Any& value) {
  AnyRef held_key = key, held_value = value;  // interning may allocate
  const Any stored = static_cast<String*>(key.object())->interned();
  table_.insert(stored, held_value);
}

AnyRef Map::op_at(const Any& key) const { return value_or_default(key); }

AnyRef Map::find_value(const Any& key) const {
  if (MapTable::Node* n = table_.find(stored_key(key))) return n->value;
  // The default value plays no part here, so a caller can tell a missing key from one that op_at
  // would answer with the default.
  return undefined_value();
}

void Map::erase(const Any& key) { table_.erase(stored_key(key)); }

AnyRef Map::clone() const {
  AnyRef keep = Any(this);
  AnyRef result = make_map();
  as_map(result)->cat_assign(*this);
  return result;
}

void Map::cat_assign(const Map& other) {
  AnyRef keep = Any(&other);
  MapTable* source = &as_map(keep)->table_;
  // Walk with an iterator hold so that a collection or an erase during
  // insertion cannot free the node we stand on.
  MapTable::Node* n = source->first();
  MapTable::hold(n);
  while (n) {
    // Counted copies keep the key and value alive through the insert, even if the source entry is
    // erased meanwhile. When a Map is added to itself, each insert finds its key and adds no node,
    // so the walk ends.
    AnyRef key = n->key, value = n->value;
    table_.insert(key, value);
    MapTable::Node* next = MapTable::next(n);
    // The next node is held before this one is let go, because let_go may free an erased node.
    MapTable::hold(next);
    MapTable::let_go(source, n);
    n = next;
  }
}

AnyRef Map::cat(const Map& other) const {
  AnyRef keep = Any(&other);
  AnyRef result = clone();
  as_map(result)->cat_assign(other);
  return result;
}

AnyRef Map::to_s() const {
  AnyRef keep = Any(this);
  if (table_.size() == 0) return make_string("[:]");
  std::string text = "[";
  bool first = true;
  // The iterator holds its place while the entries' own to_s runs, so a change to the Map there
  // cannot strand the walk.
  AnyRef iter = AnyRef::adopt(new_object<MapIter>(keep, MapIter::PAIRS), class_of_type<MapIter>());
  AnyRef key, value;
  while (static_cast<MapIter*>(iter.base())->next(&key, &value)) {
    if (!first) text += ", ";
    first = false;
    if (!append_text(text, key)) break;
    text += ":";
    if (!append_text(text, value)) break;
  }
  text += "]";
  return make_string(text);
}

AnyRef Map::set_to_s() const {
  AnyRef keep = Any(this);
  std::string text = "[";
  bool first = true;
  // Keys whose value is not true are skipped: a true and b false print as "[a]".
  AnyRef iter = AnyRef::adopt(new_object<MapIter>(keep, MapIter::TRUE_KEYS), class_of_type<MapIter>());
  AnyRef key, unused;
  while (static_cast<MapIter*>(iter.base())->next(&key, &unused)) {
    if (!first) text += ", ";
    first = false;
    if (!append_text(text, key)) break;
  }
  text += "]";
  return make_string(text);
}

void Map::visit_members(int delta) {
  Base::visit_members(delta);
  table_.visit(delta);
  default_.visit(delta);
}

MapIter::MapIter(const Any& map, Mode mode) : map_(map), table_(nullptr), node_(nullptr), mode_(mode) {
  if (Map* m = as_map(map_)) {
    table_ = &m->table();
    node_ = table_->first();
    MapTable::hold(node_);
  }
}

// This body runs before map_ gives up its count, so the table can still unlink an erased node; an
// orphaned one is freed without it.
MapIter::~MapIter() { MapTable::let_go(table_, node_); }

bool MapIter::next(AnyRef* first, AnyRef* second) {
  // The held node may have been erased since the last step. After a is returned from a, b, c, the
  // iterator stands on b; if b is then erased, this loop moves on to c.
  MapTable::Node* n = node_;
  while (n && (n->erased || (mode_ == TRUE_KEYS && !n->value.is_true()))) n = n->order_next;
  if (!n) {
    MapTable::let_go(table_, node_);
    node_ = nullptr;
    return false;
  }
  switch (mode_) {
    case PAIRS: *first = n->key; *second = n->value; break;
    case KEYS: case TRUE_KEYS: *first = n->key; *second = null_value(); break;
    case VALUES: *first = n->value; *second = null_value(); break;
  }
  MapTable::Node* following = n->order_next;
  MapTable::hold(following);
  MapTable::let_go(table_, node_);
  node_ = following;
  return true;
}

void MapIter::visit_members(int delta) {
  Base::visit_members(delta);
  // Only the Map is visited: the node's key and value belong to the table, which visits them
  // itself.
  map_.visit(delta);
}

}  // namespace moss
