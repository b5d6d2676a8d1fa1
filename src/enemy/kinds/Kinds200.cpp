// The field enemies (200 to 550) and the small enemies they throw or drop.
#include "enemy/EnemyStatic.h"

namespace YMB {

EnemyStatic::KindResult EnemyStatic::behaveKinds200(ICtxEnemy&) { return KindResult::NotServed; }

}  // namespace YMB
