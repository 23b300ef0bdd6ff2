// One labelled sheet of every generated picture, for review.
#pragma once

#include "tools/datagen/Canvas.h"
#include "tools/datagen/Inventory.h"

#include <string>
#include <vector>

namespace Zest::DataGen {

bool DrawContactSheet(const std::string& dataRoot, const std::vector<ImageDef>& images, const std::string& outPng);

// One picture on a sheet: its PNG file, the two lines under it, and its cel
// grid (drawn in red when there is more than one cel).
struct SheetCell {
    std::string file;
    std::string label, note;
    int cols = 1, rows = 1;
};

// The sheet's background: a checkerboard, which shows where pictures are
// transparent.
void DrawCheckerboard(Canvas& sheet);
// Every cell's picture, scaled down to fit a cellW x cellH cell, perRow to a
// row from y = top down, with its lines; false when a picture cannot be read.
bool DrawSheetCells(Canvas& sheet, const std::vector<SheetCell>& cells, int cellW, int cellH, int perRow, int top);

}  // namespace Zest::DataGen
