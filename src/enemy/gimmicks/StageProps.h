#pragma once
// The larger props a stage is built around: the ship the player rides, the
// blocks that fall once it is down, unseen shot sources, the room's clock and
// the spot a falling boss will land on. Each call runs one frame of its kind.

#include "app/draw/Placement.h"
#include "app/state/PlayerRecord.h"
#include "enemy/EnemyStatic.h"

namespace YMB {

class ICtxEnemy;

namespace Gimmick {

// The ship (2000), the hull drawn over its deck (2001) and the ship as a foe (2010).
EnemyStatic::KindResult FlyingShip(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult ShipOverlay(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult ShipGuardian(EnemyStatic& enemy, ICtxEnemy& face);
// The player stands on the ship's deck: whole pixels, the hit box as stored
// (never mirrored), the feet within the ship's hit box.
bool PlayerOnDeck(const EnemyStatic& ship, const PlayerRecord& player);
// The mark where a falling boss will land (6200).
EnemyStatic::KindResult BossMarker(EnemyStatic& enemy, ICtxEnemy& face);

// A block that breaks away once the ship is brought down (2020).
EnemyStatic::KindResult CrumbleBlock(EnemyStatic& enemy, ICtxEnemy& face);
// Unseen sources that fire across a strip of the room (2050, 2060).
EnemyStatic::KindResult BandEmitter(EnemyStatic& enemy, ICtxEnemy& face);
// The room's countdown (6100) and the wall blocks it raises (6110).
EnemyStatic::KindResult TimeLimit(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult TimeLimitBlock(EnemyStatic& enemy, ICtxEnemy& face);

// Torches, flames, candles and stars: one routine for all their kinds.
EnemyStatic::KindResult SceneryLight(EnemyStatic& enemy, ICtxEnemy& face);
// The eye behind the room (6000), and the pupil and white drawn over it (6020, 6030).
EnemyStatic::KindResult BackgroundEye(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult EyeLayer(EnemyStatic& enemy, ICtxEnemy& face);
// Where the eye heads: the player's centre, or in the boss battle one of
// three screen columns by the player's; its screen height kept within 240
// to 340 (140 to 240 upside down in the battle).
Point EyeTarget(const PlayerRecord& player, double scrollX, int scrollY, bool battle);

}  // namespace Gimmick
}  // namespace YMB
