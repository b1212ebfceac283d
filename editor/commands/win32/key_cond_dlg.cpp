// The key-condition dialog: a working copy bound to the controls, written back on OK.
#include "editor/commands/win32/key_cond_dlg.h"
#include "data/flow_tables.h"
#include "editor/commands/app/key_cond_res.h"
#include "editor/controls/win32/ctrl_bind.h"

namespace {

// The combo of each key, in key order.
const WORD kKeyCombo[kKeyCount] = {IDC_KC_DIR_NEUTRAL, IDC_KC_LEFT,      IDC_KC_RIGHT,     IDC_KC_UP,
                                   IDC_KC_DOWN,        IDC_KC_LEFT_UP,   IDC_KC_LEFT_DOWN, IDC_KC_RIGHT_UP,
                                   IDC_KC_RIGHT_DOWN,  IDC_KC_ANY_DIR,   IDC_KC_ACT_NEUTRAL, IDC_KC_Z,
                                   IDC_KC_X,           IDC_KC_C,         IDC_KC_V,         IDC_KC_A,
                                   IDC_KC_S,           IDC_KC_D,         IDC_KC_F};
// Upper limit of both press counts, and the top of the maximum's range in UpdateCounts.
constexpr int16_t kCountMax = 999;

// The context is read as a pointer to a cEdKeyCond pointer; a null context gives a null key
// condition, so the dialog edits a default working copy and writes nothing back.
cEdKeyCond* KeyCondOf(const void* context) { return context ? *(cEdKeyCond* const*)context : nullptr; }

}  // namespace

cEdKeyCondDlg::cEdKeyCondDlg(uint32_t resID, WND_CLASS* parent, int kind, const void* context, cWndList* list,
                             CTRL_CLASS* place, BOOL center)
    : cEdKeyCondDlg(resID, parent, kind, KeyCondOf(context), list, place, center) {}

cEdKeyCondDlg::cEdKeyCondDlg(uint32_t resID, WND_CLASS* parent, int kind, cEdKeyCond* keyCond, cWndList* list,
                             CTRL_CLASS* place, BOOL center)
    : DLG_CLASS(resID, parent, kind, list, place, center), m_lpKeyCond(keyCond) {
    // Without a key condition, m_Work keeps its default values.
    if (m_lpKeyCond) m_Work = *m_lpKeyCond;
    // A record from a damaged file may hold fewer key states: the missing ones read as ignored.
    if ((int)m_Work.m_bbKeyState.size() < kKeyCount) m_Work.m_bbKeyState.resize(kKeyCount, 0);
    // Bind takes the addresses of m_bbKeyState's elements, so it runs only after the resize above.
    Bind();
}

cEdKeyCondDlg::~cEdKeyCondDlg() { Destroy(); }

void cEdKeyCondDlg::Bind() {
    m_cgShort.resize(2);
    // Both counts are bound with the range 1 to kCountMax and their own spin controls.
    m_cgShort[0].m_Data.Set(IDC_KC_MIN, &m_Work.m_nPressMin, 1, kCountMax, IDC_KC_MIN_SPIN, 1);
    m_cgShort[1].m_Data.Set(IDC_KC_MAX, &m_Work.m_nPressMax, 1, kCountMax, IDC_KC_MAX_SPIN, 1);
    m_cgCheck.resize(2);
    m_cgCheck[0].m_Data.Set(IDC_KC_FRONT_BACK, &m_Work.m_bFrontBack);
    m_cgCheck[1].m_Data.Set(IDC_KC_ENDLESS, &m_Work.m_bPressEndless);
    // One combo per key, plus a last one at index kKeyCount for how the keys are judged.
    m_cgCombo.resize(kKeyCount + 1);
    for (int i = 0; i < kKeyCount; i++)
        m_cgCombo[(size_t)i].m_Data.Set(kKeyCombo[i], &m_Work.m_bbKeyState[(size_t)i], g_szKeyState, 0);
    m_cgCombo[kKeyCount].m_Data.Set(IDC_KC_JUDGE, &m_Work.m_nJudgeType, g_szKeyJudge, 0);
}

void cEdKeyCondDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    // The values are shown before UpdateCounts reads them back from the controls.
    AllDataToCtrl();
    UpdateCounts();
    // m_bInit is set last, so that notifications sent while the controls are being filled never
    // reach UpdateCounts.
    m_bInit = 1;
}

void cEdKeyCondDlg::UpdateCounts(WORD changed) {
    CTRL_EDITVAL_CLASS<int16_t>* min = FindCtrl(m_cgShort, IDC_KC_MIN);
    CTRL_EDITVAL_CLASS<int16_t>* max = FindCtrl(m_cgShort, IDC_KC_MAX);
    CTRL_CHECK_CLASS<int8_t>* endless = FindCtrl(m_cgCheck, IDC_KC_ENDLESS);
    // When any of the three controls is missing, nothing is adjusted.
    if (!min || !max || !endless) return;
    // For example, a minimum of 5 limits the maximum to the range 5 to 999.
    max->SetRange(min->GetValue(), kCountMax);
    // A maximum below a new minimum is raised to it; one being typed is checked as it is typed.
    if (changed == IDC_KC_MAX) max->OnChange();
    else max->SetValue(max->GetValue());
    // A checked endless box greys out both counts; their values stay as they are.
    const BOOL counts = !endless->GetCheck();
    min->Enable(counts);
    max->Enable(counts);
}

void cEdKeyCondDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_KC_OK:
    case IDOK:
        // All controls are read into m_Work first; the record is overwritten only when the dialog
        // was given one.
        AllCtrlToData();
        if (m_lpKeyCond) *m_lpKeyCond = m_Work;
        End(IDOK);
        return;
    case IDC_KC_CANCEL:
    // Cancel drops m_Work, so the record keeps its old values.
    case IDCANCEL: End(0); return;
    default: break;
    }
    if (m_bInit) {
        // The id of the changed control tells UpdateCounts whether the maximum itself is being
        // typed.
        if (const WORD id = IsDataChange(wParam)) UpdateCounts(id);
    }
}

int cEdKeyCondDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    // Closing the window counts as a cancel and is reported as handled, after the default
    // processing has run.
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}
