#pragma once
// The environment's matchers, one per parsing-expression element: an
// element is compiled into its state graph the first time it runs, and the
// graph is kept for as long as the environment lives.

#include "script/runtime/values/Any.h"

namespace moss {

namespace peg {
class Matcher;
}

class MatcherCache {
 public:
  // Makes the Map that holds the matchers (environment set-up).
  void open();
  // Drops every matcher (environment clean-up).
  void close();
  // The element's matcher, made and entered on the first lookup; null for a
  // value that is no element, or when the cache is closed.
  peg::Matcher* lookup(const Any& element);
  // The matcher of any pattern value. A String is converted once per text:
  // converting it anew on every search would add an element and a matcher
  // to the cache each time, and the cache would grow without end.
  peg::Matcher* lookup_pattern(const Any& pattern);

 private:
  AnyRef matchers_;  // Map from element to Matcher
  AnyRef texts_;     // Map from String pattern to its element
};

}  // namespace moss
