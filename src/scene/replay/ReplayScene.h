#pragma once
// The replay scene (22). After a recorded game it is the save list: fifteen
// slots, an overwrite question, an eight-character name entry, then saving.
// From the title it is the replay list: pages of recordings, a window with
// the chosen recording's stage times to pick where its playback starts, and
// the start of the playback in the scene the recording reaches there.

#include <array>

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class ReplayScene : public SceneBase {
 public:
  class Impl;
  ReplayScene();
};

namespace ReplayNames {
// The name entry's grid: 84 positions in four rows of 21.
inline constexpr int kGridSize = 84;
inline constexpr int kColumns = 21;
inline constexpr int kLastCharacter = 72;
inline constexpr int kBackFirst = 77;  // 77 and 78: back one position
inline constexpr int kForward = 79;
inline constexpr int kDoneFirst = 80;  // 80..83: done
// The character a grid position enters ('\0' for the fields that are no
// character); 26, 27, 54 and 55 are blanks.
char CharacterAt(int position);
// The cursor after a move; every move skips the unused positions 73..76.
int MoveLeft(int c);
int MoveRight(int c);
int MoveUp(int c);
int MoveDown(int c);
}  // namespace ReplayNames

class ReplayScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kBackField = 15;

  enum Step : int {
    kList = 0,
    kLeaving = 1,
    kStarting = 2,
    kOpeningWindow = 3,
    kStageWindow = 4,
    kNameEntry = 10,
    kOverwrite = 1000,
    kSaving = 10000,
  };

  void load() override;
  void leave() override { leaveReleasingResources(); }
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;
  void onGraphicsRestored() override;

  bool saveMode() const;
  // The start position value of the chosen recording at the start index:
  // the stage it starts in, counted as the stage select counts.
  int startValue() const;
  // The highest start index the chosen recording allows.
  int lastStartIndex() const;

  bool nameFull = false;
  int startIndex = 0;
  float brightness = 1.0f;
  float windowAlpha = 0.0f;
  int windowScroll = 0;
  int scrollSpeed = 0;
  int repeatCounter = 0;
  int cursor = 0;
  int choice = 0;  // 0 yes, 1 no, 10 on to the name entry
  int state = kList;
  int namePosition = 0;
  int characterCursor = 0;
  bool relist = false;

 private:
  // A direction pushed, or held while the repeat counter ran out.
  bool moved(int button);
  void updateList();
  void moveInList(int delta);
  void chooseInList();
  void updateStageWindow();
  void updateNameEntry();
  void updateOverwrite();
  void relistSlots();

  void drawList();
  void drawCursorLine();
  void drawOverwrite();
  void drawNameEntry();
  void drawStageWindow();
  void save();
  void startPlayback();
  void cancelPlayback(bool warn);

  OwnedPicture window_;
  OwnedPicture shade_;
  OwnedSound error_{OwnedSound::Kind::Effect};
  int rowsOnPage_ = 0;
};

}  // namespace YMB
