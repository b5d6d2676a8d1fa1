#pragma once
// The simulator: the real game (shell, scene stack, world, binding, player) on
// a kit with no window and no sound, at full speed, started at the
// stage-play scene of one stage and fed its buttons from a buttons file or a
// saved replay. Level authors run a stage with it without playing it; tests
// run the game end to end through Sim::Run.

#include <iosfwd>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "StageStartText.h"
#include "world/TaskSystem.h"

namespace YMB::Sim {

// What Run answers besides the exit code, for tests.
struct Outcome {
  int exitCode = 0;
  // Frames the run stepped, and why it stopped: "frames" (--frames reached),
  // "input" (the buttons ran out), "replay" (the replay ended), "scenes" (the
  // scene stack emptied), "quit" (the game asked to quit), "window" (the
  // window closed), "not-loaded" (the stage did not load), "refused" (a
  // replay refused or no kit), "bad-input".
  long long frames = 0;
  std::string endReason;
  // Every digest line of the run, in order (also without --digest).
  std::vector<std::string> digests;
  // The id of the top scene when the run ended (0 when the stack emptied).
  int lastScene = 0;
  // Every scene made during the run, in order, the first stage included,
  // and the game's progress mask (owned weapons, story and later flags) as
  // each was made.
  std::vector<int> scenesEntered;
  std::vector<int> progressAtScenes;
  // The player record's life and the lives left on the last world frame of
  // stage play the run saw (when it saw none, when it ended).
  int life = 0;
  int lives = 0;
  // The current boss's life on that frame; -1 when no boss was present. A
  // level author searching for a fight reads how far it went from this.
  int bossLife = -1;
  // The life left in every live enemy on that frame, mid-bosses (which are
  // no current boss) among them: how far a fight with them went.
  int enemyLife = 0;
  // The stage's score and coin counters on the last world frame the run saw.
  int score = 0;
  int coins = 0;
  // Every weapon's energy as life above, weapon 0 first.
  std::vector<double> weaponEnergies;
  // Whether the boss's defeat sequence began, and whether the stage reached
  // its clear (game mode 4), on any world frame of the run.
  bool bossDefeated = false;
  bool stageCleared = false;
  // The highest boss phase any world frame of the run reached (0 none, 10 a
  // boss declared, 40 its gauge filling, 50 and above the fight).
  int bossPhase = 0;
  // The talks that started, by id in order, and whether one was still
  // requested or running when the run ended.
  std::vector<int> talks;
  bool talkPending = false;
  // Load errors the game logged (missing or damaged files), and the texts of
  // the message boxes it showed.
  std::vector<std::string> loadErrors;
  std::vector<std::string> messageBoxes;
  // The data files the game asked for and could not load (pictures, sounds,
  // music, voices, stage files, scripts: "data/bgm/stage018.ogg"), each once,
  // in the order it first asked for them, as UTF-8.
  std::vector<std::string> missingFiles;
  // Every ERROR and WARN line the game logged and every message box it
  // showed, in order, each as "frame N: " and the line as UTF-8, or
  // "frame N: message box: " and the box's text (N the frame it came in, 0
  // while the game started): a play that is not about bad data has none.
  std::vector<std::string> faultLines;
  // The files the game wrote in the run's working folder (its settings, saved
  // replays), new or changed, by name ("config.dat", "replay/..."), with their
  // bytes as the run left them.
  std::map<std::string, std::string> writtenFiles;
  // Every stage start of the run (each stage-play scene made), with the frame
  // it was made in (0: before the first frame), as printed on standard error.
  struct StageStartSeen {
    long long frame = 0;
    StageStart start;
  };
  std::vector<StageStartSeen> stageStarts;
};

// The one line every run ends with on standard output, after the digests:
//   outcome frames=N scene=ID stage_cleared=yes|no boss_defeated=yes|no end=REASON
//           written=NAME,NAME... (or written=-) boss_life=N missing=PATH,PATH... (or missing=-)
// Fields are only ever added to this line, never a second line.
std::string OutcomeLine(const Outcome& outcome);

// Exit codes: 0 a run, 1 a stage that did not load or a replay refused,
// 2 bad arguments or unreadable input.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitBadInput = 2;

// Runs the game once. The data folder is only read: the run works in a
// folder of its own that links the data folder's entries, so replay working
// files and settings never touch it, and runs may go side by side. With
// `digest` every world frame's line goes to `out`, else only the last.
// Messages go to `err`. The process's working folder is the same afterwards.
Outcome Run(const Options& options, std::ostream& out, std::ostream& err);

// Told of every run Run makes, as it ends, with the options it was given and
// its outcome: tests look at every run any of them makes through one. None
// is told by default.
using RunObserver = std::function<void(const Options&, const Outcome&)>;
// Installs `observer` (empty: none) for the runs that follow.
void SetRunObserver(RunObserver observer);

class SimKit;
// The same on a kit of the caller's, fresh for this run and fed nothing yet:
// tests run the game on a simulator kit with one part answered otherwise
// (the real kit's sound, say) and compare.
Outcome Run(const Options& options, std::ostream& out, std::ostream& err, SimKit& kit);

// A game set up as Run sets it up from the same options, its buttons file
// fed before the game starts, and stepped by its caller, who may feed it
// more buttons: for benchmarks and searches. One session at a time.
class Session {
 public:
  // ok() is false when the data or the stage did not load; the reason went
  // to `err`.
  Session(const Options& options, std::ostream& err);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const;
  // One frame of the scene stack, unfed and unnoted; false once the stack is
  // empty.
  bool step();
  // Feeds button words and runs frames as Run does until every word fed so
  // far has been read, noting each frame in outcome(). False once the run
  // has ended (outcome().endReason says why). A run fed these words from a
  // buttons file plays the same frames.
  bool play(const std::vector<std::uint32_t>& words);
  // One frame as Run plays it, noted in outcome(); false as play. Stepped
  // until inputRanOut(), a session given a buttons file plays Run's frames
  // of the same options one at a time, start-up reading the file's first
  // words as Run's does.
  bool playFrame();
  const Outcome& outcome() const;
  // A read found no word left: the game may have read, while it started or
  // since, a word that a run of the same buttons would have found.
  bool inputRanOut() const;
  // The world of the stage-play scene nearest the top, or null.
  TaskSystem::Impl* world();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace YMB::Sim
