// The stage settings' advanced pages: frame rate, hit levels and vanishing areas (241), and
// the hit boxes with how the game shows them (242).
#include "data/stage_tables.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/stage_dialogs.h"
#include "editor/shell/stage_settings.h"

namespace {

// Ends a page's command: the sheet's Apply button lights up.
void PageChanged(DLG_CLASS* page) {
    // The sheet is told only after the page has finished OnInit, so filling the controls at start
    // does not light Apply.
    if (page->m_hSheet && page->m_bInit) SendMessageA(page->m_hSheet, PSM_CHANGED, (WPARAM)page->m_hWnd, 0);
}

bool IsSetActive(UINT msg, LPARAM lParam) {
    const NMHDR* hdr = (const NMHDR*)lParam;
    // Guards against a null header before reading its code.
    return msg == WM_NOTIFY && hdr && hdr->code == (UINT)PSN_SETACTIVE;
}

}  // namespace

// ---- 241

cEdStageAdvPage::cEdStageAdvPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : DLG_CLASS(resID, parent, kind, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    cEdStage& s = g_Stage;
    // 21 integers: the frame rate, plus 20 vanish distances for 5 rows of 4 edges each.
    m_cgInt.resize(21);
    m_cgInt[0].m_Data.Set(IDC_SA_FRAME_RATE, &s.m_nFrameRate, 30, 120, IDC_SA_FRAME_RATE_SPIN, 1);
    // 22 checks: the two stage flags, then 20 vanish switches.
    m_cgCheck.resize(22);
    m_cgCheck[0].m_Data.Set(IDC_SA_USE_Z, &s.m_bUseZ);
    m_cgCheck[1].m_Data.Set(IDC_SA_NO_DAMAGE_OFFSCREEN, &s.m_bNoDamageOffscreen);
    for (int r = 0; r < 5; r++) {
        for (int e = 0; e < 4; e++) {
            // For example, r = 2 and e = 3 give i = 11. That fills check slot 13 and integer slot
            // 12, and both control ids are their base plus 11.
            const int i = 4 * r + e;
            m_cgCheck[2 + (size_t)i].m_Data.Set((WORD)(IDC_SA_VANISH_ON + i), VanishFlag(s.m_VanishArea[r], e));
            m_cgInt[1 + (size_t)i].m_Data.Set((WORD)(IDC_SA_VANISH + i), VanishDistance(s.m_VanishArea[r], e), 0, 99,
                                              (WORD)(IDC_SA_VANISH_SPIN + i), 1);
        }
    }
    m_cgCombo.resize(2);
    m_cgCombo[0].m_Data.Set(IDC_SA_HIT_LEVEL, &s.m_nHitLevel, g_szHitLevel, 1);
    m_cgCombo[1].m_Data.Set(IDC_SA_SHOT_PRECISION, &s.m_nShotHitPrecision, g_szShotHitPrecision, 0);
}

cEdStageAdvPage::~cEdStageAdvPage() { Destroy(); }

void cEdStageAdvPage::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    // Runs after AllDataToCtrl because it reads the tick states from the controls, not from the
    // stage.
    UpdateEnable();
    m_bInit = 1;
}

void cEdStageAdvPage::UpdateEnable() {
    // Each of the 20 distances can be edited only while its own switch is ticked. The switch and
    // the distance share the offset i.
    for (int i = 0; i < 20; i++) {
        CTRL_CHECK_CLASS<int>* on = FindCtrl(m_cgCheck, (WORD)(IDC_SA_VANISH_ON + i));
        EnableCtrl(m_cgInt, (WORD)(IDC_SA_VANISH + i), on && on->GetCheck() == BST_CHECKED);
    }
}

void cEdStageAdvPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    // After init, any data change in a control sets the enabling again. The Apply button is lit
    // for every command.
    if (m_bInit && IsDataChange(wParam)) UpdateEnable();
    PageChanged(this);
}

int cEdStageAdvPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    // The enabling is set again each time the sheet shows this page.
    if (IsSetActive(msg, lParam) && m_bInit) UpdateEnable();
    return r;
}

// ---- 242

cEdStageAdv2Page::cEdStageAdv2Page(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : DLG_CLASS(resID, parent, kind, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    cEdStage& s = g_Stage;
    // Each row needs two integer controls, width and height, at slots 2i and 2i+1, plus one label.
    m_cgInt.resize(2 * kHitBoxRows);
    m_cgStatic.resize(kHitBoxRows);
    int positions = 0;
    for (const HITBOX_ROW& row : g_HitBoxRows) positions += row.wPos ? 1 : 0;
    // One combo per row that has a position id, plus a fixed 8 for the two combos that each
    // g_HitBoxShows entry adds. That table and this number must change together.
    m_cgCombo.resize((size_t)positions + 8);
    size_t combo = 0;
    for (int i = 0; i < kHitBoxRows; i++) {
        const HITBOX_ROW& row = g_HitBoxRows[i];
        int32_t* size = HitBoxSize(s, row);
        m_cgInt[2 * (size_t)i].m_Data.Set(row.wWidth, &size[0], 1, row.nMax, row.wWidthSpin, 1);
        m_cgInt[2 * (size_t)i + 1].m_Data.Set(row.wHeight, &size[1], 1, row.nMax, row.wHeightSpin, 1);
        m_cgStatic[(size_t)i].m_Data.Set((WORD)(IDC_SH_LABEL + i));
        // Rows whose wPos is 0 get no combo, so combo counts only the slots that were filled.
        if (row.wPos) m_cgCombo[combo++].m_Data.Set(row.wPos, HitBoxPos(s, row), g_szBoxPos, 0);
    }
    for (const HITBOX_SHOW& show : g_HitBoxShows) {
        m_cgCombo[combo++].m_Data.Set(show.wShow, &s.m_aHeroBoxShow[show.nIndex], g_szBoxShow, 0);
        m_cgCombo[combo++].m_Data.Set(show.wColour, &s.m_aHeroBoxColour[show.nIndex], g_szBoxColour, 0);
    }
}

cEdStageAdv2Page::~cEdStageAdv2Page() { Destroy(); }

void cEdStageAdv2Page::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgStatic);
    AllDataToCtrl();
    UpdateEnable();
    cString text;
    for (int i = 0; i < kHitBoxRows; i++) {
        // Each row's default text is appended to its label after the controls have been filled.
        HitBoxDefaultText(text, g_HitBoxRows[i]);
        m_cgStatic[(size_t)i].m_Ctrl.AppendText(text.c_str());
    }
    m_bInit = 1;
}

void cEdStageAdv2Page::UpdateEnable() {
    for (const HITBOX_SHOW& show : g_HitBoxShows) {
        CTRL_COMBO_CLASS<int>* list = FindCtrl(m_cgCombo, show.wShow);
        // A colour can be chosen only while its show combo holds nonzero data.
        EnableCtrl(m_cgCombo, show.wColour, list && list->GetCurData() != 0);
    }
}

void cEdStageAdv2Page::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    if (m_bInit && IsDataChange(wParam)) UpdateEnable();
    PageChanged(this);
}

int cEdStageAdv2Page::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (IsSetActive(msg, lParam) && m_bInit) UpdateEnable();
    return r;
}
