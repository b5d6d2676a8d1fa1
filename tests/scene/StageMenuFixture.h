#pragma once
// The weapon menu and the pause scene driven through the scene master and the
// recording kit: shell state fresh, the common sounds and digits loaded into
// their variables, the player as the menus see it, and buttons pressed
// through the keyboard the input layer reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/CommonResources.h"
#include "app/draw/Graphic.h"
#include "app/sound/Music.h"
#include "app/resources/ResourceRegistries.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/scene/SceneMaster.h"
#include "app/state/GameState.h"
#include "app/scene/SceneId.h"
#include "app/draw/WorkScreens.h"
#include "app/ShellFixture.h"
#include "scene/SceneFactory.h"

namespace YMB::Testing {

class StageMenuFixture : public ShellFixture {
 protected:
  StageMenuFixture() {
    // The recording kit's clock stands still: no timer waits.
    State().shell.frameTiming.vsyncPacing = 1;
    System::ClearResourceRegistries();
    State().sound.bgmHandle = -1;
    State().sound.bgmPaused = 0;
    Start::LoadSystemGraphics();
    Start::LoadSounds();
    State().graphics.capturedScreen = 70;
    kit.clearCalls();
  }

  ~StageMenuFixture() override {
    master.popAll();
    System::ClearResourceRegistries();
  }

  void press(int button) { kit.setKey(State().shell.settings.keyCodes[static_cast<std::size_t>(button)], true); }
  void release(int button) { kit.setKey(State().shell.settings.keyCodes[static_cast<std::size_t>(button)], false); }
  void releaseAll() {
    for (int button = 0; button < Input::kButtonCount; ++button) release(button);
  }

  void frame() { master.update(); }
  void frames(int count) {
    for (int k = 0; k < count; ++k) frame();
  }
  // One frame with the button pushed, then released again.
  void tap(int button) {
    press(button);
    frame();
    release(button);
  }

  SceneBase::Impl& top() { return static_cast<SceneBase&>(*master.stack().back()).impl(); }
  int depth() const { return static_cast<int>(master.stack().size()); }

  int countCalls(const std::string& prefix) const {
    return static_cast<int>(kit.callsStartingWith({prefix}).size());
  }
  std::string playCall(int handle) const { return "KitPlaySound(" + std::to_string(handle) + ", "; }
  int plays(int handle) const { return countCalls(playCall(handle)); }

  PlayerState& player() { return State().player; }

  std::vector<SceneId> lastCreated;
  // How the master makes a scene; a driver may put its own in place.
  SceneCreator creator = [](SceneId id) { return SceneFactory::Create(id); };
  SceneMaster::Impl master{[this](SceneId id) {
    lastCreated.push_back(id);
    return creator(id);
  }};
};

}  // namespace YMB::Testing
