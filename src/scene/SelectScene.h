#pragma once
// The stage select (scene 17): a 3 x 3 grid of the eight boss stages around
// the centre cell, and for a game whose eight boss stages are cleared and
// whose group opening was shown, a second page with the four later stages.
// A choice leads to the boss presentation (18); the first choice of stage 10
// leads to the group's opening demo (25) instead.

#include <array>

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class SelectScene : public SceneBase {
 public:
  class Impl;
  SelectScene();
};

class SelectScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kCells = 9;
  static constexpr int kCentre = 4;
  // All eight boss stages cleared (weapon 0 counts one).
  static constexpr int kAllCleared = 9;

  // The stage of a cell on either page; 0 for none.
  static int CellStage(int cell, bool secondPage);
  // The cursor after a direction (0 left, 1 right, 2 up, 3 down).
  static int MovedCursor(int cursor, int direction);
  // 1 for weapon 0, plus one for each owned weapon 1..8.
  static int ClearedCount();

  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  bool selectable(int cell) const;

  int blinkCounter = 0;
  int introCounter = 0;
  bool flash = false;
  int cursor = kCentre;
  int portraitSlide = 212;
  int portraitIndex = 0;
  bool leaveFlag = false;
  bool introDone = false;
  int clearedCount = 0;
  bool secondPage = false;

 private:
  void loadPortraits();
  void moveCursor();
  void choose();
  void drawRightStrip();
  void drawPortrait();
  void drawCells();

  OwnedPicture frame_;
  OwnedPicture background_;
  std::array<OwnedPicture, kCells> portraits_;
};

}  // namespace YMB
