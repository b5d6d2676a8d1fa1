// The field enemies (200 to 550) and the small enemies they throw or drop.
#include "enemy/EnemyStatic.h"
#include "enemy/field/FieldKinds.h"

namespace YMB {

namespace {

using Block = EnemyStatic::KindResult (*)(EnemyStatic&, ICtxEnemy&);
// Pairs a kind number with its routine. One routine may stand in several rows: 490 and 500 share
// Climber490, which still receives the enemy and with it the c_num that tells them apart.
struct KindBlock {
  int kind;
  Block block;
};

// In the routine's fixed order, the thrown kinds after their throwers.
constexpr KindBlock kBlocks[] = {
    {200, Enemy::Field::Lurker200},        {210, Enemy::Field::Jumper210},
    {220, Enemy::Field::Walker220},        {230, Enemy::Field::Ghost230},
    {240, Enemy::Field::Turret240},        {250, Enemy::Field::Gunner250},
    {260, Enemy::Field::Thrower260},       {2600, Enemy::Field::Crawler2600},
    {270, Enemy::Field::Burrower270},      {280, Enemy::Field::StoneThrower280},
    {2800, Enemy::Field::Stone2800},       {2810, Enemy::Field::Stone2800},
    {290, Enemy::Field::WallGun290},       {300, Enemy::Field::Swimmer300},
    {310, Enemy::Field::Dasher310},        {3100, Enemy::Field::Dasher310},
    {320, Enemy::Field::Leaper320},        {330, Enemy::Field::Gunner330},
    {340, Enemy::Field::Hopper340},        {350, Enemy::Field::Flyer350},
    {360, Enemy::Field::Bomber360},        {3600, Enemy::Field::Bomb3600},
    {370, Enemy::Field::Roller370},        {380, Enemy::Field::Blower380},
    {390, Enemy::Field::Lantern390},       {400, Enemy::Field::Light400},
    {410, Enemy::Field::Hanger410},        {420, Enemy::Field::Swooper420},
    {430, Enemy::Field::Crusher430},       {440, Enemy::Field::Block440},
    {450, Enemy::Field::Platform450},      {460, Enemy::Field::Walker460},
    {470, Enemy::Field::BombThrower470},   {480, Enemy::Field::FlameThrower480},
    {490, Enemy::Field::Climber490},       {500, Enemy::Field::Climber490},
    {510, Enemy::Field::StoneDropper510},  {5100, Enemy::Field::Stone5100},
    {5110, Enemy::Field::Stone5100},       {520, Enemy::Field::Lurker520},
    {530, Enemy::Field::Hoverer530},       {540, Enemy::Field::Cannon540},
    {550, Enemy::Field::Guardian550},
};

}  // namespace

// Looks c_num up from the top and runs the first row that fits, returning that routine's own
// result. The rows are not sorted by number, as 2600 stands before 270, so a search that expects
// rising numbers would miss kinds. For 2810 the loop passes eleven rows and calls Stone2800 from
// the twelfth.
EnemyStatic::KindResult EnemyStatic::behaveKinds200(ICtxEnemy& face) {
  for (const KindBlock& entry : kBlocks)
    if (entry.kind == c_num) return entry.block(*this, face);
  // Reached for numbers between the rows too, such as 205; the enemy has not been changed by then.
  return KindResult::NotServed;
}

}  // namespace YMB
