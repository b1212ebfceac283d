// The palette windows: placement, tool bar and menus, the chip grid, the mouse, the entry menu
// and the commands that change a palette's entries.
#include "editor/shell/palette_wnd.h"
#include "common/log.h"
#include "common/message_box.h"
#include "data/file_name.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/palettes/data_move_dlg.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Posted when a right click completed over the window: the entry menu opens outside the
// message in which the release was seen.
constexpr UINT WM_PLT_ENTRYMENU = WM_APP + 109;

constexpr int kViewWidth = kPaletteColumns * kPaletteChip;  // always eight chips wide
constexpr int kDefaultHeight = 960;
// OnPaint draws at most this many rows, counted from m_nTopRow, whatever the view's height.
constexpr int kVisibleRows = 30;

// Indexed [m_nKind][m_bStage]: blocks, charas, items, each as common then stage.
const char* const kCaption[3][2] = {{"[コモン]ブロックパレット", "[ステージ]ブロックパレット"},
                                    {"[コモン]キャラパレット", "[ステージ]キャラパレット"},
                                    {"[コモン]アイテムパレット", "[ステージ]アイテムパレット"}};

// Order carries meaning: a pen button's position is the tool number, both in SetButtonStates and
// in OnCommand's std::find, and a right-click button's position is the right-click mode.
const UINT kPenButtons[] = {IDM_PLT_PEN, IDM_PLT_LINE, IDM_PLT_RECT, IDM_PLT_FILL, IDM_PLT_PARAM};
const UINT kRightClickButtons[] = {IDM_PLT_RCLICK_EDIT, IDM_PLT_RCLICK_MENU};

// The buttons enabled, the one at position checked also checked.
void SetButtonStates(HWND toolBar, const UINT* ids, int count, int checked) {
    if (!toolBar) return;
    for (int i = 0; i < count; i++)
        SendMessageA(toolBar, TB_SETSTATE, ids[i], MAKELONG(TBSTATE_ENABLED | (i == checked ? TBSTATE_CHECKED : 0), 0));
}

void EnableItem(HMENU menu, UINT id, bool enable) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// The slot takes the new pointer even when it is null, so it never keeps a deleted one; on null
// all windows are enabled again, as OpenEntryEditor disabled them, and the shortage is reported.
template <class T>
bool NewInto(T*& slot, T* made) {
    slot = made;
    if (!made) {
        g_WndList.EnableAll(TRUE);
        OutOfMemory();
    }
    return made != nullptr;
}

}  // namespace

// ---- construction

cEdPaletteWnd::cEdPaletteWnd(uint32_t resID, WND_CLASS* owner, int stage, int layer, cWndList* list)
    : DLG_CLASS(resID, owner, 1, list), m_bStage(stage ? 1 : 0), m_nKind(layer >= 0 && layer <= 2 ? layer : 0) {
    // A kind outside 0 to 2 is taken as blocks; only the list pointer of m_nKind is set, and every
    // reader of the lists switches on m_nKind the same way.
    m_lpStageWnd = dynamic_cast<cEdStageWnd*>(owner);
    switch (m_nKind) {
    case 1: m_pCharaList = m_bStage ? &g_Stage.m_vPltChara : &g_CommonPalette.m_vChara; break;
    case 2: m_pItemList = m_bStage ? &g_Stage.m_vPltItem : &g_CommonPalette.m_vItem; break;
    default: m_pBlockList = m_bStage ? &g_Stage.m_vPltBlock : &g_CommonPalette.m_vBlock; break;
    }
    // Positions come in pairs per kind, common then stage: the stage chara palette uses
    // WP_COMMON_BLOCK + 2*1 + 1 = WP_COMMON_BLOCK + 3.
    m_lpWindowPos = &EditConfig.m_WindowPos[WP_COMMON_BLOCK + 2 * m_nKind + m_bStage];

    const bool stored = m_lpWindowPos->m_bValid != 0;
    // The stored value is the chip view's height (see StorePlacement), held between one chip row
    // and kDefaultHeight: a stored 2000 opens 960 high, a stored 0 one chip high.
    const int height = stored ? std::clamp(m_lpWindowPos->m_nH, kPaletteChip, kDefaultHeight) : kDefaultHeight;
    SetWindowInfo(kViewWidth, height, kViewWidth, kPaletteChip, kViewWidth, kDefaultHeight,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 1, 1, 1, 0, 2);
    // Called before the window exists: it only sets the track limits and returns before any move.
    UpdateMaxHeight();
    int x = 0, y = 0;
    if (stored) {
        x = m_lpWindowPos->m_nX;
        y = m_lpWindowPos->m_nY;
    } else if (m_lpStageWnd) {
        // Without a stored position the palette starts 8 pixels right of the stage window's client
        // width and 8 below its top.
        x = m_lpStageWnd->m_nX + m_lpStageWnd->m_rcClient.right + 8;
        y = m_lpStageWnd->m_nY + 8;
        // A stage palette starts just below the common palette of its kind.
        cEdPaletteWnd* common = m_bStage ? Counterpart() : nullptr;
        if (common) {
            RECT r = {};
            // The common palette's outer height comes from the live window when there is one, else
            // from its stored rect: a stage window at y 100 and a 500-high common palette put this
            // one at 608.
            const int outer = common->m_hWnd && GetWindowRect(common->m_hWnd, &r) ? r.bottom - r.top
                                                                                  : common->m_rcWindow.bottom;
            y = m_lpStageWnd->m_nY + outer + 8;
        }
    }
    m_nStoreX = x;
    m_nStoreY = y;
}

// Child frames and the move dialog go first; the entry menu is destroyed through the loaded
// resource, since m_hEntryMenu is only its first submenu.
cEdPaletteWnd::~cEdPaletteWnd() {
    SafeDelete(m_lpBlockFrame);
    SafeDelete(m_lpCharaFrame);
    SafeDelete(m_lpItemFrame);
    SafeDelete(m_lpDataMoveDlg);
    Destroy();
    if (m_hEntryMenuRes) DestroyMenu(m_hEntryMenuRes);
}

void cEdPaletteWnd::Create(BOOL show) { DoModeless(0, show); }

cPaletteEdit cEdPaletteWnd::Edit() const {
    return cPaletteEdit(g_EdState, g_Stage, g_CommonPalette, g_PrjOption, m_bStage, m_nKind);
}

cEdPaletteWnd* cEdPaletteWnd::Counterpart() const {
    const cEdStageWnd* s = m_lpStageWnd;
    if (!s) return nullptr;
    cEdPaletteWnd* const plts[3][2] = {{s->m_lpCommonBlockPlt, s->m_lpStageBlockPlt},
                                       {s->m_lpCommonCharaPlt, s->m_lpStageCharaPlt},
                                       {s->m_lpCommonItemPlt, s->m_lpStageItemPlt}};
    // Same kind, other side: a common block palette gets m_lpStageBlockPlt; the result is null
    // without a stage window or while that palette is not made.
    return plts[m_nKind][!m_bStage];
}

void cEdPaletteWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    SetWindowTextA(m_hWnd, kCaption[m_nKind][m_bStage]);

    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "DLG_PLT", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                   m_hWnd, (HMENU)(INT_PTR)IDC_PLT_STATUS, m_hInst, nullptr);
    m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_PALETTE_MENU));
    SetMenu(m_hWnd, m_hMenu);

    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT,
                                 0, 0, 0, 0, m_hWnd, (HMENU)(INT_PTR)IDC_PLT_TOOLBAR, m_hInst, nullptr);
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    const char* const penTips[5] = {"普通", "直線", "矩形", "塗り潰し", "パラメーターの編集"};
    const char* const clickTips[2] = {"右クリックでパレットデータの編集", "右クリックでメニュー"};
    TOOLBUTTON pens[5], clicks[2];
    // Command ids follow kPenButtons in order, so bitmap and toolbar position i are tool i.
    for (int i = 0; i < 5; i++) pens[i].Set(i, (int)kPenButtons[i], TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, penTips[i]);
    for (int i = 0; i < 2; i++)
        clicks[i].Set(i, (int)kRightClickButtons[i], TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, clickTips[i]);
    AddToolBitmap(pens, 5, "e_bmp\\ToolBar_Pen.bmp");
    TBBUTTON sep = {};
    sep.fsStyle = TBSTYLE_SEP;
    SendMessageA(m_hToolBar, TB_ADDBUTTONSA, 1, (LPARAM)&sep);
    AddToolBitmap(clicks, 2, "e_bmp\\ToolBar_PltEdit.bmp");
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
    // The checks come from the shared state, so both sides of a kind open showing the same tool
    // and right-click mode.
    SetButtonStates(m_hToolBar, kPenButtons, 5, g_EdState.m_nTool);
    SetButtonStates(m_hToolBar, kRightClickButtons, 2, g_EdState.m_nRightClickMode);

    // The menu came after the base sized the window: give the client area its size again.
    SetClientSize(m_rcInitClient.right, m_rcInitClient.bottom);
    Relayout();
    if (HWND view = GetDlgItem(m_hWnd, IDC_PLT_VIEW))
        SetWindowPos(view, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
    // The picture control is bound at the view size Relayout computed, so its surfaces match the
    // grid.
    m_cgPicture.m_Data.Set(IDC_PLT_VIEW, m_nViewW, m_nViewH);
    AddCtrl(m_cgPicture);

    AddAccelerator(m_hWnd, IDR_STAGE_ACCEL);
    AllDataToCtrl();
    // The resource handle is kept apart from the submenu so the destructor can free it.
    m_hEntryMenuRes = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_PALETTE_ENTRY_MENU));
    m_hEntryMenu = m_hEntryMenuRes ? GetSubMenu(m_hEntryMenuRes, 0) : nullptr;
    m_bInit = 1;
}

// ---- layout

int cEdPaletteWnd::GetCount() const {
    switch (m_nKind) {
    case 1: return m_pCharaList ? (int)m_pCharaList->size() : 0;
    case 2: return m_pItemList ? (int)m_pItemList->size() : 0;
    default: return m_pBlockList ? (int)m_pBlockList->size() : 0;
    }
}

void cEdPaletteWnd::UpdateMaxHeight() {
    const int rows = PaletteRows(GetCount());
    // The largest height is all chip rows plus the view's top offset plus the status bar when
    // m_nStatusMode is 1 or 2, capped at the work area's bottom; m_nReqMaxH keeps the uncapped
    // chip height.
    int height = rows * kPaletteChip + m_nViewY + ((m_nStatusMode == 1 || m_nStatusMode == 2) ? g_nStatusBarHeight : 0);
    RECT wa = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
    if (wa.bottom > 0 && height > wa.bottom) height = wa.bottom;
    m_nReqMaxH = rows * kPaletteChip;
    m_rcMaxTrack.bottom = height;
    if (!m_hWnd) return;
    RECT r = {};
    GetWindowRect(m_hWnd, &r);
    // A window whose top has gone above the screen is moved back to y 8.
    if (r.top < 0) Move(m_nX, 8);
}

void cEdPaletteWnd::Relayout() {
    UpdateMaxHeight();
    if (!m_hWnd) return;
    Move(m_nX, m_nY);
    CTRL_SCROLL_CLASS& bar = m_cgVScroll.m_Ctrl;
    if (!bar.m_hWnd) return;
    // The range counts rows after the first: 17 entries in 8 columns give 0 to 2, and an empty
    // list gives (0 - 1) / 8 = 0 in integer division.
    bar.SetRange(0, (GetCount() - 1) / kPaletteColumns);
    bar.SetPage(m_nViewH / kPaletteChip);
    SCROLLINFO si = {sizeof si, SIF_POS};
    si.nPos = m_nTopRow;
    SetScrollInfo(bar.m_hWnd, SB_CTL, &si, TRUE);
    // The position is read back after SetScrollInfo so m_nTopRow holds the value the bar kept
    // inside its range, never below 0.
    m_nTopRow = std::max(0, bar.GetPos());
}

void cEdPaletteWnd::Refresh() {
    Relayout();
    OnPaint();
}

void cEdPaletteWnd::OnSize() {
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    if (view.m_hWnd && m_nViewW > 0 && m_nViewH > 0) {
        SetWindowPos(view.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
        m_cgPicture.m_Data.Set(IDC_PLT_VIEW, m_nViewW, m_nViewH);
        ReattachCtrl(m_cgPicture);
    }
    // The top row is recomputed from the new client height and the largest height before the bar's
    // page and position follow it.
    m_nTopRow = PaletteTopRowAfterSize(m_nTopRow, m_rcClient.bottom, m_rcMaxTrack.bottom);
    CTRL_SCROLL_CLASS& bar = m_cgVScroll.m_Ctrl;
    if (!bar.m_hWnd) return;
    bar.SetPage(m_nViewH / kPaletteChip);
    SCROLLINFO si = {sizeof si, SIF_POS};
    si.nPos = m_nTopRow;
    SetScrollInfo(bar.m_hWnd, SB_CTL, &si, TRUE);
}

void cEdPaletteWnd::SetTool(int tool) {
    // Only the other side's bar is set here; this window's check group already moved with its own
    // click.
    if (cEdPaletteWnd* other = Counterpart()) SetButtonStates(other->m_hToolBar, kPenButtons, 5, tool);
}

void cEdPaletteWnd::SetRightClickButtons(int mode) {
    if (cEdPaletteWnd* other = Counterpart()) SetButtonStates(other->m_hToolBar, kRightClickButtons, 2, mode);
}

// ---- entries

int cEdPaletteWnd::IndexAtCursor() const { return PaletteIndexAt(m_Mouse.x, m_Mouse.y, m_nTopRow); }

void cEdPaletteWnd::SelectAtCursor() {
    // When Select refuses the index nothing else is repainted.
    if (!Edit().Select(IndexAtCursor())) return;
    // The other side's selection frame goes.
    if (cEdPaletteWnd* other = Counterpart()) other->OnPaint();
}

void cEdPaletteWnd::MakeBrush() { Edit().MakeBrush(); }

void cEdPaletteWnd::OpenEntryEditor(int n) {
    if (!Edit().PrepareEntryEditor(n)) return;
    // Every window is disabled while the entry frame is open; the frame of the kind is deleted
    // before a new one is made, and NewInto enables all again if allocation fails.
    g_WndList.EnableAll(FALSE);
    switch (m_nKind) {
    case 1:
        SafeDelete(m_lpCharaFrame);
        if (NewInto(m_lpCharaFrame, new (std::nothrow) cEdCharaDataFrame(1, this, &g_WndList)))
            m_lpCharaFrame->Create();
        break;
    case 2:
        SafeDelete(m_lpItemFrame);
        if (NewInto(m_lpItemFrame, new (std::nothrow) cEdItemDataFrame(1, this, &g_WndList))) m_lpItemFrame->Create();
        break;
    default:
        SafeDelete(m_lpBlockFrame);
        if (NewInto(m_lpBlockFrame, new (std::nothrow) cEdBlockDataFrame(1, this, &g_WndList)))
            m_lpBlockFrame->Create();
        break;
    }
}

void cEdPaletteWnd::CopyToClip(int n) { Edit().CopyToClip(n); }
void cEdPaletteWnd::PasteEntry(int n) { Edit().PasteEntry(n); }
void cEdPaletteWnd::InsertNew(int n) { Edit().InsertNew(n); }
void cEdPaletteWnd::InsertCopied(int n) { Edit().InsertCopied(n); }
void cEdPaletteWnd::DeleteEntry(int n) { Edit().DeleteEntry(n); }

// The refresh after a change of the entries.
void cEdPaletteWnd::AfterChange(bool brush) {
    // Links are redone first so the stage's references follow moved entries before anything is
    // drawn; OnCommand asks for no brush after an append.
    Edit().Relink();
    Relayout();
    if (m_lpStageWnd) m_lpStageWnd->OnPaint();
    if (brush) MakeBrush();
    // A cut entry may have left the other side, and either side's frames may have moved.
    if (cEdPaletteWnd* other = Counterpart()) other->Refresh();
}

void cEdPaletteWnd::ChangeCount() {
    // The dialog edits the last index, not the count: 100 entries show 99, and the limits 1 to
    // kPaletteMaxEntries - 1 keep at least two entries; a count SetCount refuses beeps and changes
    // nothing.
    int value = GetCount() - 1;
    g_WndList.EnableAll(FALSE);
    const int ok = InputValueDlg(this, &g_WndList, &value, 1, kPaletteMaxEntries - 1, "データ数", m_nX, m_nY);
    g_WndList.EnableAll(TRUE);
    if (!ok) return;
    if (!Edit().SetCount(value + 1)) {
        MessageBeep(MB_OK);
        return;
    }
    Relayout();
    if (m_lpStageWnd) m_lpStageWnd->OnPaint();
    if (cEdPaletteWnd* other = Counterpart()) other->Refresh();
}

void cEdPaletteWnd::MoveData() {
    // The dialog gets all three list pointers, of which only m_nKind's is set; after the modal run
    // every stage link is rebuilt and the common palette validated, since entries may have changed
    // place.
    if (!NewInto(m_lpDataMoveDlg, new (std::nothrow) cEdDataMoveDlg(138, this, 1, &g_WndList, m_pBlockList,
                                                                    m_pCharaList, m_pItemList, m_bStage, m_nKind,
                                                                    m_nX, m_nY)))
        return;
    g_Stage.RelinkPalette(m_nKind);
    m_lpDataMoveDlg->DoModal(4);
    SafeDelete(m_lpDataMoveDlg);
    g_Stage.RelinkAll(true);
    g_CommonPalette.ValidateAll(true);
    Relayout();
    if (m_lpStageWnd) m_lpStageWnd->OnPaint();
    MakeBrush();
}

void cEdPaletteWnd::ShowEntryMenu() {
    SelectAtCursor();
    OnPaint();
    const int n = IndexAtCursor();
    // A click past the last entry, or a missing menu resource, shows no menu; each item is enabled
    // from MenuState for that entry.
    if (n < 0 || n >= GetCount() || !m_hEntryMenu) return;
    const PALETTE_MENU_STATE s = Edit().MenuState(n);
    const struct { UINT id; bool on; } items[] = {
        {IDM_ENTRY_EDIT, s.bEdit},          {IDM_ENTRY_CUT, s.bCut},
        {IDM_ENTRY_COPY, s.bCopy},          {IDM_ENTRY_PASTE, s.bPaste},
        {IDM_ENTRY_INSERT_COPIED, s.bInsertCopied}, {IDM_ENTRY_INSERT_NEW, s.bInsertNew},
        {IDM_ENTRY_DELETE, s.bDelete},      {IDM_ENTRY_APPEND_COPIED, s.bAppendCopied},
        {IDM_ENTRY_APPEND_NEW, s.bAppendNew}};
    for (auto& i : items) EnableItem(m_hEntryMenu, i.id, i.on);
    // While raised, MsgProc posts no further menu request during the popup's run.
    m_bMenuOpen = 1;
    PopupMenu(m_hEntryMenu);
    m_bMenuOpen = 0;
}

// ---- placement

void cEdPaletteWnd::StorePlacement() {
    if (!m_lpWindowPos) return;
    // The chip view's size: the next window is built around it again.
    m_lpWindowPos->Set(m_nX, m_nY, m_nViewW, m_nViewH);
    if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str()))
        ReportLog("%s を保存できませんでした", g_FileName[FN_EDIT_CONFIG].c_str());
}

// ---- mouse, commands and messages

void cEdPaletteWnd::OnLButtonDown(WPARAM, LPARAM) {
    SelectAtCursor();
    OnPaint();
}

void cEdPaletteWnd::OnRButtonDown(WPARAM, LPARAM) {
    cEdState& st = g_EdState;
    // Mode 0 opens the editor for the entry under the cursor except entry 0; in mode 1 only the
    // modified flag of this window's side is set, and the menu comes from MsgProc.
    if (st.m_nRightClickMode == 0) {
        const int n = IndexAtCursor();
        if (n != 0) {
            OpenEntryEditor(n);
            st.m_bStageModified = 1;
        }
    } else if (m_bStage) {
        st.m_bStageModified = 1;
    } else {
        st.m_bCommonModified = 1;
    }
    OnPaint();
}

void cEdPaletteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    if (!CheckCommand(wParam)) return;
    cEdState& st = g_EdState;
    const UINT id = LOWORD(wParam);
    // The entry commands act on this window's selected entry.
    const bool selected = st.m_nEditPalette == m_bStage && st.m_nEditIndex >= 0 && st.m_nEditIndex < GetCount();
    const int n = st.m_nEditIndex;
    bool changed = false, brush = true;
    // Keys the stage window takes are forwarded before the switch, so a stage accelerator never
    // reaches the palette commands below.
    if (ForwardStageKey(m_lpStageWnd, wParam, lParam)) return;
    switch (id) {
    case IDM_PLT_PEN:
    case IDM_PLT_LINE:
    case IDM_PLT_RECT:
    case IDM_PLT_FILL:
    case IDM_PLT_PARAM: {
        // The id's position in kPenButtons is the tool: IDM_PLT_RECT gives 2.
        const int tool = (int)(std::find(kPenButtons, kPenButtons + 5, id) - kPenButtons);
        st.SetTool(tool);
        SetTool(tool);
        return;
    }
    case IDM_PLT_RCLICK_EDIT:
    case IDM_PLT_RCLICK_MENU: {
        const int mode = id == IDM_PLT_RCLICK_MENU ? 1 : 0;
        st.SetRightClickMode(mode);
        SetRightClickButtons(mode);
        if (cEdPaletteWnd* other = Counterpart()) other->OnPaint();  // its clipboard frame goes
        return;
    }
    case IDM_PLT_COUNT: ChangeCount(); return;
    case IDM_PLT_MOVE: MoveData(); return;
    case IDM_ENTRY_EDIT:
        if (!selected) return;
        OpenEntryEditor(n);
        // Once the frame is open, every stage link is redone, the common palette validated and the
        // palette clip dropped, so no clip refers to an entry the editor may change.
        g_Stage.RelinkAll(true);
        g_CommonPalette.ValidateAll(true);
        st.ClearPaletteClip();
        if (m_lpStageWnd) m_lpStageWnd->OnPaint();
        return;
    case IDM_ENTRY_CUT:
    case IDM_ENTRY_COPY:
        if (selected) Edit().ClipEntry(n, id == IDM_ENTRY_CUT);
        if (cEdPaletteWnd* other = Counterpart()) other->OnPaint();
        return;
    case IDM_ENTRY_PASTE:
        // Only a copied entry can be pasted over another; a cut one can still be inserted.
        if (!st.m_bPltClip || st.m_bPltClipCut || !selected) return;
        changed = Edit().PasteEntry(n);
        break;
    case IDM_ENTRY_INSERT_COPIED:
        if (!st.m_bPltClip || !selected) return;
        changed = Edit().InsertCopied(n);
        break;
    case IDM_ENTRY_INSERT_NEW:
        if (!selected) return;
        changed = Edit().InsertNew(n);
        break;
    case IDM_ENTRY_DELETE:
        if (!selected) return;
        changed = Edit().DeleteEntry(n);
        break;
    case IDM_ENTRY_APPEND_COPIED:
        if (!st.m_bPltClip) return;
        changed = Edit().AppendCopied();
        // Appends keep the brush as it is.
        brush = false;
        break;
    case IDM_ENTRY_APPEND_NEW:
        changed = Edit().AppendNew();
        brush = false;
        break;
    default: return;
    }
    if (!changed) {
        MessageBeep(MB_OK);  // the list is full or the entry cannot take it
        return;
    }
    AfterChange(brush);
}

int cEdPaletteWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int result = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    // handled starts from the base's answer; a handled message aimed at the window itself ends
    // with a repaint.
    bool handled = result != 0;
    HWND stage = m_lpStageWnd ? m_lpStageWnd->m_hWnd : nullptr;
    switch (msg) {
    case WM_DESTROY:
        StorePlacement();
        return 1;
    // Returned before the menu post and the repaint, as the window is going.
    case WM_NCDESTROY: return result;
    case WM_CLOSE: return 1;  // closed only with the stage window
    case WM_MOUSEACTIVATE:
        if (RefuseToolActivation(hwnd)) return 1;
        break;
    case WM_KEYDOWN:
        if (stage) {
            if (wParam == VK_SPACE) SendMessageA(stage, WM_KEYDOWN, VK_SPACE, lParam);
            else if (wParam == VK_F5) SendMessageA(stage, WM_COMMAND, IDK_TESTPLAY, 0);
            else if (wParam == VK_F7) SendMessageA(stage, WM_COMMAND, IDK_TESTPLAY_GAME, 0);
        }
        handled = true;
        break;
    case WM_VSCROLL:
        // The bar's position is read after the base has handled the scroll, and kept at 0 or
        // above.
        if (m_cgVScroll.m_Ctrl.m_hWnd) m_nTopRow = std::max(0, m_cgVScroll.m_Ctrl.GetPos());
        handled = true;
        break;
    case WM_SIZE:
        OnSize();
        handled = true;
        break;
    case WM_PLT_ENTRYMENU:
        ShowEntryMenu();
        handled = true;
        break;
    default: break;
    }
    // A right click completed over the active window opens the entry menu.
    if (m_bInit && !m_bMenuOpen && g_EdState.m_nRightClickMode == 1 && m_hWnd && IsActive())
        PostMessageA(m_hWnd, WM_PLT_ENTRYMENU, 0, 0);
    if (!handled) return 0;
    if (hwnd == m_hWnd) OnPaint();
    return 1;
}

void cEdPaletteWnd::OnPaint() {
    if (!m_bInit || !m_hWnd) return;
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    // Everything is drawn to the back surface and copied to the window in one blit at the end.
    cDIBSurface* s = &view.m_dsBack;
    if (!s->m_hDC) return;
    const cEdState& st = g_EdState;
    const int count = GetCount();
    s->Fill(0);
    for (int i = 0; i < kVisibleRows; i++) {
        for (int j = 0; j < kPaletteColumns; j++) {
            // Row-major from the top row: top row 2, row 1, column 3 gives 3 + 3 * 8 = 27; the
            // break ends only the column loop, but later rows start at larger indices and draw
            // nothing.
            const int n = j + (m_nTopRow + i) * kPaletteColumns;
            if (n >= count) break;
            const int x = j * kPaletteChip, y = i * kPaletteChip;
            switch (m_nKind) {
            case 1: DrawCharaChip(s, x, y, (*m_pCharaList)[(size_t)n], FALSE); break;
            case 2: DrawItemChip(s, x, y, (*m_pItemList)[(size_t)n], FALSE); break;
            default: DrawBlockChip(s, x, y, (*m_pBlockList)[(size_t)n], FALSE); break;
            }
        }
    }
    auto cell = [&](int n, int& x, int& y) {
        x = (n % kPaletteColumns) * kPaletteChip;
        // Index 27 with top row 2 gives x = 3 chips and y = (3 - 2) = 1 chip; indices above the
        // top row give a negative y.
        y = (n / kPaletteColumns - m_nTopRow) * kPaletteChip;
    };
    int x, y;
    // The selection gets a solid 2-pixel frame and the clip entry a dotted 1-pixel one, each only
    // on the side its palette flag names.
    if (st.m_nEditPalette == m_bStage && st.m_nEditIndex != -1) {
        cell(st.m_nEditIndex, x, y);
        s->SetPen(PS_SOLID, 2, 0xFFFFFF);
        s->Rect(x + 1, y + 1, kPaletteChip - 2, kPaletteChip - 2);
    }
    if (st.m_bPltClip && st.m_nPltClipPalette == m_bStage) {
        cell(st.m_nPltClipIndex, x, y);
        s->SetPen(PS_DOT, 1, 0xFFFFFF);
        s->Rect(x, y, kPaletteChip - 1, kPaletteChip - 1);
    }
    s->DeletePen();
    if (view.m_dsWindow.m_hDC) view.m_dsWindow.Blt(0, 0, s->m_nWidth, s->m_nHeight, *s, 0, 0, TRUE);
    if (m_hStatusBar) {
        char text[300] = "";
        const int n = st.m_nEditIndex;
        // The status line shows "index : name" only when the selection is on this side and inside
        // the list; otherwise it is emptied.
        if (st.m_nEditPalette == m_bStage && n >= 0 && n < count) {
            const cString& name = m_nKind == 1   ? (*m_pCharaList)[(size_t)n].m_szName
                                  : m_nKind == 2 ? (*m_pItemList)[(size_t)n].m_szName
                                                 : (*m_pBlockList)[(size_t)n].m_szName;
            snprintf(text, sizeof text, "%d : %s", n, name.c_str());
        }
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, (LPARAM)text);
    }
}
