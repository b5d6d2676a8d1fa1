// Boss 10600, a sword fighter: it fades in beside a scripted companion, then
// walks, hops, dashes with after-images, throws swords, kicks off the walls
// and dives; cruel, it leaps to the top of the screen and rains blades.
#include "app/state/BossPhase.h"
#include "app/sound/SoundControl.h"
#include "app/state/GameState.h"
#include "enemy/BossDropIn.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyDrops.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/shot/ShotPictures.h"
#include "platform/Kit.h"
#include "player/PlayerRoutines.h"
#include "scene/talk/TalkDriver.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"

namespace YMB::Enemy::Bosses {
namespace {

// Values of c_status, which RunStep switches on. Outside a boss room the entrance runs kAppear,
// kFadeIn and kCompanion before kTalk and kPose. In the fight kHub starts either kThrow or kLeap.
// A throw leads to kSuperJump when cruel, else back to kHub or on through kDash and kPause to
// kCombo; a leap leads through kWallKick to kDive and kLandingCut, or to kJumpAtPlayer and kCombo.
// The defeat scene runs from kDefeatTalk to kGone in the order listed.
enum Step : int {
  kSetUp = 0,
  kSuperJump = 4,
  kCompanion = 6,
  kWon = 8,
  kAppear = 10,
  kFadeIn = 11,
  kWaitForPlayer = 36,
  kTalk = 400,
  kPose = 401,
  kHub = 301,
  kDash = 304,
  kPause = 305,
  kCombo = 306,
  kThrow = 307,
  kLeap = 308,
  kWallKick = 309,
  kDive = 310,
  kJumpAtPlayer = 311,
  kLandingCut = 312,
  kDefeatTalk = 412,
  kDefeatWait = 413,
  kDefeatFigure = 414,
  kDefeatFigureReady = 415,
  kFlightOut = 416,
  kDropItem = 417,
  kGone = 418,
};

constexpr int kCompanionKind = 40650;
constexpr int kDefeatFigureKind = 10650;
constexpr int kDefeatFigurePriority = 6;
constexpr int kAfterImagePriority = 22;
constexpr int kTrailLayer = 29;
// Half of the 28 life points given in SetUpBoss. At this value or below, Throw sends three blades
// instead of one and repeats more readily.
constexpr int kWeakLife = 14;
constexpr float kFadeStep = 0.005f;
constexpr double kGravity = 0.65;
// The floor line the jumps and the dive end on, in screen pixels.
constexpr int kLandingLine = 398;
// The talk id that marks the end of the defeat talk's first part.
constexpr int kTalkMark = 1;

struct FanKind {
  static constexpr int kSword = 11;
  static constexpr int kArc = 0;
  static constexpr int kWideArc = 2;
};

bool Cruel(const EnemyStatic& boss) { return boss.fields.cruel; }
// The count is kept in the game state and not in the boss, so Hub sets it to 0 when it starts.
int& JumpCount() { return State().enemy.builtInBoss.jumpCount; }

void Cell(EnemyStatic& boss, int row, int column) {
  boss.sprite.graphic = row;
  boss.sprite.anime = column;
}

// way is 0 or 1, so the subtraction swaps the two. 1 looks right, which is why FallingBlades adds
// to x for it, and 0 looks left.
void TurnRound(EnemyStatic& boss) { boss.sprite.way = 1 - boss.sprite.way; }

void Shot(EnemyStatic& boss, ICtxEnemy& face, int kind, int dx, int dy) {
  FireEnemyShotFront(boss, face, kind, dx, dy);
}

// A shot at the boss's own corner, facing `way`.
ITask* ShotAtBoss(EnemyStatic& boss, ICtxEnemy& face, int kind, int way) {
  return face.fireEnemyShot(kind, {boss.sprite.x, boss.sprite.y}, FacingOf(way), Const::PRIORITY_NONE, boss.self());
}

void AfterImages(EnemyStatic& boss, ICtxEnemy& face) {
  for (int kind : {672, 671, 670})
    face.fireEnemyShot(kind, {boss.sprite.x, boss.sprite.y}, FacingOf(boss.sprite.way), kAfterImagePriority,
                       boss.self());
}

// One call draws one step of the sweep, so a caller passes a number that grows by one each frame:
// Throw turns its counts 10 to 21 into steps 0 to 11.
void Fan(EnemyStatic& boss, ICtxEnemy& face, int step, int arc = FanKind::kArc) {
  face.fireEffectFan({.kind = FanKind::kSword, .around = &boss, .step = step, .arcType = arc, .parent = boss.self()});
}

void SetDefence(EnemyStatic& boss, int code) {
  SetDefenceType(boss.fields, code, {boss.c_num, boss.c_life, State().player.kind});
}

// The child the boss made, while it is alive.
EnemyTask* Child(EnemyStatic& boss) {
  if (boss.children().empty()) return nullptr;
  // An expired entry locks to null and the cast passes that on. The lock is released at the end of
  // this statement, so the result is only borrowed: the steps look the child up again each frame
  // instead of keeping the pointer.
  auto* child = dynamic_cast<EnemyTask*>(boss.children().front().lock().get());
  return child != nullptr && !child->isDead() ? child : nullptr;
}

void AdoptChild(EnemyStatic& boss, ITask* child) {
  // The list is replaced, not extended, so it holds one entry and Child can look at the front
  // alone. A null child leaves an empty entry, which Child reports as no child.
  boss.children().assign(1, child != nullptr ? child->self() : std::weak_ptr<ITask>());
}

bool TalkRuns() { return CurrentTalk() != -1; }
// The end of all talk counts as the mark too, so a talk that is over before the mark is seen does
// not hold up the defeat scene.
bool TalkAtMark() { return CurrentTalk() == kTalkMark || !TalkRuns(); }

int ScreenCentreX(const EnemyStatic& boss) { return boss.sprite.x + boss.sprite.sizeX / 2 + Scroll::XInt(); }
bool BelowLandingLine(const EnemyStatic& boss) { return boss.hitRect().y2 + Scroll::Y() > kLandingLine; }

void SetUpBoss(EnemyStatic& boss, ICtxEnemy& face) {
  SetUp(boss, face,
        {.image = EnemyShot::PictureAt("enemy/e10600.bmp"), .sizeX = 128, .sizeY = 128, .hitLeft = 48,
         .hitRight = 80, .hitTop = 81, .hitBottom = 127, .life = 28, .wall = true, .fly = false, .attack = 5,
         .defenceType = 3, .itemPercent = 0, .row = 5, .column = 2, .firstStep = kWaitForPlayer});
  boss.setPosition(boss.sprite.x - 16, boss.sprite.y - 32);
  boss.becomeBoss(face, kGravity);
  boss.fields.damageX = 32;
  boss.fields.damageY = 64;
  boss.c_ScrollDrawF = true;
  // The entrance starts fully transparent. Appear also relies on this exact 0 to recognise its
  // first call.
  if (!InBossRoom(face)) {
    boss.sprite.alpha = 0.0f;
    boss.sprite.drawType = 1;
    boss.sprite.blend = 1;
  }
  StartBossDrop(boss, face, 0, 1);
  // These values lie in the game state and can outlast a boss, so a new one starts with them
  // cleared.
  State().enemy.builtInBoss.savedVx = 0.0;
  State().enemy.builtInBoss.savedVy = 0.0;
  boss.c_NotTimeStopF = false;
}

void WaitForPlayer(EnemyStatic& boss, ICtxEnemy& face) {
  PlayerRecord& player = State().player.record;
  if (player.moveState != Player::MoveState::Ground) return;
  player.way = 1;
  Stage::FadeOutSound("data/common/sound/rain_loop.wav", 0.02f);
  boss.c_count = 0;
  // A boss room has no fade-in and no companion; this path goes straight to the talk.
  boss.c_status = InBossRoom(face) ? kTalk : kAppear;
}

void Appear(EnemyStatic& boss, ICtxEnemy& face) {
  float& alpha = boss.sprite.alpha;
  // c_count first names a phase and then counts time: 0 brightens, 1 dims, and from 2 on it is a
  // pause that ends when the count reaches 21.
  switch (boss.c_count) {
    case 0:
      // The exact comparison holds on the first call alone, because alpha grows right below; the
      // sound and the spark therefore come once.
      if (alpha == 0.0f) {
        PlayBossSound(boss, "clear_warp.wav");
        face.fireHitSpark(boss);
      }
      alpha += 0.05f;
      if (alpha > 1.0f) {
        alpha = 1.0f;
        boss.c_count = 1;
      }
      return;
    case 1:
      alpha -= 0.02f;
      if (alpha <= 0.0f) {
        alpha = 0.0f;
        boss.c_count = 2;
      }
      return;
    default:
      if (++boss.c_count <= 20) return;
      Cell(boss, 0, 0);
      boss.c_status = kFadeIn;
      boss.c_count = 0;
      return;
  }
}

void FadeIn(EnemyStatic& boss) {
  boss.sprite.alpha += 0.05f;
  if (boss.sprite.alpha <= 1.0f) return;
  boss.sprite.alpha = 1.0f;
  boss.c_status = kCompanion;
  boss.c_count = 0;
}

// The scripted companion fades in while the boss hides; once it has shifted
// half a cell the boss shows again. A companion that is missing or gone
// counts as done.
void Companion(EnemyStatic& boss, ICtxEnemy& face) {
  LowerFadeLevel(kFadeStep);
  // c_count marks that the companion has been made, so it is fired once while the step keeps
  // running every frame.
  if (boss.c_count == 0) {
    ITask* child = face.fireEnemy(kCompanionKind, {boss.sprite.x, boss.sprite.y}, FacingOf(boss.sprite.way),
                                  boss.self(), moss::null_value());
    AdoptChild(boss, child);
    boss.sprite.notDraw = 1;
    boss.c_count = 1;
  }
  const EnemyTask* child = Child(boss);
  // The wait applies only to a living companion, so the boss cannot stay hidden because of one
  // that was not made or has died.
  if (child != nullptr && child->fields.halfShift != 1) return;
  boss.sprite.notDraw = 0;
  Cell(boss, 0, 1);
  boss.c_status = kTalk;
  boss.c_count = 0;
}

void Talk(EnemyStatic& boss, ICtxEnemy& face) {
  LowerFadeLevel(kFadeStep);
  RequestEntryTalk(face, 6, 26);
  boss.c_status = kPose;
  boss.c_count = 0;
}

void Pose(EnemyStatic& boss, ICtxEnemy& face) {
  LowerFadeLevel(kFadeStep);
  // The count rests until the entry talk is over, so the counts below are frames after the talk.
  if (TalkRuns()) return;
  const int c = boss.c_count;
  switch (c) {
    case 50: Cell(boss, 3, 0); break;
    case 70: Cell(boss, 3, 1); break;
    case 100: Cell(boss, 2, 0); break;
    case 104: Cell(boss, 2, 1); break;
    case 108: Cell(boss, 2, 2); break;
    case 115: Cell(boss, 0, 2); break;
    default: break;
  }
  if (c >= 100 && c <= 111) Fan(boss, face, c - 100);
  const int choice = State().enemy.builtInBoss.entryChoice;
  constexpr int kLeads[] = {120, 40, 100};
  // Counted back from 150, choice 0 speaks at 30, choice 1 at 110 and choice 2 at 50. The range
  // test stands before the array access and keeps any other choice silent.
  if (choice >= 0 && choice <= 2 && c == 150 - kLeads[choice]) {
    Sound::StopAllVoices();
    PlayBossVoice(boss, face, choice);
  }
  if (++boss.c_count <= 151) return;
  boss.c_status = kHub;
  boss.c_count = 0;
  // count2 changes its meaning from step to step: idle time in Hub, throws in Throw, kicks in
  // WallKick, hover time in Dive and the voice roll in SuperJump. A step that relies on a starting
  // value needs it set first.
  boss.fields.count2 = 0;
  SetBossPhase(BossPhase::MusicStart);
}

void Hub(EnemyStatic& boss) {
  WrappingInt& c = boss.c_count;
  int& jumps = JumpCount();
  WrappingInt& idle = boss.fields.count2;
  if (c == 0) {
    jumps = 0;
    Cell(boss, 0, 2);
    idle = 0;
  }
  if (c == 20) FacePlayer(boss);
  // The decision falls on this one count, a frame after the boss has turned to the player; later
  // counts carry it out.
  if (c == 21) {
    const int x = ScreenCentreX(boss);
    // With way 0 the boss looks left, so a screen x above 480 means that the right wall is close
    // behind its back. Turning round then points the leap at that wall, which Leap needs in order
    // to reach WallKick.
    const bool nearWallAhead = boss.sprite.way == 0 ? x > 480 : x < 160;
    if (KitRandom(99) < 60 && nearWallAhead) {
      TurnRound(boss);
      boss.c_status = kLeap;
      c = 0;
      return;
    }
    // Frames until the next decision: a KitRandom(1) of 1 gives (1 + 1) * 10 = 20.
    idle = (KitRandom(1) + 1) * 10;
    if (KitRandom(99) < 50) {
      boss.c_vy = -8.0;
      jumps += 1 + KitRandom(1);
      Cell(boss, 3, 1);
      // The negative front speed makes this a hop away from the player, while the other branch
      // walks forward.
      SetFrontVx(boss, -8.0);
    } else {
      Cell(boss, 1, 0);
      SetFrontVx(boss, 5.0);
    }
  } else if (c > 21) {
    if (jumps == 0) {
      AnimatePingPong(boss, 3, 6);
    } else if (!boss.c_jump) {
      if (jumps <= 2) {
        boss.c_vx = 0.0;
        jumps = 0;
        // Going back to 10 and not to 0 skips the opening pose: ten calls later the boss faces the
        // player again and then makes a new choice.
        c = 10;
        return;
      }
      idle = 0;
      jumps = 0;
    }
    // A player within the margin ends the idle time early, so the boss decides at once instead of
    // walking on.
    if (TouchesPlayerWithMargin(boss, 128, 128, 0, 0)) idle = 0;
    if (idle == 0) {
      // The count restarts in both cases. A roll of 70 or more leaves the status at kHub, so the
      // boss begins another round of waiting and moving.
      if (KitRandom(99) < 70) boss.c_status = kThrow;
      c = 0;
      boss.c_vx = 0.0;
      return;
    }
    --idle;
  }
  ++c;
}

void Dash(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    // This flag belongs to the player's record, not to the boss, so the step that ends the
    // movement has to clear it. Dash does so itself; for a leap it is done on landing, in Dive or
    // JumpAtPlayer.
    State().player.record.dashF = true;
    FacePlayer(boss);
    SetFrontVx(boss, 8.0);
    Cell(boss, 7, 0);
    PlayBossSound(boss, "dash.wav");
    AfterImages(boss, face);
  }
  // The dash lasts 30 calls at most and stops early once the player is nearer than 64. The
  // distance counts on the first call too, so it can end right where it began.
  if (++boss.c_count < 30 && DistanceXToPlayer(boss) >= 64) return;
  boss.c_vx = 0.0;
  Cell(boss, 0, 2);
  State().player.record.dashF = false;
  boss.c_status = kPause;
  boss.c_count = 0;
}

void Pause(EnemyStatic& boss) {
  if (++boss.c_count < 7) return;
  boss.c_status = kCombo;
  boss.c_count = 0;
}

// Three cuts 15 frames apart, reached from a dash or from JumpAtPlayer. A normal boss sends a
// blade with the third cut alone, a cruel one with all three.
void Combo(EnemyStatic& boss, ICtxEnemy& face) {
  switch (boss.c_count) {
    case 0:
      Shot(boss, face, 650, 0, 0);
      Shot(boss, face, 660, 0, 0);
      Cell(boss, 8, 0);
      PlayBossVoice(boss, face, 14);
      if (Cruel(boss)) {
        Shot(boss, face, 611, 48, 88);
        PlayBossSound(boss, "dalmuth.wav");
      }
      break;
    case 15:
      Shot(boss, face, 651, 0, 0);
      Shot(boss, face, 661, 0, 0);
      Cell(boss, 8, 1);
      PlayBossVoice(boss, face, 17);
      if (Cruel(boss)) {
        Shot(boss, face, 612, 48, 88);
        PlayBossSound(boss, "dalmuth.wav");
      }
      break;
    case 30:
      Shot(boss, face, 652, 0, 0);
      Shot(boss, face, 662, 0, 0);
      Cell(boss, 8, 2);
      PlayBossVoice(boss, face, 13);
      Shot(boss, face, 610, 48, 88);
      PlayBossSound(boss, "dalmuth.wav");
      break;
    default: break;
  }
  if (++boss.c_count < 80) return;
  boss.c_status = kHub;
  boss.c_count = 0;
}

// c_org holds the throw's repeat mark (this boss has no idle length).
void Throw(EnemyStatic& boss, ICtxEnemy& face) {
  WrappingInt& c = boss.c_count;
  // The repeat is decided at count 19 but acted on at 40, so the mark is read from c_org here and
  // written back further down.
  bool repeat = boss.c_org != 0;
  if (c == 0) {
    repeat = false;
    Cell(boss, 2, 0);
    FacePlayer(boss);
  }
  if (c == 14) {
    boss.sprite.anime = 1;
    PlayBossVoice(boss, face, 11 + KitRandom(6));
  }
  if (c == 18) boss.sprite.anime = 2;
  if (c >= 10 && c <= 21) Fan(boss, face, c - 10);
  if (c == 19) {
    PlayBossSound(boss, "dalmuth.wav");
    if (boss.c_life > kWeakLife) {
      Shot(boss, face, 600, 48, 88);
    } else {
      for (int kind : {610, 611, 612}) Shot(boss, face, kind, 48, 88);
    }
    // count2 comes in as 0 from Hub and counts the throws. Those made at 0 and 1 may repeat, the
    // one made at 2 may not, so a series has three throws at most.
    if (boss.fields.count2 < 2 && KitRandom(99) < (boss.c_life <= kWeakLife ? 70 : 50)) repeat = true;
    ++boss.fields.count2;
  }
  boss.c_org = repeat ? 1 : 0;
  if (c == 40 && repeat) {
    c = 0;
    return;
  }
  if (++c <= 50) return;
  boss.fields.count2 = 0;
  boss.c_org = 0;
  // A cruel boss goes on to the super jump wherever the player is. A normal one returns to Hub
  // when the player is within the grown box and dashes when not.
  if (Cruel(boss))
    boss.c_status = kSuperJump;
  else
    boss.c_status = TouchesPlayerGrown(boss, 192) ? kHub : kDash;
  c = 0;
}

void Leap(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    PlayBossSound(boss, "gjump.wav");
    boss.c_vy = -12.0;
    State().player.record.dashF = true;
    SetFrontVx(boss, 8.0);
    Cell(boss, 7, 1);
    PlayBossSound(boss, "dash.wav");
    // The first call sets the speed, so a 0 on a later one means that the boss has met the wall.
    AfterImages(boss, face);
  } else if (boss.c_vx == 0.0) {
    boss.c_status = kWallKick;
    boss.c_count = 0;
    // WallKick counts its kicks here and does not clear the count itself, so it has to start from
    // 0.
    boss.fields.count2 = 0;
    Cell(boss, 9, 0);
    return;
  }
  ++boss.c_count;
}

void WallKick(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    Cell(boss, 7, 1);
    // The boss keeps facing the wall, so the negative speed pushes it off. At count 9 the speed
    // turns forward and brings it back to the same wall, higher up.
    SetFrontVx(boss, -4.0);
    boss.c_vy = -12.0;
    const int x = boss.sprite.x + boss.sprite.sizeX / 2 - 22;
    const int y = boss.centerY() - 22;
    face.fireEffects(1001, {x, y}, 1, 0, boss.self());
    PlayBossSound(boss, "gjump.wav");
  } else if (boss.c_vx == 0.0) {
    Cell(boss, 9, 0);
    const int kicks = ++boss.fields.count2;
    // The first kick is always followed by another. After the second a roll below 50 starts the
    // jump at the player, and a third ends in the dive.
    if (kicks >= 3) {
      boss.c_status = kDive;
    } else if (kicks == 2 && KitRandom(99) < 50) {
      boss.c_status = kJumpAtPlayer;
    }
    boss.c_count = 0;
    return;
  }
  if (boss.c_count == 9) SetFrontVx(boss, 4.0);
  ++boss.c_count;
}

void Dive(EnemyStatic& boss, ICtxEnemy& face) {
  auto& saved = State().enemy.builtInBoss;
  WrappingInt& hover = boss.fields.count2;
  if (boss.c_count == 0) {
    boss.c_vy = -12.0;
    TurnRound(boss);
    SetFrontVx(boss, 8.0);
    hover = 0;
    Cell(boss, 7, 2);
    PlayBossSound(boss, "gjump.wav");
    PlayBossVoice(boss, face, 21 + KitRandom(2));
  } else {
    // At the first falling frame after the rise, flight stops gravity, so the boss can hang in the
    // air while hover counts.
    if (hover == 0 && boss.c_vy > 0.0) boss.c_flyF = true;
    if (boss.c_flyF && hover < 35) {
      ++hover;
      if (hover == 1) {
        boss.c_vx = 0.0;
        boss.c_vy = 0.0;
        // During the hover the boss neither harms by touch nor keeps its usual defence; count 35
        // restores both, with the defence type 3 given at set-up.
        boss.fields.notAttackF = true;
        SetDefence(boss, 0);
      } else if (hover == 20) {
        // The aim is taken at 20 but used at 35, so the dive goes to where the player stood 15
        // frames earlier. AimAtPlayer writes into c_vx and c_vy, which is why the result is put
        // aside and the boss stopped again.
        AimAtPlayer(boss, 20.0);
        saved.savedVx = boss.c_vx;
        saved.savedVy = boss.c_vy;
        boss.c_vx = 0.0;
        boss.c_vy = 0.0;
      } else if (hover == 35) {
        boss.fields.notAttackF = false;
        SetDefence(boss, 3);
        boss.c_vx = saved.savedVx;
        // The dive ends on passing the landing line, so it must go down. An aim that is level or
        // points upwards is given a fall of 18.0 instead.
        boss.c_vy = saved.savedVy > 0.0 ? saved.savedVy : 18.0;
      }
    }
    if (hover >= 35 && BelowLandingLine(boss)) {
      boss.c_status = kLandingCut;
      FacePlayer(boss);
      boss.c_vx = 0.0;
      State().player.record.dashF = false;
      hover = 0;
      boss.c_flyF = false;
      boss.c_count = 0;
      return;
    }
  }
  ++boss.c_count;
}

void JumpAtPlayer(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    boss.c_vy = -12.0;
    TurnRound(boss);
    // At this speed the present distance is covered in 54 frames: a player 216 away gives 4.0.
    SetFrontVx(boss, DistanceXToPlayer(boss) / 54.0);
    Cell(boss, 7, 2);
    PlayBossSound(boss, "gjump.wav");
    // The falling test keeps a boss that starts low from ending the jump while it still rises.
    PlayBossVoice(boss, face, 15 + KitRandom(2));
  } else if (boss.c_vy > 0.0 && BelowLandingLine(boss)) {
    boss.c_vx = 0.0;
    boss.c_status = kCombo;
    State().player.record.dashF = false;
    FacePlayer(boss);
    boss.c_count = 0;
    return;
  }
  ++boss.c_count;
}

void LandingCut(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    Shot(boss, face, 659, 0, 0);
    Shot(boss, face, 669, 0, 0);
    Cell(boss, 7, 2);
    // Shots leave by the way the boss faces, so it is turned for the blades behind it and turned
    // back for those in front. The turns must stay in pairs, or the boss would end up facing the
    // wrong side. A normal boss sends one blade each way, a cruel one two behind and three ahead.
    TurnRound(boss);
    Shot(boss, face, 610, 48, 88);
    if (Cruel(boss)) Shot(boss, face, 611, 48, 88);
    TurnRound(boss);
    Shot(boss, face, 610, 48, 88);
    if (Cruel(boss)) {
      Shot(boss, face, 611, 48, 88);
      Shot(boss, face, 612, 48, 88);
    }
    PlayBossVoice(boss, face, 18 + KitRandom(2));
  }
  if (boss.c_count == 30) Cell(boss, 0, 2);
  if (++boss.c_count <= 60) return;
  boss.c_status = kHub;
  boss.c_count = 0;
}

// A blade of the super jump moved onto the screen's top or bottom edge; a
// blade the world did not make is left alone.
void PlaceBlade(ITask* blade, int x, int y) {
  auto* npc = dynamic_cast<ITaskNPC*>(blade);
  if (npc != nullptr) npc->setPosition(x, y);
}

// c is SuperJump's count, and a landing ends that step, so blades due after it are not sent.
void FallingBlades(EnemyStatic& boss, ICtxEnemy& face, int c) {
  const int x = boss.sprite.x;
  const int y = boss.sprite.y;
  const int way = boss.sprite.way;
  const int scrollY = Scroll::Y();
  if (c == 25 || c == 30) {
    PlayBossSound(boss, "s002.wav");
    const int shotWay = c == 25 ? way : 1 - way;
    ITask* blade = ShotAtBoss(boss, face, 621, shotWay);
    // e is the boss's screen height, used as a sideways distance too, so that the blade starts on
    // a 45-degree line through the boss. Facing right with x = 300 and e = 100, the blade at count
    // 25 starts at x 200 on the top edge; the one at 30 faces the other way and starts on the
    // other side.
    const int e = y + scrollY;
    int shotX = 0;
    if (c == 25) shotX = way == 1 ? x - e : x + e + 112;
    else shotX = way == 1 ? x + e + 96 : x - e + 16;
    PlaceBlade(blade, shotX, -scrollY);
  }
  // Shots 622 and 623 leave from in front of the boss.
  const Point front{x + 40 + (boss.sprite.sizeX - 80) * way, y};
  if (c == 40) face.fireEnemyShot(622, front, FacingOf(way), Const::PRIORITY_NONE, boss.self());
  if (c == 45 || c == 50) {
    const int shotWay = c == 45 ? way : 1 - way;
    ITask* blade = face.fireEnemyShot(623, front, FacingOf(shotWay), Const::PRIORITY_NONE, boss.self());
    // The same idea from below: f is the distance down to the bottom edge, so a screen height of
    // 100 gives 380. Facing right, the blade at count 45 starts at x + 380 - 256 = x + 124.
    const int f = 480 - y - scrollY;
    int shotX = 0;
    if (c == 45) shotX = way == 1 ? x + f - 256 : x - f + 352;
    else shotX = way == 1 ? x - f + 288 : x + f - 192;
    PlaceBlade(blade, shotX, 479 - scrollY);
  }
}

void SuperJump(EnemyStatic& boss, ICtxEnemy& face) {
  WrappingInt& c = boss.c_count;
  WrappingInt& roll = boss.fields.count2;
  if (c == 0) {
    boss.c_vx = 0.0;
    boss.c_vy = -20.0;
    Cell(boss, 3, 0);
    // The roll is kept for the whole jump, because two later places read it to decide when the
    // voice speaks and which line it is.
    roll = KitRandom(99);
    c = 1;
    return;
  }
  if (c == 1) {
    // The count stays at 1 during the rise. Once the upward speed has dropped below 4 the boss is
    // stopped and flight holds it there.
    if (boss.c_vy <= -4.0) return;
    boss.c_vy = 0.0;
    boss.c_flyF = true;
    c = 2;
    if (roll < 25) PlayBossVoice(boss, face, 27);
    return;
  }
  // Integer division picks the line: a roll of 60 gives 24 + 60 / 25 = 26. Rolls below 25 have
  // already spoken at the top of the rise.
  if (c == 8 && roll >= 25) PlayBossVoice(boss, face, 24 + roll / 25);
  if (c >= 8 && c <= 27) Fan(boss, face, c - 8, FanKind::kWideArc);
  if (c == 20) {
    TurnRound(boss);
    for (int kind : {610, 611, 613}) Shot(boss, face, kind, 48, 88);
    TurnRound(boss);
    for (int kind : {610, 611, 613, 612, 614}) Shot(boss, face, kind, 48, 88);
    // Without flight the boss falls from here on, which leads to the landing that ends the step.
    boss.c_flyF = false;
    PlayBossSound(boss, "s002.wav");
    ShotAtBoss(boss, face, 620, boss.sprite.way);
  }
  FallingBlades(boss, face, c);
  if (c == 35) {
    PlayBossSound(boss, "s002.wav");
    ShotAtBoss(boss, face, 620, boss.sprite.way);
  }
  // The landing counts only after flight has been switched off at 20. It sends one more shot 620
  // before the boss returns to Hub.
  if (c > 20 && !boss.c_jump) {
    PlayBossSound(boss, "s002.wav");
    ShotAtBoss(boss, face, 620, boss.sprite.way);
    boss.c_status = kHub;
    c = 0;
    roll = 0;
    return;
  }
  ++c;
}

void Won(EnemyStatic& boss, ICtxEnemy& face) {
  // In the air the count does not move, so the victory timeline starts when the boss stands on the
  // ground.
  if (boss.c_jump) {
    Cell(boss, 3, 1);
    return;
  }
  switch (boss.c_count) {
    case 0:
      boss.c_vx = 0.0;
      Cell(boss, 0, 2);
      break;
    case 56:
      FacePlayer(boss);
      Cell(boss, 8, 0);
      break;
    case 60:
      Shot(boss, face, 651, 0, 0);
      Shot(boss, face, 661, 0, 0);
      Cell(boss, 4, 1);
      PlayBossVoice(boss, face, 3 + KitRandom(2));
      break;
    default: break;
  }
  ++boss.c_count;
}

void DefeatTalk(EnemyStatic& boss) {
  FacePlayer(boss);
  Player::FaceTask(boss);
  if (InStory())
    Talk::RequestTalk(State().shell.progressFlags.flagB != 0 ? 2060 : 1060);
  else
    Talk::RequestTalk(-1);
  boss.c_status = kDefeatWait;
  boss.c_count = 0;
}

void DefeatWait(EnemyStatic& boss, ICtxEnemy& face) {
  if (!TalkAtMark()) return;
  // Adopting the figure replaces the entrance's companion in the child list, so Child means the
  // figure from here on.
  AdoptChild(boss, FireEnemyFront(boss, face, kDefeatFigureKind, 0, 0, kDefeatFigurePriority, boss.self()));
  boss.c_status = kDefeatFigure;
  boss.c_count = 0;
}

// The figure of the defeat scene: waiting for its steps, or going on when it
// is missing.
void DefeatFigure(EnemyStatic& boss) {
  const EnemyTask* child = Child(boss);
  ++boss.c_count;
  // A living figure holds the scene until three things are true together: its status is 1, more
  // than 50 frames have passed, and the talk has reached its mark.
  if (child != nullptr && (child->c_status != 1 || boss.c_count <= 50 || !TalkAtMark())) return;
  boss.c_status = kDefeatFigureReady;
  boss.c_count = 0;
}

void DefeatFigureReady(EnemyStatic& boss) {
  const EnemyTask* child = Child(boss);
  if (child != nullptr && (child->c_status != 10 || child->c_count <= 10)) return;
  boss.c_status = kFlightOut;
  boss.c_count = 0;
  // Flight is on before the boss leaves, so the later speed of -16.0 carries it up without gravity
  // slowing it.
  boss.c_flyF = true;
}

void FlightOut(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_count == 0) {
    face.fireEffects(7, {boss.sprite.x + boss.sprite.sizeX / 2, boss.centerY()}, 1, 0, boss.self());
    Cell(boss, 5, 2);
  }
  if (boss.c_count == 2) boss.sprite.anime = 1;
  if (boss.c_count == 6) boss.sprite.anime = 0;
  if (boss.c_count == 10) {
    PlayBossSound(boss, "clear_warp.wav");
    boss.c_vy = -16.0;
  }
  ++boss.c_count;
  // The boss has to be wholly off the screen: with its height of 128 the test passes from screen
  // height -129 on. Only then is the stage told that it has flown out.
  if (boss.sprite.y + boss.sprite.sizeY + Scroll::Y() >= 0) return;
  face.stageData().events.bossFlownOutF = true;
  boss.c_vy = 0.0;
  boss.c_status = kDropItem;
  boss.c_count = 0;
}

void DropBossItem(EnemyStatic& boss, ICtxEnemy& face) {
  if (TalkRuns()) return;
  HideAndDropBossItem(boss, face);
  // RunStep has no case for kGone, so the item drops once and the boss does nothing more.
  boss.c_status = kGone;
}

void RunStep(EnemyStatic& boss, ICtxEnemy& face) {
  switch (boss.c_status) {
    case kSetUp: SetUpBoss(boss, face); break;
    case kWaitForPlayer: WaitForPlayer(boss, face); break;
    case kAppear: Appear(boss, face); break;
    case kFadeIn: FadeIn(boss); break;
    case kCompanion: Companion(boss, face); break;
    case kTalk: Talk(boss, face); break;
    case kPose: Pose(boss, face); break;
    case kDropWait:
    case kDropFall:
    case kDropLanded:
      // One call serves the three drop steps, since the status itself is passed on. Choice 0 hands
      // over 120, another choice 80.
      StepBossDrop(boss, face, State().enemy.builtInBoss.entryChoice, boss.c_status,
                   State().enemy.builtInBoss.entryChoice == 0 ? 120 : 80);
      break;
    case kHub: Hub(boss); break;
    case kDash: Dash(boss, face); break;
    case kPause: Pause(boss); break;
    case kCombo: Combo(boss, face); break;
    case kThrow: Throw(boss, face); break;
    case kLeap: Leap(boss, face); break;
    case kWallKick: WallKick(boss, face); break;
    case kDive: Dive(boss, face); break;
    case kJumpAtPlayer: JumpAtPlayer(boss, face); break;
    case kLandingCut: LandingCut(boss, face); break;
    case kSuperJump: SuperJump(boss, face); break;
    case kWon: Won(boss, face); break;
    case kDefeatTalk: DefeatTalk(boss); break;
    case kDefeatWait: DefeatWait(boss, face); break;
    case kDefeatFigure: DefeatFigure(boss); break;
    case kDefeatFigureReady: DefeatFigureReady(boss); break;
    case kFlightOut: FlightOut(boss, face); break;
    case kDropItem: DropBossItem(boss, face); break;
    default: break;
  }
}

// The cells drawn off the sprite's corner, and the after-images' trail.
void RecordTrail(EnemyStatic& boss, ICtxEnemy& face) {
  int& shiftX = boss.sprite.shiftX;
  int& shiftY = boss.sprite.shiftY;
  // The shift is worked out anew each frame; without this reset the offset of one cell would stay
  // on the next. The trail gets the same values, so the after-images match the drawn boss.
  shiftX = 0;
  shiftY = 0;
  if (boss.sprite.graphic == 7 && boss.sprite.anime == 2) {
    shiftX = -8;
    shiftY = 16;
  } else if (boss.sprite.graphic == 8 && boss.sprite.anime == 1) {
    shiftX = -8;
  } else if (boss.sprite.graphic == 8 && boss.sprite.anime == 2) {
    shiftX = -7;
  }
  face.recordShotTrail(boss, kTrailLayer, shiftX, shiftY);
}

}  // namespace

// The figure has no steps of its own and ends when it runs; the boss's defeat steps go on once
// Child finds no living figure.
Result DefeatFigure10650(EnemyStatic& figure, ICtxEnemy& face) { return figure.end(face); }

Result Boss10600(EnemyStatic& boss, ICtxEnemy& face) {
  if (!RunBossFrame(boss, face, 2, State().enemy.builtInBoss.entryChoice)) return Result::Served;
  RunStep(boss, face);
  if (boss.isDead()) return Result::Removed;
  // The trail is recorded after the step, so it holds the position and cell chosen in this frame.
  // A frame refused by RunBossFrame records none.
  RecordTrail(boss, face);
  return Result::Served;
}

}  // namespace YMB::Enemy::Bosses
