// What the play frame does before the buttons move the player: the screen
// re-centring and section align the map events ask for, and the buttons the
// boss phases press for the player while a boss enters or is beaten.
#include "player/PlayerSequences.h"

#include <algorithm>

#include "app/state/BossPhase.h"
#include "player/PlayerInternal.h"
#include "player/PlayerTask.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/events/StageEvents.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

constexpr int kCell = 32;
constexpr double kCentre = 320.0;
constexpr double kCentringStep = 0.5;
constexpr double kCentringTop = 6.0;
constexpr int kAlignSpeed = 8;
constexpr int kAlignProbes[] = {33, 41};

Stage::DrawValues& Scroll() { return State().stage.drawValues; }

double FrameCentreOnScreen() {
  const PlayerRecord& record = Rec();
  return PlayerGeometry::PosX(record) + record.width / 2 + Scroll().scrollX;
}

// A scroll stop in the column just beyond the screen edge (48 pixels above
// the screen top, as the scroll code tests it).
bool StopBeyond(ICtx& ctx, bool left) {
  // The view is about to move toward this side, so a stop here means the scroll has to end.
  WorldMapView view(ctx.enemyContext());
  const int x = (left ? -kCell : 640) - Numbers::Trunc(Scroll().scrollX);
  return MapCheck::RectHasOChip(view, x, -Scroll().scrollY - 48, 0, kCell, 0, kCell) == -1;
}

// Moves only the view, never the player. From a centre of 300 the speed grows 0.5, 1.0, 1.5 and so
// on; the ninth frame brings the sum to 22.5, past 320, and the excess 2.5 is taken back. The
// speed has to return to 0 whenever the flag clears, or the next run would start at the old pace.
void Recentre(ICtxPlayer& ctx, bool& flag) {
  PlayerRecord& record = Rec();
  const double centre = FrameCentreOnScreen();
  const bool fromLeft = centre < kCentre;
  if (centre == kCentre || StopBeyond(ctx, fromLeft)) {
    record.recentreSpeed = 0.0;
    flag = false;
    return;
  }
  if (fromLeft) record.recentreSpeed = std::min(record.recentreSpeed + kCentringStep, kCentringTop);
  else record.recentreSpeed = std::max(record.recentreSpeed - kCentringStep, -kCentringTop);
  Scroll().scrollX += record.recentreSpeed;
  const double after = FrameCentreOnScreen();
  if ((fromLeft && after >= kCentre) || (!fromLeft && after <= kCentre)) {
    Scroll().scrollX += kCentre - after;
    record.recentreSpeed = 0.0;
    flag = false;
  }
}

// Scrolls the view up 8 pixels a frame until a fall cell lies just above the screen top, in the
// column at the screen's centre. The two probes are one frame's scroll apart.
void AlignSection(ICtx& ctx, bool& flag) {
  WorldMapView view(ctx.enemyContext());
  const int column = (320 - Numbers::Trunc(Scroll().scrollX)) / kCell;
  for (int probe : kAlignProbes) {
    const int y = -Scroll().scrollY - probe;
    // The sign test is needed because division rounds toward zero: y -1 would give row 0 and match
    // a cell that is not there.
    if (y >= 0 && MapCheck::IsFallChip(view, y / kCell, column) != 0) {
      Stage::AlignScrollY();
      flag = false;
      return;
    }
  }
  // The map's top ends the search as well.
  if (Scroll().scrollY + kAlignSpeed > 0) {
    flag = false;
    return;
  }
  Scroll().scrollY += kAlignSpeed;
}

void Press(int button) { SetButton(button, Input::KEY_PUSH); }
void Hold(int button) { SetButton(button, Input::KEY_HOLD); }

}  // namespace

void FollowMapEventScroll(ICtxPlayer& ctx) {
  StageEventState& events = ctx.stageData().events;
  // Each flag is passed by reference and cleared by its routine when the work is done, so an event
  // sets it once and this runs every frame until then. Recentring goes first, so the section
  // search uses the column of the updated scroll x.
  if (events.flag401) Recentre(ctx, events.flag401);
  if (events.flag400) AlignSection(ctx, events.flag400);
}

void PressBossPhaseButtons(PlayerTask& task) {
  PlayerRecord& record = Rec();
  const BossPhase phase = CurrentBossPhase();
  const bool ombrea = CharacterOf() == PlayerKind::Second;
  // This first switch is only a filter: in a phase not listed, the function must leave the buttons
  // and controlStop untouched. A new phase that presses buttons has to be added to both switches.
  switch (phase) {
    case BossPhase::WalkIn:
    case BossPhase::SequenceJumpBack:
    case BossPhase::SequenceHoldChange:
    case BossPhase::SequenceStill:
    case BossPhase::SequenceWalkRight:
    case BossPhase::SequenceShoot:
    case BossPhase::SequenceJumpForward:
    case BossPhase::SequenceHoldChangeForward:
    case BossPhase::SequenceCentre:
    case BossPhase::SequenceFaceAhead:
      break;
    default:
      return;
  }
  Input::ClearPlayerButtons();
  record.controlStop = 0;
  switch (phase) {
    case BossPhase::WalkIn:
      if (Held(Input::kShot)) record.shotHoldSaveF = true;
      task.clearActionInputs();
      Hold(Input::kRight);
      // Landed is not in the list above, so this case runs for a single frame.
      SetBossPhase(BossPhase::Landed);
      break;
    case BossPhase::SequenceJumpBack:
    case BossPhase::SequenceJumpForward:
      if (ombrea) {
        if (phase == BossPhase::SequenceJumpForward) {
          Press(Input::kRight);
        } else {
          Press(Input::kLeft);
          Press(Input::kJump);
        }
        Press(Input::kWeaponChangeL);
      } else {
        Press(Input::kLeft);
        Press(Input::kJump);
        Press(Input::kDown);
      }
      // The pushes last one frame; the next phase turns the weapon-change button into a hold, and
      // for the Second kind after a jump back LEFT and JUMP too, so they read as kept down.
      SetBossPhase(phase == BossPhase::SequenceJumpBack ? BossPhase::SequenceHoldChange : BossPhase::SequenceHoldChangeForward);
      break;
    case BossPhase::SequenceHoldChange:
    case BossPhase::SequenceHoldChangeForward:
      Hold(Input::kWeaponChangeL);
      if (ombrea && phase == BossPhase::SequenceHoldChange) {
        Hold(Input::kLeft);
        Hold(Input::kJump);
      }
      break;
    case BossPhase::SequenceWalkRight:
      Hold(Input::kRight);
      break;
    case BossPhase::SequenceShoot:
      Press(Input::kShot);
      // Moving on at once makes this a single push; staying in the phase would push SHOT again
      // every frame.
      SetBossPhase(BossPhase::SequenceShot);
      break;
    case BossPhase::SequenceCentre:
      // One direction is always held, even at exactly 162, where it is LEFT. Nothing here ends the
      // phase, so the player keeps stepping around that point until the phase is changed
      // elsewhere.
      Hold(FrameCentreOnScreen() < 162 ? Input::kRight : Input::kLeft);
      break;
    case BossPhase::SequenceFaceAhead:
      Hold(record.way == 1 ? Input::kRight : Input::kLeft);
      break;
    // SequenceStill arrives here: with the buttons cleared above and none pressed, the player gets
    // no input.
    default:
      break;
  }
}

}  // namespace YMB::Player
