// Every number of the event routine placed alone, as a map or a script may
// place it: no director, no parent, no loaded pictures. Each runs a while
// and is removed again; none may crash or touch what is not there.
#include <gtest/gtest.h>

#include "EventFixture.h"

namespace YMB {
namespace {

class EventKindsSweepTest : public Testing::EventFixture {};

TEST_F(EventKindsSweepTest, EveryEventKindRunsWithoutItsDirector) {
  world->startDemoWorld();
  State().stage.gameMode = GameMode::Play;
  State().player.record.width = 96;
  State().player.record.height = 96;
  auto sweep = [&](int first, int last) {
    for (int kind = first; kind <= last; ++kind) {
      SCOPED_TRACE(kind);
      createEvent(kind, 200, 200);
      for (int frame = 0; frame < 12; ++frame) update();
      world->forEachTask([&](ITask& task) { task.kill(*world); }, nullptr);
      world->container().sweep();
      State().player.record.controlStop = 0;
      State().stage.drawValues.scrollX = 0.0;
      State().stage.drawValues.scrollY = 0;
    }
  };
  sweep(980, 980);
  sweep(12060, 17050);
  sweep(19051, 19063);
  SUCCEED();
}

}  // namespace
}  // namespace YMB
