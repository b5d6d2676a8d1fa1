// ymb-search: finds the moves that win a fight, by a beam search over forked
// copies of a game paused after a prefix (see SearchOptions.h, BeamSearch.h).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BeamSearch.h"
#include "ButtonsOutput.h"
#include "Recheck.h"
#include "SearchOptions.h"

namespace {

namespace fs = std::filesystem;
using namespace YMB;

constexpr int kExitOk = 0;
// Also the exit code when the search did not start or the fresh run differs, even if the goal was
// reached.
constexpr int kExitNotFound = 1;
// Also used when the temporary folder cannot be made or the result cannot be written.
constexpr int kExitBadInput = 2;
// Comment lines of the written file stay this short.
constexpr std::size_t kNoteWidth = 100;

// The search's own folder, which the workers' working folders go into too,
// removed with everything in it when the search ends.
class SearchFolder {
 public:
  // mkdtemp fills in the X's inside the string itself, so the pattern must be a writable copy. On
  // failure path_ stays empty, which main tests for.
  SearchFolder() {
    std::error_code failure;
    std::string pattern = (fs::temp_directory_path(failure) / "ymb-search-XXXXXX").string();
    if (!failure && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~SearchFolder() {
    std::error_code failure;
    // An empty path means no folder was made. The error_code form reports a failed removal without
    // throwing from the destructor.
    if (!path_.empty()) fs::remove_all(path_, failure);
  }
  // A copy would remove the same folder a second time, perhaps while the other is still in use.
  SearchFolder(const SearchFolder&) = delete;
  SearchFolder& operator=(const SearchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Builds the notes put into the written file: one line with the best node's result, then the move
// names wrapped over as many lines as they need. A cleared stage is named in preference to a
// defeated boss.
std::vector<std::string> Notes(const Search::SearchOptions& options, const Search::SearchResult& result) {
  std::vector<std::string> notes;
  std::ostringstream head;
  head << "ymb-search: " << result.moveNames.size() << " moves, " << (result.reached ? "goal reached" : "goal not reached")
       << " at frame " << result.best.frames << ": boss_life=" << result.best.bossLife
       << " enemy_life=" << result.best.enemyLife << " life=" << result.best.life
       << (result.best.cleared ? " stage cleared" : result.best.defeated ? " boss defeated" : "");
  notes.push_back(head.str());
  std::string line = "moves (" + (options.movesFile.empty() ? std::string("built-in") : options.movesFile) + "):";
  for (const std::string& name : result.moveNames) {
    // The 1 is the joining space: a line of 90 takes a name of 9 to reach exactly 100, while a
    // name of 10 starts a new line. Names are not cut, so a very long one can still pass the
    // width.
    if (line.size() + name.size() + 1 > kNoteWidth) {
      notes.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + name;
  }
  if (!line.empty()) notes.push_back(line);
  return notes;
}

}  // namespace

// Checks the options, prefix and moves before the search begins, so bad input costs no game run.
// Then it searches, writes the buttons file and, unless told not to, replays that file. The exit
// code depends on both the goal and the replay.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  Search::SearchOptions options;
  std::string error;
  if (!Search::ParseSearchOptions(arguments, options, error)) {
    std::cerr << "ymb-search: " << error << '\n' << Search::SearchUsage();
    return kExitBadInput;
  }
  if (options.help) {
    std::cout << Search::SearchUsage();
    return kExitOk;
  }
  std::string prefixText;
  std::vector<std::uint32_t> prefix;
  // The parsed words serve only as a check here; the session reads the file again itself. The text
  // is kept because the written file is built from it, and stays empty without a prefix.
  if (!options.sim.buttonsFile.empty() &&
      (!Sim::ReadWholeFile(options.sim.buttonsFile, prefixText) || !Sim::ParseButtonsText(prefixText, prefix, error))) {
    // ReadWholeFile gives no reason, so an empty error is told as an unreadable file.
    std::cerr << "ymb-search: " << options.sim.buttonsFile << ": " << (error.empty() ? "cannot read" : error) << '\n';
    return kExitBadInput;
  }
  std::vector<Search::Move> moves = Search::BuiltInMoves(options.moveFrames);
  std::string movesText;
  if (!options.movesFile.empty() &&
      (!Sim::ReadWholeFile(options.movesFile, movesText) || !Search::ParseMoves(movesText, moves, error))) {
    std::cerr << "ymb-search: " << options.movesFile << ": " << (error.empty() ? "cannot read" : error) << '\n';
    return kExitBadInput;
  }
  const fs::path outPath = fs::absolute(options.outFile);
  // A session enters its own working folder before it reads the buttons file, so a relative name
  // would be looked up in the wrong place.
  if (!options.sim.buttonsFile.empty()) options.sim.buttonsFile = fs::absolute(options.sim.buttonsFile).string();

  // Lives until main returns, because the replay at the end makes its working folder in here too.
  SearchFolder folder;
  if (folder.path().empty()) {
    std::cerr << "ymb-search: cannot make a temporary folder\n";
    return kExitBadInput;
  }
  // Every run's working folder goes into the search's folder.
  setenv("TMPDIR", folder.path().c_str(), 1);
  const Search::SearchResult result = Search::RunBeamSearch(options, moves, folder.path(), std::cerr);
  // Nothing to write or compare; a file already at the output path stays as it was.
  if (!result.started || result.digests.empty()) return kExitNotFound;
  {
    // The block closes the stream at its end, which writes out its buffer before the replay opens
    // the same file.
    std::ofstream out(outPath, std::ios::binary);
    out << Search::SearchedButtonsText(prefixText, Notes(options, result), result.foundButtons);
    if (!out) {
      std::cerr << "ymb-search: cannot write " << outPath.string() << '\n';
      return kExitBadInput;
    }
  }
  std::cout << "search: " << result.levels << " levels, " << result.candidates << " candidates ("
            << result.candidateFrames << " frames) in " << result.seconds << " s: "
            << (result.seconds > 0 ? static_cast<double>(result.candidates) / result.seconds : 0.0)
            << " candidates a second\n";
  std::cout << "found: " << (result.reached ? "goal reached" : "goal not reached") << " frame=" << result.best.frames
            << " boss_life=" << result.best.bossLife << " enemy_life=" << result.best.enemyLife
            << " life=" << result.best.life << " lives=" << result.best.lives << " written=" << outPath.string() << '\n'
            << "found digest: " << result.best.digest << '\n';
  // Without the check the goal alone decides the exit code.
  if (!options.check) return result.reached ? kExitOk : kExitNotFound;
  // Same game set-up as the search, but fed the written file in place of the prefix, since that
  // file already starts with the prefix.
  Sim::Options fresh = options.sim;
  fresh.buttonsFile = outPath.string();
  const Search::RecheckResult check = Search::Recheck(fresh, result.digests, std::cerr);
  std::cout << "check: " << Sim::OutcomeLine(check.outcome) << '\n';
  // A difference means the written buttons do not reproduce the search, so it outranks a reached
  // goal.
  if (!check.firstDifference.empty()) {
    std::cout << "check: the fresh run differs: " << check.firstDifference << '\n';
    return kExitNotFound;
  }
  std::cout << "check: the fresh run plays the searched " << result.digests.size() << " frames alike\n";
  return result.reached ? kExitOk : kExitNotFound;
}
