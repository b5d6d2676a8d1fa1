#pragma once
// The built-in bosses (10300, 10600, 10800), the white flash 10310 that
// opens a scene before a boss, and the wind zone 100100; and what their step
// machines share: the frame before the steps, voices by index into the
// boss's own voice list, the story talks and the sinking fade level.

#include "enemy/EnemyStatic.h"

namespace YMB::Enemy::Bosses {

using Result = EnemyStatic::KindResult;

Result Boss10300(EnemyStatic& boss, ICtxEnemy& face);
Result Boss10310(EnemyStatic& flash, ICtxEnemy& face);
Result Boss10600(EnemyStatic& boss, ICtxEnemy& face);
// The figure boss 10600's story defeat makes: nothing tells what it shows
// or does, so it has no body. It ends at its set-up, untold (no fault of
// any data), and the boss goes on without it.
Result DefeatFigure10650(EnemyStatic& figure, ICtxEnemy& face);
Result Boss10800(EnemyStatic& boss, ICtxEnemy& face);
Result WindZone100100(EnemyStatic& zone, ICtxEnemy& face);

// The frame every boss runs before its steps; false ends the frame there
// (the room has just settled). `entryChoices` is the range of the random
// entry choice R (2: 0..2), drawn into `choice`.
bool RunBossFrame(EnemyStatic& boss, ICtxEnemy& face, int entryChoices, int& choice);

// Voice n of the boss's voice list; an index the list does not reach plays
// nothing. BossVoice is the variable of that voice (null past the list).
int* BossVoice(int kind, int n);
void PlayBossVoice(EnemyStatic& boss, ICtxEnemy& face, int n);
// A sound of "data/common/sound/" at the default volume, placed at the boss.
void PlayBossSound(const EnemyStatic& boss, const char* fileName);

// Story mode, once per stage and outside the boss room: the talk (or its
// later variant with the story progress flag) is requested.
void RequestEntryTalk(ICtxEnemy& face, int talk, int laterTalk);
bool InStory();
bool InBossRoom(ICtxEnemy& face);
// The id of the running talk, -1 when none.
int CurrentTalk();

// The darkness the map events raised lifts by `step` a frame, down to 0.
void LowerFadeLevel(float step);

// The player's feet as a screen-independent y, upside down included.
int PlayerFeetY();

}  // namespace YMB::Enemy::Bosses
