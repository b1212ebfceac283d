// The stage editor window: creation, layout, menu and tool-bar state, messages, keys, commands
// and the close callbacks of the editors it opens.
#include "editor/shell/stage_wnd.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "data/file_name.h"
#include "data/inherit.h"
#include "data/sheet_geometry.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/database/editor_frames.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/app/editor_dialogs.h"
#include "editor/shell/group_wnd.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <new>

// The current stage window. The link objects and OwnerPalette reach it through this pointer;
// WM_DESTROY and the destructor clear it.
cEdStageWnd* g_lpEdStageWnd = nullptr;

namespace {

constexpr int kCell = kCellDots;
// The prefix of the window caption that UpdateCaption writes.
constexpr char kAppName[] = "Brenvale4";

// Always enabled, and enabled only while a stage is open.
const UINT kMenuAlways[] = {IDM_NEW, IDM_OPEN, IDM_SAVE_COMMON, IDM_DATABASE, IDM_WORLDMAP,
                            IDM_SYSTEM, IDM_PROJECT_OPTION, IDM_TESTPLAY_GAME, IDM_BMP_CONVERT};
// UpdateMenuStates greys these items whenever no stage is open.
const UINT kMenuStage[] = {IDM_CLOSE_STAGE, IDM_SAVE_AS, IDM_SAVE, IDM_UNDO, IDM_REDO, IDM_LAYER_BLOCK,
                           IDM_LAYER_CHARA, IDM_LAYER_ITEM, IDM_CLEAR_BLOCK, IDM_CLEAR_CHARA, IDM_CLEAR_ITEM,
                           IDM_STAGE_SETTING, IDM_LOAD_STAGE_PALETTE, IDM_SAVE_STAGE_PALETTE, IDM_STAGE_OPTION,
                           IDM_TESTPLAY};
// Tool-bar counterparts of the two menu lists, handled the same way by UpdateToolButtons.
const UINT kButtonsAlways[] = {IDM_NEW, IDM_OPEN, IDM_TESTPLAY_GAME_TB};
const UINT kButtonsStage[] = {IDM_SAVE, IDM_UNDO, IDM_REDO, IDM_BLOCK_TOOLS, IDM_CHARA_TOOLS, IDM_ITEM_TOOLS,
                              IDM_TESTPLAY_TB};

// The palette window that holds an entry frame: the stage palette of the kind for placed
// objects and stage palette entries, the common palette for common entries.
cEdPaletteWnd* OwnerPalette(int kind, int from) {
    // With no stage window, every slot lookup below yields null. Kind 0, and any kind other than 1
    // or 2, falls to the block palettes.
    cEdStageWnd* w = g_lpEdStageWnd;
    if (!w) return nullptr;
    const bool common = from == kEditCommonPalette;
    switch (kind) {
    case 1: return common ? w->m_lpCommonCharaPlt : w->m_lpStageCharaPlt;
    case 2: return common ? w->m_lpCommonItemPlt : w->m_lpStageItemPlt;
    default: return common ? w->m_lpCommonBlockPlt : w->m_lpStageBlockPlt;
    }
}

// The entry frames reach the current stage window through these.
class cStageEntryLinks : public cEdEntryFrameLinks {
public:
    // The address of the palette's own frame pointer is returned, so the entry frame can clear or
    // replace the slot it lives in.
    cEdBlockDataFrame** BlockFrameSlot(int from) override {
        cEdPaletteWnd* p = OwnerPalette(0, from);
        return p ? &p->m_lpBlockFrame : nullptr;
    }
    cEdCharaDataFrame** CharaFrameSlot(int from) override {
        cEdPaletteWnd* p = OwnerPalette(1, from);
        return p ? &p->m_lpCharaFrame : nullptr;
    }
    cEdItemDataFrame** ItemFrameSlot(int from) override {
        cEdPaletteWnd* p = OwnerPalette(2, from);
        return p ? &p->m_lpItemFrame : nullptr;
    }
    // Returns false when no stage window exists, so the caller knows no snapshot was taken.
    bool PushStageUndo(int flags) override {
        if (!g_lpEdStageWnd) return false;
        g_lpEdStageWnd->PushUndo(flags);
        return true;
    }
    // Each close call goes to whichever stage window is current at that moment, and is dropped if
    // there is none.
    void OnBlockEditorClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnBlockEditorClosed();
    }
    void OnCharaEditorClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnCharaEditorClosed();
    }
    void OnItemEditorClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnItemEditorClosed();
    }
};
cStageEntryLinks s_EntryLinks;

// The database, system, project option and world-map editors reach it through these.
class cStageProjectLinks : public cEdProjectEditorLinks {
public:
    // An owner that is not a stage window yields a null slot.
    cEdDatabaseFrame** DatabaseFrameSlot(WND_CLASS* owner) override {
        cEdStageWnd* w = dynamic_cast<cEdStageWnd*>(owner);
        return w ? &w->m_lpDatabaseFrame : nullptr;
    }
    cEdSystemFrame** SystemFrameSlot(WND_CLASS* owner) override {
        cEdStageWnd* w = dynamic_cast<cEdStageWnd*>(owner);
        return w ? &w->m_lpSystemFrame : nullptr;
    }
    cEdProjectOptionFrame** ProjectOptionFrameSlot(WND_CLASS* owner) override {
        cEdStageWnd* w = dynamic_cast<cEdStageWnd*>(owner);
        return w ? &w->m_lpProjectOptionFrame : nullptr;
    }
    WND_CLASS* StageWindow() override { return g_lpEdStageWnd; }
    cEdWorldMapWnd* StageWorldMapWnd() override { return g_lpEdStageWnd ? g_lpEdStageWnd->m_lpWorldMapWnd : nullptr; }
    void OnDatabaseClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnDatabaseClosed();
    }
    void OnSystemClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnSystemClosed();
    }
    void OnProjectOptionClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnProjectOptionClosed();
    }
    void OnWorldMapClosed() override {
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnWorldMapClosed();
    }
};
cStageProjectLinks s_ProjectLinks;

// The button is enabled; every field not set here stays zero.
TBBUTTON Button(int image, int command, BYTE style) {
    TBBUTTON b = {};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = style;
    return b;
}

// A separator is a zeroed button with only the separator style set.
void AddSeparator(HWND toolBar) {
    TBBUTTON b = {};
    b.fsStyle = TBSTYLE_SEP;
    SendMessageA(toolBar, TB_ADDBUTTONSA, 1, (LPARAM)&b);
}

// Every cell of the flagged layers emptied.
void EmptyLayers(int flags) {
    // assign keeps each vector's size, so the stage's dimensions do not change; every cell becomes
    // a default-constructed entry.
    if (flags & kLayerBlock) g_Stage.m_vBlock.assign(g_Stage.m_vBlock.size(), cEdBlock());
    if (flags & kLayerChara) g_Stage.m_vChara.assign(g_Stage.m_vChara.size(), cEdChara());
    if (flags & kLayerItem) g_Stage.m_vItem.assign(g_Stage.m_vItem.size(), cEdItem());
}

// Brush cell 0 becomes palette entry index, given the parent that the project options name for
// placements taken from that palette.
template <class T>
void BrushFromEntry(cVector<T>& brush, const cVector<T>& list, int index, int kind, bool fromStage) {
    // An index outside the list leaves the brush unchanged.
    if (index < 0 || (size_t)index >= list.size()) return;
    // An empty brush grows to one cell. A larger brush keeps its other cells, and only cell 0 is
    // replaced.
    if (brush.empty()) brush.resize(1);
    brush[0] = list[(size_t)index];
    // The role decides which project option supplies the parent and the inherit setting, so stage
    // palette and common palette entries can inherit differently. The index is narrowed to int16_t
    // as the parent reference.
    const int role = fromStage ? kRoleStageToPlaced : kRoleCommonToPlaced;
    SetInheritParent(brush[0], g_PrjOption.DefParent(role, kind), (int16_t)index, g_PrjOption.DefInherit(role, kind));
}

// Picks the brush buffer and the source list for the layer: the stage's own palette when fromStage
// is true, the common palette otherwise. Other layers do nothing.
void SetBrushFromPalette(int layer, bool fromStage, int index) {
    cEdState& st = g_EdState;
    switch (layer) {
    case 0: BrushFromEntry(st.m_vCopyBlock, fromStage ? g_Stage.m_vPltBlock : g_CommonPalette.m_vBlock, index, 0, fromStage); break;
    case 1: BrushFromEntry(st.m_vCopyChara, fromStage ? g_Stage.m_vPltChara : g_CommonPalette.m_vChara, index, 1, fromStage); break;
    case 2: BrushFromEntry(st.m_vCopyItem, fromStage ? g_Stage.m_vPltItem : g_CommonPalette.m_vItem, index, 2, fromStage); break;
    default: break;
    }
}

// Stores the new pointer even when it is null, reports the allocation failure, and returns success
// so that callers skip their Create() call.
template <class T>
bool Create(T*& slot, T* made) {
    slot = made;
    if (!made) OutOfMemory();
    return made != nullptr;
}

}  // namespace

// ---- construction

cEdStageWnd::cEdStageWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    // The order must match the tool numbers in m_nTool: 0 pen, 1 line, 2 rectangle, 3 fill, 4
    // edit. Update relies on 1 and 2 being the dragging tools.
    m_pfnTool[0] = &cEdStageWnd::ToolPen;
    m_pfnTool[1] = &cEdStageWnd::ToolLine;
    m_pfnTool[2] = &cEdStageWnd::ToolRect;
    m_pfnTool[3] = &cEdStageWnd::ToolFill;
    m_pfnTool[4] = &cEdStageWnd::ToolEdit;
    g_EdRootWnd.m_nActiveEditor = 0;
    // Without a stored position these defaults apply. A stored size is clamped into the same
    // 384–640 by 160–480 limits passed to SetWindowInfo below.
    int x = 50, y = 50, w = 640, h = 480;
    const cEdWindowPos& p = EditConfig.m_WindowPos[WP_STAGE];
    if (p.m_bValid) {
        x = p.m_nX;
        y = p.m_nY;
        w = std::clamp(p.m_nW, 384, 640);
        h = std::clamp(p.m_nH, 160, 480);
    }
    SetWindowInfo(w, h, 384, 160, 640, 480, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                  1, 1, 1, 0, 3);
    m_nStoreX = x;
    m_nStoreY = y;
    // The most recently made stage window receives the state's layer changes and the
    // other editors' close calls.
    g_EdState.m_pHost = this;
    g_lpEdStageWnd = this;
    // The editors of the lower modules find the current stage window through their links.
    SetEntryFrameLinks(&s_EntryLinks);
    SetProjectEditorLinks(&s_ProjectLinks);
}

// Deletes every tool window, frame and dialog this window owns. The two globals are cleared only
// if they still point here, so a newer window's registration survives.
cEdStageWnd::~cEdStageWnd() {
    SafeDelete(m_lpCommonBlockPlt);
    SafeDelete(m_lpStageBlockPlt);
    SafeDelete(m_lpCommonCharaPlt);
    SafeDelete(m_lpStageCharaPlt);
    SafeDelete(m_lpGroupWnd);
    SafeDelete(m_lpCommonItemPlt);
    SafeDelete(m_lpStageItemPlt);
    SafeDelete(m_lpWorldMapWnd);
    SafeDelete(m_lpSettingFrame);
    SafeDelete(m_lpDatabaseFrame);
    SafeDelete(m_lpSystemFrame);
    SafeDelete(m_lpProjectOptionFrame);
    SafeDelete(m_lpNewStageDlg);
    SafeDelete(m_lpStageOptionDlg);
    SafeDelete(m_lpBmpConvertDlg);
    if (g_EdState.m_pHost == this) g_EdState.m_pHost = nullptr;
    if (g_lpEdStageWnd == this) g_lpEdStageWnd = nullptr;
    Destroy();
}

// For these accelerator ids, the key is sent to the stage window as a WM_COMMAND. It returns true
// even when no stage window exists; for other ids it returns false so the caller keeps handling
// the key.
bool ForwardStageKey(cEdStageWnd* stage, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDK_NEW:
    case IDK_OPEN:
    case IDK_SAVE:
    case IDK_TESTPLAY:
    case IDK_REDO:
    case IDK_UNDO:
    case IDK_TESTPLAY_GAME:
        if (stage && stage->m_hWnd) SendMessageA(stage->m_hWnd, WM_COMMAND, wParam, lParam);
        return true;
    default: return false;
    }
}

void cEdStageWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    // The base creates the dialog's window first; everything below needs m_hWnd.
    DLG_CLASS::OnInit(wParam, lParam);
    HICON icon = (HICON)LoadImageA(m_hInst, MAKEINTRESOURCEA(IDI_EDITOR), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                   GetSystemMetrics(SM_CYSMICON), 0);
    if (icon) SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, (LPARAM)icon);
    UpdateCaption();

    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, m_hWnd,
                                   (HMENU)(INT_PTR)IDC_STAGE_STATUS, m_hInst, nullptr);
    m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_STAGE_MENU));
    SetMenu(m_hWnd, m_hMenu);

    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT,
                                 0, 0, 0, 0, m_hWnd, (HMENU)(INT_PTR)IDC_STAGE_TOOLBAR, m_hInst, nullptr);
    // The button structure size must be sent before any button is added.
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TOOLBUTTON files[] = {{Button(STD_FILENEW, IDM_NEW, TBSTYLE_BUTTON), "新規作成"},
                          {Button(STD_FILEOPEN, IDM_OPEN, TBSTYLE_BUTTON), "開く"},
                          {Button(STD_FILESAVE, IDM_SAVE, TBSTYLE_BUTTON), "上書き保存"}};
    TOOLBUTTON edits[] = {{Button(STD_UNDO, IDM_UNDO, TBSTYLE_BUTTON), "元に戻す"},
                          {Button(STD_REDOW, IDM_REDO, TBSTYLE_BUTTON), "やり直し"}};
    // As a check group, only one of the three layer buttons stays pressed at a time;
    // CheckLayerButtons sets which one.
    TOOLBUTTON layers[] = {{Button(0, IDM_BLOCK_TOOLS, TBSTYLE_CHECKGROUP), "ブロックパレット"},
                           {Button(1, IDM_CHARA_TOOLS, TBSTYLE_CHECKGROUP), "キャラパレット"},
                           {Button(2, IDM_ITEM_TOOLS, TBSTYLE_CHECKGROUP), "アイテムパレット"}};
    TOOLBUTTON plays[] = {{Button(0, IDM_TESTPLAY_TB, TBSTYLE_BUTTON), "テストプレイ"},
                          {Button(1, IDM_TESTPLAY_GAME_TB, TBSTYLE_BUTTON), "ゲーム全体のテストプレイ"}};
    AddToolButtons(files, 3);
    AddSeparator(m_hToolBar);
    AddToolButtons(edits, 2);
    AddSeparator(m_hToolBar);
    AddToolBitmap(layers, 3, "e_bmp\\ToolBar_Palette.bmp");
    AddSeparator(m_hToolBar);
    AddToolBitmap(plays, 2, "e_bmp\\ToolBar_TestPlay.bmp");
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);

    // Menus and buttons take their initial states from g_EdState before the view exists.
    UpdateMenuStates();
    UpdateToolButtons();
    CheckViewMenu();
    CheckLayerMenu();
    CheckLayerButtons();
    UpdateUndoMenu();
    UpdateUndoButtons();

    // The menu came after the base sized the window: give the client area its size again.
    SetClientSize(m_rcInitClient.right, m_rcInitClient.bottom);
    // The picture control is registered with a zero size; LayoutView gives it the real view size
    // right after.
    m_cgPicture.m_Data.Set(IDC_STAGE_VIEW, 0, 0);
    AddCtrl(m_cgPicture);
    LayoutView();

    int hx, hy;
    // The view is scrolled so the hero sits near its upper left. Clamping keeps the position
    // valid. A hero at (50,30) on a 100×60 stage gives (40,23), and one at (5,3) gives (0,0).
    if (g_Stage.m_nWidth > 0 && g_Stage.m_nHeight > 0 && g_Stage.FindHero(hx, hy)) {
        m_nScrollX = std::max(0, std::min(hx - 10, g_Stage.m_nWidth - 20));
        m_nScrollY = std::max(0, std::min(hy - 7, g_Stage.m_nHeight - 15));
        SCROLLINFO si = {sizeof si, SIF_POS};
        si.nPos = m_nScrollX;
        SetScrollInfo(m_cgHScroll.m_Ctrl.m_hWnd, SB_CTL, &si, TRUE);
        si.nPos = m_nScrollY;
        SetScrollInfo(m_cgVScroll.m_Ctrl.m_hWnd, SB_CTL, &si, TRUE);
        // The positions are read back from the controls, since the controls may have clamped them
        // to their range.
        m_nScrollX = m_cgHScroll.m_Ctrl.GetPos();
        m_nScrollY = m_cgVScroll.m_Ctrl.GetPos();
    }
    AddAccelerator(m_hWnd, IDR_STAGE_ACCEL);

    RECT r = {};
    GetWindowRect(m_hStatusBar, &r);
    // The bar heights are recorded in EditConfig for use outside this window.
    EditConfig.m_nStatusBarHeight = r.bottom - r.top;
    GetWindowRect(m_hToolBar, &r);
    EditConfig.m_nToolBarHeight = r.bottom - r.top;
    AllDataToCtrl();
    // Set last, because OnPaint and Update do nothing until m_bInit is set.
    m_bInit = 1;
}

// The view fills the client area between the tool bar, the status bar and the scroll bars.
void cEdStageWnd::LayoutView() {
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    if (!view.m_hWnd) return;
    SetWindowPos(view.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
    m_cgPicture.m_Data.Set(IDC_STAGE_VIEW, m_nViewW, m_nViewH);
    ReattachCtrl(m_cgPicture);
    CTRL_SCROLL_CLASS& h = m_cgHScroll.m_Ctrl;
    CTRL_SCROLL_CLASS& v = m_cgVScroll.m_Ctrl;
    if (h.m_hWnd) {
        // The range is 0 to the last column, and the page is the number of whole cells that fit in
        // the view. The position is read back because changing the range or page can move it.
        h.SetRange(0, std::max(0, g_Stage.m_nWidth - 1));
        h.SetPage(m_nViewW / kCell);
        m_nScrollX = h.GetPos();
    }
    if (v.m_hWnd) {
        v.SetRange(0, std::max(0, g_Stage.m_nHeight - 1));
        v.SetPage(m_nViewH / kCell);
        m_nScrollY = v.GetPos();
    }
}

// ---- tool windows

void cEdStageWnd::CreateToolWnds() {
    // Rebuilds all six palettes and the group window. Each is shown only when a stage is open, its
    // layer is current and its stored visibility flag is set.
    const bool open = g_EdState.m_bStageOpen != 0;
    const int layer = g_EdState.m_nLayer;
    const cEdWindowPos* wp = EditConfig.m_WindowPos;
    auto visible = [&](int l, int pos) { return open && layer == l && wp[pos].m_bVisible; };
    struct Plt { cEdPaletteWnd** slot; int stage, layer, pos; } plts[] = {
        {&m_lpCommonBlockPlt, 0, 0, WP_COMMON_BLOCK}, {&m_lpStageBlockPlt, 1, 0, WP_STAGE_BLOCK},
        {&m_lpCommonCharaPlt, 0, 1, WP_COMMON_CHARA}, {&m_lpStageCharaPlt, 1, 1, WP_STAGE_CHARA},
        {nullptr, 0, 1, WP_GROUP},
        {&m_lpCommonItemPlt, 0, 2, WP_COMMON_ITEM},   {&m_lpStageItemPlt, 1, 2, WP_STAGE_ITEM}};
    for (auto& p : plts) {
        // The entry with no slot is the group window, which belongs to the chara layer.
        if (!p.slot) {
            SafeDelete(m_lpGroupWnd);
            // The loop stops at the first failed allocation; windows after it in the table are not
            // created.
            if (!Create(m_lpGroupWnd, new (std::nothrow) cEdGroupWnd(IDD_GROUP_WND, this, &g_WndList))) return;
            m_lpGroupWnd->Create(visible(1, WP_GROUP));
            continue;
        }
        SafeDelete(*p.slot);
        if (!Create(*p.slot, new (std::nothrow) cEdPaletteWnd(IDD_PALETTE_WND, this, p.stage, p.layer, &g_WndList)))
            return;
        (*p.slot)->Create(visible(p.layer, p.pos));
    }
}

// Hides every other layer's windows, then shows the block palettes according to their stored
// visibility; nothing happens with no stage open.
void cEdStageWnd::ShowBlockTools() {
    if (!g_EdState.m_bStageOpen) return;
    const cEdWindowPos* wp = EditConfig.m_WindowPos;
    for (WND_CLASS* w : {(WND_CLASS*)m_lpCommonCharaPlt, (WND_CLASS*)m_lpStageCharaPlt, (WND_CLASS*)m_lpGroupWnd,
                         (WND_CLASS*)m_lpCommonItemPlt, (WND_CLASS*)m_lpStageItemPlt})
        if (w) w->Show(FALSE);
    if (m_lpCommonBlockPlt) m_lpCommonBlockPlt->Show(wp[WP_COMMON_BLOCK].m_bVisible);
    if (m_lpStageBlockPlt) m_lpStageBlockPlt->Show(wp[WP_STAGE_BLOCK].m_bVisible);
}

void cEdStageWnd::ShowCharaTools() {
    if (!g_EdState.m_bStageOpen) return;
    const cEdWindowPos* wp = EditConfig.m_WindowPos;
    for (WND_CLASS* w : {(WND_CLASS*)m_lpCommonBlockPlt, (WND_CLASS*)m_lpStageBlockPlt, (WND_CLASS*)m_lpCommonItemPlt,
                         (WND_CLASS*)m_lpStageItemPlt})
        if (w) w->Show(FALSE);
    if (m_lpCommonCharaPlt) m_lpCommonCharaPlt->Show(wp[WP_COMMON_CHARA].m_bVisible);
    if (m_lpStageCharaPlt) m_lpStageCharaPlt->Show(wp[WP_STAGE_CHARA].m_bVisible);
    if (m_lpGroupWnd) m_lpGroupWnd->Show(wp[WP_GROUP].m_bVisible);
}

void cEdStageWnd::ShowItemTools() {
    if (!g_EdState.m_bStageOpen) return;
    const cEdWindowPos* wp = EditConfig.m_WindowPos;
    for (WND_CLASS* w : {(WND_CLASS*)m_lpCommonBlockPlt, (WND_CLASS*)m_lpStageBlockPlt, (WND_CLASS*)m_lpCommonCharaPlt,
                         (WND_CLASS*)m_lpStageCharaPlt, (WND_CLASS*)m_lpGroupWnd})
        if (w) w->Show(FALSE);
    if (m_lpCommonItemPlt) m_lpCommonItemPlt->Show(wp[WP_COMMON_ITEM].m_bVisible);
    if (m_lpStageItemPlt) m_lpStageItemPlt->Show(wp[WP_STAGE_ITEM].m_bVisible);
}

// The stage window is always shown. With no stage open, all tool windows are hidden; otherwise
// only the current layer's windows are shown.
void cEdStageWnd::ShowToolWnds() {
    Show(TRUE);
    if (!g_EdState.m_bStageOpen) {
        for (WND_CLASS* w : {(WND_CLASS*)m_lpCommonBlockPlt, (WND_CLASS*)m_lpStageBlockPlt,
                             (WND_CLASS*)m_lpCommonCharaPlt, (WND_CLASS*)m_lpStageCharaPlt, (WND_CLASS*)m_lpGroupWnd,
                             (WND_CLASS*)m_lpCommonItemPlt, (WND_CLASS*)m_lpStageItemPlt})
            if (w) w->Show(FALSE);
        return;
    }
    switch (g_EdState.m_nLayer) {
    case 0: ShowBlockTools(); break;
    case 1: ShowCharaTools(); break;
    case 2: ShowItemTools(); break;
    default: break;
    }
}

void cEdStageWnd::HideAll() {
    Show(FALSE);
    for (WND_CLASS* w : {(WND_CLASS*)m_lpCommonBlockPlt, (WND_CLASS*)m_lpStageBlockPlt, (WND_CLASS*)m_lpCommonCharaPlt,
                         (WND_CLASS*)m_lpStageCharaPlt, (WND_CLASS*)m_lpGroupWnd, (WND_CLASS*)m_lpCommonItemPlt,
                         (WND_CLASS*)m_lpStageItemPlt})
        if (w) w->Show(FALSE);
}

// Repaints only the current layer's windows; the group window counts as part of the chara layer.
void cEdStageWnd::RedrawPalettes() {
    switch (g_EdState.m_nLayer) {
    case 0:
        if (m_lpCommonBlockPlt) m_lpCommonBlockPlt->OnPaint();
        if (m_lpStageBlockPlt) m_lpStageBlockPlt->OnPaint();
        break;
    case 1:
        if (m_lpCommonCharaPlt) m_lpCommonCharaPlt->OnPaint();
        if (m_lpStageCharaPlt) m_lpStageCharaPlt->OnPaint();
        if (m_lpGroupWnd) m_lpGroupWnd->OnPaint();
        break;
    case 2:
        if (m_lpCommonItemPlt) m_lpCommonItemPlt->OnPaint();
        if (m_lpStageItemPlt) m_lpStageItemPlt->OnPaint();
        break;
    default: break;
    }
}

// Syncs the layer checks in the menu and the tool bar, then shows that layer's windows.
void cEdStageWnd::ShowLayer(int layer) {
    CheckLayerMenu();
    CheckLayerButtons();
    switch (layer) {
    case 0: ShowBlockTools(); break;
    case 1: ShowCharaTools(); break;
    case 2: ShowItemTools(); break;
    default: break;
    }
}

// Sends the tool to both palettes of the layer. A layer outside 0–2 does nothing.
void cEdStageWnd::SetPaletteTool(int layer, int tool) {
    cEdPaletteWnd* plts[3][2] = {{m_lpStageBlockPlt, m_lpCommonBlockPlt},
                                 {m_lpStageCharaPlt, m_lpCommonCharaPlt},
                                 {m_lpStageItemPlt, m_lpCommonItemPlt}};
    if (layer < 0 || layer > 2) return;
    for (cEdPaletteWnd* p : plts[layer])
        if (p) p->SetTool(tool);
}

// ---- menu, tool bar and caption

void cEdStageWnd::EnableItems(const UINT* items, int count, BOOL enable) {
    for (int i = 0; i < count; i++)
        EnableMenuItem(m_hMenu, items[i], MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// Every item is greyed first, then the fixed items are enabled again and the stage items are
// enabled only while a stage is open. DrawMenuBar makes the menu bar show the change.
void cEdStageWnd::UpdateMenuStates() {
    const int nAlways = (int)(sizeof kMenuAlways / sizeof *kMenuAlways);
    const int nStage = (int)(sizeof kMenuStage / sizeof *kMenuStage);
    EnableItems(kMenuAlways, nAlways, FALSE);
    EnableItems(kMenuStage, nStage, FALSE);
    EnableItems(kMenuAlways, nAlways, TRUE);
    EnableItems(kMenuStage, nStage, g_EdState.m_bStageOpen != 0);
    DrawMenuBar(m_hWnd);
}

void cEdStageWnd::UpdateToolButtons() {
    for (UINT id : kButtonsAlways) SendMessageA(m_hToolBar, TB_ENABLEBUTTON, id, MAKELONG(FALSE, 0));
    for (UINT id : kButtonsStage) SendMessageA(m_hToolBar, TB_ENABLEBUTTON, id, MAKELONG(FALSE, 0));
    for (UINT id : kButtonsAlways) SendMessageA(m_hToolBar, TB_ENABLEBUTTON, id, MAKELONG(TRUE, 0));
    for (UINT id : kButtonsStage)
        SendMessageA(m_hToolBar, TB_ENABLEBUTTON, id, MAKELONG(g_EdState.m_bStageOpen ? TRUE : FALSE, 0));
}

void cEdStageWnd::CheckLayerMenu() {
    const UINT items[3] = {IDM_LAYER_BLOCK, IDM_LAYER_CHARA, IDM_LAYER_ITEM};
    for (int i = 0; i < 3; i++) CheckMenu(items[i], i == g_EdState.m_nLayer);
}

// With no stage open, all three layer buttons get state 0, which is disabled and unchecked.
void cEdStageWnd::CheckLayerButtons() {
    const UINT buttons[3] = {IDM_BLOCK_TOOLS, IDM_CHARA_TOOLS, IDM_ITEM_TOOLS};
    for (int i = 0; i < 3; i++) {
        BYTE state = 0;
        if (g_EdState.m_bStageOpen)
            state = TBSTATE_ENABLED | (i == g_EdState.m_nLayer ? TBSTATE_CHECKED : 0);
        SendMessageA(m_hToolBar, TB_SETSTATE, buttons[i], MAKELONG(state, 0));
    }
}

// Undo and redo are greyed whenever their counts are zero.
void cEdStageWnd::UpdateUndoMenu() {
    EnableMenuItem(m_hMenu, IDM_UNDO, MF_BYCOMMAND | (g_EdState.m_nUndoCount > 0 ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(m_hMenu, IDM_REDO, MF_BYCOMMAND | (g_EdState.m_nRedoCount > 0 ? MF_ENABLED : MF_GRAYED));
}

void cEdStageWnd::UpdateUndoButtons() {
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, IDM_UNDO, MAKELONG(g_EdState.m_nUndoCount > 0, 0));
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, IDM_REDO, MAKELONG(g_EdState.m_nRedoCount > 0, 0));
}

// The block entry's flag stands for each palette kind, since ToggleView keeps the three layers'
// flags in step.
void cEdStageWnd::CheckViewMenu() {
    const cEdWindowPos* wp = EditConfig.m_WindowPos;
    CheckMenu(IDM_VIEW_COMMON_PLT, wp[WP_COMMON_BLOCK].m_bVisible);
    CheckMenu(IDM_VIEW_STAGE_PLT, wp[WP_STAGE_BLOCK].m_bVisible);
    CheckMenu(IDM_VIEW_GROUP, wp[WP_GROUP].m_bVisible);
}

void cEdStageWnd::CheckMenu(UINT item, BOOL checked) {
    CheckMenuItem(m_hMenu, item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Without a path, the caption is just the application name. A path that does not fit the buffer is
// cut short by snprintf.
void cEdStageWnd::UpdateCaption() {
    char text[600];
    if (!g_EdState.m_strStagePath.empty())
        snprintf(text, sizeof text, "%s  %s", kAppName, g_EdState.m_strStagePath.c_str());
    else
        snprintf(text, sizeof text, "%s", kAppName);
    SetWindowTextA(m_hWnd, text);
}

// ---- undo

void cEdStageWnd::PushUndo(int flags) {
    // Snapshots the layers named by flags, then refreshes the undo menu item and button.
    g_EdState.PushUndo(flags, g_Stage.m_vBlock, g_Stage.m_vChara, g_Stage.m_vItem);
    UpdateUndoMenu();
    UpdateUndoButtons();
}

void cEdStageWnd::PushUndoLayer() { PushUndo(LayerFlag(g_EdState.m_nLayer)); }

void cEdStageWnd::ResetUndo() {
    g_EdState.ClearUndo();
    UpdateUndoMenu();
    UpdateUndoButtons();
}

// ---- messages

int cEdStageWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base's default processing runs first, and its result decides whether messages not listed
    // below count as handled.
    int result = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    bool handled = true;
    switch (msg) {
    // The position and the view size are stored for the next constructor, and the project options
    // are saved. Returning here skips the repaint at the end.
    case WM_DESTROY: {
        cEdWindowPos& p = EditConfig.m_WindowPos[WP_STAGE];
        p.m_bValid = 1;
        p.m_nX = m_nX;
        p.m_nY = m_nY;
        // The view's size: the next window is built around it again.
        p.m_nW = m_nViewW;
        p.m_nH = m_nViewH;
        g_PrjOption.Save(g_FileName[FN_PRJ_OPTION].c_str());
        g_lpEdStageWnd = nullptr;
        return 1;
    }
    case WM_SIZE: LayoutView(); break;
    case WM_CLOSE:
        // When AskSave returns false, for example after Cancel, the window stays open.
        if (AskSave()) {
            End(0);
            Platform().DestroyMainWindow();
        }
        return 1;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_F5: SendMessageA(m_hWnd, WM_COMMAND, IDK_TESTPLAY, 0); break;
        case VK_F7: SendMessageA(m_hWnd, WM_COMMAND, IDK_TESTPLAY_GAME, 0); break;
        case VK_SPACE:
            g_EdState.NextLayer();
            SetFocus(m_hWnd);
            break;
        case 'Q':
            // Q, R and D act only in selection mode, and each takes an undo snapshot before
            // changing the stage.
            if (g_EdState.m_nMouseMode != 5) break;
            PushUndoSelection();
            ClearSelection();
            g_EdState.m_bStageModified = 1;
            break;
        case 'R':
            if (g_EdState.m_nMouseMode != 5) break;
            PushUndoSelection();
            TurnSelection();
            g_EdState.m_bStageModified = 1;
            break;
        case 'D':
            if (g_EdState.m_nMouseMode != 5) break;
            PushUndoSelection();
            // D cuts the region: it copies the selection into the brush, then clears it.
            CopySelection();
            ClearSelection();
            g_EdState.SetTool(g_EdState.m_nTool);
            g_EdState.m_bDragging = 0;  // the right button's release must not end a selection again
            g_EdState.m_bStageModified = 1;
            break;
        default: break;
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command value, so they are masked off before
        // the comparison.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Minimize();
            return 1;
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: OnMouse(msg, wParam, lParam); break;
    case WM_MOUSEWHEEL: {
        // A forward notch (positive delta of WHEEL_DELTA) gives -1. The stage's m_nWheelDir picks
        // the horizontal scroll bar when 0 and the vertical one otherwise.
        int notches = -(int)(short)HIWORD(wParam) / WHEEL_DELTA;
        if (g_Stage.m_nWheelDir == 0) m_nScrollX = m_cgHScroll.m_Ctrl.Scroll(notches);
        else m_nScrollY = m_cgVScroll.m_Ctrl.Scroll(notches);
        break;
    }
    case WM_HSCROLL: m_nScrollX = m_cgHScroll.m_Ctrl.GetPos(); break;
    case WM_VSCROLL: m_nScrollY = m_cgVScroll.m_Ctrl.GetPos(); break;
    default: handled = result != 0; break;
    }
    // Unhandled messages return 0 without a repaint; handled messages addressed to this window
    // repaint the view.
    if (!handled) return 0;
    if (hwnd == m_hWnd) OnPaint();
    return 1;
}

// Hides this window and every tool window, and minimizes the main window in place of this one.
void cEdStageWnd::Minimize() {
    m_bMinimized = 1;
    HideAll();
    ShowWindow((HWND)Platform().MainWindow(), SW_MINIMIZE);
}

// Draws into an off-screen surface in this order: block, chara and item layers, grid, guides,
// scroll limits, then the tool overlay. The result is copied to the view, and the status bar shows
// the cursor cell.
void cEdStageWnd::OnPaint() {
    if (!m_bInit) return;
    CTRL_PICTURE_CLASS& view = m_cgPicture.m_Ctrl;
    cDIBSurface* s = ViewSurface();
    // Without a surface DC, nothing is drawn or copied.
    if (!s->m_hDC) return;
    const int w = s->m_nWidth, h = s->m_nHeight;
    s->Fill(0);
    if (g_EdState.m_bStageOpen) {
        DrawBlockLayer(s, w, h, m_nScrollX, m_nScrollY);
        DrawCharaLayer(s, w, h, m_nScrollX, m_nScrollY);
        DrawItemLayer(s, w, h, m_nScrollX, m_nScrollY);
        DrawCellGrid(s, w, h);
        DrawCenterGuides(s);
        DrawScrollLimits(s, m_nScrollX, m_nScrollY);
        DrawToolOverlay(s);
        s->DeletePen();
    }
    if (view.m_dsWindow.m_hDC) view.m_dsWindow.Blt(0, 0, w, h, *s, 0, 0, TRUE);
    if (m_hStatusBar && g_EdCursor.m_lpCursor) {
        char text[64];
        snprintf(text, sizeof text, "座標 (%d,%d)", g_EdCursor.m_lpCursor->nCellX, g_EdCursor.m_lpCursor->nCellY);
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, (LPARAM)text);
    }
}

// ---- commands

void cEdStageWnd::Rebuild() {
    // The undo ring is sized from the stage's undo levels, pitch and height, so this must run
    // after any change to the stage's dimensions.
    g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    UpdateUndoMenu();
    UpdateUndoButtons();
    RequestStageRebuild();
}

void cEdStageWnd::ClearLayers(int flags, const char* question) {
    // Answering No leaves the stage untouched.
    if (MesBox(m_hWnd, question, "データクリアの確認", mb::YesNo) != mb::IdYes) return;
    // The snapshot is taken before the layers are emptied, so undo brings them back.
    PushUndo(flags);
    EmptyLayers(flags);
    g_EdState.m_bStageModified = 1;
}

void cEdStageWnd::ToggleView(UINT item) {
    cEdWindowPos* wp = EditConfig.m_WindowPos;
    // Maps the menu item to the index of its block entry. The palette items toggle the entries
    // first, first+2 and first+4 together to one value.
    int first = item == IDM_VIEW_COMMON_PLT ? WP_COMMON_BLOCK : item == IDM_VIEW_STAGE_PLT ? WP_STAGE_BLOCK : WP_GROUP;
    // The new value is the opposite of the block entry's current flag.
    const int visible = wp[first].m_bVisible ? 0 : 1;
    const int layer = g_EdState.m_nLayer;
    if (item == IDM_VIEW_GROUP) {
        wp[WP_GROUP].m_bVisible = visible;
    } else {
        for (int l = 0; l < 3; l++) wp[first + 2 * l].m_bVisible = visible;
    }
    EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str());
    CheckMenu(item, visible);
    WND_CLASS* w = nullptr;
    if (item == IDM_VIEW_COMMON_PLT) {
        cEdPaletteWnd* c[3] = {m_lpCommonBlockPlt, m_lpCommonCharaPlt, m_lpCommonItemPlt};
        w = layer >= 0 && layer < 3 ? c[layer] : nullptr;
    } else if (item == IDM_VIEW_STAGE_PLT) {
        cEdPaletteWnd* s[3] = {m_lpStageBlockPlt, m_lpStageCharaPlt, m_lpStageItemPlt};
        w = layer >= 0 && layer < 3 ? s[layer] : nullptr;
    } else if (layer == 1) {
        w = m_lpGroupWnd;
    }
    if (w) w->Show(visible);
}

void cEdStageWnd::OpenFrame(UINT item) {
    // All listed windows are hidden and disabled while the frame is open; the matching close
    // callback enables them again.
    g_WndList.ShowAll(FALSE);
    g_WndList.EnableAll(FALSE);
    switch (item) {
    case IDM_DATABASE:
        SafeDelete(m_lpDatabaseFrame);
        if (Create(m_lpDatabaseFrame, new (std::nothrow) cEdDatabaseFrame(1, this, &g_WndList)))
            m_lpDatabaseFrame->Create();
        break;
    case IDM_SYSTEM:
        SafeDelete(m_lpSystemFrame);
        if (Create(m_lpSystemFrame, new (std::nothrow) cEdSystemFrame(1, this, &g_WndList))) m_lpSystemFrame->Create();
        break;
    case IDM_PROJECT_OPTION:
        SafeDelete(m_lpProjectOptionFrame);
        if (Create(m_lpProjectOptionFrame, new (std::nothrow) cEdProjectOptionFrame(1, this, &g_WndList)))
            m_lpProjectOptionFrame->Create();
        break;
    case IDM_STAGE_SETTING:
        SafeDelete(m_lpSettingFrame);
        if (Create(m_lpSettingFrame, new (std::nothrow) cEdStageSettingFrame(1, this, &g_WndList)))
            m_lpSettingFrame->Create();
        break;
    default: break;
    }
}

void cEdStageWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Accelerator ids (IDK_*) share their cases with the matching menu ids.
    DLG_CLASS::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    const bool stage = g_EdState.m_bStageOpen != 0;
    switch (id) {
    case IDK_NEW:
    case IDM_NEW: {
        if (!Create(m_lpNewStageDlg, new (std::nothrow) cEdNewStageDlg(IDD_NEW_STAGE, this, 1, &g_WndList))) break;
        // The stage is rebuilt and marked unchanged only when the dialog returns 1.
        int r = m_lpNewStageDlg->DoModal(4);
        SafeDelete(m_lpNewStageDlg);
        if (r == 1) {
            Rebuild();
            g_EdState.m_bStageModified = 0;
        }
        break;
    }
    case IDK_OPEN:
    case IDM_OPEN:
        // Unsaved changes are offered for saving first; Cancel keeps the stage open.
        if (!AskSave()) break;
        if (OpenStage()) {
            Rebuild();
            g_EdState.m_bStageModified = 0;
        }
        break;
    case IDM_CLOSE_STAGE:
        if (!AskSave()) break;
        WaitCursor();
        g_EdState.m_bStageOpen = 0;
        g_EdState.m_strStagePath.clear();
        // The stage is reset before Rebuild, so the undo ring is sized for the empty stage.
        g_Stage.Reset();
        Rebuild();
        g_EdState.m_bStageModified = 0;
        ArrowCursor();
        break;
    case IDK_SAVE:
    case IDM_SAVE:
    case IDM_SAVE_AS:
        if (!stage) break;
        // The common palette is saved with every stage save. Save As passes false to SaveStage,
        // and the changed flag is cleared only when the save succeeds.
        SaveCommonPalette();
        if (SaveStage(id != IDM_SAVE_AS)) g_EdState.m_bStageModified = 0;
        UpdateCaption();
        break;
    case IDM_SAVE_COMMON: SaveCommonPalette(); break;
    case IDK_UNDO:
    case IDM_UNDO:
        ECLogf("Undo !!! LOWORD(wParam) = %d", (int)id);
        if (!stage) break;
        g_EdState.Undo(g_Stage.m_vBlock, g_Stage.m_vChara, g_Stage.m_vItem);
        UpdateUndoMenu();
        UpdateUndoButtons();
        RedrawPalettes();
        g_EdState.m_bStageModified = 1;
        break;
    case IDK_REDO:
    case IDM_REDO:
        if (!stage) break;
        g_EdState.Redo(g_Stage.m_vBlock, g_Stage.m_vChara, g_Stage.m_vItem);
        UpdateUndoMenu();
        UpdateUndoButtons();
        RedrawPalettes();
        g_EdState.m_bStageModified = 1;
        break;
    case IDM_BLOCK_TOOLS:
    case IDM_LAYER_BLOCK:
    case IDM_CHARA_TOOLS:
    case IDM_LAYER_CHARA:
    case IDM_ITEM_TOOLS:
    case IDM_LAYER_ITEM:
        if (!stage) break;
        // The tool-bar and menu ids for blocks, charas and items map to layers 0, 1 and 2.
        g_EdState.SetLayer(id == IDM_BLOCK_TOOLS || id == IDM_LAYER_BLOCK   ? 0
                           : id == IDM_CHARA_TOOLS || id == IDM_LAYER_CHARA ? 1
                                                                            : 2);
        SetFocus(m_hWnd);
        break;
    case IDM_CLEAR_ALL:
        ClearLayers(kLayerAll, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？");
        break;
    case IDM_CLEAR_BLOCK: ClearLayers(kLayerBlock, "全てのブロックをクリアしますか？"); break;
    case IDM_CLEAR_CHARA: ClearLayers(kLayerChara, "全てのキャラをクリアしますか？"); break;
    case IDM_CLEAR_ITEM: ClearLayers(kLayerItem, "全てのアイテムをクリアしますか？"); break;
    case IDM_VIEW_COMMON_PLT:
    case IDM_VIEW_STAGE_PLT:
    case IDM_VIEW_GROUP:
        if (stage) ToggleView(id);
        break;
    case IDM_STAGE_SETTING: OpenFrame(id); break;
    case IDM_LOAD_STAGE_PALETTE:
        if (LoadStagePalette()) {
            Rebuild();
            g_EdState.m_bStageModified = 1;
        }
        break;
    case IDM_SAVE_STAGE_PALETTE: SaveStagePalette(); break;
    case IDM_STAGE_OPTION:
        if (!Create(m_lpStageOptionDlg, new (std::nothrow) cEdStageOptionDlg(IDD_STAGE_OPTION, this, 1, &g_WndList)))
            break;
        m_lpStageOptionDlg->DoModal(0);
        SafeDelete(m_lpStageOptionDlg);
        // A new number of undo levels empties the ring.
        UpdateUndoMenu();
        UpdateUndoButtons();
        break;
    case IDM_WORLDMAP:
        // The world-map edit state is reset before a new window opens. m_nActiveEditor stays 1
        // until OnWorldMapClosed sets it back to 0.
        g_WorldMapEdit.Reset();
        SafeDelete(m_lpWorldMapWnd);
        if (!Create(m_lpWorldMapWnd, new (std::nothrow) cEdWorldMapWnd(152, this, 1, &g_WndList))) break;
        g_EdRootWnd.m_nActiveEditor = 1;
        m_lpWorldMapWnd->Create();
        break;
    case IDM_DATABASE:
    case IDM_SYSTEM:
    case IDM_PROJECT_OPTION: OpenFrame(id); break;
    case IDK_TESTPLAY:
    case IDM_TESTPLAY:
    case IDM_TESTPLAY_TB:
    case IDK_TESTPLAY_F5:
        // Test-playing the stage needs an open stage; test-playing the whole game does not.
        if (stage) TestPlay(FALSE);
        break;
    case IDM_TESTPLAY_GAME:
    case IDK_TESTPLAY_GAME:
    case IDM_TESTPLAY_GAME_TB: TestPlay(TRUE); break;
    case IDM_BMP_CONVERT:
        if (!Create(m_lpBmpConvertDlg, new (std::nothrow) cEdBmpConvertDlg(188, this, 1, &g_WndList))) break;
        m_lpBmpConvertDlg->DoModal(0);
        SafeDelete(m_lpBmpConvertDlg);
        break;
    default: break;
    }
}

// ---- close callbacks

void cEdStageWnd::AfterEntryEditor(int layer) {
    cEdState& st = g_EdState;
    // Undoes the temporary layer switch made when the editor opened, and enables every listed
    // window again.
    if (st.m_nReturnLayer != st.m_nLayer) st.SetLayer(st.m_nReturnLayer);
    g_WndList.EnableAll(TRUE);
    // An m_nEditFrom of 3 skips showing and repainting the palettes. With 0, from a stage cell,
    // activation returns to this window. With 1 or 2, from the stage or common palette, that
    // palette is activated and brush cell 0 is rebuilt from the edited entry.
    if (st.m_nEditFrom != 3) {
        ShowToolWnds();
        RedrawPalettes();
    }
    cEdPaletteWnd* stagePlt[3] = {m_lpStageBlockPlt, m_lpStageCharaPlt, m_lpStageItemPlt};
    cEdPaletteWnd* commonPlt[3] = {m_lpCommonBlockPlt, m_lpCommonCharaPlt, m_lpCommonItemPlt};
    switch (st.m_nEditFrom) {
    case 0: SetActiveWindow(m_hWnd); break;
    case 1:
    case 2: {
        const bool fromStage = st.m_nEditFrom == 1;
        cEdPaletteWnd* p = (fromStage ? stagePlt : commonPlt)[layer];
        if (p && p->m_hWnd) SetActiveWindow(p->m_hWnd);
        SetBrushFromPalette(layer, fromStage, st.m_nEditIndex);
        break;
    }
    default: break;
    }
    // This check acts only if the layer changed again after the first restore, and it is skipped
    // when m_nEditFrom is 3.
    if (st.m_nEditFrom != 3 && st.m_nReturnLayer != st.m_nLayer) st.SetLayer(st.m_nReturnLayer);
}

void cEdStageWnd::OnBlockEditorClosed() { AfterEntryEditor(0); }
void cEdStageWnd::OnCharaEditorClosed() { AfterEntryEditor(1); }
void cEdStageWnd::OnItemEditorClosed() { AfterEntryEditor(2); }

void cEdStageWnd::OnStageSettingsClosed() {
    // The stage is validated first. The synthetic WM_SIZE then lays the view and scroll ranges out
    // again for the possibly changed dimensions, and the undo ring is resized to match.
    g_Stage.Validate();
    SendMessageA(m_hWnd, WM_SIZE, 0, 0);
    for (cEdPaletteWnd* p : {m_lpCommonBlockPlt, m_lpStageBlockPlt, m_lpCommonCharaPlt, m_lpStageCharaPlt,
                             m_lpCommonItemPlt, m_lpStageItemPlt})
        if (p) p->Refresh();
    RedrawPalettes();
    g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    UpdateUndoMenu();
    UpdateUndoButtons();
    g_EdRootWnd.m_nActiveEditor = 0;
    ShowToolWnds();
    g_WndList.EnableAll(TRUE);
}

void cEdStageWnd::OnWorldMapClosed() {
    g_EdRootWnd.m_nActiveEditor = 0;
    ShowToolWnds();
    g_WndList.EnableAll(TRUE);
}

void cEdStageWnd::OnDatabaseClosed() {
    // The common palette is normalised before the stage is validated, and the palettes are
    // repainted last.
    g_CommonPalette.Normalize();
    g_Stage.Validate();
    ShowToolWnds();
    g_WndList.EnableAll(TRUE);
    RedrawPalettes();
}

// Closing the system editor runs the same steps as closing the database editor.
void cEdStageWnd::OnSystemClosed() { OnDatabaseClosed(); }

void cEdStageWnd::OnProjectOptionClosed() {
    g_Stage.Validate();
    ShowToolWnds();
    g_WndList.EnableAll(TRUE);
    RedrawPalettes();
}
