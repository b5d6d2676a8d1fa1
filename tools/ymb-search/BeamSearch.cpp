/*
 * Searches for button sequences in a tree of forked game processes, keeping the best few of each
 * level. RunBeamSearch decides which children go on and when to stop, and a Coordinator handles
 * the processes: commands go out on one pipe per node, and answers come back as lines on one
 * shared pipe. start has to succeed before expand or save is called, and a node has to stay alive
 * until its children are forked or its result is saved.
 */
#include "BeamSearch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

#include "SearchWorker.h"
#include "SimOptions.h"
#include "WorkerChannel.h"

namespace YMB::Search {
namespace {

// How long the coordinator waits for a message before it looks whether the
// workers it waits for are still there.
constexpr int kWorkerCheckMs = 500;

// The state of a digest line: the line without its frame column.
std::string StateOf(const std::string& digest) {
  // "120 3 45" gives "3 45", so nodes that reach one state after different numbers of frames
  // compare equal.
  const std::size_t space = digest.find(' ');
  return space == std::string::npos ? digest : digest.substr(space + 1);
}

// Owns the worker processes and the descriptors to them; a copy would close and kill the same ones
// again. The options and moves are held by reference and have to outlive it.
class Coordinator {
 public:
  Coordinator(const SearchOptions& options, const std::vector<Move>& moves, const std::string& folder,
              std::ostream& log)
      : options_(options), moves_(moves), folder_(folder), log_(log) {}
  ~Coordinator() { endAll(); }
  Coordinator(const Coordinator&) = delete;
  Coordinator& operator=(const Coordinator&) = delete;

  bool start(NodeReport& root);
  // Every node of `frontier` tries every move; the children's reports.
  std::vector<NodeReport> expand(const std::vector<NodeReport>& frontier, SearchResult& result);
  bool save(const NodeReport& node, SearchResult& result);
  void end(int id);
  std::vector<std::string> moveNames(int id) const;

 private:
  bool send(int id, const std::string& command);
  // The next message, or false when none came in time.
  bool nextMessage(std::string& line);
  void reap();
  void endAll();

  const SearchOptions& options_;
  const std::vector<Move>& moves_;
  std::string folder_;
  std::ostream& log_;
  int reportFd_ = -1;
  std::unique_ptr<LineReader> reports_;
  // The live node processes and their command pipes, by node id.
  std::map<int, pid_t> pids_;
  std::map<int, int> commandFds_;
  // Each node's parent and the move that made it.
  std::map<int, std::pair<int, std::size_t>> madeBy_;
  int nextId_ = 1;
};

bool Coordinator::start(NodeReport& root) {
  // Workers whose parent node ends are reparented here, and reaped.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  int ends[2];
  if (pipe(ends) != 0 || !MakeNodePipe(folder_, 0)) {
    log_ << "ymb-search: cannot make the search's pipes in " << folder_ << '\n';
    return false;
  }
  // Built before the fork, so getpid() here is the coordinator's pid in the worker's copy too.
  WorkerSetup setup{folder_, ends[1], getpid(), moves_};
  const pid_t pid = fork();
  if (pid < 0) return false;
  // The child has to stay in RunRootWorker: a return would run on into the coordinator's code
  // below.
  if (pid == 0) {
    close(ends[0]);
    RunRootWorker(setup, options_.sim);
  }
  close(ends[1]);
  reportFd_ = ends[0];
  reports_ = std::make_unique<LineReader>(reportFd_);
  pids_[0] = pid;
  for (std::string line;;) {
    // The prefix may take longer than one wait, so silence ends the start only when the root
    // process is gone.
    if (!nextMessage(line)) {
      if (!ProcessRunning(pid)) return false;
      continue;
    }
    if (const auto report = ParseReportLine(line); report && report->id == 0) {
      root = *report;
      return send(0, "") && root.live;
    }
  }
}

// Opens the node's pipe at its first command and keeps the descriptor until end closes it. An
// empty command only opens the pipe.
bool Coordinator::send(int id, const std::string& command) {
  auto fd = commandFds_.find(id);
  if (fd == commandFds_.end()) {
    // The node opened its pipe before it reported, so this does not wait.
    const int opened = open(NodePipePath(folder_, id).c_str(), O_WRONLY | O_NONBLOCK);
    if (opened < 0) return false;
    fd = commandFds_.emplace(id, opened).first;
  }
  return command.empty() || WriteAll(fd->second, command + "\n");
}

// False means only that no line came, so callers then check whether the process they wait for
// still runs. Reaping on each call keeps ended workers from piling up as zombies.
bool Coordinator::nextMessage(std::string& line) {
  const LineReader::Result result = reports_->next(line, kWorkerCheckMs);
  reap();
  return result == LineReader::Result::Line;
}

void Coordinator::reap() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// Up to options_.jobs children play at once, and each report or crash makes room for the next
// task. With 2 nodes, 3 moves, 4 jobs and nextId_ at 4, children 4 to 7 are asked for at once, 8
// and 9 as places come free. The reports return in order of arrival, not of id.
std::vector<NodeReport> Coordinator::expand(const std::vector<NodeReport>& frontier, SearchResult& result) {
  std::deque<std::pair<int, std::size_t>> tasks;
  for (const NodeReport& node : frontier)
    for (std::size_t move = 0; move < moves_.size(); ++move) tasks.emplace_back(node.id, move);
  // The children being played: their pid once their parent told it.
  std::map<int, pid_t> playing;
  std::vector<NodeReport> children;
  while (!tasks.empty() || !playing.empty()) {
    while (!tasks.empty() && static_cast<int>(playing.size()) < options_.jobs) {
      const auto [parent, move] = tasks.front();
      tasks.pop_front();
      const int child = nextId_++;
      // The pipe has to exist before the fork command goes out, since the child opens it before it
      // reports. A failed try uses up its id and task but is neither counted nor waited for.
      if (!MakeNodePipe(folder_, child) ||
          !send(parent, "fork " + std::to_string(child) + " " + std::to_string(move))) {
        log_ << "ymb-search: node " << parent << " takes no command\n";
        continue;
      }
      madeBy_[child] = {parent, move};
      playing[child] = 0;
      ++result.candidates;
      result.candidateFrames += static_cast<long long>(moves_[move].words.size());
    }
    std::string line;
    if (!nextMessage(line)) {
      // A child that ended without a report (a crash) is given up.
      for (auto child = playing.begin(); child != playing.end();) {
        // Until the "forked" line arrives the pid is 0 and the parent is checked instead: pids_[3]
        // for child 7 of node 3. If the parent died before forking, no report would ever come to
        // end the wait.
        const pid_t pid = child->second != 0 ? child->second : pids_[madeBy_[child->first].first];
        if (ProcessRunning(pid)) {
          ++child;
          continue;
        }
        log_ << "ymb-search: node " << child->first << " ended without a report\n";
        child = playing.erase(child);
      }
      continue;
    }
    std::istringstream words(line);
    std::string kind;
    int id = 0;
    pid_t pid = 0;
    // The parent's "forked" line and the child's report come from two processes, in either order.
    // A "forked" line that comes second finds its id gone from `playing` and is passed over; the
    // report has already given the pid.
    if (words >> kind >> id >> pid && kind == "forked" && playing.count(id) != 0) {
      playing[id] = pid;
      pids_[id] = pid;
    } else if (const auto report = ParseReportLine(line); report && playing.count(report->id) != 0) {
      playing.erase(report->id);
      pids_[report->id] = report->pid;
      children.push_back(*report);
    }
  }
  return children;
}

// Waits for this node's own answer and passes over other lines. The two files are read only after
// "saved", so a half-written result is not taken up.
bool Coordinator::save(const NodeReport& node, SearchResult& result) {
  const std::string path = folder_ + "/result";
  if (!send(node.id, "save " + path)) return false;
  for (std::string line;;) {
    if (!nextMessage(line)) {
      if (!ProcessRunning(node.pid)) return false;
      continue;
    }
    if (line == "saved " + std::to_string(node.id)) break;
    if (line == "unsaved " + std::to_string(node.id)) return false;
  }
  std::string digestText;
  if (!Sim::ReadWholeFile(path + ".buttons", result.foundButtons) || !Sim::ReadWholeFile(path + ".digests", digestText))
    return false;
  std::istringstream digests(digestText);
  for (std::string digest; std::getline(digests, digest);) result.digests.push_back(digest);
  return true;
}

// Does not wait for the killed process; a later reap or endAll collects it. The id has to be
// passed by value, since endAll hands over the key of the map entry erased here.
void Coordinator::end(int id) {
  if (const auto fd = commandFds_.find(id); fd != commandFds_.end()) {
    close(fd->second);
    commandFds_.erase(fd);
  }
  if (const auto pid = pids_.find(id); pid != pids_.end()) {
    kill(pid->second, SIGKILL);
    pids_.erase(pid);
  }
  unlink(NodePipePath(folder_, id).c_str());
}

// The final waitpid(-1) takes any child of this process and goes on until none is left, so a
// caller's own long-running child would hold it up.
void Coordinator::endAll() {
  while (!pids_.empty()) end(pids_.begin()->first);
  for (const auto& [id, fd] : commandFds_) close(fd);
  commandFds_.clear();
  if (reportFd_ >= 0) close(reportFd_);
  reportFd_ = -1;
  // Every worker is gone or going; wait for those reparented here.
  while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
  }
}

// Climbs madeBy_ to the root, which has no entry, then reverses the names into playing order. end
// leaves madeBy_ alone, so this works after the ancestors are gone.
std::vector<std::string> Coordinator::moveNames(int id) const {
  std::vector<std::string> names;
  for (auto made = madeBy_.find(id); made != madeBy_.end(); made = madeBy_.find(made->second.first))
    names.push_back(moves_[made->second.second].name);
  std::reverse(names.begin(), names.end());
  return names;
}

// "boss 12 enemies 40 life 20 x 1234"
std::string Summary(const NodeReport& node) {
  std::ostringstream text;
  text << "frame " << node.frames << " boss " << node.bossLife << " enemies " << node.enemyLife << " life "
       << node.life << " x " << node.playerX << (node.defeated ? " defeated" : "") << (node.cleared ? " cleared" : "");
  return text.str();
}

}  // namespace

SearchResult RunBeamSearch(const SearchOptions& options, const std::vector<Move>& moves, const std::string& folder,
                           std::ostream& log) {
  SearchResult result;
  const auto began = std::chrono::steady_clock::now();
  Coordinator coordinator(options, moves, folder, log);
  NodeReport root;
  if (!coordinator.start(root)) {
    log << "ymb-search: the game did not start, or its run ended in the prefix\n";
    return result;
  }
  result.started = true;
  log << "ymb-search: prefix played: " << Summary(root) << '\n';
  std::vector<NodeReport> frontier{root};
  result.best = root;
  // A prefix that already meets the goal skips the loop, and the root itself is saved with no move
  // names.
  result.reached = Reached(options.goal, root);
  for (int level = 1; level <= options.levels && !result.reached; ++level) {
    std::vector<NodeReport> children = coordinator.expand(frontier, result);
    std::vector<NodeReport> kept;
    for (const NodeReport& child : children)
      if (Kept(child, root.lives)) kept.push_back(child);
      else coordinator.end(child.id);
    RankNodes(kept, options.weights);
    // Comes before the parents are ended: on a break the old frontier still runs and supplies the
    // node to save.
    if (kept.empty()) {
      log << "ymb-search: level " << level << ": every move loses a life; the search ends\n";
      break;
    }
    for (const NodeReport& parent : frontier) coordinator.end(parent.id);
    frontier.clear();
    std::set<std::string> states;
    // Runs from best to worst. The first child at the goal becomes the whole frontier, even if
    // others score higher; otherwise up to `beam` children with differing states go on. With beam
    // 2 and ranked children A, B, C, where A and B share a state, the frontier is A and C.
    for (const NodeReport& child : kept) {
      if (Reached(options.goal, child) && !result.reached) {
        result.reached = true;
        frontier = {child};
      }
      if (result.reached || static_cast<int>(frontier.size()) >= options.beam || !states.insert(StateOf(child.digest)).second)
        continue;
      frontier.push_back(child);
    }
    for (const NodeReport& child : kept)
      if (std::none_of(frontier.begin(), frontier.end(), [&](const NodeReport& node) { return node.id == child.id; }))
        coordinator.end(child.id);
    result.levels = level;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    log << "ymb-search: level " << level << ": " << children.size() << " candidates, " << kept.size()
        << " kept, best " << Summary(frontier.front()) << " (" << static_cast<long long>(seconds) << " s)\n";
  }
  // The best-ranked node of the last level that kept any, or the child at the goal; an earlier
  // level may have scored higher.
  result.best = frontier.front();
  result.moveNames = coordinator.moveNames(result.best.id);
  if (!coordinator.save(result.best, result)) log << "ymb-search: the best node did not save its buttons\n";
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return result;
}

}  // namespace YMB::Search
