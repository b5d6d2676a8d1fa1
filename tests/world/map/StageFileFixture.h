#pragma once
// A recording kit whose window can be made to close at a chosen message pump,
// a fresh working folder, and stage files written into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QuitRequest.h"
#include "app/state/GameState.h"
#include "platform/RecordingKit.h"
#include "support/TestWorkingFolder.h"
#include "stage-file-writer/StageFileWriter.h"

namespace YMB::Testing {

class ClosingKit : public RecordingKit {
 public:
  // The message pump reports the window closing from this call on (1-based).
  int closeAtCall = -1;
  int processCalls = 0;
  int ProcessMessage() override {
    RecordingKit::ProcessMessage();
    ++processCalls;
    return closeAtCall > 0 && processCalls >= closeAtCall ? 1 : 0;
  }
};

class StageFileFixture : public ::testing::Test {
 protected:
  StageFileFixture() {
    State().shell.quitFlag = 0;
  }
  ~StageFileFixture() override { State().shell.quitFlag = 0; }

  static std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
  void writeStage(const std::string& path, const StageFile::Image& image) const {
    folder.write(path, Bytes(StageFile::Encode(image)));
  }

  // Log lines (before and after the kit is up) that contain a fragment.
  int logCount(const std::string& fragment) const {
    int count = 0;
    for (const auto& call : kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("})) {
      if (call.find(fragment) != std::string::npos) ++count;
    }
    return count;
  }
  int logLines() const { return static_cast<int>(kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("}).size()); }

  ScopedGameState state;
  ClosingKit kit;
  ScopedKit installed{kit};
  TestWorkingFolder folder{"ymb_stage_map"};
};

}  // namespace YMB::Testing
