#pragma once
// The title menu (scene 12): six entries (two game starts, each with a
// two-entry sub-menu, the password entry, the replay list, the options and
// exit) over a background that a world of its own animates for the second
// and third characters, and petals for the first. PAUSE on the exit entry
// opens the stage-jump page, which starts any later stage directly.

#include <array>
#include <optional>
#include <string>

#include "app/resources/OwnedResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

// The help line's x: right-aligned, ending `kTitleHelpMargin` pixels inside
// the window, by the width the font measures (at least 10 pixels a
// character pair of its Shift-JIS text).
inline constexpr int kTitleHelpMargin = 12;
int TitleHelpX(const std::string& shiftJisText, int measuredWidth);

class TitleScene : public SceneBase {
 public:
  class Impl;
  TitleScene();
};

class TitleScene::Impl : public WorldSceneImpl {
 public:
  static constexpr int kEntryCount = 6;
  static constexpr int kPetalCount = 42;
  static constexpr int kPetalPictures = 14;
  // The entry counter at which input starts.
  static constexpr int kEntryFrames = 50;

  enum Page : int { kMainPage = 0, kFirstSubMenu = 1, kSecondSubMenu = 2, kStageJumpPage = 100 };
  // Pending choices, carried out in postDraw.
  enum Action : int {
    kNoAction = 0,
    kCloseSubMenu = -1,
    kOpenFirstSubMenu = -2,
    kOpenSecondSubMenu = -3,
    kReplayList = 2,
    kOptions = 3,
    kPassword = 4,
    kStartSkippingOpening = 5,
    kStartSkippingOpeningStory = 6,
    kStartWithOpening = 11,
    kStartWithOpeningStory = 12,
    kStartAtStage = 100,
  };

  struct Petal {
    int x = 0, y = 0, rise = 0, spin = 0;
    float angle = 0.0f;
  };

  // Which entries the frame shows: none yet, the first page fading in, or
  // the menu with its slides.
  enum class EntriesShown { Hidden, FadingIn, Menu };

  void load() override;
  void leave() override;
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  int page = kMainPage;
  int cursor = 0;
  int action = kNoAction;
  int entryCounter = 0;
  float logoAlpha = 0.0f;
  std::array<float, kEntryCount> itemLevels{};
  float subEntryLevel = 0.0f;
  int pulseCounter = 0;
  int slideCounter = 0;
  float slidePosition = 1.0f;
  // 0 at rest, 2 main menu leaving for a sub-menu, -1 sub-menu arriving,
  // -2 sub-menu leaving, 1 main menu arriving.
  int slideState = 0;
  int originEntry = 0;
  int previousPage = 0;
  bool quitFlag = false;
  float helpAlpha = -0.5f;
  int storyToggle = 0;
  int jumpStage = 0;
  std::array<Petal, kPetalCount> petals{};
  // What the step leaves for the drawing: the entries shown, how far the
  // heading's slide has come (0 to 1) and the help line's alpha (0: none).
  EntriesShown entriesShown = EntriesShown::Hidden;
  float slideProgress = 0.0f;
  float helpLineOpacity = 0.0f;

 private:
  void loadPictures();
  void seedPetal(Petal& petal, int picture, std::optional<int> y);
  void startWorld();
  void readMenuInput();
  void choose();
  void moveCursor(int step);
  void startGame();
  SceneId gameStartScene() const;
  void openSubMenu();
  void closeSubMenu();

  // The animation's frame: it runs after the update's input and world step,
  // on every frame whether drawn or not; the drawing only reads what it left.
  void stepAnimation();
  void stepEntries();
  void stepMainEntries();
  void stepSubMenu();
  void stepSlide();
  void stepPetals();
  void stepHelp();
  bool mainEntriesShown() const;
  // The entry that heads the sub-menu: the one a closing sub-menu goes back
  // to (-1 when none), and the one the sub-menu shown belongs to.
  int closedSubMenuHeading() const;
  int subMenuHeading() const;

  void drawEntries();
  void drawMainEntries(int xOffset, float alphaScale);
  void drawSubMenu(int xOffset, float alphaScale);
  void drawLogo();
  void drawPetals();
  void drawHelp();
  void drawStageJumpPage();

  OwnedPicture background_;
  OwnedPicture logoUnder_;
  OwnedPicture logoAdd_;
  OwnedPicture logo_;
  std::array<OwnedPicture, 2> entrySheets_;
  std::array<OwnedPicture, kPetalPictures> petalPictures_;
  OwnedPicture effect_;  // spark (kind 1) or snow (kind 2)
  OwnedPicture fade_;
};

}  // namespace YMB
