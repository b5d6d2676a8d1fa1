// The screw boss's rail blocks: the invisible controller (1110) publishes a
// command in its c_buf_count and a speed in its c_org_v; its two spawners
// (1111) fill and feed their columns with blocks (1121) and their devices
// (1122), which read the command through their spawner.
#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds1000.h"
#include "platform/Kit.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"

namespace YMB::EnemyShotKinds {

namespace {

// Runs two columns of blocks that travel in opposite directions along the sides of the screen. The
// controller goes from the intro into driving, and from there into attack runs of aiming and
// shooting and back. Nothing is pushed to the pieces: while a piece takes orders it climbs two
// parent links each frame, to its spawner and on to the controller, and turns the command found
// there into its own movement. A command stays in force until the controller writes another, and
// one that a piece has no branch for, such as hold or emit, leaves it standing.
enum Command : int { kNone = 0, kHold = 1, kShootOut = 2, kEmit = 4, kDrive = 5, kSlideIn = 6 };

constexpr int kBlockLayer = 56;
constexpr int kLeavingLayer = 27;
constexpr int kAimStep = 1;
constexpr int kShootStep = 2;
constexpr int kDriveStep = 5;
constexpr int kIntroStep = 6;
constexpr int kSwappedStep = 22;
constexpr int kBlocksPerColumn = 5;
constexpr int kLeastBlocksForARun = 9;
// An attack run aims and then shoots for 50 frames each: a step ends in the
// frame its count exceeds them (its first frame counts 1).
constexpr int kAimFrames = 50;
constexpr int kShootFrames = 50;
constexpr double kFastestClimb = -3.0;

// The controller's saved count and its speed-up state live in the first
// trail entries.
int& SavedCount(EnemyShotTask& shot) { return shot.trail[IShotTask::TrailX][0]; }
int& SpeedUpState(EnemyShotTask& shot) { return shot.trail[IShotTask::TrailY][0]; }
constexpr int kSpeedUpReady = 3;
constexpr int kSpeedingUp = 0;
constexpr int kSpedUp = 1;

bool ParentOnTheRun(const ITask& shot) {
  const int status = ParentStatus(shot);
  return status == 18 || status == 19 || status == 20;
}

bool ParentCruel(const ITask& shot) {
  ParentEnemy parent = GetParentEnemy(shot);
  return parent && parent.fields->cruel;
}

int ScreenLeft() { return -Scroll::XInt(); }
int ScreenTop() { return -Scroll::Y(); }

// ---- the controller ---------------------------------------------------------

void DriveFrame(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  int& command = shot.c_buf_count;
  const int c = shot.c_count;
  // Set once when the intro ends, so the battle's first drive frame emits without rolling for a
  // run or starting the speed-up.
  if (shot.c_kind == 1) {
    shot.c_kind = 0;
    command = kEmit;
    return;
  }
  // Decisions fall only on counts 1, 21, 41 and so on. Driving on the frames between also ends an
  // emit after a single frame; a longer one would make the spawners fire a new pair in each frame
  // it lasted.
  if (c % 20 != 1) {
    command = kDrive;
    return;
  }
  if (ParentOnTheRun(shot)) {
    if (c % 40 == 1) command = kEmit;
    return;
  }
  const bool cruel = ParentCruel(shot);
  if (cruel) {
    if (SpeedUpState(shot) == kSpeedUpReady) {
      // The last command may still be hold or shoot-out from a run, and the speed change in
      // Controller advances only under kDrive.
      command = kDrive;
      SpeedUpState(shot) = kSpeedingUp;
    }
    // No emits and no runs until the speed has fully turned round; the higher chance below
    // therefore applies only after that.
    if (SpeedUpState(shot) == kSpeedingUp) return;
  }
  const int chance = cruel ? 30 : 15;
  ICtx& ctx = face;
  if (ctx.countTasksByLayer(kBlockLayer) >= kLeastBlocksForARun && KitRandom(99) < chance) {
    // Keeps the beat the run interrupts. Started at count 41 it saves 0, so driving resumes at
    // count 1 and the skipped emit comes due again; started at 21 it saves 20 and resumes at 21.
    // Either way the beat may roll for another run.
    SavedCount(shot) = c % 40 == 1 ? 0 : 20;
    BeginStep(shot, kAimStep);
    return;
  }
  if (c % 40 == 1) command = kEmit;
}

int Controller(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  int& command = shot.c_buf_count;
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, false, {0, 32, 0, 32}, 0, EnemyShot::Picture("s1110.bmp"), false, true, 0.0, 0.0, 32, 32);
      command = kNone;
      shot.sprite.notDraw = 1;
      shot.c_NotDeleteF = true;
      shot.fireShotFront(face, 0, 1111, 0);
      shot.fireShotBack(face, 1111, 0);
      SavedCount(shot) = 0;
      SpeedUpState(shot) = kSpeedUpReady;
      shot.c_org_v = 3.0;
      BeginStep(shot, kIntroStep);
      break;
    case kIntroStep:
      if (CurrentBossPhase() >= BossPhase::Battle) {
        BeginStep(shot, kDriveStep);
        shot.c_kind = 1;
      } else if (ParentEnemy parent = GetParentEnemy(shot)) {
        // The slide is ordered once and stays ordered until the battle; only its sound stops, 48
        // frames later. At speed 2 that is time for 96 pixels, the extra distance at which Spawner
        // places the first blocks.
        if (parent.task->c_count == 80) {
          command = kSlideIn;
          PlayEffectSound("neji.wav");
        } else if (parent.task->c_count == 128) {
          KitStopSound(*EnemyShot::Sound("neji.wav"));
        }
      }
      break;
    case kAimStep:
      command = kHold;
      if (ParentOnTheRun(shot)) {
        BeginStep(shot, kDriveStep);
        shot.c_count = SavedCount(shot);
      } else if (shot.c_count > kAimFrames) {
        ICtx& ctx = face;
        // The same band test the blocks use when told to shoot, so the sound is heard only if some
        // block stands where it can go.
        auto inBand = [](ITask& task) {
          const auto* block = dynamic_cast<const ITaskDrawable*>(&task);
          return block != nullptr && EnemyShotTask::isInVerticalBand(*block);
        };
        if (ctx.findTaskByLayer(kBlockLayer, inBand, &shot) != nullptr)
          PlayEffectSound("fire_arrow.wav");
        BeginStep(shot, kShootStep);
      }
      break;
    case kShootStep:
      command = kShootOut;
      if (shot.c_count > kShootFrames) {
        BeginStep(shot, kDriveStep);
        shot.c_count = SavedCount(shot);
      }
      break;
    case kDriveStep: DriveFrame(shot, face); break;
    default: break;
  }
  // Once cruel, the blocks slow, stop and climb ever faster.
  if (SpeedUpState(shot) == kSpeedingUp && ParentCruel(shot) && command == kDrive) {
    shot.c_org_v -= 0.05;
    // At 0.05 a frame the speed falls from 3 to 0 in about 60 frames and to -3 in about 60 more.
    // The restarted step then begins a fresh 40-frame beat.
    if (shot.c_org_v < kFastestClimb) {
      shot.c_org_v = kFastestClimb;
      SpeedUpState(shot) = kSpedUp;
      BeginStep(shot, kDriveStep);
    }
  }
  return kActed;
}

// ---- the spawners -----------------------------------------------------------

EnemyShotTask* ControllerOf(const ITask& spawner) { return GetParentShot(spawner); }

// Both pieces get the same place, facing and parent. The spawner must be the parent, as OrdersOf
// climbs through it to the controller.
void FireBlockPair(EnemyShotStatic& spawner, ICtxEnemyShot& face, Point at) {
  for (int kind : {1121, 1122})
    EnemyShot::Fire(face, spawner.self(), kind, at.x, at.y, spawner.sprite.way, Const::PRIORITY_LOW);
}

int Spawner(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int way = shot.sprite.way;
  EnemyShotTask* controller = ControllerOf(shot);
  if (shot.c_status == 0) {
    shot.setUp(face, false, {0, 32, 0, 32}, 0, nullptr, false, true, 0.0, 0.0, 32, 32);
    shot.sprite.notDraw = 1;
    shot.c_NotDeleteF = true;
    // Way 0 feeds the right column from above the screen, way 1 the left column from below it.
    if (way == 0) {
      shot.setPosition(ScreenLeft() + 608, ScreenTop() - 96 - shot.sprite.sizeY);
    } else {
      shot.setPosition(ScreenLeft() - shot.sprite.sizeX + 32, ScreenTop() + 520);
    }
    // Counting from 1 leaves the spawner's own place free for the first emit. Way 0 puts blocks
    // 120 to 600 pixels below it, way 1 as far above, each 96 pixels further out sideways than an
    // emitted one.
    for (int i = 1; i <= kBlocksPerColumn; ++i) {
      FireBlockPair(shot, face,
                    {shot.sprite.x + 112 + (shot.sprite.sizeX - 224) * way, shot.sprite.y + 16 - (240 * way - 120) * i});
    }
    BeginStep(shot, 1);
    return kActed;
  }
  // A cruel parent makes the columns reverse, so new blocks have to enter from the opposite end.
  // The new status lets this move happen once while emitting goes on.
  if (shot.c_status == 1 && controller != nullptr && ParentCruel(*controller)) {
    BeginStep(shot, kSwappedStep);
    shot.setPosition(shot.sprite.x, way == 0 ? ScreenTop() + 520 : ScreenTop() - 96 - shot.sprite.sizeY);
  }
  if ((shot.c_status == 1 || shot.c_status == kSwappedStep) && controller != nullptr &&
      controller->c_buf_count == kEmit) {
    FireBlockPair(shot, face, {shot.sprite.x + 16 + (shot.sprite.sizeX - 32) * way, shot.sprite.y + 16});
  }
  return kActed;
}

// ---- blocks and devices -------------------------------------------------------

struct Orders {
  // The defaults are the answer for a piece whose spawner is dead or missing.
  bool spawnerGone = true;
  int command = kNone;
  double speed = 0.0;
};

// A live spawner without a controller yields kNone at speed 0, so the piece waits in place; only a
// lost spawner makes it leave the column's control.
Orders OrdersOf(const ITask& piece) {
  Orders orders;
  EnemyShotTask* spawner = GetParentShot(piece);
  if (spawner == nullptr) return orders;
  orders.spawnerGone = false;
  if (EnemyShotTask* controller = ControllerOf(*spawner)) {
    orders.command = controller->c_buf_count;
    orders.speed = controller->c_org_v;
  }
  return orders;
}

// The whole box has to lie strictly inside the band: a block 32 pixels high passes from screen y
// 161 to 415.
bool InBand(const EnemyShotStatic& shot) {
  const int sy = Scroll::Y();
  return shot.sprite.y + sy > 160 && shot.sprite.y + shot.sprite.sizeY + sy < 448;
}

// Way 0 moves by v and way 1 by -v: speed 3 drives the right column down and the left one up, and
// a negative speed swaps them.
double DriveSpeed(const EnemyShotStatic& shot, double v) { return (1 - shot.sprite.way) * v - shot.sprite.way * v; }

// Slides in from the side until `inset` pixels of the box stand off the screen.
// The edge test reads the real scroll x; the resting place is in whole pixels.
void SlideIn(EnemyShotStatic& shot, int inset) {
  const double edge = Scroll::X();
  const int sx = Scroll::XInt();
  if (shot.sprite.way == 0) {
    if (shot.sprite.x + shot.sprite.sizeX - inset + edge > Const::SCREEN_X) {
      shot.setFrontVx(2.0);
    } else {
      shot.c_vx = 0.0;
      shot.setPosition(Const::SCREEN_X + inset - shot.sprite.sizeX - sx, shot.c_move_y);
    }
  } else if (shot.sprite.x + edge < -inset) {
    shot.setFrontVx(2.0);
  } else {
    shot.c_vx = 0.0;
    shot.setPosition(-inset - sx, shot.c_move_y);
  }
}

// The limits lie just outside the feeding points at screen y -112 and 536, so a piece is not ended
// in the frame it appears.
bool OutOfTheColumn(const EnemyShotStatic& shot) {
  const int sy = Scroll::Y();
  return shot.sprite.y + shot.sprite.sizeY + sy < -128 || shot.sprite.y + sy >= 544;
}

void SetUpPiece(EnemyShotStatic& shot) {
  shot.c_ScrollDrawF = true;
  if (CurrentBossPhase() >= BossPhase::Battle) shot.c_NotDeleteF = true;
}

int Block(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.sprite.shiftX = -8;
    shot.setUp(face, true, {0, 72, 8, 24}, 3, EnemyShot::Picture("s1110.bmp"), false, true, 0.0, 0.0, 96, 32);
    SetUpPiece(shot);
    shot.c_layer = kBlockLayer;
    BeginStep(shot, 1);
  } else if (shot.c_status == 1) {
    // Cleared each frame, so that a block moves vertically only in frames whose command is kDrive.
    shot.c_vy = 0.0;
    const Orders orders = OrdersOf(shot);
    if (orders.spawnerGone) {
      BeginStep(shot, 2);
      shot.c_layer = kLeavingLayer;
    } else if (orders.command == kShootOut) {
      if (InBand(shot)) {
        // Status 2 has no branch here: from now on the block takes no more orders and keeps the
        // speed it was given.
        BeginStep(shot, 2);
        shot.setFrontVx(10.0);
        shot.c_NotDeleteF = false;
      }
    } else if (orders.command == kDrive) {
      shot.c_vy = DriveSpeed(shot, orders.speed);
    } else if (orders.command == kSlideIn) {
      SlideIn(shot, 32);
    }
  }
  if (OutOfTheColumn(shot)) return shot.end(face);
  return kActed;
}

int Device(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {}, 0, EnemyShot::Picture("s1110_device.bmp"), false, true, 0.0, 0.0, 64, 64);
    shot.sprite.shiftX = 8;
    shot.c_layer = Const::LAYER_OVER;
    SetUpPiece(shot);
    BeginStep(shot, 1);
  } else if (shot.c_status == 1) {
    // Steps the picture back to cell 0, one cell every four frames, after a shoot-out raised it to
    // 1 and then 2.
    if (shot.c_count % 4 == 1 && shot.sprite.graphic > 0) --shot.sprite.graphic;
    shot.c_vy = 0.0;
    const Orders orders = OrdersOf(shot);
    if (orders.spawnerGone) {
      BeginStep(shot, 9);
      shot.c_layer = kLeavingLayer;
    } else if (orders.command == kShootOut) {
      // The device stays while its block shoots out.
      if (InBand(shot)) {
        BeginStep(shot, 2);
        shot.sprite.graphic = 1;
      }
    } else if (orders.command == kDrive) {
      shot.c_vy = DriveSpeed(shot, orders.speed);
    } else if (orders.command == kSlideIn) {
      SlideIn(shot, 16);
    }
  } else if (shot.c_status == 2) {
    if (shot.c_count == 4) shot.sprite.graphic = 2;
    const Orders orders = OrdersOf(shot);
    if (orders.command == kDrive) {
      BeginStep(shot, 1);
      // Takes the speed in the same frame; otherwise the device would lag one frame behind the
      // pieces that never left status 1.
      shot.c_vy = DriveSpeed(shot, orders.speed);
    }
  }
  if (OutOfTheColumn(shot)) return shot.end(face);
  return kActed;
}

}  // namespace

int BehaveRailKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_num) {
    case 1110: return Controller(shot, face);
    case 1111: return Spawner(shot, face);
    case 1121: return Block(shot, face);
    case 1122: return Device(shot, face);
    default: return kNotListed;
  }
}

}  // namespace YMB::EnemyShotKinds
