// The set pieces and the scenery: the flying ship, the time limit, the boss marker, lights, eye and stars.
#include "enemy/EnemyStatic.h"
#include "enemy/gimmicks/StageProps.h"

namespace YMB {

// Maps the kind number to one handler and returns its result unchanged. A number without a case
// leaves the switch for the range tests below, and only one that fails those as well comes back as
// NotServed.
EnemyStatic::KindResult EnemyStatic::behaveKinds2000(ICtxEnemy& face) {
  switch (c_num) {
    case 2000: return Gimmick::FlyingShip(*this, face);
    case 2001: return Gimmick::ShipOverlay(*this, face);
    case 2010: return Gimmick::ShipGuardian(*this, face);
    case 2020: return Gimmick::CrumbleBlock(*this, face);
    case 2050:
    case 2060: return Gimmick::BandEmitter(*this, face);
    case 6100: return Gimmick::TimeLimit(*this, face);
    case 6110: return Gimmick::TimeLimitBlock(*this, face);
    case 6200: return Gimmick::BossMarker(*this, face);
    case 6000: return Gimmick::BackgroundEye(*this, face);
    case 6020:
    case 6030: return Gimmick::EyeLayer(*this, face);
    default: break;
  }
  const bool torch = c_num >= 4990 && c_num <= 5059;
  // Torches end at 5059 and flames begin at 5060, so the ranges meet without overlapping. 5063 is
  // still a flame, while 5064 to 5069 match nothing here.
  const bool flame = c_num == 5070 || c_num == 5080 || (c_num >= 5060 && c_num <= 5063);
  if (torch || flame || (c_num >= 6300 && c_num <= 6319)) return Gimmick::SceneryLight(*this, face);
  return KindResult::NotServed;
}

}  // namespace YMB
