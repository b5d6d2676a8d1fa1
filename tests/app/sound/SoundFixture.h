#pragma once
// A recording kit installed for one test in a fresh working folder of its own
// (the music is looked up under "data/bgm/" there), over a fresh game state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Settings.h"
#include "app/draw/Graphic.h"
#include "app/replay/ReplayState.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/RecordingKit.h"
#include "support/TestWorkingFolder.h"

namespace YMB::Testing {

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    Sound::ReleaseTalkEffects();
    for (int category = 1; category <= 40; ++category)
      for (int& voice : Sound::VoiceGroup(category)) voice = -1;
    kit.clearCalls();
  }
  // The registries hold the addresses of this test's variables: none may
  // outlive it.
  ~SoundFixture() override {
    Sound::ClearSoundRegistries();
    Sound::ReleaseTalkEffects();
    for (int category = 1; category <= 40; ++category)
      for (int& voice : Sound::VoiceGroup(category)) voice = -1;
  }

  // A data file in the working folder; the recording kit never decodes it.
  void writeFile(const std::string& relative, const std::string& bytes = "OggS") { folder_.write(relative, bytes); }

  const std::vector<std::string>& calls() const { return kit.calls(); }
  std::vector<std::string> soundCalls() const { return kit.callsStartingWith({"KitPlaySound", "KitStopSound"}); }

  ScopedGameState gameState;
  RecordingKit kit;
  ScopedKit installed{kit};

 private:
  TestWorkingFolder folder_{"ymb_sound"};
};

}  // namespace YMB::Testing
