// The stage window's mouse tools: the cell under the mouse, pen, line, rectangle, fill and
// parameter edit, the right-button selection with its keys, auto-scroll while a drag leaves
// the view, the overlay over the view, and opening an entry editor on a placed object.
#include "common/message_box.h"
#include "data/sheet_geometry.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_wnd.h"

#include <cstdlib>
#include <new>

namespace {

// Side of one cell in view pixels, used for every conversion between cell and pixel coordinates in
// this file.
constexpr int kCell = kCellDots;
// The m_nMouseMode value for a right-button selection; while it is set, OnMouse does not pass
// messages to the left-button tools.
constexpr int kSelectMode = 5;
constexpr COLORREF kSelectColour = 0x8000FF;
constexpr COLORREF kToolColour = 0xFF0080;

// The cursor record that MouseToCell writes and that the tools, the overlay and the status bar
// read; g_EdCursor.m_lpCursor is dereferenced without a check.
EDCURSOR& Cursor() { return *g_EdCursor.m_lpCursor; }

}  // namespace

// GetAsyncKeyState reports the key's state at the moment of the call, and its high bit means the
// key is down. Holding Shift widens pastes, copies, undo snapshots and the brush preview to all
// three layers.
BOOL cEdStageWnd::IsShiftDown() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

// The brush is the state's per-layer copy buffers plus the selection size; every paste helper
// below receives this bundle.
cStageBrush cEdStageWnd::Brush() {
    cEdState& st = g_EdState;
    return {st.m_vCopyBlock, st.m_vCopyChara, st.m_vCopyItem, st.m_nSelW, st.m_nSelH};
}

// With Shift down, every layer's flag is set; otherwise only the flag of the current layer is set.
int cEdStageWnd::SelectionFlags() const { return IsShiftDown() ? kLayerAll : LayerFlag(g_EdState.m_nLayer); }

// The region between the anchor stored at the right press and the cell now under the cursor,
// whichever corner each one is.
cCellRect cEdStageWnd::SelectionRect() const {
    return CellRectFrom(g_EdState.m_nSelX, g_EdState.m_nSelY, Cursor().nCellX, Cursor().nCellY);
}

// Inside the view, the cell is the scroll position plus pixel / kCell, so a pixel x of 2*kCell+5
// is column 2 of the view. The pixel position saved with it is the top-left corner of that cell.
void cEdStageWnd::MouseToCell(EDCURSOR* cursor, const cMouse& mouse) {
    const int w = g_Stage.m_nWidth, h = g_Stage.m_nHeight;
    if (mouse.IsInside(0, m_nViewW, 0, m_nViewH)) {
        int col = mouse.x / kCell, row = mouse.y / kCell;
        // A point past the stage's right or bottom edge leaves the cursor unchanged, so it keeps
        // the last valid cell.
        if (m_nScrollX + col >= w || m_nScrollY + row >= h) return;
        *cursor = {m_nScrollX + col, m_nScrollY + row, col * kCell, row * kCell};
        return;
    }
    // Outside the view, which happens while a drag runs off it, the point is clamped to the view's
    // border and the cell is clamped to the stage. The cursor therefore stays on the edge cell and
    // auto-scroll can move the cursor along.
    int x = mouse.x < 0 ? 0 : mouse.x >= m_nViewW ? m_nViewW - 1 : mouse.x;
    int y = mouse.y < 0 ? 0 : mouse.y >= m_nViewH ? m_nViewH - 1 : mouse.y;
    int col = x / kCell, row = y / kCell;
    int cx = m_nScrollX + col, cy = m_nScrollY + row;
    if (cx > w - 1) cx = w - 1;
    if (cy > h - 1) cy = h - 1;
    *cursor = {cx, cy, col * kCell, row * kCell};
}

void cEdStageWnd::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    // With no stage, or a stage with no cells, nothing may index the cell vectors, so the message
    // is dropped.
    if (!g_EdState.m_bStageOpen || g_Stage.m_nWidth <= 0 || g_Stage.m_nHeight <= 0) return;
    // The cursor is refreshed first so that the tool and the selection both act on the cell now
    // under the mouse.
    MouseToCell(g_EdCursor.m_lpCursor, m_Mouse);
    // Any left press marks the stage as changed, whatever tool is active.
    if (msg == WM_LBUTTONDOWN) g_EdState.m_bStageModified = 1;
    const int tool = g_EdState.m_nTool;
    // The range check matches the five handlers that the constructor stores in m_pfnTool. Each
    // handler receives every mouse message and ignores the ones it does not use.
    if (g_EdState.m_nMouseMode != kSelectMode && tool >= 0 && tool < 5) (this->*m_pfnTool[tool])(msg);
    // A right double-click opens the editor for the object under the cursor. Every other message
    // goes to OnSelect, which reacts only to right presses, releases and moves during a selection.
    if (msg == WM_RBUTTONDBLCLK) OpenEntryEditor();
    else OnSelect(msg);
    // Focus goes to this window so that Space, Q, R and D reach its WM_KEYDOWN handling.
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) SetFocus(m_hWnd);
}

// Called repeatedly to continue a drag after the pointer has left the view. Inside the view, or
// when no drag is running, OnMouse is left to handle the mouse.
void cEdStageWnd::Update() {
    if (!m_hWnd || !m_bInit || !g_EdState.m_bStageOpen) return;
    GetCursorPosClient(TRUE, 7);
    if (m_Mouse.IsInside(0, m_nViewW, 0, m_nViewH) || !g_EdState.m_bDragging) return;
    MouseToCell(g_EdCursor.m_lpCursor, m_Mouse);
    const int tool = g_EdState.m_nTool;
    if (g_EdState.m_nMouseMode == kSelectMode) {
        // A fresh right press outside the view cancels the selection drag instead of continuing
        // it.
        if (m_Mouse.bRPush) g_EdState.m_bDragging = 0;
        else if (m_Mouse.bRHold) OnSelect(WM_MOUSEMOVE);
        else if (m_Mouse.bRRelease) OnSelect(WM_RBUTTONUP);
    } else if (tool == 1 || tool == 2) {
        // Only the line and rectangle tools keep a drag. A fresh left press out here abandons the
        // drag, a held button continues it, and a release finishes it.
        if (m_Mouse.bLPush) g_EdState.m_bDragging = 0;
        else if (m_Mouse.bLHold) (this->*m_pfnTool[tool])(WM_MOUSEMOVE);
        else if (m_Mouse.bLRelease) (this->*m_pfnTool[tool])(WM_LBUTTONUP);
    }
    // While either button is held, ScrollDialog moves the scroll position through the pointers.
    // The locals are copied back so the next paint and MouseToCell use the new position.
    if (m_Mouse.bLHold || m_Mouse.bRHold) {
        int x = m_nScrollX, y = m_nScrollY;
        ScrollDialog(&x, &y);
        m_nScrollX = x;
        m_nScrollY = y;
    }
    // Repainting on every call keeps the overlay with the auto-scrolled view.
    OnPaint();
}

// ---- tools

void cEdStageWnd::ToolPen(UINT msg) {
    // Each stroke takes one undo snapshot of all layers at the press, whatever Shift says. Every
    // held move then pastes at the cell under the cursor without taking another snapshot.
    if (msg == WM_LBUTTONDOWN) PushUndo(kLayerAll);
    if (msg == WM_LBUTTONDOWN || (msg == WM_MOUSEMOVE && m_Mouse.bLHold)) {
        PasteBrush(g_Stage, Brush(), Cursor().nCellX, Cursor().nCellY, SelectionFlags());
        RedrawPalettes();
    }
}

// The press only records the start cell. DrawLinePreview shows the line while the button is held,
// and the release pastes the whole line at once.
void cEdStageWnd::ToolLine(UINT msg) {
    cEdState& st = g_EdState;
    if (msg == WM_LBUTTONDOWN) {
        st.m_nLineX = Cursor().nCellX;
        st.m_nLineY = Cursor().nCellY;
        st.m_bDragging = 1;
    } else if (msg == WM_LBUTTONUP && st.m_bDragging) {
        WaitCursor();
        // The snapshot is taken before the paste and covers the same layers that SelectionFlags
        // lets the paste touch.
        PushUndoSelection();
        PasteLine(g_Stage, Brush(), st.m_nLineX, st.m_nLineY, Cursor().nCellX, Cursor().nCellY, SelectionFlags());
        RedrawPalettes();
        // Clearing the drag ends the preview and stops Update from sending this tool more moves or
        // releases.
        st.m_bDragging = 0;
        ArrowCursor();
    }
}

// During the drag, the size is the cell count between the corners. Starting at (4,6) with the
// cursor at (1,8) gives m_nRectW = |1-4|+1 = 4 and m_nRectH = |8-6|+1 = 3.
void cEdStageWnd::ToolRect(UINT msg) {
    cEdState& st = g_EdState;
    if (msg == WM_LBUTTONDOWN) {
        st.m_nRectX1 = Cursor().nCellX;
        st.m_nRectY1 = Cursor().nCellY;
        st.m_bDragging = 1;
    }
    if (msg == WM_LBUTTONDOWN || (msg == WM_MOUSEMOVE && m_Mouse.bLHold && st.m_bDragging)) {
        st.m_nRectW = std::abs(Cursor().nCellX - st.m_nRectX1) + 1;
        st.m_nRectH = std::abs(Cursor().nCellY - st.m_nRectY1) + 1;
    } else if (msg == WM_LBUTTONUP && st.m_bDragging) {
        WaitCursor();
        PushUndoSelection();
        // On release the corners are normalised, so the stored corner becomes the rectangle's
        // top-left before the paste.
        cCellRect r = CellRectFrom(st.m_nRectX1, st.m_nRectY1, Cursor().nCellX, Cursor().nCellY);
        st.m_nRectX1 = r.x;
        st.m_nRectY1 = r.y;
        st.m_nRectW = r.w;
        st.m_nRectH = r.h;
        PasteRect(g_Stage, Brush(), r, SelectionFlags());
        RedrawPalettes();
        st.m_bDragging = 0;
        ArrowCursor();
    }
}

// The fill acts only on a press. It snapshots only the current layer, because the fill touches
// only that layer's cells.
void cEdStageWnd::ToolFill(UINT msg) {
    if (msg != WM_LBUTTONDOWN) return;
    WaitCursor();
    PushUndoLayer();
    // The clicked cell's content is kept in m_Fill* before the flood fill starts from (x, y).
    const int x = Cursor().nCellX, y = Cursor().nCellY, cell = g_Stage.CellIndex(x, y);
    switch (g_EdState.m_nLayer) {
    case 0:
        m_FillBlock = g_Stage.m_vBlock.CheckedAt(cell);
        FloodFillBlock(g_Stage, x, y, 0, 0, Brush());
        break;
    case 1:
        m_FillChara = g_Stage.m_vChara.CheckedAt(cell);
        // RemoveExtraHeroes runs only when the chara fill returns a positive count.
        if (FloodFillChara(g_Stage, x, y, 0, 0, Brush()) > 0) g_Stage.RemoveExtraHeroes();
        break;
    case 2:
        m_FillItem = g_Stage.m_vItem.CheckedAt(cell);
        FloodFillItem(g_Stage, x, y, 0, 0, Brush());
        break;
    default: break;
    }
    RedrawPalettes();
    ArrowCursor();
}

void cEdStageWnd::ToolEdit(UINT msg) {
    if (msg == WM_LBUTTONDOWN) OpenEntryEditor();
}

// The member forwards to the free function of the same name, adding the current brush and layer
// flags; the leading :: is needed because the member's name hides the free function.
void cEdStageWnd::PasteCell(int cell, int b) {
    ::PasteCell(g_Stage, Brush(), cell, b, SelectionFlags());
}

// ---- the right-button selection

void cEdStageWnd::OnSelect(UINT msg) {
    cEdState& st = g_EdState;
    // A right press anchors the selection at the cursor and enters select mode. The edit index is
    // cleared because the brush will come from the stage rather than from a palette entry.
    if (msg == WM_RBUTTONDOWN) {
        st.m_nSelX = Cursor().nCellX;
        st.m_nSelY = Cursor().nCellY;
        st.m_nMouseMode = kSelectMode;
        st.m_nEditIndex = -1;  // the brush no longer stands for a palette entry
        st.m_bDragging = 1;
    }
    // While dragging, the size is tracked the same way as the rectangle tool, as |cursor - anchor|
    // + 1 on each axis.
    if (msg == WM_RBUTTONDOWN || (msg == WM_MOUSEMOVE && st.m_nMouseMode == kSelectMode && st.m_bDragging)) {
        st.m_nSelW = std::abs(Cursor().nCellX - st.m_nSelX) + 1;
        st.m_nSelH = std::abs(Cursor().nCellY - st.m_nSelY) + 1;
    } else if (msg == WM_RBUTTONUP && st.m_bDragging && st.m_nMouseMode == kSelectMode) {
        CopySelection();
        st.SetTool(st.m_nTool);
        RedrawPalettes();
        st.m_bDragging = 0;
    }
}

// The snapshot follows the same Shift rule as SelectionFlags, so an undo restores exactly the
// layers the edit can change.
void cEdStageWnd::PushUndoSelection() {
    if (IsShiftDown()) PushUndo(kLayerAll);
    else PushUndoLayer();
}

// The copy fills a brush built from the copy buffers. The selection size is then read back from
// what the copy reports, so the state's size matches the copied brush.
void cEdStageWnd::CopySelection() {
    cEdState& st = g_EdState;
    if (st.m_nMouseMode != kSelectMode) return;
    WaitCursor();
    cStageBrush brush = Brush();
    ::CopySelection(g_Stage, brush, SelectionRect(), SelectionFlags());
    st.m_nSelW = brush.nSelW;
    st.m_nSelH = brush.nSelH;
    ArrowCursor();
}

void cEdStageWnd::ClearSelection() {
    if (g_EdState.m_nMouseMode != kSelectMode) return;
    WaitCursor();
    ::ClearSelection(g_Stage, SelectionRect(), SelectionFlags());
    ArrowCursor();
}

// The turn runs only with Shift down or while the chara layer is current; in all other cases only
// the wait cursor flickers.
void cEdStageWnd::TurnSelection() {
    if (g_EdState.m_nMouseMode != kSelectMode) return;
    WaitCursor();
    if (IsShiftDown() || g_EdState.m_nLayer == 1) ::TurnSelection(g_Stage, SelectionRect());
    ArrowCursor();
}

// ---- the overlay

void cEdStageWnd::DrawBrushCell(cDIBSurface* surface, int x, int y, int b) {
    const cEdState& st = g_EdState;
    if (b < 0) return;
    const bool shift = IsShiftDown();
    if ((shift || st.m_nLayer == 0) && (size_t)b < st.m_vCopyBlock.size())
        DrawBlockChip(surface, x, y, st.m_vCopyBlock[(size_t)b], FALSE);
    if ((shift || st.m_nLayer == 1) && (size_t)b < st.m_vCopyChara.size())
        DrawCharaChip(surface, x, y, st.m_vCopyChara[(size_t)b], FALSE);
    if ((shift || st.m_nLayer == 2) && (size_t)b < st.m_vCopyItem.size())
        DrawItemChip(surface, x, y, st.m_vCopyItem[(size_t)b], TRUE);
}

void cEdStageWnd::DrawLinePreview(cDIBSurface* surface) {
    const cEdState& st = g_EdState;
    // TraceLine walks from the start cell to the cursor cell and passes each cell with its brush
    // index. The callback skips cells off the stage and outlines every cell it draws.
    TraceLine(st.m_nLineX, st.m_nLineY, Cursor().nCellX, Cursor().nCellY, st.m_nSelW, [&](int x, int y, int u) {
        if (x < 0 || y < 0 || x >= g_Stage.m_nWidth || y >= g_Stage.m_nHeight) return;
        int px = (x - m_nScrollX) * kCell, py = (y - m_nScrollY) * kCell;
        DrawBrushCell(surface, px, py, u);
        surface->Rect(px, py, kCell, kCell);
    });
}

void cEdStageWnd::DrawRectPreview(cDIBSurface* surface) {
    const cEdState& st = g_EdState;
    cCellRect r = CellRectFrom(st.m_nRectX1, st.m_nRectY1, Cursor().nCellX, Cursor().nCellY);
    // Widths and heights are forced to at least 1, so the modulo below never divides by zero when
    // the selection is empty.
    const int w = st.m_nSelW > 0 ? st.m_nSelW : 1, h = st.m_nSelH > 0 ? st.m_nSelH : 1;
    // The brush is tiled over the rectangle. With a 2-by-3 brush, u runs 0,1,0,1,… along each row
    // and v runs 0,1,2,0,… down the rows.
    for (int y = r.y, v = 0; y < r.y + r.h; y++, v = (v + 1) % h) {
        for (int x = r.x, u = 0; x < r.x + r.w; x++, u = (u + 1) % w) {
            // Cells past the stage's right or bottom edge are skipped, but the outline below still
            // covers the whole rectangle.
            if (x >= g_Stage.m_nWidth || y >= g_Stage.m_nHeight) continue;
            DrawBrushCell(surface, (x - m_nScrollX) * kCell, (y - m_nScrollY) * kCell, u + v * w);
        }
    }
    surface->Rect((r.x - m_nScrollX) * kCell, (r.y - m_nScrollY) * kCell, r.w * kCell, r.h * kCell);
}

void cEdStageWnd::DrawSelectionRect(cDIBSurface* surface) {
    cCellRect r = SelectionRect();
    surface->Rect((r.x - m_nScrollX) * kCell, (r.y - m_nScrollY) * kCell, r.w * kCell, r.h * kCell);
}

void cEdStageWnd::DrawToolOverlay(cDIBSurface* surface) {
    const cEdState& st = g_EdState;
    // The selection mode draws in its own pen colour, and every other mode uses the tool colour.
    surface->SetPen(PS_SOLID, 2, st.m_nMouseMode == kSelectMode ? kSelectColour : kToolColour);
    const int x = (Cursor().nCellX - m_nScrollX) * kCell, y = (Cursor().nCellY - m_nScrollY) * kCell;
    // Line and rectangle previews appear only while the left button holds a drag; otherwise those
    // modes show just the cell frame.
    const bool dragging = st.m_bDragging && m_Mouse.bLHold;
    switch (st.m_nMouseMode) {
    // In mode 0 the frame covers the brush's whole footprint from the cursor cell.
    case 0: surface->Rect(x, y, st.m_nSelW * kCell, st.m_nSelH * kCell); break;
    case 1:
        if (dragging) DrawLinePreview(surface);
        else surface->Rect(x, y, kCell, kCell);
        break;
    case 2:
        if (dragging) DrawRectPreview(surface);
        else surface->Rect(x, y, kCell, kCell);
        break;
    case 3: surface->Rect(x, y, kCell, kCell); break;
    // Once the right button is released, the drag ends and no selection frame is drawn.
    case kSelectMode:
        if (st.m_bDragging) DrawSelectionRect(surface);
        break;
    default: break;
    }
    surface->DeletePen();
}

// ---- entry editors

void cEdStageWnd::OpenEntryEditor() {
    cEdState& st = g_EdState;
    // EntryLayerAt picks the layer whose entry at this cell gets edited; a negative result means
    // there is nothing to open.
    const int cell = g_Stage.CellIndex(Cursor().nCellX, Cursor().nCellY);
    const int layer = EntryLayerAt(g_Stage, cell, st.m_nLayer);
    if (layer < 0) return;
    // The switch is temporary; AfterEntryEditor sets the layer back to m_nReturnLayer.
    if (layer != st.m_nLayer) st.SwitchLayerTemp(layer);
    // An m_nEditFrom of 0 tells AfterEntryEditor that the edit came from a stage cell, so
    // activation returns to this window.
    st.m_nEditFrom = 0;
    cEdPaletteWnd* plt[3] = {m_lpStageBlockPlt, m_lpStageCharaPlt, m_lpStageItemPlt};
    cEdPaletteWnd* p = plt[layer];
    if (!p) return;
    // Every listed window is disabled while the frame is open; AfterEntryEditor enables them
    // again.
    g_WndList.EnableAll(FALSE);
    switch (layer) {
    case 0:
        // The frame edits the placed object through a pointer into the stage vector. Resizing that
        // vector while the frame is open would leave the pointer dangling.
        st.m_lpEditBlock = &g_Stage.m_vBlock.CheckedAt(cell);
        // Any earlier frame in the slot is deleted first, so the palette holds at most one frame
        // of each kind.
        SafeDelete(p->m_lpBlockFrame);
        p->m_lpBlockFrame = new (std::nothrow) cEdBlockDataFrame(1, this, &g_WndList);
        if (p->m_lpBlockFrame) p->m_lpBlockFrame->Create();
        else OutOfMemory();
        break;
    case 1:
        st.m_lpEditChara = &g_Stage.m_vChara.CheckedAt(cell);
        SafeDelete(p->m_lpCharaFrame);
        p->m_lpCharaFrame = new (std::nothrow) cEdCharaDataFrame(1, this, &g_WndList);
        if (p->m_lpCharaFrame) p->m_lpCharaFrame->Create();
        else OutOfMemory();
        break;
    case 2:
        st.m_lpEditItem = &g_Stage.m_vItem.CheckedAt(cell);
        SafeDelete(p->m_lpItemFrame);
        p->m_lpItemFrame = new (std::nothrow) cEdItemDataFrame(1, this, &g_WndList);
        if (p->m_lpItemFrame) p->m_lpItemFrame->Create();
        else OutOfMemory();
        break;
    default: break;
    }
}
