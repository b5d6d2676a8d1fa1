// The set-up rows of the field kinds: what every kind hands the framework's
// set-up in its first step. Extras a kind adds after it stay with the kind.
#include "enemy/EnemySetUp.h"
#include "enemy/field/FieldKit.h"

namespace YMB::Enemy::Field {
namespace {

// Rows are filled by position, and neighbouring fields are mostly plain integers, so two swapped
// numbers still compile. The last three fields have defaults, which is why most rows stop after
// drops. A row that needs moveWall must also write row and firstStep, as 440 does with 0, 1, true.
struct SetUpRow {
  int kind;
  const char* image;
  int sizeX, sizeY;
  // Offsets from the frame's top left corner, not widths. Kind 340 uses 28 to 68 in a 96 pixel
  // frame, a box 40 wide.
  int hitLeft, hitRight, hitTop, hitBottom;
  int life;
  int attack;
  int defenceType;
  bool wall;
  bool fly;
  // True gives the standard drop chance of 25, false gives 0.
  bool drops;
  int row = 0;
  // The step the kind enters once set-up is done. Flyer350 starts at 2, so it flies first and only
  // afterwards goes into its shelled step 1.
  int firstStep = 1;
  bool moveWall = false;
};

// Kinds may share a picture: 2800 and 2810 differ only in their number, and 400 uses the sheet of
// 390. The table holds bare file names because it is built at compile time, and the picture
// variable is looked up only when a row is used.
constexpr SetUpRow kRows[] = {
    {200, "e200.bmp", 64, 64, 18, 46, 48, 63, 1, 3, 5, true, false, true},
    {210, "e210.bmp", 96, 128, 16, 80, 4, 127, 28, 7, 4, true, false, true},
    {220, "e220.bmp", 32, 32, 2, 30, 27, 31, 999, 2, 4, true, false, true},
    {230, "e230.bmp", 32, 32, 2, 30, 2, 30, 1, 0, 1, false, true, true, 1},
    {240, "e240.bmp", 96, 64, 24, 72, 5, 63, 2, 4, 5, true, false, true},
    {250, "e250.bmp", 96, 96, 24, 72, 37, 95, 2, 4, 4, true, false, true},
    {260, "e260.bmp", 64, 64, 8, 56, 5, 63, 6, 6, 4, true, false, true},
    {2600, "e2600.bmp", 32, 32, 2, 30, 13, 31, 1, 4, 7, true, false, true},
    {270, "e270.bmp", 64, 64, 8, 56, 5, 63, 2, 0, 1, true, false, true},
    {280, "e280.bmp", 64, 64, 8, 56, 17, 63, 2, 6, 4, true, false, true},
    {2800, "e2800.bmp", 32, 32, 2, 30, 2, 30, 1, 2, 7, false, false, false},
    {2810, "e2800.bmp", 32, 32, 2, 30, 2, 30, 1, 2, 7, false, false, false},
    {290, "e290.bmp", 32, 32, 2, 30, 2, 30, 1, 4, 7, true, true, true},
    {300, "e300.bmp", 64, 64, 18, 46, 28, 36, 1, 4, 7, false, true, true},
    {310, "e310.bmp", 32, 32, 2, 30, 3, 31, 1, 2, 7, true, false, true},
    {3100, "e310.bmp", 32, 32, 2, 30, 3, 31, 1, 2, 7, true, false, true},
    {320, "e320.bmp", 96, 192, 4, 92, 48, 160, 1, 4, 1, false, true, true},
    {330, "e330.bmp", 64, 64, 8, 56, 5, 63, 2, 6, 5, true, false, true},
    {340, "e340.bmp", 96, 96, 28, 68, 45, 95, 2, 4, 7, true, false, true},
    {350, "e350.bmp", 64, 96, 12, 48, 8, 92, 4, 3, 4, true, true, true, 0, 2},
    {360, "e360.bmp", 64, 64, 16, 48, 20, 44, 1, 4, 7, false, true, true},
    {3600, "e3600.bmp", 32, 32, 6, 28, 6, 28, 1, 2, 7, true, false, false},
    {370, "e370.bmp", 64, 64, 8, 56, 5, 63, 8, 4, 4, true, false, true},
    {380, "e380.bmp", 64, 64, 8, 56, 5, 63, 5, 6, 4, true, false, true},
    {390, "e390.bmp", 64, 64, 17, 44, 11, 63, 5, 6, 4, true, false, true},
    {400, "e390.bmp", 32, 32, 0, 32, 0, 32, 1, 0, 1, false, true, false},
    {410, "e410.bmp", 64, 64, 12, 52, 0, 32, 2, 2, 4, true, true, true},
    {420, "e420.bmp", 64, 64, 16, 48, 16, 48, 1, 3, 5, false, true, true},
    {430, "e430.bmp", 96, 128, 4, 92, 45, 105, 1, 7, 1, true, true, false},
    {440, "e440.bmp", 32, 32, 0, 32, 0, 32, 1, 0, 1, false, true, false, 0, 1, true},
    {450, "e450.bmp", 96, 32, 12, 76, 8, 24, 5, 4, 4, false, true, true, 0, 1, true},
    {460, "e460.bmp", 64, 64, 16, 48, 33, 63, 1, 0, 1, true, false, false, 0, 5},
    {470, "e470.bmp", 64, 64, 12, 52, 5, 63, 4, 6, 4, true, false, true, 0, 3},
    {480, "e480.bmp", 64, 64, 8, 56, 21, 63, 4, 6, 4, true, false, true},
    {490, "e490.bmp", 64, 64, 16, 48, 16, 47, 1, 3, 7, true, false, true, 1},
    {500, "e490.bmp", 64, 64, 16, 48, 16, 47, 1, 3, 7, true, false, true, 1},
    {510, "e510.bmp", 64, 64, 16, 48, 16, 48, 1, 3, 7, false, true, true, 1},
    {5100, "e5100.bmp", 48, 48, 16, 32, 16, 35, 1, 3, 4, true, false, true},
    {5110, "e5100.bmp", 48, 48, 16, 32, 16, 35, 1, 3, 4, true, false, true},
    {520, "e520.bmp", 64, 64, 18, 46, 53, 63, 1, 3, 5, true, false, true},
    {530, "e530.bmp", 128, 128, 38, 90, 8, 108, 3, 4, 0, true, true, true},
    {540, "e540.bmp", 64, 64, 16, 48, 32, 63, 10, 4, 11, true, false, true},
    {550, "e550.bmp", 96, 96, 20, 76, 32, 95, 3, 4, 12, true, false, true},
};

// The large hovering walker's second box and its built-in defence.
constexpr int kSecondBoxKind = 530;
// Left, right, top, bottom, the same order in which SetUpKind reads them by index.
constexpr int kSecondBox[] = {44, 88, 8, 24};
constexpr int kSecondBoxDefence = 4;

}  // namespace

// Searches the table from the top and uses the first row with this number, so a second row for the
// same kind would have no effect. A number without a row leaves the enemy untouched.
bool SetUpKind(EnemyStatic& enemy, ICtxEnemy& ctx, int kind) {
  for (const SetUpRow& row : kRows) {
    if (row.kind != kind) continue;
    // Named initialisers must stay in the order in which SetUpValues declares its members, or the
    // code will not compile.
    SetUpValues values{
        .image = Picture(row.image),
        .sizeX = row.sizeX,
        .sizeY = row.sizeY,
        .hitLeft = row.hitLeft,
        .hitRight = row.hitRight,
        .hitTop = row.hitTop,
        .hitBottom = row.hitBottom,
        .life = row.life,
        .wall = row.wall,
        .fly = row.fly,
        .attack = row.attack,
        .defenceType = row.defenceType,
        .itemPercent = row.drops ? kStandardDrop : 0,
        .row = row.row,
        .firstStep = row.firstStep,
        .moveWall = row.moveWall,
    };
    // Only this kind fills the second box; for the others those members keep the defaults of
    // SetUpValues.
    if (kind == kSecondBoxKind) {
      values.hit2Left = kSecondBox[0];
      values.hit2Right = kSecondBox[1];
      values.hit2Top = kSecondBox[2];
      values.hit2Bottom = kSecondBox[3];
      values.bossDefenceType = kSecondBoxDefence;
    }
    // The values go over in one call, so anything a kind wants to change must be set after
    // SetUpKind returns. Written earlier, it could be overwritten by the set-up.
    SetUp(enemy, ctx, values);
    return true;
  }
  return false;
}

}  // namespace YMB::Enemy::Field
