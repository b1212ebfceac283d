// The world-map editor's rules that need no window.
#include "editor/database/world_map_rules.h"
#include "common/platform.h"

#include <algorithm>
#include <cstdlib>

// The mouse is clamped first, and the range is capped at 0 so a zero-size view still gives a valid
// clamp. For example, mouse (70, -5) in a 640x480 view scrolled to (3, 2) gives mx 70 and my 0.
// That is cell (3 + 70/32, 2 + 0) = (5, 2), with its corner at (64, 0).
WORLD_CELL WorldCellAt(int mouseX, int mouseY, int viewW, int viewH, int scrollX, int scrollY) {
    const int mx = std::clamp(mouseX, 0, std::max(0, viewW - 1));
    const int my = std::clamp(mouseY, 0, std::max(0, viewH - 1));
    return {scrollX + mx / kWorldCell, scrollY + my / kWorldCell, mx / kWorldCell * kWorldCell,
            my / kWorldCell * kWorldCell};
}

// Both ends are inclusive, hence the +1. For example, anchor (5, 3) and cursor (2, 3) give x 2, y
// 3, w 4, h 1.
WORLD_RECT WorldDragRect(int anchorX, int anchorY, int cursorX, int cursorY) {
    return {std::min(anchorX, cursorX), std::min(anchorY, cursorY), std::abs(cursorX - anchorX) + 1,
            std::abs(cursorY - anchorY) + 1};
}

namespace {

int ChipAt(const cEdWorldMap& map, int x, int y) {
    // A row is 1 << m_nPitchShift cells wide, so the stride can exceed m_nWidth. An index past the
    // grid reads as -1, the same as an empty brush cell.
    const size_t i = ((size_t)y << map.m_nPitchShift) + (size_t)x;
    return i < map.m_vGrid.size() ? map.m_vGrid[i] : -1;
}

}  // namespace

void TakeChipBrush(cEdWorldMapEdit& ed, const cEdWorldMap& map, int anchorX, int anchorY, int cursorX, int cursorY) {
    const WORLD_RECT r = WorldDragRect(anchorX, anchorY, cursorX, cursorY);
    // A drag larger than the brush keeps only its top-left part.
    ed.m_nBrushW = std::min(r.w, (int)cEdWorldMapEdit::kBrushCols);
    ed.m_nBrushH = std::min(r.h, (int)cEdWorldMapEdit::kBrushRows);
    for (int i = 0; i < ed.m_nBrushH; i++) {
        for (int j = 0; j < ed.m_nBrushW; j++) {
            const int x = r.x + j, y = r.y + i;
            // Cells beyond the map's edges paint nothing.
            ed.m_anBrush[i][j] = x >= 0 && y >= 0 && x < map.m_nWidth && y < map.m_nHeight ? ChipAt(map, x, y) : -1;
        }
    }
    ed.m_nSelIndex = -1;
    ed.SetFlag(ed.m_nEditMode);
}

int PaintChipBrush(cEdWorldMap& map, const cEdWorldMapEdit& ed, int x, int y) {
    int written = 0;
    const int h = std::min(ed.m_nBrushH, (int)cEdWorldMapEdit::kBrushRows);
    const int w = std::min(ed.m_nBrushW, (int)cEdWorldMapEdit::kBrushCols);
    for (int i = 0; i < h; i++) {
        const int my = y + i;
        if (my < 0 || my >= map.m_nHeight) continue;
        for (int j = 0; j < w; j++) {
            const int mx = x + j;
            if (mx < 0 || mx >= map.m_nWidth) continue;
            const int v = ed.m_anBrush[i][j];
            // The unsigned cast turns -1 and every other negative value into a huge number. So one
            // test rejects both off-map brush cells and values at or past the chip count.
            if ((unsigned)v >= (unsigned)map.m_vChip.size()) continue;
            const size_t cell = ((size_t)my << map.m_nPitchShift) + (size_t)mx;
            // This guards the grid itself, apart from the width and height checks above.
            if (cell >= map.m_vGrid.size()) continue;
            map.m_vGrid[cell] = v;
            written++;
        }
    }
    return written;
}

void PlaceEventCopy(cEdWorldMap& map, const cEdWorldEvent& event, int x, int y, bool autoNumber) {
    cEdWorldEvent copy = event;
    // Numbering must come before PutEvent, because FindEventAt still has to find the event that
    // the copy replaces.
    if (autoNumber) map.NumberEventPages(copy, map.FindEventAt(x, y));
    map.PutEvent(copy, x, y);
}

bool WorldTypeHasNumber(int type) { return type == 0; }

// Numbers 0-9 (and negative ones) shift right by 4, 10-99 stay put, and 100 and up shift left by
// 8.
int WorldNumberShift(int number) {
    if (number < 10) return 4;
    if (number < 100) return 0;
    return -8;
}

// Any button other than No or Yes, and a Yes whose write failed, falls through to keep the window
// open.
int WorldCloseAction(int button, bool modified, bool written) {
    if (!modified) return kWorldReloadAndClose;
    if (button == mb::IdNo) return kWorldReloadAndClose;
    if (button == mb::IdYes && written) return kWorldReloadAndClose;
    return kWorldKeepOpen;
}
