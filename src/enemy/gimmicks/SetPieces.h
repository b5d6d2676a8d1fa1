#pragma once
// Stage props: the flying ship and the blocks that crumble around it, hidden
// shot emitters, the room's clock and the landing marker of a dropping boss.
// Each call is one frame of its kind.

#include "app/draw/Placement.h"
#include "app/state/PlayerRecord.h"
#include "enemy/EnemyStatic.h"

namespace YMB {

class ICtxEnemy;

namespace Gimmick {

// 2000: the flying ship; 2001: its overlay; 2010: its guardian form.
EnemyStatic::KindResult FlyingShip(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult ShipOverlay(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult ShipGuardian(EnemyStatic& enemy, ICtxEnemy& face);
// The player stands on the ship's deck: whole pixels, the hit box as stored
// (never mirrored), the feet within the ship's hit box.
bool PlayerOnDeck(const EnemyStatic& ship, const PlayerRecord& player);
// 6200: the landing marker of a dropping boss.
EnemyStatic::KindResult BossMarker(EnemyStatic& enemy, ICtxEnemy& face);

// 2020: a block that crumbles once the ship is disabled.
EnemyStatic::KindResult CrumbleBlock(EnemyStatic& enemy, ICtxEnemy& face);
// 2050, 2060: invisible emitters of shots across a band.
EnemyStatic::KindResult BandEmitter(EnemyStatic& enemy, ICtxEnemy& face);
// 6100: the time limit; 6110: a block of its wall.
EnemyStatic::KindResult TimeLimit(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult TimeLimitBlock(EnemyStatic& enemy, ICtxEnemy& face);

// 4990 to 5080 and 6300 to 6319: torches, small flames, candles and stars.
EnemyStatic::KindResult SceneryLight(EnemyStatic& enemy, ICtxEnemy& face);
// 6000: the background eye; 6020, 6030: its pupil and white, each a layer over it.
EnemyStatic::KindResult BackgroundEye(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult EyeLayer(EnemyStatic& enemy, ICtxEnemy& face);
// Where the eye heads: the player's centre, or in the boss battle one of
// three screen columns by the player's; its screen height kept within 240
// to 340 (140 to 240 upside down in the battle).
Point EyeTarget(const PlayerRecord& player, double scrollX, int scrollY, bool battle);

}  // namespace Gimmick
}  // namespace YMB
