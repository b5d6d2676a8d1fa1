#pragma once
// The player's routines over the player record: the per-stage reset, the
// movement step and its pushes, the game modes and damage. The player task
// runs them; the world's context operations, enemies and scripts call the
// pushes, damage and resets directly.

#include <array>

#include "app/input/InputButtons.h"
#include "app/state/PlayerRecord.h"
#include "world/FunctionRef.h"

namespace YMB {
class ICtx;
class ICtxPlayer;
class ITask;
class PlayerTask;
struct Square;
}  // namespace YMB

namespace YMB::Player {

// ---- record and task ----
// The per-stage reset, before the player is created.
void ResetForStage(ICtx& ctx);
// Back to the standing pose (after a slide, or when an enemy cancels it).
void ReturnToStanding(ICtx& ctx);
// The weapon-change step behind ICtxPlayer::onWeaponChanged.
void ChangeWeapon(ICtxPlayer& ctx);
// Face the task: right when its box centre is right of the player's.
void FaceTask(const ITask& task);
// The player's hit box against a half-open rectangle.
bool OverlapsRect(const Square& rect);

// ---- movement ----
void MoveStep(ICtxPlayer& ctx, PlayerTask& task);
void UpdateScreenLock(ICtxPlayer& ctx, PlayerTask& task);
void UpdateFadesAndEvents(ICtxPlayer& ctx);
// Leave the ground (nothing while flying).
void StartFall();
bool IsInWater(ICtxPlayer& ctx, int dy);
// The y of the water surface at the player's feet shifted by dy (from the
// water-surface chips, or the stage's fixed water level), or -1.
int WaterSurfaceAt(int dy, ICtx& ctx);
// Wading through the surface throws splashes to the moving side; a landing
// in water splashes at the feet.
void SplashAtSurface(ICtxPlayer& ctx);
// One horizontal try of a push by dx - done; true when it ended without moving.
bool StepHorizontal(ICtxPlayer& ctx, int done, double dx, double extraX);
void PushHorizontal(ICtxPlayer& ctx, double dx, int start, int force, int unused);
int PushVertical(ICtxPlayer& ctx, double dy, double dx);
void MoveX(ICtxPlayer& ctx, double dx, int done);

void RunAtSpeed(ICtx& ctx, FunctionRef<void()> step);
void ScrollFollowLeft(ICtx& ctx, int target);
void ScrollFollowRight(ICtx& ctx, int target);
void ScrollFollowVertical(ICtx& ctx, int target);
void ScrollFollowDown(ICtx& ctx, int target);
void ClampToStage(ICtx& ctx);
// An event director that holds the view poses the player through its puppet:
// the player runs no play frame and no movement step of its own, so the
// puppet's speed moves it once a frame, wherever the director puts it.
bool PosedByDirector(const ICtx& ctx);
void CheckGround(ICtxPlayer& ctx, PlayerTask& task);
void WaterSplash(ICtxPlayer& ctx, bool entering, double vy);
// The player's hit box overlaps a live moving wall of oil.
bool InOilWall(ICtx& ctx);
// The splash of water on the player, or of oil inside an oil wall.
void PlayWaterSound(ICtx& ctx);
// A slide (character 1: a dash) starts unless the slide box ahead is blocked.
bool StartSlide(ICtxPlayer& ctx);
// The hit box moved `distance` pixels ahead meets nothing that stops a slide.
bool SlidePathFree(ICtx& ctx, int distance);
// The buttons turned into motion and the movement states (the play frame).
void RunControls(ICtxPlayer& ctx, PlayerTask& task);
void SetStandingBox(PlayerRecord& record);

// The drawing's inputs from this frame's update: firing, the appear counter,
// character 1's action and the character's pose offset.
void UpdatePoseInputs();

// ---- firing ----
// While the action timer runs, the direction and jump buttons (character 1
// during a slash: also the weapon-change buttons) read as free until the mask
// ends; a JUMP push without a slash running ends the action timer instead.
class ActionButtonMask {
 public:
  ActionButtonMask();
  ~ActionButtonMask();
  ActionButtonMask(const ActionButtonMask&) = delete;
  ActionButtonMask& operator=(const ActionButtonMask&) = delete;

 private:
  std::array<int, Input::kButtonCount> saved_{};
  std::array<bool, Input::kButtonCount> masked_{};
};
// The SHOT button into shots: charging, the release, normal shots and
// character 1's slashes (the play frame, after the movement buttons).
void FireWeapons(ICtxPlayer& ctx);

// ---- damage ----
// The life taken, or -1 when the hit is refused.
int TakeDamage(int amount);
int TakeHazardDamage();
void ClearDamageState();
// One frame of the 90-frame damage sequence while knockbackCount > 0.
void RunDamageSequence(ICtxPlayer& ctx, PlayerTask& task);

}  // namespace YMB::Player
