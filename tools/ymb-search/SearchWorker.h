#pragma once
// The worker side of a search: a process holding a game paused at a node,
// which forks a child per move it is asked to try. The child plays the move
// on its copy of the game, reports on the report pipe and waits for commands
// on its own named pipe:
//   "fork CHILD MOVE"  fork node CHILD, which plays move MOVE (parent answers
//                      "forked CHILD PID", the child its report)
//   "save PATH"        write the words this node played after the prefix to
//                      PATH.buttons (repeat form) and every digest line of the
//                      run to PATH.digests, then answer "saved ID"
//   "quit"             end
// A worker whose coordinator has gone ends too.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Moves.h"
#include "SimOptions.h"

namespace YMB::Search {

struct WorkerSetup {
  // Where the node pipes are.
  std::string folder;
  int reportFd = -1;
  pid_t coordinator = 0;
  std::vector<Move> moves;
};

// Sets the game up as ymb-sim would from `options`, plays its buttons file
// (the prefix), and serves as node 0. Never returns.
[[noreturn]] void RunRootWorker(const WorkerSetup& setup, const Sim::Options& options);

}  // namespace YMB::Search
