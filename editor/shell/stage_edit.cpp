// The stage editor's cell operations that need no window.
#include "editor/shell/stage_edit.h"
#include "common/frame_timing.h"
#include "common/message_box.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace {

// The facing group of a character's inheritance flags.
constexpr size_t kFacingGroup = 5;

// Bounds are checked against the stage's width and height, not its pitch. A column at or past the
// width is never inside, even when the row has room for it.
bool Inside(const cEdStage& s, int x, int y) { return x >= 0 && y >= 0 && x < s.m_nWidth && y < s.m_nHeight; }

// A modulo that is never negative, so offsets to the left of or above the anchor still land in the
// brush. For example, Wrap(-1, 3) is ((-1 % 3) + 3) % 3 = 2. A size of 0 or less gives 0.
int Wrap(int n, int size) { return size > 0 ? ((n % size) + size) % size : 0; }

// A default record with no graphic. Graphic 0 is what the code here treats as an empty cell.
template <class T>
T Empty() {
    T r;
    r.m_nGraphic = 0;
    return r;
}

// Returns false only when allocation fails, and in that case the layer has not been touched.
// written counts every cell reached, including cells whose brush index lies beyond the brush and
// which are therefore left unchanged.
template <class T>
bool FillLayer(cVector<T>& layer, const cEdStage& stage, int x0, int y0, int u0, int v0, const cVector<T>& brush,
               int selW, int selH, int& written) {
    written = 0;
    // A start outside the stage or an empty brush writes nothing and counts as success.
    if (!Inside(stage, x0, y0) || selW <= 0 || selH <= 0) return true;
    // The visited map is indexed by CellIndex, so it is sized by pitch times height rather than
    // width times height.
    const size_t cells = (size_t)stage.m_nPitch * (size_t)stage.m_nHeight;
    std::vector<uint8_t> visited;
    std::vector<std::pair<int, int>> todo;
    // Both allocations happen before any cell is written. A bad_alloc can therefore return with
    // the layer unchanged.
    try {
        visited.assign(cells, 0);
        todo.reserve(256);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
        return false;
    }
    // This is a copy, so the comparison still holds after the start cell itself has been
    // overwritten.
    const T start = layer.CheckedAt(stage.CellIndex(x0, y0));
    // A cell is taken when it is queued, so each is written once; its record is compared
    // before any neighbour can have been written over it.
    auto take = [&](int x, int y) {
        int c = stage.CellIndex(x, y);
        if (visited[(size_t)c] || layer.CheckedAt(c) != start) return;
        visited[(size_t)c] = 1;
        todo.push_back({x, y});
    };
    take(x0, y0);
    // An explicit stack instead of recursion, so a region of any size cannot overflow the call
    // stack.
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        // The tile is anchored at the start cell, whatever order the cells come in.
        size_t b = (size_t)(Wrap(u0 + x - x0, selW) + Wrap(v0 + y - y0, selH) * selW);
        if (b < brush.size()) layer.CheckedAt(stage.CellIndex(x, y)) = brush[b];
        written++;
        // The four neighbours, each checked against the width and height before it is taken.
        if (x - 1 >= 0) take(x - 1, y);
        if (x + 1 < stage.m_nWidth) take(x + 1, y);
        if (y - 1 >= 0) take(x, y - 1);
        if (y + 1 < stage.m_nHeight) take(x, y + 1);
    }
    return true;
}

template <class T>
void CopyLayer(const cVector<T>& layer, const cEdStage& stage, cVector<T>& brush, const cCellRect& r) {
    // The brush is first filled with empty records. Parts of r that lie outside the stage
    // therefore stay empty in the copy.
    brush.assign((size_t)r.w * (size_t)r.h, Empty<T>());
    // The loop limits stop at the right and bottom edges. Inside then skips any negative
    // coordinates.
    for (int dy = 0; dy < r.h && r.y + dy < stage.m_nHeight; dy++) {
        for (int dx = 0; dx < r.w && r.x + dx < stage.m_nWidth; dx++) {
            if (!Inside(stage, r.x + dx, r.y + dy)) continue;
            brush[(size_t)(dy * r.w + dx)] = layer.CheckedAt(stage.CellIndex(r.x + dx, r.y + dy));
        }
    }
}

template <class T>
void ClearLayer(cVector<T>& layer, const cEdStage& stage, const cCellRect& r) {
    for (int y = r.y; y < r.y + r.h; y++)
        for (int x = r.x; x < r.x + r.w; x++)
            if (Inside(stage, x, y)) layer.CheckedAt(stage.CellIndex(x, y)) = Empty<T>();
}

}  // namespace

// For example, corners (5,2) and (3,4) give x 3, y 2, w 3 and h 3. Equal corners give a 1 x 1
// rectangle.
cCellRect CellRectFrom(int ax, int ay, int bx, int by) {
    return {std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1, std::abs(by - ay) + 1};
}

void TraceLine(int x0, int y0, int x1, int y1, int nSelW, const std::function<void(int x, int y, int u)>& visit) {
    // The trace starts at the cell's centre, so truncating the position gives that cell.
    double px = x0 + 0.5, py = y0 + 0.5;
    int u = 0;
    // At most kLineMaxSteps cells are visited. If the end is farther away, the trace stops short
    // of it.
    for (int step = 0; step < kLineMaxSteps; step++) {
        int cx = (int)px, cy = (int)py;
        visit(cx, cy, u);
        // Arrived: the end cell has just been visited (a one-cell line is one step).
        if (cx == x1 && cy == y1) break;
        MoveToward(&px, &py, x1, y1, 1.0);
        // The brush column advances by one per step and cycles through nSelW columns. An nSelW of
        // 0 keeps it at 0.
        u = Wrap(u + 1, nSelW);
    }
}

void PasteCell(cEdStage& stage, const cStageBrush& brush, int cell, int b, int flags) {
    // A negative brush index pastes nothing on any layer.
    if (b < 0) return;
    if ((flags & kLayerBlock) && (size_t)b < brush.vBlock.size()) stage.m_vBlock.CheckedAt(cell) = brush.vBlock[(size_t)b];
    if ((flags & kLayerChara) && (size_t)b < brush.vChara.size()) {
        cEdChara rec = brush.vChara[(size_t)b];  // PutChara adjusts the record it places
        stage.PutChara(cell, rec);
    }
    if ((flags & kLayerItem) && (size_t)b < brush.vItem.size()) stage.m_vItem.CheckedAt(cell) = brush.vItem[(size_t)b];
}

void PasteBrush(cEdStage& stage, const cStageBrush& brush, int x, int y, int flags) {
    // The brush index is u + v * nSelW, which is row-major. Rows and columns past the stage's
    // right or bottom edge are cut off.
    for (int v = 0; v < brush.nSelH && y + v < stage.m_nHeight; v++) {
        for (int u = 0; u < brush.nSelW && x + u < stage.m_nWidth; u++) {
            if (!Inside(stage, x + u, y + v)) continue;
            PasteCell(stage, brush, stage.CellIndex(x + u, y + v), u + v * brush.nSelW, flags);
        }
    }
}

void PasteLine(cEdStage& stage, const cStageBrush& brush, int x0, int y0, int x1, int y1, int flags) {
    TraceLine(x0, y0, x1, y1, brush.nSelW, [&](int x, int y, int u) {
        if (Inside(stage, x, y)) PasteCell(stage, brush, stage.CellIndex(x, y), u, flags);
    });
}

void PasteRect(cEdStage& stage, const cStageBrush& brush, const cCellRect& r, int flags) {
    // u and v wrap separately, so the brush repeats across the rectangle. For example, with w 5
    // and nSelW 2, the columns used are 0,1,0,1,0.
    int v = 0;
    for (int y = r.y; y < r.y + r.h; y++) {
        int u = 0;
        for (int x = r.x; x < r.x + r.w; x++) {
            if (Inside(stage, x, y)) PasteCell(stage, brush, stage.CellIndex(x, y), u + v * brush.nSelW, flags);
            u = Wrap(u + 1, brush.nSelW);
        }
        v = Wrap(v + 1, brush.nSelH);
    }
}

int FloodFillBlock(cEdStage& stage, int x, int y, int u, int v, const cStageBrush& brush) {
    int n = 0;
    // -1 is returned only when FillLayer reports an allocation failure. Otherwise the result is
    // the count of cells reached.
    return FillLayer(stage.m_vBlock, stage, x, y, u, v, brush.vBlock, brush.nSelW, brush.nSelH, n) ? n : -1;
}

int FloodFillChara(cEdStage& stage, int x, int y, int u, int v, const cStageBrush& brush) {
    int n = 0;
    return FillLayer(stage.m_vChara, stage, x, y, u, v, brush.vChara, brush.nSelW, brush.nSelH, n) ? n : -1;
}

int FloodFillItem(cEdStage& stage, int x, int y, int u, int v, const cStageBrush& brush) {
    int n = 0;
    return FillLayer(stage.m_vItem, stage, x, y, u, v, brush.vItem, brush.nSelW, brush.nSelH, n) ? n : -1;
}

// Only the flagged layers' brushes are resized, while nSelW and nSelH always become r's size. An
// unflagged brush can therefore be smaller than the selection, and indices past its end paste
// nothing.
void CopySelection(const cEdStage& stage, cStageBrush& brush, const cCellRect& r, int flags) {
    if (flags & kLayerBlock) CopyLayer(stage.m_vBlock, stage, brush.vBlock, r);
    if (flags & kLayerChara) CopyLayer(stage.m_vChara, stage, brush.vChara, r);
    if (flags & kLayerItem) CopyLayer(stage.m_vItem, stage, brush.vItem, r);
    brush.nSelW = r.w;
    brush.nSelH = r.h;
}

void ClearSelection(cEdStage& stage, const cCellRect& r, int flags) {
    if (flags & kLayerBlock) ClearLayer(stage.m_vBlock, stage, r);
    if (flags & kLayerChara) ClearLayer(stage.m_vChara, stage, r);
    if (flags & kLayerItem) ClearLayer(stage.m_vItem, stage, r);
}

// Empty cells are skipped. A character whose inheritance flags are too short to hold the facing
// group is treated as not inheriting its facing.
void TurnSelection(cEdStage& stage, const cCellRect& r) {
    for (int y = r.y; y < r.y + r.h; y++) {
        for (int x = r.x; x < r.x + r.w; x++) {
            if (!Inside(stage, x, y)) continue;
            cEdChara& c = stage.m_vChara.CheckedAt(stage.CellIndex(x, y));
            if (c.m_nGraphic == 0) continue;
            if (c.m_bbInherit.size() > kFacingGroup && c.m_bbInherit[kFacingGroup]) continue;
            c.m_bFaceRight = c.m_bFaceRight ? 0 : 1;
        }
    }
}

int EntryLayerAt(const cEdStage& stage, int cell, int layer) {
    auto has = [&](int l) {
        switch (l) {
        case 0: return stage.m_vBlock.CheckedAt(cell).m_nGraphic != 0;
        case 1: return stage.m_vChara.CheckedAt(cell).m_nGraphic != 0;
        case 2: return stage.m_vItem.CheckedAt(cell).m_nGraphic != 0;
        default: return false;
        }
    };
    // The fallback order when the current layer is empty at the cell: from blocks, try characters
    // then items; from characters, try items then blocks; from items, try characters then blocks.
    static const int kOrder[3][2] = {{1, 2}, {2, 0}, {1, 0}};
    // The layer is range-checked before kOrder is indexed.
    if (layer < 0 || layer > 2) return -1;
    if (has(layer)) return layer;
    for (int l : kOrder[layer])
        if (has(l)) return l;
    return -1;
}
