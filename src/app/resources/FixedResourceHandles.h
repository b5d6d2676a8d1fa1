#pragma once
// The fixed handle variables of the preloaded resource lists: one int per
// file (or per picture slot that several files may fill, like a group whose
// picture depends on the stage), kept in one place so every list that names
// a file loads it into the same variable and the enemy and effect code reads
// it there. Variables live in map nodes: their addresses never move, as the
// shell's registries keep them. The game state holds them beside those
// registries, so both start afresh and end together.

#include <map>
#include <set>
#include <string>

namespace YMB {

class FixedResourceHandles {
 public:
  // The variable of a slot (a file path, or a slot name); made (-1) on first use.
  int& variable(const std::string& slot) { return variables_.try_emplace(slot, -1).first->second; }
  // -1 when the slot was never loaded.
  int handle(const std::string& slot) const {
    auto found = variables_.find(slot);
    return found == variables_.end() ? -1 : found->second;
  }

  // Files that could not be loaded on first use in this stage: they are
  // not tried (nor reported) again until the next stage load forgets them.
  bool failedBefore(const std::string& slot) const { return failed_.contains(slot); }
  void markFailed(const std::string& slot) { failed_.insert(slot); }
  void forgetFailures() { failed_.clear(); }

 private:
  std::map<std::string, int> variables_;
  std::set<std::string> failed_;
};

}  // namespace YMB
