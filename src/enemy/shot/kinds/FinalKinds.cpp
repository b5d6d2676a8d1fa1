// The final battle's shots: the strike between two markers (2100), bouncing
// orbs (2110 to 2112), spiral rings (2150 to 2158), the deadly orb (2159),
// sweeping lasers (2160 to 2164) and fixed emitters (2180 to 2189) with
// their beam bodies (2165), the sword run (2170 to 2173) and converging
// rings (2190 to 2199).
#include <cmath>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds1000.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/map/MapMath.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr double kPi = std::numbers::pi;

// Entry `index` of a task's child list; null past its end or when gone.
ITask* ChildAt(ITask& task, std::size_t index) {
  // The pointer is only borrowed, as the lock is let go at once. Callers fetch it again on each
  // call and do not store it.
  auto& children = task.children();
  if (index >= children.size()) return nullptr;
  ITask* child = children[index].lock().get();
  return child == nullptr || child->isDead() ? nullptr : child;
}

struct Point {
  int x, y;
};
Point BoxCentre(const ITaskDrawable& task) {
  return {task.sprite.x + task.sprite.sizeX / 2, task.sprite.y + task.sprite.sizeY / 2};
}

void TurnSlowly(EnemyShotStatic& shot) {
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, shot.sprite.way == 0 ? 0.02 : -0.02);
}

// Half the time at half strength, by the blink step.
float HalfBlinkAlpha(int count) {
  const int b = BlinkStep();
  return count % (2 * b) < b ? 0.5f : 1.0f;
}

// ---- the strike ---------------------------------------------------------------

int Strike(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status != 0) {
    // The animation runs at half speed over two rows of eight pictures: count 18 gives h = 9,
    // which is row 1, picture 1. At h = 16, count 32, the strike is over.
    const int h = shot.c_count / 2;
    shot.sprite.graphic = h / 8;
    shot.sprite.anime = h % 8;
    // The strike only harms from count 6 up to count 26. Each h lasts two counts, so the value is
    // simply set twice.
    if (h == 3) shot.c_attack = 4;
    if (h == 13) shot.c_attack = 0;
    if (h >= 16) return shot.end(face);
    return kActed;
  }
  ParentEnemy parent = GetParentEnemy(shot);
  auto* upper = parent ? dynamic_cast<ITaskDrawable*>(ChildAt(*parent.task, 0)) : nullptr;
  auto* lower = parent ? dynamic_cast<ITaskDrawable*>(ChildAt(*parent.task, 1)) : nullptr;
  // The strike runs between the two markers: without them there is none.
  if (upper == nullptr || lower == nullptr) return shot.end(face);
  // A boss with one point of life left gets the other set of numbers: a smaller gap, narrower
  // draws for the width and a smaller spread.
  const bool weak = parent.task->c_life == 1;
  const int r = weak ? KitRandom(11) : KitRandom(15);
  const int gap = weak ? 12 : 20;
  const int width = 4 * r + 4;
  shot.setPosition(shot.sprite.x, upper->sprite.y + gap);
  shot.setUp(face, false, {}, 0, EnemyShot::Picture("s2100.bmp"), false, true, 0.0, 0.0, width, 0);
  ApplyLook(shot, {1.0f, 1, 2, false, true});
  Stretch(shot, 32, 128);
  // The hit box covers the middle three fifths of the width. A draw of 5 gives width 24 and a box
  // from 4 to 19. It has to be set after setUp, which was handed an empty box.
  shot.c_hit_l = Numbers::Trunc(0.2 * width);
  shot.c_hit_r = Numbers::Trunc(0.8 * width);
  const int height = BoxCentre(*lower).y - BoxCentre(*upper).y;
  int d = 0;
  if (weak) {
    shot.setPosition(shot.sprite.x + KitRandom(59) - 46, shot.sprite.y);
    d = KitRandom(11) - 6;
  } else {
    shot.setPosition(shot.sprite.x + KitRandom(75) - 54, shot.sprite.y);
    d = KitRandom(19) - 10;
  }
  shot.setPosition(shot.sprite.x, shot.sprite.y + d);
  // The top moves by d but the length changes by only three quarters of it, so the lower end moves
  // by a quarter. With height 200 and d = 8 the strike starts 8 lower, is 194 long and ends 2
  // lower.
  shot.sprite.sizeY = Numbers::Trunc(height - 0.75 * d);
  shot.c_hit_u = 0;
  // The box reaches down the full length, so this must follow the line that sets sizeY.
  shot.c_hit_d = shot.sprite.sizeY;
  BeginStep(shot, 1);
  return kActed;
}

// ---- bouncing orbs ----------------------------------------------------------------

constexpr int kLandingLine = 400;

// Kind 2110 waves for ever between steps 1 and 2. The other two kinds are thrown up, fall in step
// 1, land, and run along the ground from step 2 on.
int BouncingOrb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  const bool waving = kind == 2110;
  const int c = shot.c_count;
  switch (shot.c_status) {
    case 0: {
      const double gap = shot.sprite.x - State().player.record.x;
      // The speed grows with the distance to a player on the left: a gap of 300 gives 6 for the
      // waving orb and 5 for the others. A player on the right makes the gap negative, and the
      // floor of 3 or 0 applies.
      const double speed = waving ? std::max(3.0, gap / 50.0) : std::max(0.0, gap / 60.0);
      shot.setUp(face, true, {40, 88, 40, 88}, 4, EnemyShot::Picture("s2110.bmp"), false, true, speed,
                 waving ? 10.0 : -15.0, 128, 128);
      ApplyLook(shot, {1.0f, 1, 1, false, true});
      const int trail = Numbers::Trunc(speed);
      if (waving) {
        Particles(face, shot, 43, shot.centerX() + 16, shot.hitCenterY() - 16, 1, -19201015 - 5 * trail);
      } else {
        Particles(face, shot, 43, shot.centerX() + 16, shot.hitCenterY() + 16, 1, -19201125 - 5 * trail);
      }
      BeginStep(shot, 1);
      break;
    }
    case 1:
      if (waving) {
        // The speed down swings between 10 and -10 in steps of 0.3, about 67 calls each way, and
        // this draws the wave.
        shot.c_vy -= 0.3;
        if (shot.c_vy <= -10.0) BeginStep(shot, 2);
      } else {
        shot.c_vy += 0.65;
        const int sy = Scroll::Y();
        // The test looks at where the coming move would put the lower edge, in screen coordinates.
        // The orb is then set exactly on the line instead of sinking past it.
        if (shot.sprite.y + shot.c_hit_d + shot.c_vy + sy >= kLandingLine) {
          shot.setPosition(shot.c_move_x, kLandingLine - shot.c_hit_d - sy);
          shot.c_vx = 0.0;
          shot.c_vy = 0.0;
          BeginStep(shot, 2);
        }
      }
      break;
    case 2:
      if (waving) {
        shot.c_vy += 0.3;
        if (shot.c_vy >= 10.0) BeginStep(shot, 1);
      } else {
        // The last digit gives the direction: 2111 runs with way 0 and 2112 with way 1. The way is
        // set before the speed is given.
        shot.sprite.way = kind % 10 - 1;
        shot.setFrontVx(8.0);
        // Step 5 has no case of its own, so from here the orb just keeps its speed, while the
        // particles and the blink below go on.
        BeginStep(shot, 5);
      }
      break;
    default: break;
  }
  if (shot.c_status != 0 && c % (waving ? 6 : 4) == 1)
    Particles(face, shot, 45, shot.sprite.x, shot.sprite.y, 1, 0);
  const int b = BlinkStep();
  // The period is odd: with a blink step of 2 the orb is full for counts 0 to 2 and half for 3 and
  // 4.
  shot.sprite.alpha = shot.c_count % (2 * b + 1) < b + 1 ? 1.0f : 0.5f;
  shot.sprite.anime = (shot.c_count / 4) % 2;
  return kActed;
}

// ---- spiral rings and the deadly orb ----------------------------------------------

void PlaceOnCircle(EnemyShotStatic& shot, int centreX, int centreY) {
  // Both offsets are cut toward zero, so the shot sits on whole pixels and no error builds up:
  // each call works from the fixed centre again.
  const double angle = shot.sprite.angle;
  shot.setPosition(centreX + Numbers::Trunc(std::cos(angle) * shot.c_radius),
                   centreY + Numbers::Trunc(std::sin(angle) * shot.c_radius));
}

// All rings start on one spot and move out by 6 per call while turning by 0.02, so that each draws
// a spiral arm. The last digit of the kind picks the first direction in eighths of a turn: 2153
// starts at 135 degrees, and 2158 shares the direction of 2150.
int SpiralRing(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {16, 48, 16, 48}, 4, EnemyShot::Picture("s2150.bmp"), false, true, 0.0, 0.0, 64, 64);
    ApplyLook(shot, {1.0f, 4, 1, true, true});
    // The ring stays hidden during the set-up call, since it still sits at the centre. The next
    // call shows it and then places it on the circle.
    shot.sprite.notDraw = 1;
    // The starting corner is kept as the centre of the spiral, because setPosition overwrites the
    // sprite's own place on each later call.
    shot.sprite.orgX = shot.sprite.x;
    shot.sprite.orgY = shot.sprite.y;
    shot.sprite.angle = static_cast<float>(shot.c_num % 10 * kPi / 4);
    shot.c_radius = 0.0f;
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  shot.sprite.notDraw = 0;
  shot.sprite.anime = (c / 4) % 2;
  ParentEnemy parent = GetParentEnemy(shot);
  // With the cruel flag the ring changes its blend mode every two counts and keeps full alpha.
  // Otherwise, or without a parent, it blinks by alpha.
  if (parent && parent.fields->cruel) {
    shot.sprite.blend = c % 4 < 2 ? 2 : 1;
  } else {
    shot.sprite.alpha = HalfBlinkAlpha(c);
  }
  TurnSlowly(shot);
  shot.c_radius += 6.0f;
  PlaceOnCircle(shot, shot.sprite.orgX, shot.sprite.orgY);
  if (c > 400) return shot.end(face);
  return kActed;
}

void FadeAndFall(EnemyShotStatic& shot) {
  shot.sprite.alpha -= 0.05f;
  // Starting from rest, the fall gains 0.23 per call and reaches its limit of 10 after about 44
  // calls.
  shot.c_vy = std::min(10.0, shot.c_vy + 0.23);
}

int DeadlyOrb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, true, {16, 48, 16, 48}, 0, EnemyShot::Picture("s2150.bmp"), false, true, 0.0, 0.0, 64, 64);
      ApplyLook(shot, {1.0f, 4, 1, true, true});
      // The aim is taken once, so the orb flies straight on and a player who moves away is not
      // followed.
      shot.aimAtPlayer(20.0);
      BeginStep(shot, 1);
      break;
    case 1: {
      shot.sprite.alpha = HalfBlinkAlpha(shot.c_count);
      TurnSlowly(shot);
      if (TouchesPlayer(shot)) {
        // Its touch leaves the player one point of life, and it is spent.
        PlayerRecord& player = State().player.record;
        // The life is set, not lowered, so the result is the same however much the player had. The
        // orb does this itself and ends at once, so it cannot act twice.
        player.life = 1;
        player.lowLifeVoiceF = true;
        State().sound.voiceBlocked = 0;
        player.hazardImmuneF = true;
        State().stage.flashRequest = true;
        return shot.end(face);
      }
      // The battle's phase is only read in step 1. Once it has sent the orb to step 9 or 13, the
      // orb no longer tests for touching the player.
      const BossPhase phase = CurrentBossPhase();
      if (phase == BossPhase::FinalLightsOut) {
        shot.sprite.bright = 1;
        shot.sprite.red = 0.0f;
        shot.sprite.green = 0.0f;
        shot.c_vx = 0.0;
        shot.c_vy = 0.0;
        BeginStep(shot, 9);
      } else if (phase == BossPhase::SequenceShot) {
        BeginStep(shot, 13);
        Particles(face, shot, 1002, shot.centerX(), shot.hitCenterY(), 1, 0);
        PlaySound(shot, "slash_hit.wav");
        State().stage.flashRequest = true;
      }
      break;
    }
    case 9:
      // The darkened orb hangs still for 100 counts before it fades and drops.
      if (shot.c_count >= 100) FadeAndFall(shot);
      break;
    case 13:
      if (shot.c_count == 2) State().stage.flashRequest = true;
      // The orb is hidden for two of every four counts while it falls.
      shot.sprite.notDraw = shot.c_count % 4 < 2;
      FadeAndFall(shot);
      break;
    default: break;
  }
  return kActed;
}

// ---- lasers ----------------------------------------------------------------------

constexpr double kBeamSpeed = 32.0;
constexpr int kThinBeam = 47;
constexpr int kFullBeam = 48;

// This prepares an emitter: no picture, no size and an empty hit box. Its c_vx and c_vy do not
// serve its own travel but hold the direction that each BeamBody copies.
void Invisible(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  shot.sprite.way = 1;
  shot.setUp(face, false, {}, 0, nullptr, false, true, 0.0, 0.0, 0, 0);
  shot.c_NotDeleteF = true;
  shot.sprite.notDraw = 1;
  shot.c_NotMoveF = true;
}

// Anyone who changes the angle by hand must call this afterwards, because the speeds do not follow
// the angle by themselves.
void AlongAngle(EnemyShotStatic& shot, double speed) {
  shot.c_vx = speed * std::cos(shot.sprite.angle);
  shot.c_vy = speed * std::sin(shot.sprite.angle);
}

// The last digit counts quarter turns away from the player: 2160 aims straight, 2161 at 90
// degrees, 2162 directly away and 2163 at 270. For 2164 the four quarters make a full turn, so it
// aims straight again.
void AimTurned(EnemyShotStatic& shot) {
  shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, kBeamSpeed, shot.sprite.orgX, shot.sprite.orgY);
  const int turn = shot.c_num % 10;
  if (turn == 0) return;
  shot.sprite.angle = static_cast<float>(shot.sprite.angle + turn * kPi / 2);
  AlongAngle(shot, kBeamSpeed);
}

int SweepingLaser(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    if (shot.c_num == 2164) {
      ParentEnemy parent = GetParentEnemy(shot);
      if (!parent) return shot.end(face);
      // The step stays 0 while the parent's count is below 15, so this kind tries again on each
      // call and starts later than the others.
      if (parent.task->c_count < 15) return kActed;
    }
    Invisible(shot, face);
    // The target is noted once. The laser sweeps past the place where the player stood at set-up,
    // not where the player is now.
    shot.sprite.orgX = PlayerX() + PlayerFrameWidth() / 2;
    shot.sprite.orgY = PlayerHitCentreY();
    shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, kBeamSpeed, shot.sprite.orgX, shot.sprite.orgY);
    // The side is read from the straight aim, before AimTurned changes the speeds. All the lasers
    // of a group with the same aim therefore turn the same way.
    shot.c_kind = shot.c_vx > 0.0 ? 1 : 0;
    AimTurned(shot);
    // The emitter moves two steps of 32 along its direction. That changes the line to the target,
    // so the aim is worked out again from the new place.
    shot.setPosition(Numbers::Trunc(shot.sprite.x + 2 * shot.c_vx), Numbers::Trunc(shot.sprite.y + 2 * shot.c_vy));
    AimTurned(shot);
    Particles(face, shot, 50, shot.sprite.x, shot.sprite.y, 1, 0);
    Particles(face, shot, 49, shot.sprite.x, shot.sprite.y, 1, 0);
    BeginStep(shot, 1);
    shot.c_buf_count = 0;
    return kActed;
  }
  const int c = shot.c_count;
  // For the first 20 counts only the thin warning beam shows, and no body that could hurt is
  // fired.
  if (c < 20) {
    if (c % 4 == 1) Particles(face, shot, kThinBeam, shot.sprite.x, shot.sprite.y, 1, 0);
    return kActed;
  }
  if (c % 4 == 0) Particles(face, shot, kFullBeam, shot.sprite.x, shot.sprite.y, 1, 0);
  if (c < 50) {
    // Each call turns the beam by half a degree. Counts 20 to 49 make 30 turns, so the sweep
    // covers 15 degrees and then holds its last direction until count 61.
    shot.sprite.angle = static_cast<float>(shot.sprite.angle + (shot.c_kind == 1 ? kPi / 360 : -kPi / 360));
    AlongAngle(shot, kBeamSpeed);
    ++shot.c_buf_count;
  }
  shot.fireShotFront(face, 0, 2165, 0);
  if (c > 60) return shot.end(face);
  return kActed;
}

struct EmitterRow {
  Point from, to;
};
// One row per kind from 2180 on, in screen points. The second point only gives the direction: the
// beam does not stop there. A new row needs the range in BehaveFinalKinds widened as well.
constexpr EmitterRow kEmitters[] = {
    {{0, 0}, {400, 480}},   {{640, 0}, {240, 480}},   {{200, 0}, {400, 480}}, {{440, 0}, {240, 480}},
    {{0, 100}, {640, 200}}, {{640, 100}, {0, 200}},   {{50, 0}, {100, 480}},  {{590, 0}, {540, 480}},
    {{0, 380}, {640, 460}}, {{640, 100}, {0, 20}},
};

int FixedEmitter(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    const EmitterRow& row = kEmitters[shot.c_num - 2180];
    // The table is in screen points while shots live in the world, so the scroll is taken off both
    // ends. The line is then fixed in the world.
    const int sx = Scroll::XInt();
    const int sy = Scroll::Y();
    Invisible(shot, face);
    shot.setPosition(row.from.x - sx, row.from.y - sy);
    shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, kBeamSpeed, row.to.x - sx, row.to.y - sy);
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  // The warning lasts 40 counts here, and bodies follow from count 40 to 111.
  if (c < 40) {
    if (c % 4 == 1) Particles(face, shot, kThinBeam, shot.sprite.x, shot.sprite.y, 1, 0);
    return kActed;
  }
  if (c % 4 == 0) Particles(face, shot, kFullBeam, shot.sprite.x, shot.sprite.y, 1, 0);
  if (c < 100) AlongAngle(shot, kBeamSpeed);
  shot.fireShotFront(face, 0, 2165, 0);
  if (c > 110) return shot.end(face);
  return kActed;
}

// A beam is a row of these unseen boxes. Each is 32 wide and flies 32 per call, so bodies fired on
// successive calls lie close behind one another.
int BeamBody(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    const EnemyShotTask* emitter = GetParentShot(shot);
    if (emitter == nullptr) return shot.end(face);
    shot.sprite.way = 1;
    // The emitter's speed is copied once. When a laser turns afterwards, bodies already in flight
    // keep their old direction and only new ones take the new one.
    shot.setUp(face, true, {0, 32, 0, 32}, 4, nullptr, false, true, emitter->c_vx, emitter->c_vy, 32, 32);
    shot.sprite.notDraw = 1;
    shot.c_StrongF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  if (shot.c_count % 2 == 0 && KitRandom(99) < 10) {
    const int x = shot.centerX() + KitRandom(64) - 32;
    Particles(face, shot, 71, x, shot.hitCenterY() + KitRandom(64) - 32, 1, 0);
  }
  return kActed;
}

// ---- the sword run -----------------------------------------------------------------

constexpr int kMarkers = 4;
// The controller's child list has a fixed order: entries 0 to 3 are the boss's markers and entry 4
// is the sword.
constexpr std::size_t kSwordEntry = 4;
constexpr int kArrivalBase = 10;
constexpr int kSwordCountEntry = 13;
constexpr int kHeldMarkerStatus = 22;
constexpr int kReleasedMarkerStatus = 9;
constexpr double kSwordSpeed = 18.0;

// The controller uses its trail as plain storage. Entries 0 to 2 hold the marker points and 3 the
// player's place, while the arrival counters take 10 to 13 of the same X row, so the two ranges
// must not meet.
int& PointX(EnemyShotTask& controller, int i) { return controller.trail[IShotTask::TrailX][static_cast<std::size_t>(i)]; }
int& PointY(EnemyShotTask& controller, int i) { return controller.trail[IShotTask::TrailY][static_cast<std::size_t>(i)]; }
int& Arrivals(EnemyShotTask& controller, int i) {
  return controller.trail[IShotTask::TrailX][static_cast<std::size_t>(kArrivalBase + i)];
}

int SwordController(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    ParentEnemy parent = GetParentEnemy(shot);
    if (!parent) return shot.end(face);
    // All three markers are checked before anything is created, so a missing one ends the run
    // without leaving a sword behind.
    for (int i = 0; i < 3; ++i) {
      auto* marker = dynamic_cast<ITaskDrawable*>(ChildAt(*parent.task, static_cast<std::size_t>(i)));
      // The run goes through the boss's markers: without them there is none.
      if (marker == nullptr) return shot.end(face);
      const Point centre = BoxCentre(*marker);
      PointX(shot, i) = centre.x;
      PointY(shot, i) = centre.y;
    }
    shot.sprite.way = 1;
    shot.setUp(face, true, {}, 0, nullptr, false, true, 0.0, 0.0, 1, 1);
    shot.sprite.notDraw = 1;
    shot.c_StrongF = true;
    shot.c_NotDeleteF = true;
    // The list is emptied first, since the code below and in later steps finds the markers and the
    // sword by their position in it.
    shot.children().clear();
    for (int i = 0; i < kMarkers; ++i) {
      Arrivals(shot, i) = 0;
      const auto& entries = parent.task->children();
      // A marker the boss does not have still gets an empty entry, which keeps the sword at entry
      // 4.
      shot.children().push_back(static_cast<std::size_t>(i) < entries.size() ? entries[static_cast<std::size_t>(i)]
                                                                               : std::weak_ptr<ITask>());
    }
    shot.c_buf_count = 0;
    shot.c_NotMoveF = true;
    // This aim only supplies the angle: the controller itself stays put, and the sword is created
    // 9 units along that line.
    shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, 9.0, PointX(shot, 0), PointY(shot, 0));
    const int x = shot.sprite.x + Numbers::Trunc(9.0 * std::cos(shot.sprite.angle));
    const int y = shot.sprite.y + Numbers::Trunc(9.0 * std::sin(shot.sprite.angle));
    ITask* sword = EnemyShot::Fire(face, shot.self(), 2171, x, y, 1, Const::PRIORITY_NONE);
    // If no sword could be made, an empty entry is stored. The last step then finds no sword and
    // ends the run.
    shot.children().push_back(sword != nullptr ? sword->self() : std::weak_ptr<ITask>());
    BeginStep(shot, 1);
    return kActed;
  }
  if (shot.c_status == 1) {
    int released = 0;
    for (int i = 0; i < kMarkers; ++i) {
      auto& entry = shot.children()[static_cast<std::size_t>(i)];
      ITask* marker = entry.lock().get();
      // An entry that points to the controller itself means this marker was already released. The
      // list holds weak pointers, so this does not keep the controller alive.
      if (marker == &shot) {
        ++released;
        continue;
      }
      // Markers 0 to 2 wait for the sword to reach their points. The fourth is counted when the
      // sword is set up, so it only waits for its held status.
      if (Arrivals(shot, i) < 1) continue;
      // A marker already gone counts as released: the run must still end.
      if (marker == nullptr || marker->isDead() || marker->c_status == kHeldMarkerStatus) {
        // A marker that has been reached but is not in the held status yet is left alone and
        // looked at again on the next call.
        if (marker != nullptr && !marker->isDead()) marker->c_status = kReleasedMarkerStatus;
        entry = shot.self();
        ++released;
      }
    }
    if (released == kMarkers) BeginStep(shot, 9);
    return kActed;
  }
  // The run is over once the sword has left.
  if (ChildAt(shot, kSwordEntry) == nullptr) return shot.end(face);
  return kActed;
}

// Step 1 chooses the next point and step 2 flies to it. After the three marker points, step 1 aims
// at the player's place and step 7 lets the sword fly straight on.
int Sword(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  auto* controller = GetParentShot(shot);
  if (shot.c_status == 0) {
    if (controller == nullptr) return shot.end(face);
    shot.sprite.way = 1;
    shot.setUp(face, true, {24, 40, 24, 40}, 6, EnemyShot::Picture("s2170.bmp"), false, true, 0.0, 0.0, 64, 64);
    ApplyLook(shot, {1.0f, 1, 2, false, false});
    shot.c_StrongF = true;
    shot.c_NotDeleteF = true;
    shot.c_buf_count = 0;
    // The index 13 - 10 = 3 is the fourth counter, which belongs to no point on the sword's route.
    // Raising it here is what lets the controller release the fourth marker.
    ++Arrivals(*controller, kSwordCountEntry - kArrivalBase);
    shot.c_kind = 0;
    BeginStep(shot, 1);
    return kActed;
  }
  // The sword steers by its controller's points.
  if (controller == nullptr) return shot.end(face);
  // One fading image is left behind on every call after the set-up, and together they make the
  // sword's tail.
  EnemyShot::Fire(face, shot.self(), 2173, shot.sprite.x, shot.sprite.y, 0, Const::PRIORITY_NONE);
  int& index = shot.c_buf_count;
  if (shot.c_status == 1) {
    if (shot.c_num == 2171) PlaySound(shot, "zerla_laser.wav");
    if (index <= 2) {
      shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, kSwordSpeed, PointX(*controller, index),
                      PointY(*controller, index));
      BeginStep(shot, 2);
    } else {
      // The controller's c_buf_count marks that the player's place has been noted. Later readers
      // then use the same point, even if the player has moved on.
      if (controller->c_buf_count == 0) {
        PointX(*controller, 3) = PlayerX() + PlayerFrameWidth() / 2;
        PointY(*controller, 3) = PlayerHitCentreY();
        controller->c_buf_count = 1;
      }
      shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, kSwordSpeed, PointX(*controller, 3), PointY(*controller, 3));
      BeginStep(shot, 7);
      shot.c_NotDeleteF = false;
    }
  } else if (shot.c_status == 2) {
    const int px = PointX(*controller, index);
    const int py = PointY(*controller, index);
    const Square hit = shot.hitRect();
    // The point counts as a square of 32 by 32: at 100 it reaches from 84 to 115, so a box
    // starting at 115 touches and one at 116 does not. The sword moves 18 per call, less than the
    // square's width, so it does not jump across.
    const bool there = hit.x1 <= px + 15 && hit.x2 - 1 >= px - 16 && hit.y1 <= py + 15 && hit.y2 - 1 >= py - 16;
    if (there) {
      shot.c_vx = 0.0;
      shot.c_vy = 0.0;
      BeginStep(shot, 1);
      // The arrival is booked under the old index, so it must come before the index moves on.
      ++Arrivals(*controller, index);
      ++index;
    } else {
      // Aiming afresh on each call takes out the rounding of earlier moves, so the sword does not
      // pass beside the point.
      shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, kSwordSpeed, px, py);
    }
  }
  return kActed;
}

int SwordImage(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, false, {24, 40, 24, 40}, 6, EnemyShot::Picture("s2170.bmp"), false, true, 0.0, 0.0, 64, 64);
      ApplyLook(shot, {1.0f, 1, 2, false, false});
      shot.c_StrongF = true;
      BeginStep(shot, 1);
      break;
    case 1:
      if (shot.c_count > 10) BeginStep(shot, 9);
      break;
    default:
      shot.sprite.alpha -= 0.05f;
      // The image still hurts for the first half of its fade and is harmless once it is less than
      // half visible.
      if (shot.sprite.alpha < 0.5f) shot.c_attack = 0;
      if (shot.sprite.alpha <= 0.0f) return shot.end(face);
      break;
  }
  return kActed;
}

// ---- converging rings ----------------------------------------------------------------

int ConvergingRing(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {}, 0, EnemyShot::Picture("s2150.bmp"), false, true, 0.0, 0.0, 48, 48);
    ApplyLook(shot, {1.0f, 8, 3, true, true});
    // Here orgX and orgY are fixed at 64, so unlike in SpiralRing they cannot keep the centre. The
    // starting place goes into trail entry 0 instead.
    shot.sprite.orgX = 64;
    shot.sprite.orgY = 64;
    shot.sprite.notDraw = 1;
    shot.sprite.angle = static_cast<float>(shot.c_num % 10 * kPi / 4);
    // The ring starts 1000 away and closes in by 15 per call, so it reaches the centre on the 67th
    // call.
    shot.c_radius = 1000.0f;
    shot.trail[IShotTask::TrailX][0] = shot.sprite.x;
    shot.trail[IShotTask::TrailY][0] = shot.sprite.y;
    shot.c_NotDeleteF = true;
    shot.c_layer = 27;
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  const int b = BlinkStep();
  shot.sprite.anime = (c / 4) % 2;
  shot.sprite.notDraw = c % (2 * b) < b;
  TurnSlowly(shot);
  shot.c_radius -= 15.0f;
  if (shot.c_radius < 0.0f) {
    // Setting the radius back to 0 makes the next call fall below zero again, so every call from
    // now on takes another 0.1 off the alpha until the ring ends.
    shot.c_radius = 0.0f;
    shot.sprite.alpha -= 0.1f;
    if (shot.sprite.alpha < 0.0f) return shot.end(face);
  }
  shot.setPosition(shot.trail[IShotTask::TrailX][0] + Math::ScaledTrig(0, shot.sprite.angle, shot.c_radius),
                   shot.trail[IShotTask::TrailY][0] + Math::ScaledTrig(1, shot.sprite.angle, shot.c_radius));
  return kActed;
}

}  // namespace

// The ranges do not overlap, so the order of the tests is free. FixedEmitter relies on the range
// given here, as it uses the kind as a table index without a check. A kind outside the list gets
// kNotListed.
int BehaveFinalKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (kind == 2100) return Strike(shot, face);
  if (kind >= 2110 && kind <= 2112) return BouncingOrb(shot, face);
  if (kind >= 2150 && kind <= 2158) return SpiralRing(shot, face);
  if (kind == 2159) return DeadlyOrb(shot, face);
  if (kind >= 2160 && kind <= 2164) return SweepingLaser(shot, face);
  if (kind == 2165) return BeamBody(shot, face);
  if (kind >= 2180 && kind <= 2189) return FixedEmitter(shot, face);
  if (kind == 2170) return SwordController(shot, face);
  if (kind == 2171 || kind == 2172) return Sword(shot, face);
  if (kind == 2173) return SwordImage(shot, face);
  if (kind >= 2190 && kind <= 2199) return ConvergingRing(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
