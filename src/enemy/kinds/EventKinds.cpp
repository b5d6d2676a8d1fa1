// The story's event enemies: the directors of the story scenes and their figures.
#include "enemy/EnemyStatic.h"
#include "enemy/events/EventKinds.h"

namespace YMB {

EnemyStatic::KindResult EnemyStatic::behaveEventKinds(ICtxEnemy& face) { return Event::BehaveEventKind(*this, face); }

}  // namespace YMB
