#pragma once
// A sample buttons file played frame by frame, the test looking at the stage
// after every world frame: which kinds of task it holds, where they stand,
// how the player fares. The game runs as Sim::Run runs it; the test only
// reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Sim.h"
#include "SimOptions.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Testing {

// Plays `given` as Sim::Run plays it, its buttons file read from the start
// of the game (the stage's start-up reads its first words), and calls `look`
// after each world frame with the stage's world, up to the frame whose read
// finds no word left, where Run's run ends too (a cleared stage Run follows
// further unwatched).
inline Sim::Outcome PlayWatching(const Sim::Options& given, std::ostream& err,
                                 const std::function<void(TaskSystem::Impl&)>& look) {
  if (given.buttonsFile.empty()) {
    ADD_FAILURE() << "no buttons file to watch";
    return {};
  }
  Sim::Session session(given, err);
  if (!session.ok()) {
    ADD_FAILURE() << "the stage did not start";
    return session.outcome();
  }
  // The world as the start left it is no world frame, as in Run's digests.
  const TaskSystem::Impl* lastWorld = session.world();
  long long lastFrame = lastWorld != nullptr ? lastWorld->stageData().worldFrame : -1;
  while (!session.inputRanOut()) {
    if (!session.playFrame()) {
      ADD_FAILURE() << "the run ended before its buttons did: " << session.outcome().endReason;
      break;
    }
    TaskSystem::Impl* world = session.world();
    if (world == nullptr || (world == lastWorld && world->stageData().worldFrame == lastFrame)) continue;
    lastWorld = world;
    lastFrame = world->stageData().worldFrame;
    look(*world);
  }
  return session.outcome();
}

// Every live task of the world of one class that `pick` accepts.
template <class Task>
std::vector<Task*> LiveTasks(TaskSystem::Impl& world, const std::function<bool(const Task&)>& pick = {}) {
  std::vector<Task*> found;
  world.forEachTask(
      [&](ITask& task) {
        if (task.isDead()) return;
        auto* typed = dynamic_cast<Task*>(&task);
        if (typed != nullptr && (!pick || pick(*typed))) found.push_back(typed);
      },
      nullptr);
  return found;
}

}  // namespace YMB::Testing
