// The story's event enemies: the directors of the story scenes and their figures.
#include "enemy/EnemyStatic.h"

namespace YMB {

EnemyStatic::KindResult EnemyStatic::behaveEventKinds(ICtxEnemy&) { return KindResult::NotServed; }

}  // namespace YMB
