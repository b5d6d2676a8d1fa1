/*
 * Forwards each cell question to the world, so answers outside the map follow the world's own
 * rules.
 */
#include "app/stagedraw/MapCells.h"

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

int MapCells::askChip(ChipLayer layer, int column, int row) const { return world_->chip(layer, column, row); }
bool MapCells::askOpaqueFrontChip(int column, int row) const { return world_->isOpaqueFrontChip(column, row); }
int MapCells::askAttribute(int column, int row) const { return world_->attribute(column, row); }

}  // namespace YMB::Draw
