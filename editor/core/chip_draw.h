// Chip drawing on editor surfaces: one block, character or item in a 32-dot cell (or at half
// size in its top-right quarter) with its mark, the visible part of the stage's layers, and the
// view's grid, centre guides and scroll-limit lines.
#pragma once
#include "common/win32/dib_surface.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

// Record kinds of DrawChip: with kind 1 chara refines the column and the sheet.
enum { kChipRecordBlock = 0, kChipRecordChara = 1, kChipRecordItem = 2 };

void DrawChip(cDIBSurface* surface, int x, int y, int recordKind, int graphicKind, int chip, int column,
              const cEdChara* chara, BOOL mark, int markNo, BOOL half);
void DrawBlockChip(cDIBSurface* surface, int x, int y, const cEdBlock& rec, BOOL half);
void DrawCharaChip(cDIBSurface* surface, int x, int y, const cEdChara& rec, BOOL half);
void DrawItemChip(cDIBSurface* surface, int x, int y, const cEdItem& rec, BOOL half);
void DrawChipMark(cDIBSurface* surface, int x, int y, int markNo, BOOL half);

// The occupied cells of g_Stage's layers that a view of that size shows from the first
// visible cell on; items at half size, so the block or character of their cell stays visible.
void DrawBlockLayer(cDIBSurface* surface, int viewW, int viewH, int firstX, int firstY);
void DrawCharaLayer(cDIBSurface* surface, int viewW, int viewH, int firstX, int firstY);
void DrawItemLayer(cDIBSurface* surface, int viewW, int viewH, int firstX, int firstY);

void DrawCellGrid(cDIBSurface* surface, int width, int height);
// The central cell of a 640 x 480 screen placed at the view's top-left.
void DrawCenterGuides(cDIBSurface* surface);
// Lines one dot outside the stage's switched-on scroll limits.
void DrawScrollLimits(cDIBSurface* surface, int firstX, int firstY);
