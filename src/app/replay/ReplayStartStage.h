#pragma once
// Where a recorded game began, kept in its first stage record's progress mask
// above the bits every reader of the mask takes (those end at bit 15): the
// stage in bits 16 to 20, and bit 24 when the game began inside that stage
// (a command-line start) rather than on the title's stage-jump page; the bits
// between stay free. The playback reads it to open where the game did.

namespace YMB::Replay {

// The mask carrying the start stage besides its own bits.
int WithStartStage(int mask, int stage, bool inTheStage);
// The start stage a mask carries (0..31); 0 also for none.
int StartStageOf(int mask);
// The game began inside its start stage, not at a scene before it.
bool BeganInTheStage(int mask);

}  // namespace YMB::Replay
