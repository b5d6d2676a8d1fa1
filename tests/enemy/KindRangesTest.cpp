/*
 * Asks ServesKind about each chain position for a table of enemy kinds and compares the positions
 * that answer with the expected list, which may hold none, one or two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemy/KindRanges.h"

namespace YMB::Enemy {
namespace {

// Positions count from 1 while KindRoutine values start at 0, and they come back in rising order,
// so the expected lists must rise too.
std::vector<int> RoutinesServing(int kind) {
  std::vector<int> routines;
  for (int r = 0; r < kKindRoutines; ++r)
    if (ServesKind(static_cast<KindRoutine>(r), kind)) routines.push_back(r + 1);
  return routines;
}

TEST(KindRangesTest, EachKindReachesTheRoutinesOfItsRanges) {
  // Neighbouring kinds pin the range ends: 550 reaches position 1 and 551 reaches none.
  const struct {
    int kind;
    std::vector<int> routines;  // chain positions, 1 to 6
  } cases[] = {
      {250, {1}},       {12060, {2}},    {1030, {3, 5}},   {10600, {4}},     {1200010, {5}},   {31300000, {5}},
      {21500000, {5}},  {900005, {5}},   {6300, {6}},      {30200000, {}},   {3200000, {}},    {600000, {}},
      {200, {1}},       {550, {1}},      {551, {}},        {980, {2, 5}},      {17050, {2}},     {17051, {}},
      {19051, {2}},     {1091, {3, 5}},  {1100, {5}},      {1101, {}},       {100100, {4}},    {3900, {5}},
      {60000, {5}},     {99999, {5}},    {199999, {}},     {200000, {5}},    {599999, {5}},    {1199999, {}},
      {10200000, {5}},  {11599999, {5}}, {20599999, {5}},  {30300000, {5}},  {30399999, {5}},  {31399999, {5}},
      {31400000, {}},   {2060, {6}},     {6319, {6}},      {6320, {}},       {5100, {1}},      {-250, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RoutinesServing(c.kind), c.routines) << c.kind;
}

}  // namespace
}  // namespace YMB::Enemy
