// The mid-bosses (1000 to 1091).
#include "enemy/EnemyStatic.h"

namespace YMB {

EnemyStatic::KindResult EnemyStatic::behaveKinds1000(ICtxEnemy&) { return KindResult::NotServed; }

}  // namespace YMB
