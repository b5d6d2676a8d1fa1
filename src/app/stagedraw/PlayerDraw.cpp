/*
 * Draws the player figure and the effects around it at scrolled screen positions.
 * AdvancePlayerPose is the step that writes: it works out the pose, stores it in the player record
 * and records the after-image trail. PlayerSprite then works the pose out again from that record,
 * so it has to run after the step and with the same quake offsets. A directed pose skips the pose
 * rule and takes its cell straight from the record. The effect functions only read state.
 */
#include <cmath>

#include "app/state/GameState.h"
#include "app/draw/DrawPrimitives.h"
#include "app/FrameTiming.h"
#include "app/stagedraw/PlayerPose.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"

namespace YMB::Draw {

namespace {

constexpr int kLifeLostHidden = 39;
constexpr int kGlowRow = 192;
constexpr int kFlashSize = 64;
constexpr int kFlashInvulnerabilityEnd = 30;

int DrawFrequency() { return State().shell.frameTiming.drawInterval; }

// Rounds down, unlike integer division, so a position left of or above the map lands in a negative
// cell: -5 by 32 gives -1, not 0.
int FloorDiv(int value, int divisor) {
  return static_cast<int>(std::floor(static_cast<double>(value) / divisor));
}

// Scroll and position are added before the cut to a whole pixel, so their fractions count
// together: 0.5 and 20.75 give 21, not 20.
int ScreenX(double x) { return static_cast<int>(State().stage.drawValues.scrollX + x); }
int ScreenY(double y) { return static_cast<int>(State().stage.drawValues.scrollY + y); }

int SheetGraph(PlayerSheet sheet) {
  switch (sheet) {
    case PlayerSheet::Second: return State().graphics.playerBomb;
    case PlayerSheet::Special: return State().graphics.playerSpecialSheet;
    case PlayerSheet::Kind1: return State().graphics.playerKind1Sheet;
    case PlayerSheet::Buffer: break;
  }
  return State().graphics.playerSheetBuffer;
}

// Gathers what the pose rule needs beyond the record. The ladder is probed 16 pixels from the
// figure's centre towards its feet, then one chip further towards its head; reversed gravity turns
// both probes over.
PoseSituation Situation(StageDrawContext& world, const PlayerRecord& record, int quakeX, int quakeY) {
  PoseSituation situation;
  situation.kind = State().player.kind;
  situation.currentWeapon = State().player.currentWeapon;
  situation.gameMode = State().stage.gameMode;
  situation.quake = world.quakeRuns();
  situation.quakeX = quakeX;
  situation.quakeY = quakeY;
  situation.stageCount = world.stageFields().stageCount;
  situation.drawFrequency = DrawFrequency();
  const int centerX = static_cast<int>(record.x) + record.width / 2;
  const int centerY = static_cast<int>(record.y) + record.height / 2;
  const int ladderY = record.reversedGravityF ? centerY - 16 : centerY + 16;
  const int aboveY = record.reversedGravityF ? ladderY + kChipSize : ladderY - kChipSize;
  const int column = FloorDiv(centerX, kChipSize);
  situation.ladderCell = world.attribute(column, FloorDiv(ladderY, kChipSize));
  situation.aboveLadderCell = world.attribute(column, FloorDiv(aboveY, kChipSize));
  return situation;
}

// The life-lost figure still shows at death count 39 and is gone at 40. The blink shows counts 0
// to 2 of every 6 and hides 3 to 5.
bool FigureShown(const PlayerRecord& record) {
  if (record.hidden) return false;
  if (State().stage.gameMode == GameMode::LifeOut && record.deathCount > kLifeLostHidden) return false;
  // Kinds 0 and 2 are not drawn in the damage blink's off phase.
  return State().player.kind == PlayerKind::Second || record.blinkCount % 6 <= 2;
}

// The glow the frame's step left: drawn on every (5 - draw frequency)th count.
void ChargeGlow(int offsetY) {
  const auto& record = State().player.record;
  const Player::ChargeGlow& glow = record.chargeGlow;
  // A draw interval of 1 passes charge counts 0, 4, 8; an interval of 2 passes 0, 3, 6. A level of
  // -1 would otherwise cut a cell left of the picture.
  if (glow.level < 0 || glow.counter % (5 - DrawFrequency()) != 0) return;
  const int left = kPlayerCell * glow.level;
  RectGraph(left, kGlowRow, left + kPlayerCell, kGlowRow + kPlayerCell, ScreenX(record.x) - 2,
            offsetY + ScreenY(record.y), State().graphics.smash, 1, 0, 0);
}

void DamageFlash(int offsetY) {
  const auto& record = State().player.record;
  const int counter = record.blinkCount;
  // An interval of 1 leaves only count 5 of every 6, an interval of 2 leaves 4 and 5; both fall
  // where the figure of kinds 0 and 2 is blinked out.
  if (counter < 1 || counter % 6 <= 5 - DrawFrequency() || record.damageCount >= kFlashInvulnerabilityEnd) return;
  const int facing = record.way == 1 ? 1 : 0;
  // Way 1 moves the flash left: from 20 to 12 pixels for player kind 1, from 28 to 4 for the
  // others.
  const int x = State().player.kind == PlayerKind::Second ? ScreenX(record.x) - 8 * facing + 20 : ScreenX(record.x) - 24 * facing + 28;
  RectGraph(0, 0, kFlashSize, kFlashSize, x, ScreenY(record.y) + offsetY + 16, State().graphics.damageEffect, 1, 0, 0);
}

}  // namespace

void AdvancePlayerPose(StageDrawContext& world, int quakeX, int quakeY) {
  auto& record = State().player.record;
  if (!FigureShown(record)) return;
  if (record.directedPoseF) {
    // The director's cell is no pose of the rule's: nothing is stored.
    int shiftX = 0;
    int shiftY = 0;
    if (DemoPlayerTrailShift(world, shiftX, shiftY)) world.recordShotTrail(shiftX, shiftY);
    return;
  }
  // Cleared before the pose is worked out, so last frame's mark cannot hold the action's start
  // pose for a second frame.
  record.actionStartedThisFrame = false;
  const Pose pose = PlayerPose(record, Situation(world, record, quakeX, quakeY));
  // Both marks are set: actionStarted ends the start pose from the next frame on, while
  // actionStartedThisFrame lets PlayerSprite still arrive at it in this one.
  if (pose.startsAction) {
    record.actionStarted = true;
    record.actionStartedThisFrame = true;
  }
  // The stored cell is what a kept pose repeats, and its row is where the next pose starts from.
  if (pose.stored) {
    record.lastFrame = pose.frame;
    record.lastRow = pose.row;
  }
  // Player kind 1's after-image shots take the figure's place and pose shifts
  // in their next update.
  if (State().player.kind == PlayerKind::Second) {
    const auto& values = State().stage.drawValues;
    if (!world.isScrolling() && values.stopWord == 0 && !values.trailPause) {
      world.recordShotTrail(pose.trailShiftX, pose.trailShiftY);
    }
  }
}

void PlayerSprite(StageDrawContext& world, int quakeX, int quakeY) {
  const auto& record = State().player.record;
  if (!FigureShown(record)) return;
  if (record.directedPoseF) {
    DemoPlayerFigure(world, quakeX, quakeY);
    return;
  }
  // The pose step stored this pose as the last one; worked out again from it,
  // the pose comes out the same.
  const Pose pose = PlayerPose(record, Situation(world, record, quakeX, quakeY));
  // The pose can be undrawn although FigureShown passed: player kind 1's damage blink and the
  // life-lost flicker are decided in the pose rule.
  if (!pose.drawn) return;
  const int left = kPlayerCell * pose.frame;
  // Uses the row within the chosen sheet, which differs from the pose row on the second and
  // special sheets.
  const int top = kPlayerCell * pose.sheetRow;
  RectGraph(left, top, left + kPlayerCell, top + kPlayerCell, ScreenX(record.x) + pose.shiftX,
            ScreenY(record.y) + pose.shiftY, SheetGraph(pose.sheet), 1, record.way == 1 ? 1 : 0,
            record.reversedGravityF ? 1 : 0);
}

namespace {

struct DemoCell {
  int shiftX = 0;  // unmirrored, for the trail
  int shiftY = 0;
};

// Kinds 0 and 2 keep a zero shift; only player kind 1's cells are moved to line up.
DemoCell DemoCellShift(const PlayerRecord& record) {
  DemoCell cell;
  if (State().player.kind == PlayerKind::Second)
    KindOneCellShift(record.pose, record.frame, record.poseOffset, cell.shiftX, cell.shiftY);
  return cell;
}

}  // namespace

// Draws the directed cell; a negative frame shows nothing. Here the damage blink hides every kind,
// the quake offsets are added unconditionally, and only the sideways shift is mirrored.
void DemoPlayerFigure(StageDrawContext&, int quakeX, int quakeY) {
  const auto& record = State().player.record;
  if (record.frame < 0 || record.blinkCount % 6 > 2) return;
  int sheetRow = 0;
  const PlayerSheet sheet = SheetOf(State().player.kind, record.pose, sheetRow);
  const DemoCell cell = DemoCellShift(record);
  const int shiftX = record.way == 1 ? -cell.shiftX : cell.shiftX;
  const int left = kPlayerCell * record.frame;
  const int top = kPlayerCell * sheetRow;
  RectGraph(left, top, left + kPlayerCell, top + kPlayerCell, ScreenX(record.x) + quakeX + shiftX,
            ScreenY(record.y) + quakeY + cell.shiftY, SheetGraph(sheet), 1, record.way == 1 ? 1 : 0, 0);
}

// On false the two shifts are left untouched, so the caller may use them only on true. The trail
// needs player kind 1, a valid frame, and neither scrolling, stop word nor trail pause.
bool DemoPlayerTrailShift(const StageDrawContext& world, int& shiftX, int& shiftY) {
  const auto& record = State().player.record;
  const auto& values = State().stage.drawValues;
  if (State().player.kind != PlayerKind::Second || record.frame < 0) return false;
  if (world.isScrolling() || values.stopWord != 0 || values.trailPause) return false;
  const DemoCell cell = DemoCellShift(record);
  shiftX = cell.shiftX;
  shiftY = cell.shiftY;
  return true;
}

// The 16 pixel offset changes sign with gravity, keeping glow and flash on the same side of the
// figure.
void PlayerEffect(StageDrawContext&) {
  const int offsetY = State().player.record.reversedGravityF ? -16 : 16;
  ChargeGlow(offsetY);
  DamageFlash(offsetY);
}

void SimpleEffect(StageDrawContext&) {
  const auto& effects = State().player.effectState;
  const int flipY = State().player.record.reversedGravityF ? 1 : 0;
  const int scrollX = static_cast<int>(State().stage.drawValues.scrollX);
  const int scrollY = State().stage.drawValues.scrollY;
  if (!effects.dust.hidden) {
    SetBlendAlpha(ALPHA_NORMAL, effects.dust.alpha);
    const int left = 32 * effects.dust.frame;
    RectGraph(left, 0, left + 32, 32, effects.dust.x + scrollX, effects.dust.y + scrollY, State().graphics.slidingEffect, 1,
              effects.dust.facing == 1 ? 1 : 0, flipY);
    // Without the reset the sweat and bubble below would be drawn with the dust's alpha.
    ResetBlend();
  }
  const int frequency = DrawFrequency();
  // Shown for one interval, then hidden for one: an interval of 2 shows counts 0 and 1 of every 4.
  // The interval must not be 0, as it is the divisor.
  if (!effects.sweat.hidden && effects.blinkCounter % (2 * frequency) < frequency) {
    const int left = 32 * effects.sweat.frame;
    RectGraph(left, 0, left + 32, 16, effects.sweat.x + scrollX, effects.sweat.y + scrollY, State().graphics.sweat, 1,
              effects.sweat.facing == 1 ? 1 : 0, flipY);
  }
  if (!effects.bubble.hidden) {
    RectGraph(0, 0, 16, 16, effects.bubble.x + scrollX, effects.bubble.y + scrollY, State().graphics.bubble, 1, 0, 0);
  }
}

}  // namespace YMB::Draw
