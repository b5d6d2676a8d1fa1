#pragma once
// Where a recorded game began, kept in its first stage record's progress mask
// above the bits every reader of the mask takes (those end at bit 15): the
// stage in bits 16 to 20, the command line's start point in bits 21 to 23
// (0 none, so the stage file's own start; then "p1", "p2", "p3", "pb"), and
// bit 24 when the game began inside that stage (a command-line start) rather
// than on the title's stage-jump page. The playback reads it to open where
// the game did.

#include <string>

namespace YMB::Replay {

// The mask carrying the start stage besides its own bits; the start point is
// cleared.
int WithStartStage(int mask, int stage, bool inTheStage);
// The mask carrying the named start point ("p1" ... "pb"); any other name
// stores none.
int WithStartPoint(int mask, const std::string& pointName);
// The start stage a mask carries (0..31); 0 also for none.
int StartStageOf(int mask);
// The start point's name a mask carries, empty for none.
std::string StartPointOf(int mask);
// The game began inside its start stage, not at a scene before it.
bool BeganInTheStage(int mask);

}  // namespace YMB::Replay
