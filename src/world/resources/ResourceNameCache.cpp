/*
 * Loads a key once by claiming its map entry before the loader is called, so a failed first try
 * also blocks a second. A null variable in the key means that the entry itself holds the handle.
 */
#include "world/resources/ResourceNameCache.h"

namespace YMB {

ResourceNameCache::~ResourceNameCache() { releaseAll(); }

int* ResourceNameCache::load(ResourceType type, const std::string& name, int* variable) {
  auto [entry, inserted] = entries_.try_emplace(Key{type, name, variable}, -1);
  int* target = variable != nullptr ? variable : &entry->second;
  if (!inserted) return target;
  return loader_.load(type, name, target) == -1 ? nullptr : target;
}

bool ResourceNameCache::release(ResourceType type, const std::string& name, int* variable) {
  auto entry = entries_.find(Key{type, name, variable});
  if (entry == entries_.end()) return false;
  int* target = variable != nullptr ? variable : &entry->second;
  // A cache-held entry is released even at -1: the failed load registered its address, which the
  // erase below ends.
  if (*target != -1 || variable == nullptr) loader_.release(type, target);
  entries_.erase(entry);
  return true;
}

void ResourceNameCache::releaseAll() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (std::get<2>(entry->first) == nullptr) loader_.release(std::get<0>(entry->first), &entry->second);
    entry = entries_.erase(entry);
  }
}

}  // namespace YMB
