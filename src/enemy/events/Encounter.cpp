// Kind 980: the companion waits, invisible, where the map placed it; the
// player walking into it (on its feet, on a ladder or sliding) starts the
// talk, and once the talk is over the event is gone from the stage for good.
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "player/PlayerRoutines.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/map/StageMap.h"

namespace YMB::Event {
namespace {

enum Step : int { kSetUp = 0, kWaiting = 1, kTalking = 2 };

constexpr int kLookAlikeShot = 13;
constexpr int kEncounterTalk = 102;
// The player is met from its left and from a little above.
constexpr int kMarginLeft = 48;
constexpr int kMarginBottom = 32;
// A slide the talk interrupts ends as if it had run its course.
constexpr int kSlideOver = 30;
constexpr int kFlatDraw = 1;
constexpr int kAddBlend = 2;
constexpr int kCellRowFactor = 10000;

void SetUp(EnemyStatic& enemy, ICtxEnemy& ctx) {
  SetUpFigure(enemy, ctx,
              {.image = Picture("data/common/graphic/shot/weapon11.bmp"),
               .sizeX = 32,
               .sizeY = 32,
               .hitLeft = 4,
               .hitRight = 28,
               .hitTop = 4,
               .hitBottom = 28});
  Enemy::SetDrawMode(enemy, kAddBlend, kFlatDraw, 1.0f);
  enemy.sprite.notDraw = 1;
  enemy.c_NotDeleteF = true;
  ctx.firePlayerWeapon(kLookAlikeShot, enemy.self());
  Enemy::EventValues& events = State().enemy.events;
  events.companionX = enemy.sprite.x;
  events.companionY = enemy.sprite.y;
  enemy.c_eventF = true;
}

bool PlayerMayBeMet(const EnemyStatic& enemy) {
  const Player::MoveState move = State().player.record.moveState;
  if (move == Player::MoveState::Rising || move == Player::MoveState::Airborne) return false;
  return Enemy::TouchesPlayerWithMargin(enemy, kMarginLeft, 0, 0, kMarginBottom);
}

void StartTalk(EnemyStatic& enemy) {
  GameState& state = State();
  PlayerRecord& player = state.player.record;
  player.shotHoldSaveF = state.input.buttons[Input::kShot] == Input::KEY_HOLD;
  if (player.moveState == Player::MoveState::Slide) {
    player.slideCount = kSlideOver;
    player.moveState = Player::MoveState::Ground;
  }
  Player::FaceTask(enemy);
  player.vx = 0.0;
  state.stage.gameMode = GameMode::EntryFall;
  player.controlStop = 1;
  GoTo(enemy, kTalking);
  AskTalk(kEncounterTalk);
}

void Finish(EnemyStatic& enemy, ICtxEnemy& ctx) {
  GameState& state = State();
  PlayerRecord& player = state.player.record;
  player.shotHoldSaveF = false;
  const int cell = enemy.fields.id;
  enemy.kill(ctx);
  // An encounter another task created has no cell to clear.
  if (cell >= 0)
    ctx.stageMap().clearObjectCell(ctx.stageData().header, cell % kCellRowFactor, cell / kCellRowFactor);
  state.stage.gameMode = GameMode::Play;
  player.controlStop = 0;
  player.noDamage = 0;
  state.shell.progressFlags.prologue = 1;
}

}  // namespace

KindResult BehaveEncounter(EnemyStatic& enemy, ICtxEnemy& ctx) {
  if (State().player.kind == PlayerKind::Second) {
    // The second character never meets the companion. Its cell stays marked,
    // or the map would place the encounter again at once.
    enemy.fields.id = -1;
    return enemy.end(ctx);
  }
  switch (enemy.c_status) {
    case kSetUp:
      SetUp(enemy, ctx);
      break;
    case kWaiting:
      if (PlayerMayBeMet(enemy)) StartTalk(enemy);
      break;
    case kTalking:
      if (TalkOver()) Finish(enemy, ctx);
      break;
    default:
      break;
  }
  return KindResult::Served;
}

}  // namespace YMB::Event
