/*
 * Supplies the moves a search can try, either built from a table of walks and actions or read from
 * a text. Both ways end in the same form, a name with one button word per frame, so a move's
 * length is its number of words.
 */
#include "Moves.h"

#include <sstream>

#include "SimOptions.h"

namespace YMB::Search {
namespace {

// Button i is held when bits 2i and 2i + 1 are set.
constexpr std::uint32_t Held(int button) { return 3u << (2 * button); }
// Held(0) is 3, Held(1) is 12, Held(4) is 768 and Held(5) is 3072; they share no bits, so words
// combine with |.
constexpr std::uint32_t kLeft = Held(0);
constexpr std::uint32_t kRight = Held(1);
constexpr std::uint32_t kJump = Held(4);
constexpr std::uint32_t kShot = Held(5);

// A move longer than this is no short move: a typing slip.
constexpr long long kMaxMoveFrames = 3600;

}  // namespace

// Makes 17 moves: 3 walks by 5 actions, then the 2 turns. `frames` has to be at least 1, as a turn
// writes its first word.
std::vector<Move> BuiltInMoves(int frames) {
  struct Way {
    const char* name;
    std::uint32_t word;
  };
  const Way walks[] = {{"stand", 0}, {"left", kLeft}, {"right", kRight}};
  // "+shoot" and "+charge" have the same word; only the "shoot" in the name makes a move tapped,
  // so renaming an action can change its buttons.
  const Way actions[] = {{"", 0}, {"+jump", kJump}, {"+shoot", kShot}, {"+jump+shoot", kJump | kShot}, {"+charge", kShot}};
  std::vector<Move> moves;
  for (const Way& walk : walks) {
    for (const Way& action : actions) {
      Move move{std::string(walk.name) + action.name, {}};
      // A tapped SHOT is let go every other frame; the jump stays held.
      const bool tapped = std::string(action.name).find("shoot") != std::string::npos;
      // For "left+jump+shoot" even frames give 3 | 3840 = 3843 and odd ones 3 | 768 = 771.
      for (int frame = 0; frame < frames; ++frame)
        move.words.push_back(walk.word | (tapped && frame % 2 == 1 ? action.word & ~kShot : action.word));
      moves.push_back(std::move(move));
    }
  }
  for (const Way& turn : {Way{"turn-left", kLeft}, Way{"turn-right", kRight}}) {
    Move move{turn.name, std::vector<std::uint32_t>(static_cast<std::size_t>(frames), 0u)};
    move.words[0] = turn.word;
    moves.push_back(std::move(move));
  }
  return moves;
}

// On failure `moves` may still hold the moves read before the bad line, so it counts only when
// this returns true.
bool ParseMoves(const std::string& text, std::vector<Move>& moves, std::string& error) {
  moves.clear();
  std::istringstream lines(text);
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    Move move;
    // Blank and comment-only lines are skipped but still counted, so the line number in an error
    // matches the file.
    if (!(fields >> move.name)) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    long long frames = 0;
    for (std::string field; fields >> field;) {
      // "WORD*N" is the buttons file's "WORD *N" written as one field.
      const std::size_t star = field.find('*');
      const std::string piece =
          star == std::string::npos ? field : field.substr(0, star) + " *" + field.substr(star + 1);
      std::vector<std::uint32_t> words;
      std::string reason;
      if (!Sim::ParseButtonsText(piece, words, reason)) {
        error = where + "bad word " + field;
        return false;
      }
      // The limit is on the whole move: fields of 3000 and 601 frames fail together.
      frames += static_cast<long long>(words.size());
      if (frames > kMaxMoveFrames) {
        error = where + "a move holds at most " + std::to_string(kMaxMoveFrames) + " frames";
        return false;
      }
      move.words.insert(move.words.end(), words.begin(), words.end());
    }
    if (move.words.empty()) {
      error = where + "move " + move.name + " has no frames";
      return false;
    }
    moves.push_back(std::move(move));
  }
  if (moves.empty()) {
    error = "no move in the file";
    return false;
  }
  return true;
}

}  // namespace YMB::Search
