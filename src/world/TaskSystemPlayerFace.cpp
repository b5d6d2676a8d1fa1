// The player face of the world: the player-shot registry and its firing
// gates, and the room transition step.
#include <cmath>

#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/ParticleStandIn.h"
#include "player/PlayerRoutines.h"
#include "world/TaskSystemImpl.h"
#include "world/events/StageEvents.h"

namespace YMB {

namespace {

// Registry keys besides the weapon numbers 0..11.
constexpr int kBlockingShotKey = -1;     // a shot that forbids every new one
constexpr int kSpecialShotKey = 99;      // counted with every weapon but for character 2
constexpr int kSpecialShotKeyB = 100;
constexpr int kChargedShotOffset = 100;  // weapon + 100: a charged shot of that weapon
constexpr int kCharacterTwoOffset = 300;

constexpr int kTransitionFrames = 50;
constexpr double kHorizontalScrollStep = 12.8;  // 640 pixels in 50 frames
constexpr double kHorizontalPlayerStep = 0.64;  // 32 pixels
constexpr double kVerticalStep = 10.24;         // 512 pixels
constexpr int kRoomWidth = 640;
constexpr int kRoomHeight = 512;

constexpr int kModeTransitionLeft = 7;
constexpr int kModeTransitionRight = 8;
constexpr int kModeTransitionUp = 9;
constexpr int kModeTransitionDown = 10;
constexpr int kModeShutterPassage = 11;

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

void TaskSystem::Impl::registerShot(int key, ITask* shot) {
  if (shot) shotRegistry_.emplace(key, shot);
}

void TaskSystem::Impl::unregisterShot(int key, ITask* shot) {
  auto [first, last] = shotRegistry_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second == shot) {
      shotRegistry_.erase(it);
      return;
    }
  }
}

int TaskSystem::Impl::registeredShots(int key) const { return static_cast<int>(shotRegistry_.count(key)); }

void TaskSystem::Impl::clearShotClearTasks() {
  container_->killAll(*this, KillFilter::ByShotClear);
  container_->sweep();
}

bool TaskSystem::Impl::noExclusiveShotAlive() {
  if (noChangeShots_ > 0) State().stage.menuBlock = true;
  return exclusiveShots_ == 0;
}

void TaskSystem::Impl::onWeaponChanged() { Player::ChangeWeapon(*this); }

bool TaskSystem::Impl::noSpecialShotAlive() const {
  return registeredShots(kSpecialShotKey) == 0 && registeredShots(kSpecialShotKeyB) == 0;
}

bool TaskSystem::Impl::noChargedShotAlive() const {
  return registeredShots(State().player.currentWeapon + kChargedShotOffset) == 0;
}

bool TaskSystem::Impl::canFireWeaponShot() const {
  const int weapon = State().player.currentWeapon;
  // The weapon indexes the record table: a weapon outside it fires nothing.
  if (weapon < 0 || weapon >= Player::kWeaponCount) return false;
  if (!noChargedShotAlive()) return false;
  if (registeredShots(kBlockingShotKey) > 0) return false;
  int shots = registeredShots(weapon);
  if (State().player.kind == PlayerKind::Third) {
    shots += registeredShots(weapon + kCharacterTwoOffset);
  } else {
    shots += registeredShots(kSpecialShotKey);
    if (weapon == 11) shots += registeredShots(0);
  }
  return shots < State().player.weaponRecords[weapon].maxblid;
}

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

  const int mode = State().stage.gameMode;
  const bool onLadder = record.moveState == Player::MoveState::Ladder;
  switch (mode) {
    case kModeTransitionLeft:
      scroll.scrollX += kHorizontalScrollStep;
      transition.step += kHorizontalPlayerStep;
      record.x = transition.startX - Trunc(transition.step);
      break;
    case kModeTransitionRight:
      scroll.scrollX -= kHorizontalScrollStep;
      transition.step += kHorizontalPlayerStep;
      record.x = transition.startX + Trunc(transition.step);
      break;
    case kModeTransitionUp:
      transition.step += kVerticalStep;
      scroll.scrollY = Trunc(transition.step) + transition.startScrollY;
      record.y = transition.startY - (onLadder ? Trunc(transition.step * 0.125) : Trunc(transition.step / 10));
      break;
    case kModeTransitionDown:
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
    case kModeTransitionLeft:
      scroll.scrollX = transition.startScrollX + kRoomWidth;
      break;
    case kModeTransitionRight:
      scroll.scrollX = transition.startScrollX - kRoomWidth;
      break;
    case kModeTransitionUp:
      scroll.scrollY = transition.startScrollY + kRoomHeight;
      break;
    case kModeTransitionDown:
      scroll.scrollY = transition.startScrollY - kRoomHeight;
      break;
    default:
      break;
  }
  transition.step = 0.0;
  transition.frame = 0;
  State().stage.gameMode = record.clearWalk > 0 ? kModeShutterPassage : 0;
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
