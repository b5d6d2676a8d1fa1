// The teleport capsules of the boss-rush room. A capsule's record (by its
// kind's last two digits) says where it leads and when it opens: r0 and r1
// rooms across and down, r2 and r3 cells into the room, r4 the rule (-1
// never, 0 open, 1 the way back, 2..9 the boss of that stage, closed until
// its fight is over and never once it is beaten). 1999 leads out of the
// stage's last room for good.
#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/Log.h"
#include "app/sound/Music.h"
#include "app/state/GameState.h"
#include "enemy/BossState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyScriptFields.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "platform/Kit.h"
#include "player/PlayerRoutines.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/map/StageMap.h"

namespace YMB::Gimmick {

namespace {

// Runs a capsule as a state machine on c_status. Set-up reads the record and chooses open, closed
// or inert; a closed capsule waits for a boss fight, watches it and becomes ready; a grounded
// player inside a ready one starts the teleport. The teleport advances on c_count and moves player
// and view through the shared game state: teleportPhase, overlayFade and the scroll values. Step
// changes the state and restarts c_count together, which the timed sequences rely on. The capsule
// ends itself once the trip is over.
constexpr int kOneWay = 1999;
constexpr int kBackRule = 1;
constexpr int kFirstBossRule = 2;
constexpr int kLastBossRule = 9;
constexpr int kRushFlags = 8;
constexpr int kRoomWidth = 640;
constexpr int kRoomHeight = 512;
constexpr int kCell = 32;
constexpr int kBackMusic = 16;
constexpr int kWarpSpark = 7;
constexpr int kLowerCapsule = 1909;
constexpr int kUpperCapsule = 1919;
constexpr int kBackLayer = 4;
constexpr float kFadeStep = 0.08f;
constexpr float kOneWayFadeStep = 0.02f;
constexpr double kFullShotEnergy = 28.0;
constexpr int kLeaderKind = 10700;

constexpr int kOpenStep = 1;
constexpr int kTeleportStep = 2;
constexpr int kClosedStep = 3;
constexpr int kReadyStep = 4;
constexpr int kInertStep = 7;
constexpr int kFightStep = 17;

PlayerRecord& Rec() { return State().player.record; }

void StopMusic() {
  KitStopSound(State().sound.bgmHandle);
  State().sound.bgmPaused = 0;
}

void Step(EnemyStatic& capsule, int step) {
  capsule.c_status = step;
  capsule.c_count = 0;
}

bool AllBossesBeaten(const StageData& stage) {
  for (int i = 0; i < kRushFlags; ++i)
    if (stage.bossRush[static_cast<std::size_t>(i)] == 0) return false;
  return true;
}

// A record from the file that would send the view or the player outside the
// stage, or names no rule, must not be followed.
bool RecordFits(const CapselTable::Record& r, const StageData& stage) {
  // The upper bound also protects SetUp, which uses r[4] - 2 as an index into the eight boss
  // flags: rule 2 gives 0, rule 9 gives 7.
  if (r[4] < -1 || r[4] > kLastBossRule) return false;
  // Widened to 64 bits so that large numbers in a record cannot overflow the products. With r =
  // {2, 1, 5, 10} the view goes to -1280, -512 and the player to 32 * 45 = 1440 across and 32 * 26
  // = 832 down, so the stage must be at least 46 cells wide. A negative room count makes the view
  // positive and is refused.
  const std::int64_t width = std::int64_t{stage.header.width} * kCell;
  const std::int64_t height = std::int64_t{stage.header.height} * kCell;
  const std::int64_t viewX = -std::int64_t{kRoomWidth} * r[0];
  const std::int64_t viewY = -std::int64_t{kRoomHeight} * r[1];
  const std::int64_t playerX = std::int64_t{kCell} * (std::int64_t{r[2]} + 20LL * r[0]);
  const std::int64_t playerY = std::int64_t{kCell} * (std::int64_t{r[3]} + 16LL * r[1]);
  return viewX <= 0 && viewX > -width && viewY <= 0 && viewY > -height - kRoomHeight && playerX >= 0 &&
         playerX < width && playerY >= 0 && playerY < height + kRoomHeight;
}

bool ReadRecord(const EnemyStatic& capsule, ICtxEnemy& face, CapselTable::Record& record) {
  return face.stageMap().capsules().getRecord(capsule.c_num % 100, &record) == 0;
}

void SetUp(EnemyStatic& capsule, ICtxEnemy& face) {
  SetUpRow(capsule, face, {.image = Picture("mapchip/capsel.bmp"), .sizeX = 64, .sizeY = 128, .hitLeft = 0,
                           .hitRight = 64, .hitTop = 32, .hitBottom = 96});
  capsule.c_layer = Const::LAYER_OVER;
  capsule.c_NotDeleteF = true;
  capsule.c_ScrollDrawF = true;
  capsule.c_NotTimeStopF = true;
  State().stage.slowMotion = false;
  if (capsule.c_num == kOneWay) {
    Step(capsule, kOpenStep);
    return;
  }
  CapselTable::Record r{};
  const StageData& stage = face.stageData();
  // A rule of -1 means shut on purpose, so it goes inert without the log entry that a bad record
  // gets below.
  if (!ReadRecord(capsule, face, r) || r[4] == -1) {
    Step(capsule, kInertStep);
    return;
  }
  if (!RecordFits(r, stage)) {
    Log::Error("enemy", "capsule %d: record %d %d %d %d %d leads nowhere; it stays shut", capsule.c_num, r[0], r[1],
               r[2], r[3], r[4]);
    Step(capsule, kInertStep);
    return;
  }
  // Has to come after RecordFits, which bounds the index. The inert step has no case in Capsule,
  // so nothing leads out of it.
  if (r[4] >= kFirstBossRule && stage.bossRush[static_cast<std::size_t>(r[4] - kFirstBossRule)] != 0) {
    Step(capsule, kInertStep);
    return;
  }
  if (r[4] == 0) {
    Step(capsule, kOpenStep);
    return;
  }
  // Rule 1 arrives here as well as an unbeaten boss's rule, so the way back also waits for a fight
  // to start and end.
  Step(capsule, kClosedStep);
  capsule.sprite.graphic = 1;
  capsule.c_layer = capsule.c_num == 1913 || capsule.c_num == kUpperCapsule ? kBackLayer : Const::LAYER_CHIP;
}

void WaitForFight(EnemyStatic& capsule, ICtxEnemy& face) {
  const Enemy::ScriptFields* boss = Enemy::CurrentBossFields();
  // The fight must be on before watching starts: WatchFight opens the capsule on a phase of None,
  // which is also the phase this test rules out.
  if (CurrentBossPhase() > BossPhase::None && face.isBossAlive() && boss != nullptr && boss->bossF)
    Step(capsule, kFightStep);
}

void WatchFight(EnemyStatic& capsule) {
  const auto* boss = dynamic_cast<const ITaskNPC*>(Enemy::CurrentBoss());
  const Enemy::ScriptFields* fields = Enemy::CurrentBossFields();
  const bool leaderAlive =
      boss != nullptr && fields != nullptr && boss->c_num == kLeaderKind && fields->revcnt == -1 && boss->c_life > 0;
  capsule.sprite.notDraw = leaderAlive ? 1 : 0;
  // Looks for a boss object that still exists with its life gone after the phase has returned to
  // None. With no boss to look at, the capsule keeps watching.
  if (boss != nullptr && !boss->isDead() && boss->c_life < 1 && CurrentBossPhase() == BossPhase::None)
    Step(capsule, kReadyStep);
}

void Blink(EnemyStatic& capsule) {
  // Counts 0 to 11 give picture 0, 12 to 23 give 1. count2 is separate from c_count, so a change
  // of step does not disturb the rhythm.
  capsule.sprite.anime = (capsule.fields.count2 / 12) % 2;
  ++capsule.fields.count2;
}

void Spark(EnemyStatic& capsule, ICtxEnemy& face, int parameter) {
  const PlayerRecord& player = Rec();
  const Square hit = PlayerHitBox(player);
  face.fireEffects(kWarpSpark, {static_cast<int>(player.x) + player.width / 2, (hit.y1 + hit.y2) / 2}, 1, parameter,
                   capsule.self());
}

// The player vanishes from the capsule: counts 0 to 18.
void Dissolve(EnemyStatic& capsule, ICtxEnemy& face) {
  PlayerRecord& player = Rec();
  switch (capsule.c_count) {
    case 0:
      player.x = capsule.sprite.x - 16;
      Spark(capsule, face, 0);
      break;
    case 10: player.teleportPhase = 8; break;
    case 14: player.teleportPhase = 4; break;
    case 18:
      player.teleportPhase = 1;
      // Teleport takes these 16 pixels back when it finds teleportPhase still at 1.
      player.y += 16;
      break;
    default: break;
  }
}

void Arrive(EnemyStatic& capsule, ICtxEnemy& face) {
  CapselTable::Record r{};
  if (!ReadRecord(capsule, face, r)) return;
  PlayerRecord& player = Rec();
  StageData& stage = face.stageData();
  auto& view = State().stage.drawValues;
  face.requestWarpClear();
  // The way back first restores the view kept in the capsule's initScrollX and initScrollY; for
  // the other rules the record's rooms count from the view as it is now.
  if (r[4] == kBackRule) {
    view.scrollX = capsule.fields.initScrollX;
    view.scrollY = capsule.fields.initScrollY;
  }
  view.scrollX -= static_cast<double>(kRoomWidth) * r[0];
  view.scrollY -= kRoomHeight * r[1];
  // With r[0] = 2 and r[2] = 5 the player moves 32 * 45 = 1440 to the right while the view moves
  // 1280, which leaves a shift of 160 on the screen.
  player.x += kCell * (r[2] + 20.0 * r[0]);
  player.y += kCell * (r[3] + 16.0 * r[1]) - 48;
  // With all eight flags set the way back leads one room lower; player and view shift by the same
  // 512, so the player keeps the place on screen.
  if (r[4] == kBackRule && AllBossesBeaten(stage)) {
    player.y += kRoomHeight;
    view.scrollY -= kRoomHeight;
  }
  if (capsule.c_num == kLowerCapsule) player.y -= 96;
  if (capsule.c_num == kUpperCapsule) player.y += 96;
  WeaponRecord& shot = State().player.weaponRecords[0];
  if (shot.energy < kFullShotEnergy) {
    shot.energy = kFullShotEnergy;
    PlayFlatSound("item.wav");
  }
  Player::ClampToStage(face);
  // Rule 1 starts track 16, the boss rules go in silence, and rule 0 leaves the music as it is.
  if (r[4] == kBackRule) Sound::PlayBgmById(kBackMusic, -1, -1.0f);
  if (r[4] > kBackRule) StopMusic();
  face.refreshBackground(0, true);
}

// One frame of the teleport; Removed once the player stands in the room it leads to.
Result Teleport(EnemyStatic& capsule, ICtxEnemy& face) {
  PlayerRecord& player = Rec();
  float& fade = State().player.record.overlayFade;
  const int count = capsule.c_count;
  if (count <= 18) Dissolve(capsule, face);
  if (count == 22) {
    // The early return does not advance c_count, so count 22 holds while the screen darkens. From
    // 0 at 0.08 a frame, the thirteenth frame passes 1 and Arrive runs once behind the full
    // overlay. Count 23 holds in the same way while it clears.
    fade += kFadeStep;
    if (fade < 1.0f) return Result::Served;
    Arrive(capsule, face);
  } else if (count >= 23 && count <= 28) {
    if (count == 23) {
      fade -= kFadeStep;
      if (fade > 0.0f) return Result::Served;
      fade = 0.0f;
    }
    // Six steps down undo the 48 pixels the arrival lifted the figure.
    player.y += 8;
  } else if (count >= 29) {
    // Dissolve leaves the phase at 1, so this runs once: the phase is raised to 4 in the same
    // frame and then climbs by one a frame until 12 ends the trip.
    if (player.teleportPhase == 1) {
      player.y -= 16;
      Spark(capsule, face, 1);
    }
    ++player.teleportPhase;
    if (player.teleportPhase < 4) {
      player.teleportPhase = 4;
      ++capsule.c_count;
    }
    if (player.teleportPhase > 11) {
      State().stage.gameMode = GameMode::Play;
      player.vy = 1.0;
      player.teleportF = false;
      player.teleportPhase = 0;
      PlayFlatSound("warp.wav");
      if (CurrentBossPhase() == BossPhase::Declared) {
        // A boss was declared while the player was away: the player's shots
        // hold back as on any boss entry.
        ++capsule.c_count;
        player.bossEntryF = true;
      }
      return capsule.end(face);
    }
  }
  ++capsule.c_count;
  return Result::Served;
}

// Moves the player at count 22 but the view at the very end, when the overlay is full; 3200 is
// five rooms of 640. Count 41 is held while the overlay grows by 0.02 a frame, some fifty frames
// from zero.
Result OneWayTeleport(EnemyStatic& capsule, ICtxEnemy& face) {
  PlayerRecord& player = Rec();
  const int count = capsule.c_count;
  if (count <= 18) Dissolve(capsule, face);
  if (count == 22) {
    face.requestWarpClear();
    PlayFlatSound("clear_warp.wav");
    player.x += 3088;
    player.y -= 144;
    player.way = 0;
    face.firePlayerWeapon(12, capsule.self());
  }
  if (count >= 41) {
    float& fade = State().player.record.overlayFade;
    fade += kOneWayFadeStep;
    if (fade < 1.0f) return Result::Served;
    player.teleportF = false;
    State().stage.drawValues.scrollX -= 3200;
    State().stage.gameMode = GameMode::Play;
    player.teleportPhase = 0;
    player.controlStop = 10;
    Player::ClampToStage(face);
    face.refreshBackground(0, true);
    return capsule.end(face);
  }
  ++capsule.c_count;
  return Result::Served;
}

void Enter(EnemyStatic& capsule) {
  PlayerRecord& player = Rec();
  // EntryFall and teleportF stay set for the trip; both teleports restore Play and clear the flag
  // before they end the capsule.
  State().stage.gameMode = GameMode::EntryFall;
  player.teleportF = true;
  Player::ClearDamageState();
  Step(capsule, kTeleportStep);
}

}  // namespace

Result Capsule(EnemyStatic& capsule, ICtxEnemy& face) {
  switch (capsule.c_status) {
    case 0: SetUp(capsule, face); break;
    case kClosedStep: WaitForFight(capsule, face); break;
    case kFightStep: WatchFight(capsule); break;
    case kOpenStep:
    case kReadyStep:
      if (face.isScrolling()) break;
      Blink(capsule);
      if (capsule.c_status == kOpenStep) {
        // The player arrives standing in it: it opens once they step out.
        if (State().stage.gameMode == GameMode::Play && !Enemy::ContainsPlayer(capsule)) Step(capsule, kReadyStep);
      } else if (Rec().moveState == Player::MoveState::Ground && Enemy::ContainsPlayer(capsule)) {
        // Ground is required above, so a player jumping or falling through a ready capsule is not
        // taken.
        Enter(capsule);
      }
      break;
    case kTeleportStep:
      if (face.isScrolling()) break;
      Blink(capsule);
      return capsule.c_num == kOneWay ? OneWayTeleport(capsule, face) : Teleport(capsule, face);
    default: break;
  }
  return Result::Served;
}

Result OneWayCapsule(EnemyStatic& capsule, ICtxEnemy& face) { return Capsule(capsule, face); }

}  // namespace YMB::Gimmick
