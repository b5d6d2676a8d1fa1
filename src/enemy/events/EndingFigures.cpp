// The ending's figures: the decision pictures that cross-fade behind the
// parade (14001 to 14003), the parading bosses (14308 to 14319), their
// pictures (14400 to 14412) and texts (14470 to 14599), the staff roll's
// lines and plates, the second ending's texts and pictures, the closing
// letters and the rising background. Kind numbers that pick a picture, a
// row or a column show nothing when the scene loaded no such part.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

constexpr int kTextLayer = 74;
constexpr int kOverLayer = 62;
constexpr int kUnderChipLayer = 18;
constexpr int kFanParticle = 11;
constexpr int kLetterParticle = 620;
constexpr const char* kEd = "data/common/graphic/ed/";

std::string EdPath(const char* name) { return std::string(kEd) + name; }

// The sprite's graphic is the row on the sheet and anime is the column.
void Pose(EnemyTask& f, int row, int column) {
  f.sprite.graphic = row;
  f.sprite.anime = column;
}

void Place(EnemyTask& f, int x, int y) {
  f.sprite.x = x;
  f.sprite.y = y;
  Enemy::SyncPosition(f);
}

// Shown only when the picture holds the cell the figure draws.
void HideOutsideSheet(EnemyTask& f) {
  // The far edge of the cell must lie inside the picture. For a cell 32 high, row 5 needs a
  // picture at least 192 high.
  const PictureSize size = SizeOf(f.sprite.picture);
  if ((f.sprite.anime + 1) * f.sprite.sizeX > size.width || (f.sprite.graphic + 1) * f.sprite.sizeY > size.height)
    f.sprite.notDraw = 1;
}

// Fades: true once the fade-in reached 1, or (FadeOut) the task is removed.
bool FadeIn(EnemyTask& f, float step) {
  f.sprite.alpha += step;
  if (f.sprite.alpha < 1.0f) return false;
  f.sprite.alpha = 1.0f;
  return true;
}
// Ends the task at zero. BehaveEndingFigure checks isDead afterwards, so a caller should do
// nothing more with the figure once this returns true.
bool FadeOut(EnemyStatic& f, ICtxEnemy& ctx, float step) {
  f.sprite.alpha -= step;
  if (f.sprite.alpha > 0.0f) return false;
  f.end(ctx);
  return true;
}

const EnemyTask* DirectorOf(const EnemyTask& f) { return Director(f); }
// The -1 for a lost director matches no real step, so figures that wait for the step to change
// also leave when their director is gone.
int DirectorStep(const EnemyTask& f) {
  const EnemyTask* director = DirectorOf(f);
  return director == nullptr ? -1 : director->c_status;
}
// Here -1 is not the 9 that figures wait for, so without a director they stay where they are.
int DirectorRevival(const EnemyTask& f) {
  const EnemyTask* director = DirectorOf(f);
  return director == nullptr ? -1 : director->fields.revival;
}

FigureValues Flat(const std::string& image, int width, int height) {
  return {.image = Picture(image.c_str()), .sizeX = width, .sizeY = height};
}

// --- 14001 to 14003 --------------------------------------------------------

constexpr const char* kHiddenPictures[] = {"decision011.bmp", "decision009.bmp", "decision007.bmp",
                                           "decision005.bmp", "decision003.bmp"};
// These go to the lower picture, 14001, while 14002 covers it completely. The other table goes to
// 14002 itself while it is transparent, so neither change can be seen.
constexpr const char* kShownPictures[] = {"decision010.bmp", "decision008ed.bmp", "decision006.bmp",
                                          "decision004.bmp", "decision002.bmp"};

const int* DecisionPicture(const char* name) {
  return Picture((std::string("data/common/graphic/decision/") + name).c_str());
}

// Searches from the newest child back and skips dead tasks and those that are not enemies. The
// pointer does not keep the task alive, so use it within the same frame.
EnemyTask* LastChildEnemy(EnemyTask& f) {
  auto& children = f.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    ITask* task = child->lock().get();
    if (!ITask::isNullOrDead(task) && task->isEnemy()) return static_cast<EnemyTask*>(task);
  }
  return nullptr;
}

void StepFader(EnemyStatic& f, ICtxEnemy& ctx) {
  const EnemyTask* director = DirectorOf(f);
  if (director == nullptr) return;
  if (f.c_status == 9) {
    FadeOut(f, ctx, 0.01f);
    return;
  }
  WrappingInt& h = f.fields.count2;
  // The strict comparisons and the clamping let each completed fade fire once, which raises count2
  // by one. Traced from 0: the first fade-out loads decision011 here and makes it 1, the next
  // fade-in loads decision010 underneath and makes it 2. After five such pairs the indexes reach
  // 5, and the pictures stay as they are.
  if (director->fields.revcnt != 2) {
    if (f.sprite.alpha > 0.0f) f.sprite.alpha -= 0.01f;
    if (f.sprite.alpha < 0.0f) {
      f.sprite.alpha = 0.0f;
      if (h % 2 == 0 && h / 2 < 5) f.sprite.picture = DecisionPicture(kHiddenPictures[h / 2]);
      ++h;
    }
  } else {
    if (f.sprite.alpha < 1.0f) f.sprite.alpha += 0.01f;
    if (f.sprite.alpha > 1.0f) {
      f.sprite.alpha = 1.0f;
      const int shown = h - 1;
      // Without the picture under it there is nothing to change.
      if (EnemyTask* under = LastChildEnemy(f); under != nullptr && shown >= 0 && shown % 2 == 0 && shown / 2 < 5)
        under->sprite.picture = DecisionPicture(kShownPictures[shown / 2]);
      ++h;
    }
  }
  // Step 7 follows the parade. From then on the picture fades out from whatever alpha it has
  // reached.
  if (director->c_status == 7) GoTo(f, 9);
}

// --- the parade -------------------------------------------------------------

struct ParadeBoss {
  const char* image;
  // Draws from cells of 128 pixels instead of 96.
  bool large;
  int hitRight;
  int hitTop;
  int hitBottom;
  // The row and column of the cell shown until ParadePose first changes it.
  int row;
  int column;
};
// Indexed by kind minus 14308. The director counts kinds down, so the parade starts with the last
// entry and ends with the first.
constexpr ParadeBoss kParade[] = {
    {"boss_hosvek.bmp", true, 64, 32, 96, 0, 0},  {"e10300.bmp", false, 64, 49, 95, 0, 0},
    {"e10400.bmp", false, 64, 49, 95, 0, 0},      {"e10500.bmp", false, 64, 49, 95, 0, 0},
    {"e10600.bmp", true, 74, 32, 96, 0, 1},       {"e10700.bmp", false, 64, 49, 95, 0, 0},
    {"e10800.bmp", false, 64, 49, 95, 0, 0},      {"e10900.bmp", false, 64, 49, 95, 6, 0},
    {"boss_yvorde.bmp", true, 64, 49, 95, 1, 0},  {"boss_ostrik.bmp", false, 64, 49, 95, 1, 2},
    {"boss_gundhalm.bmp", true, 64, 49, 95, 0, 0}, {"boss_wirsk.bmp", false, 64, 49, 95, 1, 0},
};

// One change of cell at an exact value of the figure's counter in step 22. The cell then holds
// until the next key.
struct Key {
  int frame;
  int row;
  int column;
};
// The number in each table's name is the index into kParade. Entries 1, 6 and 9 have no table
// because ParadePose works out their cells in code.
constexpr Key kPose0[] = {{30, 1, 0}, {45, 0, 1}, {60, 0, 2}};
constexpr Key kPose2[] = {{20, 3, 2}, {26, 1, 0}, {50, 2, 3}, {55, 0, 3}, {60, 1, 1}, {65, 1, 2}};
constexpr Key kPose3[] = {{20, 1, 2}, {35, 1, 0}, {50, 1, 1}};
constexpr Key kPose4[] = {{20, 2, 0}, {40, 3, 1}, {60, 3, 2}, {80, 0, 2}};
constexpr Key kPose5[] = {{20, 4, 0}, {30, 4, 1}, {34, 4, 2}};
constexpr Key kPose7[] = {{20, 6, 1}, {28, 3, 2}, {36, 3, 1}, {44, 3, 0}, {50, 0, 0}};
constexpr Key kPose8[] = {{20, 0, 1}, {40, 3, 0}, {56, 4, 2}, {60, 3, 1}};
constexpr Key kPose10[] = {{28, 1, 0}, {36, 1, 1}, {44, 1, 2}, {52, 2, 0}, {60, 2, 1},
                           {68, 2, 2}, {76, 0, 1}, {100, 4, 1}, {105, 0, 2}};
// The key at frame 0 needs step 22 to run once with a count of 0, before BehaveEndingFigure first
// raises it.
constexpr Key kPose11[] = {{0, 1, 0},  {10, 1, 1}, {15, 1, 2}, {20, 1, 3}, {25, 2, 0},
                           {30, 2, 1}, {35, 2, 2}, {40, 2, 3}, {45, 3, 0}, {50, 3, 1},
                           {55, 3, 2}, {60, 3, 3}, {65, 4, 0}, {70, 4, 1}};

template <std::size_t N>
void Keys(EnemyTask& f, const Key (&keys)[N]) {
  for (const Key& key : keys)
    if (key.frame == f.c_count) Pose(f, key.row, key.column);
}

void ParadePose(EnemyStatic& f, ICtxEnemy& ctx, int e) {
  const int count = f.c_count;
  switch (e) {
    case 0: Keys(f, kPose0); break;
    case 1:
      if (count == 10) Pose(f, 2, 0);
      if (count == 28) Pose(f, 2, 1);
      if (count == 32) Pose(f, 2, 2);
      // Each column holds for 6 frames: 70 to 75 show column 0, 76 to 81 column 1. Frame 82
      // reaches column 2 and moves the counter to 100, past this range, so the loop stops there
      // and that cell stays.
      if (count >= 70 && count <= 99) {
        Pose(f, 0, (count - 70) / 6 % 3);
        if (f.sprite.anime == 2) f.c_count = 100;
      }
      break;
    case 2: Keys(f, kPose2); break;
    case 3: Keys(f, kPose3); break;
    case 4:
      Keys(f, kPose4);
      // One fan a frame for 17 frames, with the step running from -90 to -74.
      if (count >= 60 && count <= 76)
        ctx.fireEffectFan({.kind = kFanParticle, .around = &f, .step = count - 150, .arcType = 0, .parent = f.self()});
      break;
    case 5: Keys(f, kPose5); break;
    case 6:
      if (count == 20) Pose(f, 4, 0);
      // The row set at frame 20 stays, and columns 0 and 1 swap every 8 frames until frame 100.
      if (count >= 20 && count <= 99) f.sprite.anime = count / 8 % 2;
      if (count == 100) Pose(f, 2, 2);
      break;
    case 7: Keys(f, kPose7); break;
    case 8: Keys(f, kPose8); break;
    case 9:
      // Columns 2 and 3 swap every 8 frames in the starting row. From frame 80 on columns 0 and 1
      // do the same, with no end until the director dismisses the figure.
      if (count <= 79) f.sprite.anime = 2 + count / 8 % 2;
      if (count == 80) Pose(f, 1, 0);
      if (count >= 81) f.sprite.anime = count / 8 % 2;
      break;
    case 10: Keys(f, kPose10); break;
    default: Keys(f, kPose11); break;
  }
}

void SetUpParadeBoss(EnemyStatic& f, ICtxEnemy& ctx) {
  // The caller lets in kinds 14308 to 14319 only, which keeps the index within the table's 0 to
  // 11.
  const int e = f.c_num - 14308;
  const ParadeBoss& boss = kParade[e];
  SetUpFigure(f, ctx,
              {.image = Picture("data/common/graphic/enemy/e10900.bmp"),
               .sizeX = 96,
               .sizeY = 96,
               .hitLeft = 32,
               .hitRight = 64,
               .hitTop = 49,
               .hitBottom = 95});
  // SetUpFigure got values common to the whole parade. The lines from here replace those that
  // differ; the left edge of the hit box stays at 32 for every entry. The size must be final
  // before the place is worked out below.
  f.sprite.picture = Picture((std::string("data/common/graphic/enemy/") + boss.image).c_str());
  if (boss.large) f.sprite.sizeX = f.sprite.sizeY = 128;
  f.c_hit_r = boss.hitRight;
  f.c_hit_u = boss.hitTop;
  f.c_hit_d = boss.hitBottom;
  Pose(f, boss.row, boss.column);
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.way = f.c_num % 2;
  const int size = f.sprite.sizeX;
  // Both sizes share one centre on the screen. Facing way 0, a 96 cell starts at 524 and a 128
  // cell at 508, both centred on 572. Facing way 1, they start at 20 and 4, centred on 68.
  const int x = f.sprite.way == 0 ? (size - 96) / 2 - Scroll::XInt() - size + 620
                                  : Numbers::Trunc(-Scroll::X()) - (size - 96) / 2 + 20;
  // The lower edge stands on screen row 276 whatever the size.
  Place(f, x, 276 - f.sprite.sizeY - Scroll::Y());
  // A black silhouette first.
  f.sprite.bright = 1;
  f.sprite.red = f.sprite.green = f.sprite.blue = 0.0f;
}

void StepParadeBoss(EnemyStatic& f, ICtxEnemy& ctx) {
  // A reference to the sprite's red, which serves as the brightness counter. Green and blue are
  // copied from it after each change to keep the figure grey or in its true colours.
  float& light = f.sprite.red;
  // The steps run 1, 2, 22, 9, 13: the silhouette fades in, lights up, poses until the director's
  // signal, darkens again and fades away. At 0.05 a frame each fade takes about 20 frames, so a
  // boss spawned at frame 50 is posing well before the signal at 250.
  switch (f.c_status) {
    case 1:
      if (FadeIn(f, 0.05f)) GoTo(f, 2);
      return;
    case 2:
      light = std::min(light + 0.05f, 1.0f);
      f.sprite.green = f.sprite.blue = light;
      if (light >= 1.0f) GoTo(f, 22);
      return;
    case 22:
      ParadePose(f, ctx, f.c_num - 14308);
      if (DirectorRevival(f) == 9) GoTo(f, 9);
      return;
    case 9:
      light -= 0.05f;
      f.sprite.green = f.sprite.blue = light;
      if (light <= 0.0f) GoTo(f, 13);
      return;
    case 13:
      FadeOut(f, ctx, 0.05f);
      return;
    default:
      return;
  }
}

// --- pictures and texts of the parade ---------------------------------------

bool IsOffScreen(const EnemyTask& f) {
  // Adding the scroll turns world into screen coordinates. A sprite that just touches the edge
  // from outside already counts as off the 640 by 480 screen.
  const int x = f.sprite.x + Scroll::XInt();
  const int y = f.sprite.y + Scroll::Y();
  return x + f.sprite.sizeX <= 0 || x >= 640 || y + f.sprite.sizeY <= 0 || y >= 480;
}

void SetUpBossPicture(EnemyStatic& f, ICtxEnemy& ctx) {
  // Kind 14401 gives 002.bmp and 14412 gives 013.bmp. Kind 14400 gives number 1, which is hidden
  // below.
  const int number = f.c_num - 14399;
  char name[32];
  std::snprintf(name, sizeof name, "%03d.bmp", number);
  const bool wide = f.c_num == 14401 || f.c_num == 14411;
  f.c_layer = kOverLayer;
  SetUpFigure(f, ctx, Flat(EdPath(name), wide ? 640 : 512, 512));
  // The scene loads pictures 2 to 13 only.
  if (number < 2) f.sprite.notDraw = 1;
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.notDrawWay = 1;
  const bool rightward = f.c_num % 2 == 0;
  f.sprite.way = rightward ? 1 : 0;
  // Even kinds wait just beyond the left edge and odd kinds just beyond the right, so
  // StepBossPicture can slide them in.
  Place(f, rightward ? Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX : 640 - Scroll::XInt(), -32);
  Enemy::SetFrontVx(f, 20.0);
}

void StepBossPicture(EnemyStatic& f, ICtxEnemy& ctx) {
  switch (f.c_status) {
    case 1: {
      f.sprite.alpha = std::min(f.sprite.alpha + 0.03f, 1.0f);
      const int scroll = Scroll::XInt();
      bool stop = false;
      // Looks one move ahead, so the picture is set exactly on its stop instead of passing it. A
      // picture 512 wide travels 790 pixels from either side: rightward from -512 to 278, leftward
      // from 640 to -150.
      if (f.sprite.way == 1 && f.sprite.x + f.sprite.sizeX + f.c_vx + scroll >= 790) {
        f.sprite.x = 790 - f.sprite.sizeX - scroll;
        stop = true;
      } else if (f.sprite.way == 0 && f.sprite.x + f.c_vx + scroll <= -150) {
        f.sprite.x = -150 - scroll;
        stop = true;
      }
      if (stop) {
        // The stop is copied into the position that movement works from, so the slide resumes from
        // here in step 9.
        f.c_move_x = f.sprite.x;
        f.c_NotMoveF = true;
        GoTo(f, 2);
      }
      return;
    }
    case 2:
      if (DirectorRevival(f) == 9) {
        GoTo(f, 9);
        // The speed was kept, so the picture goes on in its old direction and leaves on the side
        // opposite to where it came in.
        f.c_NotMoveF = false;
      }
      return;
    case 9:
      f.sprite.alpha = std::max(f.sprite.alpha - 0.05f, 0.0f);
      // Removal waits for the position, not the alpha: a 640 wide picture is still partly on the
      // screen when its alpha reaches 0. The test would not do in step 1, where the picture starts
      // off the screen.
      if (IsOffScreen(f)) f.end(ctx);
      return;
    default:
      return;
  }
}

void SetUpBossText(EnemyStatic& f, ICtxEnemy& ctx) {
  // Kind 14591 gives text013.bmp, row 1, and so goes with picture 013.bmp of the same turn. Kinds
  // 14470 to 14479 give number 1 and are hidden below.
  const int number = f.c_num / 10 - 1446;
  char name[32];
  std::snprintf(name, sizeof name, "text%03d.bmp", number);
  const int row = f.c_num % 10;
  f.c_layer = kTextLayer;
  SetUpFigure(f, ctx, Flat(EdPath(name), 256, 24));
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.graphic = row;
  HideOutsideSheet(f);
  // The scene loads texts 2 to 13 only.
  if (number < 2) f.sprite.notDraw = 1;
  f.sprite.way = 0;
  // Even tens end at screen column 586 and odd tens begin at 130. This matches the boss of the
  // same turn: turn 0 has texts 1459x at 130, beside boss 14319 on the left.
  const int x = f.c_num / 10 % 2 == 0 ? Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX + 586 : 130 - Scroll::XInt();
  // Rows stand 40 pixels apart: 188, 228 and 268 for the three lines the director spawns.
  Place(f, x, 188 + 40 * row - Scroll::Y());
}

void StepBossText(EnemyStatic& f, ICtxEnemy& ctx) {
  // One change of step a frame at most: fade in, stand until the signal, fade out.
  if (f.c_status == 1 && FadeIn(f, 0.04f)) GoTo(f, 2);
  else if (f.c_status == 2 && DirectorRevival(f) == 9) GoTo(f, 9);
  else if (f.c_status == 9) FadeOut(f, ctx, 0.04f);
}

// --- the staff roll ----------------------------------------------------------

struct StaffImage {
  int first;
  int last;
  const char* name;
};
// The ranges must cover 14010 to 14199 without a gap, because a kind found in none falls back to
// the first sheet.
constexpr StaffImage kStaffImages[] = {
    {14010, 14019, "text_st.bmp"},      {14020, 14039, "name_graphic.bmp"}, {14040, 14059, "name_sound.bmp"},
    {14060, 14079, "name_music.bmp"},   {14080, 14149, "name_st.bmp"},      {14150, 14159, "name_you.bmp"},
    {14160, 14179, "name_cast.bmp"},    {14180, 14199, "name_design.bmp"},
};

void SetUpStaffLine(EnemyStatic& f, ICtxEnemy& ctx) {
  const StaffImage* image = &kStaffImages[0];
  for (const StaffImage& entry : kStaffImages)
    if (f.c_num >= entry.first && f.c_num <= entry.last) image = &entry;
  // The row counts from the start of the range: 14178 is row 18 of name_cast.bmp.
  const int row = image->first == 14010 ? f.c_num % 10 : f.c_num - image->first;
  f.c_layer = kTextLayer;
  SetUpFigure(f, ctx, Flat(EdPath(image->name), 512, 32));
  // Centred by the picture's own width.
  f.sprite.sizeX = SizeOf(f.sprite.picture).width;
  f.sprite.graphic = row;
  HideOutsideSheet(f);
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.way = 0;
  Place(f, Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX / 2 + 320, 480 - Scroll::Y());
  f.c_vy = -1.0;
}

void StepStaffLine(EnemyStatic& f, ICtxEnemy& ctx) {
  const int y = f.sprite.y + Scroll::Y();
  // Alpha follows the screen row, not a counter. Entering from below, row 480 gives 0, row 430
  // gives 0.5 and row 381 gives 0.99. Near the top, row 68 still gives 1, row 18 gives 0.5 and row
  // -32 gives 0, just before the line is removed.
  if (y < 381) f.sprite.alpha = std::min(1.0f, (y + f.sprite.sizeY) / 100.0f);
  else f.sprite.alpha = (480 - y) / 100.0f;
  if (f.sprite.y + f.sprite.sizeY + Scroll::Y() < 0) f.end(ctx);
}

// A plate or text that stays while its director keeps its step.
void StepWhileDirectorStays(EnemyStatic& f, ICtxEnemy& ctx, float in, float out) {
  // The set-up must have stored the director's step in count2. Otherwise the comparison fails at
  // once and the figure leaves as soon as it has faded in.
  if (f.c_status == 1 && FadeIn(f, in)) GoTo(f, 2);
  else if (f.c_status == 2 && DirectorStep(f) != f.fields.count2) GoTo(f, 9);
  else if (f.c_status == 9) FadeOut(f, ctx, out);
}

void SetUpPlate(EnemyStatic& f, ICtxEnemy& ctx, const char* image, int width) {
  f.c_layer = kTextLayer;
  SetUpFigure(f, ctx, Flat(EdPath(image), width, 64));
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.way = 0;
  Place(f, Numbers::Trunc(-Scroll::X()) - width / 2 + 320, 240 - 32 - Scroll::Y());
}

// --- the second ending --------------------------------------------------------
// Its figures show the pictures its own scene loads: the plate "staff_g", the
// texts "p_ed01" to "p_ed08" and the pictures "p_edpic01" to "p_edpic04", in
// the order the director calls them. The first ending's plate, texts and
// pictures are never loaded there.

void SetUpSecondText(EnemyStatic& f, ICtxEnemy& ctx) {
  const int index = f.c_num - 14710;
  char name[32];
  std::snprintf(name, sizeof name, "p_ed%02d.bmp", index + 1);
  f.c_layer = kTextLayer;
  // Indexes 6 and 7 match neither case below and keep the column they were spawned at.
  const int keptX = f.sprite.x;
  SetUpFigure(f, ctx, Flat(EdPath(name), 360, 480));
  int x = keptX;
  // Centred on screen column 480, the right half; indexes 2 and 3 are centred on 160, the left
  // half.
  if (index == 0 || index == 1 || index == 4 || index == 5) x = Numbers::Trunc(-Scroll::X()) - 180 + 480;
  if (index == 2 || index == 3) x = Numbers::Trunc(-Scroll::X()) - 180 + 160;
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.way = 0;
  Place(f, x, 240 - f.sprite.sizeY / 2 - Scroll::Y());
  f.fields.count2 = DirectorStep(f);
}

void SetUpSecondPicture(EnemyStatic& f, ICtxEnemy& ctx) {
  char name[32];
  std::snprintf(name, sizeof name, "p_edpic%02d.bmp", f.c_num - 14720 + 1);
  f.c_layer = kUnderChipLayer;
  SetUpFigure(f, ctx, Flat(EdPath(name), 640, 480));
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.way = 0;
  Place(f, Numbers::Trunc(-Scroll::X()), 240 - f.sprite.sizeY / 2 - Scroll::Y());
  f.fields.count2 = DirectorStep(f);
}

// A picture outlasts one change of the director's step and leaves on the second. Kind 14720 comes
// in step 4, notes 18 when the director gets there, and fades out when it reaches 19. Storing the
// new step before going to 5 is what makes the second change count separately.
void StepSecondPicture(EnemyStatic& f, ICtxEnemy& ctx) {
  if (f.c_status == 1 && FadeIn(f, 0.01f)) {
    GoTo(f, 2);
  } else if (f.c_status == 2 && DirectorStep(f) != f.fields.count2) {
    f.fields.count2 = DirectorStep(f);
    GoTo(f, 5);
  } else if (f.c_status == 5 && DirectorStep(f) != f.fields.count2) {
    GoTo(f, 9);
  } else if (f.c_status == 9) {
    FadeOut(f, ctx, 0.02f);
  }
}

// 14610 to 14699: headings and names whose picture the kind chooses.
const char* BandImage(int m) {
  // SetUpBand handles 21 and 51 before it calls this. Their null must not reach EdPath, which
  // appends the name to a string.
  switch (m) {
    case 20: return "name_cast.bmp";
    case 21: return nullptr;
    case 30: return "name_graphic.bmp";
    case 40: return "name_sound.bmp";
    case 50: return "name_music.bmp";
    case 51: return nullptr;
    case 60: return "name_st.bmp";
    default: return "text_st.bmp";
  }
}

void SetUpBand(EnemyStatic& f, ICtxEnemy& ctx) {
  // Kinds 14610 to 14699 give 10 to 99. Below 20 it is a heading cut from a row of the text sheet,
  // from 20 on a whole picture.
  const int m = f.c_num % 100;
  f.c_layer = kTextLayer;
  SetUpFigure(f, ctx, Flat(EdPath("text_st.bmp"), 512, 512));
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  f.sprite.way = 0;
  int height = 0;
  if (m < 20) {
    static constexpr const char* kHeights[] = {"name_cast.bmp", "name_graphic.bmp", "name_sound.bmp",
                                               "name_music.bmp", "name_st.bmp", "name_you.bmp"};
    f.sprite.sizeY = 32;
    f.sprite.graphic = f.c_num % 10;
    f.fields.count2 = DirectorStep(f);
    f.sprite.sizeX = SizeOf(f.sprite.picture).width;
    HideOutsideSheet(f);
    const int pick = m % 10;
    // The heading is placed by the height of the names that belong under it. If they are 192 high,
    // the heading starts at row 112 and ends at 144, and the names start at 168.
    if (pick < 6) height = SizeOf(Picture(EdPath(kHeights[pick]).c_str())).height;
    f.sprite.y = 208 - height / 2 - Scroll::Y();
  } else {
    if (m == 61) f.sprite.picture = Picture("data/common/graphic/bg/bg071.bmp");
    else if (m == 62) f.sprite.picture = Picture("data/common/graphic/bg/bg072.bmp");
    else if (m == 21) f.sprite.picture = Picture("ending/demo_picture_2");
    else if (m == 51) f.sprite.picture = Picture("ending/further_picture");
    else f.sprite.picture = Picture(EdPath(BandImage(m)).c_str());
    const PictureSize size = SizeOf(f.sprite.picture);
    f.sprite.sizeX = size.width;
    f.sprite.sizeY = size.height;
    height = size.height;
    // Kinds 21 and 51 take their row from the height of name_cast and name_music, so their top
    // edge lines up with that picture whatever their own height.
    if (m == 21) height = SizeOf(Picture(EdPath("name_cast.bmp").c_str())).height;
    if (m == 51) height = SizeOf(Picture(EdPath("name_music.bmp").c_str())).height;
    f.sprite.y = 264 - height / 2 - Scroll::Y();
  }
  Place(f, Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX / 2 + 320, f.sprite.y);
}

void StepBand(EnemyStatic& f, ICtxEnemy& ctx) {
  const int m = f.c_num % 100;
  // Headings leave when the director's step changes, the others after standing for 500 frames.
  if (f.c_status == 1 && FadeIn(f, 0.02f)) GoTo(f, 2);
  else if (f.c_status == 2 && (m < 20 ? DirectorStep(f) != f.fields.count2 : f.c_count > 500)) GoTo(f, 9);
  else if (f.c_status == 9) FadeOut(f, ctx, 0.02f);
}

// The climb of 480 pixels and the shift of 1568 make 2048 pixels, about 6040 frames at this speed.
constexpr double kRiseSpeed = 0.3390728476821192;
constexpr int kRiseEnd = 1568;

void StepRisingBackground(EnemyStatic& f) {
  if (f.c_status == 1) {
    // The set-up stops the general movement, so the picture is moved by hand here. The speed is
    // positive and is subtracted to go up.
    f.c_move_y -= f.c_vy;
    f.sprite.y = Numbers::Trunc(f.c_move_y);
    if (f.sprite.y + Scroll::Y() < 1) {
      f.sprite.y = -Scroll::Y();
      // From here the same field gathers the shift inside the picture instead of a screen
      // position, so it has to start again from 0. At kRiseEnd the shift is held, and step 9
      // leaves the picture standing.
      f.c_move_y = 0.0;
      GoTo(f, 2);
    }
  } else if (f.c_status == 2) {
    f.c_move_y += f.c_vy;
    f.sprite.shiftOY = Numbers::Trunc(f.c_move_y);
    if (f.sprite.shiftOY >= kRiseEnd) {
      f.sprite.shiftOY = kRiseEnd;
      GoTo(f, 9);
    }
  }
}

// --- the letters ---------------------------------------------------------------

void SetUpLetter(EnemyStatic& f, ICtxEnemy& ctx) {
  f.c_layer = kTextLayer;
  SetUpFigure(f, ctx, Flat(EdPath("presented.bmp"), 32, 32));
  Enemy::SetDrawMode(f, 1, 1, 0.0f);
  // Kinds 14200 to 14219 give row 0 and 14220 to 14239 row 1, each with columns 0 to 19. Kind
  // 14228 is row 1, column 8.
  const int row = f.c_num / 10 % 10 / 2;
  const int column = f.c_num % 20;
  Pose(f, row, column);
  HideOutsideSheet(f);
  f.sprite.way = 0;
  f.c_NotDeleteF = true;
  // Column 0 starts at screen column 220 and each further letter 14 pixels on, so the 32 wide
  // cells overlap.
  int x = Numbers::Trunc(320 - Scroll::X() - 84 + 14 * column - f.sprite.sizeX / 2);
  // Leaves a gap between words: 14208 stands at 332 and 14209 at 360 instead of 346. The second
  // line is shifted by 21 as a whole.
  if (f.c_num >= 14209 && f.c_num <= 14219) x += 14;
  if (f.c_num >= 14220) x += 21;
  Place(f, x, 32 * row - Scroll::Y() + 210);
  const int dx = KitRandom(15);
  const int dy = KitRandom(7);
  ctx.fireEffects(kLetterParticle, {f.sprite.x + f.sprite.sizeX / 2 - 8 + dx, f.sprite.y + 4 + dy}, 1, 1, {});
}

}  // namespace

// Step 0 sets the figure up and returns without counting; later frames run the step for its kind.
// The two chains of kind ranges must agree, or a figure would be stepped by code that does not fit
// its set-up. The last branch of each takes every kind not named before it, so a new kind needs
// its own branch in both.
KindResult BehaveEndingFigure(EnemyStatic& f, ICtxEnemy& ctx) {
  const int kind = f.c_num;
  const int step = f.c_status;
  if (step == 0) {
    if (kind == 14001 || kind == 14003) {
      SetUpFigure(f, ctx, Flat(kind == 14001 ? "data/common/graphic/decision/decision012.bmp"
                                             : EdPath("boss_bg.bmp"),
                               640, 480));
      Enemy::SetDrawMode(f, 1, 1, 1.0f);
      f.c_NotDeleteF = true;
      Place(f, Numbers::Trunc(-Scroll::X()), -Scroll::Y());
      // 14001 lies one layer under 14002, which is what makes the cross-fade work.
      f.c_layer = kind == 14001 ? 27 : 34;
    } else if (kind == 14002) {
      SetUpFigure(f, ctx, Flat("data/common/graphic/decision/decision013.bmp", 640, 480));
      Enemy::SetDrawMode(f, 1, 1, 1.0f);
      f.c_NotDeleteF = true;
      Place(f, Numbers::Trunc(-Scroll::X()), -Scroll::Y());
      f.c_layer = 28;
      // 14001 is made a child of 14002 so that StepFader can find it through LastChildEnemy and
      // change its picture.
      if (ITask* under = SpawnFigure(f, ctx, 14001, 0, 0, 1)) f.children().push_back(under->self());
    } else if (kind >= 14010 && kind <= 14199) {
      SetUpStaffLine(f, ctx);
    } else if (kind >= 14200 && kind <= 14239) {
      SetUpLetter(f, ctx);
    } else if (kind >= 14308 && kind <= 14319) {
      SetUpParadeBoss(f, ctx);
    } else if (kind == 14320 || kind == 14601) {
      if (kind == 14320) SetUpPlate(f, ctx, "staff.bmp", 256);
      else SetUpPlate(f, ctx, "staff_g.bmp", 320);
      // 14601 leaves with its director's step and needs it stored; 14320 goes by its own counter.
      if (kind == 14601) f.fields.count2 = DirectorStep(f);
    } else if (kind >= 14400 && kind <= 14412) {
      SetUpBossPicture(f, ctx);
    } else if (kind >= 14470 && kind <= 14599) {
      SetUpBossText(f, ctx);
    } else if (kind >= 14610 && kind <= 14699) {
      SetUpBand(f, ctx);
    } else if (kind == 14700) {
      SetUpFigure(f, ctx, Flat(EdPath("boss_bg.bmp"), 640, 480));
      f.c_layer = kUnderChipLayer;
      f.c_NotMoveF = true;
      Place(f, Numbers::Trunc(-Scroll::X()), 480 - Scroll::Y());
      f.c_vy = kRiseSpeed;
    } else if (kind >= 14710 && kind <= 14717) {
      SetUpSecondText(f, ctx);
    } else {
      SetUpSecondPicture(f, ctx);
    }
    return KindResult::Served;
  }
  if (kind == 14001 || kind == 14003) {
    // 14001's director is its parent's parent.
    const ITask* parent = ITask::getParent(f);
    // 14003 was spawned by the director itself, so its parent is already the one to watch.
    const ITask* director = kind == 14001 && parent != nullptr ? ITask::getParent(*parent) : parent;
    if (step == 1 && director != nullptr && !director->isDead() && director->c_status == 7) GoTo(f, 9);
    else if (step == 9) FadeOut(f, ctx, 0.01f);
  } else if (kind == 14002) {
    StepFader(f, ctx);
  } else if (kind >= 14010 && kind <= 14199) {
    StepStaffLine(f, ctx);
  } else if (kind >= 14200 && kind <= 14239) {
    // Letters have no step that removes them; once opaque they stay.
    if (f.sprite.alpha < 1.0f) f.sprite.alpha = std::min(f.sprite.alpha + 0.05f, 1.0f);
  } else if (kind >= 14308 && kind <= 14319) {
    StepParadeBoss(f, ctx);
  } else if (kind == 14320) {
    if (step == 1 && FadeIn(f, 0.02f)) GoTo(f, 2);
    else if (step == 2 && f.c_count > 50) GoTo(f, 9);
    else if (step == 9) FadeOut(f, ctx, 0.02f);
  } else if (kind == 14601) {
    StepWhileDirectorStays(f, ctx, 0.02f, 0.02f);
  } else if (kind >= 14400 && kind <= 14412) {
    StepBossPicture(f, ctx);
  } else if (kind >= 14470 && kind <= 14599) {
    StepBossText(f, ctx);
  } else if (kind >= 14610 && kind <= 14699) {
    StepBand(f, ctx);
  } else if (kind == 14700) {
    StepRisingBackground(f);
  } else if (kind >= 14710 && kind <= 14717) {
    // The last text fades over about 200 frames. The director waits 250 in step 22 before the
    // lettering, so the text is gone by then.
    StepWhileDirectorStays(f, ctx, 0.02f, kind == 14717 ? 0.005f : 0.02f);
  } else {
    StepSecondPicture(f, ctx);
  }
  // Must come before the counter is touched, since a fade in this same frame may have ended the
  // task.
  if (f.isDead()) return KindResult::Removed;
  if (f.c_status == step) ++f.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
