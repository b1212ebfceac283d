// The stage settings sheet "ステージの設定", its basic page and the background dialog.
#include "common/file_dialog.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "data/stage_tables.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/stage_dialogs.h"
#include "editor/shell/stage_settings.h"
#include "editor/shell/stage_wnd.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// The slot of a sheet opened without a stage window (the window list deletes through it).
cEdStageSettingFrame* s_lpLooseFrame = nullptr;

// Adapts BackgroundLine to the signature the list control wants for its line text. The int
// argument is not used.
void BackgroundText(cString* text, int, const cEdStageBack* back) { BackgroundLine(*text, *back); }

template <class C>
void SetStatic(cVector<CTRL_GROUP<C>>& v, WORD id, const char* text) {
    // Does nothing when no control has that id.
    if (C* c = FindCtrl(v, id)) c->SetText(text);
}

}  // namespace

// ---- the sheet

cEdStageSettingFrame::cEdStageSettingFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {
    m_lpRegistKey = this;
    cEdStageWnd* wnd = dynamic_cast<cEdStageWnd*>(owner);
    // The sheet registers with the window list, together with the slot that holds it: the owner's
    // m_lpSettingFrame when the owner is a stage window, otherwise the file-local slot.
    if (list) list->Add(this, wnd ? &wnd->m_lpSettingFrame : &s_lpLooseFrame);
    if (!wnd) s_lpLooseFrame = this;
}

cEdStageSettingFrame::~cEdStageSettingFrame() {
    // The frame owns its three pages. Pages left behind by a Create that failed partway are freed
    // here too.
    SafeDelete(m_lpBasicPage);
    SafeDelete(m_lpAdvPage);
    SafeDelete(m_lpAdv2Page);
}

void cEdStageSettingFrame::Create() {
    // Each page takes the frame's parent window, not the frame itself, as its parent.
    m_lpBasicPage = new (std::nothrow) cEdStageBasicPage(IDD_STAGE_BASIC, m_lpParent, 2, m_lpWndList);
    m_lpAdvPage = new (std::nothrow) cEdStageAdvPage(IDD_STAGE_ADV, m_lpParent, 2, m_lpWndList);
    m_lpAdv2Page = new (std::nothrow) cEdStageAdv2Page(IDD_STAGE_ADV2, m_lpParent, 2, m_lpWndList);
    // If any page fails to allocate, no sheet is made. Pages that were allocated stay until the
    // destructor frees them.
    if (!m_lpBasicPage || !m_lpAdvPage || !m_lpAdv2Page) {
        OutOfMemory();
        return;
    }
    // Only the basic page is given the frame, because its PSN_APPLY handler calls Apply for all
    // three pages.
    m_lpBasicPage->m_lpFrame = this;
    // The page list is cleared first so that calling Create again does not add the pages twice.
    m_vPage.clear();
    m_vPage.push_back(m_lpBasicPage);
    m_vPage.push_back(m_lpAdvPage);
    m_vPage.push_back(m_lpAdv2Page);
    cPropSheet::Create();
    if (m_hSheet) SetWindowTextA(m_hSheet, "ステージの設定");
}

void cEdStageSettingFrame::Apply() {
    // The stage is resized first, then the two advanced pages apply their settings.
    if (m_lpBasicPage) m_lpBasicPage->ResizeStage();
    if (m_lpAdvPage) m_lpAdvPage->Apply();
    if (m_lpAdv2Page) m_lpAdv2Page->Apply();
}

// ---- the basic page

cEdStageBasicPage::cEdStageBasicPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : DLG_CLASS(resID, parent, kind, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    cEdStage& s = g_Stage;
    // The size is edited in these copies, not in the stage. ResizeStage applies them when the
    // sheet is applied.
    m_nNewWidth = s.m_nWidth;
    m_nNewHeight = s.m_nHeight;
    // Pads the ranking list to at least 5 so the five ranking checks bind to real elements. A
    // longer list is left as it is.
    if (s.m_vRanking.size() < 5) s.m_vRanking.resize(5, 0);
    // The list control is bound to both the stage's backgrounds and the page's m_vBack. The
    // background dialog edits entries of m_vBack.
    m_cgBackList.m_Data.Set(IDC_SB_BACK_LIST, &s.m_vBack, &m_vBack, nullptr, FALSE, BackgroundText, FALSE, 1, 99, 0,
                            TRUE, FALSE);

    struct { WORD id, spin; int32_t* var; int min, max; } ints[] = {
        {IDC_SB_WIDTH, IDC_SB_WIDTH_SPIN, &m_nNewWidth, 1, kStageMaxSize},
        {IDC_SB_HEIGHT, IDC_SB_HEIGHT_SPIN, &m_nNewHeight, 1, kStageMaxSize},
        {IDC_SB_MINX, IDC_SB_MINX_SPIN, &s.m_nScrollMinX, 0, 492},
        {IDC_SB_MAXX, IDC_SB_MAXX_SPIN, &s.m_nScrollMaxX, 19, 511},
        {IDC_SB_MINY, IDC_SB_MINY_SPIN, &s.m_nScrollMinY, 0, 497},
        {IDC_SB_MAXY, IDC_SB_MAXY_SPIN, &s.m_nScrollMaxY, 14, 511},
        {IDC_SB_SPEED_X, IDC_SB_SPEED_X_SPIN, &s.m_nAutoScrollSpeedX, -480, 480},
        {IDC_SB_SPEED_Y, IDC_SB_SPEED_Y_SPIN, &s.m_nAutoScrollSpeedY, -480, 480},
        {IDC_SB_TIME, IDC_SB_TIME_SPIN, &s.m_nTimeLimit, 1, 999},
        {IDC_SB_WARN, IDC_SB_WARN_SPIN, &s.m_nWarnTime, 0, 999},
        {IDC_SB_INV_PLAYER, IDC_SB_INV_PLAYER_SPIN, &s.m_nInvincibleTimePlayer, 0, 9999},
        {IDC_SB_IMM_PLAYER, IDC_SB_IMM_PLAYER_SPIN, &s.m_nImmuneTimePlayer, 1, 9999},
        {IDC_SB_INV_COM, IDC_SB_INV_COM_SPIN, &s.m_nInvincibleTimeComputer, 0, 9999},
        {IDC_SB_IMM_COM, IDC_SB_IMM_COM_SPIN, &s.m_nImmuneTimeComputer, 1, 9999},
    };
    m_cgInt.resize(std::size(ints));
    for (size_t i = 0; i < std::size(ints); i++)
        m_cgInt[i].m_Data.Set(ints[i].id, ints[i].var, ints[i].min, ints[i].max, ints[i].spin, 1);
    m_cgReal.resize(1);
    // Gravity ranges from 0.1 to 1.0 in steps of 0.1.
    m_cgReal[0].m_Data.Set(IDC_SB_GRAVITY, &s.m_dGravitySetting, 0.1, 1.0, IDC_SB_GRAVITY_SPIN, 0.1);
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_SB_NAME, &s.m_strName, 30, FALSE);

    // The name list starts with "なし" at data 0. PlayBgm treats 0 as no music.
    MakeRecordNameListEx(m_vBgmNames, g_Database.m_vBgm, "なし", 0, 3, 0);
    m_cgCombo.resize(5);
    // The resize anchors are stored in EditConfig, not in the stage.
    m_cgCombo[0].m_Data.Set(IDC_SB_ANCHOR_X, &EditConfig.m_nResizeX, g_szResizeAnchorX, 0);
    m_cgCombo[1].m_Data.Set(IDC_SB_ANCHOR_Y, &EditConfig.m_nResizeY, g_szResizeAnchorY, 0);
    m_cgCombo[2].m_Data.Set(IDC_SB_SCROLL_X, &s.m_bAutoScrollX, g_szScrollMode, 0);
    m_cgCombo[3].m_Data.Set(IDC_SB_SCROLL_Y, &s.m_bAutoScrollY, g_szScrollMode, 0);
    m_cgCombo[4].m_Data.Set(IDC_SB_BGM, &s.m_nBgm, &m_vBgmNames, 0);

    struct { WORD id; int32_t* var; } checks[] = {
        {IDC_SB_MINX_ON, &s.m_bScrollMinX}, {IDC_SB_MAXX_ON, &s.m_bScrollMaxX},
        {IDC_SB_MINY_ON, &s.m_bScrollMinY}, {IDC_SB_MAXY_ON, &s.m_bScrollMaxY},
        {IDC_SB_TIME_ON, &s.m_bTimeLimit}, {IDC_SB_SHOW_STATUS, &s.m_bShowStatus},
        {IDC_SB_BGM_LOOP, &s.m_bBgmLoop}, {IDC_SB_BGM_KEEP, &s.m_bBgmKeep},
        {IDC_SB_NO_CLEAR_WAIT, &s.m_bSkipClearWait}, {IDC_SB_STOCK_LOAD, &s.m_bStockLoad},
        {IDC_SB_STOCK_SAVE, &s.m_bStockSave}, {IDC_SB_SHOW_STAGE, &s.m_bShowStageX},
        {IDC_SB_SHOW_READY, &s.m_bShowReady}, {IDC_SB_SHOW_CLEAR, &s.m_bShowClear},
        {IDC_SB_SHOW_GAMEOVER, &s.m_bShowGameOver},
    };
    // 15 named checks, then the 5 ranking checks at slots 15 to 19.
    m_cgCheck.resize(std::size(checks) + 5);
    for (size_t i = 0; i < std::size(checks); i++) m_cgCheck[i].m_Data.Set(checks[i].id, checks[i].var);
    for (int i = 0; i < 5; i++)
        m_cgCheck[std::size(checks) + (size_t)i].m_Data.Set((WORD)(IDC_SB_RANK + i), &s.m_vRanking[(size_t)i]);

    // Slot 0 is the memory estimate, slot 1 the undo note, and slots 2 to 5 the four hidden
    // widths.
    m_cgStatic.resize(6);
    m_cgStatic[0].m_Data.Set(IDC_SB_MEMORY);
    m_cgStatic[1].m_Data.Set(IDC_SB_UNDO_NOTE);
    for (int i = 0; i < 4; i++) m_cgStatic[2 + (size_t)i].m_Data.Set((WORD)(IDC_SB_HIDDEN + i));
}

cEdStageBasicPage::~cEdStageBasicPage() { Destroy(); }

void cEdStageBasicPage::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrl(m_cgBackList);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgReal);
    AddCtrls(m_cgText);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgStatic);
    m_cgBackList.m_Ctrl.SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
    // The first background line is selected when the page opens.
    m_cgBackList.m_Ctrl.SetCurSel(0, TRUE);
    AllDataToCtrl();
    // The estimate, hidden widths and enabling all read control values through IntValue, so they
    // must run after AllDataToCtrl.
    UpdateEstimate();
    UpdateHiddenWidths();
    UpdateEnable();
    m_bInit = 1;
}

int cEdStageBasicPage::IntValue(WORD id) {
    CTRL_EDITVAL_CLASS<int>* c = FindCtrl(m_cgInt, id);
    // Returns 0 when no control has the id.
    return c ? c->GetValue() : 0;
}

void cEdStageBasicPage::UpdateEnable() {
    for (int i = 0; i < 4; i++) {
        CTRL_CHECK_CLASS<int>* on = FindCtrl(m_cgCheck, (WORD)(IDC_SB_MINX_ON + i));
        const BOOL enable = on && on->GetCheck() == BST_CHECKED;
        // The four value boxes are taken to lie two ids apart. For example, i = 1 pairs
        // IDC_SB_MAXX_ON with IDC_SB_MINX + 2.
        EnableCtrl(m_cgInt, (WORD)(IDC_SB_MINX + 2 * i), enable);
        EnableCtrl(m_cgStatic, (WORD)(IDC_SB_HIDDEN + i), enable);
    }
    CTRL_CHECK_CLASS<int>* time = FindCtrl(m_cgCheck, IDC_SB_TIME_ON);
    const BOOL timed = time && time->GetCheck() == BST_CHECKED;
    EnableCtrl(m_cgInt, IDC_SB_TIME, timed);
    EnableCtrl(m_cgInt, IDC_SB_WARN, timed);
    // A stage that skips the wait after clearing has no ranking.
    CTRL_CHECK_CLASS<int>* noWait = FindCtrl(m_cgCheck, IDC_SB_NO_CLEAR_WAIT);
    // Ranking stays enabled unless the skip-wait box is ticked.
    const BOOL ranking = !(noWait && noWait->GetCheck() == BST_CHECKED);
    for (int i = 0; i < 5; i++) EnableCtrl(m_cgCheck, (WORD)(IDC_SB_RANK + i), ranking);
}

void cEdStageBasicPage::UpdateHiddenWidths() {
    int hidden[4];
    // Uses the values now in the controls, so the hidden widths show what the entries would do
    // before Apply.
    HiddenWidths(IntValue(IDC_SB_WIDTH), IntValue(IDC_SB_HEIGHT), IntValue(IDC_SB_MINX), IntValue(IDC_SB_MAXX),
                 IntValue(IDC_SB_MINY), IntValue(IDC_SB_MAXY), hidden);
    cString text;
    for (int i = 0; i < 4; i++) {
        HiddenWidthText(text, hidden[i]);
        SetStatic(m_cgStatic, (WORD)(IDC_SB_HIDDEN + i), text.c_str());
    }
}

void cEdStageBasicPage::UpdateEstimate() {
    // The undo store's memory counts as free while the sheet is open.
    g_EdState.ClearUndo();
    // The new size comes from the controls, set against the stage's current pitch and height, with
    // the undo memory counted as free.
    UNDO_ESTIMATE e =
        EstimateUndo(IntValue(IDC_SB_WIDTH), IntValue(IDC_SB_HEIGHT), g_Stage.m_nPitch, g_Stage.m_nHeight,
                     g_EdState.FreeMem());
    cString text;
    EstimateText(text, e);
    SetStatic(m_cgStatic, IDC_SB_MEMORY, text.c_str());
    // Sets the configured undo levels against the number the estimate allows.
    UndoNoteText(text, g_Stage.m_nUndoLevels, e.levels);
    SetStatic(m_cgStatic, IDC_SB_UNDO_NOTE, text.c_str());
}

void cEdStageBasicPage::ResizeStage() {
    EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str());
    AllCtrlToData();
    // The lambda lets the resize show a progress popup with true and close it with false.
    auto wait = [this](bool on) {
        if (on) MessagePopup(this, &g_WndList, "サイズを変更しています...", "ステージサイズの変更", (WND_CLASS*)this, 1, 1);
        else MessagePopupClose();
    };
    // The :: prefix calls the free ResizeStage function, not this member function.
    switch (::ResizeStage(g_Stage, g_EdState, m_nNewWidth, m_nNewHeight, EditConfig.m_nResizeX, EditConfig.m_nResizeY,
                          wait)) {
    case kResizeNoMemory: ErrorBoxf("メモリ不足により、サイズの変更に失敗しました！"); break;
    case kResizeFailed: ErrorBoxf("サイズの変更に失敗しました！"); break;
    // Any other result shows no message.
    default: break;
    }
    // The entered size shows what the stage now has.
    m_nNewWidth = g_Stage.m_nWidth;
    m_nNewHeight = g_Stage.m_nHeight;
    // The size boxes and hidden widths are refreshed only while the page window exists.
    if (m_hWnd) {
        for (WORD id : {(WORD)IDC_SB_WIDTH, (WORD)IDC_SB_HEIGHT})
            if (CTRL_EDITVAL_CLASS<int>* c = FindCtrl(m_cgInt, id)) c->DataToCtrl();
        UpdateHiddenWidths();
    }
}

void cEdStageBasicPage::PlayBgm() {
    CTRL_COMBO_CLASS<int>* list = FindCtrl(m_cgCombo, IDC_SB_BGM);
    const int n = list ? list->GetCurData() : 0;
    // Data 0 is "なし", and out-of-range indices are ignored, so only a real BGM entry plays.
    if (n <= 0 || n >= (int)g_Database.m_vBgm.size()) return;
    g_EdBgm.SetFile(0, g_Database.m_vBgm[(size_t)n].m_strPath.c_str());
    if (!g_EdBgm.Play(0, 0, TRUE, FALSE, TRUE)) ErrorBoxf("読み込み失敗！");
}

void cEdStageBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    CTRL_LIST_CLASS<cEdStageBack>& list = m_cgBackList.m_Ctrl;
    switch (id) {
    case IDC_SB_BGM_PLAY:
        if (code == BN_CLICKED) PlayBgm();
        break;
    case IDC_SB_BACK_INSERT: list.InsertByDialog(m_BackDlg, IDD_BACKGROUND, &g_WndList, 0, TRUE); break;
    case IDC_SB_BACK_EDIT: list.EditByDialog(m_BackDlg, IDD_BACKGROUND, &g_WndList, 0, TRUE); break;
    case IDC_SB_BACK_DELETE: list.Delete(-1, FALSE); break;
    case IDC_SB_BACK_LIST:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        else if (code == LBN_DBLCLK) list.EditByDialog(m_BackDlg, IDD_BACKGROUND, &g_WndList, 0, TRUE);
        break;
    case IDC_SB_MINX_ON:
    case IDC_SB_MAXX_ON:
    case IDC_SB_MINY_ON:
    case IDC_SB_MAXY_ON:
    case IDC_SB_MINX:
    case IDC_SB_MAXX:
    case IDC_SB_MINY:
    case IDC_SB_MAXY:
        // Any change to a scroll bound or its switch recomputes the hidden widths.
        if (m_bInit) UpdateHiddenWidths();
        break;
    case IDC_SB_WIDTH:
    case IDC_SB_HEIGHT:
        if (m_bInit) {
            // A size change also changes the memory estimate.
            UpdateEstimate();
            UpdateHiddenWidths();
        }
        break;
    default: break;
    }
    if (m_bInit && IsDataChange(wParam)) UpdateEnable();
    // Short-circuit evaluation: the popup command is tried only when the accelerator did not
    // handle it.
    list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam);
    RedrawList();
    // Once initialised, every command marks the page changed so the sheet enables Apply.
    if (m_hSheet && m_bInit) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

int cEdStageBasicPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    CTRL_LIST_CLASS<cEdStageBack>& list = m_cgBackList.m_Ctrl;
    // A right click on a background line of the current page opens the list's menu there.
    if (msg == WM_CONTEXTMENU && (HWND)wParam == list.m_hWnd && list.m_hMenu &&
        (!m_hSheet || (HWND)SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == hwnd)) {
        POINT pt = {m_nPopupX, m_nPopupY};
        if (list.SelectAtPoint(&pt)) PopupMenu(list.m_hMenu);
    }
    switch (msg) {
    case WM_NOTIFY: {
        const NMHDR* hdr = (const NMHDR*)lParam;
        if (!hdr) break;
        // Apply runs the frame's Apply for all pages and marks the stage modified. The result is
        // returned through DWLP_MSGRESULT with r = 1, as dialog procedures do for notifications.
        if (hdr->code == (UINT)PSN_APPLY) {
            if (m_lpFrame) m_lpFrame->Apply();
            g_EdState.m_bStageModified = 1;
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            r = 1;
        } else if (hdr->code == (UINT)PSN_SETACTIVE) {
            UpdateEnable();
        }
        break;
    }
    case WM_DESTROY:
        // Stops any BGM preview that PlayBgm started, then tells the stage window the sheet is
        // gone.
        g_EdBgm.Stop();
        if (g_lpEdStageWnd) g_lpEdStageWnd->OnStageSettingsClosed();
        break;
    case WM_CLOSE: End(0); break;
    default: break;
    }
    return r;
}

// ---- the background dialog

cEdBackgroundDlg::cEdBackgroundDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place,
                                   BOOL center)
    : DLG_CLASS(resID, parent, kind, list, place, center) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    // A single static spare shared by every instance. Edits made with no current background land
    // in it and never reach the stage.
    static cEdStageBack s_Spare;  // bound when the page has no current background
    m_lpBack = &s_Spare;
    if (cEdStageBasicPage* page = dynamic_cast<cEdStageBasicPage*>(parent)) {
        int i = page->m_cgBackList.m_Ctrl.GetCurIndex();
        // The controls bind straight to this element of the page's m_vBack, so that vector must
        // not reallocate while the dialog is open.
        if (i >= 0 && i < (int)page->m_vBack.size()) m_lpBack = &page->m_vBack[(size_t)i];
    }
    cEdStageBack& b = *m_lpBack;
    m_cgCheck.resize(5);
    m_cgCheck[0].m_Data.Set(IDC_BK_SHOW, &b.m_bShowAtStart);
    m_cgCheck[1].m_Data.Set(IDC_BK_USE_COLOUR, &b.m_bUseColour);
    m_cgCheck[2].m_Data.Set(IDC_BK_FRONT, &b.m_bFront);
    m_cgCheck[3].m_Data.Set(IDC_BK_AUTO_X, &b.m_bAutoScrollX);
    m_cgCheck[4].m_Data.Set(IDC_BK_AUTO_Y, &b.m_bAutoScrollY);
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_BK_IMAGE, &b.m_strImage, 260, FALSE);
    m_cgInt.resize(1);
    // The colour index ranges from 16 to 207.
    m_cgInt[0].m_Data.Set(IDC_BK_COLOUR, &b.m_nColour, 16, 207, IDC_BK_COLOUR_SPIN, 1);
    m_cgReal.resize(2);
    m_cgReal[0].m_Data.Set(IDC_BK_SPEED_X, &b.m_dScrollX, -640.0, 640.0, IDC_BK_SPEED_X_SPIN, 0.01);
    m_cgReal[1].m_Data.Set(IDC_BK_SPEED_Y, &b.m_dScrollY, -480.0, 480.0, IDC_BK_SPEED_Y_SPIN, 0.01);
    // A 32 by 32 swatch shows the chosen colour.
    m_cgSwatch.m_Data.Set(IDC_BK_SWATCH, 32, 32);
}

cEdBackgroundDlg::~cEdBackgroundDlg() { Destroy(); }

void cEdBackgroundDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgText);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgReal);
    AddCtrl(m_cgSwatch);
    AllDataToCtrl();
    UpdateEnable();
    m_bInit = 1;
}

void cEdBackgroundDlg::UpdateEnable() {
    CTRL_CHECK_CLASS<int>* colour = FindCtrl(m_cgCheck, IDC_BK_USE_COLOUR);
    // Ticking the colour box enables the colour index and disables every image setting.
    const BOOL byColour = colour && colour->GetCheck() == BST_CHECKED;
    EnableCtrl(m_cgInt, IDC_BK_COLOUR, byColour);
    EnableCtrl(m_cgText, IDC_BK_IMAGE, !byColour);
    // The browse button is not a bound control, so it is reached through GetDlgItem.
    EnableWindow(GetDlgItem(m_hWnd, IDC_BK_BROWSE), !byColour);
    EnableCtrl(m_cgReal, IDC_BK_SPEED_X, !byColour);
    EnableCtrl(m_cgReal, IDC_BK_SPEED_Y, !byColour);
    EnableCtrl(m_cgCheck, IDC_BK_AUTO_X, !byColour);
    EnableCtrl(m_cgCheck, IDC_BK_AUTO_Y, !byColour);
}

void cEdBackgroundDlg::OnPaint() {
    CTRL_PICTURE_CLASS& sw = m_cgSwatch.m_Ctrl;
    // Nothing is drawn until the swatch window and its back buffer exist.
    if (!sw.m_hWnd || !sw.m_dsBack.m_hDC) return;
    CTRL_EDITVAL_CLASS<int>* colour = m_cgInt.empty() ? nullptr : &m_cgInt[0].m_Ctrl;
    // The value is clamped to 0 through 255 to index g_DIBPalette. It falls back to 16, the lowest
    // allowed colour, when there is no control.
    const int n = colour && colour->m_hWnd ? std::clamp(colour->GetValue(), 0, 255) : 16;
    const PALQUAD& p = g_DIBPalette[n];
    sw.m_dsBack.Fill(RGB(p.rgbRed, p.rgbGreen, p.rgbBlue));
    // The filled buffer is copied to the swatch's window DC.
    BitBlt(sw.m_dsWindow.m_hDC, 0, 0, sw.m_dsBack.m_nWidth, sw.m_dsBack.m_nHeight, sw.m_dsBack.m_hDC, 0, 0, SRCCOPY);
}

void cEdBackgroundDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_DLG_OK:
    case IDOK:
        // Only OK writes the controls back into the bound background. Cancel leaves it untouched.
        AllCtrlToData();
        End(IDOK);
        return;
    case IDC_DLG_CANCEL:
    case IDCANCEL: End(0); return;
    case IDC_BK_BROWSE:
        if (code == BN_CLICKED) {
            static const char kFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
            char path[kMaxPath] = "";
            // The image text is replaced only when a file was chosen and ToRelativePath succeeded.
            if (OpenFileDialog(m_hWnd, path, sizeof path, "bmp\\back\\", "ビットマップの選択", kFilter, "bmp", FALSE,
                               nullptr) &&
                ToRelativePath(path))
                m_cgText[0].m_Ctrl.SetText(path);
        }
        break;
    default: break;
    }
    if (m_bInit && IsDataChange(wParam)) UpdateEnable();
    // The swatch is repainted on each command from the colour box.
    if (m_bInit && id == IDC_BK_COLOUR) OnPaint();
}

int cEdBackgroundDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}
