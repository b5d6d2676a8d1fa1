#pragma once
// The moves a search tries from every node: short button sequences, each a
// name and its button words (the replay layer's twelve-button words, as a
// buttons file holds them).

#include <cstdint>
#include <string>
#include <vector>

namespace YMB::Search {

struct Move {
  std::string name;
  std::vector<std::uint32_t> words;
};

// The built-in set, `frames` frames each: standing, walking left or right,
// each with nothing, a jump held the whole move, SHOT tapped every other
// frame, both, or SHOT held (a charge, let go by a later move); and the turns,
// one frame of left or right then nothing.
std::vector<Move> BuiltInMoves(int frames);

// A moves file: one move a line, its name then its words, each `WORD` or
// `WORD*N` (N frames of it); `#` starts a comment. False, with the line's
// number in the reason, for a bad word or count, a move with no frames, or
// a file with no move.
bool ParseMoves(const std::string& text, std::vector<Move>& moves, std::string& error);

}  // namespace YMB::Search
