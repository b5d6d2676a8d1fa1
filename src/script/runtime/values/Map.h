#pragma once
// The script's associative table (class "Map", and "Set" for its subclass):
// keys by identity, heap String keys interned, entries in insertion order,
// and a default value for missing keys.

#include "script/runtime/objects/Base.h"
#include "script/runtime/values/MapTable.h"
#include "script/runtime/values/String.h"

namespace moss {

class Map : public Base {
 public:
  Map() = default;

  MapTable& table() { return table_; }
  const MapTable& table() const { return table_; }
  int size() const { return table_.size(); }
  bool empty() const { return table_.size() == 0; }
  const AnyRef& default_value() const { return default_; }
  void set_default_value(const Any& value) { default_ = value; }

  // Heap Strings become their interned String; other keys pass unchanged.
  static AnyRef normalize_key(const Any& key);

  void insert(const Any& key, const Any& value) {
    if (key.tag() == TAG_STRING) {
      const String* known = static_cast<const String*>(key.object())->known_interned();
      if (!known) {
        insert_interning(key, value);
        return;
      }
      table_.insert(Any(known), value);
      return;
    }
    table_.insert(key, value);
  }
  void op_set_at(const Any& key, const Any& value) { insert(key, value); }
  // The stored value, or the default value when the key is absent.
  AnyRef op_at(const Any& key) const;
  // The same without a count: valid until the Map next changes.
  const Any& value_or_default(const Any& key) const {
    Any stored = key;
    if (key.tag() == TAG_STRING) {
      const String* known = static_cast<const String*>(key.object())->known_interned();
      stored = known ? Any(known) : normalize_key(key);
    }
    const MapTable::Node* n = table_.find(stored);
    return n ? n->value : default_;
  }
  // The stored value, or undefined.
  AnyRef find_value(const Any& key) const;
  void erase(const Any& key);
  void clear() { table_.clear(); }
  AnyRef clone() const;
  void cat_assign(const Map& other);
  AnyRef cat(const Map& other) const;
  AnyRef to_s() const;      // "[k:v, ...]", "[:]" when empty
  AnyRef set_to_s() const;  // "[k, ...]" of keys whose value is true

  void visit_members(int delta) override;

 private:
  // Insert under a heap String key whose interned String is not known yet.
  void insert_interning(const Any& key, const Any& value);

  MapTable table_;
  AnyRef default_ = undefined_value();
};

// A new empty Map value (4 buckets, default undefined), or a new Set.
AnyRef make_map();
AnyRef make_map_wrapper();
AnyRef make_set();
// The Map of a value whose object is a Map (or Set), null otherwise.
Map* as_map(const Any& value);

// Walks a Map in insertion order; stays valid when entries are erased.
class MapIter : public Base {
 public:
  enum Mode { PAIRS = 0, KEYS = 1, VALUES = 2, TRUE_KEYS = 3 };
  MapIter(const Any& map, Mode mode);
  ~MapIter() override;
  // Native step: false at the end; else the key/value per mode.
  bool next(AnyRef* first, AnyRef* second);
  Mode mode() const { return mode_; }
  void visit_members(int delta) override;

 private:
  AnyRef map_;
  MapTable* table_;  // the Map's table; a node the Map outlived is orphaned
  MapTable::Node* node_;
  Mode mode_;
};

}  // namespace moss
