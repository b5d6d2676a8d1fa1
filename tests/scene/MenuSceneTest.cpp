// The weapon menu through the scene master: refills, key repeat, what it
// draws, and how it closes.
#include "app/state/GameState.h"
#include "scene/MenuScene.h"

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StageMenuFixture.h"
#include "app/draw/SystemPictures.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

// Puts the menu over a running stage with a known player record. Tests change the record first,
// then call openMenu, and read the kit's recorded calls to see what was drawn, played or freed.
class MenuSceneTest : public Testing::StageMenuFixture {
 protected:
  // The energies differ so that each gauge has its own width on screen. Gauges are four pixels per
  // unit: life 20 gives 80, energy 28 gives 112, 10.5 gives 42 and 3 gives 12.
  MenuSceneTest() {
    player().record.life = 20;
    own({0, 2, 7});
    player().weaponRecords[0].energy = 28.0;
    player().weaponRecords[2].energy = 10.5;
    player().weaponRecords[7].energy = 3.0;
    player().lives = 3;
    player().lifeTanks = 2;
  }

  // Replaces the owned set rather than adding to it, which is why all flags are cleared first.
  // Energies stay as they were.
  void own(std::initializer_list<int> weapons) {
    for (auto& weapon : player().weaponRecords) weapon.owned = 0;
    for (int weapon : weapons) player().weaponRecords[static_cast<unsigned>(weapon)].owned = 1;
  }

  // The stage below, the menu on top, its opening frame run.
  void openMenu() {
    // Entering the stage runs the per-stage reset of the player record (life
    // 1, weapon 0); the menu opens on the values the test chose.
    const int life = player().record.life;
    // Both values have to be read before the stage is pushed and written back after the opening
    // frame; in any other order the reset would win.
    const int weapon = player().currentWeapon;
    master.pushScene(SceneId::MainScene);
    master.pushScene(SceneId::MenuScene);
    frame();
    player().record.life = life;
    player().currentWeapon = weapon;
    // Forgets the loads and draws of the opening, so a test counts just what happens after it.
    // Picture handles can still be looked up by path afterwards.
    kit.clearCalls();
  }

  // The pictures of the first character's menu, by the handles the kit gave.
  int backgroundHandle() const { return kit.handleFrom("data/common/graphic/system/menu.bmp"); }
  int gaugesHandle() const { return kit.handleFrom("data/common/graphic/system/menugauge.bmp"); }

  // Each entry is a prefix, so "KitDraw" takes in all calls whose names begin that way. Tests
  // index into the result, so the order of the calls matters.
  std::vector<std::string> drawCalls() const {
    return kit.callsStartingWith({"KitDraw", "KitSetBlendMode", "KitSetBright", "KitSetTextureFilter"});
  }
};

TEST_F(MenuSceneTest, RefillFromTwentyTakesEightFramesThenSpendsTheTank) {
  player().currentWeapon = 12;
  openMenu();
  // The push itself only starts the refill: the stop word goes to 1 while life is still 20.
  tap(Input::kStart);
  EXPECT_EQ(State().stage.drawValues.stopWord, 1);
  EXPECT_EQ(player().record.life, 20);

  // Each frame adds one unit of life with one sound and one 40 ms wait, so 20 reaches 28 after
  // eight frames. The tank is not counted off while this goes on.
  for (int step = 1; step <= 8; ++step) {
    kit.clearCalls();
    frame();
    EXPECT_EQ(plays(State().sound.lifeSound), 1) << step;
    EXPECT_EQ(countCalls("KitWaitMs(40)"), 1) << step;
    EXPECT_EQ(player().record.life, 20 + step);
    EXPECT_EQ(player().lifeTanks, 2);
  }
  // The ninth frame finds life full: it adds nothing and plays nothing, takes the tank and clears
  // the stop word. Depth 2 is the stage with the menu still open on it.
  kit.clearCalls();
  frame();
  EXPECT_EQ(plays(State().sound.lifeSound), 0);
  EXPECT_EQ(player().lifeTanks, 1);
  EXPECT_EQ(State().stage.drawValues.stopWord, 0);
  EXPECT_EQ(player().record.life, 28);
  EXPECT_EQ(depth(), 2);
}

TEST_F(MenuSceneTest, StartOnTheTankDoesNothingWithFullLifeOrNoTanks) {
  // Each row fails one condition alone: the first has tanks but full life, the second has room for
  // life but no tank.
  struct {
    int life, tanks;
  } const cases[] = {{28, 2}, {20, 0}};
  for (const auto& c : cases) {
    // Set before openMenu, which carries the life value over the stage's reset.
    player().record.life = c.life;
    player().lifeTanks = c.tanks;
    player().currentWeapon = 12;
    openMenu();
    tap(Input::kStart);
    // A refill would change life and play its sound within these frames, so the checks below would
    // notice one.
    frames(3);
    EXPECT_EQ(State().stage.drawValues.stopWord, 0);
    EXPECT_EQ(plays(State().sound.lifeSound), 0);
    EXPECT_EQ(player().record.life, c.life);
    EXPECT_EQ(player().lifeTanks, c.tanks);
    EXPECT_EQ(depth(), 2);
    // Empties the stack for the next row; otherwise its stage and menu would land on top of these
    // and the depth would be 4.
    master.popAll();
  }
}

TEST_F(MenuSceneTest, StartDuringARefillDoesNothing) {
  player().currentWeapon = 12;
  openMenu();
  tap(Input::kStart);
  frames(2);
  // Comes when the refill is part of the way, with the cursor still on the tank.
  tap(Input::kStart);
  EXPECT_EQ(State().stage.drawValues.stopWord, 1) << "a close asked on the tank would start a second refill";
  // The two frames before, the frame of the second push and these six make nine: eight steps from
  // 20 to 28 and the one that takes the tank. One tank gone, not two, shows that no second refill
  // followed.
  frames(6);
  EXPECT_EQ(player().lifeTanks, 1);
  EXPECT_EQ(State().stage.drawValues.stopWord, 0);
  // The menu sound belongs to closing, so silence here means the second push did not ask for a
  // close either.
  EXPECT_EQ(plays(State().sound.menuSound), 0);
  EXPECT_EQ(depth(), 2);
}

TEST_F(MenuSceneTest, AHeldDirectionRepeatsAfterTwentyFramesThenEverySecondFrame) {
  // With every weapon owned, each repeat has a next entry to go to, so a change of weapon marks
  // each move.
  own({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  openMenu();
  press(Input::kDown);
  std::vector<int> moves;
  int previous = player().currentWeapon;
  for (int k = 0; k < 30; ++k) {
    frame();
    // Notes the frame in which the cursor moved; frame 0 is the first one with the key down.
    if (player().currentWeapon != previous) moves.push_back(k);
    previous = player().currentWeapon;
  }
  // One move at once, one after the wait of 20 frames, then every other frame. The next would fall
  // on frame 30, just past the loop.
  EXPECT_THAT(moves, ElementsAre(0, 20, 22, 24, 26, 28));
  EXPECT_EQ(plays(State().sound.cursorSound), 6);
}

TEST_F(MenuSceneTest, DrawsItsPicturesGaugesCountersAndTheCursor) {
  player().currentWeapon = 7;
  openMenu();
  const int back = backgroundHandle();
  const int gauges = gaugesHandle();
  const int digits = State().graphics.numberPicture;
  // Builds the text the kit records for a part drawn: place on screen, left and top in the
  // picture, size, handle and transparency. The whole text is compared, so a changed argument
  // shows up as a failed match.
  const auto part = [](int x, int y, int left, int top, int width, int height, int graph, int transparent) {
    return "KitDrawImagePart(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(left) + ", " +
           std::to_string(top) + ", " + std::to_string(width) + ", " + std::to_string(height) + ", " +
           std::to_string(graph) + ", " + std::to_string(transparent) + ", 0)";
  };
  frame();
  const auto calls = drawCalls();
  // Thirteen draws come before the cursor: background, life gauge, a bar and a gauge for each of
  // three weapons, the large weapon picture, and four digits. Rows are 36 pixels apart, so weapon
  // 2 stands at 80 + 72 = 152. Digits are 12 pixels wide in their picture, so a 3 is cut out at
  // 36.
  const std::vector<std::string> pictures(calls.begin(), calls.begin() + 13);
  EXPECT_THAT(pictures, ElementsAre(part(0, 0, 0, 0, 640, 480, back, 0),           // background
                                    part(331, 366, 0, 194, 80, 14, gauges, 1),     // life 20
                                    part(107, 80, 0, 0, 156, 30, gauges, 1),       // weapon 0
                                    part(147, 94, 0, 180, 112, 14, gauges, 1),     //   energy 28
                                    part(107, 152, 0, 60, 156, 30, gauges, 1),     // weapon 2
                                    part(147, 166, 0, 180, 42, 14, gauges, 1),     //   energy 10.5
                                    part(357, 116, 156, 30, 156, 30, gauges, 1),   // weapon 7
                                    part(397, 130, 0, 180, 12, 14, gauges, 1),     //   energy 3
                                    part(80, 312, 231, 116 + 208, 231, 116, gauges, 1),  // picture of 7
                                    part(518, 350, 0, 0, 12, 13, digits, 1),       // lives 03
                                    part(534, 350, 36, 0, 12, 13, digits, 1),
                                    part(518, 396, 0, 0, 12, 13, digits, 1),       // tanks 02
                                    part(534, 396, 24, 0, 12, 13, digits, 1)));
  // The cursor bar over row 1 of the right column.
  const std::vector<std::string> bar(calls.begin() + 13, calls.end());
  // Guards the fixed indexes below, which reach up to 10.
  ASSERT_GE(bar.size(), 11u);
  EXPECT_EQ(bar[0], "KitSetTextureFilter(1)");
  // The bar is larger than the weapon's row, which covers 357 to 513 across and 116 to 146 down:
  // it starts 30 pixels further left and ends 48 further right, with 4 more above and below.
  EXPECT_EQ(bar[2], "KitDrawImageStretched(327, 112, 561, 150, " + std::to_string(State().graphics.menuSelected[0]) + ", 1)");
  EXPECT_EQ(bar[9], "KitSetTextureFilter(0)");
  EXPECT_EQ(bar[10], "KitSetBlendMode(0, 255)");

  // The cursor is moved directly while the menu is open, and the next frame's drawing follows it.
  player().currentWeapon = 12;
  kit.clearCalls();
  frame();
  const auto tank = drawCalls();
  // Twelve is the thirteen of before less the large weapon picture; eleven is the run of bar calls
  // checked above.
  EXPECT_EQ(tank.size(), 12u + 11u + 1u) << "no weapon picture on the tank";
  // Index 14 is twelve pictures plus two, the same place in the bar's calls as bar[2].
  EXPECT_EQ(tank[14], "KitDrawImageStretched(460, 375, 510, 413, " + std::to_string(State().graphics.menuSelected[0]) + ", 1)");
}

TEST_F(MenuSceneTest, CountersAboveNinetyNineShowNinetyNine) {
  player().lives = 150;
  // The lower end is held too: a negative count shows as 00.
  player().lifeTanks = -4;
  openMenu();
  frame();
  const int digits = State().graphics.numberPicture;
  const auto counters = kit.callsStartingWith({"KitDrawImagePart(518, ", "KitDrawImagePart(534, "});
  // Source column 108 is 9 times the digit width of 12, so 150 lives read as 99.
  EXPECT_THAT(counters, ElementsAre("KitDrawImagePart(518, 350, 108, 0, 12, 13, " + std::to_string(digits) + ", 1, 0)",
                                    "KitDrawImagePart(534, 350, 108, 0, 12, 13, " + std::to_string(digits) + ", 1, 0)",
                                    "KitDrawImagePart(518, 396, 0, 0, 12, 13, " + std::to_string(digits) + ", 1, 0)",
                                    "KitDrawImagePart(534, 396, 0, 0, 12, 13, " + std::to_string(digits) + ", 1, 0)"));
}

TEST_F(MenuSceneTest, EachCharacterLoadsItsOwnPictures) {
  const struct {
    PlayerKind character;
    const char* background;
    const char* gauges;
  } cases[] = {
      {PlayerKind::First, "data/common/graphic/system/menu.bmp", "data/common/graphic/system/menugauge.bmp"},
      {PlayerKind::Second, "data/common/graphic/system/menu_g.bmp", "data/common/graphic/system/menugauge_g.bmp"},
      {PlayerKind::Third, "data/graphic/system/menu.bmp", "data/graphic/system/menugauge.bmp"},
  };
  for (const auto& c : cases) {
    // Has to be set before the push, because the menu picks and loads its pictures while it is
    // being pushed; no frame is run here.
    player().kind = c.character;
    kit.clearCalls();
    master.pushScene(SceneId::MenuScene);
    const auto loads = kit.callsStartingWith({"KitLoadImage("});
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[0].find(c.background), std::string::npos) << loads[0];
    EXPECT_NE(loads[1].find(c.gauges), std::string::npos) << loads[1];
    master.popAll();
  }
}

TEST_F(MenuSceneTest, CharacterOneSeesOneRowAndItsOwnPicture) {
  player().kind = PlayerKind::Second;
  // Weapon 5 is not in the owned set, yet its energy is the one this character's single row shows.
  player().weaponRecords[5].energy = 7.0;
  openMenu();
  const int gauges = kit.handleFrom("data/common/graphic/system/menugauge_g.bmp");
  frame();
  const auto parts = kit.callsStartingWith({"KitDrawImagePart("});
  ASSERT_GE(parts.size(), 5u);
  const std::string g = std::to_string(gauges);
  // The bar stands where weapon 0's usually does, but is cut out at 150 = 5 * 30, the sixth row of
  // the picture.
  EXPECT_EQ(parts[2], "KitDrawImagePart(107, 80, 0, 150, 156, 30, " + g + ", 1, 0)");
  // Width 28 is 7.0 times four; weapon 0's energy of 28 would have given 112.
  EXPECT_EQ(parts[3], "KitDrawImagePart(147, 94, 0, 180, 28, 14, " + g + ", 1, 0)");
  EXPECT_EQ(parts[4], "KitDrawImagePart(80, 312, 0, 788, 231, 116, " + g + ", 1, 0)");
}

TEST_F(MenuSceneTest, StartOnAWeaponClosesTheMenuForTheStage) {
  player().currentWeapon = 2;
  openMenu();
  // From 2 the row above in the other column, 8, is unowned, so the cursor lands on 7.
  tap(Input::kRight);
  EXPECT_EQ(player().currentWeapon, 7);
  // Handles are taken while the menu is open, so the deletes below can be matched to these very
  // pictures.
  const int back = backgroundHandle();
  const int gauges = gaugesHandle();
  frame();
  kit.clearCalls();
  tap(Input::kStart);
  EXPECT_EQ(plays(State().sound.menuSound), 1);
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(State().stage.loadState, StageLoadState::BackFromMenu);
  EXPECT_EQ(player().currentWeapon, 7);
  EXPECT_EQ(countCalls("KitDeleteImage(" + std::to_string(back) + ")"), 1);
  EXPECT_EQ(countCalls("KitDeleteImage(" + std::to_string(gauges) + ")"), 1);
  // The registry must hold no pointer once the menu is gone, since the variables it pointed to
  // belonged to the closed scene.
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) EXPECT_EQ(State().graphics.sceneRegistry.variableAt(index), nullptr);
}

TEST_F(MenuSceneTest, AnInterruptedCloseKeepsTheMenuAndItsPictures) {
  player().currentWeapon = 7;
  openMenu();
  const int back = backgroundHandle();
  const StageLoadState stageState = State().stage.loadState;
  // A non-zero answer from the message pump breaks off the close that the push below starts.
  kit.setAnswer("KitProcessMessage", 1);
  tap(Input::kStart);
  // Both the answer and the quit flag are put back, so that the frame further down runs as usual.
  kit.clearAnswer("KitProcessMessage");
  State().shell.quitFlag = 0;
  EXPECT_EQ(depth(), 2);
  EXPECT_EQ(State().stage.loadState, stageState);
  EXPECT_EQ(countCalls("KitDeleteImage("), 0);

  kit.clearCalls();
  frame();
  // The old handle being drawn again shows that the menu still owns its background and did not
  // load it anew.
  EXPECT_EQ(countCalls("KitDrawImagePart(0, 0, 0, 0, 640, 480, " + std::to_string(back) + ", 0, 0)"), 1);
}

TEST_F(MenuSceneTest, PauseOpensThePauseSceneOverTheMenu) {
  State().replay.mode = Replay::kPlaybackEnded;
  openMenu();
  tap(Input::kPause);
  // Stage, menu and pause scene: the menu stays beneath rather than being replaced.
  EXPECT_EQ(depth(), 3);
  EXPECT_EQ(lastCreated.back(), SceneId::PauseScene);
}

TEST_F(MenuSceneTest, SkippedFramesDrawNothingAndChangeNothing) {
  own({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  // Plays one fixed script of keys and returns weapon, life and cursor sounds for each of its 60
  // frames. The values set first undo what an earlier run left behind, so that two runs differ in
  // the draw interval alone.
  const auto run = [this](int interval, bool checkSkipped) {
    player().currentWeapon = 0;
    player().record.life = 20;
    player().lifeTanks = 2;
    State().stage.drawValues.stopWord = 0;
    openMenu();
    State().shell.frameTiming.drawInterval = interval;
    std::vector<std::array<int, 3>> states;
    for (int k = 0; k < 60; ++k) {
      // Down held for 25 frames, right pushed, then the tank refill.
      if (k == 0) press(Input::kDown);
      // Down held from frame 0 moves the cursor on frames 0, 20, 22 and 24, so the script covers
      // the key repeat as well.
      if (k == 25) release(Input::kDown);
      if (k == 27) press(Input::kRight);
      if (k == 28) release(Input::kRight);
      // The cursor is set on the tank by hand. Start on the next frame begins a refill from 20,
      // which needs nine frames and so ends well before frame 60.
      if (k == 30) player().currentWeapon = 12;
      if (k == 31) press(Input::kStart);
      if (k == 32) release(Input::kStart);
      kit.clearCalls();
      frame();
      if (checkSkipped && State().shell.frameSkipFlag > 0) {
        EXPECT_EQ(countCalls("KitDraw"), 0) << k;
        EXPECT_EQ(countCalls("KitSetBlendMode") + countCalls("KitSetBright") + countCalls("KitSetTextureFilter"), 0) << k;
        EXPECT_EQ(countCalls("KitClearScreen"), 0) << k;
      }
      // The calls are cleared before each frame, so the sound count is for this frame alone.
      states.push_back({player().currentWeapon, player().record.life, plays(State().sound.cursorSound)});
    }
    master.popAll();
    return states;
  };
  const auto everyFrame = run(1, false);
  // Same states frame by frame with an interval of 3: input, key repeat and refill go on in frames
  // that are not drawn.
  EXPECT_EQ(run(3, true), everyFrame);
}

}  // namespace
}  // namespace YMB
