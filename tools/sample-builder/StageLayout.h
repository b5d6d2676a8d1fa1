#pragma once
// The room layout of the sample game's stage 1, for every step that fills a
// part of that stage: the chip layout is StageSamples.cpp's, and other steps
// (backgrounds, events) add their layers through a stage decorator that
// reads the rooms instead of fixed cells, so the layout may change under
// them.
//
// A room is one screen wide or more, and 16 rows tall: the view shows its
// first 15 rows, and the hidden 16th row holds the scroll stops (O_ chips)
// of the room below it, in the columns just beyond that room's sides. The
// top band's scroll stops sit in row 0.

#include <string>
#include <vector>

#include "SampleStep.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {

struct StageRoom {
  std::string name;
  int column = 0;  // the room's first cell
  int row = 0;
  int columns = 20;  // 20 per screen; the view scrolls across wider rooms
  int rows = 16;
  // The room a transition from each side leads to ("" for none).
  std::string left, right, up, down;
};

struct StageLayout {
  int width = 0;  // cells
  int height = 0;
  int startX = 0;  // pixels, as the stage file stores them
  int startY = 0;
  std::vector<StageRoom> rooms;

  const StageRoom& room(const std::string& name) const;
};

// Stage 1: the start room (two screens), a ladder room, the lower hall (two
// screens, reached down the ladder) and the boss room through a doorway.
const StageLayout& Stage1Layout();
// The "stage_point.csv" row of stage 4, the field enemies' stage.
std::string Stage4Points();
// The "stage_point.csv" row of stage 2, the enemy framework's stage.
std::string Stage2Points();
// The "stage_point.csv" row of stage 3, the mid-bosses' and boss 10300's stage.
std::string Stage3Points();
// The "stage_point.csv" rows of stages 6 and 8, the stages of bosses 10600 and 10800.
std::string BossStagePoints();
// The row of stage 7, the gimmicks' stage.
std::string Stage7Points();
// The rows of stages 9 to 13.
std::string GroupStagePoints();
// The rows of stages 14 to 17, the final part.
std::string FinalStagePoints();
// The row of trial room 94, the gimmicks' rooms.
std::string GimmickTrialPoints();
// The row of trial room 95, the enemy shot kinds' rooms.
std::string ShotTrialPoints();
// The rows of trial rooms 99 (the weapons' rooms) and 100 (the effect stand
// and the map events' rooms).
std::string WeaponTrialPoints();
std::string EffectTrialPoints();
// The rows of trial rooms 101 and 102, the scripts' rooms.
std::string ScriptTrialPoints();
// The row of trial room 108, the fire and the warp.
std::string WorldTrialPoints();
// The row of trial room 110, the low hall and the frost beast's den.
std::string FrostTrialPoints();
std::string WallTrialPoints();
std::string LedgerRoomPoints();
// The row of trial room 103, the stage drawing's rooms.
std::string DrawTrialPoints();

// Fills some layers of a stage from its layout. Decorators run in name order
// after the chip layout is laid, once for each player kind's variant.
using StageDecorator = void (*)(YMB::StageFile::Image& image, const StageLayout& layout);
bool RegisterStageDecorator(const char* name, StageDecorator decorator);
void DecorateStage(YMB::StageFile::Image& image, const StageLayout& layout);

}  // namespace sample

#define YMB_STAGE_DECORATOR(name, function)                                     \
  static const bool YMB_SAMPLE_CONCAT(stageDecoratorRegistered_, __LINE__) = \
      ::sample::RegisterStageDecorator(name, function)
