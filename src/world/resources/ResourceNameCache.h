#pragma once
// The stage's name cache: every file loaded for the stage once, by its
// resolved name. An entry is either held by the cache (its handle lives in
// the entry, which handle tables and the shell's registries point at) or
// belongs to a caller's fixed handle variable (the entry only marks the file
// as tried and stays -1). The two never answer each other, nor do two
// different fixed variables. Entries live in
// map nodes, so their addresses never move while they exist.

#include <map>
#include <string>
#include <tuple>

#include "world/resources/StageResourceLoader.h"

namespace YMB {

class ResourceNameCache {
 public:
  explicit ResourceNameCache(IStageResourceLoader& loader) : loader_(loader) {}
  // Releases every file the cache holds (see releaseAll).
  ~ResourceNameCache();
  ResourceNameCache(const ResourceNameCache&) = delete;
  ResourceNameCache& operator=(const ResourceNameCache&) = delete;

  // The first request of a name loads it, into the variable or (none) into
  // the entry; later requests answer without loading. The handle's variable,
  // or null when the load failed (a failed name is not tried again).
  int* load(ResourceType type, const std::string& name, int* variable);

  // Releases the name's resource (the variable's, or the entry's) and forgets
  // the name; false when the cache does not know it.
  bool release(ResourceType type, const std::string& name, int* variable);

  // Releases every cache-held resource, failed ones included: the shell's
  // registries point at their entries until released. Fixed variables stay
  // loaded (the scene's registry release frees them).
  void releaseAll();

 private:
  // Type, resolved name, and the fixed variable holding the handle (null for
  // a cache-held entry): a file asked into two variables fills both.
  using Key = std::tuple<ResourceType, std::string, const int*>;

  IStageResourceLoader& loader_;
  std::map<Key, int> entries_;
};

}  // namespace YMB
