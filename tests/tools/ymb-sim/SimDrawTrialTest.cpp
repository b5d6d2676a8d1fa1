// Trial room 103 played from its buttons files: the chip room's animated
// chips and magma sparks, its flickering pictures and the bunting's
// repeated cells, lantern and gleam; the shaft room's fixed far picture
// sliding with the view into the room below; the outer rooms, where a restart
// brings back no picture from the room of the death.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DrawLog.h"
#include "SimFixture.h"
#include "ScriptRoomRun.h"
#include "SimWatch.h"
#include "app/state/GameState.h"
#include "effect/ParticleStatic.h"
#include "enemy/EnemyTask.h"
#include "enemy/shot/EnemyShotTask.h"

namespace YMB {
namespace {

using Testing::DrawLog;
using Testing::LiveTasks;
using Testing::PlayWatching;

constexpr const char* kChips = "data/common/graphic/mapchip/";
constexpr const char* kBg = "data/common/graphic/bg/";
constexpr int kMagmaSpark = 63;
constexpr int kBunting = 31060;
constexpr int kGleam = 31061;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The draw log, and beside it: the brightness each draw was made in, the
// cells of one picture drawn in each frame, and the source rows the fixed
// far picture was drawn from.
class RoomKit : public DrawLog {
 public:
  int LoadImage(const char* path, int flags) override {
    const int handle = DrawLog::LoadImage(path, flags);
    if (handle >= 0 && EndsWith(path, "enemy/e31060.bmp")) bunting_ = handle;
    if (handle >= 0 && EndsWith(path, "bg/bg880.bmp")) fixedFar_.insert(handle);
    return handle;
  }
  int SetBright(int red, int green, int blue) override {
    bright_ = {red, green, blue};
    if (red != 255 || green != 255 || blue != 255) brightnesses.insert(bright_);
    return DrawLog::SetBright(red, green, blue);
  }
  int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent,
                    int flip) override {
    if (graph == bunting_) {
      ++buntingCellsByRead[inputReads()];
      buntingCells.insert({srcX, srcY});
      if (bright_[0] != bright_[1]) ++warmLanternDraws;
    }
    if (fixedFar_.count(graph) != 0) fixedFarTops.insert(srcY);
    return DrawLog::DrawImagePart(x, y, srcX, srcY, width, height, graph, transparent, flip);
  }

  std::set<std::vector<int>> brightnesses;  // every brightness other than full
  std::map<int, int> buntingCellsByRead;
  std::set<std::pair<int, int>> buntingCells;  // source corners
  int warmLanternDraws = 0;
  std::set<int> fixedFarTops;

 private:
  int bunting_ = -2;
  std::set<int> fixedFar_;  // the stage loads the picture again for the room below
  std::vector<int> bright_{255, 255, 255};
};

// The yard's pillars (the borrowed backdrop's near picture): the game mode
// of each frame they were drawn in, by the lives left then.
class PillarsKit : public DrawLog {
 public:
  int LoadImage(const char* path, int flags) override {
    const int handle = DrawLog::LoadImage(path, flags);
    if (handle >= 0 && EndsWith(path, "bg/bg263.bmp")) pillars_.insert(handle);
    return handle;
  }
  int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent,
                    int flip) override {
    if (pillars_.count(graph) != 0) modesByLives[State().player.lives].insert(State().stage.gameMode);
    return DrawLog::DrawImagePart(x, y, srcX, srcY, width, height, graph, transparent, flip);
  }

  std::map<int, std::set<GameMode>> modesByLives;

 private:
  std::set<int> pillars_;  // loaded again for each room that shows them
};

class SimDrawTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const char* file, const char* point) const {
    Sim::Options given = sampleStage(103, file);
    given.startPoint = point;
    given.playerKind = 0;
    return given;
  }
};

TEST_F(SimDrawTrialTest, TheChipRoomAnimatesItsChipsFlickersItsPicturesAndTheBuntingRepeatsItsCells) {
  RoomKit kit;
  const Sim::Outcome outcome = Sim::Run(room("room103-chips-kind0.txt", "p1"), out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{});
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // The bunting and its gleam touch nothing: the player keeps its life.
  EXPECT_EQ(outcome.life, 28);
  // Each animated chip group is drawn on most frames of the 1500.
  for (const char* sheet : {"clowd_chip.bmp", "crystal_chip.bmp", "belt_chip.bmp", "magma_chip.bmp"})
    EXPECT_GT(kit.seen(std::string(kChips) + sheet).draws, 1000) << sheet;
  // The three flickering pictures are drawn, and their light wavers: the
  // brightness takes many greys below full, and the front picture's
  // dimmer ones (at most 0.7 of full) among them.
  for (int graphic : {302, 303, 304})
    EXPECT_GT(kit.seen(std::string(kBg) + "bg" + std::to_string(graphic) + ".bmp").draws, 1000) << graphic;
  int greys = 0;
  int dim = 0;
  for (const std::vector<int>& rgb : kit.brightnesses) {
    if (rgb[0] != rgb[1] || rgb[1] != rgb[2]) continue;
    ++greys;
    if (rgb[0] <= 179) ++dim;
  }
  EXPECT_GT(greys, 10);
  EXPECT_GT(dim, 3);
  // The pennants: ten of the first cell in one frame; the chain: the second
  // cell; the lantern: the third, drawn by its script in warm light.
  int most = 0;
  for (const auto& [read, cells] : kit.buntingCellsByRead) most = std::max(most, cells);
  EXPECT_GE(most, 10);
  EXPECT_EQ(kit.buntingCells.count({0, 0}), 1u);
  EXPECT_EQ(kit.buntingCells.count({32, 0}), 1u);
  EXPECT_EQ(kit.buntingCells.count({64, 0}), 1u);
  EXPECT_GT(kit.warmLanternDraws, 100);
  EXPECT_EQ(kit.seen("data/graphic/shot/s31061.bmp").draws > 100, true);
  EXPECT_NE(out.str().find("bunting: a chain"), std::string::npos);
}

TEST_F(SimDrawTrialTest, TheMagmaThrowsSparksAndTheLanternItsGleam) {
  std::set<int> sparkFrames;
  int gleamFrames = 0;
  int frame = 0;
  const Sim::Outcome outcome =
      PlayWatching(room("room103-chips-kind0.txt", "p1"), err, [&](TaskSystem::Impl& world) {
        ++frame;
        if (!LiveTasks<ParticleStatic>(world, [](const ParticleStatic& p) { return p.c_num == kMagmaSpark; }).empty())
          sparkFrames.insert(frame);
        if (!LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) { return s.c_num == kGleam; }).empty())
          ++gleamFrames;
        EXPECT_EQ(LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kBunting; }).size(), 1u);
      });
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // Sparks rise from the pool all along.
  EXPECT_GT(sparkFrames.size(), 1000u);
  // Two gleams of three seconds each.
  EXPECT_GE(gleamFrames, 2 * 180 - 2);
  EXPECT_LE(gleamFrames, 2 * 180 + 2);
}

TEST_F(SimDrawTrialTest, TheFixedFarPictureSlidesWithTheViewIntoTheRoomBelow) {
  RoomKit kit;
  const Sim::Options given = room("room103-shaft-kind0.txt", "p2");
  const Sim::Outcome outcome = Sim::Run(given, out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.life, 28);
  // The upper room shows the picture from its row 16 (code 800), the lower
  // from its row 0 (code 801); while the view slides down, rows between.
  EXPECT_EQ(kit.fixedFarTops.count(16), 1u);
  EXPECT_EQ(kit.fixedFarTops.count(0), 1u);
  const auto between = std::count_if(kit.fixedFarTops.begin(), kit.fixedFarTops.end(),
                                     [](int top) { return top > 0 && top < 16; });
  EXPECT_GT(between, 5);
  // The same twice, and drawing only every third frame.
  runRepeated(given);
}

TEST_F(SimDrawTrialTest, TheChipRoomPlaysTheSameTwiceAndAtEveryThirdFrame) {
  const Sim::Outcome outcome = runRepeated(room("room103-chips-kind0.txt", "p1"));
  EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
}

// The player walks from the first outer room into the second and on into the
// yard, whose pillars slide in as it enters, dies on the yard's needles and,
// after the restart, walks into the second outer room again: the outer rooms name
// no near picture, and no pillars come with the restart's walk, as none
// came before the death.
TEST_F(SimDrawTrialTest, ARestartBringsNoPillarsFromTheYardIntoTheOuterRooms) {
  PillarsKit kit;
  const Sim::Options given = room("room103-yard-kind0.txt", "p3");
  const Sim::Outcome outcome = Sim::Run(given, out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.lives, 1) << "one life lost on the needles";
  // After the death, READY again and a walk right into the second outer room.
  bool died = false;
  bool enteredAfterRestart = false;
  for (const Testing::RoomFrame& frame : Testing::RoomFrames(outcome)) {
    died = died || frame.mode == ToInt(GameMode::LifeOut);
    enteredAfterRestart = enteredAfterRestart || (died && frame.mode == ToInt(GameMode::TransitionRight));
  }
  EXPECT_TRUE(enteredAfterRestart);
  // Before the restart: the pillars slide in with the yard and stand in it
  // while the player walks and dies there.
  EXPECT_EQ(kit.modesByLives[2], (std::set<GameMode>{GameMode::Play, GameMode::LifeOut, GameMode::TransitionRight}));
  // After it: none, on the walk in nor anywhere.
  EXPECT_EQ(kit.modesByLives.count(1), 0u);
  runRepeated(given);
}

}  // namespace
}  // namespace YMB
