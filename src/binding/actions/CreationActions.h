#pragma once
// The fire actions: new tasks placed relative to the caller, which becomes
// their parent and gives its facing. The new-style forms answer the new
// task's script value, the old-style forms null. For the enemy kind the
// enemy and enemy-shot forms take offsets inside its box in its left-facing
// pose, mirrored when it faces right.

#include "app/draw/Placement.h"
#include "binding/actions/ActionTarget.h"
#include "script/runtime/values/Any.h"

namespace YMB::Action {

enum class FireKind { Enemy, Shot, Weapon, Effect, Bg };

// The world point of an enemy's box offset (64-bit sums, wrapped like the script's Int).
Point EnemyFirePoint(const ITaskDrawable& enemy, Point offset);

moss::AnyRef Fire(ActionTarget& target, FireKind kind, int num, Point offset, const moss::Any& args);
void FireOld(ActionTarget& target, FireKind kind, int num, Point offset);
void FireEffectOld(ActionTarget& target, int num, Point offset, int parameter);

}  // namespace YMB::Action
