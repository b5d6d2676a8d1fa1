/*
 * Declares the frame functions of the field enemies, all with one signature so that a caller can
 * choose among them by kind number. A call advances one enemy by one frame, and progress is kept
 * in the enemy itself, mainly in its step c_status and its counter c_count. The functions can
 * therefore be shared by any number of enemies of a kind. Kinds also work together by firing one
 * another as separate enemies, each then run by its own function.
 */
#pragma once
// One block per field kind: the kind's step machine for one frame, its set-up
// in step 0 included. Served when it ran; Removed when the enemy removed
// itself or handed its defeat to the common update.

#include "enemy/field/FieldKit.h"

namespace YMB::Enemy::Field {

Result Lurker200(EnemyStatic& e, ICtxEnemy& ctx);
Result Jumper210(EnemyStatic& e, ICtxEnemy& ctx);
Result Walker220(EnemyStatic& e, ICtxEnemy& ctx);
Result Ghost230(EnemyStatic& e, ICtxEnemy& ctx);
Result Turret240(EnemyStatic& e, ICtxEnemy& ctx);
Result Gunner250(EnemyStatic& e, ICtxEnemy& ctx);
Result Thrower260(EnemyStatic& e, ICtxEnemy& ctx);
Result Crawler2600(EnemyStatic& e, ICtxEnemy& ctx);
Result Burrower270(EnemyStatic& e, ICtxEnemy& ctx);
Result StoneThrower280(EnemyStatic& e, ICtxEnemy& ctx);
Result Stone2800(EnemyStatic& e, ICtxEnemy& ctx);
Result WallGun290(EnemyStatic& e, ICtxEnemy& ctx);
Result Swimmer300(EnemyStatic& e, ICtxEnemy& ctx);
Result Dasher310(EnemyStatic& e, ICtxEnemy& ctx);
Result Leaper320(EnemyStatic& e, ICtxEnemy& ctx);
Result Gunner330(EnemyStatic& e, ICtxEnemy& ctx);
Result Hopper340(EnemyStatic& e, ICtxEnemy& ctx);
Result Flyer350(EnemyStatic& e, ICtxEnemy& ctx);
Result Bomber360(EnemyStatic& e, ICtxEnemy& ctx);
// Bomber360 fires this as a separate enemy of kind 3600. When it bursts it returns the result of
// e.end(ctx), so the caller has to act on the result before using the enemy again.
Result Bomb3600(EnemyStatic& e, ICtxEnemy& ctx);
Result Roller370(EnemyStatic& e, ICtxEnemy& ctx);
Result Blower380(EnemyStatic& e, ICtxEnemy& ctx);
Result Lantern390(EnemyStatic& e, ICtxEnemy& ctx);
Result Light400(EnemyStatic& e, ICtxEnemy& ctx);
Result Hanger410(EnemyStatic& e, ICtxEnemy& ctx);
Result Swooper420(EnemyStatic& e, ICtxEnemy& ctx);
Result Crusher430(EnemyStatic& e, ICtxEnemy& ctx);
Result Block440(EnemyStatic& e, ICtxEnemy& ctx);
Result Platform450(EnemyStatic& e, ICtxEnemy& ctx);
Result Walker460(EnemyStatic& e, ICtxEnemy& ctx);
Result BombThrower470(EnemyStatic& e, ICtxEnemy& ctx);
Result FlameThrower480(EnemyStatic& e, ICtxEnemy& ctx);
Result Climber490(EnemyStatic& e, ICtxEnemy& ctx);
Result StoneDropper510(EnemyStatic& e, ICtxEnemy& ctx);
Result Stone5100(EnemyStatic& e, ICtxEnemy& ctx);
Result Lurker520(EnemyStatic& e, ICtxEnemy& ctx);
Result Hoverer530(EnemyStatic& e, ICtxEnemy& ctx);
Result Cannon540(EnemyStatic& e, ICtxEnemy& ctx);
Result Guardian550(EnemyStatic& e, ICtxEnemy& ctx);

}  // namespace YMB::Enemy::Field
