/*
 * Runs the player's frame, slides the screen and the player from one room to the next, and passes
 * the pushes of other tasks on to the Player routines. The controller holds the player only
 * weakly; position, scroll and transition counters live in the shared game state. A transition
 * needs its start values filled in beforehand and one stepRoomTransition call per frame; the last
 * call sets the final scroll and leaves the transition mode.
 */
#include "world/player/PlayerController.h"

#include <cmath>

#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "effect/ParticleSpawners.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

namespace {

// The steps below are distances divided by this count, so they have to change with it; otherwise
// the scroll jumps when the last frame sets its final value.
constexpr int kTransitionFrames = 50;
constexpr double kHorizontalScrollStep = 12.8;  // 640 pixels in 50 frames
constexpr double kHorizontalPlayerStep = 0.64;  // 32 pixels
constexpr double kVerticalStep = 10.24;         // 512 pixels
constexpr int kRoomWidth = 640;
constexpr int kRoomHeight = 512;
constexpr int kKnockbackFirst = 1;
constexpr int kKnockbackLast = 30;

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

// The locked pointer keeps the task alive for the whole update, even if the world lets go of it
// meanwhile. A player that is no PlayerTask gets no update here.
void PlayerController::run() {
  auto player = player_.lock();
  if (!player || player->isDead()) return;
  if (auto* task = dynamic_cast<PlayerTask*>(player.get())) task->updateImpl(world_);
}

// Positions are recomputed from the start value and the summed step, not moved by a truncated
// amount per frame. After two horizontal frames the step is 1.28 and the player has moved 1 pixel;
// adding Trunc(0.64) each frame would never move it.
void PlayerController::stepRoomTransition() {
  StageState& values = State().stage;
  Stage::ScrollTransition& transition = values.transition;
  PlayerRecord& record = State().player.record;
  Stage::DrawValues& scroll = State().stage.drawValues;
  if (transition.frame == 0) world_.stageData().setVerticalSection(false);
  ++record.walkAnime;
  record.walkAnimeSetF = true;
  // Cleared on every frame, so a direction held down does not act during the slide.
  for (int button : {Input::kLeft, Input::kRight, Input::kUp, Input::kDown}) State().input.buttons[button] = Input::KEY_FREE;

  const GameMode mode = State().stage.gameMode;
  const bool onLadder = record.moveState == Player::MoveState::Ladder;
  switch (mode) {
    case GameMode::TransitionLeft:
      scroll.scrollX += kHorizontalScrollStep;
      transition.step += kHorizontalPlayerStep;
      record.x = transition.startX - Trunc(transition.step);
      break;
    case GameMode::TransitionRight:
      scroll.scrollX -= kHorizontalScrollStep;
      transition.step += kHorizontalPlayerStep;
      record.x = transition.startX + Trunc(transition.step);
      break;
    case GameMode::TransitionUp:
      transition.step += kVerticalStep;
      scroll.scrollY = Trunc(transition.step) + transition.startScrollY;
      // Over the whole slide a player on a ladder is carried about 64 pixels (512 / 8), any other
      // about 51 (512 / 10).
      record.y = transition.startY - (onLadder ? Trunc(transition.step * 0.125) : Trunc(transition.step / 10));
      break;
    case GameMode::TransitionDown:
      transition.step += kVerticalStep;
      scroll.scrollY = transition.startScrollY - Trunc(transition.step);
      // The negative factors make the subtraction add: after one frame the step is 10.24,
      // Trunc(-1.024) is -1 and y grows by 1.
      record.y = transition.startY - (onLadder ? Trunc(transition.step * -0.125) : Trunc(transition.step / -10));
      if (record.moveState == Player::MoveState::Ground) {
        record.moveState = Player::MoveState::Airborne;
        record.fallStartF = true;
      }
      break;
    default:
      break;
  }

  // Frames 1 to 49 end here; the fiftieth goes on to finish the transition.
  if (++transition.frame < kTransitionFrames) return;
  switch (mode) {
    case GameMode::TransitionLeft:
      // 12.8 has no exact binary form, so fifty additions may miss 640 by a fraction. Setting the
      // scroll from its start value keeps the error from building up from room to room.
      scroll.scrollX = transition.startScrollX + kRoomWidth;
      break;
    case GameMode::TransitionRight:
      scroll.scrollX = transition.startScrollX - kRoomWidth;
      break;
    case GameMode::TransitionUp:
      scroll.scrollY = transition.startScrollY + kRoomHeight;
      break;
    case GameMode::TransitionDown:
      scroll.scrollY = transition.startScrollY - kRoomHeight;
      break;
    default:
      break;
  }
  transition.step = 0.0;
  // Zero also marks the first frame of the next transition, which resets the vertical section.
  transition.frame = 0;
  State().stage.gameMode = record.clearWalk > 0 ? GameMode::ShutterPassage : GameMode::Play;
  // Only -1 is replaced by the saved charge; any other count is kept.
  if (record.chargeCount == -1) record.chargeCount = transition.savedCharge;
  world_.refreshBackground(0, false);
  if (State().player.kind == PlayerKind::Second && record.dashF) {
    for (int kind : {197, 196, 195}) {
      world_.createPlayerShot(kind, {Trunc(record.x), Trunc(record.y)}, FacingOf(record.way), 22, player_);
    }
  }
}

void PlayerController::move(double dx, double extraX, bool force) {
  if (State().stage.gameMode != GameMode::Play) return;
  const PlayerRecord& record = State().player.record;
  // Both ends count: at damageCount 30 an unforced move is dropped, at 31 it goes through.
  // movewallOnDamagedF lifts the block as force does.
  const bool knockedBack = record.damageCount >= kKnockbackFirst && record.damageCount <= kKnockbackLast;
  if (!force && !record.movewallOnDamagedF && knockedBack) return;
  Player::StepHorizontal(world_, 0, dx, extraX);
}

void PlayerController::push(double dx, int a, int b, int c) { Player::PushHorizontal(world_, dx, a, b, c); }

void PlayerController::pushVertical(double dy, double second) { Player::PushVertical(world_, dy, second); }

void PlayerController::pushWithSparkles(double speed, int way, const TaskParent& parent) {
  world_.spawnFloorSparkles(way, parent);
  State().player.record.pushedThisFrameF = true;
  // speed is a magnitude and way gives the sign: way 1 pushes towards larger x, every other value
  // the opposite way.
  push(way == 1 ? speed : -speed, 0, 0, 0);
}

// Does nothing outside a slide, so the dash flag of the second kind survives a call made in
// another state.
void PlayerController::cancelSlide() {
  PlayerRecord& record = State().player.record;
  if (record.moveState != Player::MoveState::Slide) return;
  record.moveState = Player::MoveState::Ground;
  Player::ReturnToStanding(world_);
  if (State().player.kind == PlayerKind::Second) record.dashF = false;
}

void PlayerController::fireBurst(int a) {
  Particle::FirePlayerBurst(0, a, world_);
  Particle::FirePlayerBurst(1, a, world_);
}

}  // namespace YMB
