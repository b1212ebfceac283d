// The project options sheet "プロジェクトオプション": the general page (the default records,
// the game program of a test play, old stage files) and the inheritance defaults, bound straight
// to g_PrjOption and written to data\PrjOption.dat when the sheet applies.
#include "common/file_dialog.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/platform.h"
#include "data/ed_state.h"
#include "data/file_name.h"
#include "data/prj_option.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"
#include "editor/database/app/sys_dialogs_res.h"
#include "editor/database/prj_inherit_ids.h"
#include "editor/database/system_frame.h"
#include "editor/palettes/data_frames.h"
#include "editor/database/editor_frames.h"

#include <new>

namespace {

cEdProjectOptionFrame* s_lpLooseFrame = nullptr;

const cString kParentCommon[] = {"継承しない", "コモンパレット", ""};
const cString kParentStage[] = {"継承しない", "ステージパレット", ""};
// Positions 0 and 1 of the stage-to-placed combos stand for the values 0 and 2.
const cVector<int>& StageParentValues() {
    // Built once on first use and kept for the program's life, because each stage-role combo's
    // lpConv points at it.
    static const cVector<int> s_v = [] {
        cVector<int> v;
        v.push_back(0);
        v.push_back(2);
        return v;
    }();
    return s_v;
}

template <class T>
void Delete(T*& frame) {
    // The caller's pointer is cleared before the delete, so anything reaching the same slot during
    // destruction sees null rather than a deleted frame.
    T* f = frame;
    frame = nullptr;
    delete f;
}

}  // namespace

// ---- the sheet

cEdProjectOptionFrame::cEdProjectOptionFrame(int mode, WND_CLASS* owner, cWndList* list)
    : cPropSheet(mode, owner, list) {
    m_lpRegistKey = this;
    cEdProjectOptionFrame** slot = ProjectEditorLinks().ProjectOptionFrameSlot(owner);
    // The window list is given the slot that will point at this sheet. When the links supply none,
    // the file's own pointer serves as the slot and is set here.
    if (list) list->Add(this, slot ? slot : &s_lpLooseFrame);
    if (!slot) s_lpLooseFrame = this;
}

cEdProjectOptionFrame::~cEdProjectOptionFrame() {
    SafeDelete(m_lpGeneralPage);
    SafeDelete(m_lpInheritPage);
}

void cEdProjectOptionFrame::Create() {
    // If either allocation fails, OutOfMemory is reported and no sheet is made. A page that was
    // allocated stays in its member, and the destructor deletes it.
    m_lpGeneralPage = new (std::nothrow) cEdProjectGeneralPage(IDD_PRJ_GENERAL, m_lpParent, 2, m_lpWndList);
    m_lpInheritPage = new (std::nothrow) cEdInheritDefaultPage(IDD_PRJ_INHERIT, m_lpParent, 2, m_lpWndList);
    if (!m_lpGeneralPage || !m_lpInheritPage) {
        OutOfMemory();
        return;
    }
    m_lpGeneralPage->m_lpFrame = this;
    m_lpInheritPage->m_lpFrame = this;
    m_vPage.clear();
    // The general page must come first. The inheritance page's apply checks the general page's
    // window to decide which page saves.
    m_vPage.push_back(m_lpGeneralPage);
    m_vPage.push_back(m_lpInheritPage);
    cPropSheet::Create();
    if (m_hSheet) SetWindowTextA(m_hSheet, "プロジェクトオプション");
}

BOOL cEdProjectOptionFrame::Save() {
    // A page never shown has no controls to store: its fields stay as they are.
    for (DLG_CLASS* p : {(DLG_CLASS*)m_lpGeneralPage, (DLG_CLASS*)m_lpInheritPage})
        if (p && p->m_hWnd) p->AllCtrlToData();
    const char* path = g_FileName[FN_PRJ_OPTION].c_str();
    // The controls are bound straight to g_PrjOption, so the live options already hold the page
    // values before the write. A failed write reports the error and returns FALSE, leaving those
    // values in memory.
    if (!g_PrjOption.Save(path)) {
        ErrorBoxf("%s の保存に失敗しました！\n設定の変更は保持されています。", path);
        return FALSE;
    }
    return TRUE;
}

namespace {
// The apply of either page: the frame saves once.
int OnApply(HWND page, cEdProjectOptionFrame* frame, bool saver) {
    BOOL ok = TRUE;
    if (saver && frame) ok = frame->Save();
    // A dialog procedure's notify answer must go through DWLP_MSGRESULT.
    // PSNRET_INVALID_NOCHANGEPAGE keeps the sheet open on this page after a failed save.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
    return 1;
}
}  // namespace

// ---- the general page

cEdProjectGeneralPage::cEdProjectGeneralPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : DLG_CLASS(resID, parent, kind, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    cEdPrjOption& o = g_PrjOption;
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_PRJ_MIGRATION, &o.m_nStageMigration, g_StageMigrationText, 0);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_PRJ_AUTO_GAME, &o.m_bAutoGameProgram);
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_PRJ_GAME_PATH, &o.m_szGameProgram, 260, FALSE);
}

cEdProjectGeneralPage::~cEdProjectGeneralPage() {
    // The page window is destroyed before any default-record editor it opened is deleted.
    Destroy();
    Delete(m_lpBlockFrame);
    Delete(m_lpCharaFrame);
    Delete(m_lpItemFrame);
}

void cEdProjectGeneralPage::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgText);
    AllDataToCtrl();
    // Runs after AllDataToCtrl, because it reads the check box's on-screen state.
    UpdateEnable();
    m_bInit = 1;
}

void cEdProjectGeneralPage::UpdateEnable() {
    // The path edit is usable only while the automatic game-program box is cleared. It reads the
    // box itself rather than the option, so it follows a click that has not been applied yet.
    if (m_hWnd) EnableCtrl(m_cgText, IDC_PRJ_GAME_PATH, IsDlgButtonChecked(m_hWnd, IDC_PRJ_AUTO_GAME) != BST_CHECKED);
}

// Kind 0 picks the block default, 1 the character default, and any other value the item default.
// g_EdState is pointed at that record of g_PrjOption, with m_nEditFrom 3, before the editor is
// built. Every listed window is disabled, and they are re-enabled only if allocation fails.
void cEdProjectGeneralPage::OpenDefaultEditor(int kind) {
    cEdState& st = g_EdState;
    st.m_nEditFrom = 3;
    switch (kind) {
    case 0: st.m_lpEditBlock = &g_PrjOption.m_DefBlock; break;
    case 1: st.m_lpEditChara = &g_PrjOption.m_DefChara; break;
    default: st.m_lpEditItem = &g_PrjOption.m_DefItem; break;
    }
    g_WndList.EnableAll(FALSE);
    WND_CLASS* parent = m_lpParentClass;
    bool made = true;
    switch (kind) {
    case 0:
        // Any earlier editor of this kind is deleted, and the opener is registered for the slot
        // before the new frame exists.
        Delete(m_lpBlockFrame);
        SetDefaultRecordOpener(&m_lpBlockFrame, m_lpFrame);
        if ((made = (m_lpBlockFrame = new (std::nothrow) cEdBlockDataFrame(1, parent, &g_WndList)) != nullptr))
            m_lpBlockFrame->Create();
        break;
    case 1:
        Delete(m_lpCharaFrame);
        SetDefaultRecordOpener(&m_lpCharaFrame, m_lpFrame);
        if ((made = (m_lpCharaFrame = new (std::nothrow) cEdCharaDataFrame(1, parent, &g_WndList)) != nullptr))
            m_lpCharaFrame->Create();
        break;
    default:
        Delete(m_lpItemFrame);
        SetDefaultRecordOpener(&m_lpItemFrame, m_lpFrame);
        if ((made = (m_lpItemFrame = new (std::nothrow) cEdItemDataFrame(1, parent, &g_WndList)) != nullptr))
            m_lpItemFrame->Create();
        break;
    }
    if (!made) {
        g_WndList.EnableAll(TRUE);
        OutOfMemory();
    }
}

void cEdProjectGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (!m_bInit) return;
    switch (id) {
    case IDC_PRJ_DEF_BLOCK:
    case IDC_PRJ_DEF_CHARA:
    case IDC_PRJ_DEF_ITEM:
        // This needs the three button ids to be consecutive in this order. IDC_PRJ_DEF_CHARA gives
        // kind 1 and IDC_PRJ_DEF_ITEM gives kind 2.
        if (code == BN_CLICKED) OpenDefaultEditor(id - IDC_PRJ_DEF_BLOCK);
        break;
    case IDC_PRJ_GAME_BROWSE:
        if (code == BN_CLICKED) {
            static const char kFilter[] = "ExeFile ( *.exe )\0*.exe\0";
            char path[kMaxPath] = "";
            // A cancelled dialog leaves the edit alone, but the sheet is still marked changed
            // below.
            if (!OpenFileDialog(m_hWnd, path, sizeof path, ".\\", "ゲームプログラムの選択", kFilter, "exe", FALSE,
                                nullptr))
                break;
            // Another drive has no relative form: the choice is left alone. The test play checks
            // the program itself when it starts it.
            if (!ToRelativePath(path)) return;
            if (CTRL_EDITSTR_CLASS* t = FindCtrl(m_cgText, IDC_PRJ_GAME_PATH)) t->SetText(path);
        }
        break;
    default: break;
    }
    // Any data change re-evaluates the path edit's enable state, which covers clicks on the
    // automatic check box.
    if (IsDataChange(wParam)) UpdateEnable();
    if (m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

int cEdProjectGeneralPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NOTIFY: {
        const NMHDR* hdr = (const NMHDR*)lParam;
        if (hdr && hdr->code == (UINT)PSN_APPLY) r = OnApply(hwnd, m_lpFrame, true);
        break;
    }
    case WM_DESTROY:
        // When this page's window is destroyed, the links are told the options sheet has closed.
        ProjectEditorLinks().OnProjectOptionClosed();
        break;
    case WM_CLOSE: End(0); break;
    default: break;
    }
    return r;
}

// ---- the inheritance defaults page

cEdInheritDefaultPage::cEdInheritDefaultPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : DLG_CLASS(resID, parent, kind, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    cEdPrjOption& o = g_PrjOption;
    int n = 0;
    // For each of three kinds and three roles, the inheritance vector is grown with zeros to the
    // kind's group count. One check box is bound per group, taking ids in order from
    // kInheritDefaultIds; n counts the ids taken.
    for (int k = 0; k < 3; k++)
        for (int role = 0; role < 3; role++) {
            cByteVector& v = o.DefInherit(role, k);
            const int groups = InheritGroupCount(k);
            if ((int)v.size() < groups) v.resize((size_t)groups, 0);
            for (int j = 0; j < groups && kInheritDefaultIds[n] != -1; j++, n++) {
                m_cgCheck.emplace_back();
                m_cgCheck.back().m_Data.Set((WORD)kInheritDefaultIds[n], &v[(size_t)j]);
            }
        }
    // The check fails if ids remain before the table's -1 end or if the count differs from
    // InheritDefaultIdCount. The error is then shown and logged, and the main window is asked to
    // close.
    if (kInheritDefaultIds[n] != -1 || n != InheritDefaultIdCount()) {
        ErrorBoxf("継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)");
        ReportLog("継承データの数が一致しません！");
        Platform().PostCloseMainWindow();
    }
    m_cgCombo.resize(9);
    for (int i = 0; i < 9; i++) {
        // Combos 0-2 have role 0, 3-5 role 1, and 6-8 role 2. The kRoleStageToPlaced combos show
        // the stage texts and store through StageParentValues, so position 1 stores 2.
        const int role = i / 3;
        CTRL_COMBO_DATA<int>& d = m_cgCombo[(size_t)i].m_Data;
        d.Set((WORD)kInheritParentIds[i], &o.m_nDefParent[i], role == kRoleStageToPlaced ? kParentStage : kParentCommon,
              0);
        if (role == kRoleStageToPlaced) d.lpConv = &StageParentValues();
    }
}

cEdInheritDefaultPage::~cEdInheritDefaultPage() { Destroy(); }

void cEdInheritDefaultPage::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    m_bInit = 1;
}

void cEdInheritDefaultPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    // Every command after OnInit marks the sheet changed, since the page's only bound controls are
    // check boxes and combos.
    if (m_bInit && m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

int cEdInheritDefaultPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NOTIFY: {
        const NMHDR* hdr = (const NMHDR*)lParam;
        // The general page, always made first, saves for both.
        if (hdr && hdr->code == (UINT)PSN_APPLY)
            r = OnApply(hwnd, m_lpFrame, !(m_lpFrame && m_lpFrame->m_lpGeneralPage && m_lpFrame->m_lpGeneralPage->m_hWnd));
        break;
    }
    case WM_CLOSE: End(0); break;
    default: break;
    }
    return r;
}
