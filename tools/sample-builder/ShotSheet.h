#pragma once
// The shot sheets of the sample data: a sheet whose cells a figure draws
// (figures/EnemyShotFigures.h, figures/LaterShotFigures.h), cut in the cells
// its shot's kind reads; and the plain stand-in of the later bosses' pieces
// (LaterShotSamples.cpp), a coloured blob per cell, its shade stepping from
// cell to cell so an animation shows, with a light core.

#include <cstdint>
#include <functional>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {

struct DrawnSheet {
  const char* path;  // under "data/common/graphic/"
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
  std::function<void(Canvas&, int column, int row)> draw;
};

inline Picture DrawSheet(const DrawnSheet& sheet) {
  return SheetOf(sheet.cellWidth, sheet.cellHeight, sheet.columns, sheet.rows, sheet.draw);
}

struct ShotSheet {
  const char* path;  // under "data/common/graphic/"
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
  std::uint32_t colour;
};

Picture ShotCells(const ShotSheet& sheet);

}  // namespace sample
