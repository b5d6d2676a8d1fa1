#pragma once
// An object that holds references outside the collector's table (the
// interpreter's registers) and makes them visible around each collection.

#include "script/runtime/objects/Base.h"

namespace moss {

class CollectionListener : public Base {
 public:
  // Joins the environment's listener list; leaves it on destruction.
  CollectionListener();
  ~CollectionListener() override;

  virtual void before_collect() {}
  virtual void after_collect() {}
};

}  // namespace moss
