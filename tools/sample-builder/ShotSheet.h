#pragma once
// A shot sheet of the later kinds' sample data (LaterShotSamples.cpp): a
// coloured blob per cell, its shade stepping from cell to cell so an
// animation shows, with a light core so the shot reads against any
// background. The built-in shots of the first kinds are drawn as shapes
// (figures/EnemyShotFigures.h).

#include <cstdint>

#include "SampleStep.h"

namespace sample {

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
