/*
 * Answers whether a routine handles a kind number by scanning that routine's table of ranges.
 * RangesOf picks the table and ServesKind tests each range in turn, stopping at the first match.
 * The tables are constant and keep no state between calls, so the order of calls does not matter.
 */
#include "enemy/KindRanges.h"

#include <span>

namespace YMB::Enemy {
namespace {

// Both ends are inclusive, so a single kind is written with the same number twice.
struct Range {
  int first;
  int last;
};

constexpr Range kKinds200[] = {{200, 550},   {2600, 2600}, {2800, 2800}, {2810, 2810},
                               {3100, 3100}, {3600, 3600}, {5100, 5100}, {5110, 5110}};
constexpr Range kEventKinds[] = {{980, 980}, {12060, 17050}, {19051, 19063}};
// These kinds also lie inside 700 to 1100 of kKinds700, so kind 1050 is served by both routines.
constexpr Range kKinds1000[] = {{1000, 1091}};
constexpr Range kBosses[] = {{10300, 10300}, {10310, 10310}, {10600, 10600},
                             {10650, 10650}, {10800, 10800}, {100100, 100100}};
// The platform families: m x 1,000,000 + 200000 .. 599999 for the listed m,
// and two laser families of their own.
constexpr Range kKinds700[] = {
    {700, 1100},           {1900, 1939},          {1999, 1999},          {3900, 3900},
    {3910, 3910},          {8000, 8999},          {9000, 9050},          {60000, 99999},
    {900000, 999999},      {200000, 599999},      {1200000, 1599999},    {10200000, 10599999},
    {11200000, 11599999},  {20200000, 20599999},  {21200000, 21599999},  {30300000, 30399999},
    {31300000, 31399999},
};
constexpr Range kKinds2000[] = {{2000, 2060}, {4990, 5080}, {6000, 6030}, {6100, 6200}, {6300, 6319}};

std::span<const Range> RangesOf(KindRoutine routine) {
  switch (routine) {
    case KindRoutine::Kinds200: return kKinds200;
    case KindRoutine::EventKinds: return kEventKinds;
    case KindRoutine::Kinds1000: return kKinds1000;
    case KindRoutine::Bosses: return kBosses;
    case KindRoutine::Kinds700: return kKinds700;
    case KindRoutine::Kinds2000: return kKinds2000;
  }
  // A value outside the enum gets an empty span, which makes ServesKind return false.
  return {};
}

}  // namespace

bool ServesKind(KindRoutine routine, int kind) {
  // A linear scan, so a table's ranges need not be sorted.
  for (const Range& range : RangesOf(routine))
    if (kind >= range.first && kind <= range.last) return true;
  return false;
}

}  // namespace YMB::Enemy
