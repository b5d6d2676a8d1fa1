#pragma once
// The blocks of the event routine, one per kind or family of kinds. Each
// answers for its own kinds only; the routine's chain picks the block.

#include "enemy/EnemyStatic.h"

namespace YMB {

class ICtxEnemy;

namespace Event {

using KindResult = EnemyStatic::KindResult;

// The companion's encounter, placed by a stage map.
KindResult BehaveEncounter(EnemyStatic& enemy, ICtxEnemy& ctx);
// The flight scene's ship and its two beams.
KindResult BehaveUfo(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveUfoUpperBeam(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveUfoLowerBeam(EnemyStatic& enemy, ICtxEnemy& ctx);

// The opening scene: its directors, the player's puppet and the figures.
KindResult BehaveOpeningDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveShortOpeningDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveOpeningPuppet(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveOpeningPortrait(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveCrane(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveNamePicture(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveTopFlyer(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveWingedFigure(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveBouncingShot(EnemyStatic& enemy, ICtxEnemy& ctx);

// The opening stage: its director, the puppet and the figures.
KindResult BehaveOpeningStageDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveOpeningStagePuppet(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveOpeningStageBoss(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveHeroDouble(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveOpeningStageFinalBoss(EnemyStatic& enemy, ICtxEnemy& ctx);

// The group's and the final part's openings.
KindResult BehaveGroupOpeningDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveGroupPortrait(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveLeavingPortrait(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveGroupOpeningPuppet(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveFinalOpeningDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveFinalOpeningPuppet(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveFinalOpeningFigure(EnemyStatic& enemy, ICtxEnemy& ctx);

// The epilogue.
KindResult BehaveEpilogueDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveCastleStrip(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveRuin(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveEpilogueFlyer(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveChangingFigure(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehavePictureBand(EnemyStatic& enemy, ICtxEnemy& ctx);

// The second epilogue and the closing lines.
KindResult BehaveClosingText(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveSecondEpilogueDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveSecondEpiloguePuppet(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveSecondEpilogueFigure(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveCarryingFlyer(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveSequenceFigure(EnemyStatic& enemy, ICtxEnemy& ctx);

// The ending.
KindResult BehaveEndingDirector(EnemyStatic& enemy, ICtxEnemy& ctx);
KindResult BehaveEndingFigure(EnemyStatic& enemy, ICtxEnemy& ctx);

// The decision screen's boss figure, 19050 + stage.
KindResult BehaveBossIntroduction(EnemyStatic& enemy, ICtxEnemy& ctx);

// Runs the block of the enemy's kind; NotServed when no block has it.
KindResult BehaveEventKind(EnemyStatic& enemy, ICtxEnemy& ctx);

}  // namespace Event
}  // namespace YMB
