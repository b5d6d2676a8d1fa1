// The built-in bosses and the wind zone of boss 10800.
#include "enemy/EnemyStatic.h"

namespace YMB {

EnemyStatic::KindResult EnemyStatic::behaveBosses(ICtxEnemy&) { return KindResult::NotServed; }

}  // namespace YMB
