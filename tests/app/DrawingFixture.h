#pragma once
// A recording kit installed for one test, over a fresh game state: every value
// the drawing layer reads at its start-up state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cursor.h"
#include "app/FrameTiming.h"
#include "app/GameState.h"
#include "app/Graphic.h"
#include "app/ReplayState.h"
#include "app/RowEffects.h"
#include "app/SystemPictures.h"
#include "app/WorkScreens.h"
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
