// The boss portraits of the openings (16050, 16055, 16705, 16706, 16708):
// posed pictures standing at fixed places on the screen, each with its own
// little entrance.
#include "enemy/EnemyAim.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "player/Numbers.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

// Stands boss pictures at fixed places on the screen and plays their short entrances.
// BehaveOpeningPortrait finds the table row by the figure's c_num, sets the figure up on the first
// call and then hands each frame to the step function of its kind. Step 1 is the entrance and step
// 5 the lasting state. The Gundhalm portrait 16050 also follows its director, reading count2 for
// its pose and the crane's revcnt for its change of step; the others run on their own counter.
struct Portrait {
  int kind;
  const char* image;
  int size;
  int x;  // the screen column of its centre
  int y;  // the screen row of its feet
  int way;
  int row;
  int column;
  int layer;  // 0: the set-up's own
};

// A kind must have a row here to be served. A new row without a case of its own in
// BehaveOpeningPortrait gets the default pose, row 4, column 1.
constexpr Portrait kPortraits[] = {
    {16050, "data/common/graphic/enemy/boss_gundhalm.bmp", 128, 420, 401, 0, 0, 0, 0},
    {16055, "data/common/graphic/enemy/boss_ostrik.bmp", 96, 220, 331, 1, 4, 2, 62},
    {16705, "data/graphic/enemy/boss_ostrik.bmp", 96, 450, 366, 0, 4, 2, 68},
    {16706, "data/graphic/enemy/boss_gundhalm.bmp", 128, 195, 401, 1, 4, 2, 68},
    {16708, "data/graphic/enemy/boss_wirsk.bmp", 96, 390, 401, 0, 4, 2, 68},
};

const Portrait* Find(int kind) {
  for (const Portrait& portrait : kPortraits)
    if (portrait.kind == kind) return &portrait;
  return nullptr;
}

void SetUp(EnemyStatic& figure, ICtxEnemy& ctx, const Portrait& portrait) {
  SetUpFigure(figure, ctx,
              {.image = Picture(portrait.image),
               .sizeX = portrait.size,
               .sizeY = portrait.size,
               .hitLeft = 32,
               .hitRight = 64,
               .hitTop = 49,
               .hitBottom = 127,
               .life = 28,
               .row = portrait.row,
               .column = portrait.column});
  figure.fields.damageX = 16;
  figure.fields.damageY = 32;
  figure.c_NotDeleteF = true;
  figure.c_eventF = true;
  figure.sprite.way = portrait.way;
  if (portrait.layer != 0) figure.c_layer = portrait.layer;
  // For 16050, 128 wide at column 420, the left edge comes to screen column 356; its feet at row
  // 401 put the top at row 273.
  figure.sprite.x = Numbers::Trunc(-Scroll::X()) - figure.sprite.sizeX / 2 + portrait.x;
  figure.sprite.y = portrait.y - figure.sprite.sizeY - Scroll::Y();
  Enemy::SyncPosition(figure);
}

void Pose(EnemyTask& figure, int row, int column) {
  figure.sprite.graphic = row;
  figure.sprite.anime = column;
}

// A hovering portrait: two columns, bobbing a tenth of a pixel a frame.
void Hover(EnemyTask& figure) {
  // The column changes every 10 frames. The bob goes 2 pixels down in 20 frames and back in the
  // next 20, so the portrait does not wander.
  figure.sprite.anime = figure.c_count / 10 % 2;
  figure.c_vy = figure.c_count % 40 >= 20 ? -0.1 : 0.1;
}

// The director's last child that is an enemy (the crane), or null.
const EnemyTask* LastChildEnemy(EnemyTask& director) {
  auto& children = director.children();
  // Goes backwards so that the newest living enemy wins, the same order in which the director's
  // CraneReady searches.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    ITask* task = child->lock().get();
    if (!ITask::isNullOrDead(task) && task->isEnemy()) return static_cast<EnemyTask*>(task);
  }
  return nullptr;
}

void StepGundhalm(EnemyStatic& figure, ICtxEnemy& ctx) {
  EnemyTask* director = Director(figure);
  // Pose and facing both come from the director, so without one the portrait is left as it stands.
  if (director == nullptr) return;
  if (figure.c_status == 1) {
    if (director->fields.count2 == 2) Pose(figure, 9, 1);
    // Shakes the portrait with the quake while it waits in step 1.
    figure.sprite.shiftX = ctx.quakeOffsetX();
    figure.sprite.shiftY = ctx.quakeOffsetY();
    const EnemyTask* crane = LastChildEnemy(*director);
    if (crane != nullptr && crane->fields.revcnt == 5) GoTo(figure, 5);
    return;
  }
  if (figure.c_status == 5) {
    // The director's count2 goes 2, then 9 or 13, then 2 again, so the portrait faces way 0, turns
    // to 1 and turns back.
    figure.sprite.way = director->fields.count2 != 2 ? 1 : 0;
    Pose(figure, 0, 0);
  }
}

void StepOstrik(EnemyStatic& figure) {
  const int count = figure.c_count;
  if (figure.c_status == 5) {
    Hover(figure);
    return;
  }
  if (figure.c_status != 1) return;
  // The first three changes move only the column, on row 4 from the table. Row 1, set at count 25,
  // stays for the hover, which also moves only the column.
  if (count == 0) figure.sprite.anime = 2;
  if (count == 5) figure.sprite.anime = 1;
  if (count == 10) figure.sprite.anime = 0;
  if (count == 15) Pose(figure, 3, 4);
  if (count == 20) Pose(figure, 3, 3);
  if (count == 25) Pose(figure, 1, 3);
  if (count == 30) {
    figure.sprite.anime = PingPongFrame(30, 2, 10);
    GoTo(figure, 5);
  }
}

// The second character's portraits strike their pose and stand (16705 hovers).
void StepStanding(EnemyStatic& figure, int row, int column) {
  if (figure.c_status == 5) {
    if (figure.c_num == 16705) Hover(figure);
    return;
  }
  if (figure.c_status != 1) return;
  Pose(figure, row, column);
  // Set by hand so that the count starts at 1. As the step has changed, the caller does not add to
  // it in this frame.
  figure.c_status = 5;
  figure.c_count = 1;
}

}  // namespace

KindResult BehaveOpeningPortrait(EnemyStatic& figure, ICtxEnemy& ctx) {
  const Portrait* portrait = Find(figure.c_num);
  if (portrait == nullptr) return KindResult::NotServed;
  if (figure.c_status == 0) {
    SetUp(figure, ctx, *portrait);
    return KindResult::Served;
  }
  const int step = figure.c_status;
  switch (figure.c_num) {
    case 16050: StepGundhalm(figure, ctx); break;
    case 16055: StepOstrik(figure); break;
    case 16705: StepStanding(figure, 1, 0); break;
    case 16706: StepStanding(figure, 0, 0); break;
    // Find has already turned away kinds outside the table, so only 16708 comes here.
    default: StepStanding(figure, 4, 1); break;
  }
  // The counter runs; a new step starts from where the change set it.
  if (figure.c_status == step) ++figure.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
