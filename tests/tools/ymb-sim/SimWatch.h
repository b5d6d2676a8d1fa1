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

// Feeds the buttons file of `given` one word at a time and calls `look`
// after each world frame with the stage's world; every word must be played.
inline Sim::Outcome PlayWatching(Sim::Options given, std::ostream& err,
                                 const std::function<void(TaskSystem::Impl&)>& look) {
  std::string text;
  std::vector<std::uint32_t> words;
  std::string error;
  if (!Sim::ReadWholeFile(given.buttonsFile, text) || !Sim::ParseButtonsText(text, words, error)) {
    ADD_FAILURE() << "cannot read " << given.buttonsFile << " " << error;
    return {};
  }
  given.buttonsFile.clear();
  Sim::Session session(given, err);
  if (!session.ok()) {
    ADD_FAILURE() << "the stage did not start";
    return session.outcome();
  }
  long long lastFrame = -1;
  for (std::uint32_t word : words) {
    if (!session.play({word})) {
      ADD_FAILURE() << "the run ended before its buttons did: " << session.outcome().endReason;
      break;
    }
    TaskSystem::Impl* world = session.world();
    if (world == nullptr || world->stageData().worldFrame == lastFrame) continue;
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
