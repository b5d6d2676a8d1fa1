#pragma once
// The shot routines the world's context operations call: the trail a
// drawing records into a shot, and the parameters a weapon script gives.

#include "script/runtime/values/Any.h"

namespace YMB {
class ICtx;
class ITask;
class ICtxPlayer;
struct Square;
}  // namespace YMB

namespace YMB::Shot {

// A shot that is moving keeps a ring of the last 20 positions of a source.
struct TrailSample {
  int sourceX;
  int sourceY;
  int value1;
  int value2;
  int playerValue1;
  int playerValue2;
  int sourceWay;
};
void RecordTrail(ITask& shot, const TrailSample& sample);
// A character-2 weapon shot's parameters: the Map its script answers, or null
// (also for a task that is no player shot).
moss::AnyRef WeaponParameters(ICtx& ctx, ITask& shot);

}  // namespace YMB::Shot
