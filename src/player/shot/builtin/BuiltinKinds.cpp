/*
 * Sends each step of a shot to the function that runs its kind number. Two tables of number
 * ranges, one for ordinary and one for special kinds, are searched by the same template, which
 * passes back the chosen function's answer or kNotListed. Nothing is stored here between steps;
 * the shot carries its own state.
 */
#include "player/shot/builtin/BuiltinKinds.h"

#include "player/shot/PlayerShotStatic.h"
#include "player/shot/builtin/Families.h"

namespace YMB::ShotKinds {

namespace {

using Family = int (*)(PlayerShotStatic&, ICtxPlayerShot&);

// Both ends are inclusive, so a single kind has first equal to last.
struct KindRow {
  int first;
  int last;
  Family family;
};

// Ranges of kind numbers and the family that runs them.
constexpr KindRow kKinds[] = {
    {0, 0, NormalShot},    {99, 100, NormalShot}, {120, 120, NormalShot}, {130, 130, NormalShot},
    {1, 1, IceStream},     {31, 31, IceStream},   {2, 2, Bomb},           {32, 32, Bomb},
    {42, 42, Bomb},        {102, 102, Bomb},      {132, 132, Bomb},       {142, 142, Bomb},
    {3, 3, Fountain},      {33, 33, Fountain},    {43, 43, Fountain},     {53, 53, Fountain},
    {63, 63, Fountain},    {73, 73, Fountain},    {103, 103, Fountain},   {4, 4, EightWay},
    {104, 104, EightWay},  {134, 134, EightWay},  {5, 5, SwordWave},      {35, 35, SwordWave},
    {45, 45, SwordWave},   {105, 105, SwordWave}, {6, 6, TimeStop},       {7, 7, Storm},
    {8, 8, Orbit},         {38, 38, Orbit},       {48, 48, Orbit},        {108, 108, Orbit},
    {138, 138, Orbit},     {20, 20, Slash},       {30, 30, Slash},        {40, 40, Slash},
    {50, 50, Slash},       {60, 60, Slash},       {70, 70, Slash},        {80, 80, Slash},
    {90, 90, Slash},       {195, 198, AfterImage},
};

// Kind 12 falls between the rows and is answered with kNotListed.
constexpr KindRow kSpecialKinds[] = {
    {9, 10, SpecialItem},
    {11, 11, Companion},
    {13, 14, Companion},
};

// The first matching row wins, so a new range must not overlap an earlier one. N is deduced from
// the array, which lets both tables share the loop.
template <std::size_t N>
int Run(const KindRow (&rows)[N], PlayerShotStatic& shot, ICtxPlayerShot& face) {
  for (const KindRow& row : rows) {
    if (shot.c_num >= row.first && shot.c_num <= row.last) return row.family(shot, face);
  }
  return kNotListed;
}

}  // namespace

int BehaveKinds(PlayerShotStatic& shot, ICtxPlayerShot& face) { return Run(kKinds, shot, face); }

int BehaveSpecialKinds(PlayerShotStatic& shot, ICtxPlayerShot& face) { return Run(kSpecialKinds, shot, face); }

// Only kind 7 has something to do on leaving; other kinds pass through untouched.
void KindDisposed(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_num == 7) StormDisposed(shot, face);
}

// The number test comes first because Companion itself does not reject foreign kinds.
int BehaveCompanion(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_num != 11 && shot.c_num != 13 && shot.c_num != 14) return kNotListed;
  return Companion(shot, face);
}

}  // namespace YMB::ShotKinds
