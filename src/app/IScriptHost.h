#pragma once

namespace YMB {

// The script host as the application object owns it: created once right after
// the kit is up and destroyed after the scene master.
class IScriptHost {
 public:
  virtual ~IScriptHost() = default;
};

}  // namespace YMB
