// A background object's life: what construction and creation set, the
// callbacks a frame sends, which clears remove it, what it hears of a section
// scroll, and that its speed never moves it.
#include <gtest/gtest.h>

#include <string>

#include "binding/BindingWorldFixture.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/Map.h"
#include "world/TaskContainer.h"
#include "world/background/Background.h"
#include "stage-file-writer/StageFileWriter.h"
#include "world/map/StageMap.h"
#include "world/resources/StageResources.h"

namespace YMB {
namespace {

// A script that appends the name of every callback it receives to the list
// its creation argument holds under "log".
constexpr char kLoggingScript[] =
    "class Logged {\n"
    "  _me: null; _log: null;\n"
    "  method initialize(me, args) {\n"
    "    _me = me; _log = args[\"log\"]\n"
    "    _log.push_back(\"create\")\n"
    "    me.c_state = \"state\"; me.c_set_up = \"up\"; me.c_tear_down = \"down\"; me.c_dispose = \"gone\"\n"
    "    me.c_on_start_scroll = \"started\"; me.c_on_end_scroll = \"ended\"\n"
    "  }\n"
    "  method up() { _log.push_back(\"set_up\"); return 0 }\n"
    "  method state() { _log.push_back(\"state\"); return 0 }\n"
    "  method down() { _log.push_back(\"tear_down\"); return 0 }\n"
    "  method gone() { _log.push_back(\"dispose\"); return 0 }\n"
    "  method started(x, y, way) { _log.push_back(\"start \" ~ x.to_i().to_s() ~ \" \" ~ y.to_i().to_s() ~ \" \" ~ way) }\n"
    "  method ended() { _log.push_back(\"end\") }\n"
    "}\n"
    "return fun(me, args) { return Logged(me, args) }\n";

class BgScriptTest : public Testing::BindingWorldFixture {
 protected:
  // The list is a script value: it goes, after the tasks, while the environment still exists.
  void TearDown() override {
    system.reset();
    log = moss::AnyRef();
    BindingWorldFixture::TearDown();
  }

  // A logging background object of kind kProbeKind at (x, y); `header` goes before the script.
  BgScript& addLogging(const std::string& header = "", int x = 100, int y = 100) {
    folder.write("data/script/bg/Bg_s007.moss", header + kLoggingScript);
    log = run("return [\"log\": []]");
    return *static_cast<BgScript*>(world->createBgScript(kProbeKind, {x, y}, -1, {}, log));
  }

  // The calls logged since the last take, space-joined into one line per call.
  std::vector<std::string> take() {
    std::vector<std::string> calls;
    moss::Array* list = moss::as_array(moss::as_map(log)->find_value(moss::make_interned("log")));
    if (list == nullptr) return calls;
    for (int i = 0; i < list->size(); ++i) calls.push_back(text(list->at(i)));
    list->clear();
    return calls;
  }

  // Loads a blank stage, so the world has the resource tables a script header fills.
  void loadBlankStage() {
    const std::vector<std::uint8_t> bytes = StageFile::Encode(StageFile::Image::Blank(kMapWidth, kMapHeight));
    folder.write("data/common/stage/stage005.dat", std::string(bytes.begin(), bytes.end()));
    StageFile::Header record;
    ASSERT_EQ(world->stageMap().loadStage(record, StageLoadInputs{.stageNumber = 5}), StageLoadResult::Loaded);
  }

  moss::AnyRef log;
};

TEST_F(BgScriptTest, WithoutAPictureItIsNotDrawnAndFliesAndDrawsByTheScroll) {
  BgScript& bg = addLogging();
  EXPECT_EQ(take(), std::vector<std::string>{"create"});
  EXPECT_EQ(bg.c_status, 1);
  EXPECT_EQ(bg.c_priority, Const::PRIORITY_BG);
  EXPECT_EQ(bg.c_layer, Const::LAYER_NONE);
  EXPECT_EQ(bg.sprite.picture, nullptr);
  EXPECT_EQ(bg.sprite.notDraw, 1);
  EXPECT_TRUE(bg.c_flyF);
  EXPECT_TRUE(bg.c_ScrollDrawF);
  EXPECT_FALSE(bg.c_NotMoveF);
}

TEST_F(BgScriptTest, TheFirstPictureOfItsHeaderIsItsImage) {
  loadBlankStage();
  folder.write("data/graphic/bg/first.bmp", "x");
  folder.write("data/graphic/bg/second.bmp", "x");
  kit.setAnswer("KitLoadImage", 7);
  const std::string header = "/*! @script \n@image[0] first.bmp\n@image[1] second.bmp\n*/\n";
  writeScript("/bg/Bg_s007", header + kLoggingScript);
  world->stageMap().resources()->loadResourceScript(ScriptKind::Bg, kProbeKind);
  BgScript& bg = addLogging(header);
  const HandleList& images = world->bgImageHandles(bg);
  ASSERT_EQ(images.size(), 2u);
  ASSERT_NE(images[0], nullptr);
  EXPECT_EQ(bg.sprite.picture, images[0]);
  EXPECT_EQ(bg.sprite.notDraw, 0);
  EXPECT_EQ(bg.c_status, 1);
}

TEST_F(BgScriptTest, AFrameSendsSetUpStateAndTearDownAndSpeedDoesNotMoveIt) {
  BgScript& bg = addLogging();
  take();
  bg.c_vx = 3.0;
  bg.c_vy = -2.0;
  bg.c_flyF = false;
  frame();
  EXPECT_EQ(take(), (std::vector<std::string>{"set_up", "state", "tear_down"}));
  EXPECT_EQ(bg.sprite.x, 100);
  EXPECT_EQ(bg.sprite.y, 100);
  EXPECT_DOUBLE_EQ(bg.c_move_x, 100.0);
  EXPECT_DOUBLE_EQ(bg.c_move_y, 100.0);
  EXPECT_EQ(bg.c_count, 0);  // nothing counts its frames for it
}

TEST_F(BgScriptTest, OnlyARestartAndAWarpClearRemoveIt) {
  const struct {
    KillFilter filter;
    bool removed;
  } cases[] = {{KillFilter::OnRestart, true},
               {KillFilter::OnWarp, true},
               {KillFilter::OnScroll, false},
               {KillFilter::OnBossDefeat, false},
               {KillFilter::ByShotClear, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.filter));
    BgScript& bg = addLogging();
    take();
    world->container().killAll(*world, c.filter);
    EXPECT_EQ(bg.isDead(), c.removed);
    EXPECT_EQ(take(), c.removed ? std::vector<std::string>{"dispose"} : std::vector<std::string>{});
    world->killAllTasks();
    world->container().sweep();
  }
}

TEST_F(BgScriptTest, ASectionScrollKeepsItAndSendsTheEventsPositionAndDirection) {
  const struct {
    GameMode mode;
    int direction;
    const char* start;
  } cases[] = {{GameMode::TransitionLeft, Background::kLeft, "start -608 64 left"},
               {GameMode::TransitionRight, Background::kRight, "start 672 64 right"},
               {GameMode::TransitionUp, Background::kUp, "start 32 -448 up"},
               {GameMode::TransitionDown, Background::kDown, "start 32 576 down"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    State().stage.drawValues.scrollX = -32.0;
    State().stage.drawValues.scrollY = -64;
    State().stage.gameMode = GameMode::Play;
    BgScript& bg = addLogging();
    take();
    // The player walks into the next section: the scroll clear, then the new room's commands.
    world->requestScrollClear();
    State().stage.gameMode = c.mode;
    Background::SelectForRoom(*world, c.direction, false);
    world->postUpdate();
    EXPECT_FALSE(bg.isDead());
    EXPECT_EQ(take(), std::vector<std::string>{c.start});
    Background::SelectForRoom(*world, Background::kHere, false);
    EXPECT_EQ(take(), std::vector<std::string>{"end"});
    world->killAllTasks();
    world->container().sweep();
  }
}

}  // namespace
}  // namespace YMB
