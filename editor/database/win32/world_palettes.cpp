// The world-map editor's two tool windows: the map-chip palette and the event palette with its
// template events and placing options.
#include "common/log.h"
#include "common/message_box.h"
#include "data/file_name.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/database/app/world_map_res.h"
#include "editor/database/world_map_rules.h"
#include "editor/database/world_map_wnd.h"
#include "editor/database/editor_frames.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kChipColumns = 5;
// Must match the chip-sheet index used in world_map_wnd.cpp.
constexpr int kSheetWorldChip = 23;

// Saves the window position and client size into the config slot and writes the config file at
// once. A failed write is only logged.
void StorePlacement(int slot, const WND_CLASS& w) {
    EditConfig.m_WindowPos[slot].Set(w.m_nX, w.m_nY, w.m_rcClient.right, w.m_rcClient.bottom);
    if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str()))
        ReportLog("%s を保存できませんでした", g_FileName[FN_EDIT_CONFIG].c_str());
}

// Right of a window, a little below its top.
void BesideWindow(const WND_CLASS* w, int32_t& x, int32_t& y) {
    // A null owner leaves x and y unchanged. A live window uses its screen rectangle; otherwise
    // the stored position plus the stored window width is used.
    if (!w) return;
    RECT r = {};
    if (w->m_hWnd && GetWindowRect(w->m_hWnd, &r)) {
        x = r.right;
        y = r.top + 10;
    } else {
        x = w->m_nX + w->m_rcWindow.right;
        y = w->m_nY + 10;
    }
}

// A template's list text is its name, and the line index is unused.
void TemplateText(cString* text, int, const cEdWorldEvent* e) { *text = e->m_szName; }

}  // namespace

// ---- the map-chip palette

cEdMapChipPaletteWnd::cEdMapChipPaletteWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    // The palette is always five cells wide and one or two cells high. The default height is two
    // cells, and a stored height is clamped into that range.
    const cEdWindowPos& p = EditConfig.m_WindowPos[WP_MAPCHIP];
    const int h = p.m_bValid ? std::clamp(p.m_nH, kWorldCell, 2 * kWorldCell) : 2 * kWorldCell;
    SetWindowInfo(kChipColumns * kWorldCell, h, kChipColumns * kWorldCell, kWorldCell, kChipColumns * kWorldCell,
                  2 * kWorldCell, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 1, 0, 2);
    // Uses the stored position, or otherwise a spot beside the owner.
    if (p.m_bValid) {
        m_nStoreX = p.m_nX;
        m_nStoreY = p.m_nY;
    } else {
        BesideWindow(owner, m_nStoreX, m_nStoreY);
    }
}

cEdMapChipPaletteWnd::~cEdMapChipPaletteWnd() { Destroy(); }

void cEdMapChipPaletteWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                   (HMENU)(INT_PTR)IDC_WM_STATUS, m_hInst, nullptr);
    SetClientSize(m_rcInitClient.right, m_rcInitClient.bottom);
    if (HWND view = GetDlgItem(m_hWnd, IDC_WM_VIEW))
        SetWindowPos(view, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
    m_cgPicture.m_Data.Set(IDC_WM_VIEW, m_nViewW, m_nViewH);
    AddCtrl(m_cgPicture);
    // More than ten kinds scroll by rows of five.
    CTRL_SCROLL_CLASS& bar = m_cgVScroll.m_Ctrl;
    if (bar.m_hWnd) {
        // Rows round up, so 12 kinds give (12+4)/5 = 3 rows and a range of 0..2. The page is the
        // number of visible rows, at least 1.
        const int rows = ((int)g_WorldMap.m_vChip.size() + kChipColumns - 1) / kChipColumns;
        bar.SetRange(0, std::max(0, rows - 1));
        bar.SetPage(std::max(1, m_nViewH / kWorldCell));
    }
    AllDataToCtrl();
    m_bInit = 1;
}

void cEdMapChipPaletteWnd::OnLButtonDown(WPARAM, LPARAM) {
    if (!m_Mouse.IsInside(0, m_nViewW, 0, m_nViewH)) return;
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    // The index is (row + top row) * 5 + column. With a top row of 1, a click on the second row,
    // third column gives (1+1)*5+2 = 12. The selection becomes a 1x1 brush of that kind.
    const int index = (m_Mouse.y / kWorldCell + m_nTopRow) * kChipColumns + m_Mouse.x / kWorldCell;
    ed.m_nSelIndex = index;
    ed.m_anBrush[0][0] = index;
    ed.m_nBrushW = ed.m_nBrushH = 1;
}

int cEdMapChipPaletteWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int result = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    bool handled = true;
    switch (msg) {
    case WM_DESTROY:
        StorePlacement(WP_MAPCHIP, *this);
        return 1;
    case WM_NCDESTROY: return result;
    case WM_CLOSE: return 1;  // closed with the world-map window
    case WM_SIZE: {
        CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
        // The view is resized only when the new view size is positive.
        if (view.m_hWnd && m_nViewW > 0 && m_nViewH > 0) {
            SetWindowPos(view.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
            m_cgPicture.m_Data.Set(IDC_WM_VIEW, m_nViewW, m_nViewH);
            ReattachCtrl(m_cgPicture);
        }
        if (m_cgVScroll.m_Ctrl.m_hWnd) m_cgVScroll.m_Ctrl.SetPage(std::max(1, m_nViewH / kWorldCell));
        break;
    }
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) m_nTopRow = std::max(0, m_cgVScroll.m_Ctrl.GetPos());
        break;
    // Mouse moves count as handled, so each one repaints the palette.
    case WM_MOUSEMOVE: break;
    default: handled = result != 0; break;
    }
    if (!handled) return 0;
    if (hwnd == m_hWnd && m_hWnd) OnPaint();
    return 1;
}

void cEdMapChipPaletteWnd::OnPaint() {
    if (!m_bInit || !m_hWnd) return;
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    cDIBSurface* s = &view.m_dsBack;
    if (!s->m_hDC) return;
    const PALQUAD& bg = g_DIBPalette[53];
    s->Fill(RGB(bg.rgbRed, bg.rgbGreen, bg.rgbBlue));
    const cVector<cEdWorldChip>& chips = g_WorldMap.m_vChip;
    const cDIBSurface& sheet = g_EdSheet[kSheetWorldChip];
    // Two rows are drawn from m_nTopRow, and the inner loop stops at the end of the chip list.
    for (int r = 0; r < 2 && sheet.m_hDC; r++) {
        for (int c = 0; c < kChipColumns; c++) {
            const int kind = (m_nTopRow + r) * kChipColumns + c;
            if (kind >= (int)chips.size()) break;
            const int g = chips[(size_t)kind].m_nChipGraphic;
            s->Blt(c * kWorldCell, r * kWorldCell, kWorldCell, kWorldCell, sheet, (g % 5) * kWorldCell,
                   (g / 5) * kWorldCell, TRUE);
        }
    }
    const int sel = g_WorldMapEdit.m_nSelIndex;
    if (sel != -1) {
        s->SetPen(PS_SOLID, 2, RGB(127, 0, 255));
        // The frame is placed relative to the top row, so it scrolls with the chips.
        s->Rect((sel % kChipColumns) * kWorldCell + 1, (sel / kChipColumns - m_nTopRow) * kWorldCell + 1,
                kWorldCell - 2, kWorldCell - 2);
        s->DeletePen();
    }
    if (view.m_dsWindow.m_hDC) view.m_dsWindow.Blt(0, 0, s->m_nWidth, s->m_nHeight, *s, 0, 0, TRUE);
    if (m_hStatusBar) {
        char text[300] = "";
        // The status bar shows the index and label only for an index inside the chip list;
        // otherwise the text is empty.
        if (sel >= 0 && sel < (int)chips.size())
            snprintf(text, sizeof text, "%d : %s", sel, chips[(size_t)sel].m_szLabel.c_str());
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, (LPARAM)text);
    }
}

// ---- the event palette

cEdEventPaletteWnd::cEdEventPaletteWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    // Null when the owner is not a world-map window. OnCommand then falls back to a local dialog
    // holder.
    m_lpWorldWnd = dynamic_cast<cEdWorldMapWnd*>(owner);
    SetWindowInfo(0, 0, 100, 100, 640, 480, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 0, 0, 0);
    const cEdWindowPos& p = EditConfig.m_WindowPos[WP_EVENT];
    if (p.m_bValid) {
        m_nStoreX = p.m_nX;
        m_nStoreY = p.m_nY;
    } else {
        // Without a stored position, the palette goes beside the stage window, or beside the owner
        // when there is no stage window.
        WND_CLASS* stage = ProjectEditorLinks().StageWindow();
        BesideWindow(stage ? stage : owner, m_nStoreX, m_nStoreY);
    }
    // The list edits g_WorldMap.m_vTemplate directly, and TemplateText supplies each line's text.
    m_cgList.m_Data.Set(IDC_EP_LIST, nullptr, &g_WorldMap.m_vTemplate, nullptr, TRUE, TemplateText, TRUE, 1, 99, 0,
                        TRUE, FALSE);
    // The three check boxes are bound to the config flags that OnLButton reads when placing.
    m_cgCheck.resize(3);
    m_cgCheck[0].m_Data.Set(IDC_EP_EDIT_PLACED, &EditConfig.m_bEditPlacedEvent);
    m_cgCheck[1].m_Data.Set(IDC_EP_EDIT_BEFORE, &EditConfig.m_bEditBeforePlace);
    m_cgCheck[2].m_Data.Set(IDC_EP_AUTO_NUMBER, &EditConfig.m_bAutoWorldNo);
}

cEdEventPaletteWnd::~cEdEventPaletteWnd() { Destroy(); }

void cEdEventPaletteWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrl(m_cgList);
    AddCtrls(m_cgCheck);
    CTRL_LIST_CLASS<cEdWorldEvent>& list = m_cgList.m_Ctrl;
    list.SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
    AllDataToCtrl();
    // The line chosen before the palette was last switched away; -1 is the end line.
    const int line = g_WorldMapEdit.m_nSelLine;
    // A saved line of -1 selects the line after the last template. CurrentTemplate then returns
    // null.
    list.SetCurSel(line >= 0 ? line : (int)g_WorldMap.m_vTemplate.size(), TRUE);
    list.Fill();
    ApplySelection();
    m_bInit = 1;
}

cEdWorldEvent* cEdEventPaletteWnd::CurrentTemplate() {
    // Returns null for the end line or any index outside the template list.
    const int i = m_cgList.m_Ctrl.GetCurIndex();
    return i >= 0 && i < (int)g_WorldMap.m_vTemplate.size() ? &g_WorldMap.m_vTemplate[(size_t)i] : nullptr;
}

void cEdEventPaletteWnd::ApplySelection() {
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    CTRL_LIST_CLASS<cEdWorldEvent>& list = m_cgList.m_Ctrl;
    // A valid template is copied into m_CurTemplate. Later edits to the template reach the map
    // only once the selection is applied again. Without a template, the brush becomes zero, which
    // stops placing. Every call marks the map modified.
    ed.m_nSelLine = list.GetCurSel();
    if (cEdWorldEvent* t = CurrentTemplate()) {
        ed.m_nSelIndex = list.GetCurIndex();
        ed.m_CurTemplate = *t;
        ed.m_nBrushW = ed.m_nBrushH = 1;
    } else {
        ed.m_nSelIndex = -1;
        ed.m_nBrushW = ed.m_nBrushH = 0;
    }
    g_EdState.m_bWorldMapModified = 1;
}

void cEdEventPaletteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    if (!CheckCommand(wParam)) return;
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    CTRL_LIST_CLASS<cEdWorldEvent>& list = m_cgList.m_Ctrl;
    cDlgPtr<cEdWorldEventDlg> spare;
    // Uses the world-map window's dialog holder when there is one, so its destructor can delete a
    // dialog still held.
    cDlgPtr<cEdWorldEventDlg>& holder = m_lpWorldWnd ? m_lpWorldWnd->m_EventDlg : spare;
    bool apply = false;
    switch (id) {
    case IDC_EP_LIST:
        if (code == LBN_SELCHANGE) {
            list.OnSelChange();
            apply = true;
        } else if (code == LBN_DBLCLK && CurrentTemplate()) {
            list.EditByDialog(holder, IDD_WORLD_EVENT, &g_WndList, 2, TRUE);
            apply = true;
        }
        break;
    case IDC_EP_EDIT:
        if (code != BN_CLICKED || !CurrentTemplate()) break;
        list.EditByDialog(holder, IDD_WORLD_EVENT, &g_WndList, 2, TRUE);
        apply = true;
        break;
    case IDC_EP_DELETE:
        if (code != BN_CLICKED) break;
        list.Delete(-1, FALSE);
        apply = true;
        break;
    case IDC_EP_COUNT: {
        if (code != BN_CLICKED) break;
        int n = (int)g_WorldMap.m_vTemplate.size();
        g_WndList.EnableAll(FALSE);
        const int ok = InputValueDlg(this, &g_WndList, &n, 1, 99, "データ数", m_nX, m_nY);
        g_WndList.EnableAll(TRUE);
        if (ok) list.SetCount(n);
        apply = true;
        break;
    }
    case IDC_EP_EDIT_PLACED:
    case IDC_EP_EDIT_BEFORE:
    case IDC_EP_AUTO_NUMBER:
        for (auto& c : m_cgCheck)
            if (c.m_Ctrl.m_wID == id) c.m_Ctrl.CtrlToData();
        break;
    default: break;
    }
    // The pop-up menu's insert opens the dialog as the button does, instead of the list's own
    // insert of a default record.
    const bool insert = (id == IDC_EP_INSERT && code == BN_CLICKED) || id == ID_LIST1_POP_INSERT;
    if (insert) {
        // A cancelled dialog takes the new template out again.
        if (list.InsertByDialog(holder, IDD_WORLD_EVENT, &g_WndList, 2, TRUE)) apply = true;
    } else if (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam)) {
        apply = true;
        // A template cut or copied here can be pasted onto the map.
        const bool clip = id == ID_LIST1_CUT || id == ID_LIST1_COPY || id == ID_LIST1_POP_CUT || id == ID_LIST1_POP_COPY;
        // The map's clip is filled only when a template is selected and the list clip holds at
        // least one event.
        if (clip && CurrentTemplate() && !list.m_vClip.empty()) {
            g_WorldMapEdit.m_bClipFull = 1;
            g_WorldMapEdit.m_Clip = list.m_vClip[0];
        }
    }
    // Most list commands end by applying the selection, and the list is redrawn after every
    // command.
    if (apply) ApplySelection();
    RedrawList();
}

int cEdEventPaletteWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    CTRL_LIST_CLASS<cEdWorldEvent>& list = m_cgList.m_Ctrl;
    // A context menu on the list first selects the line at the stored pop-up point. The menu opens
    // only when that point hits a line, and 1 is returned either way.
    if (msg == WM_CONTEXTMENU && (HWND)wParam == list.m_hWnd && list.m_hMenu) {
        POINT pt = {m_nPopupX, m_nPopupY};
        if (list.SelectAtPoint(&pt)) {
            ApplySelection();
            PopupMenu(list.m_hMenu);
        }
        return 1;
    }
    switch (msg) {
    case WM_CLOSE: return 1;  // closed with the world-map window
    case WM_DESTROY:
        // The placement is stored as the palette window is destroyed, together with the world-map
        // window.
        StorePlacement(WP_EVENT, *this);
        return 1;
    default: break;
    }
    return r;
}
