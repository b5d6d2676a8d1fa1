/*
 * Chooses the player's sheet cell and drawing shifts from the record and the situation, changing
 * neither. PlayerPose starts from the last stored row, lets KindOne or KindZeroAndTwo pick row and
 * frame, then turns the shifts into screen ones and finds the sheet. Inside the kind functions
 * later rules overwrite earlier ones, so the order of the tests is the priority of the poses. What
 * must be remembered is handed back in the pose's stored and startsAction flags for the caller to
 * write.
 */
#include "app/stagedraw/PlayerPose.h"

#include <cstdlib>

namespace YMB::Draw {

namespace {

using Player::MoveState;

constexpr int kHurtLast = 29;
// The clear's walk-out shows the warp pose from its warp sound on.
constexpr int kWarpOutStep = 492;
constexpr int kBlinkPeriod = 110;
constexpr int kBlinkFrom = 100;
constexpr int kSpecialRows = 100;
constexpr int kSecondSheetRows = 7;
constexpr int kNeverStoredRow = 10;

// Frames 0, 1, 2, 1 of a four-step cycle.
int Cycle(int value) {
  const int step = value % 4;
  return step == 3 ? 1 : step;
}

bool StandingStill(const PlayerRecord& record) {
  return record.vx == 0.0 && !record.walking && record.moveState == MoveState::Ground;
}

bool Hurt(const PlayerRecord& record) { return record.knockbackCount >= 1 && record.knockbackCount <= kHurtLast; }

bool Appearing(const PlayerRecord& record, const PoseSituation& situation) {
  return record.appearCounter > 0 || situation.gameMode == GameMode::Ready || record.clearStep > kWarpOutStep;
}

// The climb swaps frames 0 and 1 every 10 counts: 25 gives 1, 30 gives 0. Frame 2 takes over when
// the probed cell is a ladder with open space or water above it.
int LadderFrame(const PlayerRecord& record, const PoseSituation& situation) {
  const int frame = std::abs((record.walkAnime - 10) / 10 % 2);
  const bool top = situation.ladderCell == kAttributeLadder &&
                   (situation.aboveLadderCell == kAttributeSpace || situation.aboveLadderCell == kAttributeWater);
  return top ? 2 : frame;
}

// True for the first half of each cycle of two intervals: with an interval of 2, stage counts 0
// and 1 of every 4. The interval must not be 0.
bool BlinkPhase(const PoseSituation& situation) {
  const int frequency = situation.drawFrequency;
  return situation.stageCount % (2 * frequency) < frequency;
}

// Priority rises downwards: movement, then firing, standing or sliding, then the kept pose, hurt,
// appearing, stun and at last the life-lost pose. A freeze bypasses all of these but the life-lost
// pose.
void KindZeroAndTwo(const PlayerRecord& record, const PoseSituation& situation, Pose& pose) {
  int& row = pose.row;
  int& frame = pose.frame;
  const bool weapon2 = record.weapon2Pose && situation.currentWeapon == 2;
  const bool special = record.specialForm;
  const bool keepLast = record.poseKeeping == 2 || situation.quake;
  if (record.blinkCount % 6 > 2) {
    // Returning unstored keeps the last visible cell for the frames after the blink.
    pose.drawn = false;
    pose.stored = false;
    return;
  }
  if (record.freezeCounter > 0) {
    row = special ? 10 : weapon2 ? 8 : 1;
    frame = 0;
  } else if (record.actionTimer < 1 || record.moveState == MoveState::Slide) {
    // Only the ground resets the row; in the air the last row stays until a later rule picks
    // another.
    if (record.moveState == MoveState::Ground) row = special ? 9 : 0;
    if (record.moveState == MoveState::Ladder) {
      row = 4;
      frame = LadderFrame(record, situation);
    } else if (record.walking) {
      // At exactly 0 neither branch runs, so the row chosen above stands.
      if (record.walkAnime > 0) {
        if (special) {
          row = 10;
          frame = Cycle(record.walkAnime / 4);
        } else {
          row = 1;
          frame = Cycle(record.walkAnime / 8);
        }
        if (weapon2) row = 8;
      } else if (record.walkAnime < 0) {
        row = special ? 10 : weapon2 ? 8 : 0;
        frame = 2;
      }
    }
    if (record.firing) {
      row = special ? 10 : weapon2 ? 9 : 3;
      frame = 0;
      if (situation.kind == PlayerKind::Third) PlayerFiringPoseLow(record, row);
    } else if (StandingStill(record)) {
      row = special ? 9 : weapon2 ? 7 : 0;
      // Frame 1 shows at counts 101 to 109 of every 110.
      frame = record.walkAnime % kBlinkPeriod > kBlinkFrom ? 1 : 0;
    } else if (record.moveState == MoveState::Slide && situation.gameMode != GameMode::LifeOut) {
      row = 3;
      frame = 2;
    }
    // A quake holds the stored cell too, but the hurt, appearing and stunned poses below still
    // break through.
    if (keepLast) {
      row = record.lastRow;
      frame = record.lastFrame;
    }
    if (Hurt(record)) row = 5, frame = 2;
    if (Appearing(record, situation)) row = 6, frame = record.appearCounter / 4;
    if (record.stunned) row = 5, frame = 2;
  } else {
    if (record.moveState == MoveState::Ladder) {
      row = 5;
      frame = 0;
    } else if (record.walking) {
      row = special ? 10 : 2;
      // The remainder keeps the sign of a negative walkAnime; abs turns it into a frame, -8 giving
      // 1.
      frame = std::abs(Cycle(record.walkAnime / (special ? 4 : 8)));
    }
    if (record.firing) {
      row = special ? 10 : 3;
      frame = 1;
      if (situation.kind == PlayerKind::Third) PlayerFiringPoseLowJump(record, row);
    } else if (StandingStill(record)) {
      row = special ? 10 : 5;
      frame = 1;
    }
    if (keepLast) {
      row = record.lastRow;
      frame = record.lastFrame;
    }
    if (Hurt(record)) row = 5, frame = 2;
  }
  const int offset = record.poseOffset;
  // Depends on the final row, so it comes after every override, a kept pose included, and before
  // the life-lost pose sets its own shift of 4.
  if ((row == 3 && frame < 2) || row == 4 || (row == 5 && frame != 1)) pose.shiftY = offset;
  if (situation.gameMode == GameMode::LifeOut) {
    row = 5;
    frame = 2;
    pose.shiftY = 4;
    if (BlinkPhase(situation)) pose.drawn = false;
  }
}

struct Shift {
  int x;
  int y;
};

// Player kind 1's shifts by row and frame; kPoseOffset stands for the
// character's pose offset.
constexpr int kPoseOffset = 1000;

// Looks the shift up and swaps the marker 1000 for the character's offset: with an offset of 6,
// row 8 frame 2 gives 11 and 6.
Shift KindOneShift(int row, int frame, int offset) {
  static constexpr Shift kRows[][3] = {
      {{0, 8}, {8, 8}, {-6, 0}},                          // row 2
      {{0, 8}, {0, 8}, {-8, 24}},                         // row 3
      {{0, 0}, {-8, 0}, {-7, 0}},                         // row 4
      {{0, kPoseOffset}, {0, kPoseOffset}, {0, kPoseOffset}},  // row 5
      {{0, kPoseOffset}, {4, 0}, {0, 0}},                 // row 6
      {{0, 0}, {0, 0}, {0, 0}},                           // row 7
      {{-2, 0}, {3, kPoseOffset}, {11, kPoseOffset}},     // row 8
  };
  if (row >= kSpecialRows) return {0, 4};
  // The bounds guard the table. Frames above 2 do occur, as the appearing pose uses a quarter of
  // its counter, and get no shift.
  if (row < 2 || row > 8 || frame < 0 || frame > 2) return {0, 0};
  Shift shift = kRows[row - 2][frame];
  if (shift.y == kPoseOffset) shift.y = offset;
  return shift;
}

// Follows the same priority as KindZeroAndTwo while no action runs; a running action picks its
// cell by code and timer instead. A blinked-out figure still goes through the whole choice, so its
// pose can be stored and its trail shift goes on changing.
void KindOne(const PlayerRecord& record, const PoseSituation& situation, Pose& pose) {
  int& row = pose.row;
  int& frame = pose.frame;
  const bool weapon2 = record.weapon2Pose && situation.currentWeapon == 2;
  const bool keepLast = record.poseKeeping == 2 || situation.quake;
  bool shifted = true;
  if (record.freezeCounter > 0) {
    row = 1;
    frame = 0;
    if (weapon2) {
      row = 8;
      pose.shiftX = -2;
    }
    // Keeps the table below from replacing the shift set here.
    shifted = false;
  } else if (record.actionTimer < 1) {
    if (record.moveState == MoveState::Ground) row = 0;
    if (record.moveState == MoveState::Ladder) {
      row = 5;
      frame = LadderFrame(record, situation);
    } else if (record.walking && record.walkAnime != 0) {
      if (record.walkAnime > 0) {
        row = 1;
        frame = Cycle(record.walkAnime / 8);
      } else {
        row = 0;
        frame = 2;
      }
      if (weapon2) row = 8;
    }
    if (record.firing) {
      if (record.subPose2) {
        row = 8;
        // Alternative firing cells follow the combo: counters 0 and 1 use frame 1, later ones
        // frame 0.
        frame = record.comboCounter < 2 ? 1 : 0;
      } else if (record.subPose1) {
        row = 3;
        frame = 1;
      } else {
        row = 2;
        frame = 0;
      }
      if (weapon2) row = 9;
    } else if (StandingStill(record)) {
      row = weapon2 ? 7 : 0;
      frame = record.walkAnime % kBlinkPeriod > kBlinkFrom && !record.noBlink ? 1 : 0;
    } else if (record.moveState == MoveState::Slide && situation.gameMode != GameMode::LifeOut) {
      row = 3;
      frame = 0;
    }
    if (keepLast) {
      row = record.lastRow;
      frame = record.lastFrame;
    }
    if (Hurt(record)) row = 6, frame = 2;
    if (Appearing(record, situation)) row = 7, frame = record.appearCounter / 4;
    if (record.stunned) {
      row = 6;
      frame = 2;
      shifted = false;
    }
  } else {
    const int timer = record.actionTimer;
    const bool inAir = record.moveState == MoveState::Rising || record.moveState == MoveState::Airborne;
    // An action code not listed keeps the last stored row.
    switch (record.actionCode) {
      case 20: row = 4, frame = 0; break;
      case 30: row = 4, frame = 1; break;
      case 40:
        if (timer < 7) row = 2, frame = 2;
        else row = 4, frame = 2;
        break;
      case 50:
        if (record.subPose2) row = 8, frame = 2;
        else row = 2, frame = 1;
        break;
      case 60:
      case 90:
        if (timer < 15) {
          row = 3, frame = 2;
        } else if ((!record.actionStarted || record.actionStartedThisFrame) &&
                   record.moveState != MoveState::Ground) {
          // The two poses of the action's start mark it started.
          if (inAir && record.subPose2) row = 8, frame = 2, pose.startsAction = true;
          else if ((record.moveState == MoveState::Ladder || inAir) && !record.subPose1)
            row = 6, frame = 0, pose.startsAction = true;
          else row = 3, frame = 2;
        } else {
          row = 6, frame = 1;
        }
        break;
      case 70:
        if (!record.walking) {
          row = 4, frame = 0;
        } else if (record.walkAnime > 0) {
          row = 9, frame = Cycle(record.walkAnime / 8);
        } else if (record.walkAnime < 0) {
          row = 9, frame = 0;
        }
        break;
      case 80: row = 6, frame = 0; break;
      default: break;
    }
    if (keepLast) {
      row = record.lastRow;
      frame = record.lastFrame;
    }
    if (Hurt(record)) {
      row = 6;
      frame = 2;
      shifted = false;
    }
  }
  // Looked up by the final cell, so a kept pose gets the shift of the cell it repeats.
  if (shifted) {
    const Shift shift = KindOneShift(row, frame, record.poseOffset);
    pose.shiftX = shift.x;
    pose.shiftY = shift.y;
  }
  if (situation.gameMode == GameMode::LifeOut) {
    row = 6;
    frame = 2;
    pose.shiftX = 0;
    pose.shiftY = 0;
    if (BlinkPhase(situation)) pose.drawn = false;
  }
  if (record.blinkCount % 6 > 2) pose.drawn = false;
  // KindOne itself picks rows 0 to 9 only, so a 10 can only have come in as the last row; it is
  // not stored again.
  if (row == kNeverStoredRow) pose.stored = false;
}

}  // namespace

// The comparison is exact: a gravity of anything but 0.65, stronger, weaker or reversed, takes the
// low row, and otherwise the caller's row stands.
void PlayerFiringPoseLow(const PlayerRecord& record, int& row) {
  if (record.gravity != Player::kNormalGravity) row = 7;
}

void PlayerFiringPoseLowJump(const PlayerRecord& record, int& row) {
  if (record.gravity != Player::kNormalGravity) row = 8;
}

// The trail shifts are copied before mirroring, since the after-images take the plain ones. The
// quake is added after it and so is never mirrored: a shift of 8 facing way 1 with a quake of 3
// gives -5.
Pose PlayerPose(const PlayerRecord& record, const PoseSituation& situation) {
  Pose pose;
  pose.row = record.lastRow;
  if (situation.kind == PlayerKind::Second) {
    KindOne(record, situation, pose);
  } else {
    KindZeroAndTwo(record, situation, pose);
  }
  if (record.poseKeeping == 2) pose.stored = false;
  pose.trailShiftX = pose.shiftX;
  pose.trailShiftY = pose.shiftY;
  // The shifts as drawn: mirrored, upside down and shaken.
  if (situation.kind == PlayerKind::Second && record.way == 1) pose.shiftX = -pose.shiftX;
  if (record.reversedGravityF) pose.shiftY = -pose.shiftY;
  // A figure with no life left is not shaken.
  if (situation.quake && record.life > 0) {
    if (situation.kind == PlayerKind::Second) {
      pose.shiftX += situation.quakeX;
    } else {
      // KindZeroAndTwo sets no sideways shift, so nothing is lost by assigning.
      pose.shiftX = situation.quakeX;
    }
    pose.shiftY += situation.quakeY;
  }
  pose.sheet = SheetOf(situation.kind, pose.row, pose.sheetRow);
  return pose;
}

// Splits a pose row into a sheet and a row on it. Row 103 is row 3 of the special sheet for any
// kind; row 9 is row 2 of the second sheet for PlayerKind::First, but stays row 9 for
// PlayerKind::Third.
PlayerSheet SheetOf(PlayerKind kind, int row, int& sheetRow) {
  sheetRow = row;
  if (row >= kSpecialRows) {
    sheetRow = row - kSpecialRows;
    return PlayerSheet::Special;
  }
  if (kind == PlayerKind::Second) return PlayerSheet::Kind1;
  if (kind == PlayerKind::First && row >= kSecondSheetRows) {
    sheetRow = row - kSecondSheetRows;
    return PlayerSheet::Second;
  }
  return PlayerSheet::Buffer;
}

// Gives directed poses the same table shifts as KindOne, unmirrored and without a quake.
void KindOneCellShift(int row, int frame, int poseOffset, int& shiftX, int& shiftY) {
  const Shift shift = KindOneShift(row, frame, poseOffset);
  shiftX = shift.x;
  shiftY = shift.y;
}

}  // namespace YMB::Draw
