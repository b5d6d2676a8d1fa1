#pragma once
// What the drawing layer reads of the player: the player record's drawing
// fields, the effects drawn around the player and the player values the stage
// layers read. The player code and the frame's figure step write them; the
// pose routine writes back the last drawn pose.

#include <cstdint>

namespace YMB::Player {

enum class MoveState : int { Ground = 0, Rising = 1, Airborne = 2, Slide = 3, Ladder = 4 };

// The charge glow as the frame left it for the drawing.
struct ChargeGlow {
  int level = -1;   // the glow's cell; -1 none
  int counter = 0;  // the charge count the level was taken at
};

inline constexpr double kNormalGravity = 0.65;

struct DrawFields {
  double x = 0.0;  // world pixels
  double y = 0.0;
  int width = 0;
  int height = 0;
  MoveState moveState = MoveState::Ground;
  int walkAnime = 0;  // walk counter; the ladder climb and the blink read it too
  bool walking = false;
  double vx = 0.0;  // pixels per frame
  bool firing = false;
  bool weapon2Pose = false;  // counts only while weapon 2 is selected
  bool specialForm = false;
  int actionCode = 0;
  int actionTimer = 0;
  bool actionStarted = false;
  int landingTrigger = 0;
  int freezeCounter = 0;
  int knockbackCount = 0;  // frames since the last hit; knock-back while 1..30
  int appearCounter = 0;
  bool stunned = false;
  bool hidden = false;
  int way = 0;  // 1: facing right, drawn mirrored; 0: left, the sheet's own direction
  bool reversedGravityF = false;  // gravity points up; drawn upside down
  int poseOffset = 0;   // per character; 8 for player kind 1
  bool noBlink = false;     // player kind 1
  int blinkCount = 0;  // the damage blink; the figure is skipped while mod 6 > 2
  int damageCount = 0;  // 1..89 after a hit; 0 = vulnerable
  bool subPose1 = false;    // player kind 1
  bool subPose2 = false;
  int comboCounter = 0;
  double gravity = kNormalGravity;
  int deathCount = 0;  // frames since life ran out
  int chargeCount = 0;  // frames the shot button has been held; -1 blocks charging
  ChargeGlow chargeGlow;
  int poseKeeping = 0;  // 2: the last pose is kept
  int lastFrame = 0;    // written by the drawing layer
  int lastRow = 0;
  // What stops the charge glow.
  bool noShotF = false;
  int controlStop = 0;  // non-zero: the buttons are ignored; -1 also forces noShotF
  bool shotHoldSaveF = false;
  bool shotHeldDuringHitF = false;  // the charge loop is stopped instead of played
  bool weapon8Charge = false;
};

struct SlideDust {
  int x = 0;
  int y = 0;
  int frame = 0;
  int facing = 0;
  float alpha = 1.0f;
  bool hidden = true;
  int counter = 0;  // frames since the start
};

struct Sweat {
  int x = 0;
  int y = 0;
  int frame = 0;
  int facing = 0;
  bool hidden = true;
  int counter = 0;
};

struct Bubble {
  int x = 0;
  int y = 0;
  bool hidden = true;
  int counter = 0;
};

// The slide-dust, sweat and bubble state, kept by the player code.
struct EffectState {
  SlideDust dust;
  Sweat sweat;
  Bubble bubble;
  int blinkCounter = 0;
};

}  // namespace YMB::Player
