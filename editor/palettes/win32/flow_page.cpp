// The flow page: the flow list and the selected flow's settings and inner lists, kept in the
// buffer m_CurFlow and written back into the flow after every change.
#include "editor/palettes/win32/flow_page.h"
#include "data/flow_tables.h"
#include "editor/commands/app/commands_res.h"
#include "editor/commands/app/key_cond_res.h"
#include "editor/commands/cmd_summary.h"
#include "editor/commands/key_cond_summary.h"
#include "editor/core/chip_draw.h"

namespace {

// The 継承 box of the flows; its controls are enabled by the page itself (there are more than
// a box holds, and the flow's own ones also need a flow selected).
const INHERIT_BOX kFlowBoxes[] = {{IDC_EP_INHERIT0, {0}}};

// Enabled with the box clear.
const WORD kFlowListCtrls[] = {IDC_FP_FLOW_LIST, IDC_FP_FLOW_INSERT, IDC_FP_FLOW_DELETE};
// Enabled with the box clear and a flow selected (the group also needs timing 0).
const WORD kFlowCtrls[] = {IDC_FP_ID,         IDC_FP_TIMING,     IDC_FP_TEST_PLAY,  IDC_FP_COND_LIST,
                           IDC_FP_COND_INSERT, IDC_FP_COND_EDIT,  IDC_FP_COND_DELETE, IDC_FP_JUDGE,
                           IDC_FP_LATCH,      IDC_FP_KEY_LIST,   IDC_FP_KEY_INSERT, IDC_FP_KEY_EDIT,
                           IDC_FP_KEY_DELETE, IDC_FP_EASE,       IDC_FP_HOLD_REPEAT, IDC_FP_CMD_LIST,
                           IDC_FP_CMD_INSERT, IDC_FP_CMD_EDIT,   IDC_FP_CMD_DELETE};

// Line builder handed to the flow list's data block. With a null text or flow it writes nothing,
// so the text keeps whatever it held before.
void FlowLine(cString* text, int index, const cEdFlow* flow) {
    if (text && flow) FormatFlowSummary(*text, index, *flow);
}
void KeyCondLine(cString* text, int index, const cEdKeyCond* kc) {
    if (text && kc) FormatKeyCondSummary(*text, index, *kc);
}
// The line index is ignored. The text is cleared first, so a null command gives an empty line
// rather than the previous line's text.
void CmdLine(cString* text, int, const cEdCommand* cmd) {
    if (!text) return;
    text->clear();
    if (cmd) FormatCmdSummary(*text, *cmd);
}

// Indices into m_cgCombo and m_cgCheck. kCombos and kChecks are the sizes Prepare gives those
// vectors, so a new entry goes before the count and needs its own Set in BindControls.
enum { kComboId, kComboGroup, kComboTiming, kComboJudge, kCombos };
enum { kCheckTestPlay, kCheckLatch, kCheckHoldRepeat, kChecks };

}  // namespace

// Prepare must run before LoadControls. BindShared reads m_lpBoxes, m_nBoxes and m_nFirstGroup,
// and BindControls indexes m_cgCombo and m_cgCheck, which Prepare sizes.
cEdFlowPage::cEdFlowPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdChara>(resID, frame, index, list) {
    Prepare();
    // Session is null only without a frame; then no record is loaded here.
    if (cEntrySession<cEdChara>* s = Session()) LoadControls(s->Current());
}

// Page index 3, as in the character editor: never the master page that writes a record back.
cEdFlowPage::cEdFlowPage(uint32_t resID, WND_CLASS* parent, cWndList* list)
    : cEdEntryPage<cEdChara>(resID, parent, 3, list), m_bItemFlow(1) {
    // m_bItemFlow is already set by the initialiser list, so OnInit and DrawPreviews can tell this
    // popup apart from a frame page.
    Prepare();
    // Only the flows of the working character are used.
    cEdChara holder;
    // Without an item flow list the holder keeps no flows, and BindControls then shows it one new
    // flow.
    if (const cFlowList* flows = g_EdStateRef().m_lpItemFlowList) holder.m_vFlow = *flows;
    LoadControls(&holder);
}

// The single box stands for inheritance group 36 (m_nFirstGroup + 0). BindShared indexes
// m_bbInherit[36], so the character's group count must exceed 36.
void cEdFlowPage::Prepare() {
    m_lpBoxes = kFlowBoxes;
    m_nBoxes = 1;
    m_nFirstGroup = 36;
    m_cgCombo.resize(kCombos);
    m_cgCheck.resize(kChecks);
    // The preview is a 32 by 32 picture.
    m_cgPreview.m_Data.Set(IDC_FP_PREVIEW, 32, 32);
}

cEdFlowPage::~cEdFlowPage() { Destroy(); }

void cEdFlowPage::BindControls() {
    // A character without flows is shown one new flow; the record it came from gains it only
    // when the editor is confirmed.
    if (m_Work.m_vFlow.empty()) m_Work.m_vFlow.push_back(cEdFlow());
    // The flow list uses m_CurFlow as the buffer of its current line and holds at most kMaxFlows
    // flows.
    m_cgFlowList.m_Data.Set(IDC_FP_FLOW_LIST, &m_Work.m_vFlow, &m_vFlowWork, &m_CurFlow, TRUE, FlowLine, TRUE, 1,
                            kMaxFlows, 0, TRUE, FALSE);
    // m_vFlow is never empty here because of the push above. Every inner list, combo and check
    // binds to m_CurFlow, not to m_Work, so their edits reach the record only through StoreFlow's
    // ApplyCurrent.
    m_CurFlow = m_Work.m_vFlow[0];
    m_cgFlowCond.m_Data.Set(IDC_FP_COND_LIST, &m_CurFlow.m_Conditions, &m_vFlowCondWork, nullptr, TRUE, CondLine, TRUE,
                            0, kMaxFlowConditions, 0, TRUE, FALSE);
    m_cgKeyCondList.m_Data.Set(IDC_FP_KEY_LIST, &m_CurFlow.m_KeyConds, &m_vKeyCondWork, nullptr, TRUE, KeyCondLine,
                               TRUE, 0, kMaxKeyConds, 0, TRUE, FALSE);
    m_cgCmdList.m_Data.Set(IDC_FP_CMD_LIST, &m_CurFlow.m_Commands, &m_vCmdWork, nullptr, TRUE, CmdLine, TRUE, 0,
                           kMaxFlowCommands, 0, TRUE, FALSE);
    m_cgCombo[kComboId].m_Data.Set(IDC_FP_ID, &m_CurFlow.m_nID, g_szFlowId, 0);
    m_cgCombo[kComboGroup].m_Data.Set(IDC_FP_GROUP, &m_CurFlow.m_nGroup, g_szGroupId, 0);
    m_cgCombo[kComboTiming].m_Data.Set(IDC_FP_TIMING, &m_CurFlow.m_nTiming, g_szTrigger, 0);
    m_cgCombo[kComboJudge].m_Data.Set(IDC_FP_JUDGE, &m_CurFlow.m_nJudgeType, g_szJudgeType, 0);
    m_cgCheck[kCheckTestPlay].m_Data.Set(IDC_FP_TEST_PLAY, &m_CurFlow.m_bTestPlayOnly);
    m_cgCheck[kCheckLatch].m_Data.Set(IDC_FP_LATCH, &m_CurFlow.m_bLatch);
    m_cgCheck[kCheckHoldRepeat].m_Data.Set(IDC_FP_HOLD_REPEAT, &m_CurFlow.m_bHoldRepeat);
    // The ease value is bounded 0..10, with its spin stepping by 1.
    m_cgEase.m_Data.Set(IDC_FP_EASE, &m_CurFlow.m_nInputEase, (int8_t)0, (int8_t)10, IDC_FP_EASE_SPIN, (int8_t)1);
}

// The flow list first: binding it loads the buffer the others show; the edit field last, as
// its change report arrives while it is filled.
void cEdFlowPage::AttachControls(bool again) {
    // While m_bLoading is set, OnWatch ignores data changes and StoreFlow returns at once. This
    // way the change reports raised while controls are filled are not written back into the flow.
    m_bLoading = 1;
    if (again) {
        ReattachCtrl(m_cgFlowList);
        ReattachCtrl(m_cgFlowCond);
        ReattachCtrl(m_cgKeyCondList);
        ReattachCtrl(m_cgCmdList);
        ReattachCtrls(m_cgCombo);
        ReattachCtrls(m_cgCheck);
        ReattachCtrl(m_cgEase);
        // Another record: every list starts at its first line.
        SelectFirstLines();
    } else {
        AddCtrl(m_cgFlowList);
        AddCtrl(m_cgFlowCond);
        AddCtrl(m_cgKeyCondList);
        AddCtrl(m_cgCmdList);
        AddCtrls(m_cgCombo);
        AddCtrls(m_cgCheck);
        AddCtrl(m_cgEase);
        AddCtrl(m_cgPreview);
    }
    m_bLoading = 0;
}

// Loading is held across the base OnInit, whose AllDataToCtrl fills every control, and across the
// first selection below.
void cEdFlowPage::OnInit(WPARAM wParam, LPARAM lParam) {
    m_bLoading = 1;
    cEdEntryPage<cEdChara>::OnInit(wParam, lParam);
    if (m_bItemFlow) {
        // As a popup the page is titled and hides its header, preview and 継承 box, since an item's
        // flows have no parent to inherit from.
        SetWindowTextA(m_hWnd, "フローデータ");
        // An item's flows have no entry, picture or parent; the entry number and arrows are
        // already hidden for a record that is not a palette entry.
        for (WORD id : {(WORD)IDC_FP_HEADER, (WORD)IDC_FP_PREVIEW, (WORD)IDC_EP_INHERIT0})
            if (HWND h = GetDlgItem(m_hWnd, id)) ShowWindow(h, SW_HIDE);
    } else {
        // In a frame the sheet's own buttons confirm or cancel, so the page's OK and Cancel are
        // hidden.
        for (WORD id : {(WORD)IDC_FP_OK, (WORD)IDC_FP_CANCEL})
            if (HWND h = GetDlgItem(m_hWnd, id)) ShowWindow(h, SW_HIDE);
    }
    // Unlike the entry page's condition list, the flow list gets an insert id in both its
    // accelerator and its popup.
    m_cgFlowList.m_Ctrl.SetAccelCustom(IDR_LIST_ACCEL_1_INS, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0,
                                       ID_LIST1_INSERT, 0, ID_LIST1_DELETE);
    m_cgFlowList.m_Ctrl.SetPopupCustom(IDR_LIST_POPUP_1_INS, ID_LIST1_POP_CUT, ID_LIST1_POP_COPY, ID_LIST1_POP_PASTE,
                                       0, ID_LIST1_POP_INSERT, 0, ID_LIST1_POP_DELETE);
    // Insert in the inner lists opens the record's dialog: the page takes those commands.
    m_cgFlowCond.m_Ctrl.SetAccelCustom(IDR_LIST_ACCEL_2_INS, ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, 0,
                                       ID_LIST2_INSERT, 0, ID_LIST2_DELETE);
    m_cgFlowCond.m_Ctrl.SetPopupCustom(IDR_LIST_POPUP_2_INS, ID_LIST2_POP_CUT, ID_LIST2_POP_COPY, ID_LIST2_POP_PASTE,
                                       0, ID_LIST2_POP_INSERT, 0, ID_LIST2_POP_DELETE);
    m_cgKeyCondList.m_Ctrl.SetAccelCustom(IDR_LIST_ACCEL_3_INS, ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, 0,
                                          ID_LIST3_INSERT, 0, ID_LIST3_DELETE);
    m_cgKeyCondList.m_Ctrl.SetPopupCustom(IDR_LIST_POPUP_3_INS, ID_LIST3_POP_CUT, ID_LIST3_POP_COPY,
                                          ID_LIST3_POP_PASTE, 0, ID_LIST3_POP_INSERT, 0, ID_LIST3_POP_DELETE);
    m_cgCmdList.m_Ctrl.SetAccelCustom(IDR_LIST_ACCEL_4_INS, ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, 0,
                                      ID_LIST4_INSERT, 0, ID_LIST4_DELETE);
    m_cgCmdList.m_Ctrl.SetPopupCustom(IDR_LIST_POPUP_4_INS, ID_LIST4_POP_CUT, ID_LIST4_POP_COPY, ID_LIST4_POP_PASTE, 0,
                                      ID_LIST4_POP_INSERT, 0, ID_LIST4_POP_DELETE);
    // RunStateHandlers runs again once loading ends and a flow is selected, so the enables follow
    // that flow.
    SelectFirstLines();
    m_bLoading = 0;
    RunStateHandlers();
}

// False with the list's end line selected, where no record stands behind the line.
bool cEdFlowPage::HasFlow() { return m_cgFlowList.m_Ctrl.CurrentRecord() != nullptr; }

void cEdFlowPage::SelectFirstLines() {
    CTRL_LIST_CLASS<cEdFlow>& flows = m_cgFlowList.m_Ctrl;
    if (!flows.m_hWnd) return;
    flows.ClearSel(0, TRUE);
    flows.Refresh();
    ShowFlow();
}

// The previous m_bLoading is saved and restored rather than cleared. A call made inside
// AttachControls or OnInit therefore leaves loading on for its caller.
void cEdFlowPage::ShowFlow() {
    const int32_t loading = m_bLoading;
    m_bLoading = 1;
    auto show = [](auto& list) {
        if (!list.m_hWnd) return;
        // Each inner list is refilled from m_CurFlow and put back at its first line.
        list.DataToCtrl();
        list.ClearSel(0, FALSE);
        list.Refresh();
    };
    show(m_cgFlowCond.m_Ctrl);
    show(m_cgKeyCondList.m_Ctrl);
    show(m_cgCmdList.m_Ctrl);
    for (auto& g : m_cgCombo)
        if (g.m_Ctrl.m_hWnd) g.m_Ctrl.DataToCtrl();
    for (auto& g : m_cgCheck)
        if (g.m_Ctrl.m_hWnd) g.m_Ctrl.DataToCtrl();
    if (m_cgEase.m_Ctrl.m_hWnd) m_cgEase.m_Ctrl.DataToCtrl();
    m_bLoading = loading;
    // The enables are only recomputed once the page is initialised.
    if (m_bInit) RunStateHandlers();
}

// Nothing is stored while loading or on the end line, since there is no flow to receive it. Every
// control is copied into m_CurFlow first; ApplyCurrent then puts the buffer into the current flow.
// Reversing the order would write the flow's state from before the edit.
void cEdFlowPage::StoreFlow() {
    if (m_bLoading || !HasFlow()) return;
    for (auto& g : m_cgCombo) g.m_Ctrl.CtrlToData();
    for (auto& g : m_cgCheck) g.m_Ctrl.CtrlToData();
    m_cgEase.m_Ctrl.CtrlToData();
    m_cgFlowCond.m_Ctrl.CtrlToData();
    m_cgKeyCondList.m_Ctrl.CtrlToData();
    m_cgCmdList.m_Ctrl.CtrlToData();
    m_cgFlowList.m_Ctrl.ApplyCurrent();
}

// Returns while the page has no window.
void cEdFlowPage::RunStateHandlers() {
    if (!m_hWnd) return;
    // As in UpdateGroupEnables, the box counts only when the record has a parent.
    const bool inherited = m_Work.m_nInheritKind != 0 && IsDlgButtonChecked(m_hWnd, IDC_EP_INHERIT0) == BST_CHECKED;
    for (WORD id : kFlowListCtrls) EnableId(id, !inherited);
    // With the end line selected there is no flow to keep an edit: nothing can be edited.
    const bool flow = !inherited && HasFlow();
    for (WORD id : kFlowCtrls) EnableId(id, flow);
    // IDC_FP_GROUP is not in kFlowCtrls. Its enable is decided only by UpdateFlowNote, which must
    // therefore run after the loop above.
    UpdateFlowNote();
    DrawPreviews();
}

void cEdFlowPage::UpdateFlowNote() {
    CTRL_COMBO_CLASS<int8_t>& timing = m_cgCombo[kComboTiming].m_Ctrl;
    if (!timing.m_hWnd) return;
    // The note follows the timing the combo shows, which may not be stored yet.
    const int t = timing.GetCurData();
    SetDlgItemTextA(m_hWnd, IDC_FP_NOTE, FlowTimingNote(t));
    if (IsDlgButtonChecked(m_hWnd, IDC_EP_INHERIT0) == BST_CHECKED && m_Work.m_nInheritKind != 0) {
        EnableId(IDC_FP_GROUP, false);
        return;
    }
    CTRL_COMBO_CLASS<int8_t>& group = m_cgCombo[kComboGroup].m_Ctrl;
    // Only the control is reset here. m_CurFlow takes the 0 at the flow's next StoreFlow.
    if (!FlowGroupUsable(t)) group.SetCurData(0);  // stored with the flow's next change
    // Enabled only when the timing allows a group and a flow is selected.
    EnableId(IDC_FP_GROUP, FlowGroupUsable(t) && HasFlow());
}

bool cEdFlowPage::OnWatch(WPARAM wParam) {
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    // OK and Cancel exist only in the popup. IDCANCEL is included so that the dialog's cancel
    // command closes it the same way.
    if (m_bItemFlow && code == BN_CLICKED) {
        if (id == IDC_FP_OK) {
            AcceptItemFlows();
            return true;
        }
        if (id == IDC_FP_CANCEL || id == IDCANCEL) {
            End(0);
            return true;
        }
    }
    // List commands come first; they consume their ids whatever the notification code.
    if (OnListCommand(id, code, wParam)) return true;
    // Returns false during loading or for notifications that are not data changes, so nothing is
    // stored.
    if (m_bLoading || !IsDataChange(wParam)) return false;
    // The note is updated before storing, so a group reset by a timing without groups goes into
    // the same StoreFlow.
    if (id == IDC_FP_TIMING) UpdateFlowNote();
    StoreFlow();
    return true;
}

bool cEdFlowPage::OnListCommand(WORD id, WORD code, WPARAM wParam) {
    CTRL_LIST_CLASS<cEdFlow>& flows = m_cgFlowList.m_Ctrl;
    CTRL_LIST_CLASS<cEdCondition>& conds = m_cgFlowCond.m_Ctrl;
    CTRL_LIST_CLASS<cEdKeyCond>& keys = m_cgKeyCondList.m_Ctrl;
    CTRL_LIST_CLASS<cEdCommand>& cmds = m_cgCmdList.m_Ctrl;
    const bool click = code == BN_CLICKED;
    switch (id) {
    case IDC_FP_FLOW_LIST:
        if (code == LBN_SELCHANGE) {
            flows.OnSelChange();
            ShowFlow();
        }
        return true;
    case IDC_FP_FLOW_INSERT:
        // The shown flow is reloaded only when Insert added a line.
        if (click && flows.Insert()) ShowFlow();
        return true;
    case IDC_FP_FLOW_DELETE:
        if (click) {
            // Delete(-1) acts on the selection. ShowFlow then loads whatever line is current
            // afterwards.
            flows.Delete(-1, FALSE);
            ShowFlow();
        }
        return true;
    case ID_LIST1_PASTE:
    case ID_LIST1_POP_PASTE: PasteFlows(wParam); return true;
    case IDC_FP_COND_LIST:
    case IDC_FP_KEY_LIST:
    case IDC_FP_CMD_LIST:
        if (code == LBN_SELCHANGE) {
            if (id == IDC_FP_COND_LIST) conds.OnSelChange();
            else if (id == IDC_FP_KEY_LIST) keys.OnSelChange();
            else cmds.OnSelChange();
        } else if (code == LBN_DBLCLK && HasFlow()) {
            // A double-click opens an editor only while a flow is selected.
            if (id == IDC_FP_COND_LIST) EditCondition();
            else if (id == IDC_FP_KEY_LIST) EditKeyCond();
            else EditCommand();
        }
        return true;
    case IDC_FP_COND_INSERT:
    // The button and the popup insert act at once.
    case ID_LIST2_POP_INSERT: InsertCondition(); return true;
    case ID_LIST2_INSERT:
        // The accelerator insert acts only while its own list has the focus.
        if (conds.LbHasFocus()) InsertCondition();
        return true;
    case IDC_FP_COND_EDIT: EditCondition(); return true;
    case IDC_FP_KEY_INSERT:
    case ID_LIST3_POP_INSERT: InsertKeyCond(); return true;
    case ID_LIST3_INSERT:
        if (keys.LbHasFocus()) InsertKeyCond();
        return true;
    case IDC_FP_KEY_EDIT: EditKeyCond(); return true;
    case IDC_FP_CMD_INSERT:
    case ID_LIST4_POP_INSERT: InsertCommand(); return true;
    case ID_LIST4_INSERT:
        if (cmds.LbHasFocus()) InsertCommand();
        return true;
    case IDC_FP_CMD_EDIT: EditCommand(); return true;
    case ID_LIST2_PASTE:
    case ID_LIST2_POP_PASTE: PasteInto(conds, wParam, "基本条件"); return true;
    case ID_LIST3_PASTE:
    case ID_LIST3_POP_PASTE: PasteInto(keys, wParam, "キー条件"); return true;
    case ID_LIST4_PASTE:
    case ID_LIST4_POP_PASTE: PasteInto(cmds, wParam, "コマンド"); return true;
    case IDC_FP_COND_DELETE:
        if (click && HasFlow()) {
            conds.Delete(-1, FALSE);
            StoreFlow();
        }
        return true;
    case IDC_FP_KEY_DELETE:
        if (click && HasFlow()) {
            keys.Delete(-1, FALSE);
            StoreFlow();
        }
        return true;
    case IDC_FP_CMD_DELETE:
        if (click && HasFlow()) {
            cmds.Delete(-1, FALSE);
            StoreFlow();
        }
        return true;
    default: break;
    }
    // The flow list's own cut, copy and delete change the current flow, so the buffer is shown
    // again.
    if (flows.OnAccelCommand(wParam) || flows.OnPopupCommand(wParam)) {
        ShowFlow();
        return true;
    }
    // Cut, copy and delete of the inner lists; nothing of a flow that is not there.
    if (!HasFlow()) return false;
    // The inner lists are tried in order and the first that takes the command wins. Its change is
    // then written into the flow.
    bool ran = false;
    if (conds.OnAccelCommand(wParam) || conds.OnPopupCommand(wParam)) ran = true;
    else if (keys.OnAccelCommand(wParam) || keys.OnPopupCommand(wParam)) ran = true;
    else if (cmds.OnAccelCommand(wParam) || cmds.OnPopupCommand(wParam)) ran = true;
    if (ran) StoreFlow();
    return ran;
}

void cEdFlowPage::InsertCondition() {
    if (!HasFlow()) return;
    CTRL_LIST_CLASS<cEdCondition>& list = m_cgFlowCond.m_Ctrl;
    // A flow's condition may measure a distance.
    if (list.InsertAndEdit([&] { return EditConditionByPalette(list, 1, 1, m_lpWndList); })) StoreFlow();
}

void cEdFlowPage::EditCondition() {
    // The flow is stored only when the condition dialog reports an edit.
    if (HasFlow() && EditConditionByPalette(m_cgFlowCond.m_Ctrl, 0, 1, m_lpWndList)) StoreFlow();
}

void cEdFlowPage::InsertKeyCond() {
    if (!HasFlow()) return;
    CTRL_LIST_CLASS<cEdKeyCond>& list = m_cgKeyCondList.m_Ctrl;
    const bool ok = list.InsertAndEdit([&] {
        EDIT_CONTEXT context;
        context.lpRecord = list.CurrentRecord();
        context.bNew = 1;
        // With no record on the new line the lambda returns 0 without opening the dialog.
        if (!context.lpRecord) return 0;
        return list.EditItem(m_KeyCondDlg, IDD_KEY_COND, &context, m_lpWndList, 0, TRUE, nullptr);
    });
    if (ok) StoreFlow();
}

void cEdFlowPage::EditKeyCond() {
    CTRL_LIST_CLASS<cEdKeyCond>& list = m_cgKeyCondList.m_Ctrl;
    if (!HasFlow() || !list.CurrentRecord()) return;
    EDIT_CONTEXT context;
    context.lpRecord = list.CurrentRecord();
    if (list.EditItem(m_KeyCondDlg, IDD_KEY_COND, &context, m_lpWndList, 0, FALSE, nullptr)) StoreFlow();
}

void cEdFlowPage::InsertCommand() {
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    // Unlike InsertKeyCond, this also requires a selected line in the command list.
    if (!HasFlow() || list.GetCurSel() == -1) return;
    const bool ok = list.InsertAndEdit([&] {
        EDIT_CONTEXT context;
        context.lpRecord = list.CurrentRecord();
        context.bNew = 1;
        if (!context.lpRecord) return 0;
        return list.EditItem(m_CmdDlg, IDD_CMD_PALETTE, &context, m_lpWndList, 0, FALSE, &list);
    });
    if (ok) StoreFlow();
}

void cEdFlowPage::EditCommand() {
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    if (!HasFlow() || !list.CurrentRecord()) return;
    EDIT_CONTEXT context;
    context.lpRecord = list.CurrentRecord();
    if (list.EditItem(m_CmdDlg, IDD_CMD_PALETTE, &context, m_lpWndList, 0, TRUE, nullptr)) StoreFlow();
}

// A box appears only when PasteCutShortMessage returns text. Passing it through "%s" keeps any
// percent sign in it from being read as a format.
void cEdFlowPage::TellPasteCutShort(const char* what, int max, int offered, int pasted) {
    const cString text = PasteCutShortMessage(what, max, offered, pasted);
    if (!text.empty()) ErrorBoxfOwner(m_hSheet ? m_hSheet : m_hWnd, "%s", text.c_str());
}

void cEdFlowPage::PasteFlows(WPARAM wParam) {
    CTRL_LIST_CLASS<cEdFlow>& flows = m_cgFlowList.m_Ctrl;
    // Acts only while the flow list has the focus.
    if (!flows.LbHasFocus()) return;
    // Counting before the paste makes pasted the list's growth. For example, 3 flows, 4 offered
    // and 5 afterwards give pasted 2.
    const int before = flows.RecordCount(), offered = (int)flows.m_vClip.size();
    if (!flows.OnAccelCommand(wParam) && !flows.OnPopupCommand(wParam)) return;
    const int pasted = flows.RecordCount() - before;
    // Pasted flows may name palette entries this palette does not have.
    if (pasted > 0) {
        // Both the pasted record and the m_CurFlow buffer are checked, since ShowFlow redraws the
        // inner controls from the buffer.
        if (cEdFlow* f = flows.CurrentRecord()) f->CheckPaletteRefs();
        m_CurFlow.CheckPaletteRefs();  // the flow's line does not show what this changes
    }
    ShowFlow();
    if (offered > 0) TellPasteCutShort("フロー", kMaxFlows, offered, pasted);
}

template <class T>
void cEdFlowPage::PasteInto(CTRL_LIST_CLASS<T>& list, WPARAM wParam, const char* what) {
    // Pastes only into a focused inner list of a selected flow.
    if (!HasFlow() || !list.LbHasFocus()) return;
    const int before = list.RecordCount(), offered = (int)list.m_vClip.size();
    if (!list.OnAccelCommand(wParam) && !list.OnPopupCommand(wParam)) return;
    const int pasted = list.RecordCount() - before;
    if constexpr (std::is_same_v<T, cEdCommand>) {
        if (pasted > 0) {
            // For commands the current record is checked, the list is pulled into m_CurFlow, the
            // buffer is checked, and the result is shown again, so the lines show the checked
            // references.
            if (cEdCommand* c = list.CurrentRecord()) c->CheckPaletteRefs();
            list.CtrlToData();
            m_CurFlow.CheckPaletteRefs();
            list.DataToCtrl();
        }
    }
    StoreFlow();
    // The limit reported is the list's own maximum count.
    if (offered > 0) TellPasteCutShort(what, list.m_nMaxCount, offered, pasted);
}

// Context menus for the four lists are handled here. WM_CONTEXTMENU returns without reaching the
// base handler.
int cEdFlowPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    cEdState& st = g_EdStateRef();
    switch (msg) {
    case WM_CONTEXTMENU: {
        int r = DefMsgProc(hwnd, msg, wParam, lParam);
        if (!IsCurrentPage()) return r;
        CTRL_LIST_BASE* lists[] = {&m_cgFlowList.m_Ctrl, &m_cgFlowCond.m_Ctrl, &m_cgKeyCondList.m_Ctrl,
                                   &m_cgCmdList.m_Ctrl};
        for (CTRL_LIST_BASE* list : lists) {
            // Disabled lists are skipped, so there is no menu while the flows are inherited or no
            // flow is selected.
            if ((HWND)wParam != list->m_hWnd || !list->m_hMenu || !IsWindowEnabled(list->m_hWnd)) continue;
            POINT pt = {m_nPopupX, m_nPopupY};
            if (list->m_lpSelect->SelectAtPoint(pt.x, pt.y)) {
                // A right-click on the flow list can change the selected flow, so the buffer is
                // shown before the menu opens.
                if (list == &m_cgFlowList.m_Ctrl) ShowFlow();
                PopupMenu(list->m_hMenu);
            }
            break;
        }
        return r;
    }
    // The four clipboards are saved to the shared state and the message still goes on to the base
    // handler.
    case WM_DESTROY:
        st.m_vClipFlow = m_cgFlowList.m_Ctrl.m_vClip;
        st.m_vClipFlowCondition = m_cgFlowCond.m_Ctrl.m_vClip;
        st.m_vClipKeyCond = m_cgKeyCondList.m_Ctrl.m_vClip;
        st.m_vClipCommand = m_cgCmdList.m_Ctrl.m_vClip;
        break;
    default: break;
    }
    int r = cEdEntryPage<cEdChara>::MsgProc(hwnd, msg, wParam, lParam);
    // The clipboards are restored after the base has handled WM_INITDIALOG, so a new page starts
    // with those of the last page closed.
    if (msg == WM_INITDIALOG) {
        m_cgFlowList.m_Ctrl.m_vClip = st.m_vClipFlow;
        m_cgFlowCond.m_Ctrl.m_vClip = st.m_vClipFlowCondition;
        m_cgKeyCondList.m_Ctrl.m_vClip = st.m_vClipKeyCond;
        m_cgCmdList.m_Ctrl.m_vClip = st.m_vClipCommand;
    }
    return r;
}

void cEdFlowPage::AcceptItemFlows() {
    // The controls go into m_Work first so the last edits are included. Without an item flow list
    // nothing is written, yet the dialog still ends with 1.
    AllCtrlToData();
    if (cFlowList* flows = g_EdStateRef().m_lpItemFlowList) *flows = m_Work.m_vFlow;
    End(1);
}

void cEdFlowPage::DrawPreviews() {
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    // The popup shows no picture, and drawing waits until both the picture window and its back
    // buffer exist.
    if (m_bItemFlow || !pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    pic.m_dsBack.Fill(0);
    DrawCharaChip(&pic.m_dsBack, 0, 0, m_Work, FALSE);
    // The chip is drawn into the back buffer and then copied to the window, when the window has a
    // device context.
    if (pic.m_dsWindow.m_hDC) pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
}
