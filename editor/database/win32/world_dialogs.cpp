// The world-map settings dialog (size, start position, background) and the world event dialog
// (the event's name and its pages with their appearance conditions).
#include "common/file_dialog.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "data/var_name.h"
#include "editor/commands/cond_vocab.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/core/win32/sheet_files.h"
#include "editor/database/app/world_map_res.h"
#include "editor/database/world_map_rules.h"
#include "editor/database/world_map_wnd.h"

#include <algorithm>
#include <cstdio>

namespace {

// Index into g_EdSheet and g_EdSheetFile of the world-map background picture.
constexpr int kSheetWorldBack = 22;
// Index into g_EdSheet of the event graphics sheet used by the preview.
constexpr int kSheetWorldEvent = 24;

// The index is clamped to 0..255 so any int is safe to look up. For example, 300 reads entry 255
// and -3 reads entry 0.
COLORREF PaletteColour(int index) {
    const PALQUAD& p = g_DIBPalette[std::clamp(index, 0, 255)];
    return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
}

// The list label of a page shows only its world number, for example "ワールド番号 12". The 32-byte
// buffer fits any int.
void PageText(cString* text, int, const cEdWorldEventPage* p) {
    char line[32];
    snprintf(line, sizeof line, "ワールド番号 %d", (int)p->m_nWorldNo);
    *text = line;
}

}  // namespace

// ---- the settings dialog

cEdWorldMapSettingDlg::cEdWorldMapSettingDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    // Width and height are edited in copies and applied only on OK through SetSize. The start
    // position, colour and image are bound straight to g_WorldMap.
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    cEdWorldMap& m = g_WorldMap;
    m_nNewWidth = m.m_nWidth;
    m_nNewHeight = m.m_nHeight;
    // The start ranges end one short of the largest size. For example, a width of at most 200
    // allows columns 0..199.
    struct { WORD id, spin; int32_t* var; int min, max; } ints[] = {
        {IDC_WS_WIDTH, IDC_WS_WIDTH_SPIN, &m_nNewWidth, 20, 200},
        {IDC_WS_HEIGHT, IDC_WS_HEIGHT_SPIN, &m_nNewHeight, 15, 150},
        {IDC_WS_START_X, IDC_WS_START_X_SPIN, &m.m_nStartX, 0, 199},
        {IDC_WS_START_Y, IDC_WS_START_Y_SPIN, &m.m_nStartY, 0, 149},
        {IDC_WS_COLOUR, IDC_WS_COLOUR_SPIN, &m.m_nBackColor, 16, 207},
    };
    m_cgInt.resize(std::size(ints));
    for (size_t i = 0; i < std::size(ints); i++)
        m_cgInt[i].m_Data.Set(ints[i].id, ints[i].var, ints[i].min, ints[i].max, ints[i].spin, 1);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_WS_USE_IMAGE, &m.m_bBackImage);
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_WS_IMAGE, &m.m_szBackImage, 260, FALSE);
    // The swatch is a 32 by 32 picture control filled from the palette.
    m_cgSwatch.m_Data.Set(IDC_WS_SWATCH, 32, 32);
}

cEdWorldMapSettingDlg::~cEdWorldMapSettingDlg() { Destroy(); }

void cEdWorldMapSettingDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgText);
    AddCtrl(m_cgSwatch);
    AllDataToCtrl();
    m_bInit = 1;
}

void cEdWorldMapSettingDlg::OnPaint() {
    CTRL_PICTURE_CLASS& sw = m_cgSwatch.m_Ctrl;
    if (!sw.m_hWnd || !sw.m_dsBack.m_hDC) return;
    CTRL_EDITVAL_CLASS<int>* colour = FindCtrl(m_cgInt, IDC_WS_COLOUR);
    // Uses the colour currently typed in the edit while it exists, so the swatch follows unsaved
    // input. Otherwise it uses the stored colour.
    sw.m_dsBack.Fill(PaletteColour(colour && colour->m_hWnd ? colour->GetValue() : g_WorldMap.m_nBackColor));
    BitBlt(sw.m_dsWindow.m_hDC, 0, 0, sw.m_dsBack.m_nWidth, sw.m_dsBack.m_nHeight, sw.m_dsBack.m_hDC, 0, 0, SRCCOPY);
}

void cEdWorldMapSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    // Control 1000 takes the same path as IDOK.
    case 1000:
    case IDOK: {
        AllCtrlToData();
        // The map is resized before the background is reloaded.
        g_WorldMap.SetSize(m_nNewWidth, m_nNewHeight);
        if (!g_WorldMap.m_szBackImage.empty()) {
            // The loader reports a missing or unreadable picture itself; the path stays stored.
            snprintf(g_EdSheetFile[kSheetWorldBack].szPath, sizeof g_EdSheetFile[kSheetWorldBack].szPath, "%s",
                     g_WorldMap.m_szBackImage.c_str());
            // The old picture is released before loading, so a failed load leaves the sheet empty.
            g_EdSheet[kSheetWorldBack].Release();
            g_EdSheet[kSheetWorldBack].LoadBMP(&g_EdSheetFile[kSheetWorldBack]);
        }
        End(1);
        return;
    }
    case 1001:
    case IDCANCEL: End(0); return;
    case IDC_WS_BROWSE:
        if (code == BN_CLICKED) {
            static const char kFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
            char path[kMaxPath] = "";
            if (OpenFileDialog(m_hWnd, path, sizeof path, "bmp\\", "背景画像の選択", kFilter, "bmp", FALSE, nullptr) &&
                ToRelativePath(path))
                m_cgText[0].m_Ctrl.SetText(path);
        }
        break;
    default: break;
    }
    // Any command from the colour edit after init repaints the swatch at once.
    if (m_bInit && id == IDC_WS_COLOUR) OnPaint();
}

int cEdWorldMapSettingDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    // The swatch is drawn only after OnInit has created its controls.
    if (msg == WM_PAINT && m_bInit) OnPaint();
    return r;
}

// ---- the event dialog

cEdWorldEventDlg::cEdWorldEventDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list, cEdWorldEvent* target)
    : DLG_CLASS(resID, owner, flag, list), m_lpTarget(target) {
    Bind();
}

cEdWorldEventDlg::cEdWorldEventDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list, CTRL_CLASS* place,
                                   BOOL center)
    : DLG_CLASS(resID, owner, flag, list, place, center) {
    // Only an event palette owner supplies a target here, namely its current template.
    if (cEdEventPaletteWnd* p = dynamic_cast<cEdEventPaletteWnd*>(owner)) m_lpTarget = p->CurrentTemplate();
    Bind();
}

cEdWorldEventDlg::~cEdWorldEventDlg() { Destroy(); }

// Entry 0 means "no variable condition", and entry i is variable i. For example, i = 7 gives "007
// " plus its name, so the combo index equals the variable number.
void cEdWorldEventDlg::MakeVarItems() {
    m_vVarItems.clear();
    m_vVarItems.push_back(cString("変数条件なし"));
    for (int i = 1; i < (int)g_GValInfo.size(); i++) {
        char line[64];
        snprintf(line, sizeof line, "%03d %s", i, g_GValInfo[(size_t)i].m_strName.c_str());
        m_vVarItems.push_back(cString(line));
    }
}

void cEdWorldEventDlg::Bind() {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    // The dialog edits the copy in m_Event; the target is overwritten only on OK.
    if (m_lpTarget) m_Event = *m_lpTarget;
    // An event keeps at least one page.
    if (m_Event.m_vPage.empty()) m_Event.m_vPage.resize(1);
    // One graphic item per cell row of the event sheet, and at least one. A sheet 96 pixels high
    // with 32-pixel cells gives items 1, 2 and 3.
    const int rows = std::max(1, g_EdSheet[kSheetWorldEvent].m_nHeight / kWorldCell);
    for (int i = 1; i <= rows; i++) m_vGraphicItems.push_back(cString(std::to_string(i)));
    MakeVarItems();

    m_cgPages.m_Data.Set(IDC_WE_PAGES, &m_Event.m_vPage, &m_vPage, &m_CurPage, TRUE, PageText, TRUE, 1, 99, 0, TRUE,
                         FALSE);
    m_cgName.resize(1);
    m_cgName[0].m_Data.Set(IDC_WE_NAME, &m_Event.m_szName, 20, TRUE);
    // The page controls bind to the working copy m_CurPage, not to an element of m_vPage.
    cEdWorldEventPage& p = m_CurPage;
    m_cgText.resize(2);
    m_cgText[0].m_Data.Set(IDC_WE_WORLD_NAME, &p.m_szWorldName, 20, TRUE);
    m_cgText[1].m_Data.Set(IDC_WE_STAGE, &p.m_szStageFile, 260, TRUE);
    struct { WORD id, spin; int32_t* var; int min, max; } ints[] = {
        {IDC_WE_NUMBER, IDC_WE_NUMBER_SPIN, &p.m_nWorldNo, 0, 999},
        {IDC_WE_NEED_WORLD, IDC_WE_NEED_WORLD_SPIN, &p.m_nNeedWorld, 0, 999},
        {IDC_WE_VALUE, IDC_WE_VALUE_SPIN, &p.m_nNeedValue, -999999, 999999},
        {IDC_WE_SCORE, IDC_WE_SCORE_SPIN, &p.m_nNeedScore, -999999, 999999},
    };
    m_cgInt.resize(std::size(ints));
    for (size_t i = 0; i < std::size(ints); i++)
        m_cgInt[i].m_Data.Set(ints[i].id, ints[i].var, ints[i].min, ints[i].max, ints[i].spin, 1);
    m_cgCombo.resize(5);
    m_cgCombo[0].m_Data.Set(IDC_WE_TYPE, &p.m_nType, g_szEventType, 0);
    m_cgCombo[1].m_Data.Set(IDC_WE_GRAPHIC, &p.m_nGraphic, &m_vGraphicItems, 0);
    m_cgCombo[2].m_Data.Set(IDC_WE_GAME_CLEAR, &p.m_nGameClear, g_szClearAction, 0);
    m_cgCombo[3].m_Data.Set(IDC_WE_VAR, &p.m_nNeedVar, &m_vVarItems, 0);
    m_cgCombo[4].m_Data.Set(IDC_WE_COMPARE, &p.m_nNeedCompare, g_szCompare, 0);
    m_cgCheck.resize(2);
    m_cgCheck[0].m_Data.Set(IDC_WE_PASSABLE, &p.m_bPassUncleared);
    m_cgCheck[1].m_Data.Set(IDC_WE_REPLAYABLE, &p.m_bReplayable);
    m_cgPreview.m_Data.Set(IDC_WE_PREVIEW, 32, 32);
}

void cEdWorldEventDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrl(m_cgPages);
    AddCtrls(m_cgName);
    AddCtrls(m_cgText);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgCheck);
    AddCtrl(m_cgPreview);
    CTRL_LIST_CLASS<cEdWorldEventPage>& list = m_cgPages.m_Ctrl;
    list.SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
    // Selects the first page before the controls are filled, so they show page 1.
    list.SetCurSel(0, TRUE);
    AllDataToCtrl();
    ApplyEnable();
    m_bInit = 1;
}

// The page controls into the current page, and the page into the list's working copy.
void cEdWorldEventDlg::StorePage() {
    for (auto& g : m_cgText) g.m_Ctrl.CtrlToData();
    for (auto& g : m_cgInt) g.m_Ctrl.CtrlToData();
    for (auto& g : m_cgCombo) g.m_Ctrl.CtrlToData();
    for (auto& g : m_cgCheck) g.m_Ctrl.CtrlToData();
    m_cgPages.m_Ctrl.ApplyCurrent();
}

// The page controls show the current page again.
void cEdWorldEventDlg::RefreshPage() {
    for (auto& g : m_cgText) g.m_Ctrl.DataToCtrl();
    for (auto& g : m_cgInt) g.m_Ctrl.DataToCtrl();
    for (auto& g : m_cgCombo) g.m_Ctrl.DataToCtrl();
    for (auto& g : m_cgCheck) g.m_Ctrl.DataToCtrl();
}

void cEdWorldEventDlg::ApplyEnable() {
    CTRL_COMBO_CLASS<int>* var = FindCtrl(m_cgCombo, IDC_WE_VAR);
    // Variable 0 means no condition, which disables the value and comparison fields.
    const BOOL byVar = var && var->GetCurData() != 0;
    EnableCtrl(m_cgInt, IDC_WE_VALUE, byVar);
    EnableCtrl(m_cgCombo, IDC_WE_COMPARE, byVar);
    CTRL_COMBO_CLASS<int>* type = FindCtrl(m_cgCombo, IDC_WE_TYPE);
    const BOOL world = type && WorldTypeHasNumber(type->GetCurData());
    EnableCtrl(m_cgInt, IDC_WE_NUMBER, world);
    EnableCtrl(m_cgText, IDC_WE_WORLD_NAME, world);
    EnableCtrl(m_cgText, IDC_WE_STAGE, world);
    EnableCtrl(m_cgCheck, IDC_WE_PASSABLE, world);
    EnableCtrl(m_cgCheck, IDC_WE_REPLAYABLE, world);
    EnableCtrl(m_cgCombo, IDC_WE_GAME_CLEAR, world);
    // A road or a wall never keeps a world number.
    if (!world)
        if (CTRL_EDITVAL_CLASS<int>* n = FindCtrl(m_cgInt, IDC_WE_NUMBER)) n->SetValue(0);
}

void cEdWorldEventDlg::OnPaint() {
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    // The buffer is cleared first, so nothing is drawn over a stale cell when the sheet is
    // missing.
    pic.m_dsBack.Fill(0);
    CTRL_EDITVAL_CLASS<int>* number = FindCtrl(m_cgInt, IDC_WE_NUMBER);
    CTRL_COMBO_CLASS<int>* graphic = FindCtrl(m_cgCombo, IDC_WE_GRAPHIC);
    const int no = number && number->m_hWnd ? number->GetValue() : m_CurPage.m_nWorldNo;
    const int row = graphic && graphic->m_hWnd ? std::max(0, graphic->GetCurData()) : m_CurPage.m_nGraphic;
    const cDIBSurface& pics = g_EdSheet[kSheetWorldEvent];
    // Column 0 is used for a nonzero world number and column 1 for 0, and the row comes from the
    // graphic. For example, row 2 with number 0 copies from x = kWorldCell, y = 2 * kWorldCell.
    if (pics.m_hDC) pic.m_dsBack.Blt(0, 0, kWorldCell, kWorldCell, pics, (no != 0 ? 0 : 1) * kWorldCell, row * kWorldCell, TRUE);
    BitBlt(pic.m_dsWindow.m_hDC, 0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack.m_hDC, 0, 0, SRCCOPY);
}

void cEdWorldEventDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    CTRL_LIST_CLASS<cEdWorldEventPage>& list = m_cgPages.m_Ctrl;
    switch (id) {
    case 1000:
    case IDOK:
        // The current page is stored before the list is written back to m_Event. Undo is pushed
        // before the target is overwritten, so it holds the previous event.
        StorePage();
        list.CtrlToData();
        m_cgName[0].m_Ctrl.CtrlToData();
        if (cEdWorldMapWnd* w = WorldMapWnd()) w->PushUndo();
        // Without a target the edits are dropped, although the map is still marked modified.
        if (m_lpTarget) *m_lpTarget = m_Event;
        g_EdState.m_bWorldMapModified = 1;
        End(1);
        return;
    case 1001:
    case IDCANCEL: End(0); return;
    // Returns before the shared tail, so a selection change does not store the controls again into
    // the newly selected page.
    case IDC_WE_PAGES:
        if (code == LBN_SELCHANGE) {
            list.OnSelChange();
            RefreshPage();
            ApplyEnable();
            OnPaint();
        }
        RedrawList();
        return;
    case IDC_WE_INSERT:
        if (code == BN_CLICKED) {
            // Inserting or deleting changes the current page, so the controls are reloaded.
            list.Insert();
            RefreshPage();
        }
        break;
    case IDC_WE_DELETE:
        if (code == BN_CLICKED) {
            list.Delete(-1, FALSE);
            RefreshPage();
        }
        break;
    case IDC_WE_BROWSE:
        if (code == BN_CLICKED) {
            static const char kFilter[] = "StageFile ( *.stg4_* )\0*.stg4_*\0";
            char path[kMaxPath] = "";
            if (OpenFileDialog(m_hWnd, path, sizeof path, "data\\stg4", "ステージファイルの選択", kFilter, "stg4_*",
                               FALSE, nullptr) &&
                ToRelativePath(path))
                m_cgText[1].m_Ctrl.SetText(path);
        }
        break;
    case IDC_WE_VAR_NAME: {
        if (code != BN_CLICKED) break;
        CTRL_COMBO_CLASS<int>* var = FindCtrl(m_cgCombo, IDC_WE_VAR);
        const int n = var ? var->GetCurData() : 0;
        // Only an actual variable (1..size-1) can be renamed; otherwise the dialog beeps.
        if (n <= 0 || n >= (int)g_GValInfo.size()) {
            MessageBeep(MB_OK);
            break;
        }
        cString name = g_GValInfo[(size_t)n].m_strName;
        // The rename is written to the variable-info file at once. The combo is rebuilt even if
        // that write fails, since the name changed in memory.
        if (InputStringDlg(this, &g_WndList, &name, 12, FALSE, "変数名の入力", (CTRL_CLASS*)var, 1)) {
            if (!RenameCommonVar(g_GValInfo, n, name.c_str(), g_FileName[FN_GVAL_INFO].c_str()))
                ErrorBoxf("%s を保存できませんでした！", g_FileName[FN_GVAL_INFO].c_str());
            MakeVarItems();
            var->SetItems(&m_vVarItems);
        }
        break;
    }
    default: break;
    }
    // Accelerator and popup commands may insert, delete or move pages, so the controls are
    // reloaded.
    if (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam)) RefreshPage();
    if (!m_bInit) return;
    // Commands from the number field itself do not rerun ApplyEnable, which may write to that
    // field.
    if (id != IDC_WE_NUMBER) ApplyEnable();
    // The name belongs to the event, not to a page, so its edits do not store the page.
    if (IsDataChange(wParam) && id != IDC_WE_NAME) StorePage();
    // The preview depends on the graphic and the number, and a type change can zero the number.
    if (id == IDC_WE_GRAPHIC || id == IDC_WE_NUMBER || id == IDC_WE_TYPE) OnPaint();
    RedrawList();
}

int cEdWorldEventDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    CTRL_LIST_CLASS<cEdWorldEventPage>& list = m_cgPages.m_Ctrl;
    // A right-click first selects the page under the cursor and loads it before the menu opens. A
    // click on no page shows no menu.
    if (msg == WM_CONTEXTMENU && (HWND)wParam == list.m_hWnd && list.m_hMenu) {
        POINT pt = {m_nPopupX, m_nPopupY};
        if (list.SelectAtPoint(&pt)) {
            RefreshPage();
            PopupMenu(list.m_hMenu);
        }
        return 1;
    }
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    // The preview is drawn only after OnInit has created its controls.
    if (msg == WM_PAINT && m_bInit) OnPaint();
    return r;
}
