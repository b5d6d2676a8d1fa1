// The weapon get's demonstrations as a player meets them after a boss: every
// weapon of the first and the third character, and the special items of the
// second pass, is fired at its frames and acts before the small world stops
// (scene counter 251). The ice stream keeps throwing shards until then; the
// bomb goes off 73 frames after it is set, as bombs do in a demonstration.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DrawLog.h"
#include "Sim.h"
#include "app/App.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneMaster.h"
#include "player/shot/PlayerShotTask.h"
#include "scene/GetScene.h"
#include "tools/ymb-sim/SimFixture.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Testing {
namespace {

constexpr int kWorldStops = 251;

// The weapon get on top of the scenes, or null.
GetScene::Impl* ShownWeaponGet() {
  const auto& stack = App::instance()->sceneMaster->impl().stack();
  if (stack.empty()) return nullptr;
  auto* base = dynamic_cast<SceneBase*>(stack.back().get());
  return base != nullptr ? dynamic_cast<GetScene::Impl*>(&base->impl()) : nullptr;
}

// A task of the demonstration's world as it was seen: when it appeared (the
// scene counter of the update that made it) and on which frames it showed on
// the screen: it was to be drawn, and its picture reached the screen.
struct Sighting {
  std::weak_ptr<ITask> task;
  int pass = 0;
  int kind = 0;
  bool shot = false;
  int born = 0;
  std::vector<int> shown;
};

// A sound heard during the demonstration, with the counter of its update.
struct Heard {
  std::string path;
  int pass = 0;
  int counter = 0;
};

// Looks at the weapon get's world at every input read: the world then is
// what the previous frame's update left, run with the counter one less than
// the scene holds now (the counter moves on after the draw), and drawn in
// that frame.
class DemonstrationWatch : public DrawLog {
 public:
  int LoadImage(const char* path, int flags) override {
    const int handle = DrawLog::LoadImage(path, flags);
    if (handle >= 0) picturePaths_[handle] = path;
    return handle;
  }
  int GetKeyboardState(std::uint8_t* keys256) override {
    look();
    return DrawLog::GetKeyboardState(keys256);
  }
  int LoadSound(const char* path, int bufferCount) override {
    const int handle = DrawLog::LoadSound(path, bufferCount);
    if (handle >= 0) soundPaths_[handle] = path;
    return handle;
  }
  int LoadSoundBuffered(const char* path, int bufferCount, int unused) override {
    const int handle = DrawLog::LoadSoundBuffered(path, bufferCount, unused);
    if (handle >= 0) soundPaths_[handle] = path;
    return handle;
  }
  int PlaySound(int sound, int playType, int fromStart) override {
    const GetScene::Impl* get = ShownWeaponGet();
    const auto path = soundPaths_.find(sound);
    if (get != nullptr && path != soundPaths_.end())
      heard.push_back({path->second, get->secondPass ? 1 : 0, get->counter});
    return DrawLog::PlaySound(sound, playType, fromStart);
  }

  std::vector<Sighting> sightings;
  std::vector<Heard> heard;
  // The frames of each pass on which a picture reached the screen.
  std::map<std::pair<int, std::string>, std::set<int>> picturesSeen;

 protected:
  void onSeen(const std::string& path) override {
    const GetScene::Impl* get = ShownWeaponGet();
    if (get != nullptr) picturesSeen[{get->secondPass ? 1 : 0, path}].insert(get->counter);
  }

 private:
  void look() {
    GetScene::Impl* get = ShownWeaponGet();
    if (get == nullptr) return;
    const int frame = get->counter - 1;
    if (frame < 0 || frame >= kWorldStops) return;
    const int pass = get->secondPass ? 1 : 0;
    get->world().forEachTask(
        [&](ITask& task) {
          auto* drawable = dynamic_cast<ITaskDrawable*>(&task);
          if (task.isDead() || drawable == nullptr) return;
          Sighting& entry = entryOf(task, pass, frame);
          const SpriteFields& sprite = drawable->sprite;
          if (task.drawLayer() != 0 && sprite.notDraw == 0 && sprite.alpha > 0.0f && pictureSeen(sprite, pass, frame))
            entry.shown.push_back(frame);
        },
        nullptr);
  }

  // A task drawn from a picture shows only when its picture reached the
  // screen in that frame.
  bool pictureSeen(const SpriteFields& sprite, int pass, int frame) const {
    if (sprite.picture == nullptr) return true;
    const auto path = picturePaths_.find(*sprite.picture);
    if (path == picturePaths_.end()) return true;
    const auto frames = picturesSeen.find({pass, path->second});
    return frames != picturesSeen.end() && frames->second.contains(frame);
  }

  Sighting& entryOf(ITask& task, int pass, int frame) {
    const std::weak_ptr<ITask>& self = task.self();
    for (Sighting& entry : sightings)
      if (!entry.task.owner_before(self) && !self.owner_before(entry.task)) return entry;
    Sighting entry;
    entry.task = self;
    entry.pass = pass;
    entry.kind = task.c_num;
    entry.shot = dynamic_cast<PlayerShotTask*>(&task) != nullptr;
    entry.born = frame;
    sightings.push_back(entry);
    return sightings.back();
  }

  std::map<int, std::string> soundPaths_;
  std::map<int, std::string> picturePaths_;
};

class SimWeaponGetTest : public SimFixture {
 protected:
  // The weapon get after the boss of `stage`, played by itself into the
  // clear screen.
  Sim::Options weaponGet(int kind, int stage) const {
    Sim::Options given = options();
    given.start = Sim::StartScene::Get;
    given.stage = stage;
    given.playerKind = kind;
    given.frames = 2300;
    return given;
  }

  Sim::Outcome watch(int kind, int stage, DemonstrationWatch& kit) {
    const Sim::Outcome outcome = Sim::Run(weaponGet(kind, stage), out, err, kit);
    EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ClearScene));
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    return outcome;
  }

  // The frames on which shots (or enemies) of `kind` appeared in the pass.
  static std::vector<int> Births(const DemonstrationWatch& kit, int pass, int kind, bool shot = true) {
    std::vector<int> frames;
    for (const Sighting& entry : kit.sightings)
      if (entry.pass == pass && entry.kind == kind && entry.shot == shot) frames.push_back(entry.born);
    return frames;
  }
  // The frames on which something of `kind` was drawn on the screen.
  static std::set<int> ShownFrames(const DemonstrationWatch& kit, int pass, int kind, bool shot = true) {
    std::set<int> frames;
    for (const Sighting& entry : kit.sightings)
      if (entry.pass == pass && entry.kind == kind && entry.shot == shot)
        frames.insert(entry.shown.begin(), entry.shown.end());
    return frames;
  }
  static std::vector<int> HeardAt(const DemonstrationWatch& kit, int pass, const std::string& path) {
    std::vector<int> counters;
    for (const Heard& sound : kit.heard)
      if (sound.pass == pass && sound.path == path) counters.push_back(sound.counter);
    return counters;
  }
};

// The ice stream that the weapon's blink brings out throws a shard every
// sixth frame, with its sound, until the world stops, and blinks in front of
// the character to the end.
TEST_F(SimWeaponGetTest, TheIceStreamThrowsShardsUntilTheWorldStops) {
  DemonstrationWatch kit;
  watch(0, 2, kit);
  std::vector<int> expected;
  for (int frame = 155; frame < kWorldStops; frame += 6) expected.push_back(frame);
  std::vector<int> shards, icicles;
  for (int frame : Births(kit, 0, 31))
    if (frame >= 150) shards.push_back(frame);
  for (int counter : HeardAt(kit, 0, "data/common/sound/icicle.wav"))
    if (counter >= 150) icicles.push_back(counter);
  EXPECT_EQ(shards, expected);
  EXPECT_EQ(icicles, expected);
  for (int frame : {155, 200, 245}) EXPECT_TRUE(ShownFrames(kit, 0, 31).contains(frame)) << frame;
  const std::set<int> stream = ShownFrames(kit, 0, 1);
  EXPECT_TRUE(stream.lower_bound(240) != stream.end());
}

// The bomb set at frame 150 rests on the floor in view, its fuse burning
// through every column of its sheet, and goes off on its 73rd frame, as
// bombs do in a demonstration: the bang, and both blasts on the screen from
// the next frame until the world stops (the across one reaches past the
// screen's left edge).
TEST_F(SimWeaponGetTest, TheBombGoesOffInViewOnItsSeventyThirdFrame) {
  DemonstrationWatch kit;
  watch(0, 3, kit);
  EXPECT_EQ(Births(kit, 0, 2), std::vector<int>{150});
  EXPECT_EQ(HeardAt(kit, 0, "data/common/sound/bom_set.wav"), std::vector<int>{150});
  const std::set<int> bomb = ShownFrames(kit, 0, 2);
  for (int frame = 150; frame <= 221; ++frame) EXPECT_TRUE(bomb.contains(frame)) << "the bomb on frame " << frame;
  EXPECT_EQ(Births(kit, 0, 32), std::vector<int>{222});
  EXPECT_EQ(Births(kit, 0, 42), std::vector<int>{222});
  EXPECT_EQ(HeardAt(kit, 0, "data/common/sound/s003.wav"), std::vector<int>{222});
  for (int blast : {32, 42}) {
    const std::set<int> shown = ShownFrames(kit, 0, blast);
    for (int frame = 223; frame < kWorldStops; ++frame)
      EXPECT_TRUE(shown.contains(frame)) << "blast " << blast << " on frame " << frame;
  }
}

TEST_F(SimWeaponGetTest, TheMendedDemonstrationsRepeatAtEveryDrawInterval) {
  for (int stage : {2, 3}) {
    const Sim::Outcome first = runRepeated(weaponGet(0, stage));
    EXPECT_EQ(first.exitCode, Sim::kExitOk) << stage << err.str();
  }
}

// Every weapon of the first and the third character, and the special items
// after stages 5 and 9, shown: the shot the weapon fires appears on its
// trigger frames, and what it makes shows on the screen before the world
// stops. The first character's items put their platforms down in front of
// it, and they stay until the world stops: the item is the weapon held.
TEST_F(SimWeaponGetTest, EveryWeaponActsBeforeTheWorldStops) {
  struct Case {
    int kind, stage, pass;
    int fired;  // the shot kind fired at the triggers (-1: none lives on)
    std::vector<int> triggers;
    std::vector<int> shots;    // shot kinds that show
    std::vector<int> enemies;  // enemy kinds that show
  };
  const Case cases[] = {
      {0, 2, 0, -1, {}, {1, 31}, {}},
      {0, 3, 0, 2, {150}, {2}, {}},
      {0, 4, 0, 3, {150, 195}, {33, 53, 73}, {}},
      {0, 5, 0, 4, {160, 180, 200, 220, 240}, {4}, {}},
      {0, 5, 1, 10, {162}, {}, {3910}},
      {0, 6, 0, 5, {167, 187, 207, 227, 247}, {5}, {}},
      {0, 7, 0, 6, {150, 195, 220, 245}, {6}, {}},
      {0, 8, 0, 7, {240}, {7}, {}},
      {0, 9, 0, 8, {150}, {38}, {}},
      {0, 9, 1, 9, {170}, {}, {3900}},
      {2, 2, 0, 1, {170, 195}, {1, 21, 31}, {}},
      {2, 3, 0, 2, {180}, {2, 22, 32}, {}},
      {2, 4, 0, 13, {180, 220}, {13, 23}, {}},
      {2, 5, 0, 4, {150, 200}, {4, 24, 44}, {}},
      {2, 5, 1, 110, {150}, {110}, {}},
      {2, 6, 0, 15, {180, 220}, {15, 25}, {}},
      {2, 7, 0, 6, {150, 195, 220, 245}, {6}, {}},
      {2, 8, 0, 7, {150}, {17, 27, 37}, {}},
      {2, 9, 0, 8, {170}, {38, 58, 68, 78, 88, 98, 108, 208, 218}, {}},
      {2, 9, 1, 19, {150}, {19}, {}},
  };
  std::map<std::pair<int, int>, DemonstrationWatch> runs;
  for (const Case& c : cases) {
    const std::string name = "kind " + std::to_string(c.kind) + " stage " + std::to_string(c.stage) + " pass " +
                             std::to_string(c.pass);
    auto [run, fresh] = runs.try_emplace({c.kind, c.stage});
    if (fresh) watch(c.kind, c.stage, run->second);
    const DemonstrationWatch& kit = run->second;
    if (c.fired >= 0) {
      EXPECT_EQ(Births(kit, c.pass, c.fired), c.triggers) << name;
    }
    const int from = c.triggers.empty() ? 150 : c.triggers.front();
    const auto showsInTime = [&](int kind, bool shot) {
      const std::set<int> frames = ShownFrames(kit, c.pass, kind, shot);
      return frames.lower_bound(from) != frames.end();
    };
    for (int kind : c.shots) EXPECT_TRUE(showsInTime(kind, true)) << name << ": shot " << kind;
    for (int kind : c.enemies) {
      EXPECT_TRUE(showsInTime(kind, false)) << name << ": enemy " << kind;
      EXPECT_TRUE(ShownFrames(kit, c.pass, kind, false).contains(kWorldStops - 1)) << name << ": enemy " << kind;
    }
  }
}

}  // namespace
}  // namespace YMB::Testing
