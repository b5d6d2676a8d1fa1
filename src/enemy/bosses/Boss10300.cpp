// Boss 10300, a wall-leaping fighter: it enters dashing from above between
// the walls, then blasts the ground, walks at the player (jumping when the
// player shoots) and leaps to a wall to throw and dive.
#include "app/state/BossPhase.h"
#include "app/input/InputButtons.h"
#include "app/sound/SoundControl.h"
#include "app/state/GameState.h"
#include "enemy/BossDropIn.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/shot/ShotPictures.h"
#include "platform/Kit.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Enemy::Bosses {
namespace {

// Values of c_status, which RunStep switches on. The dash entrance goes from kWaitForPlayer
// through kWait, kEntryDash, kDashBack, kFalling, kBounce, kLanded and kPose to kEntryLine. The
// fight then loops from kHub: a blast leads to kWalk, which goes back by itself or by way of
// kJump, and kWallLeap leads through the flight, the cling and the dive to kRecover.
enum Step : int {
  kSetUp = 0,
  kPose = 6,
  kWon = 8,
  kWait = 11,
  kWaitForPlayer = 36,
  kEntryLine = 400,
  kHub = 301,
  kWalk = 302,
  kJump = 303,
  kGroundBlast = 304,
  kCruelBlast = 305,
  kWallLeap = 306,
  kFlight = 307,
  kCling = 308,
  kClingThrown = 309,
  kDiveAtPlayer = 310,
  kRecover = 311,
  kEntryDash = 312,
  kDashBack = 313,
  kFalling = 314,
  kBounce = 315,
  kLanded = 316,
};

// The boss's own sounds of its set.
constexpr char kDashSound[] = "e10300_dash.wav";
constexpr char kLandingSound[] = "e10300_land.wav";
constexpr char kLeapSound[] = "e10300_leap.wav";
constexpr double kGravity = 0.65;
constexpr int kHalfScreen = 320;
constexpr int kScreenWidth = 640;
constexpr int kWallHeight = 120;

bool Cruel(const EnemyStatic& boss) { return boss.fields.cruel; }

void Cell(EnemyStatic& boss, int row, int column) {
  boss.sprite.graphic = row;
  boss.sprite.anime = column;
}

// This is a world coordinate; a caller that compares it with the screen adds Scroll::XInt() first,
// as WallLeap does.
int BoxCentreX(const EnemyStatic& boss) { return boss.sprite.x + boss.sprite.sizeX / 2; }
int BoxBottom(const EnemyStatic& boss) { return boss.sprite.y + boss.sprite.sizeY; }

// The height is drawn before the parameter, each in a statement of its own:
// the order in which a call's arguments are worked out is each compiler's.
void Dust(EnemyStatic& boss, ICtxEnemy& face, int x, int kind) {
  const int y = BoxBottom(boss) + KitRandom(7) - 4;
  face.fireEffects(kind, {x, y}, 1, KitRandom(2), boss.self());
}

void Rubble(EnemyStatic& boss, ICtxEnemy& face, int count) {
  const Square hit = boss.hitRect();
  for (int i = 0; i < count; ++i) face.fireEffects(1101, {(hit.x1 + hit.x2) / 2, hit.y2 + 32}, 1, 0, boss.self());
}

// Shared by the entrance's landing and the end of the dive. Its quake counter of 8 is stronger
// than the 2 of a wall hit.
void LandingBurst(EnemyStatic& boss, ICtxEnemy& face) {
  PlayBossSound(boss, kLandingSound);
  for (int i = 0; i < 3; ++i) {
    Dust(boss, face, BoxCentreX(boss) + KitRandom(127) - 64, 503);
  }
  Rubble(boss, face, 4);
  face.stageData().quakeCounter = 8;
}

void WallBurst(EnemyStatic& boss, ICtxEnemy& face) {
  PlayBossSound(boss, kLeapSound);
  Dust(boss, face, BoxCentreX(boss), 503);
  Rubble(boss, face, 1);
  face.stageData().quakeCounter = 2;
}

void Shot(EnemyStatic& boss, ICtxEnemy& face, int kind, int dx, int dy) { FireEnemyShotFront(boss, face, kind, dx, dy); }

void SetUpBoss(EnemyStatic& boss, ICtxEnemy& face) {
  SetUp(boss, face,
        {.image = EnemyShot::PictureAt("enemy/e10300.bmp"), .sizeX = 96, .sizeY = 96, .hitLeft = 32, .hitRight = 64,
         .hitTop = 49, .hitBottom = 95, .life = 28, .wall = false, .fly = false, .attack = 5, .defenceType = 3,
         .itemPercent = 0, .row = 0, .column = 0, .firstStep = kWaitForPlayer});
  boss.becomeBoss(face, kGravity);
  boss.fields.damageX = 16;
  boss.fields.damageY = 32;
  // Adding Scroll::Y() turns a world height into a screen height, so the position set here is
  // screen height -96 for a box 96 high: its lower edge just touches the top of the screen.
  if (!InBossRoom(face)) {
    // Above the screen, ready for its dash in.
    boss.setPosition(boss.c_move_x, -(boss.sprite.sizeY + Scroll::Y()));
    // The dash in crosses the air in straight lines, so flight stays on until Falling ends it.
    boss.c_jump = true;
    boss.c_flyF = true;
  }
  StartBossDrop(boss, face, 0, 2);
}

void WaitForPlayer(EnemyStatic& boss) {
  PlayerRecord& player = State().player.record;
  if (player.moveState != Player::MoveState::Ground) return;
  player.way = 1;
  boss.c_status = kWait;
  boss.c_count = 0;
}

void Wait(EnemyStatic& boss) {
  // The count is raised before the test, so the dash starts on the 121st call.
  if (++boss.c_count <= 120) return;
  boss.c_status = kEntryDash;
  boss.c_count = 0;
  boss.c_vy = 6.0;
  boss.c_vx = -22.0;
  Cell(boss, 6, 1);
  PlayBossSound(boss, kDashSound);
}

void EntryDash(EnemyStatic& boss, ICtxEnemy& face) {
  // It passes through the ceiling, then meets the walls.
  boss.c_wallF = boss.sprite.y + Scroll::Y() > 31;
  // No line of this step clears c_vx, so a 0 here means that a wall stopped the dash. DashBack and
  // Flight use the same sign.
  if (boss.c_vx != 0.0) return;
  boss.c_status = kDashBack;
  boss.c_count = 0;
  boss.sprite.way = 1;
  boss.c_vx = 22.0;
  boss.c_vy = 6.0;
  WallBurst(boss, face);
}

void DashBack(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_vx != 0.0) return;
  boss.c_status = kFalling;
  boss.c_count = 0;
  boss.sprite.way = 0;
  boss.c_vx = -7.0;
  boss.c_vy = 6.0;
  WallBurst(boss, face);
}

void Falling(EnemyStatic& boss, ICtxEnemy& face) {
  if (boss.c_vy != 0.0) return;
  boss.c_count = 0;
  boss.c_vx = 2.0;
  boss.c_vy = -8.0;
  boss.c_status = kBounce;
  // Bounce waits for c_vy to turn from -8.0 to a fall, so flight has to end here for gravity to
  // bend the hop.
  boss.c_flyF = false;
  Cell(boss, 5, 2);
  LandingBurst(boss, face);
}

void Bounce(EnemyStatic& boss) {
  if (boss.c_vy > 0.0) {
    // Only falling frames are counted. Column 1 is set again on each of them, so column 0 shows
    // just on the tenth.
    ++boss.c_count;
    Cell(boss, 5, 1);
  }
  if (boss.c_count == 10) Cell(boss, 5, 0);
  if (boss.c_vy != 0.0) return;
  boss.c_vx = 0.0;
  boss.c_status = kLanded;
  boss.c_count = 0;
  Cell(boss, 6, 2);
}

void Landed(EnemyStatic& boss) {
  if (++boss.c_count <= 30) return;
  boss.c_status = kPose;
  boss.c_count = 0;
}

void Pose(EnemyStatic& boss, ICtxEnemy& face) {
  boss.sprite.graphic = 0;
  WrappingInt& frames = boss.fields.count2;
  if (frames < 8) {
    // Frames 0 to 3 show column 1 and frames 4 to 7 column 2; frame 5 gives 5 / 4 + 1 = 2.
    boss.sprite.anime = frames / 4 + 1;
    ++frames;
    return;
  }
  boss.c_status = kEntryLine;
  boss.c_count = 0;
  boss.sprite.anime = 0;
  RequestEntryTalk(face, 3, 23);
}

void EntryLine(EnemyStatic& boss, ICtxEnemy& face) {
  // The count stands still while the talk runs, so the timeline below starts when it has ended.
  if (CurrentTalk() != -1) return;
  WrappingInt& c = boss.c_count;
  if (c == 0) Cell(boss, 1, 0);
  if (c == 4) Cell(boss, 2, 0);
  if (c == 28) Cell(boss, 2, 1);
  if (c == 32) Cell(boss, 2, 2);
  if (c >= 70 && c < 100) {
    boss.sprite.graphic = 0;
    boss.sprite.anime = ((c - 70) / 6) % 3;
    // Column 2 comes up at c = 82, as (82 - 70) / 6 = 2, and the count then jumps to 100. The
    // voice test below sees the new value in the same call.
    if (boss.sprite.anime == 2) c = 100;
  }
  const int choice = State().enemy.builtInBoss.entryChoice10300;
  constexpr int kLeads[] = {40, 80, 60};
  // The leads count back from 180: choice 0 speaks at 140, choice 1 at 100 and choice 2 at 120.
  // The range test comes first because it also guards the array index; another choice stays
  // silent.
  if (choice >= 0 && choice <= 2 && c == 180 - kLeads[choice]) {
    Sound::StopAll(1);
    PlayBossVoice(boss, face, choice);
  }
  if (c <= 180) {
    ++c;
    return;
  }
  boss.c_flyF = false;
  c = 0;
  boss.c_status = kHub;
  SetBossPhase(BossPhase::MusicStart);
  // The first ground blast speaks no line.
  boss.fields.count2 = -1;
}

void Hub(EnemyStatic& boss) {
  const int r = KitRandom(99);
  boss.c_count = 0;
  // A roll of 70 sends a cruel boss to the wall but lets a normal one blast the ground.
  if (r >= (Cruel(boss) ? 65 : 75))
    boss.c_status = kWallLeap;
  else
    boss.c_status = Cruel(boss) ? kCruelBlast : kGroundBlast;
}

// c_org marks the jump's first frame (this boss has no idle length).
void Walk(EnemyStatic& boss) {
  WrappingInt& c = boss.c_count;
  // The player's side is checked on every tenth count, 0 included, so the boss can walk on for
  // some frames after passing the player. Going back to kHub then picks a new attack.
  if (c % 10 == 0 && !IsFacingPlayer(boss)) {
    boss.c_vx = 0.0;
    FacePlayer(boss);
    Cell(boss, 0, 0);
    c = 0;
    boss.c_status = kHub;
    return;
  }
  SetFrontVx(boss, 3.0);
  boss.sprite.graphic = 1;
  AnimatePingPong(boss, 3, 7);
  ++c;
  // Any state but KEY_FREE counts, so a button that is held down makes the boss jump as well as a
  // fresh press.
  if (State().input.buttons[Input::kShot] == Input::KEY_FREE) return;
  boss.c_status = kJump;
  c = 0;
  // The jump is faster the farther the player is: a distance of 320 gives 320 / 32 * 0.75 = 7.5.
  SetFrontVx(boss, DistanceXToPlayer(boss) / 32 * 0.75);
  boss.c_vy = -17.0;
  Cell(boss, 5, 0);
  boss.c_org = 1;
}

void Jump(EnemyStatic& boss, ICtxEnemy& face) {
  // The first frame returns before the landing test at the end, so a c_jump not yet raised by the
  // take-off cannot end the jump at once.
  if (boss.c_org != 0) {
    boss.c_org = 0;
    if (++boss.fields.count2 > 30) Cell(boss, 5, 1);
    return;
  }
  // c_count serves as a mark that the shot has left, so the boss fires once per jump, on the first
  // falling frame.
  if (boss.c_count == 0 && boss.c_vy > 0.0) {
    boss.c_count = 1;
    Cell(boss, 5, 2);
    Shot(boss, face, Cruel(boss) ? 351 : 350, 48, 48);
  }
  if (boss.c_jump) return;
  SetFrontVx(boss, 0.0);
  boss.c_status = kHub;
  boss.c_count = 0;
}

// c keeps the count from before this call's increment: dust rises on counts 0 to 29, the shot
// leaves at 45, and the call that raises the count to 81 goes over to the walk.
void GroundBlast(EnemyStatic& boss, ICtxEnemy& face) {
  const int c = boss.c_count;
  if (c == 0) {
    Cell(boss, 2, 1);
    FacePlayer(boss);
    if (boss.fields.count2 < 0)
      boss.fields.count2 = 0;
    else
      PlayBossVoice(boss, face, 11 + KitRandom(6));
  }
  if (c < 30) face.fireDust(boss, true, 0, 1, boss.self());
  if (c == 45) {
    Shot(boss, face, 302, 32, 79);
    Cell(boss, 0, 0);
  }
  if (++boss.c_count <= 80) return;
  boss.c_status = kWalk;
  boss.c_count = 0;
}

// A fixed timeline of three shots at counts 20, 40 and 100. The boss turns to the player again at
// 40 and 85, so the later shots follow a player who has changed sides.
void CruelBlast(EnemyStatic& boss, ICtxEnemy& face) {
  const int c = boss.c_count;
  switch (c) {
    case 0:
      Cell(boss, 2, 0);
      FacePlayer(boss);
      break;
    case 20: Shot(boss, face, 331, 64, 32); break;
    case 40:
      boss.sprite.anime = 1;
      FacePlayer(boss);
      Shot(boss, face, 305, 64, 32);
      PlayBossSound(boss, "bom_set.wav");
      break;
    case 45: boss.sprite.anime = 2; break;
    case 70: Cell(boss, 0, 0); break;
    case 85:
      Cell(boss, 2, 1);
      FacePlayer(boss);
      break;
    case 100:
      Cell(boss, 0, 0);
      PlayBossVoice(boss, face, 11 + KitRandom(6));
      Shot(boss, face, 303, 32, 79);
      break;
    default: break;
  }
  if (c < 5) face.fireDust(boss, false, 1, 8, boss.self());
  if (c > 64 && c < 85) face.fireDust(boss, true, 1, 2, boss.self());
  if (++boss.c_count <= 125) return;
  boss.c_status = kWalk;
  boss.c_count = 0;
}

void WallLeap(EnemyStatic& boss) {
  Cell(boss, 5, 0);
  boss.c_flyF = true;
  const double wallY = kWallHeight - Scroll::Y();
  const double half = boss.sprite.sizeX / 2.0;
  // The nearer wall is the target: a screen centre of 200 is left of 320 and picks the left one.
  // The boss is turned away from that wall, so that what it throws while clinging goes into the
  // room.
  if (BoxCentreX(boss) + Scroll::XInt() < kHalfScreen) {
    boss.sprite.way = 1;
    AimAtPoint(boss, 20.0, -Scroll::X() + half, wallY);
    // Flight takes c_vx == 0 as having reached the wall. A boss straight below its target would
    // get almost no sideways speed, so at least 1.0 towards the wall is forced, here and in the
    // other branch.
    if (boss.c_vx > -1.0) boss.c_vx = -1.0;
    PlayBossSound(boss, kDashSound);
  } else {
    boss.sprite.way = 0;
    AimAtPoint(boss, 20.0, kScreenWidth - Scroll::X() - half, wallY);
    if (boss.c_vx < 1.0) boss.c_vx = 1.0;
  }
  boss.c_status = kFlight;
  boss.c_count = 0;
}

void Flight(EnemyStatic& boss) {
  // Until the box's top is above screen height 120 the aimed course is kept. After that the height
  // is held and the boss slides sideways until the wall stops it.
  if (boss.sprite.y + Scroll::Y() >= kWallHeight) return;
  boss.c_vy = 0.0;
  if (boss.c_vx != 0.0) return;
  Cell(boss, 6, 0);
  boss.c_status = kCling;
  boss.c_count = 0;
}

void Cling(EnemyStatic& boss, ICtxEnemy& face) {
  if (++boss.c_count <= 19) return;
  PlayBossVoice(boss, face, 18 + KitRandom(2));
  for (int i = 0; i < 3; ++i) Shot(boss, face, Cruel(boss) ? 361 : 360, 48, 48);
  boss.c_status = kClingThrown;
  boss.c_count = 0;
}

// Flight, switched on in WallLeap, is still on here, so the boss hangs on the wall for these 120
// calls before it aims.
void ClingThrown(EnemyStatic& boss) {
  if (++boss.c_count <= 119) return;
  AimAtPlayer(boss, 25.0);
  boss.c_status = kDiveAtPlayer;
  boss.c_count = 0;
  Cell(boss, 6, 1);
  PlayBossSound(boss, kDashSound);
}

void DiveAtPlayer(EnemyStatic& boss, ICtxEnemy& face) {
  // The first call skips the landing test, as c_jump may not yet show that the boss has left the
  // wall. The increment takes place in either case.
  if (boss.c_count++ == 0 || boss.c_jump) return;
  boss.c_vx = 0.0;
  boss.c_count = 0;
  boss.c_flyF = false;
  boss.c_status = kRecover;
  Cell(boss, 6, 2);
  LandingBurst(boss, face);
}

void Recover(EnemyStatic& boss) {
  if (++boss.c_count <= 79) return;
  boss.c_status = kHub;
  boss.c_count = 0;
}

void Won(EnemyStatic& boss, ICtxEnemy& face) {
  const int c = boss.c_count;
  if (c == 0) {
    boss.c_vx = 0.0;
    Cell(boss, 0, 0);
  }
  // Counts 49 to 53 give column 0 and 54 to 59 column 1, a short movement before the final pose at
  // 60.
  if (c > 48 && c < 60) {
    FacePlayer(boss);
    boss.sprite.anime = ((c - 48) / 6) % 2;
  }
  if (c == 60) {
    Cell(boss, 0, 2);
    PlayBossVoice(boss, face, 3 + KitRandom(2));
  }
  ++boss.c_count;
}

void RunStep(EnemyStatic& boss, ICtxEnemy& face) {
  switch (boss.c_status) {
    case kSetUp: SetUpBoss(boss, face); break;
    case kWaitForPlayer: WaitForPlayer(boss); break;
    case kWait: Wait(boss); break;
    case kEntryDash: EntryDash(boss, face); break;
    case kDashBack: DashBack(boss, face); break;
    case kFalling: Falling(boss, face); break;
    case kBounce: Bounce(boss); break;
    case kLanded: Landed(boss); break;
    case kPose: Pose(boss, face); break;
    case kEntryLine: EntryLine(boss, face); break;
    case kDropWait:
    case kDropFall:
    // The braces keep choice local to this case; without them the later labels would jump past its
    // initialisation, which C++ rejects.
    case kDropLanded: {
      const int choice = State().enemy.builtInBoss.entryChoice10300;
      StepBossDrop(boss, face, choice, boss.c_status, choice == 2 ? 0 : 80);
      break;
    }
    case kHub: Hub(boss); break;
    case kWalk: Walk(boss); break;
    case kJump: Jump(boss, face); break;
    case kGroundBlast: GroundBlast(boss, face); break;
    case kCruelBlast: CruelBlast(boss, face); break;
    case kWallLeap: WallLeap(boss); break;
    case kFlight: Flight(boss); break;
    case kCling: Cling(boss, face); break;
    case kClingThrown: ClingThrown(boss); break;
    case kDiveAtPlayer: DiveAtPlayer(boss, face); break;
    case kRecover: Recover(boss); break;
    case kWon: Won(boss, face); break;
    default: break;
  }
}

}  // namespace

// A false from RunBossFrame skips the step for this frame. Death is tested after the step, so a
// boss that dies in it is reported as removed at once.
Result Boss10300(EnemyStatic& boss, ICtxEnemy& face) {
  if (!RunBossFrame(boss, face, 2, State().enemy.builtInBoss.entryChoice10300)) return Result::Served;
  RunStep(boss, face);
  return boss.isDead() ? Result::Removed : Result::Served;
}

}  // namespace YMB::Enemy::Bosses
