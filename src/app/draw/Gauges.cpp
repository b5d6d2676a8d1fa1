/*
 * Draws the player's life, the selected weapon's energy and the boss's life, each as a frame piece
 * with a fill piece over it. The bottom of a fill stays fixed in the sheet and on the screen, so a
 * larger value only raises its top. Everything is read from the shared state on each call and
 * nothing is stored.
 */
#include "app/draw/Gauges.h"

#include "app/state/BossPhase.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/SystemPictures.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

namespace {

constexpr int kFillWidth = 16;
constexpr int kFillColumn = 44;
constexpr int kCruelFillColumn = 60;
constexpr int kWeaponCellWidth = 60;
constexpr int kWeaponCellHeight = 180;

// Every gauge piece is an opaque-keyed part draw without flip.
void Piece(int graph, int sourceX, int sourceY, int width, int height, int x, int y) {
  // A value of 0 gives a fill of height 0 and ends here, so an empty gauge shows its frame alone.
  if (height <= 0) return;
  RectGraph(sourceX, sourceY, sourceX + width, sourceY + height, x, y, graph, 1, 0, 0);
}

bool HiddenWhileReady() { return State().stage.gameMode == GameMode::Ready && !State().player.gaugeFlags.showWhileReady; }

}  // namespace

void LifeGauge() {
  if (State().stage.number == 0 || HiddenWhileReady()) return;
  const int life = State().player.record.life;
  Piece(State().graphics.gaugeSheet, 0, 0, 44, 144, 40, 24);
  // Life 10 copies 40 rows from source row 73 to screen row 110; the bottoms stay at 113 and 150.
  Piece(State().graphics.gaugeSheet, kFillColumn, 113 - 4 * life, kFillWidth, 4 * life, 54, 150 - 4 * life);
}

void WeaponGauge() {
  if (HiddenWhileReady()) return;
  const int weapon = State().player.currentWeapon;
  if (weapon < 0 || weapon >= Player::kWeaponCount) return;
  const bool ownSheet = State().player.kind == PlayerKind::Third;
  // Cell 0 of the shared sheet holds the life gauge, so weapon 0 has no picture there.
  if (!ownSheet && weapon == 0) return;
  const int sheet = ownSheet ? State().graphics.weaponGauge : State().graphics.gaugeSheet;
  const int cellX = weapon % 6 * kWeaponCellWidth;
  const int cellY = weapon / 6 * kWeaponCellHeight;
  const double energy = State().player.weaponRecords[static_cast<std::size_t>(weapon)].energy;

  Piece(sheet, cellX, cellY, 44, kWeaponCellHeight, 6, 24);
  if (ownSheet && State().player.gaugeFlags.extended && weapon == 0) {
    Piece(State().graphics.weaponGaugeMax, kFillColumn, 1, kFillWidth, 112, 20, 38);
    return;
  }
  // Truncation rounds the height up and the top to match: energy 10.1 gives excess -72, height 41
  // and top 109, which still ends at 150.
  const int excess = static_cast<int>(4 * energy - 113);
  Piece(sheet, cellX + kFillColumn, cellY - excess, kFillWidth, excess + 113, 20, static_cast<int>(150 - 4 * energy));
}

void BossGauge(bool bossAlive) {
  const bool doubled = State().player.gaugeFlags.extended;
  const int sheet = doubled ? State().graphics.bossGaugeMax : State().graphics.bossGauge;
  Piece(sheet, 0, 0, 44, doubled ? 288 : 144, 580, 24);

  const BossPhase phase = CurrentBossPhase();
  if (phase != BossPhase::GaugeFill && phase != BossPhase::Battle) return;
  const Enemy::BossView& boss = State().enemy.currentBoss;
  // In battle a boss that is no longer alive counts as 0, which leaves the frame without a fill.
  const int value = phase == BossPhase::GaugeFill ? State().enemy.bossFillCount : bossAlive ? boss.life : 0;
  const bool cruel = bossAlive && boss.cruelFlag == 1 && boss.cruelLife >= boss.life;
  const int column = cruel ? kCruelFillColumn : kFillColumn;
  const int bottom = doubled ? 225 : 113;
  Piece(sheet, column, bottom - 4 * value, kFillWidth, 4 * value, 594, bottom + 37 - 4 * value);
}

}  // namespace YMB::Draw
