#pragma once
// A recording kit installed for one test, over a fresh game state: every value
// the drawing layer reads at its start-up state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/Graphic.h"
#include "app/draw/RowEffects.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"
#include "platform/RecordingKit.h"

namespace YMB::Testing {

class DrawingFixture : public ::testing::Test {
 protected:
  const std::vector<std::string>& calls() const { return kit.calls(); }

  ScopedGameState gameState;
  RecordingKit kit;
  ScopedKit installed{kit};
};

}  // namespace YMB::Testing
