#include "SearchWorker.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ButtonsOutput.h"
#include "NodeReport.h"
#include "Sim.h"
#include "WorkerChannel.h"

namespace YMB::Search {
namespace {

// How often a waiting worker looks whether its coordinator is still there.
constexpr int kCoordinatorCheckMs = 1000;

// The report of a node paused after its move.
NodeReport ReportOf(int id, bool live, const Sim::Outcome& outcome) {
  NodeReport report;
  report.id = id;
  report.pid = getpid();
  report.live = live;
  report.cleared = outcome.stageCleared;
  report.defeated = outcome.bossDefeated;
  report.lives = outcome.lives;
  report.life = outcome.life;
  report.bossLife = outcome.bossLife;
  report.enemyLife = outcome.enemyLife;
  report.frames = outcome.frames;
  report.digest = outcome.digests.empty() ? "-" : outcome.digests.back();
  report.playerX = DigestPlayerX(report.digest);
  return report;
}

class Node {
 public:
  Node(const WorkerSetup& setup, Sim::Session& session) : setup_(setup), session_(session) {}

  [[noreturn]] void serve(bool live) {
    for (;;) {
      const int commands = open(NodePipePath(setup_.folder, id_).c_str(), O_RDWR);
      if (commands < 0) _exit(1);
      WriteAll(setup_.reportFd, ReportLine(ReportOf(id_, live, session_.outcome())));
      live = waitForChild(commands, live);
    }
  }

 private:
  // Answers commands until this process is a new child; then that child's
  // run state after its move.
  bool waitForChild(int commands, bool live) {
    LineReader reader(commands);
    for (std::string line;;) {
      const LineReader::Result result = reader.next(line, kCoordinatorCheckMs);
      if (result == LineReader::Result::Closed) _exit(0);
      if (result == LineReader::Result::Timeout) {
        if (kill(setup_.coordinator, 0) != 0) _exit(0);
        continue;
      }
      std::istringstream words(line);
      std::string command;
      words >> command;
      if (command == "quit") _exit(0);
      if (command == "save") {
        std::string path;
        words >> path;
        save(path);
        continue;
      }
      int child = 0;
      std::size_t move = 0;
      if (command != "fork" || !(words >> child >> move) || move >= setup_.moves.size()) continue;
      // Nothing a stream holds unwritten is written twice.
      std::fflush(nullptr);
      std::cout.flush();
      std::cerr.flush();
      const pid_t pid = fork();
      if (pid == 0) {
        close(commands);
        id_ = child;
        const std::vector<std::uint32_t>& moveWords = setup_.moves[move].words;
        played_.insert(played_.end(), moveWords.begin(), moveWords.end());
        // A read past the words fed would have found the next move's word in a run.
        return live && session_.play(moveWords) && !session_.inputRanOut();
      }
      WriteAll(setup_.reportFd, "forked " + std::to_string(child) + " " + std::to_string(pid) + "\n");
    }
  }

  void save(const std::string& path) {
    std::ofstream buttons(path + ".buttons", std::ios::binary);
    buttons << RepeatForm(played_);
    std::ofstream digests(path + ".digests", std::ios::binary);
    for (const std::string& digest : session_.outcome().digests) digests << digest << '\n';
    buttons.close();
    digests.close();
    WriteAll(setup_.reportFd, std::string(buttons && digests ? "saved " : "unsaved ") + std::to_string(id_) + "\n");
  }

  const WorkerSetup& setup_;
  Sim::Session& session_;
  int id_ = 0;
  std::vector<std::uint32_t> played_;
};

}  // namespace

void RunRootWorker(const WorkerSetup& setup, const Sim::Options& options) {
  // Children end unwatched: the kernel reaps them.
  signal(SIGCHLD, SIG_IGN);
  // The session reads the prefix from the options' buttons file itself,
  // before the game starts, as a plain run does.
  Sim::Session session(options, std::cerr);
  bool live = session.ok() && session.play({});
  if (live && session.inputRanOut()) {
    std::cerr << "ymb-search: the game read past the end of the prefix; give a longer prefix\n";
    live = false;
  }
  Node(setup, session).serve(live);
}

}  // namespace YMB::Search
