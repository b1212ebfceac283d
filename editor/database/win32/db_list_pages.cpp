// The character bitmap, sword type and effect pages with the sword position and effect frame
// dialogs.
#include "common/message_box.h"
#include "data/palette_tables.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/core/globals.h"
#include "editor/core/win32/sheet_files.h"
#include "editor/database/app/database_res.h"
#include "editor/database/win32/db_pages.h"

namespace {

// Filter list for the bitmap open dialog, ended by a double null.
constexpr char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";

// List line formatters; the index argument is not used.
void PosText(cString* text, int, const cEdSwordPos* p) { SwordPosLine(*text, *p); }
void EffectFrameText(cString* text, int, const cEdEffectFrame* f) { EffectFrameLine(*text, *f); }

// The name, "ファイル名と同じ" and the path edit with its browse button.
template <class T>
void BindFileName(cEdDbPageBase* page, T& r, cString& path, WORD pathId, WORD browseId) {
    page->m_cgText.resize(2);
    page->m_cgText[0].m_Data.Set(IDC_DB_NAME, &r.m_strName, 12, TRUE);
    page->m_cgText[1].m_Data.Set(pathId, &path, 260, FALSE);
    page->m_cgCheck.resize(page->m_cgCheck.size() + 1);
    page->m_cgCheck.back().m_Data.Set(IDC_DB_SAME_NAME, &r.m_bNameFromFile);
    page->m_cgButton.resize(page->m_cgButton.size() + 1);
    page->m_cgButton.back().m_Data.Set(browseId);
}

}  // namespace

// ---- dedicated character bitmaps

cEdBmpCharaExcPage::cEdBmpCharaExcPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdDbListPage(resID, parent, kind, list, 2, g_Database.m_vBmpCharaExc) {
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_BC_GIANT, &m_Current.m_bGiant);
    BindFileName(this, m_Current, m_Current.m_strPath, IDC_DB_PATH, IDC_DB_BROWSE);
    m_cgCombo.resize(1);
    // The size combo is bound to m_nGiantSize; RefreshOwn enables it only while the giant box is
    // checked.
    m_cgCombo[0].m_Data.Set(IDC_BC_GIANT_SIZE, &m_Current.m_nGiantSize, g_szGiantSize, 2);
}

cEdBmpCharaExcPage::~cEdBmpCharaExcPage() { Destroy(); }

BOOL cEdBmpCharaExcPage::OwnCommand(WORD id, WORD code, WPARAM) {
    // A failed browse returns FALSE; every other command is accepted.
    if (id == IDC_DB_BROWSE && code == BN_CLICKED &&
        !Browse(IDC_DB_PATH, "bmp\\chara_sp\\", "専用bmpの選択", kBitmapFilter, "bmp"))
        return FALSE;
    return TRUE;
}

// Keeps the name in step with the path file when the same-name box is ticked, and enables the size
// combo only while the giant box is checked.
void cEdBmpCharaExcPage::RefreshOwn() {
    SyncNameWithFile(IDC_DB_PATH);
    CTRL_CHECK_CLASS<int>* giant = FindCtrl(m_cgCheck, IDC_BC_GIANT);
    EnableCtrl(m_cgCombo, IDC_BC_GIANT_SIZE, giant && giant->GetCheck() == BST_CHECKED);
}

void cEdBmpCharaExcPage::StoreToDatabase() {
    // The base store runs first, so the bitmaps are rebuilt from the updated vector rather than
    // from the previous records.
    cEdDbListPage::StoreToDatabase();
    // The stage editor draws the new bitmaps at once, whether or not this page was shown.
    if (!LoadCharaBitmaps(g_vCharaExcSurface, g_Database.m_vBmpCharaExc))
        ErrorBoxf("キャラの専用bmpの生成に失敗しました！");
}

// ---- sword types

cEdSwordTypePage::cEdSwordTypePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdDbListPage(resID, parent, kind, list, 3, g_Database.m_vSwordType) {
    // The left path uses the shared name binding. The right path then takes text slot 2, and a
    // second browse button is appended.
    BindFileName(this, m_Current, m_Current.m_strLeftPath, IDC_ST_LEFT, IDC_ST_LEFT_BROWSE);
    m_cgText.resize(3);
    m_cgText[2].m_Data.Set(IDC_ST_RIGHT, &m_Current.m_strRightPath, 260, FALSE);
    m_cgButton.resize(m_cgButton.size() + 1);
    m_cgButton.back().m_Data.Set(IDC_ST_RIGHT_BROWSE);
    // The position list edits m_Current.m_vPos, with m_Pos as its working item and PosText
    // producing each line.
    m_cgPos.m_Data.Set(IDC_ST_POS_LIST, nullptr, &m_Current.m_vPos, &m_Pos, TRUE, PosText, FALSE, 1, 99, 0, TRUE,
                       FALSE);
}

cEdSwordTypePage::~cEdSwordTypePage() { Destroy(); }

// Registers the list, gives it its accelerator and popup commands, and selects the first row.
void cEdSwordTypePage::AttachSub() {
    AddCtrl(m_cgPos);
    m_cgPos.m_Ctrl.SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
    m_cgPos.m_Ctrl.SetCurSel(0, TRUE);
}

// After the base loads the new record, the first row is selected and the list is refilled from
// that record's positions.
void cEdSwordTypePage::OnRecordSelected() {
    cEdDbListPage::OnRecordSelected();
    m_cgPos.m_Ctrl.SetCurSel(0, TRUE);
    m_cgPos.m_Ctrl.Fill();
}

void cEdSwordTypePage::SubListCommand(WPARAM wParam) {
    // Only an accelerator or popup command that the list handled writes the record back.
    if (m_cgPos.m_Ctrl.OnAccelCommand(wParam) || m_cgPos.m_Ctrl.OnPopupCommand(wParam)) ApplyCurrentRecord();
}

BOOL cEdSwordTypePage::OwnCommand(WORD id, WORD code, WPARAM) {
    CTRL_LIST_CLASS<cEdSwordPos>& pos = m_cgPos.m_Ctrl;
    switch (id) {
    case IDC_ST_LEFT_BROWSE:
    case IDC_ST_RIGHT_BROWSE:
        if (code == BN_CLICKED &&
            !Browse(id == IDC_ST_LEFT_BROWSE ? IDC_ST_LEFT : IDC_ST_RIGHT, "bmp\\sword\\", "ビットマップの選択",
                    kBitmapFilter, "bmp"))
            return FALSE;
        break;
    case IDC_ST_POS_LIST:
        if (code == LBN_SELCHANGE) pos.OnSelChange();
        else if (code == LBN_DBLCLK && pos.EditByDialog(m_PosDlg, IDD_DB_SWORDPOS, &g_WndList, 0, TRUE))
            ApplyCurrentRecord();
        break;
    case IDC_ST_POS_EDIT:
        if (code == BN_CLICKED && pos.EditByDialog(m_PosDlg, IDD_DB_SWORDPOS, &g_WndList, 0, TRUE))
            ApplyCurrentRecord();
        break;
    case IDC_ST_POS_INSERT:
        if (code == BN_CLICKED && pos.InsertByDialog(m_PosDlg, IDD_DB_SWORDPOS, &g_WndList, 0, TRUE))
            ApplyCurrentRecord();
        break;
    case IDC_ST_POS_DELETE:
        if (code == BN_CLICKED) {
            // Removes from the list, then writes the record back.
            pos.Delete(-1, FALSE);
            ApplyCurrentRecord();
        }
        break;
    default: break;
    }
    return TRUE;
}

void cEdSwordTypePage::RefreshOwn() { SyncNameWithFile(IDC_ST_LEFT); }

// The dialog edits m_Work, a copy of the page's selected position, and OK copies it back. When the
// parent is not a sword type page or no row is selected, m_lpPos is not set here and m_Work is not
// loaded from any position.
cEdSwordPosDlg::cEdSwordPosDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place,
                               BOOL center)
    : DLG_CLASS(resID, parent, kind, list, place, center) {
    SetWindowInfo(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (cEdSwordTypePage* page = dynamic_cast<cEdSwordTypePage*>(parent)) {
        const int i = page->m_cgPos.m_Ctrl.GetCurIndex();
        if (i >= 0 && i < (int)page->m_Current.m_vPos.size()) m_lpPos = &page->m_Current.m_vPos[(size_t)i];
    }
    if (m_lpPos) m_Work = *m_lpPos;
    cEdSwordPos* p = &m_Work;
    p->m_bFlipX = 1;  // shown checked; only OK stores it
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_SP_DIR, &p->m_nDir, g_szSwordDir, 0);
    m_cgCheck.resize(2);
    m_cgCheck[0].m_Data.Set(IDC_SP_FLIP_X, &p->m_bFlipX);
    m_cgCheck[1].m_Data.Set(IDC_SP_FLIP_Y, &p->m_bFlipY);
    // Ranges per field: offsets -320 to 320 and -240 to 240, size up to 640 by 480, source 0 to
    // 639 and 0 to 479, time 0 to 999.
    struct { WORD id, spin; int32_t* var; int min, max; } ints[] = {
        {IDC_SP_X, IDC_SP_X_SPIN, &p->m_nOffsetX, -320, 320},
        {IDC_SP_Y, IDC_SP_Y_SPIN, &p->m_nOffsetY, -240, 240},
        {IDC_SP_WIDTH, IDC_SP_WIDTH_SPIN, &p->m_nWidth, 0, 640},
        {IDC_SP_HEIGHT, IDC_SP_HEIGHT_SPIN, &p->m_nHeight, 0, 480},
        {IDC_SP_SRC_X, IDC_SP_SRC_X_SPIN, &p->m_nSrcX, 0, 639},
        {IDC_SP_SRC_Y, IDC_SP_SRC_Y_SPIN, &p->m_nSrcY, 0, 479},
        {IDC_SP_TIME, IDC_SP_TIME_SPIN, &p->m_nTime, 0, 999},
    };
    m_cgInt.resize(std::size(ints));
    for (size_t i = 0; i < std::size(ints); i++)
        m_cgInt[i].m_Data.Set(ints[i].id, ints[i].var, ints[i].min, ints[i].max, ints[i].spin, 1);
}

cEdSwordPosDlg::~cEdSwordPosDlg() { Destroy(); }

// The three groups are added before AllDataToCtrl, so every control receives its value from
// m_Work.
void cEdSwordPosDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
}

void cEdSwordPosDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_DB_OK:
    case IDOK:
        // Controls are read into m_Work and copied to the position only if one was found; Cancel
        // leaves the position untouched.
        AllCtrlToData();
        if (m_lpPos) *m_lpPos = m_Work;
        End(IDOK);
        break;
    case IDC_DB_CANCEL:
    case IDCANCEL: End(0); break;
    default: break;
    }
}

// Closing the window ends the dialog with 0, the same result as Cancel.
int cEdSwordPosDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}

// ---- effects

cEdEffectPage::cEdEffectPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdDbListPage(resID, parent, kind, list, 4, g_Database.m_vEffect) {
    BindFileName(this, m_Current, m_Current.m_strPath, IDC_DB_PATH, IDC_DB_BROWSE);
    m_cgInt.resize(2);
    m_cgInt[0].m_Data.Set(IDC_EF_WIDTH, &m_Current.m_nWidth, 1, 640, IDC_EF_WIDTH_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_EF_HEIGHT, &m_Current.m_nHeight, 1, 480, IDC_EF_HEIGHT_SPIN, 1);
    // Slot 0 holds the same-name check that BindFileName added; slot 1 takes the giant check.
    m_cgCheck.resize(2);
    m_cgCheck[1].m_Data.Set(IDC_EF_GIANT, &m_Current.m_bGiant);
    // The frame list edits m_Current.m_vFrame, with m_Frame as its working item and
    // EffectFrameText producing each line.
    m_cgFrames.m_Data.Set(IDC_EF_FRAMES, nullptr, &m_Current.m_vFrame, &m_Frame, TRUE, EffectFrameText, FALSE, 1, 99,
                          0, TRUE, FALSE);
}

cEdEffectPage::~cEdEffectPage() { Destroy(); }

void cEdEffectPage::AttachSub() {
    AddCtrl(m_cgFrames);
    m_cgFrames.m_Ctrl.SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
    m_cgFrames.m_Ctrl.SetCurSel(0, TRUE);
}

void cEdEffectPage::OnRecordSelected() {
    cEdDbListPage::OnRecordSelected();
    m_cgFrames.m_Ctrl.SetCurSel(0, TRUE);
    m_cgFrames.m_Ctrl.Fill();
}

// Only an accelerator or popup command that the list handled writes the record back.
void cEdEffectPage::SubListCommand(WPARAM wParam) {
    if (m_cgFrames.m_Ctrl.OnAccelCommand(wParam) || m_cgFrames.m_Ctrl.OnPopupCommand(wParam)) ApplyCurrentRecord();
}

BOOL cEdEffectPage::OwnCommand(WORD id, WORD code, WPARAM) {
    CTRL_LIST_CLASS<cEdEffectFrame>& frames = m_cgFrames.m_Ctrl;
    switch (id) {
    case IDC_DB_BROWSE:
        if (code == BN_CLICKED &&
            !Browse(IDC_DB_PATH, "bmp\\effect\\", "ビットマップの選択", kBitmapFilter, "bmp"))
            return FALSE;
        break;
    case IDC_EF_FRAMES:
        if (code == LBN_SELCHANGE) frames.OnSelChange();
        else if (code == LBN_DBLCLK && frames.EditByDialog(m_FrameDlg, IDD_DB_EFFECTFRAME, &g_WndList, 0, TRUE))
            ApplyCurrentRecord();
        break;
    case IDC_EF_EDIT:
        if (code == BN_CLICKED && frames.EditByDialog(m_FrameDlg, IDD_DB_EFFECTFRAME, &g_WndList, 0, TRUE))
            ApplyCurrentRecord();
        break;
    case IDC_EF_INSERT:
        if (code == BN_CLICKED && frames.InsertByDialog(m_FrameDlg, IDD_DB_EFFECTFRAME, &g_WndList, 0, TRUE))
            ApplyCurrentRecord();
        break;
    case IDC_EF_DELETE:
        if (code == BN_CLICKED) {
            frames.Delete(-1, FALSE);
            ApplyCurrentRecord();
        }
        break;
    default: break;
    }
    return TRUE;
}

cEdEffectFrameDlg::cEdEffectFrameDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place,
                                     BOOL center)
    : DLG_CLASS(resID, parent, kind, list, place, center) {
    SetWindowInfo(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // With no parent effect page or no selected frame, the controls bind to this one static spare.
    // Values typed there persist into the next such dialog.
    static cEdEffectFrame s_Spare;
    cEdEffectFrame* f = &s_Spare;
    if (cEdEffectPage* page = dynamic_cast<cEdEffectPage*>(parent)) {
        const int i = page->m_cgFrames.m_Ctrl.GetCurIndex();
        if (i >= 0 && i < (int)page->m_Current.m_vFrame.size()) f = &page->m_Current.m_vFrame[(size_t)i];
    }
    m_cgInt.resize(2);
    // Unlike the sword position dialog, the controls bind straight to the frame, so OK writes into
    // it directly; Cancel leaves it unchanged because controls are read only on OK.
    m_cgInt[0].m_Data.Set(IDC_EFF_FRAME, &f->m_nFrame, 0, 640, IDC_EFF_FRAME_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_EFF_TIME, &f->m_nTime, 0, 999, IDC_EFF_TIME_SPIN, 1);
}

cEdEffectFrameDlg::~cEdEffectFrameDlg() { Destroy(); }

void cEdEffectFrameDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgInt);
    AllDataToCtrl();
}

void cEdEffectFrameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_DB_OK:
    case IDOK:
        // Writes the controls into the bound frame, or into the spare when no frame was found.
        AllCtrlToData();
        End(IDOK);
        break;
    case IDC_DB_CANCEL:
    case IDCANCEL: End(0); break;
    default: break;
    }
}

// Closing the window ends the dialog with 0, the same result as Cancel.
int cEdEffectFrameDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}
