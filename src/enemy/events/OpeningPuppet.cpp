#include "enemy/events/OpeningPuppet.h"

#include "app/state/GameState.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventSupport.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/effects/StageEffects.h"

namespace YMB::Event {
namespace {

constexpr int kWarpParticle = 7;
constexpr int kDashParticle = 10;
// The row a puppet gives when it lets go of the figure: the player's own pose
// rule draws it again.
constexpr int kNoPoseRow = 100;

struct Pose {
  int row;
  int column;
  double vx;
};

int Facing() { return State().player.record.way; }
bool SecondCharacter() { return State().player.kind == PlayerKind::Second; }

// Leaving by warp: a flash, three frames of the warp pose, then up and away.
void Leave(EnemyStatic& puppet, ICtxEnemy& ctx, Pose& pose) {
  PlayerRecord& player = State().player.record;
  const int count = puppet.c_count;
  if (count == 0) {
    const int x = Numbers::Trunc(player.x) + (player.hitLeft + player.hitRight) / 2;
    const int y = Numbers::Trunc(player.y) + (player.hitTop + player.hitBottom) / 2;
    ctx.fireEffects(kWarpParticle, {x, y}, 1, 0, {});
  }
  if (count == 8) {
    player.pose = SecondCharacter() ? 7 : 6;
    player.frame = 2;
  }
  if (count == 12) player.frame = 1;
  if (count == 16) {
    player.frame = 0;
    Sound::PlayTaskEffect(puppet, SoundVariable("data/common/sound/clear_warp.wav"), -1.0f);
    player.vy = -16.0;
  }
  pose = {player.pose, player.frame, player.vx};
}

// The opening scene's poses; true when the step's counter runs.
bool PoseOpening(EnemyStatic& puppet, ICtxEnemy& ctx, Pose& pose) {
  const int count = puppet.c_count;
  switch (puppet.c_status) {
    case 1: pose = {12, 0, 0.0}; return false;
    case 5: pose = {13, PingPongFrame(count, 3, 12), 2.0 * Facing() - 1}; return true;
    case 9:
      if (count == 0) Stage::StartSweatEffect();
      pose = {SecondCharacter() ? 4 : 14, 0, 1.0 - 2 * Facing()};
      return false;
    case 4: pose = {14, 0, 0.0}; return false;
    case 13: pose = {14, 1, 0.0}; return false;
    case 11: Leave(puppet, ctx, pose); return true;
    case 31: pose = {13, PingPongFrame(count, 3, 8), 6.0 * Facing() - 3}; return true;
    case 305: pose = {1, PingPongFrame(count, 3, 6), State().player.record.vx}; return true;
    default: return false;
  }
}

// The opening stage's dash: the slide's dust, sound and shots, and the
// dash effect every frame.
void Dash(EnemyStatic& puppet, ICtxEnemy& ctx, Pose& pose) {
  PlayerRecord& player = State().player.record;
  if (puppet.c_count == 0) {
    player.slideCount = 0;
    Sound::PlayTaskEffect(puppet, SoundVariable("data/common/sound/dash.wav"), -1.0f);
    Stage::StartSlidingEffect();
    const Point at{Numbers::Trunc(player.x), Numbers::Trunc(player.y)};
    for (int kind : {197, 196, 195}) ctx.firePlayerShot(kind, at, FacingOf(player.way), kPriority, {});
  }
  player.dashF = true;
  if (player.slideCount % 2 == 0)
    ctx.fireEffects(kDashParticle, {Numbers::Trunc(player.x) + player.width / 2, Numbers::Trunc(player.y) + 90}, 1,
                    player.way, {});
  ++player.slideCount;
  pose = {3, 0, (2.0 * Facing() - 1) * State().player.tuning.slideSpeed};
}

// The opening stage's poses, from the first sheet; its counter always runs.
void PoseOpeningStage(EnemyStatic& puppet, ICtxEnemy& ctx, Pose& pose) {
  PlayerRecord& player = State().player.record;
  const int count = puppet.c_count;
  switch (puppet.c_status) {
    case 1: pose = {0, 0, 0.0}; break;
    case 2: pose = {4, 1, 0.0}; break;
    case 5: pose = {1, PingPongFrame(count, 3, 12), 2.0 * Facing() - 1}; break;
    case 31: pose = {1, PingPongFrame(count, 3, 8), 6.0 * Facing() - 3}; break;
    case 9:
      if (count == 0) {
        Sound::PlayTaskEffect(puppet, SoundVariable("data/common/sound/damage.wav"), -1.0f);
        Stage::StartSweatEffect();
      }
      ++player.knockbackCount;
      pose = {6, 2, 1.0 - 2 * Facing()};
      break;
    case 10: Dash(puppet, ctx, pose); break;
    case 11: Leave(puppet, ctx, pose); break;
    case 22:
      pose = {kNoPoseRow, 0, 0.0};
      player.dashF = false;
      break;
    default: break;
  }
}

// The group and final-boss openings: one sheet, a walk, a run and the warp.
void PoseLaterOpening(EnemyStatic& puppet, ICtxEnemy& ctx, PuppetPoses poses, Pose& pose) {
  const int count = puppet.c_count;
  switch (puppet.c_status) {
    case 1: pose = {0, 0, 0.0}; break;
    case 5: pose = {1, PingPongFrame(count, 3, 12), 2.0 * Facing() - 1}; break;
    case 11:
      if (poses != PuppetPoses::GroupOpening) Leave(puppet, ctx, pose);
      break;
    case 31:
      if (poses == PuppetPoses::GroupOpening) break;
      pose = {1, PingPongFrame(count, 3, 10),
              poses == PuppetPoses::FinalOpening ? 6.0 * Facing() - 3 : 4.0 * Facing() - 2};
      break;
    case 305:
      if (poses != PuppetPoses::GroupOpening) pose = {1, PingPongFrame(count, 3, 12), State().player.record.vx};
      break;
    default: break;
  }
}

}  // namespace

KindResult BehavePlayerPuppet(EnemyStatic& puppet, ICtxEnemy& ctx, PuppetPoses poses) {
  if (puppet.c_status == 0) {
    SetUpFigure(puppet, ctx, {});
    puppet.c_NotDeleteF = true;
    if (poses == PuppetPoses::Opening) puppet.c_eventF = true;
    // The puppet takes the player at rest: a player that stood on a floor
    // keeps the floor's downward pull in its vy, which the pose would add
    // to its position every frame.
    State().player.record.vx = 0.0;
    State().player.record.vy = 0.0;
    return KindResult::Served;
  }
  const EnemyTask* director = Director(puppet);
  if (director == nullptr) return KindResult::Served;
  const int word = director->fields.revcnt;
  if (word != 0 && puppet.c_status != word) GoTo(puppet, word);
  PlayerRecord& player = State().player.record;
  Pose pose{player.pose, player.frame, player.vx};
  bool counting = true;
  if (poses == PuppetPoses::Opening) counting = PoseOpening(puppet, ctx, pose);
  else if (poses == PuppetPoses::OpeningStage) PoseOpeningStage(puppet, ctx, pose);
  else PoseLaterOpening(puppet, ctx, poses, pose);
  player.pose = pose.row;
  player.frame = pose.column;
  player.directedPoseF = pose.row != kNoPoseRow;
  player.vx = pose.vx;
  if (counting) ++puppet.c_count;
  player.x += player.vx;
  player.y += player.vy;
  return KindResult::Served;
}

}  // namespace YMB::Event
