#pragma once
// A recording kit installed for one test, with every module-level value the
// drawing layer reads put back to its start-up state.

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
  DrawingFixture() {
    System::frameSkipFlag = 0;
    System::frameTiming = System::FrameTiming{};
    Replay::seekFlag = 0;
    Graphic::sceneRegistry = GraphicRegistry{};
    Graphic::persistentRegistry = GraphicRegistry{};
    Graphic::commonLoad = 0;
    Graphic::extraWorkScreenInUse = 0;
    Graphic::extraWorkScreen = -1;
    Graphic::capturedScreen = -1;
    Graphic::secondWorkScreen = -1;
    Graphic::playerSheetBuffer = -1;
    Graphic::fontEdged18 = -1;
    Graphic::font18 = -1;
    Graphic::font14 = -1;
    Draw::ResetShimmer();
    Draw::waveScreenPhase = 0.0f;
  }

  const std::vector<std::string>& calls() const { return kit.calls(); }

  ScopedGameState gameState;
  RecordingKit kit;
  ScopedKit installed{kit};
};

}  // namespace YMB::Testing
