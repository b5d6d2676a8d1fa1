// Kinds 19051 to 19063: the boss figure of the decision screen (19050 +
// stage). It drops from above the screen at 8 pixels a frame to its landing
// height, lands in eight one-frame phases (a spark and a sound, then two
// landing columns) and then plays its own pose sequence. Entries 0 to 3 of
// its path table hold the fall row, the landing y (which the decision
// screen reads for the shadow), the landing frames' base column and the
// landing phase.
#include <iterator>
#include <span>

#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "player/Numbers.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

enum Entry : int { kFallRow = 0, kLandingY = 1, kBaseColumn = 2, kPhase = 3 };
// Phase 0 is the fall, 1 to 8 are the landing frames, and from 9 on the figure poses.
constexpr int kPosing = 9;
constexpr double kFallSpeed = 8.0;
constexpr int kNoteParticle = 28;
constexpr int kFanParticle = 11;

// What differs between the figures. The landing offset moves the landing height (negative is
// higher), shiftX corrects the picture sideways, and large selects a 128 pixel box instead of 96.
struct Figure {
  int kind;
  const char* image;
  bool large;
  int fallRow;
  int landingOffset;
  int shiftX;
};

// FigureOf finds a row by its distance from the first kind, so the rows must stay in order without
// gaps.
constexpr Figure kFigures[] = {
    {19051, "data/common/graphic/enemy/boss_hosvek.bmp", false, 4, -48, -2},
    {19052, "data/common/graphic/enemy/boss_hosvek.bmp", true, 4, -48, -2},
    {19053, "data/common/graphic/enemy/e10300.bmp", false, 4, 0, 0},
    {19054, "data/common/graphic/enemy/e10400.bmp", false, 4, -18, 0},
    {19055, "data/common/graphic/enemy/e10500.bmp", false, 6, -16, 0},
    {19056, "data/common/graphic/enemy/e10600.bmp", true, 5, -16, 0},
    {19057, "data/common/graphic/enemy/e10700.bmp", false, 5, -18, 0},
    {19058, "data/common/graphic/enemy/e10800.bmp", false, 5, 0, 0},
    {19059, "data/common/graphic/enemy/e10900.bmp", false, 4, 0, -4},
    {19060, "data/common/graphic/enemy/boss_yvorde.bmp", false, 5, -16, 0},
    {19061, "data/common/graphic/enemy/boss_ostrik.bmp", false, 7, -16, 0},
    {19062, "data/common/graphic/enemy/boss_gundhalm.bmp", true, 5, -16, 0},
    {19063, "data/common/graphic/enemy/boss_wirsk.bmp", false, 5, 0, 0},
};
constexpr int kStage10 = 19060;

// Stage 10's boss differs by player kind: an unknown silhouette for the
// second character, a large figure for the third.
Figure FigureOf(int kind) {
  // Kind 19056 gives index 5, the sixth row. The kind must lie within the table, as the index is
  // not checked.
  Figure figure = kFigures[kind - kFigures[0].kind];
  if (kind != kStage10) return figure;
  const PlayerKind player = State().player.kind;
  if (player == PlayerKind::Second) {
    figure.image = "data/common/graphic/decision/unbekannt.bmp";
    figure.fallRow = 1;
  }
  figure.large = player == PlayerKind::Third;
  return figure;
}

// A pose that starts on the given frame of the sequence and holds until something else sets the
// row or column.
struct Key {
  int frame;
  int row;
  int column;
};

void Pose(EnemyTask& f, int row, int column) {
  f.sprite.graphic = row;
  f.sprite.anime = column;
}

// A key applies only when the count equals its frame. This works because the count grows by one
// per posing frame; a count that jumps over a key loses that pose.
void PlayKeys(EnemyTask& f, std::span<const Key> keys) {
  for (const Key& key : keys)
    if (key.frame == f.c_count) Pose(f, key.row, key.column);
}

constexpr Key kHosvek[] = {{0, 3, 0}, {64, 1, 0}, {80, 0, 0}, {90, 1, 0}, {105, 0, 1}, {120, 0, 2}};
constexpr Key k10400[] = {{0, 0, 1},   {40, 0, 0},   {60, 3, 2},   {66, 1, 0},
                          {100, 2, 3}, {105, 0, 3}, {110, 1, 1}, {115, 1, 2}};
constexpr Key k10600[] = {{0, 0, 1}, {40, 2, 0}, {60, 3, 1}, {80, 3, 2}, {110, 0, 2}};
constexpr Key k10700[] = {{0, 2, 3},  {26, 2, 2},  {29, 2, 0},   {32, 0, 0},   {60, 0, 1},  {64, 0, 2},
                          {68, 0, 3}, {112, 0, 2}, {116, 0, 1}, {120, 6, 0}, {130, 6, 1}};
constexpr Key k10900[] = {{0, 6, 0}, {130, 6, 1}, {138, 3, 2}, {146, 3, 1}, {154, 3, 0}, {160, 0, 0}};
constexpr Key kYvorde[] = {{0, 1, 0}, {50, 0, 1}, {100, 3, 0}, {116, 4, 2}, {120, 3, 1}};
constexpr Key kGundhalm[] = {{0, 0, 0},  {48, 1, 0},  {56, 1, 1},  {64, 1, 2},  {72, 2, 0},
                             {80, 2, 1}, {88, 2, 2}, {96, 0, 1}, {140, 4, 1}, {155, 0, 2}};
constexpr Key kWirsk[] = {{0, 1, 0},   {80, 1, 1},  {85, 1, 2},  {90, 1, 3},  {95, 2, 0},
                          {100, 2, 1}, {105, 2, 2}, {110, 2, 3}, {115, 3, 0}, {120, 3, 1},
                          {125, 3, 2}, {130, 3, 3}, {135, 4, 0}, {140, 4, 1}};

// The count is 0 on the first posing frame, because the caller advances it only after this call.
// Keys run first in each case, so the code after them can override the column or row they set.
void PoseSequence(EnemyStatic& f, ICtxEnemy& ctx) {
  const int count = f.c_count;
  switch (f.c_num) {
    case 19051:
    case 19052:
      PlayKeys(f, kHosvek);
      if (count == 0) f.c_vy = 0.5;
      // Up to frame 63 only the column swings, over the row 3 that the first key set; the key at
      // 64 then takes over as the drift stops.
      if (count <= 63) f.sprite.anime = PingPongFrame(count, 2, 4);
      if (count == 64) f.c_vy = 0.0;
      break;
    case 19053:
      if (count == 0) Pose(f, 2, 0);
      if (count == 28) Pose(f, 2, 1);
      if (count == 32) Pose(f, 2, 2);
      if (count >= 70 && count <= 99) {
        Pose(f, 0, (count - 70) / 6 % 3);
        // The sequence ends on its last column.
        if (f.sprite.anime == 2) f.c_count = 100;
      }
      break;
    case 19054:
      PlayKeys(f, k10400);
      if (count == 0) f.c_vy = 0.5;
      if (count == 40) {
        f.c_vy = 0.0;
        f.sprite.shiftX = 2;
        f.sprite.shiftY = -3;
      }
      break;
    case 19055:
      if (count <= 63) {
        f.c_vy = 0.25;
        Pose(f, 2, PingPongFrame(count, 3, 4));
      } else if (count <= 95) {
        f.c_vy = 0.0;
        Pose(f, 0, 0);
      }
      if (count == 96) {
        Pose(f, 1, 0);
        const int way = f.sprite.way;
        // The particle starts 20 pixels from the left edge for way 0, and at 20 + 57 = 77 for way
        // 1 with a 96 pixel sprite. The way also picks the variant, 10 or 11.
        ctx.fireEffects(kNoteParticle, {f.sprite.x + 20 + way * (f.sprite.sizeX - 39), f.sprite.y + 43}, 1, way + 10,
                        f.self());
      }
      if (count == 106) Pose(f, 1, 1);
      break;
    case 19056:
      PlayKeys(f, k10600);
      // Eighteen frames fire one fan step each, with the step running from -70 to -53.
      if (count >= 80 && count <= 97)
        ctx.fireEffectFan({.kind = kFanParticle, .around = &f, .step = count - 150, .arcType = 0, .parent = f.self()});
      break;
    case 19057:
      PlayKeys(f, k10700);
      if (count == 0) f.c_vy = 0.5;
      if (count == 32) f.c_vy = 0.0;
      break;
    case 19058:
      if (count <= 79) Pose(f, 2, PingPongFrame(count, 2, 10));
      else if (count <= 149) Pose(f, 0, 1 + count / 10 % 2);
      if (count == 150) Pose(f, 2, 2);
      break;
    case 19059:
      PlayKeys(f, k10900);
      break;
    case kStage10:
      if (State().player.kind == PlayerKind::Third) {
        PlayKeys(f, kYvorde);
      } else if (State().player.kind == PlayerKind::Second) {
        if (count == 0) Pose(f, 0, 0);
        // The speed changes sign every 60 frames, so the silhouette floats about 6 pixels up and
        // the same distance back.
        f.c_vy = count / 60 % 2 == 0 ? -0.1 : 0.1;
      }
      break;
    case 19061:
      f.c_vy = count / 20 % 2 == 0 ? 0.2 : -0.2;
      if (count == 0) Pose(f, 1, 2);
      if (count <= 119) f.sprite.anime = 2 + count / 8 % 2;
      if (count == 120) Pose(f, 1, 0);
      if (count >= 121) Enemy::AnimateLoop(f, 2, 8, 0);
      // Rows 1 and 4 are drawn 5 pixels lower. This stands last because it depends on the row
      // chosen above.
      f.sprite.shiftY = f.sprite.graphic == 1 || f.sprite.graphic == 4 ? 5 : 0;
      break;
    case 19062:
      PlayKeys(f, kGundhalm);
      break;
    default:
      PlayKeys(f, kWirsk);
      break;
  }
}

void SetUp(EnemyStatic& f, ICtxEnemy& ctx, const Figure& figure) {
  f.c_eventF = true;
  Enemy::SetUp(f, ctx,
               {.sizeX = 96,
                .sizeY = 96,
                .hitLeft = 32,
                .hitRight = 64,
                .hitTop = 32,
                .hitBottom = 96,
                .life = 1,
                .wall = false,
                .fly = true,
                .firstStep = 1});
  // The larger box moves the hit area with it: 32 to 64 becomes 48 to 80, still centred in 128,
  // and the bottom goes from 96 to 128, still the sprite's lower edge. The start position below
  // uses the new size.
  if (figure.large) {
    f.sprite.sizeX = f.sprite.sizeY = 128;
    f.c_hit_l += 16;
    f.c_hit_r += 16;
    f.c_hit_u += 32;
    f.c_hit_d += 32;
  }
  f.sprite.notDraw = 0;
  // The figure is centred on screen x 316, and its lower edge starts at the top of the screen, so
  // it is just out of sight.
  f.sprite.x = Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX / 2 + 316;
  f.sprite.y = -(f.sprite.sizeY + Scroll::Y());
  f.c_move_x = f.sprite.x;
  f.c_move_y = f.sprite.y;
  f.fields.pathX[kPhase] = 0;
  f.sprite.picture = Picture(figure.image);
  // The correction goes into both the drawn and the moving position, which would otherwise differ
  // by it.
  f.sprite.x += figure.shiftX;
  f.c_move_x += figure.shiftX;
}

// One frame of the fall and the landing; true once the figure poses.
bool Land(EnemyStatic& f, ICtxEnemy& ctx) {
  auto& table = f.fields.pathX;
  std::int16_t& phase = table[kPhase];
  if (phase == 0) {
    f.c_vy = kFallSpeed;
    // Kind 19051 starts at y -96 with the scroll at 0 and lands at 132. After 28 moves of 8 it is
    // at 128, where a full step would pass the height, so the last speed is 4.
    if (f.sprite.y + kFallSpeed >= table[kLandingY]) {
      // The last move ends exactly on the landing height.
      f.c_vy = table[kLandingY] - f.sprite.y;
      phase = 1;
    }
    Pose(f, table[kFallRow], table[kBaseColumn]);
    return false;
  }
  // Phase 1 makes the spark and sound and shows the second column, phase 5 shows the third, and
  // the others only wait a frame. Phase 8 becomes 9 and returns true at once, so the first pose
  // replaces the last landing frame.
  if (phase == 1) {
    f.c_vy = 0.0;
    ctx.fireHitSpark(f);
    Sound::PlayEffect(-1, SoundVariable("data/common/sound/clear_warp.wav"), -1.0f);
    f.sprite.anime = table[kBaseColumn] + 1;
    phase = 2;
  } else if (phase == 5) {
    f.sprite.anime = table[kBaseColumn] + 2;
    phase = 6;
  } else if (phase < kPosing) {
    ++phase;
  }
  return phase >= kPosing;
}

}  // namespace

// The first call only sets the figure up. Later calls run the landing and, once it reports true,
// the poses; c_count stands still until then.
KindResult BehaveBossIntroduction(EnemyStatic& f, ICtxEnemy& ctx) {
  const Figure figure = FigureOf(f.c_num);
  if (f.c_status == 0) {
    SetUp(f, ctx, figure);
    return KindResult::Served;
  }
  auto& table = f.fields.pathX;
  table[kFallRow] = static_cast<std::int16_t>(figure.fallRow);
  // The offset is measured from a sprite centred on y 228: kind 19051 gives 228 - 48 - 48 = 132.
  // The table must be filled before Land, which reads the row, height and column from it; the
  // phase entry is left alone here.
  table[kLandingY] = static_cast<std::int16_t>(228 - f.sprite.sizeY / 2 + figure.landingOffset);
  table[kBaseColumn] = 0;
  if (!Land(f, ctx)) return KindResult::Served;
  PoseSequence(f, ctx);
  ++f.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
