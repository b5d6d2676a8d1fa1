#pragma once
// Stand-ins for the player subsystem's routines that the world's context
// operations call (movement, weapon change, shot trails), until it lands.

#include "script/runtime/Any.h"

namespace YMB {
class ICtx;
class ITask;
class ICtxPlayer;
struct Square;
}  // namespace YMB

namespace YMB::Player {

void StepHorizontal(ICtxPlayer& ctx, double dx, double extraX);
void PushHorizontal(ICtxPlayer& ctx, double dx, int a, int b, int c);
void PushVertical(ICtxPlayer& ctx, double dy, double second);
void ReturnToStanding();
bool OverlapsRect(const Square& rect);
void ChangeWeapon(ICtxPlayer& ctx);
// The player's per-stage reset, before the player is created.
void ResetForStage(ICtx& ctx);
// The player leaves the ground or the ladder and falls (scripts' pc::fall).
void StartFall();

}  // namespace YMB::Player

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
// A character-2 weapon shot's parameters (a map); null until the shots land.
moss::AnyRef WeaponParameters(ICtx& ctx, ITask& shot);

}  // namespace YMB::Shot
