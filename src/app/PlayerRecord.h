#pragma once
// The player record: the module-level state of the player (position, motion,
// hit box, life and damage counters, control flags, mode counters). The player
// task keeps no state of its own; the player code, the map tests, the stage
// events, enemies, shots, the script functions and the drawing layer read and
// write this record directly. Held by the game state (State().player.record).

#include <array>

#include "app/PlayerDrawFields.h"

namespace YMB {

// Reset values are what Player::ResetForStage stores; fields it does not
// touch keep their value. Positions are world pixels (screen = world +
// scroll), speeds pixels per frame at 60 frames per second. The drawing
// fields of the base hold x, y, way, vx, gravity, moveState, width, height,
// reversedGravityF and the counters the pose routine reads.
struct PlayerRecord : Player::DrawFields {
  // ---- position and motion ----
  double vy = 0.0;  // positive downward
  int hitLeft = 34;  // hit box inside the 96 x 96 frame; sliding: top 66
  int hitRight = 62;
  int hitTop = 50;
  int hitBottom = 95;
  bool inJumpF = true;       // rising or airborne, or a jump starts
  bool landSilentF = true;   // the next landing makes no sound
  double carryVx = 0.0;      // minimum speed kept in the facing direction (conveyors)
  double airPushX = 0.0;     // pushes applied every airborne frame
  double airPushY = 0.0;
  bool airPushXOffF = false; // suppress the pushes this frame
  bool airPushYOffF = false;
  double iceVx = 0.0;        // ice push written by the map test: < 0 left, > 0 right
  double iceMomentum = 0.0;
  int lastStepDirection = 0;  // the step being tried: 1 left, 2 right, 3 away from, 4 toward the floor
  bool onIceF = false;        // the last toward-the-floor test found ice
  int landingCount = 0;       // 1 on landing, counting to 3, then 0
  int launchState = 0;        // 2: a launch starts this frame, 1: rising

  // ---- life, damage and lives ----
  int life = 28;  // 0 = dead; full is 28
  int noDamage = 0;  // 1 = takes no damage; 2 = fell into a pit while protected
  bool hazardImmuneF = false;  // needles and damage chips do not hurt
  bool knockSlideF = false;    // the hit came while sliding
  bool lowLifeVoiceF = false;  // the low-life voice has played since life rose to 15
  bool movewallOnDamagedF = false;  // a landing during knock-back stops vx

  // ---- control and input ----
  int freezeControlCount = 0;  // frames of frozen control
  bool stopControlF = false;
  bool previousStopControlF = false;  // stopControlF as the last world frame left it
  bool autoControlF = false;          // buttons replaced by the auto key states
  // The buttons the player takes while autoControlF is set, in button order.
  std::array<int, 12> autoKeys{};
  bool bombTouchF = false;   // a resting bomb touches the standing player
  bool noChargeF = false;
  bool bombLiftedF = false;
  bool weaponDemoF = false;  // the weapon-get screen demonstrates the new weapon
  int previousWeapon = 0;    // the weapon the last weapon-change step saw
  int timeState = 0;         // 0 normal, 1 slow (every other frame), 2 fast (twice per frame)
  // 2: time stop requested, 1: ending, 0: none, 4: the player's own weapon-6 stop.
  int stopTimeState = 0;
  bool bootModeF = false;
  bool maxModeF = false;
  bool catchedF = false;
  bool flyF = false;
  bool bossIntroF = false;  // the boss is entering: no charge glow or charge sound
  bool SnowF = false;       // raised by scripts, cleared every player frame
  bool BeltF = false;
  bool RiverF = false;

  // ---- animation ----
  int pose = 0;   // sheet row; 100 and up: the second sheet
  int frame = 0;  // sheet column
  bool walkAnimeSetF = false;
  int walkSteps = 0;  // frames walked in one direction, 0..5
  int shotMotion = 0;  // a shot was fired this frame

  // ---- game-mode counters ----
  int modeCount = 0;
  int modeCount2 = 0;
  int clearWalk = 0;  // frames of a shutter passage; positive while one is pending
  int clearStep = 0;
  bool entryFallF = false;
  int readyImageWidth = 0;
  int readyImageHeight = 0;
  bool bossEntryF = false;
  double savedVy = 0.0;  // shutter-passage saves
  bool savedRisingF = false;
  bool savedSlideF = false;
  // The overlay fade of room transitions and deaths (0..1).
  float overlayFade = 0.0f;
  bool overlayFadeActiveF = false;
  bool overlayFadeInF = false;
  // The intro scroll's fade (1 down to 0) and its hold on the scene.
  float introFade = 0.0f;
  bool sceneControlF = false;

  // ---- the routine's own per-frame state ----
  int slideCount = 0;          // frames of the current slide
  bool slideRecheckF = false;  // a slide ended under a ceiling
  bool slideContinuedF = false;  // the ceiling kept the slide once
  bool walkingInputF = false;
  bool onPlatformF = false;          // a moving wall carries the player this frame
  bool previousOnPlatformF = false;
  bool landedF = false;              // landed in the previous step (the splash reads it)
  int pushedDistance = 0;            // this frame's pushes, whole and exact
  double pushedDistanceExact = 0.0;
  bool suppressWalkSlidingF = false;  // a script holds the walk and slide for one frame
  bool recentreF = false;            // a map event asks to centre the screen
  double recentreSpeed = 0.0;
  bool sectionAlignF = false;

  // ---- firing ----
  bool slideChargeF = false;  // a charge held into a slide goes on counting and is not released
  // Character 1: counts toward 0 from either side; a slash sets it (negative
  // while the next step of a ground combo may follow).
  int slashTimer = 0;
  int lastSlash = 0;        // character 1: the kind of the last slash, 0 when it lapsed
  bool dashF = false;       // character 1 dashes (on the ground, in the air, or kicked off a wall)
  bool wallClingF = false;  // character 1 clings to a wall

  // ---- character 1's dash, wall cling and wall kick ----
  int dashTimer = 0;       // 1.. while the dash runs, 0 when it ran out
  int airFrames = 0;       // frames rising or airborne; a fall from a ledge starts at -1
  int tapButton = -1;      // the direction pushed last, for the double tap
  int tapWindow = 0;       // frames left for the second tap
  int clingTimer = 0;      // 5..1 holding on, 0 sliding down the wall
  int clingDirection = 0;  // the wall's side: -1 left, +1 right
  int kickTimer = 0;       // frames left of a wall kick's push
  int kickSpeed = 0;       // the push per frame, signed away from the wall

  // ---- what the world's room transitions and draw rule read ----
  bool fallStartF = false;      // the fall began this frame
  bool pushedThisFrameF = false;  // cleared by the player routine every frame
};

}  // namespace YMB
