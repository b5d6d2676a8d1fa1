#pragma once
// The scene driver: the scene master over the recording kit with a button
// script (which buttons are held on which frame), a log of the scenes pushed
// and popped, and a stub for every scene id the test does not drive for real
// (a stub loads nothing and stays until it is popped from above).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StageMenuFixture.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB::Testing {

class StubScene : public SceneBase {
 public:
  class Impl : public SceneBase::Impl {
   public:
    void load() override {}
    void leave() override {}
    void update(int& result) override { result = 0; }
    void draw() override {}
  };
  StubScene() : SceneBase(std::make_shared<Impl>()) {}
};

// A scene event of the log: pushed (created and entered) or popped.
struct SceneEvent {
  bool pushed = true;
  SceneId id = SceneId::None;
  bool operator==(const SceneEvent&) const = default;
};

inline SceneEvent Pushed(SceneId id) { return {true, id}; }
inline SceneEvent Popped(SceneId id) { return {false, id}; }

class SceneDriver : public StageMenuFixture {
 protected:
  SceneDriver() {
    creator = [this](SceneId id) -> std::shared_ptr<IScene> {
      std::shared_ptr<IScene> scene =
          real.count(id) != 0 ? SceneFactory::Create(id) : std::static_pointer_cast<IScene>(std::make_shared<StubScene>());
      if (scene) ids[scene.get()] = id;
      return scene;
    };
  }

  // Pushes the scene under test (driven for real) and notes its entry.
  void start(SceneId id) {
    real.insert(id);
    master.pushScene(id);
    noteStack();
  }

  // Holds the button on frames from..to of the script (frame 0 is the first
  // frame run after start).
  void hold(int button, int from, int to) { script.push_back({button, from, to}); }
  void pushAt(int button, int at) { hold(button, at, at); }

  // Runs count frames of the script; stops early once the stack changes its
  // top when untilChange is set. Returns the frames run.
  int run(int count, bool untilChange = false) {
    const IScene* first = topScene();
    for (int k = 0; k < count; ++k) {
      applyScript();
      frame();
      ++scriptFrame;
      noteStack();
      if (untilChange && topScene() != first) return k + 1;
    }
    return count;
  }
  // Frames until the top scene changes, at most limit; -1 when it stays.
  int runUntilChange(int limit) {
    const IScene* first = topScene();
    const int ran = run(limit, true);
    return topScene() != first ? ran : -1;
  }

  const IScene* topScene() const { return master.stack().empty() ? nullptr : master.stack().back().get(); }
  SceneId topId() const {
    const auto found = ids.find(topScene());
    return found == ids.end() ? SceneId::None : found->second;
  }
  template <class SceneImpl>
  SceneImpl& topAs() {
    return dynamic_cast<SceneImpl&>(top());
  }

  std::set<SceneId> real;
  std::map<const IScene*, SceneId> ids;
  std::vector<SceneEvent> events;
  int scriptFrame = 0;

 private:
  struct Held {
    int button, from, to;
  };

  // Releases only what the script itself pressed, so keys a test sets on
  // the kit directly stay as they are.
  void applyScript() {
    for (int button = 0; button < Input::kButtonCount; ++button) {
      const bool held = std::any_of(script.begin(), script.end(), [&](const Held& entry) {
        return entry.button == button && entry.from <= scriptFrame && scriptFrame <= entry.to;
      });
      bool& pressed = scriptPressed[static_cast<std::size_t>(button)];
      if (held) press(button);
      else if (pressed) release(button);
      pressed = held;
    }
  }

  // Compares the stack with the last one seen: what left, then what came.
  // The scenes seen are held until the next look, so no new scene takes the
  // address of one that left.
  void noteStack() {
    const std::vector<std::shared_ptr<IScene>> now(master.stack().begin(), master.stack().end());
    for (const auto& scene : seen)
      if (std::find(now.begin(), now.end(), scene) == now.end()) events.push_back(Popped(ids[scene.get()]));
    for (const auto& scene : now)
      if (std::find(seen.begin(), seen.end(), scene) == seen.end()) events.push_back(Pushed(ids[scene.get()]));
    seen = now;
  }

  std::vector<Held> script;
  std::array<bool, Input::kButtonCount> scriptPressed{};
  std::vector<std::shared_ptr<IScene>> seen;
};

}  // namespace YMB::Testing
