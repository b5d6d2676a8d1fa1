#pragma once
// The weapon get (scene 19) after the boss of stages 2 to 9: the stage's
// weapon becomes owned and, except for the second character, is shown: the
// character stands in a small world, its picture slides in, the weapon is
// fired at fixed frames and its name is typed out. After stages 5 and 9 a
// second pass shows the special item the same way. Always ends in the clear
// screen.

#include <array>
#include <string>
#include <vector>

#include "app/resources/OwnedResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

class GetScene : public SceneBase {
 public:
  class Impl;
  GetScene();
};

class GetScene::Impl : public WorldSceneImpl {
 public:
  static constexpr int kTriggerCount = 5;
  static constexpr int kCaptionLength = 50;
  static constexpr int kLastFrame = 1050;

  void load() override;
  void leave() override;
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  // The player shot a weapon's demonstration fires. The third character's
  // weapons 3, 5, 9 and 10 are shot kinds of its own (13, 15, 19, 110); the
  // other characters fire the weapon's number, as their SHOT button does
  // (9 and 10 are their special items).
  static int ShotKindOf(PlayerKind kind, int weapon);
  // Stages 2 to 9 have a weapon to give.
  static bool GivesWeapon(int stage) { return stage >= 2 && stage <= 9; }

  int counter = 0;
  int shownLength = 0;
  std::array<int, kTriggerCount> triggers{-1, -1, -1, -1, -1};
  int weapon = 0;
  bool secondPass = false;
  std::string caption;
  // What the demonstrations fired, in order: the frame and the shot kind.
  struct Fired {
    int frame, kind;
    bool operator==(const Fired&) const = default;
  };
  std::vector<Fired> fired;

 private:
  // False when the transition was interrupted.
  bool setUpPass();
  void demonstrate();
  void typeCaption();
  void aimShot(int triggerIndex);
  void drawCaption();

  OwnedPicture background_;
  OwnedPicture character_;
  OwnedPicture weaponPicture_;
  OwnedPicture nameSheet_;
};

}  // namespace YMB
