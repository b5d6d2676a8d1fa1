#pragma once
// The "lib" object: a class whose missing members are loaded on demand from
// the modules "<path>/<name>" along its load path (compiled file first, then
// source), each module's result becoming the member.

#include "script/runtime/objects/Class.h"

namespace moss {

class LibObject : public Class {
 public:
  explicit LibObject(const Any& name);
  void append_load_path(const Any& path);
  const AnyRef& load_path() const { return load_path_; }

  AnyRef lookup_member(const Any& primary, const Any& secondary, bool search_ancestors, int* accessibility,
                       bool* do_not_cache) override;
  void visit_members(int delta) override;

 private:
  AnyRef load_path_;
};

// The environment's lib object (made at set-up with the load path ".").
LibObject* lib_library();
void register_lib_object();

}  // namespace moss
