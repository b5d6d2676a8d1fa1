// Boss 10800, a flying wind caster: it sinks into the room, then idles and
// chooses between a wind blast, a rise into a hovering storm and, cruel, a
// volley of whirlwinds; a hit during the blast or the hover makes it leap.
#include "app/state/BossPhase.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "enemy/BossDropIn.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/shot/ShotPictures.h"
#include "platform/Kit.h"
#include "player/shot/IShotTask.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"

namespace YMB::Enemy::Bosses {
namespace {

// Drives a boss fight one frame at a time: c_status selects the current step and c_count counts
// frames inside it. Boss10800 lets RunBossFrame act first, which may force the winning step or end
// the frame, and then RunStep calls one step function. After the entry the hub idles, picks an
// attack, and regains control through BackToHub. Steps that do their opening work at count 0 rely
// on c_count being reset at each change. c_org is shared: it is the idle length in the hub and the
// climb length in the rise.
enum Step : int {
  kSetUp = 0,
  kSink = 6,
  // RunBossFrame writes this same number as its own kWinStep once the player's life is gone, so
  // the two must stay equal.
  kWon = 8,
  kWaitForPlayer = 36,
  kEntryLine = 400,
  kHub = 301,
  kBlast = 302,
  kRise = 303,
  kHover = 304,
  kStorm = 305,
  kCounterLeap = 306,
  kVolley = 307,
  kDefeatLanding = 411,
};

constexpr char kWindSound[] = "data/common/sound/wind.wav";
constexpr int kVoiceGroup = 7;
constexpr double kGravity = 0.65;
constexpr double kStormPush = 2.0;

bool Cruel(const EnemyStatic& boss) { return boss.fields.cruel; }

void Cell(EnemyStatic& boss, int row, int column) {
  boss.sprite.graphic = row;
  boss.sprite.anime = column;
}

// 10, 20 or 30 frames of idling in the hub.
int NewIdleLength() { return (5 * KitRandom(2) + 5) * 2; }

// Redraws c_org because a rise leaves its climb length there, and clears c_count because the hub
// compares the two for equality.
void BackToHub(EnemyStatic& boss) {
  boss.c_org = NewIdleLength();
  boss.c_status = kHub;
  boss.c_count = 0;
}

// A wind shot made this boss's child, its variant in c_kind; none when the
// world made none.
void WindShot(EnemyStatic& boss, ICtxEnemy& face, int kind, int variant) {
  ITask* shot = FireEnemyShotFront(boss, face, kind, 0, 0);
  // assign replaces the whole list, so during a volley the newest shot is the one child kept; a
  // failed shot leaves one empty weak pointer.
  boss.children().assign(1, shot != nullptr ? shot->self() : std::weak_ptr<ITask>());
  if (auto* wind = dynamic_cast<IShotTask*>(shot)) wind->c_kind = variant;
}

void StormParticles(EnemyStatic& boss, ICtxEnemy& face) {
  for (int i = 0; i < 2; ++i) {
    // KitRandom includes its upper bound, so the offset from the centre runs from -40 to 39.
    const int x = boss.sprite.x + boss.sprite.sizeX / 2 + KitRandom(79) - 40;
    const int parameter = 4 * KitRandom(2) + 4;
    face.fireEffects(73, {x, boss.sprite.y + boss.c_hit_d}, 1, parameter, boss.self());
  }
}

// A hit during the blast or the hover: the boss drops its line and leaps.
bool HitInterrupts(EnemyStatic& boss) {
  // On true the caller must return at once: counting on would start the leap at 1 and skip its
  // count 0 work, the voice and the turn to the player.
  if (boss.fields.damageCount != 1) return false;
  if (boss.fields.noVoice == 0) Sound::StopVoiceGroup(kVoiceGroup);
  boss.c_flyF = false;
  boss.c_status = kCounterLeap;
  boss.c_count = 0;
  return true;
}

void SetUpBoss(EnemyStatic& boss, ICtxEnemy& face) {
  SetUp(boss, face,
        {.image = EnemyShot::PictureAt("enemy/e10800.bmp"), .sizeX = 96, .sizeY = 96, .hitLeft = 32, .hitRight = 64,
         .hitTop = 49, .hitBottom = 95, .life = 28, .wall = true, .fly = true, .attack = 8, .defenceType = 3,
         .itemPercent = 0, .row = 6, .column = 0, .firstStep = kWaitForPlayer});
  boss.becomeBoss(face, kGravity);
  boss.fields.damageX = 16;
  boss.fields.damageY = 32;
  boss.c_ScrollDrawF = true;
  // Smaller y is higher, so outside the boss room the boss starts 64 above its c_move point, ready
  // to sink.
  if (!InBossRoom(face)) boss.setPosition(boss.c_move_x, boss.c_move_y - 64);
  // The second player kind never hears this boss's weak line.
  if (State().player.kind == PlayerKind::Second) face.stageData().hitVoicePlayed = 1;
  StartBossDrop(boss, face, 2, 2);
}

void WaitForPlayer(EnemyStatic& boss) {
  PlayerRecord& player = State().player.record;
  // Any other move state, a ladder included, keeps the boss waiting.
  if (player.moveState != Player::MoveState::Ground) return;
  player.way = 1;
  boss.c_status = kSink;
  boss.c_count = 0;
}

void Sink(EnemyStatic& boss, ICtxEnemy& face) {
  boss.c_vy = 1.0;
  // Both rounds of the story use talk 8; outside the story or in the boss room the request does
  // nothing.
  RequestEntryTalk(face, 8, 8);
  boss.c_status = kEntryLine;
  boss.c_count = 0;
}

void EntryLine(EnemyStatic& boss, ICtxEnemy& face) {
  // The count stands still while a talk runs, so the entry timing starts after it.
  if (CurrentTalk() != -1) return;
  WrappingInt& c = boss.c_count;
  if (c < 100) {
    boss.sprite.graphic = 2;
    AnimatePingPong(boss, 2, 10);
  } else {
    Cell(boss, 2, 0);
  }
  const int choice = State().enemy.builtInBoss.entryChoice10800;
  constexpr int kLeads[] = {120, 90, 120, 150};
  // The lead is counted back from frame 180: choice 1 speaks at 180 - 90 = 90, choice 3 at 30. The
  // range test protects the table index.
  if (choice >= 0 && choice <= 3 && c == 180 - kLeads[choice]) {
    Sound::StopAll(1);
    PlayBossVoice(boss, face, choice);
  }
  if (c <= 180) {
    ++c;
    if (boss.c_vy != 0.0) {
      boss.sprite.graphic = 6;
      AnimatePingPong(boss, 2, 10);
    } else {
      boss.c_flyF = false;
    }
    return;
  }
  c = 0;
  boss.c_status = kHub;
  SetBossPhase(BossPhase::MusicStart);
}

void Hub(EnemyStatic& boss) {
  // Airborne frames don't count as idling, so a boss returning from a storm or leap lands before
  // its idle time runs.
  if (boss.c_jump) {
    Cell(boss, 1, 0);
    return;
  }
  ++boss.c_count;
  boss.c_vx = 0.0;
  boss.c_vy = 0.0;
  Cell(boss, 0, 0);
  if (boss.c_count != boss.c_org) return;
  const int r = KitRandom(99);
  const int t = Cruel(boss) ? 35 : 50;
  FacePlayer(boss);
  // With r from 0 to 99, t = 50 splits evenly between blast and rise and never reaches the volley.
  // Cruel, t = 35 gives blast for 0 to 34, rise for 35 to 69 and volley for 70 to 99.
  boss.c_status = r < t ? kBlast : r < 2 * t ? kRise : kVolley;
  boss.c_count = 0;
}

void Blast(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    WindShot(boss, face, 850, KitRandom(999) < 500 ? 1 : 0);
    Stage::PlayOnce(kWindSound);
    Cell(boss, 0, 1);
  }
  boss.sprite.anime = (boss.c_count / 4) % 2 + 1;
  if (HitInterrupts(boss)) return;
  // The frame that starts at count 40 is the last, so an uninterrupted blast lasts 41 frames.
  if (++boss.c_count > 40) BackToHub(boss);
}

void Rise(EnemyStatic& boss, ICtxEnemy& face) {
  StormParticles(boss, face);
  if (boss.c_count == 0) {
    boss.c_vy = -7.0;
    Cell(boss, 1, 0);
    boss.c_flyF = true;
    // Three times in ten the climb is the short one. Hover reads c_org again to choose its picture
    // row, so the long value must stay above 23.
    boss.c_org = KitRandom(99) >= 30 ? 24 : 8;
  }
  if (++boss.c_count <= boss.c_org) return;
  boss.c_vy = 0.0;
  boss.c_status = kHover;
  boss.c_count = 0;
}

void Hover(EnemyStatic& boss, ICtxEnemy& face) {
  StormParticles(boss, face);
  const int c = boss.c_count;
  // Drifts down for 20 frames, up for 20 and down again for the last 20 of the 60.
  boss.c_vy = c % 40 < 20 ? 0.5 : -0.5;
  AnimatePingPong(boss, 2, 8);
  boss.sprite.graphic = boss.c_org > 23 ? 8 : 7;
  if (c == 0) PlayBossVoice(boss, face, 8 + KitRandom(2));
  if (HitInterrupts(boss)) return;
  if (++boss.c_count <= 59) return;
  boss.c_status = kStorm;
  boss.c_count = 0;
}

void PushWhenCruel(EnemyStatic& boss, ICtxEnemy& face) {
  // RunBossFrame raises the cruel flag at count 0, before the step runs, so an attack starting on
  // that frame already pushes.
  if (Cruel(boss)) face.pushPlayerWithSparkles(kStormPush, boss.sprite.way, boss.self());
}

void Storm(EnemyStatic& boss, ICtxEnemy& face) {
  PushWhenCruel(boss, face);
  boss.c_vy = 0.2;
  AnimatePingPong(boss, 2, 10);
  boss.sprite.graphic = 9;
  if (boss.c_count == 0) {
    Stage::PlayOnce("data/common/sound/storm.wav");
    FireEnemyShotFront(boss, face, 860, 0, 0);
    Stage::FadeOutSound(kWindSound, 0.02f);
  }
  if (++boss.c_count <= 120) return;
  // Ends flight before the hub takes over, which then waits for c_jump to clear.
  boss.c_flyF = false;
  BackToHub(boss);
}

void CounterLeap(EnemyStatic& boss, ICtxEnemy& face) {
  PushWhenCruel(boss, face);
  const int c = boss.c_count;
  if (c == 0) {
    PlayBossVoice(boss, face, 17 + KitRandom(3));
    Cell(boss, 3, 0);
    FacePlayer(boss);
    SetFrontVx(boss, -1.0);
  }
  if (c == 12) {
    SetFrontVx(boss, KitRandom(2) + 0.5);
    boss.c_vy = -15.0;
    Cell(boss, 1, 0);
  }
  ++boss.c_count;
  // c is the count before the increment, so the edge check first runs on the frame after the
  // launch at 12. The step has no time limit; it ends when that check returns true.
  if (c <= 12 || !StopAtScreenEdge(boss)) return;
  boss.c_vx = 0.0;
  FacePlayer(boss);
  BackToHub(boss);
}

void Volley(EnemyStatic& boss, ICtxEnemy& face) {
  const int old = boss.c_count++;
  const int c = boss.c_count;
  // Fires at counts 7, 14 and so on to 196, 28 shots in all; c / 100 gives variant 0 up to 98 and
  // variant 1 from 105.
  if (old < 200 && c % 7 == 0) WindShot(boss, face, 870, c / 100);
  if (c < 240) boss.sprite.anime = (c / 4) % 2 + 1;
  if (c == 240) {
    SetFrontVx(boss, 5.0);
    boss.c_vy = -20.0;
    Cell(boss, 1, 0);
  }
  // Landing is tested from count 241, so the launch frame itself can't pass for a landing.
  if (c <= 240 || boss.c_jump) return;
  boss.c_vx = 0.0;
  FacePlayer(boss);
  BackToHub(boss);
}

void Won(EnemyStatic& boss, ICtxEnemy& face) {
  boss.c_flyF = false;
  // Holds c_count at 0 in the air, so the opening work below waits for the ground.
  if (boss.c_jump) {
    Cell(boss, 1, 0);
    return;
  }
  const int c = boss.c_count;
  if (c == 0) {
    if (const int wind = Stage::SoundHandle(kWindSound); wind != -1) KitStopSound(wind);
    boss.c_vx = 0.0;
    Cell(boss, 3, 1);
    FacePlayer(boss);
  }
  if (c == 60) PlayBossVoice(boss, face, 4 + KitRandom(3));
  if (c == 60 || c == 100 || c == 116) {
    const int way = boss.sprite.way;
    const Point at{boss.sprite.x + boss.sprite.sizeX / 2 + 1 - 2 * way, boss.centerY() - 12};
    face.fireEffects(56, at, 1, way, boss.self());
  }
  ++boss.c_count;
}

// In the story the beaten boss comes down before its defeat goes on.
void DefeatLanding(EnemyStatic& boss) {
  boss.c_flyF = false;
  if (boss.c_jump) return;
  // c_status is left alone, so both writes repeat on every grounded frame until other code moves
  // the boss on.
  boss.fields.noLifeActive = 0;
  SetBossPhase(BossPhase::DefeatSequence);
}

void RunStep(EnemyStatic& boss, ICtxEnemy& face) {
  switch (boss.c_status) {
    case kSetUp: SetUpBoss(boss, face); break;
    case kWaitForPlayer: WaitForPlayer(boss); break;
    case kSink: Sink(boss, face); break;
    case kEntryLine: EntryLine(boss, face); break;
    case kDropWait:
    case kDropFall:
    case kDropLanded: {
      const int choice = State().enemy.builtInBoss.entryChoice10800;
      constexpr int kLeads[] = {100, 60, 100, 120};
      // Choice 1 gives a lead of 60; a choice outside the table falls back to 100.
      StepBossDrop(boss, face, choice, boss.c_status, choice >= 0 && choice <= 3 ? kLeads[choice] : 100);
      break;
    }
    case kHub: Hub(boss); break;
    case kBlast: Blast(boss, face); break;
    case kRise: Rise(boss, face); break;
    case kHover: Hover(boss, face); break;
    case kStorm: Storm(boss, face); break;
    case kCounterLeap: CounterLeap(boss, face); break;
    case kVolley: Volley(boss, face); break;
    case kWon: Won(boss, face); break;
    case kDefeatLanding: DefeatLanding(boss); break;
    default: break;
  }
}

}  // namespace

Result Boss10800(EnemyStatic& boss, ICtxEnemy& face) {
  // Passing 3 draws a choice from 0 to 3, kept in the game state for the entry steps to read
  // later.
  if (!RunBossFrame(boss, face, 3, State().enemy.builtInBoss.entryChoice10800)) {
    // Supplies the first hub idle, since EntryLine enters the hub without BackToHub.
    boss.c_org = NewIdleLength();
    return Result::Served;
  }
  RunStep(boss, face);
  return boss.isDead() ? Result::Removed : Result::Served;
}

}  // namespace YMB::Enemy::Bosses
