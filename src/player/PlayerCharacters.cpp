// The player task's character slots: voices, timers and the jump of each
// character.
#include <algorithm>
#include <cmath>

#include "platform/Kit.h"
#include "app/sound/SoundVoice.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/StageData.h"

namespace YMB {
namespace {

using namespace PlayerInternal;

constexpr int kPlayerVoices = 1;
constexpr int kLowLifeVoice = 5;

// An entry outside the loaded voice group plays nothing, so callers may pass an index without
// checking the group's size.
void PlayVoice(int entry, float factor = -1.0f) {
  const auto voices = Sound::VoiceGroup(kPlayerVoices);
  if (entry < 0 || static_cast<std::size_t>(entry) >= voices.size()) return;
  Sound::PlayVoice(&voices[static_cast<std::size_t>(entry)], kPlayerVoices, factor);
}

}  // namespace

// Counts a positive timer down and leaves a negative one alone; PcOmbreaTask overrides this to
// bring negative values back to 0 as well.
void PlayerTask::tickActionTimer() {
  PlayerRecord& record = Rec();
  if (record.actionTimer > 0) --record.actionTimer;
}

void PlayerTask::clearActionInputs() {
  for (int button : {Input::kLeft, Input::kRight, Input::kUp, Input::kDown, Input::kJump, Input::kShot})
    SetButton(button, Input::KEY_FREE);
}

void PlayerTask::playHurtVoice() { PlayVoice(KitRandom(4)); }
void PlayerTask::playLowLifeVoice() { PlayVoice(kLowLifeVoice); }
void PlayerTask::specialAction(ICtxPlayer&) {}
void PlayerTask::specialStep(ICtxPlayer&) {}

void PlayerTask::startJump(ICtxPlayer&) {
  PlayerRecord& record = Rec();
  const double speed = State().player.tuning.jumpSpeed;
  record.moveState = Player::MoveState::Rising;
  record.vy = record.reversedGravityF ? speed : -speed;
}

// The limit is a magnitude: ApplyGravity negates it under reversed gravity, so overrides return a
// positive number here too.
double PlayerTask::maxFallSpeed(ICtxPlayer& ctx) const { return Player::IsInWater(ctx, 0) ? 5.0 : 18.0; }

// Both timers run toward 0 from either side, so 3 and -3 both need three frames. lastSlash is
// cleared on any frame that ends with actionTimer at 0, not just when it arrives there.
void PcOmbreaTask::tickActionTimer() {
  PlayerRecord& record = Rec();
  if (record.actionTimer > 0) --record.actionTimer;
  else if (record.actionTimer < 0) ++record.actionTimer;
  if (record.actionTimer == 0) record.lastSlash = 0;
  if (record.slashTimer > 0) --record.slashTimer;
  else if (record.slashTimer < 0) ++record.slashTimer;
}

void PcOmbreaTask::clearActionInputs() {
  PlayerTask::clearActionInputs();
  SetButton(Input::kWeaponChangeL, Input::KEY_FREE);
  SetButton(Input::kWeaponChangeR, Input::KEY_FREE);
}

void PcOmbreaTask::playHurtVoice() {
  const int pick = KitRandom(2);
  if (pick == 0) PlayVoice(0, 0.4f);
  else PlayVoice(pick);
}

void PcWelmiraTask::onAttach(ICtx& ctx) {
  PlayerTask::onAttach(ctx);
  const PlayerRecord& record = Rec();
  ctx.playerContext().createPlayerShot(0, {posX(), posY()}, FacingOf(record.way), 22, self());
}

void PcWelmiraTask::startJump(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const double speed = State().player.tuning.jumpSpeed;
  // v is the signed launch speed away from the floor, negative (up) under normal gravity.
  const double v = record.reversedGravityF ? speed : -speed;
  record.moveState = Player::MoveState::Rising;
  if (!Player::IsInWater(ctx, 0)) {
    record.vy = record.bootModeF ? v * 1.2 : v;
    return;
  }
  // The first probe was in water; the second, 32 against gravity, chooses between a weaker stroke
  // and the full launch speed near the surface.
  if (Player::IsInWater(ctx, record.reversedGravityF ? 32 : -32)) {
    // Under normal gravity a v of -10 with a falling vy of 2 gives -6 + 2 = -4, while an upward vy
    // is replaced and not added.
    record.vy = 0.6 * v + (record.vy > 0 ? record.vy : 0.0);
  } else {
    record.vy = v;
  }
  Player::PlayWaterSound(ctx);
  // Starts the 30-frame stroke that easeInWater counts and resets to 0; its frames add 2 to
  // walkAnime.
  strokeCount = 1;
}

void PcWelmiraTask::specialAction(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  // RunControls calls this in the Airborne state, so a stroke needs a new press after the jump
  // button was let go.
  if (!Pushed(Input::kJump) || !Player::IsInWater(ctx, 0)) return;
  const Square hit = hitRect();
  const int sx = Numbers::Trunc(State().stage.drawValues.scrollX);
  const int sy = State().stage.drawValues.scrollY;
  // A hit box wholly outside the 640 x 480 screen gets no stroke.
  if (hit.x2 + sx <= 0 || hit.x1 + sx >= 640 || hit.y2 + sy <= 0 || hit.y1 + sy >= 480) return;
  const double v = record.reversedGravityF ? State().player.tuning.jumpSpeed : -State().player.tuning.jumpSpeed;
  record.vy = 0.6 * v + (record.vy > 0 ? record.vy : 0.0);
  Player::PlayWaterSound(ctx);
  strokeCount = 1;
}

void PcWelmiraTask::specialStep(ICtxPlayer& ctx) {
  // The easing must come first: it rewrites vx, which would undo the halving below. easedVx itself
  // is not halved.
  easeInWater(ctx);
  // Oil holds her back: half the speed across, and a fall slowed toward 1.5.
  if (!Player::InOilWall(ctx)) return;
  PlayerRecord& record = Rec();
  record.vx /= 2.0;
  // A vy of 3.0 becomes 2.0, values from 1.2 to 1.5 stay, and anything lower, a rise included,
  // gains 0.2 a frame.
  if (record.vy > 1.5) record.vy /= 1.5;
  else if (record.vy < 1.2) record.vy += 0.2;
}

void PcWelmiraTask::easeInWater(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  if (!Player::IsInWater(ctx, 0) || !record.inJumpF) {
    // Out of the water or on the ground the carried speed is dropped, so the next swim ramps up
    // from 0.
    easedVx = 0.0;
    return;
  }
  if (strokeCount > 0) {
    strokeCount = strokeCount >= 30 ? 0 : strokeCount + 1;
    record.walkAnime += 2;
  }
  // The water carries her speed: it ramps toward what the buttons and pushes
  // ask, and a stop or a turn first runs the carried speed down to 0.
  const double pushed = record.pushedDistanceExact;
  const double target = Numbers::Displacement(record.vx + pushed);
  const bool following = target != 0.0 && (easedVx == 0.0 || (easedVx > 0) == (target > 0));
  const double goal = following ? target : 0.0;
  // From rest toward 3 the step is 3 / 60 + 0.025 = 0.075, which takes 40 frames. The constant
  // part lets a slow speed still reach its goal.
  const double step = std::max(std::abs(target), std::abs(easedVx)) / 60.0 + 0.025;
  if (easedVx < goal) easedVx = std::min(easedVx + step, goal);
  else if (easedVx > goal) easedVx = std::max(easedVx - step, goal);
  // easedVx includes the push, so it is taken out again to leave vx as her own share.
  record.vx = easedVx - pushed;
}

double PcWelmiraTask::maxFallSpeed(ICtxPlayer& ctx) const {
  if (!Player::IsInWater(ctx, 0)) return 18.0;
  return ctx.stageData().drawFields.waterLevel < 0 ? 1.0 : 4.5;
}

}  // namespace YMB
