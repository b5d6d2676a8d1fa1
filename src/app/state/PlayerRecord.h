#pragma once
// The player record: the module-level state of the player (position, motion,
// hit box, life and damage counters, control flags, mode counters). The player
// task keeps no state of its own; the player code, the map tests, the stage
// events, enemies, shots, the script functions and the drawing layer read and
// write this record directly. Held by the game state (State().player.record).
//
// The fields are grouped by how long they live, one base struct per group, so
// that every field keeps its plain path (record.life) and each reset is the
// assignment of its group (ResetGroup<Player::StageState>(record)) plus the
// few fields it sets otherwise.

#include <array>

#include "app/stagedraw/PlayerDrawFields.h"
#include "app/state/Square.h"

namespace YMB::Player {

// Positions are world pixels (screen = world + scroll), speeds pixels per
// frame at 60 frames per second. Defaults are the values of a fresh game.

// What a hit leaves behind; the damage-state clear takes all of it back.
struct DamageState {
  int damageCount = 0;     // 1..89 after a hit; 0 = vulnerable
  int knockbackCount = 0;  // frames since the last hit; knock-back while 1..30
  int blinkCount = 0;      // the damage blink; the figure is skipped while mod 6 > 2
  bool shotHeldDuringHitF = false;  // the charge loop is stopped instead of played
  bool knockSlideF = false;         // the hit came while sliding
};

// Everything a stage start (and so every restart) puts back.
struct StageState : DamageState {
  // ---- position and motion ----
  double x = 0.0;
  double y = 0.0;
  int width = 0;
  int height = 0;
  MoveState moveState = MoveState::Ground;
  double vx = 0.0;
  double vy = 0.0;  // positive downward
  double gravity = kNormalGravity;
  bool reversedGravityF = false;  // gravity points up; drawn upside down
  int hitLeft = 34;  // hit box inside the 96 x 96 frame; sliding: top 66
  int hitRight = 62;
  int hitTop = 50;
  int hitBottom = 95;
  bool inJumpF = true;       // rising or airborne, or a jump starts
  bool landSilentF = true;   // the next landing makes no sound
  double carryVx = 0.0;      // minimum speed kept in the facing direction (conveyors)
  double airPushX = 0.0;     // pushes applied every airborne frame
  double airPushY = 0.0;
  double iceVx = 0.0;        // ice push written by the map test: < 0 left, > 0 right
  double iceMomentum = 0.0;
  int lastStepDirection = 0;  // the step being tried: 1 left, 2 right, 3 away from, 4 toward the floor
  bool onIceF = false;        // the last toward-the-floor test found ice
  int landingCount = 0;       // 1 on landing, counting to 3, then 0

  // ---- life and damage ----
  int life = 28;  // 0 = dead; full is 28
  int deathCount = 0;  // frames since life ran out
  bool hazardImmuneF = false;  // needles and damage chips do not hurt
  bool lowLifeVoiceF = false;  // the low-life voice has played since life rose to 15

  // ---- control, input and firing ----
  int controlStop = 0;  // non-zero: the buttons are ignored; -1 also forces noShotF
  int freezeControlCount = 0;  // frames of frozen control
  bool stopControlF = false;
  bool autoControlF = false;  // buttons replaced by the auto key states
  // The buttons the player takes while autoControlF is set, in button order.
  std::array<int, 12> autoKeys{};
  int actionTimer = 0;
  int chargeCount = 0;  // frames the shot button has been held; -1 blocks charging
  bool slideChargeF = false;  // a charge held into a slide goes on counting and is not released
  // Character 1: counts toward 0 from either side; a slash sets it (negative
  // while the next step of a ground combo may follow).
  int slashTimer = 0;
  int lastSlash = 0;  // character 1: the kind of the last slash, 0 when it lapsed
  bool noShotF = false;
  bool shotHoldSaveF = false;
  int timeState = 0;  // 0 normal, 1 slow (every other frame), 2 fast (twice per frame)
  // 2: time stop requested, 1: ending, 0: none, 4: the player's own weapon-6 stop.
  int stopTimeState = 0;
  bool bootModeF = false;
  bool maxModeF = false;
  bool catchedF = false;

  // ---- animation ----
  int pose = 0;   // sheet row; 100 and up: the second sheet
  int frame = 0;  // sheet column; -1 hides a posed figure
  // A story director poses the figure: the draw shows pose and frame instead
  // of working a pose out of the motion.
  bool directedPoseF = false;
  int walkAnime = 0;  // walk counter; the ladder climb and the blink read it too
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
  // In a boss rush the boss waits through the gauge fill until this lets it
  // go; boss 11000's defeat takes it back.
  bool bossIntroReleaseF = false;
  // While set no enemy touches the player.
  bool contactFreeF = false;
  // Added to the player's hit box when a moving wall tests whether it swept
  // into the player.
  Square sweepMargin;
  double savedVy = 0.0;  // shutter-passage saves
  bool savedRisingF = false;
  bool savedSlideF = false;

  // ---- the routine's own state across frames ----
  int slideCount = 0;          // frames of the current slide
  bool slideRecheckF = false;  // a slide ended under a ceiling
  bool slideContinuedF = false;  // the ceiling kept the slide once
  bool slideHoldF = false;       // a ceiling holds the slide past its length (the snow carries it then)
  int slideCount2 = 0;           // frames the slide has run: the ceiling's and the ledge's jumps of slideCount leave it
  double recentreSpeed = 0.0;  // a map event centres the screen at this speed
  int pushedDistance = 0;  // this frame's pushes, whole and exact
  double pushedDistanceExact = 0.0;

  // ---- character 1's dash, wall cling and wall kick ----
  bool dashF = false;       // character 1 dashes (on the ground, in the air, or kicked off a wall)
  bool wallClingF = false;  // character 1 clings to a wall
  int dashTimer = 0;       // 1.. while the dash runs, 0 when it ran out
  int airFrames = 0;       // frames rising or airborne; a fall from a ledge starts at -1
  int tapButton = -1;      // the direction pushed last, for the double tap
  int tapWindow = 0;       // frames left for the second tap
  int clingTimer = 0;      // 5..1 holding on, 0 sliding down the wall
  int clingDirection = 0;  // the wall's side: -1 left, +1 right
  int kickTimer = 0;       // frames left of a wall kick's push
  int kickSpeed = 0;       // the push per frame, signed away from the wall

  // ---- a capsule's teleport ----
  bool teleportF = false;  // a capsule carries the player
  int teleportPhase = 0;   // how far the figure has dissolved: 8, 4, 1 going, 4..11 coming back
};

// Flags that hold for one player frame; the routine clears them all as the
// frame begins.
struct FrameFlags {
  bool walking = false;
  bool walkingInputF = false;
  bool walkAnimeSetF = false;
  bool onPlatformF = false;  // a moving wall carries the player this frame
  bool airPushXOffF = false;  // suppress the pushes this frame
  bool airPushYOffF = false;
  bool SnowF = false;  // raised by scripts
  bool BeltF = false;
  bool RiverF = false;
  bool pushedThisFrameF = false;  // floor sparkles pushed the player
  // Moving walls and the crusher record how they moved the player; kept for
  // the record, no routine reads them.
  bool pushedHorizontallyF = false;
  bool pushedVerticallyF = false;
  bool wallPushF = false;  // a wall pushed the player this frame
  bool fallStartF = false;  // the fall began this frame
};

// The character set-up's values.
struct CharacterSetup {
  int poseOffset = 0;    // 8 for player kind 1
  bool noBlink = false;  // player kind 1
};

// What the drawing and the frame's display step leave for the next frame.
struct DrawnState {
  int lastFrame = 0;  // the last drawn pose, written by the drawing layer
  int lastRow = 0;
  ChargeGlow chargeGlow;
};

// Values no reset touches: set by the player code, scripts, scenes and the
// world as they need them and kept across stages and lives.
struct KeptState {
  int way = 0;  // 1: facing right, drawn mirrored; 0: left, the sheet's own direction
  // ---- the pose inputs the player code sets ----
  bool firing = false;
  bool weapon2Pose = false;  // counts only while weapon 2 is selected
  bool specialForm = false;
  int actionCode = 0;
  bool actionStarted = false;
  // This world frame's pose step set actionStarted: the draw works the pose
  // out again and must come to the same not-yet-started cell.
  bool actionStartedThisFrame = false;
  int landingTrigger = 0;
  int freezeCounter = 0;
  int appearCounter = 0;
  bool stunned = false;
  bool hidden = false;
  bool subPose1 = false;  // player kind 1
  bool subPose2 = false;
  int comboCounter = 0;
  int poseKeeping = 0;  // 2: the last pose is kept
  bool weapon8Charge = false;

  // ---- flags of scripts, items and the world ----
  int launchState = 0;  // 2: a launch starts this frame, 1: rising
  int noDamage = 0;  // 1 = takes no damage; 2 = fell into a pit while protected
  bool movewallOnDamagedF = false;  // a landing during knock-back stops vx
  bool bombTouchF = false;  // a resting bomb touches the standing player
  bool noChargeF = false;
  bool bombLiftedF = false;
  bool weaponDemoF = false;  // the weapon-get screen demonstrates the new weapon
  int previousWeapon = 0;    // the weapon the last weapon-change step saw
  bool flyF = false;
  bool bossIntroF = false;  // the boss is entering: no charge glow or charge sound
  bool suppressWalkSlidingF = false;  // a script holds the walk and slide for one frame

  // ---- the last frame's view, for this one ----
  bool previousStopControlF = false;  // stopControlF as the last world frame left it
  bool previousOnPlatformF = false;
  bool landedF = false;  // landed in the previous step (the splash reads it)

  // ---- fades of room transitions, deaths and the intro scroll ----
  // The stage's darkness, drawn over the map and holding back the lower
  // layers at 1: map events 107/220 raise it, a darkening enemy's death and
  // room transitions fade it in or out, and scripted scenes step it.
  float overlayFade = 0.0f;  // 0..1
  bool overlayFadeActiveF = false;
  bool overlayFadeInF = false;
  float introFade = 0.0f;  // 1 down to 0, with its hold on the scene
  bool sceneControlF = false;
};

}  // namespace YMB::Player

namespace YMB {

struct PlayerRecord : Player::StageState,
                      Player::FrameFlags,
                      Player::CharacterSetup,
                      Player::DrawnState,
                      Player::KeptState {};

// Puts one group of the record back to its fresh values.
template <class Group>
void ResetGroup(PlayerRecord& record) {
  static_cast<Group&>(record) = Group{};
}

}  // namespace YMB
