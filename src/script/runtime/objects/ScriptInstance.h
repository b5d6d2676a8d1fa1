#pragma once
// The instance made for a script class that has no constructor: an object
// with its instance-variable block inline.

#include "script/runtime/objects/Base.h"

namespace moss {

class ScriptInstance : public Base {
 public:
  ScriptInstance();
  ~ScriptInstance() override;

 private:
  InstanceVariables inline_block_;
};

}  // namespace moss
