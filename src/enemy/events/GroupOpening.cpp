// The enemy group's opening: director 16500 (character 2) pans over the
// group's portraits, 16800 (characters 0 and 1) walks up to the one who
// leaves (16808). The portraits are pinned to their world columns.
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "enemy/events/OpeningPuppet.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

constexpr int kBottomPriority = 1;
constexpr int kLowPriority = 6;
constexpr int kMapShortLayer = 68;
constexpr int kRoomFloor = 401;
constexpr int kChipWidth = 32;
constexpr int kWarpParticle = 7;
// The director's second counter sends the leaving portrait off.
constexpr int kLeave = 6;

struct GroupPortrait {
  int kind;
  const char* image;
  int width;
  int height;
  int x;      // world column of its centre
  int floor;  // screen row of its feet
  int way;
  int row;     // its pose in step 1
  int column;
};

// Also the order of spawning. The first entry's left edge is at 586 - 80 = 506 and its top at 401
// - 224 = 177, before the vertical scroll is taken off.
constexpr GroupPortrait kGroup[] = {
    {16504, "data/common/graphic/enemy/vd_vis.bmp", 160, 224, 586, 401, 0, 0, 0},
    {16505, "data/common/graphic/enemy/boss_ostrik.bmp", 96, 96, 470, 366, 1, 1, 0},
    {16506, "data/common/graphic/enemy/boss_gundhalm.bmp", 128, 128, 425, 401, 1, 0, 0},
    {16507, "data/common/graphic/enemy/boss_yvorde.bmp", 128, 128, 700, 401, 0, 0, 1},
    {16508, "data/common/graphic/enemy/boss_wirsk.bmp", 96, 96, 760, 401, 0, 4, 1},
};
constexpr int kVision = 16504;
constexpr int kHovering = 16505;

const GroupPortrait* FindPortrait(int kind) {
  for (const GroupPortrait& portrait : kGroup)
    if (portrait.kind == kind) return &portrait;
  return nullptr;
}

// One hit box serves every portrait whatever its size; only the picture and the frame size differ.
FigureValues PortraitValues(const char* image, int width, int height) {
  return {.image = Picture(image),
          .sizeX = width,
          .sizeY = height,
          .hitLeft = 32,
          .hitRight = 64,
          .hitTop = 49,
          .hitBottom = 127,
          .life = 28};
}

void Place(EnemyTask& figure, int x, int y) {
  figure.sprite.x = x;
  figure.sprite.y = y;
  Enemy::SyncPosition(figure);
}

void Pose(EnemyTask& figure, int row, int column) {
  figure.sprite.graphic = row;
  figure.sprite.anime = column;
}

// --- 16500 ---------------------------------------------------------------

void StepWideDirector(EnemyStatic& d, ICtxEnemy& ctx) {
  switch (d.c_status) {
    case 0: {
      SetUpFigure(d, ctx, {});
      d.c_NotDeleteF = true;
      for (const GroupPortrait& portrait : kGroup) SpawnFigure(d, ctx, portrait.kind, 0, 0, kBottomPriority);
      PlayerRecord& player = State().player.record;
      player.x = 536.0;
      // Feet at row 289, which is 112 above the room floor that the other director uses.
      player.y = 289 - player.height;
      SpawnFigure(d, ctx, 16010, 0, 0, kLowPriority);
      d.fields.revcnt = 305;
      d.c_org = -1;
      return;
    }
    case 1:
      // The camera stands still until Darkness rises above 0. Its step of 1 then stays set through
      // the rest of the fade and the first 100 frames of step 2.
      if (Darkness(ctx) > 0.0f) CameraStep() = 1;
      if (!OpeningFade(d, ctx, 30, 0.006f)) return;
      GoTo(d, 2);
      AskTalk(10015);
      return;
    case 2:
      if (d.c_count < 100) return;
      // Stopped before the talk is tested, so a longer talk goes on over a still camera.
      CameraStep() = 0;
      if (TalkOver()) GoTo(d, 305);
      return;
    default:
      CloseScene(d, ctx, 60);
      return;
  }
}

// --- 16800 ---------------------------------------------------------------

bool OnChipGrid() {
  const int grid = Numbers::Trunc(Scroll::X() - CameraStep());
  return (grid < 0 ? -grid : grid) % kChipWidth == 0;
}

// Moves the camera until the player's centre is left of 213, runs the first talk, cues the
// portrait's departure through count2 and follows it with a second talk. Step 305 has no case and
// falls to the default, where CloseScene runs each frame.
void StepNarrowDirector(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  switch (d.c_status) {
    case 0: {
      SetUpFigure(d, ctx, {});
      PlayerRecord& player = State().player.record;
      player.x = 500.0;
      player.y = kRoomFloor - player.height;
      SpawnFigure(d, ctx, 16810, 0, 0, kLowPriority);
      SpawnFigure(d, ctx, 16808, 0, 0, kBottomPriority);
      d.fields.revcnt = 5;
      d.c_org = -1;
      return;
    }
    case 1:
      OpeningFade(d, ctx, 0, 0.01f);
      CameraStep() = 2;
      if (PlayerScreenCentre() >= 213) return;
      CameraStep() = 0;
      d.fields.revcnt = 1;
      GoTo(d, 2);
      AskTalk(10015);
      return;
    case 2:
      if (count >= 100 && TalkOver() && OnChipGrid()) GoTo(d, 3);
      return;
    case 3:
      if (count < 20) return;
      // No later step here changes count2, so the portrait still finds the cue if it starts
      // waiting late.
      d.fields.count2 = kLeave;
      GoTo(d, 4);
      return;
    case 4:
      // The departure takes about 24 frames of poses and 23 of flight, so the portrait is gone
      // before the second talk is asked for.
      if (count < 90) return;
      AskTalk(10012);
      GoTo(d, 5);
      return;
    case 5:
      if (count < 60 || !TalkOver()) return;
      FadeOutMusic();
      GoTo(d, 305);
      return;
    default:
      CloseScene(d, ctx, 90);
      return;
  }
}

// --- 16808 ---------------------------------------------------------------

// Step 6's pose for each frame that changes it: row (-1 keeps it), column.
struct Frame {
  int count;
  int row;
  int column;
};
// A row holds until another is named: counts 1 to 4 show row 3 from column 3 down to 0, 5 to 8 row
// 2 and 9 to 12 row 1. A count that is not listed, such as 13, keeps the last pose.
constexpr Frame kLeaving[] = {{0, -1, 0}, {1, 3, 3},  {2, -1, 2},  {3, -1, 1},  {4, -1, 0},  {5, 2, 3},
                              {6, -1, 2}, {7, -1, 1}, {8, -1, 0},  {9, 1, 3},   {10, -1, 2}, {11, -1, 1},
                              {12, -1, 0}, {16, 5, 2}, {20, 5, 1}};

// Does its own counting: a path that breaks adds 1 at the end, one that returns does not. The
// caller must therefore leave c_count alone.
void StepLeavingPortrait(EnemyStatic& figure, ICtxEnemy& ctx) {
  const int count = figure.c_count;
  switch (figure.c_status) {
    case 1:
      Pose(figure, 4, 1);
      figure.c_status = 5;
      figure.c_count = 1;
      return;
    case 5: {
      // Set again on each frame of the wait, so the figure stays at world column 1100, left edge
      // 1100 - 48 = 1052, however the camera moves. From step 6 on it is no longer pinned, which
      // lets c_vy lift it.
      Place(figure, 1100 - figure.sprite.sizeX / 2, kRoomFloor - figure.sprite.sizeY - Scroll::Y());
      const EnemyTask* director = Director(figure);
      if (director != nullptr && director->fields.count2 == kLeave) GoTo(figure, 6);
      break;
    }
    case 6:
      for (const Frame& frame : kLeaving)
        if (frame.count == count) Pose(figure, frame.row < 0 ? figure.sprite.graphic : frame.row, frame.column);
      // Four frames after the last listed pose the warp effect starts at the middle of the hit
      // box, 48 and 88 from the corner, and the figure shoots up. The return leaves the new step's
      // count at 0.
      if (count == 24) {
        const int x = figure.sprite.x + (figure.c_hit_l + figure.c_hit_r) / 2;
        const int y = figure.sprite.y + (figure.c_hit_u + figure.c_hit_d) / 2;
        ctx.fireEffects(kWarpParticle, {x, y}, 1, 0, {});
        Sound::PlayTaskEffect(figure, SoundVariable("data/common/sound/clear_warp.wav"), -1.0f);
        figure.sprite.anime = 0;
        figure.c_vy = -16.0;
        GoTo(figure, 305);
        return;
      }
      break;
    case 305:
      // Ends once the bottom edge is above row 40: from 401 at 16 a frame that takes 23 frames, at
      // row 33.
      if (figure.sprite.y < 40 - figure.sprite.sizeY - Scroll::Y()) {
        figure.end(ctx);
        return;
      }
      break;
    default:
      break;
  }
  ++figure.c_count;
}

}  // namespace

KindResult BehaveGroupOpeningDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  if (director.c_num == 16500) StepWideDirector(director, ctx);
  else StepNarrowDirector(director, ctx);
  // The count is held back on the frame a step changes, so the new step begins at 0.
  if (director.c_status == step) ++director.c_count;
  ApplyCameraSteps();
  return KindResult::Served;
}

// Step 0 sets the portrait up. In step 1 all but 16504 take their pose from the table and go on to
// step 5, where 16505 alone keeps animating and the others hold still. 16504 stays in step 1 for
// good and swaps between two columns every 5 frames.
KindResult BehaveGroupPortrait(EnemyStatic& figure, ICtxEnemy& ctx) {
  const GroupPortrait* portrait = FindPortrait(figure.c_num);
  // A kind outside the table is refused before any field is touched.
  if (portrait == nullptr) return KindResult::NotServed;
  if (figure.c_status == 0) {
    SetUpFigure(figure, ctx, PortraitValues(portrait->image, portrait->width, portrait->height));
    figure.fields.damageX = 16;
    figure.fields.damageY = 32;
    figure.c_NotDeleteF = true;
    figure.c_eventF = true;
    figure.c_layer = kMapShortLayer;
    figure.sprite.way = portrait->way;
    if (portrait->kind == kVision) Pose(figure, 0, 0);
    else Pose(figure, 4, 2);
    const int floor = portrait->kind == kVision ? 301 : portrait->floor;
    Place(figure, portrait->x - portrait->width / 2 - Scroll::XInt(), floor - portrait->height - Scroll::Y());
    return KindResult::Served;
  }
  const int step = figure.c_status;
  if (step == 1) {
    if (portrait->kind == kVision) {
      figure.sprite.anime = figure.c_count / 5 % 2;
    } else {
      Pose(figure, portrait->row, portrait->column);
      figure.c_status = 5;
      figure.c_count = 0;
    }
  } else if (step == 5 && portrait->kind == kHovering) {
    figure.sprite.anime = figure.c_count / 10 % 2;
    figure.c_vy = figure.c_count % 40 >= 20 ? -0.1 : 0.1;
  }
  ++figure.c_count;
  // Pinned to its world column while the camera pans.
  Place(figure, portrait->x - portrait->width / 2, portrait->floor - portrait->height - Scroll::Y());
  return KindResult::Served;
}

// Uses the same picture and size as 16508 but has no entry in the table, so its place, column 1100
// on the room's floor, is given here.
KindResult BehaveLeavingPortrait(EnemyStatic& figure, ICtxEnemy& ctx) {
  if (figure.c_status == 0) {
    SetUpFigure(figure, ctx, PortraitValues("data/common/graphic/enemy/boss_wirsk.bmp", 96, 96));
    figure.fields.damageX = 16;
    figure.fields.damageY = 32;
    Pose(figure, 4, 2);
    figure.sprite.way = 0;
    Place(figure, Numbers::Trunc(-Scroll::X()) - figure.sprite.sizeX / 2 + 1100,
          kRoomFloor - figure.sprite.sizeY - Scroll::Y());
    figure.c_layer = kMapShortLayer;
    return KindResult::Served;
  }
  StepLeavingPortrait(figure, ctx);
  // Asked after the step, because step 305 may have just ended the figure.
  return figure.isDead() ? KindResult::Removed : KindResult::Served;
}

KindResult BehaveGroupOpeningPuppet(EnemyStatic& puppet, ICtxEnemy& ctx) {
  return BehavePlayerPuppet(puppet, ctx, PuppetPoses::GroupOpening);
}

}  // namespace YMB::Event
