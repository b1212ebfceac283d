// The graphic list viewer: shows one of the sheets composed at start-up, follows the mouse with
// a white frame and returns the clicked cell.
#include "editor/core/win32/graphic_list_dlg.h"
#include "common/message_box.h"
#include "editor/core/app/graphic_list_res.h"
#include "editor/core/globals.h"

#include <algorithm>
#include <new>

// Set by OpenGraphicList for as long as the viewer runs, and deleted and reset to null when it
// ends.
cEdGraphicListDlg* g_lpGraphicListDlg = nullptr;

namespace {

constexpr int kViewW = 256, kViewH = 480, kCell = kCellDots;
// The start-up composes the viewer's five sheets (block, character, item, shot, mark) into the
// editor's sheets from this index on.
constexpr int kFirstListSheet = 27;

// Sheets 0-4 map to g_EdSheet[27..31], the last five entries of g_EdSheetFile, which load as blank
// 256x480 sheets.
const cDIBSurface& SheetSurface(int sheet) { return g_EdSheet[kFirstListSheet + sheet]; }

// Clamping makes a point outside the view pick the nearest edge cell instead of a cell number off
// the sheet.
int CellAtClient(int x, int y) {
    return GraphicCellAt(std::clamp(x, 0, kViewW - 1), std::clamp(y, 0, kViewH - 1));
}

}  // namespace

// A sheet outside kListBlock..kListMark falls back to the block sheet.
cEdGraphicListDlg::cEdGraphicListDlg(WND_CLASS* owner, cWndList* list, CTRL_CLASS* button, int sheet, int32_t* result)
    : DLG_CLASS(IDD_GRAPHIC_LIST, owner, 1, list, button, FALSE),
      m_nSheet(sheet >= kListBlock && sheet <= kListMark ? sheet : kListBlock), m_lpResult(result) {
    m_rcInitClient = {0, 0, kViewW, kViewH};
}

cEdGraphicListDlg::~cEdGraphicListDlg() { Destroy(); }

void cEdGraphicListDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    // The view control is resized to the sheet's 256x480 before the picture is bound to it, and
    // m_bInit is what lets OnPaint draw.
    DLG_CLASS::OnInit(wParam, lParam);
    if (HWND view = GetDlgItem(m_hWnd, IDC_GL_VIEW))
        SetWindowPos(view, nullptr, 0, 0, kViewW, kViewH, SWP_NOZORDER);
    m_cgPicture.m_Data.Set(IDC_GL_VIEW, kViewW, kViewH);
    AddCtrl(m_cgPicture);
    m_bInit = 1;
}

int cEdGraphicListDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Default processing runs first for every message, and its result is what is returned unless a
    // case below ends the dialog.
    int result = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    // Closing ends with 0 and leaves *m_lpResult as it was.
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_LBUTTONDOWN:
        // The cell of the click itself: the frame shows the same one.
        m_nHotCell = CellAtClient((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (m_lpResult) *m_lpResult = m_nHotCell;
        End(IDOK);
        return 1;
    // The window is going away, so no repaint is attempted.
    case WM_NCDESTROY: return result;
    default: break;
    }
    // Every other message sent to the dialog itself repaints, which is how mouse movement moves
    // the frame.
    if (hwnd == m_hWnd) OnPaint();
    return result;
}

void cEdGraphicListDlg::OnPaint() {
    if (!m_bInit || !m_hWnd) return;
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    cDIBSurface* s = &view.m_dsBack;
    if (!s->m_hDC) return;
    s->Fill(0);
    const cDIBSurface& sheet = SheetSurface(m_nSheet);
    if (sheet.m_hDC) s->Blt(0, 0, sheet.m_nWidth, sheet.m_nHeight, sheet, 0, 0, TRUE);
    // m_nHotCell is refreshed on each paint, so it always matches the frame that was drawn last.
    m_nHotCell = CellAtClient(m_Mouse.x, m_Mouse.y);
    s->SetPen(PS_SOLID, 2, 0xFFFFFF);
    // The white frame is a 2-dot pen inset by one dot so that it stays inside the cell.
    s->Rect(SheetCellX(m_nHotCell) + 1, SheetCellY(m_nHotCell) + 1, kCell - 2, kCell - 2);
    s->DeletePen();
    // Everything is drawn on the back surface first and copied to the window surface in one step.
    if (view.m_dsWindow.m_hDC) view.m_dsWindow.Blt(0, 0, s->m_nWidth, s->m_nHeight, *s, 0, 0, TRUE);
}

int OpenGraphicList(int32_t* result, int sheet, WND_CLASS* owner, CTRL_CLASS* button) {
    // Any viewer left from an earlier call is deleted before a new one is made.
    SafeDelete(g_lpGraphicListDlg);
    g_lpGraphicListDlg = new (std::nothrow) cEdGraphicListDlg(owner, &g_WndList, button, sheet, result);
    if (!g_lpGraphicListDlg) {
        OutOfMemory();
        return 0;
    }
    int r = g_lpGraphicListDlg->DoModal(0);
    SafeDelete(g_lpGraphicListDlg);
    // A DoModal result of -1 is reported as a resource error; any result other than IDOK maps to
    // 0.
    if (r == -1) {
        ResourceError();
        return 0;
    }
    return r == IDOK ? IDOK : 0;
}

int OpenGraphicListByKind(int32_t* result, int recordKind, WND_CLASS* owner, CTRL_CLASS* button) {
    switch (recordKind) {
    // Record kinds 1-3 match the list sheets of the same number, 4 opens nothing, and every other
    // kind, 0 included, opens the block sheet.
    case 1: return OpenGraphicList(result, kListChara, owner, button);
    case 2: return OpenGraphicList(result, kListItem, owner, button);
    case 3: return OpenGraphicList(result, kListShot, owner, button);
    case 4: return 0;  // the character bitmaps have no sheet
    default: return OpenGraphicList(result, kListBlock, owner, button);
    }
}
