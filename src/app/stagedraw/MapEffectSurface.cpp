/*
 * Scans the cells of the chip window, turns each negative chip code into a group row and a frame,
 * and draws the matching cell of that group's picture. MapEffectSurface picks the groups from the
 * stage's flags and their animation frames from the animation counter, and hands passes 0 to 2 on
 * as the chip layer; pass 3 is kept for water. The scans share CurrentWindow and FrontTakesCell,
 * so sparks come from the same cells as drawn magma. MagmaSparks is a separate call that fires
 * effects into the world instead of drawing.
 */
#include "app/stagedraw/MapEffectSurface.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/draw/DrawPrimitives.h"
#include "app/state/GameState.h"
#include "app/Random.h"
#include "app/stagedraw/ShutterCells.h"
#include "app/stagedraw/StageChips.h"
#include "app/draw/WorkScreens.h"

namespace YMB::Draw {

namespace {

constexpr int kGroupMagmaHigh = 21;
constexpr int kGroupMagmaLast = 26;
constexpr int kGroupBeltsLast = 30;
constexpr int kSparkParameter = 80;
constexpr float kWaterAlpha = 0.4f;

ChipLayer LayerOf(int chipLayer) {
  return chipLayer == 0 ? ChipLayer::Back : chipLayer == 1 ? ChipLayer::Front : ChipLayer::Over;
}

// Turns a ramp from 0 to 0.5 into a rise and a fall: 0.1 stays 0.1, while 0.35 comes back as 0.15.
double Fold(double value) { return value > 0.25 ? 0.5 - value : value; }

// The minus applies before the division, so the code must be negative: -(9 * kChipRowFactor + 5)
// is row 9, frame 5.
int GroupRow(int code) { return -code / kChipRowFactor; }
int GroupFrame(int code) { return -code % kChipRowFactor; }

// On the back layer a cell is left to the front layer when the front holds an
// animated chip of this range or a later one.
bool FrontTakesCell(const MapCells& cells, int chipLayer, int column, int row, int firstGroup) {
  // Only the back layer yields; drawing both cells would blend the same spot twice.
  if (chipLayer != 0) return false;
  const int front = cells.chip(ChipLayer::Front, column, row);
  return front < 0 && GroupRow(front) >= firstGroup;
}

struct Window {
  int scrollX;
  int scrollY;
  int firstColumn;
  int firstRow;
};

// At scroll x -100 with 32-pixel chips, -100 / 32 is -3 and the first column is 3, drawn at 96 -
// 100 = -4, so the partly visible column at the edge is included.
Window CurrentWindow() {
  const int scrollX = static_cast<int>(State().stage.drawValues.scrollX);
  const int scrollY = State().stage.drawValues.scrollY;
  return {scrollX, scrollY, -(scrollX / kChipSize), -(scrollY / kChipSize)};
}

void Cell(int graph, int cellColumn, int cellRow, int x, int y) {
  RectGraph(kChipSize * cellColumn, kChipSize * cellRow, kChipSize * cellColumn + kChipSize,
            kChipSize * cellRow + kChipSize, x, y, graph, 1, 0, 0);
}

// Stopped time silences the sparks only while the boss phase is None or lower; a higher phase
// keeps them going.
bool SparksStopped() { return State().stage.timeStopped != 0 && CurrentBossPhase() <= BossPhase::None; }

// In groups 21 to 26 a cell whose screen y is above 31 returns before the random calls, so it uses
// up no random numbers. The spark's position is in map pixels, which is why no scroll is added.
void MagmaSpark(StageDrawContext& world, int group, int column, int row, int screenY) {
  int drop = 42;
  if (group >= kGroupMagmaHigh && group <= kGroupMagmaLast) {
    if (screenY > 31) return;
    drop = 10;
  }
  const int x = kChipSize * column + 4 + System::RandomInt(24);
  const int y = kChipSize * row + System::RandomInt(4) + drop;
  world.fireEffects(kEffectMagmaSpark, {x, y}, kSparkParameter);
}

// The sign of the level selects the shape: a negative one fills from the screen's top edge down, a
// positive one lays rows of cells from the level downward. Scroll y -100 and level -300 fill rows
// 0 to 200; x and y are not applied there.
void WaterBody(int picture, int frame, int level, const Window& window, int x, int y) {
  if (level == 0) return;
  if (level < 0) {
    StretchRectGraph(0, 0, Graphic::kScreenWidth, window.scrollY - level, kChipSize * frame, kChipSize,
                     kChipSize * frame + kChipSize, 2 * kChipSize, picture, 1, 0, 0);
    return;
  }
  // In 64 bits, so that a far scroll does not overflow; a body wholly off the
  // screen draws nothing.
  const std::int64_t top = std::int64_t{y} + 2 * std::int64_t{window.scrollY} -
                           std::int64_t{kChipSize} * (window.scrollY / kChipSize) + level;
  // With scroll y -100, level 300 and y 0, top is -200 + 96 + 300 = 196. The rows drawn below span
  // top - 32 to top + 32 * (kChipWindowRows + 1), which are the two bounds tested here.
  if (top - kChipSize >= Graphic::kScreenHeight || top + kChipSize * (kChipWindowRows + 1) <= 0) return;
  for (int i = 0; i < kChipWindowColumns; ++i) {
    // 32 x (first column + i) + scroll x without the far intermediate.
    const int screenX = kChipSize * i + window.scrollX % kChipSize + x;
    for (int k = -1; k <= kChipWindowRows; ++k) {
      Cell(picture, frame, k < 0 ? 0 : 1, screenX, static_cast<int>(top + kChipSize * k));
    }
  }
}

}  // namespace

double Tri100(int counter) { return Fold((counter % 100) * 0.005); }
double Tri200(int counter) { return Fold((counter % 200) * 0.0025); }

// The cycle takes 72 counts: a counter of 50 gives step 50 / 12 = 4, which is frame 2 on the way
// back.
int CloudFrame(int counter) {
  static constexpr std::array<int, 6> kFrames{0, 1, 2, 3, 2, 1};
  return kFrames[static_cast<std::size_t>(counter / 12 % 6)];
}

// A cell's picture column is frame plus offset and its row counts from firstGroup, so a picture
// must begin with its first group. Blend and alpha cover the whole call and are reset at the end;
// the nearest filter stays set.
void AnimatedChips(int blend, StageDrawContext& world, int chipLayer, int picture, int firstGroup, int lastGroup,
                   float alpha, int frame, int frameCount, int x, int y) {
  SetTextureFilter(kFilterNearest);
  if (blend != ALPHA_DELETE_ADD) SetBlendAlpha(blend, alpha);
  const Window window = CurrentWindow();
  const bool water = firstGroup == kGroupWater;
  const int alternativeWater = world.stagePictures().waterAlternative;
  const MapCells cells = world.mapCells();
  for (int i = 0; i < kChipWindowColumns; ++i) {
    const int column = window.firstColumn + i;
    for (int j = 0; j < kChipWindowRows; ++j) {
      const int row = window.firstRow + j;
      const int code = cells.chip(LayerOf(chipLayer), column, row);
      if (code >= 0 || FrontTakesCell(cells, chipLayer, column, row, firstGroup)) continue;
      const int group = GroupRow(code);
      if (group < firstGroup || group > lastGroup) continue;
      const int offset = GroupFrame(code);
      int cellColumn = frame + offset;
      // One subtraction is enough while the sum stays below twice the frame count: with 3 frames,
      // frame 2 and offset 2 give 4 and then column 1.
      if (frameCount > 0 && cellColumn >= frameCount) cellColumn -= frameCount;
      int cellRow = group - firstGroup;
      int graph = picture;
      if (water) {
        // Offsets from 4 up use a second set two rows lower: group 9 with offset 5 at frame 2
        // becomes column 3, row 2.
        if (offset > 3) {
          cellRow += 2;
          cellColumn -= 4;
        }
        // Without a picture of their own the marked cells keep the stage's water.
        if (world.waterChip(column, row) == kAttributeAlternativeWater && alternativeWater >= 0) graph = alternativeWater;
      }
      const int screenY = kChipSize * row + window.scrollY;
      Cell(graph, cellColumn, cellRow, kChipSize * column + window.scrollX + x, screenY + y);
    }
  }
  // The body keeps the stage's own water picture even where cells took the alternative one, and
  // comes before the reset so that it shares their blend.
  if (water) WaterBody(picture, frame, world.stageFields().waterLevel, window, x, y);
  ResetBlend();
}

void MagmaSparks(StageDrawContext& world, bool mainChipsShown) {
  if (!world.stageFields().chipGroups.magma || ChipsHidden(world)) return;
  if (State().stage.drawValues.animationCounter % 2 != 0 || SparksStopped()) return;
  const Window window = CurrentWindow();
  // The back and front layers (when shown) and the over layer (unless its
  // surface is skipped), in the order they are drawn.
  const int first = mainChipsShown ? 0 : 2;
  // With the main chips hidden and the over surface skipped, both bounds are 2 and no cell is
  // visited.
  const int end = world.stageFields().skipOverChipSurface == 0 ? 3 : 2;
  const MapCells cells = world.mapCells();
  for (int chipLayer = first; chipLayer < end; ++chipLayer) {
    for (int i = 0; i < kChipWindowColumns; ++i) {
      const int column = window.firstColumn + i;
      for (int j = 0; j < kChipWindowRows; ++j) {
        const int row = window.firstRow + j;
        const int code = cells.chip(LayerOf(chipLayer), column, row);
        if (code >= 0 || FrontTakesCell(cells, chipLayer, column, row, kGroupMagma)) continue;
        const int group = GroupRow(code);
        if (group < kGroupMagma || group > kGroupMagmaLast) continue;
        MagmaSpark(world, group, column, row, kChipSize * row + window.scrollY);
      }
    }
  }
}

// Sets neither blend nor filter, so belts are drawn with whatever is in force. Offset 5 at frame 2
// in group 28 gives column 3 and row 1 + 2 = 3.
void BeltChips(StageDrawContext& world, int chipLayer, int frame, int x, int y) {
  const int picture = world.stagePictures().beltChips;
  const Window window = CurrentWindow();
  const MapCells cells = world.mapCells();
  for (int i = 0; i < kChipWindowColumns; ++i) {
    const int column = window.firstColumn + i;
    for (int j = 0; j < kChipWindowRows; ++j) {
      const int row = window.firstRow + j;
      const int code = cells.chip(LayerOf(chipLayer), column, row);
      if (code >= 0 || FrontTakesCell(cells, chipLayer, column, row, kGroupBelts)) continue;
      const int group = GroupRow(code);
      if (group < kGroupBelts || group > kGroupBeltsLast) continue;
      const int offset = GroupFrame(code);
      const bool secondHalf = offset > 3;
      Cell(picture, frame + offset - (secondHalf ? 4 : 0), group - kGroupBelts + (secondHalf ? 2 : 0),
           kChipSize * column + window.scrollX + x, kChipSize * row + window.scrollY + y);
    }
  }
}

void CrystalChips(StageDrawContext& world, int chipLayer) {
  const int n = State().stage.drawValues.animationCounter;
  // The alpha swings between 0.75 and 1 every 100 counts. No quake offset is passed on, so
  // crystals stay in place while the other groups shake.
  const float alpha = static_cast<float>(std::min(1.0, 0.75 + Tri100(n)));
  AnimatedChips(ALPHA_ADD, world, chipLayer, world.stagePictures().crystalChips, kGroupCrystals, 38, alpha,
                n / 32 % 3, 3, 0, 0);
}

void MapEffectSurface(StageDrawContext& world, int pass, int quakeX, int quakeY) {
  const StageDrawFields& fields = world.stageFields();
  const StagePictures& pictures = world.stagePictures();
  const ChipGroupFlags& groups = fields.chipGroups;
  const int n = State().stage.drawValues.animationCounter;
  if (pass == 3) {
    if (!groups.water) return;
    const float blood = fields.bloodWater;
    const int frame = n / 8 % 4;
    if (blood < 1.0f) {
      // The two waters share the alpha of 0.4: a blood value of 0.25 draws normal water at 0.3 and
      // blood water at 0.1. At 0 and at 1 only one of them is drawn.
      const float alpha = blood <= 0.0f ? kWaterAlpha : kWaterAlpha - kWaterAlpha * blood;
      AnimatedChips(ALPHA_NORMAL, world, 2, pictures.waterChips, kGroupWater, 10, alpha, frame, 0, quakeX, quakeY);
    }
    if (blood > 0.0f) {
      AnimatedChips(ALPHA_NORMAL, world, 2, pictures.waterBlood, kGroupWater, 10, kWaterAlpha * blood, frame, 0,
                    quakeX, quakeY);
    }
    return;
  }
  // The order of these tests is the drawing order within a pass: belts lie lowest and rain goes
  // over the rest.
  if (groups.belt) BeltChips(world, pass, n / 4 % 4, quakeX, quakeY);
  if (groups.crystal) CrystalChips(world, pass);
  if (groups.puzzle) {
    AnimatedChips(ALPHA_NORMAL, world, pass, pictures.puzzleChips, kGroupPuzzle, 50, 1.0f, n / 4 % 4, 0, quakeX,
                  quakeY);
  }
  if (groups.magma) {
    const float alpha = static_cast<float>(0.7 * std::min(1.0, 0.75 + Tri100(n)));
    AnimatedChips(ALPHA_ADD, world, pass, pictures.magmaChips, kGroupMagma, 26, alpha, n / 8 % 4, 0, quakeX, quakeY);
  }
  if (groups.river) {
    AnimatedChips(ALPHA_NORMAL, world, pass, pictures.riverChips, kGroupRiver, 18, 1.0f, n / 8 % 4, 0, quakeX,
                  quakeY);
  }
  if (groups.cloud) {
    // The sum passes 1 near its peak, so the cap holds the clouds at full alpha from count 80 to
    // 120 of each 200.
    const float alpha = static_cast<float>(std::min(1.0, 0.8 + Tri200(n)));
    AnimatedChips(ALPHA_NORMAL, world, pass, pictures.cloudChips, kGroupClouds, 8, alpha, CloudFrame(n), 0, quakeX,
                  quakeY);
  }
  if (groups.rain) {
    AnimatedChips(ALPHA_ADD, world, pass, pictures.rainChips, kGroupRain, 42, 0.8f, n / 8 % 3, 0, quakeX + 1, quakeY);
  }
}

}  // namespace YMB::Draw
