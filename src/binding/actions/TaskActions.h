#pragma once
// The actions every kind shares on its own task: handles and lifecycle, task
// queries, position and box setters, geometry, and the screen and collision
// tests. Each takes the action target and answers neutrally (null, false,
// zeros, an empty Array) when the target has no task.

#include "app/state/Square.h"
#include "binding/actions/ActionTarget.h"
#include "binding/actions/ValueBridge.h"
#include "script/runtime/values/Any.h"

namespace YMB::Action {

// Handles.
void SetScriptInstance(ActionTarget& target, const moss::Any& value);
moss::AnyRef ParentValue(ActionTarget& target);
// Whether the task's parent lives and is frozen, whatever its script value:
// the ice block a freeze makes holds while this answers true.
bool IsParentFrozen(ActionTarget& target);
bool IsTerminated(ActionTarget& target);
// False when the script object is detached (the caller raises the invalid-state error).
bool Terminate(ActionTarget& target);

// Queries over the other live tasks of one priority or draw layer.
moss::AnyRef GetTask(ActionTarget& target, int priority);
moss::AnyRef GetTasks(ActionTarget& target, int priority);
// Enemy: only characters whose hit rectangle overlaps the caller's; other kinds: empty.
moss::AnyRef GetInCollisionTasks(ActionTarget& target, int priority);
moss::AnyRef GetInCollisionTasksLayer(ActionTarget& target, int layer);

// A screen coordinate as the world one: negative counts from the far edge
// (x + 641, y + 481), then the scroll is taken off.
double ScreenToWorldX(double screenX);
double ScreenToWorldY(double screenY);

void SetPositionInt(ActionTarget& target, int x, int y);
void SetPositionX(ActionTarget& target, double x);
void SetPositionY(ActionTarget& target, double y);
void SetPositionScreen(ActionTarget& target, double x, double y);
void SetPositionScreenX(ActionTarget& target, double x);
void SetPositionScreenY(ActionTarget& target, double y);

void Stop(ActionTarget& target);
void TurnPc(ActionTarget& target);
void SetSizes(ActionTarget& target, int x, int y);
void SetOrgSizes(ActionTarget& target, int x, int y);
void SetCollisions(ActionTarget& target, int left, int top, int right, int bottom);
void SetMoveProperties(ActionTarget& target, bool wall, bool fly);

// Geometry.
Script::Pair Center(ActionTarget& target);
Script::Pair CenterHit(ActionTarget& target);
Script::Pair Size(ActionTarget& target);
Square BoxSquare(ActionTarget& target);
Square Collision(ActionTarget& target);
Square CollisionPosition(ActionTarget& target);
// Enemy: the hit-box offset on that side (0 left, 1 right, 2 top, 3 bottom); others 0.
int HitRelative(ActionTarget& target, int side);
Script::Pair ReferencePoint(ActionTarget& target);
Script::Pair VectorToPc(ActionTarget& target);
Script::Pair VectorToPoint(ActionTarget& target, double x, double y);
Script::Pair Quake(ActionTarget& target);
int StageCount(ActionTarget& target);

// Screen and collision tests.
bool IsOutOfScreen(ActionTarget& target);
bool IsInnerScreen(ActionTarget& target);
bool IsLeftOutOfScreen(ActionTarget& target);
bool IsRightOutOfScreen(ActionTarget& target);
bool IsTopOutOfScreen(ActionTarget& target);
bool IsBottomOutOfScreen(ActionTarget& target);
bool IsCollision(ActionTarget& target, const Square& rect);
bool IsCollisionPc(ActionTarget& target, int left, int top, int right, int bottom);
// The other task must be a live character whose hit rectangle overlaps ours.
bool IsCollisionWithTask(ActionTarget& target, const ITask* other);

}  // namespace YMB::Action
