// The set pieces and the scenery: the flying ship, the time limit, the boss marker, lights, eye and stars.
#include "enemy/EnemyStatic.h"

namespace YMB {

EnemyStatic::KindResult EnemyStatic::behaveKinds2000(ICtxEnemy&) { return KindResult::NotServed; }

}  // namespace YMB
