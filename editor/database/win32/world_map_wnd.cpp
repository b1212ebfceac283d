// The world-map editor window: menu, tool bar, status and scroll bars, chip painting, event
// placing with its pop-up menu, undo, the settings, saving and closing.
#include "editor/database/world_map_wnd.h"
#include "common/log.h"
#include "common/message_box.h"
#include "data/file_name.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/core/win32/shell_links.h"
#include "editor/database/app/world_map_res.h"
#include "editor/database/world_map_rules.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/database/editor_frames.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Graphic sheets of the world map among the editor's sheets.
constexpr int kSheetWorldBack = 22;
// Both files index g_EdSheet with 23 for the chip sheet, and world_palettes.cpp declares its own
// copy, so the two values must be changed together.
constexpr int kSheetWorldChip = 23;
constexpr int kSheetWorldEvent = 24;

// Builds an enabled tool-bar button from an image index, a command and a style. Zero-initialising
// the struct leaves every other field zero.
TBBUTTON Button(int image, int command, BYTE style) {
    TBBUTTON b = {};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = style;
    return b;
}

// A separator is a zero-filled button with only TBSTYLE_SEP set. It carries no command and no
// image.
void AddSeparator(HWND toolBar) {
    TBBUTTON b = {};
    b.fsStyle = TBSTYLE_SEP;
    SendMessageA(toolBar, TB_ADDBUTTONSA, 1, (LPARAM)&b);
}

// The index is clamped to 0..255 before the table is read, so a stored background colour of 300
// reads entry 255 and -4 reads entry 0.
COLORREF PaletteColour(int index) {
    const PALQUAD& p = g_DIBPalette[std::clamp(index, 0, 255)];
    return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
}

// The root window finds the open world-map editor through these.
class cWorldMapLinks : public cEdShellLinks {
public:
    // Each override looks the editor up again through WorldMapWnd, so while no live world-map
    // window exists these return null or do nothing.
    HWND WorldMapWindow() override {
        cEdWorldMapWnd* w = WorldMapWnd();
        return w ? w->m_hWnd : nullptr;
    }
    void HideWorldMap() override {
        if (cEdWorldMapWnd* w = WorldMapWnd()) w->HideAll();
    }
    void ShowWorldMap() override {
        if (cEdWorldMapWnd* w = WorldMapWnd()) w->ShowAll();
    }
};
// A single static instance. Create registers it, and WM_DESTROY unregisters it only if it is still
// the registered one.
cWorldMapLinks s_Links;

// When g_EdCursor has no cursor attached, reads and writes go to a function-local spare, so no
// caller dereferences null. Values written to the spare are seen only through this function.
EDCURSOR& Cursor() {
    static EDCURSOR s_Spare;
    return g_EdCursor.m_lpCursor ? *g_EdCursor.m_lpCursor : s_Spare;
}

// A cell is inside for 0 <= x < width and 0 <= y < height. On a 20x15 map, (19,14) is inside,
// while (20,0) and (-1,0) are not.
bool InsideMap(int x, int y) { return x >= 0 && y >= 0 && x < g_WorldMap.m_nWidth && y < g_WorldMap.m_nHeight; }

}  // namespace

// Returns the stage's world-map window only while it has a window handle. An object that was never
// created, or whose window is gone, counts as absent.
cEdWorldMapWnd* WorldMapWnd() {
    cEdWorldMapWnd* w = ProjectEditorLinks().StageWorldMapWnd();
    return w && w->m_hWnd ? w : nullptr;
}

// ---- construction

cEdWorldMapWnd::cEdWorldMapWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    // Left-button handling goes through a member-pointer slot, and OnMouse calls slot 0 only in
    // edit mode 0.
    m_pfnMouse[0] = &cEdWorldMapWnd::OnLButton;
    // Without a stored placement or an owner, the window opens at (50,50) at 640x480.
    int x = 50, y = 50, w = 640, h = 480;
    const cEdWindowPos& p = EditConfig.m_WindowPos[WP_WORLDMAP];
    if (p.m_bValid) {
        x = p.m_nX;
        y = p.m_nY;
        // A stored size is clamped into the same bounds that are passed to SetWindowInfo below. A
        // saved width of 800 becomes 640, and a saved height of 100 becomes 160.
        w = std::clamp(p.m_nW, 192, 640);
        h = std::clamp(p.m_nH, 160, 480);
    } else if (owner) {
        x = owner->m_nX;
        y = owner->m_nY;
    }
    SetWindowInfo(w, h, 192, 160, 640, 480, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 1, 1, 1, 0, 3);
    m_nStoreX = x;
    m_nStoreY = y;
    // A new editor starts unmodified, so AskSave asks nothing until an edit sets this flag.
    g_EdState.m_bWorldMapModified = 0;
}

// The child dialogs are deleted before the window itself is destroyed. Only the pop-up resource is
// freed, because m_hPopup is a sub-menu of it and goes with it.
cEdWorldMapWnd::~cEdWorldMapWnd() {
    SafeDelete(m_lpChipPalette);
    SafeDelete(m_lpEventPalette);
    SafeDelete(m_lpSettingDlg);
    SafeDelete(m_EventDlg.m_pDlg);
    Destroy();
    if (m_hPopupRes) DestroyMenu(m_hPopupRes);
}

void cEdWorldMapWnd::Create() {
    // The links are registered before the window exists. Until m_hWnd is set, WorldMapWnd returns
    // null and the links report no window.
    SetEdShellLinks(&s_Links);
    DoModeless(0, TRUE);
    if (m_hWnd) SetFocus(m_hWnd);
}

void cEdWorldMapWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, m_hWnd,
                                   (HMENU)(INT_PTR)IDC_WM_STATUS, m_hInst, nullptr);
    m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_WORLD_MENU));
    SetMenu(m_hWnd, m_hMenu);

    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT,
                                 0, 0, 0, 0, m_hWnd, (HMENU)(INT_PTR)IDC_WM_TOOLBAR, m_hInst, nullptr);
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Each tool-bar entry pairs a button with its tooltip text. Save, undo and redo use standard
    // images. The two palette buttons take images 0 and 1 from the world-palette bitmap, and as a
    // check group they act as one radio pair.
    TOOLBUTTON files[] = {{Button(STD_FILESAVE, IDM_WM_SAVE, TBSTYLE_BUTTON), "上書き保存"}};
    TOOLBUTTON edits[] = {{Button(STD_UNDO, IDM_WM_UNDO, TBSTYLE_BUTTON), "元に戻す"},
                          {Button(STD_REDOW, IDM_WM_REDO, TBSTYLE_BUTTON), "やり直し"}};
    TOOLBUTTON plts[] = {{Button(0, IDM_WM_TB_CHIPS, TBSTYLE_CHECKGROUP), "マップチップパレット"},
                         {Button(1, IDM_WM_TB_EVENTS, TBSTYLE_CHECKGROUP), "イベントパレット"}};
    AddToolButtons(files, 1);
    AddSeparator(m_hToolBar);
    AddToolButtons(edits, 2);
    AddSeparator(m_hToolBar);
    AddToolBitmap(plts, 2, "e_bmp\\ToolBar_WorldPalette.bmp");
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
    // The palette choice and the undo lists live in g_WorldMapEdit rather than in this window, so
    // the check and enable states are read from there.
    CheckPaletteButtons();
    CheckPaletteMenu();
    UpdateUndoButtons();
    UpdateUndoMenu();

    // The menu came after the base sized the window: give the client area its size again.
    SetClientSize(m_rcInitClient.right, m_rcInitClient.bottom);
    // The view starts at zero size, and Layout gives it its real size once the client area is
    // final.
    m_cgPicture.m_Data.Set(IDC_WM_VIEW, 0, 0);
    AddCtrl(m_cgPicture);
    Layout();
    // The chip palette is the tool window opened with the editor.
    OpenChipPalette();
    AddAccelerator(m_hWnd, IDR_STAGE_ACCEL);
    m_hPopupRes = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_WORLD_POPUP));
    // Only the first sub-menu of the pop-up resource is used. If the resource is missing, m_hPopup
    // stays null and MsgProc then shows no menu.
    m_hPopup = m_hPopupRes ? GetSubMenu(m_hPopupRes, 0) : nullptr;
    AllDataToCtrl();
    // m_bInit gates OnPaint, Update and the pop-up path in MsgProc, so nothing draws before every
    // control exists.
    m_bInit = 1;
}

// The view fills the client area between the tool bar, the status bar and the scroll bars.
void cEdWorldMapWnd::Layout() {
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    // A WM_SIZE that arrives before OnInit has added the view does nothing.
    if (!view.m_hWnd) return;
    SetWindowPos(view.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
    m_cgPicture.m_Data.Set(IDC_WM_VIEW, m_nViewW, m_nViewH);
    // The control is reattached after its data gets the new width and height, so it works from the
    // new size.
    ReattachCtrl(m_cgPicture);
    CTRL_SCROLL_CLASS& h = m_cgHScroll.m_Ctrl;
    CTRL_SCROLL_CLASS& v = m_cgVScroll.m_Ctrl;
    if (h.m_hWnd) {
        // Scroll ranges are in cells, from 0 to size-1, and a page is the number of whole cells
        // visible. On a 40-cell-wide map with 10 cells in view, the range is 0..39 and the page is
        // 10. The stored offset is re-read after the range changes and is never below zero.
        h.SetRange(0, std::max(0, g_WorldMap.m_nWidth - 1));
        h.SetPage(m_nViewW / kWorldCell);
        m_nScrollX = std::max(0, h.GetPos());
    }
    if (v.m_hWnd) {
        v.SetRange(0, std::max(0, g_WorldMap.m_nHeight - 1));
        v.SetPage(m_nViewH / kWorldCell);
        m_nScrollY = std::max(0, v.GetPos());
    }
}

// ---- palettes

void cEdWorldMapWnd::OpenChipPalette() {
    // A palette that is already open is kept. Otherwise both are deleted, so at most one palette
    // window exists.
    if (m_lpChipPalette) return;
    SafeDelete(m_lpChipPalette);
    SafeDelete(m_lpEventPalette);
    // If the nothrow allocation fails, out of memory is reported and both palette pointers are
    // left null.
    m_lpChipPalette = new (std::nothrow) cEdMapChipPaletteWnd(IDD_MAP_CHIP_PLT, this, 1, &g_WndList);
    if (!m_lpChipPalette) {
        OutOfMemory();
        return;
    }
    m_lpChipPalette->DoModeless(0, TRUE);
}

void cEdWorldMapWnd::OpenEventPalette() {
    if (m_lpEventPalette) return;
    SafeDelete(m_lpChipPalette);
    SafeDelete(m_lpEventPalette);
    m_lpEventPalette = new (std::nothrow) cEdEventPaletteWnd(IDD_EVENT_PLT, this, 1, &g_WndList);
    if (!m_lpEventPalette) {
        OutOfMemory();
        return;
    }
    m_lpEventPalette->DoModeless(0, TRUE);
}

void cEdWorldMapWnd::SwitchPalette(int p) {
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    // Only 0 (chips) and 1 (events) are accepted. On a real change, the outgoing palette's state
    // is saved and the incoming one's restored before m_nPalette moves, so each palette keeps its
    // own state.
    if (p != 0 && p != 1) return;
    if (p != ed.m_nPalette) {
        ed.SavePaletteState(ed.m_nPalette);
        ed.LoadPaletteState(p);
        ed.m_nPalette = p;
    }
    // The checks are refreshed and the palette is opened even when p is already current. The Open
    // calls return at once if their window exists.
    CheckPaletteButtons();
    CheckPaletteMenu();
    if (p == 0) OpenChipPalette();
    else OpenEventPalette();
}

// 1 - 0 gives 1 and 1 - 1 gives 0.
void cEdWorldMapWnd::TogglePalette() { SwitchPalette(1 - g_WorldMapEdit.m_nPalette); }

void cEdWorldMapWnd::ShowAll() {
    Show(TRUE);
    if (m_lpChipPalette) m_lpChipPalette->Show(TRUE);
    if (m_lpEventPalette) m_lpEventPalette->Show(TRUE);
}

void cEdWorldMapWnd::HideAll() {
    Show(FALSE);
    if (m_lpChipPalette) m_lpChipPalette->Show(FALSE);
    if (m_lpEventPalette) m_lpEventPalette->Show(FALSE);
}

void cEdWorldMapWnd::EnableAll(BOOL enable) {
    Enable(enable);
    if (m_lpChipPalette) m_lpChipPalette->Enable(enable);
    if (m_lpEventPalette) m_lpEventPalette->Enable(enable);
}

void cEdWorldMapWnd::RefreshPalette() {
    // The chip palette is repainted directly. The event palette refills its list from the
    // templates and redraws it.
    if (m_lpChipPalette) m_lpChipPalette->OnPaint();
    if (m_lpEventPalette) {
        m_lpEventPalette->m_cgList.m_Ctrl.Fill();
        m_lpEventPalette->RedrawList();
    }
}

// ---- undo, menu and tool bar

void cEdWorldMapWnd::PushUndo() {
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    // Snapshots the current grid and events onto the undo lists before a change. Any new change
    // then empties both redo lists.
    ed.PushUndo(ed.m_lUndoChips, ed.m_lUndoEvents, g_WorldMap.m_vGrid, g_WorldMap.m_vEvent);
    ed.m_lRedoChips.clear();
    ed.m_lRedoEvents.clear();
    UpdateUndoButtons();
    UpdateUndoMenu();
}

void cEdWorldMapWnd::UpdateUndoButtons() {
    if (!m_hToolBar) return;
    // Both the buttons and the menu items take their state from the chip lists alone. PushUndo
    // fills those together with the event lists.
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, IDM_WM_UNDO, MAKELONG(!g_WorldMapEdit.m_lUndoChips.empty(), 0));
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, IDM_WM_REDO, MAKELONG(!g_WorldMapEdit.m_lRedoChips.empty(), 0));
}

void cEdWorldMapWnd::UpdateUndoMenu() {
    if (!m_hMenu) return;
    EnableMenuItem(m_hMenu, IDM_WM_UNDO, MF_BYCOMMAND | (g_WorldMapEdit.m_lUndoChips.empty() ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(m_hMenu, IDM_WM_REDO, MF_BYCOMMAND | (g_WorldMapEdit.m_lRedoChips.empty() ? MF_GRAYED : MF_ENABLED));
}

void cEdWorldMapWnd::CheckPaletteButtons() {
    if (!m_hToolBar) return;
    const int p = g_WorldMapEdit.m_nPalette;
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, IDM_WM_TB_CHIPS, MAKELONG(p == 0, 0));
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, IDM_WM_TB_EVENTS, MAKELONG(p == 1, 0));
}

void cEdWorldMapWnd::CheckPaletteMenu() {
    if (!m_hMenu) return;
    const int p = g_WorldMapEdit.m_nPalette;
    CheckMenuItem(m_hMenu, IDM_WM_PALETTE_CHIPS, MF_BYCOMMAND | (p == 0 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(m_hMenu, IDM_WM_PALETTE_EVENT, MF_BYCOMMAND | (p == 1 ? MF_CHECKED : MF_UNCHECKED));
}

// ---- saving and closing

BOOL cEdWorldMapWnd::Save() {
    const char* path = g_FileName[FN_WORLD_MAP].c_str();
    // On failure, an error box names the path and FALSE is returned, so callers leave the modified
    // flag set.
    if (g_WorldMap.Save(path)) return TRUE;
    ErrorBoxf("%s を保存できませんでした！\n変更はまだ保存されていません。", path);
    return FALSE;
}

int cEdWorldMapWnd::AskSave() {
    // Returns 1 when the window may close and 0 to keep it open. An unmodified map returns 1
    // without asking. On Yes, the flag is cleared only if the write succeeds. WorldCloseAction
    // then decides from the button, the modified state and the write result whether this is the
    // reload-and-close case.
    const bool modified = g_EdState.m_bWorldMapModified != 0;
    if (!modified) return 1;
    const int button = MesBox(m_hWnd, "ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認",
                              mb::YesNoCancel);
    bool written = false;
    if (button == mb::IdYes) {
        written = Save() != 0;
        if (written) g_EdState.m_bWorldMapModified = 0;
    }
    return WorldCloseAction(button, modified, written) == kWorldReloadAndClose ? 1 : 0;
}

void cEdWorldMapWnd::Close() {
    if (!AskSave()) return;
    // Unsaved changes leave memory with the window: the map is the file's again.
    cEdWorldMap saved;
    const char* path = g_FileName[FN_WORLD_MAP].c_str();
    if (saved.Load(path)) g_WorldMap = saved;
    else ReportLog("%s を読み込めませんでした", path);
    // The pop-up's event pointer was found in the map that has just been replaced, so it is
    // cleared.
    g_WorldMapEdit.m_lpMenuEvent = nullptr;
    SafeDelete(m_lpChipPalette);
    SafeDelete(m_lpEventPalette);
    Destroy();
}

// ---- events

int cEdWorldMapWnd::EditEvent(cEdWorldEvent* target) {
    // A null target returns 0. Any earlier dialog is deleted first. The new dialog is kept in
    // m_EventDlg while it runs modally and is deleted afterwards. Callers treat a nonzero result
    // as acceptance.
    if (!target) return 0;
    SafeDelete(m_EventDlg.m_pDlg);
    m_EventDlg.m_pDlg = new (std::nothrow) cEdWorldEventDlg(IDD_WORLD_EVENT, this, 1, &g_WndList, target);
    if (!m_EventDlg.m_pDlg) {
        OutOfMemory();
        return 0;
    }
    const int result = m_EventDlg.m_pDlg->DoModal(4);
    SafeDelete(m_EventDlg.m_pDlg);
    return result;
}

// ---- mouse

void cEdWorldMapWnd::MouseToCell(int x, int y) {
    // Converts view pixels to a cell through WorldCellAt, using the view size and scroll offsets.
    // The cursor gets the cell plus the pixel position that DrawCursor frames.
    const WORLD_CELL c = WorldCellAt(x, y, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
    Cursor() = {c.x, c.y, c.px, c.py};
}

void cEdWorldMapWnd::OnMouse(UINT msg, LPARAM lParam) {
    // Coordinates are read as signed, because captured moves outside the window go negative.
    // Subtracting the view origin makes them view-relative.
    const int x = (short)LOWORD(lParam) - m_nViewX, y = (short)HIWORD(lParam) - m_nViewY;
    const bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
    // A press beside the view (on the frame of a scroll bar, say) is not one on the map.
    if (press && (x < 0 || y < 0 || x >= m_nViewW || y >= m_nViewH)) return;
    MouseToCell(x, y);
    // Any press inside the view marks the map modified before anything is changed.
    if (press) g_EdState.m_bWorldMapModified = 1;
    const int mode = g_WorldMapEdit.m_nEditMode;
    // Every mouse message goes to both handlers, and each filters the kinds it handles. The left
    // handler runs only in edit mode 0, and the right-drag brush selection only with the chip
    // palette.
    if (mode == 0) (this->*m_pfnMouse[0])(msg);
    if (g_WorldMapEdit.m_nPalette == 0) OnRButton(msg);
    // Focus returns to the map after a press, so keys such as Space reach it.
    if (press && m_hWnd) SetFocus(m_hWnd);
}

void cEdWorldMapWnd::OnLButton(UINT msg) {
    const bool down = msg == WM_LBUTTONDOWN;
    // Acts on a press, or on a move while the left button's high state bit (0x8000) shows it held.
    // A release does nothing.
    if (!down && !(msg == WM_MOUSEMOVE && (GetKeyState(VK_LBUTTON) & 0x8000))) return;
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    const int x = Cursor().nCellX, y = Cursor().nCellY;
    if (ed.m_nPalette == 0) {
        // One undo step is pushed per press, so a whole stroke painted by dragging undoes at once.
        if (down) PushUndo();
        PaintChipBrush(g_WorldMap, ed, x, y);
        RefreshPalette();
        return;
    }
    // Placing an event needs a selected template, the 1x1 brush that ApplySelection sets, and a
    // cell inside the map.
    if (ed.m_nSelIndex == -1 || ed.m_nBrushW <= 0 || ed.m_nBrushH <= 0 || !InsideMap(x, y)) return;
    // With this option on, a press on a cell that already holds an event edits that event instead
    // of placing a new one.
    const bool editPlaced = EditConfig.m_bEditPlacedEvent && g_WorldMap.HasEventAt(x, y);
    const bool autoNumber = EditConfig.m_bAutoWorldNo != 0;
    // Only a press that places directly pushes an undo step here. Editing a placed event, or
    // placing through the dialog, pushes none.
    if (down && !editPlaced && !EditConfig.m_bEditBeforePlace) PushUndo();
    if (editPlaced) {
        // A dialog opens for the press only, not again for every move of the held button.
        if (down) EditEvent(g_WorldMap.FindEventAt(x, y));
    } else if (EditConfig.m_bEditBeforePlace) {
        if (down) {
            // The working copy is numbered against any event at the cell when auto-numbering is
            // on. It is placed only if the dialog returns nonzero, so cancelling leaves the map
            // untouched.
            m_WorkEvent = ed.m_CurTemplate;
            if (autoNumber) g_WorldMap.NumberEventPages(m_WorkEvent, g_WorldMap.FindEventAt(x, y));
            if (EditEvent(&m_WorkEvent)) g_WorldMap.PutEvent(m_WorkEvent, x, y);
        }
    } else {
        // Direct placing runs on the press and on every held move, so dragging places copies along
        // the path.
        PlaceEventCopy(g_WorldMap, ed.m_CurTemplate, x, y, autoNumber);
    }
    RefreshPalette();
}

void cEdWorldMapWnd::OnRButton(UINT msg) {
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    if (msg == WM_RBUTTONDOWN) {
        // A right press anchors a range at the cursor cell and clears the single selection. It
        // also captures the mouse, so the release arrives even outside the window.
        ed.m_nAnchorX = Cursor().nCellX;
        ed.m_nAnchorY = Cursor().nCellY;
        ed.m_bRangeSelect = 1;
        ed.m_nSelIndex = -1;
        ed.m_bDragging = 1;
        SetCapture(m_hWnd);
        RefreshPalette();
    } else if (msg == WM_RBUTTONUP && ed.m_bDragging) {
        FinishDrag();
    }
}

void cEdWorldMapWnd::FinishDrag() {
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    // The rectangle from the anchor to the current cursor cell becomes the brush. The capture is
    // released only if this window still holds it.
    TakeChipBrush(ed, g_WorldMap, ed.m_nAnchorX, ed.m_nAnchorY, Cursor().nCellX, Cursor().nCellY);
    ed.m_bDragging = 0;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    RefreshPalette();
}

void cEdWorldMapWnd::Update() {
    if (!m_hWnd || !m_bInit) return;
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    // Does nothing unless a right drag is in progress and the mouse is outside the view.
    if (!ed.m_bDragging) return;
    GetCursorPosClient(TRUE, 7);
    if (m_Mouse.IsInside(0, m_nViewW, 0, m_nViewH)) return;
    // A right drag past the view's edge scrolls the map towards the mouse.
    MouseToCell(m_Mouse.x, m_Mouse.y);
    if (m_Mouse.bRHold) {
        int x = m_nScrollX, y = m_nScrollY;
        // ScrollDialog adjusts local copies, which are then written back. The repaint that follows
        // shows the new offsets.
        ScrollDialog(&x, &y);
        m_nScrollX = x;
        m_nScrollY = y;
    }
    OnPaint();
}

// ---- the pop-up menu

void cEdWorldMapWnd::PopupCommand(UINT id) {
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    // Acts on the cell saved when the menu opened, not on the current cursor.
    const int x = m_nMenuX, y = m_nMenuY;
    cEdWorldEvent* ev = g_WorldMap.FindEventAt(x, y);
    const bool autoNumber = EditConfig.m_bAutoWorldNo != 0;
    switch (id) {
    case IDM_WM_EDIT:
        if (ev) EditEvent(ev);
        break;
    case IDM_WM_CUT:
    case IDM_WM_COPY:
        if (!ev) break;
        ed.m_bClipFull = 1;
        if (id == IDM_WM_CUT) {
            PushUndo();
            // The event is found again after PushUndo, so the pointer used below comes from the
            // current event list.
            ev = g_WorldMap.FindEventAt(x, y);
        }
        // The clip holds a copy, so removing the event below leaves it intact. The event palette's
        // list clip gets the same single event.
        ed.m_Clip = *ev;
        if (m_lpEventPalette) {
            cVector<cEdWorldEvent>& clip = m_lpEventPalette->m_cgList.m_Ctrl.m_vClip;
            clip.clear();
            clip.push_back(*ev);
        }
        if (id == IDM_WM_CUT) {
            g_WorldMap.RemoveEvent(ev);
            g_EdState.m_bWorldMapModified = 1;
        }
        break;
    case IDM_WM_PASTE:
        // Paste needs a filled clip and a cell inside the map. It places a copy with the
        // auto-numbering option applied.
        if (!ed.m_bClipFull || !InsideMap(x, y)) break;
        PushUndo();
        PlaceEventCopy(g_WorldMap, ed.m_Clip, x, y, autoNumber);
        g_EdState.m_bWorldMapModified = 1;
        break;
    case IDM_WM_NEW:
        if (!InsideMap(x, y)) break;
        // A fresh event at the menu cell is numbered against any event already there. It is placed
        // only if the dialog is accepted, but the modified flag is set either way.
        m_WorkEvent.Init();
        m_WorkEvent.m_nX = x;
        m_WorkEvent.m_nY = y;
        if (autoNumber) g_WorldMap.NumberEventPages(m_WorkEvent, ev);
        if (EditEvent(&m_WorkEvent)) g_WorldMap.PutEvent(m_WorkEvent, x, y);
        g_EdState.m_bWorldMapModified = 1;
        break;
    case IDM_WM_DELETE:
        if (!ev) break;
        PushUndo();
        // Removes every event on the cell, not just the one found.
        g_WorldMap.RemoveEventsAt(x, y);
        g_EdState.m_bWorldMapModified = 1;
        break;
    default: break;
    }
    // Cleared after every command, including unknown ids.
    ed.m_lpMenuEvent = nullptr;
}

// ---- the settings

void cEdWorldMapWnd::Settings() {
    // The editor and its palette are hidden and disabled while the modal dialog runs. Every path
    // shows and enables them again, including allocation failure.
    HideAll();
    EnableAll(FALSE);
    SafeDelete(m_lpSettingDlg);
    m_lpSettingDlg = new (std::nothrow) cEdWorldMapSettingDlg(IDD_WORLD_SETTING, this, 1, &g_WndList);
    if (!m_lpSettingDlg) {
        EnableAll(TRUE);
        ShowAll();
        OutOfMemory();
        return;
    }
    if (m_lpSettingDlg->DoModal(0)) {
        // On acceptance, the map is clamped to the new settings and Layout resets the scroll
        // ranges. The undo history is cleared, so no undo reaches back past a settings change.
        g_WorldMap.Clamp();
        Layout();
        RefreshPalette();
        g_WorldMapEdit.ClearUndo();
        UpdateUndoButtons();
        UpdateUndoMenu();
        g_EdState.m_bWorldMapModified = 1;
    }
    SafeDelete(m_lpSettingDlg);
    EnableAll(TRUE);
    ShowAll();
    if (m_hWnd) SetFocus(m_hWnd);
}

// ---- commands and messages

void cEdWorldMapWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    // Commands pass to the base first, and those that CheckCommand rejects stop there.
    if (!CheckCommand(wParam)) return;
    cEdWorldMapEdit& ed = g_WorldMapEdit;
    const UINT id = LOWORD(wParam);
    switch (id) {
    // Accelerator ids (IDK_) and menu or tool-bar ids share cases.
    case IDK_SAVE:
    case IDM_WM_SAVE:
        // A failed write keeps the flag: the close question still guards the work.
        if (Save()) g_EdState.m_bWorldMapModified = 0;
        break;
    case IDK_UNDO:
    case IDM_WM_UNDO:
        // Undo and redo mark the map modified whatever they restore.
        ed.Undo(g_WorldMap.m_vGrid, g_WorldMap.m_vEvent);
        UpdateUndoButtons();
        UpdateUndoMenu();
        g_EdState.m_bWorldMapModified = 1;
        break;
    case IDK_REDO:
    case IDM_WM_REDO:
        ed.Redo(g_WorldMap.m_vGrid, g_WorldMap.m_vEvent);
        UpdateUndoButtons();
        UpdateUndoMenu();
        g_EdState.m_bWorldMapModified = 1;
        break;
    // Exit posts WM_CLOSE, so closing goes through Close and its save question.
    case IDM_WM_EXIT: PostMessageA(m_hWnd, WM_CLOSE, 0, 0); break;
    case IDM_WM_TB_CHIPS:
    case IDM_WM_PALETTE_CHIPS:
        SwitchPalette(0);
        SetFocus(m_hWnd);
        break;
    case IDM_WM_TB_EVENTS:
    case IDM_WM_PALETTE_EVENT:
        SwitchPalette(1);
        SetFocus(m_hWnd);
        break;
    case IDM_WM_CLEAR_CHIPS:
        // A clear needs Yes, and one undo step is pushed before it, so the clear can be undone.
        if (MesBox(m_hWnd, "全てのマップチップをクリアしますか？", "データクリアの確認", mb::YesNo) != mb::IdYes) break;
        PushUndo();
        g_WorldMap.ClearChips();
        g_EdState.m_bWorldMapModified = 1;
        break;
    case IDM_WM_CLEAR_EVENTS:
        if (MesBox(m_hWnd, "全てのイベントをクリアしますか？", "データクリアの確認", mb::YesNo) != mb::IdYes) break;
        PushUndo();
        g_WorldMap.m_vEvent.clear();
        g_EdState.m_bWorldMapModified = 1;
        break;
    case IDM_WM_SETTING: Settings(); break;
    case IDM_WM_EDIT:
    case IDM_WM_CUT:
    case IDM_WM_COPY:
    case IDM_WM_PASTE:
    case IDM_WM_NEW:
    // Pop-up commands arriving through WM_COMMAND use the cell stored when the menu opened.
    case IDM_WM_DELETE: PopupCommand(id); break;
    default: break;
    }
}

int cEdWorldMapWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base procedure runs first for every message. Its result is returned for WM_NCDESTROY and
    // decides whether unhandled messages count.
    int result = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    bool handled = true;
    switch (msg) {
    case WM_DESTROY: {
        cEdWindowPos& p = EditConfig.m_WindowPos[WP_WORLDMAP];
        // Stores the window position together with the view size, not the window size. A failed
        // config save is only logged.
        p.Set(m_nX, m_nY, m_nViewW, m_nViewH);
        if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str()))
            ReportLog("%s を保存できませんでした", g_FileName[FN_EDIT_CONFIG].c_str());
        g_WorldMapEdit.ClearUndo();
        g_WorldMapEdit.m_bDragging = 0;
        // The comparison leaves in place a registration that another window made later.
        if (&EdShellLinks() == &s_Links) SetEdShellLinks(nullptr);
        ProjectEditorLinks().OnWorldMapClosed();
        // Returning here skips the repaint at the end.
        return 1;
    }
    case WM_NCDESTROY: return result;
    case WM_CLOSE:
        // Close can keep the window when the save question is cancelled.
        Close();
        return 1;
    case WM_SIZE: Layout(); break;
    // Space comes as the keyboard hook's copy; the command the shared accelerators make of it
    // is the stage window's and is left alone here.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            TogglePalette();
            SetFocus(m_hWnd);
        }
        break;
    case WM_SYSCOMMAND:
        // Minimising is refused with 1, and every other system command returns 0. Both paths
        // return before the repaint.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) return 1;
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: OnMouse(msg, lParam); break;
    // A second press soon after the first is a press all the same.
    case WM_LBUTTONDBLCLK: OnMouse(WM_LBUTTONDOWN, lParam); break;
    case WM_RBUTTONDBLCLK: OnMouse(WM_RBUTTONDOWN, lParam); break;
    // The stored offset follows the bar and is never below zero. The repaint at the end shows it.
    case WM_HSCROLL: m_nScrollX = std::max(0, m_cgHScroll.m_Ctrl.GetPos()); break;
    case WM_VSCROLL: m_nScrollY = std::max(0, m_cgVScroll.m_Ctrl.GetPos()); break;
    // Messages not listed count as handled, and so repaint, only when the base procedure returned
    // nonzero.
    default: handled = result != 0; break;
    }
    // A right click completed over the view with the event palette opens the event menu.
    if (m_bInit && m_hWnd && !m_bMenuOpen && msg == WM_RBUTTONUP && g_WorldMapEdit.m_nPalette == 1 &&
        !(GetKeyState(VK_LBUTTON) & 0x8000)) {
        const int x = (short)LOWORD(lParam) - m_nViewX, y = (short)HIWORD(lParam) - m_nViewY;
        if (x >= 0 && y >= 0 && x < m_nViewW && y < m_nViewH && GetActiveWindow() == m_hWnd) {
            MouseToCell(x, y);
            m_nMenuX = Cursor().nCellX;
            m_nMenuY = Cursor().nCellY;
            cEdWorldMapEdit& ed = g_WorldMapEdit;
            // The event under the cell stays in m_lpMenuEvent while the menu runs. Items that need
            // an event are greyed when the cell has none, and Paste is greyed without a clip.
            ed.m_lpMenuEvent = g_WorldMap.FindEventAt(m_nMenuX, m_nMenuY);
            if (m_hPopup) {
                const UINT on = ed.m_lpMenuEvent ? MF_ENABLED : MF_GRAYED;
                for (UINT item : {IDM_WM_EDIT, IDM_WM_CUT, IDM_WM_COPY, IDM_WM_DELETE})
                    EnableMenuItem(m_hPopup, item, MF_BYCOMMAND | on);
                EnableMenuItem(m_hPopup, IDM_WM_PASTE, MF_BYCOMMAND | (ed.m_bClipFull ? MF_ENABLED : MF_GRAYED));
                // The click point is kept in screen coordinates for PopupMenu. m_bMenuOpen blocks
                // a second menu while one is tracked.
                POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
                ClientToScreen(m_hWnd, &pt);
                m_nPopupX = pt.x;
                m_nPopupY = pt.y;
                m_bMenuOpen = 1;
                PopupMenu(m_hPopup);
                m_bMenuOpen = 0;
            }
        }
    }
    if (!handled) return 0;
    // Each handled message to this window repaints the whole view.
    if (hwnd == m_hWnd && m_hWnd) OnPaint();
    return 1;
}

// ---- drawing

void cEdWorldMapWnd::DrawBack(cDIBSurface* s, int w, int h) {
    // Fills the view with the palette colour, then copies the background sheet from the scroll
    // offset in pixels. A scroll of (3,2) starts the copy at (3*kWorldCell, 2*kWorldCell).
    s->Fill(PaletteColour(g_WorldMap.m_nBackColor));
    const cDIBSurface& back = g_EdSheet[kSheetWorldBack];
    if (g_WorldMap.m_bBackImage && back.m_hDC) s->Blt(0, 0, w, h, back, m_nScrollX * kWorldCell, m_nScrollY * kWorldCell, TRUE);
}

void cEdWorldMapWnd::DrawChips(cDIBSurface* s, int w, int h) {
    const cEdWorldMap& m = g_WorldMap;
    const cDIBSurface& chips = g_EdSheet[kSheetWorldChip];
    if (!chips.m_hDC) return;
    // The <= bounds draw a partly visible cell at the right and bottom edges. Rows and columns
    // beyond the map end the loops.
    for (int row = 0; row <= h / kWorldCell; row++) {
        const int y = m_nScrollY + row;
        if (y >= m.m_nHeight) break;
        for (int col = 0; col <= w / kWorldCell; col++) {
            const int x = m_nScrollX + col;
            if (x >= m.m_nWidth) break;
            // Grid rows are 1 << m_nPitchShift cells apart, not the map width. With a shift of 6,
            // cell (3,2) is 2*64+3 = 131. Indices past the grid, and kinds past the chip list, are
            // skipped.
            const size_t cell = ((size_t)y << m.m_nPitchShift) + (size_t)x;
            if (cell >= m.m_vGrid.size()) continue;
            const int kind = m.m_vGrid[cell];
            if ((unsigned)kind >= (unsigned)m.m_vChip.size()) continue;
            const int g = m.m_vChip[(size_t)kind].m_nChipGraphic;
            // The sheet holds five chip graphics per row, so graphic 7 is taken from column 2, row
            // 1.
            s->Blt(col * kWorldCell, row * kWorldCell, kWorldCell, kWorldCell, chips, (g % 5) * kWorldCell,
                   (g / 5) * kWorldCell, TRUE);
        }
    }
}

void cEdWorldMapWnd::DrawEvents(cDIBSurface* s) {
    const cDIBSurface& pics = g_EdSheet[kSheetWorldEvent];
    s->SetFont("ＭＳ ゴシック", 0, 12);
    for (const cEdWorldEvent& e : g_WorldMap.m_vEvent) {
        // Only the first page is drawn, and events without pages are skipped.
        if (e.m_vPage.empty()) continue;
        const cEdWorldEventPage& p = e.m_vPage[0];
        // Each event icon is 16x16, placed 15 pixels right and 1 pixel down within its cell.
        const int x = (e.m_nX - m_nScrollX) * kWorldCell + 15, y = (e.m_nY - m_nScrollY) * kWorldCell + 1;
        if (pics.m_hDC)
            s->StretchBlt(x, y, 16, 16, pics, (p.m_nWorldNo != 0 ? 0 : 1) * kWorldCell, p.m_nGraphic * kWorldCell,
                          kWorldCell, kWorldCell, TRUE);
        s->SetPen(PS_SOLID, 1, RGB(255, 255, 0));
        s->Rect(x, y, 16, 16);
        // Text is drawn only for type-0 pages with a nonzero number, shifted by WorldNumberShift.
        if (p.m_nType == 0 && p.m_nWorldNo != 0) {
            char text[16];
            snprintf(text, sizeof text, "%d", (int)p.m_nWorldNo);
            s->DrawText(x + WorldNumberShift(p.m_nWorldNo), y, text, RGB(255, 255, 255), TRANSPARENT);
        }
    }
    // One pen frames all the events and is deleted once.
    s->DeletePen();
}

void cEdWorldMapWnd::DrawCursor(cDIBSurface* s) {
    const cEdWorldMapEdit& ed = g_WorldMapEdit;
    // The pen colour shows whether a range selection is active.
    s->SetPen(PS_SOLID, 2, ed.m_bRangeSelect ? RGB(255, 0, 128) : RGB(128, 0, 255));
    if (ed.m_bDragging) {
        // While dragging, the range rectangle is framed 1 pixel inside its cells on every side.
        const WORLD_RECT r = WorldDragRect(ed.m_nAnchorX, ed.m_nAnchorY, Cursor().nCellX, Cursor().nCellY);
        s->Rect((r.x - m_nScrollX) * kWorldCell + 1, (r.y - m_nScrollY) * kWorldCell + 1, r.w * kWorldCell - 2,
                r.h * kWorldCell - 2);
    } else if (ed.m_nBrushW > 0 && ed.m_nBrushH > 0) {
        s->Rect(Cursor().nDotX + 1, Cursor().nDotY + 1, ed.m_nBrushW * kWorldCell - 2, ed.m_nBrushH * kWorldCell - 2);
    }
    s->DeletePen();
}

void cEdWorldMapWnd::OnPaint() {
    if (!m_bInit || !m_hWnd) return;
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    cDIBSurface* s = &view.m_dsBack;
    if (!s->m_hDC) return;
    const int w = s->m_nWidth, h = s->m_nHeight;
    // Layers are drawn in this order onto the back surface, so the cursor lies on top. The result
    // is then copied to the window surface, and the status bar shows the cursor cell.
    DrawBack(s, w, h);
    DrawChips(s, w, h);
    DrawEvents(s);
    DrawCellGrid(s, w, h);
    DrawCursor(s);
    if (view.m_dsWindow.m_hDC) view.m_dsWindow.Blt(0, 0, w, h, *s, 0, 0, TRUE);
    if (m_hStatusBar) {
        char text[64];
        snprintf(text, sizeof text, "座標 (%d,%d)", Cursor().nCellX, Cursor().nCellY);
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, (LPARAM)text);
    }
}
