// The player face of the world: the shot-clear, the weapon change and the
// room transition step.
#include <cmath>

#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "effect/ParticleSpawners.h"
#include "player/PlayerRoutines.h"
#include "world/TaskSystemImpl.h"
#include "world/events/StageEvents.h"

namespace YMB {

namespace {

constexpr int kTransitionFrames = 50;
constexpr double kHorizontalScrollStep = 12.8;  // 640 pixels in 50 frames
constexpr double kHorizontalPlayerStep = 0.64;  // 32 pixels
constexpr double kVerticalStep = 10.24;         // 512 pixels
constexpr int kRoomWidth = 640;
constexpr int kRoomHeight = 512;

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

void TaskSystem::Impl::clearShotClearTasks() {
  container_->killAll(*this, KillFilter::ByShotClear);
  container_->sweep();
}

bool TaskSystem::Impl::noExclusiveShotAlive() {
  if (shotRegistry_.noChangeShots() > 0) State().stage.menuBlock = true;
  return shotRegistry_.exclusiveShots() == 0;
}

void TaskSystem::Impl::onWeaponChanged() { Player::ChangeWeapon(*this); }

void TaskSystem::Impl::stepScreenScroll() {
  StageState& values = State().stage;
  Stage::ScrollTransition& transition = values.transition;
  PlayerRecord& record = State().player.record;
  Stage::DrawValues& scroll = State().stage.drawValues;
  if (transition.frame == 0) {
    stageData_.setVerticalSection(false);
    values.verticalSection = false;
  }
  ++record.walkAnime;
  record.walkAnimeSetF = true;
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
      record.y = transition.startY - (onLadder ? Trunc(transition.step * 0.125) : Trunc(transition.step / 10));
      break;
    case GameMode::TransitionDown:
      transition.step += kVerticalStep;
      scroll.scrollY = transition.startScrollY - Trunc(transition.step);
      record.y = transition.startY - (onLadder ? Trunc(transition.step * -0.125) : Trunc(transition.step / -10));
      if (record.moveState == Player::MoveState::Ground) {
        record.moveState = Player::MoveState::Airborne;
        record.fallStartF = true;
      }
      break;
    default:
      break;
  }

  if (++transition.frame < kTransitionFrames) return;
  switch (mode) {
    case GameMode::TransitionLeft:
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
  transition.frame = 0;
  State().stage.gameMode = record.clearWalk > 0 ? GameMode::ShutterPassage : GameMode::Play;
  if (record.chargeCount == -1) record.chargeCount = transition.savedCharge;
  refreshBackground(0, false);
  if (State().player.kind == PlayerKind::Second && record.dashF) {
    for (int kind : {197, 196, 195}) {
      createPlayerShot(kind, {Trunc(record.x), Trunc(record.y)}, FacingOf(record.way), 22, playerShared_);
    }
  }
}

void TaskSystem::Impl::updateBossEntry(int turnOnly) { Stage::UpdateBossEntry(*this, turnOnly); }

void TaskSystem::Impl::firePlayerBurst(int a) {
  Particle::FirePlayerBurst(0, a, *this);
  Particle::FirePlayerBurst(1, a, *this);
}

}  // namespace YMB
