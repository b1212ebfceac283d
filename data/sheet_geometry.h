// Where the graphics sit on their sheets, for the game's drawing and the editor's chips alike:
// 32-dot cells numbered down the columns, 15 to a column; shots in 16-dot cells, 30 to a column,
// their two frames side by side; character frames from column 20 on face right (the mirrored
// sheet); dedicated character graphics in giant cells of n x n cells, 16 cells across a sheet.
#pragma once

constexpr int kCellDots = 32;      // a block, a character frame, a mark, a stage cell
constexpr int kHalfCellDots = 16;  // a shot frame, a mini item
constexpr int kSheetCellsPerColumn = 15;
constexpr int kSheetShotsPerColumn = 30;
constexpr int kSheetMirrorColumn = 20;  // frames 20-39 are frames 0-19 facing right
constexpr int kSheetMirrorEnd = 40;
constexpr int kSheetGiantCellsAcross = 16;

// The column and row of graphic n on a sheet of 32-dot cells.
constexpr int SheetColumn(int n) { return n / kSheetCellsPerColumn; }
constexpr int SheetRow(int n) { return n % kSheetCellsPerColumn; }
// The top-left dot of graphic n's cell.
constexpr int SheetCellX(int n) { return SheetColumn(n) * kCellDots; }
constexpr int SheetCellY(int n) { return SheetRow(n) * kCellDots; }
// The graphic whose cell holds dot (x, y).
constexpr int SheetCellAt(int x, int y) { return (x / kCellDots) * kSheetCellsPerColumn + y / kCellDots; }

// The column and row of shot n on the shot sheet.
constexpr int ShotColumn(int n) { return n / kSheetShotsPerColumn; }
constexpr int ShotRow(int n) { return n % kSheetShotsPerColumn; }
// The top-left dot of shot n's first frame on the shot sheet (each column two frames wide).
constexpr int ShotCellX(int n) { return ShotColumn(n) * 2 * kHalfCellDots; }
constexpr int ShotCellY(int n) { return ShotRow(n) * kHalfCellDots; }

// True for the frames of the right-facing half of a character sheet.
constexpr bool SheetFrameMirrored(int frame) { return frame >= kSheetMirrorColumn && frame < kSheetMirrorEnd; }
