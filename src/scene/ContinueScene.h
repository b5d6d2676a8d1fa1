#pragma once
// The password entry (scene 9): a 6 x 6 grid of marks and an end field
// below it. A grid the progress decoding accepts starts a new recorded game
// at the select scene (or the final part's opening demo); the end field
// returns to the title. A refused grid plays the error sound and says so
// under the grid for a moment.

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/Password.h"

namespace YMB {

class ContinueScene : public SceneBase {
 public:
  class Impl;
  ContinueScene();
};

class ContinueScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kGridCells = 36;
  static constexpr int kPositions = 42;  // the grid, then the end field's row
  static constexpr int kRefusalFrames = 120;  // how long "refused" stays up
  enum Action : int { kNone = 0, kBackToTitle = 1, kContinue = 2 };

  // The cursor after a direction (0 left, 1 right, 2 up, 3 down).
  static int MovedCursor(int cursor, int direction);

  void load() override;
  void leave() override { leaveReleasingResources(); }
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  int cursor = 0;
  int repeatCounter = 0;
  Progress::PasswordGrid grid{};
  int action = kNone;
  int refusalFrames = 0;  // counts down while the refusal shows

 private:
  void moveCursor();
  void editGrid();

  OwnedPicture background_;
  OwnedPicture text_;
  OwnedSound error_{OwnedSound::Kind::Effect};
};

}  // namespace YMB
