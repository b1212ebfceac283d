// The stage editor's cell operations that need no window: stamping the brush, the line trace,
// the rectangle, the flood fill and the rectangle selection's copy, clear and turn.
#pragma once
#include "common/checked.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/ed_state.h"
#include "data/item.h"
#include "data/stage.h"

#include <functional>

// The flag (kLayerBlock, kLayerChara, kLayerItem) of layer 0, 1 or 2.
inline int LayerFlag(int layer) { return layer >= 0 && layer <= 2 ? 1 << layer : 0; }

// The three brushes: row-major, nSelW x nSelH cells each (a brush may be smaller after a
// palette click on another layer; indices beyond it paste nothing).
struct cStageBrush {
    cVector<cEdBlock>& vBlock;
    cVector<cEdChara>& vChara;
    cVector<cEdItem>& vItem;
    int nSelW, nSelH;
};

// A rectangle of cells spanned by two corner cells, in either order.
struct cCellRect {
    int x = 0, y = 0, w = 1, h = 1;
};
cCellRect CellRectFrom(int ax, int ay, int bx, int by);

// The longest line the line tool draws, in steps.
constexpr int kLineMaxSteps = 200;

// Walks the line tool's trace from the centre of (x0, y0) to (x1, y1): at most 200 steps of
// one cell along the major axis; visit gets each step's cell and brush column (cycling
// through nSelW columns), also for cells outside the stage, which the caller skips.
void TraceLine(int x0, int y0, int x1, int y1, int nSelW, const std::function<void(int x, int y, int u)>& visit);

// Copies brush cell b into a cell of the stage: the layers in flags (kLayer*), each only when b
// lies inside that layer's brush. Characters go through PutChara (a single player stays).
void PasteCell(cEdStage& stage, const cStageBrush& brush, int cell, int b, int flags);

// The pen: the whole brush with its top-left at (x, y), cut at the stage's edges.
void PasteBrush(cEdStage& stage, const cStageBrush& brush, int x, int y, int flags);
// The line tool: the first brush row along the trace.
void PasteLine(cEdStage& stage, const cStageBrush& brush, int x0, int y0, int x1, int y1, int flags);
// The rectangle tool: the brush tiled from the rectangle's top-left corner.
void PasteRect(cEdStage& stage, const cStageBrush& brush, const cCellRect& r, int flags);

// Flood fills of one layer from (x, y), the brush tiled so that brush cell (u, v) lands on
// (x, y). The region is every cell 4-connected to (x, y) whose record equals the start cell's,
// of any size. Return the cells written, or -1 when the visited map could not be allocated
// (reported as out of memory; nothing changed).
int FloodFillBlock(cEdStage& stage, int x, int y, int u, int v, const cStageBrush& brush);
int FloodFillChara(cEdStage& stage, int x, int y, int u, int v, const cStageBrush& brush);
int FloodFillItem(cEdStage& stage, int x, int y, int u, int v, const cStageBrush& brush);

// The selection: the cells of r inside the stage, on the layers in flags.
// Copy resizes each flagged brush to r.w x r.h empty cells and copies the cells into it.
void CopySelection(const cEdStage& stage, cStageBrush& brush, const cCellRect& r, int flags);
void ClearSelection(cEdStage& stage, const cCellRect& r, int flags);
// Turns the placed characters of r whose facing is not inherited: facing 0 <-> 1.
void TurnSelection(cEdStage& stage, const cCellRect& r);

// The layer whose object an entry editor opens at a cell: the current layer when it has one
// there, else the other layers in the fixed order of each; -1 when the cell is empty on all.
int EntryLayerAt(const cEdStage& stage, int cell, int layer);
