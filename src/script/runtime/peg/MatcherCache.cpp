/*
 * Finds a pattern's matcher in two steps: a String leads to its element through one Map, and the
 * element to its matcher through the other. Lookups give matchers only between open() and close(),
 * since each needs its Map.
 */
#include "script/runtime/peg/MatcherCache.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/peg/PegCombinators.h"
#include "script/runtime/peg/PegElement.h"
#include "script/runtime/peg/PegMatcher.h"
#include "script/runtime/values/Map.h"

namespace moss {

void MatcherCache::open() {
  matchers_ = make_map();
  texts_ = make_map();
}

void MatcherCache::close() { matchers_ = texts_ = null_value(); }

peg::Matcher* MatcherCache::lookup(const Any& element) {
  Map* cache = as_map(matchers_);
  if (!cache || !peg::as_element(element)) return nullptr;
  AnyRef found = cache->find_value(element);
  if (auto* matcher = dynamic_cast<peg::Matcher*>(found.base())) return matcher;
  AnyRef made = AnyRef::adopt(new_object<peg::Matcher>(element), class_of_type<peg::Matcher>());
  cache->insert(element, made);
  // The raw pointer outlives `made` because the Map entry still refers to the matcher.
  return static_cast<peg::Matcher*>(made.base());
}

peg::Matcher* MatcherCache::lookup_pattern(const Any& pattern) {
  Map* texts = as_map(texts_);
  if (!texts || !pattern.is_string()) return lookup(peg::elem(pattern));
  AnyRef element = texts->find_value(pattern);
  // A text not seen before finds no element here, so it is converted once and entered.
  if (!peg::as_element(element)) {
    element = peg::elem(pattern);
    texts->insert(pattern, element);
  }
  return lookup(element);
}

}  // namespace moss
