#pragma once
// The boss phase (State().enemy.bossBattleStep): an int that scripts read and
// set, so any value may stand in it; the values the game gives it itself are
// named here, and the code reads, compares and sets it through this type.
// Between the named values the phase also counts: the run-out after a defeat
// steps one a frame from RunOut toward RunOutEnd.

namespace YMB {

enum class BossPhase : int {
  None = 0,
  Declared = 10,  // a boss is declared; the player is held until standing
  Landing = 14,   // a built-in boss's entry: Landed at the next effects step
  Landed = 20,
  WalkIn = 25,      // the player is walked right into the room, then Landed
  MusicStart = 30,  // c_start_boss_battle: the gauge phase begins
  MusicCount = 35,  // fifty frames to the fight music
  GaugeFill = 40,
  EntryLast = 49,  // Declared..EntryLast: the boss is entering
  Battle = 50,
  GaugeLast = 97,  // MusicStart..GaugeLast: the boss gauge shows
  Defeated = 98,
  DefeatSequence = 99,
  RunOut = 100,  // after the defeat; c_end_boss_battle
  StoryRunOut = 210,
  RunOutEnd = 260,  // also the stage clear of c_end_boss_battle_big
  RunOutLast = 999,
  OpeningBattleEnded = 1200,  // c_end_op_battle
  OpeningBattleHeld = 1201,
  OpeningBattleLast = 1999,
  // The scripted player sequences and the final boss's steps.
  SequenceJumpBack = 2000,
  SequenceHoldChange = 2001,
  SequenceStill = 2002,
  SequenceWalkRight = 2003,
  FinalLightsOut = 2004,  // the lights and lit candles go, the orbs stand still
  RefillDone = 2006,      // the full refill item has filled the life
  CompanionLeaves = 2007,
  CompanionBeside = 2008,
  SequenceShoot = 2009,
  SequenceJumpForward = 2010,
  SequenceHoldChangeForward = 2011,
  SequenceShot = 2012,  // the orbs are struck
  SequenceCentre = 2020,
  SequenceFaceAhead = 3000,
};

constexpr int ToInt(BossPhase phase) { return static_cast<int>(phase); }
constexpr BossPhase AsBossPhase(int value) { return static_cast<BossPhase>(value); }

// The phase of the game state, read and set.
BossPhase CurrentBossPhase();
void SetBossPhase(BossPhase phase);

}  // namespace YMB
