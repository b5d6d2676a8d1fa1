#pragma once
// The player's pose: which 96 x 96 cell of which sheet shows the player this
// frame, worked out from the player record alone, and the thin draw around it.

#include "app/stagedraw/StageDrawContext.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

inline constexpr int kPlayerCell = 96;

enum class PlayerSheet : int {
  Buffer = 0,   // the player sheet buffer (the current colour variant)
  Second = 1,   // player kind 0's rows 7 and up, "player_bomb.bmp"
  Special = 2,  // rows 100 and up of every kind
  Kind1 = 3,    // player kind 1's own sheet
};

// What the pose reads besides the record.
struct PoseSituation {
  PlayerKind kind = PlayerKind::First;
  int currentWeapon = 0;
  GameMode gameMode = GameMode::Play;
  bool quake = false;  // the stage's quake counter runs
  int quakeX = 0;
  int quakeY = 0;
  int stageCount = 0;  // c_stage_count, for the blink of a lost life
  int drawFrequency = 1;
  // The attribute cells of the ladder-top rule: the one 16 pixels below the
  // player's vertical centre and the one 32 pixels above it (mirrored when
  // upside down).
  int ladderCell = 0;
  int aboveLadderCell = 0;
};

struct Pose {
  int row = 0;  // R, on the whole sheet family
  int frame = 0;
  int shiftX = 0;  // as drawn: mirrored, upside down and shaken
  int shiftY = 0;
  int trailShiftX = 0;  // before mirroring, for player kind 1's after-image
  int trailShiftY = 0;
  bool drawn = true;
  bool stored = true;  // becomes the last pose
  // Player kind 1's action shows its start: the step marks it started.
  bool startsAction = false;
  PlayerSheet sheet = PlayerSheet::Buffer;
  int sheetRow = 0;  // the row on that sheet
};

// The pose of the record as it stands (counters already advanced for this
// frame). Mirroring, upside-down and the quake are in the shifts.
Pose PlayerPose(const PlayerRecord& record, const PoseSituation& situation);

// The sheet a row of the whole sheet family lies on, and its row there.
PlayerSheet SheetOf(PlayerKind kind, int row, int& sheetRow);
// Player kind 1's shift of a cell, before mirroring.
void KindOneCellShift(int row, int frame, int poseOffset, int& shiftX, int& shiftY);

// The player figure of the story scenes, drawn from the record's own cell
// (frame, pose) as the scenes' puppets and directors set it: nothing while
// the frame is below 0 or in the damage blink's off phase. Player kind 1's
// cell is shifted as in play.
void DemoPlayerFigure(StageDrawContext& world, int quakeX, int quakeY);
// Player kind 1's after-image of the story figure: whether the trails take
// the figure this world frame, and its cell's shift (before mirroring).
bool DemoPlayerTrailShift(const StageDrawContext& world, int& shiftX, int& shiftY);

// Player kind 2's firing pose while the gravity is not the normal one.
void PlayerFiringPoseLow(const PlayerRecord& record, int& row);
void PlayerFiringPoseLowJump(const PlayerRecord& record, int& row);

// The pose step, once a world frame for each player figure the draw pass
// would show, drawn or not: stores the pose as the last one and, for player
// kind 1, records it into the after-image shots' trails.
void AdvancePlayerPose(StageDrawContext& world, int quakeX, int quakeY);
// The player's draw: the pose the step left, worked out from the record.
void PlayerSprite(StageDrawContext& world, int quakeX, int quakeY);

// The charge glow the frame's step left and the damage flash around the player.
void PlayerEffect(StageDrawContext& world);
// Slide dust, sweat and the breath bubble.
void SimpleEffect(StageDrawContext& world);

}  // namespace YMB::Draw
