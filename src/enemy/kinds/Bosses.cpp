// The built-in bosses and the wind zone of boss 10800.
#include "enemy/EnemyStatic.h"
#include "enemy/bosses/BossKinds.h"

namespace YMB {

// Hands the frame to the routine whose number equals c_num and passes its result back unchanged.
// For any other number nothing is touched and the caller gets NotServed.
EnemyStatic::KindResult EnemyStatic::behaveBosses(ICtxEnemy& face) {
  switch (c_num) {
    case 10300: return Enemy::Bosses::Boss10300(*this, face);
    case 10310: return Enemy::Bosses::Boss10310(*this, face);
    case 10600: return Enemy::Bosses::Boss10600(*this, face);
    case 10650: return Enemy::Bosses::DefeatFigure10650(*this, face);
    case 10800: return Enemy::Bosses::Boss10800(*this, face);
    case 100100: return Enemy::Bosses::WindZone100100(*this, face);
    default: return KindResult::NotServed;
  }
}

}  // namespace YMB
