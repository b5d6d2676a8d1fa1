/*
 * Picks the routine that runs an event enemy for one call, judged only by its kind number. A
 * constant table pairs ranges of numbers with function pointers, and the dispatcher walks it from
 * the top, hands the enemy and the context to the matching routine and passes its result back
 * unchanged. Several ranges share one routine, so such a routine has to tell its kinds apart by
 * itself. A number in a gap between ranges is answered with NotServed.
 */
#include <iterator>

#include "enemy/events/EventKinds.h"

namespace YMB::Event {
namespace {

using Block = KindResult (*)(EnemyStatic&, ICtxEnemy&);

// Both ends are inclusive, so a single kind has first equal to last.
struct KindBlock {
  int first;
  int last;
  Block behave;
};

// One block per kind or family; no two overlap.
constexpr KindBlock kBlocks[] = {
    {980, 980, &BehaveEncounter},
    {12060, 12060, &BehaveUfo},
    {12070, 12070, &BehaveUfoUpperBeam},
    {12080, 12080, &BehaveUfoLowerBeam},
    {13010, 13010, &BehaveCarryingFlyer},
    {13020, 13039, &BehaveClosingText},
    {13050, 13059, &BehaveSequenceFigure},
    {13100, 13100, &BehaveSecondEpilogueDirector},
    {13110, 13110, &BehaveSecondEpiloguePuppet},
    {13111, 13115, &BehaveSecondEpilogueFigure},
    {13500, 13500, &BehaveSecondEpilogueDirector},
    {13510, 13510, &BehaveSecondEpilogueFigure},
    {13520, 13520, &BehaveSecondEpilogueFigure},
    {14000, 14000, &BehaveEndingDirector},
    {14001, 14003, &BehaveEndingFigure},
    {14010, 14199, &BehaveEndingFigure},
    {14200, 14239, &BehaveEndingFigure},
    {14308, 14320, &BehaveEndingFigure},
    {14400, 14412, &BehaveEndingFigure},
    {14470, 14599, &BehaveEndingFigure},
    {14600, 14600, &BehaveEndingDirector},
    {14601, 14601, &BehaveEndingFigure},
    {14610, 14700, &BehaveEndingFigure},
    {14710, 14717, &BehaveEndingFigure},
    {14720, 14723, &BehaveEndingFigure},
    {14800, 14800, &BehaveEndingDirector},
    {15000, 15000, &BehaveEpilogueDirector},
    {15010, 15010, &BehaveEpilogueFlyer},
    {15020, 15039, &BehaveCastleStrip},
    {15040, 15040, &BehaveRuin},
    {15050, 15050, &BehaveChangingFigure},
    {15060, 15060, &BehavePictureBand},
    {16000, 16000, &BehaveOpeningDirector},
    {16010, 16010, &BehaveOpeningPuppet},
    {16020, 16021, &BehaveNamePicture},
    {16030, 16030, &BehaveTopFlyer},
    {16040, 16040, &BehaveWingedFigure},
    {16045, 16045, &BehaveCrane},
    {16050, 16050, &BehaveOpeningPortrait},
    {16051, 16051, &BehaveBouncingShot},
    {16055, 16055, &BehaveOpeningPortrait},
    {16500, 16500, &BehaveGroupOpeningDirector},
    {16504, 16508, &BehaveGroupPortrait},
    {16600, 16600, &BehaveFinalOpeningDirector},
    {16610, 16610, &BehaveFinalOpeningPuppet},
    {16612, 16617, &BehaveFinalOpeningFigure},
    {16700, 16700, &BehaveShortOpeningDirector},
    {16705, 16706, &BehaveOpeningPortrait},
    {16708, 16708, &BehaveOpeningPortrait},
    {16800, 16800, &BehaveGroupOpeningDirector},
    {16808, 16808, &BehaveLeavingPortrait},
    {16810, 16810, &BehaveGroupOpeningPuppet},
    {16900, 16900, &BehaveFinalOpeningDirector},
    {16910, 16910, &BehaveFinalOpeningPuppet},
    {17000, 17000, &BehaveOpeningStageDirector},
    {17010, 17010, &BehaveOpeningStagePuppet},
    {17020, 17020, &BehaveOpeningStageBoss},
    {17030, 17030, &BehaveHeroDouble},
    {17050, 17050, &BehaveOpeningStageFinalBoss},
    {19051, 19063, &BehaveBossIntroduction},
};

}  // namespace

// Kind 13025 lies in 13020 to 13039 and runs BehaveClosingText, while 13045 falls in a gap. The
// enemy is not touched after the routine returns, so a routine may end it and report Removed.
KindResult BehaveEventKind(EnemyStatic& enemy, ICtxEnemy& ctx) {
  for (const KindBlock& block : kBlocks)
    if (enemy.c_num >= block.first && enemy.c_num <= block.last) return block.behave(enemy, ctx);
  // Tells the caller that no routine ran and the enemy was left unchanged.
  return KindResult::NotServed;
}

}  // namespace YMB::Event
