/*
 * Two command dialogs. The state-change dialog edits a private copy of the command's first three
 * parameters. Its subject combo picks either the character or the system state list, and the
 * chosen state supplies the value labels and the number of the first label. The copy goes back
 * into the command only in OnAccept. The item-gain dialog binds its palette and item combos
 * straight to the command's parameters, rebuilds the item names from the chosen palette, and shows
 * a note static depending on which flow frames are open.
 */
#include "editor/commands/win32/cmd_state_dlg.h"

#include "data/stage.h"
#include "editor/commands/cmd_state.h"
#include "editor/commands/win32/cmd_more_util.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"

#include <iterator>
#include <new>

// ---- ステータスの操作2

cEdCmdStatusOp2Dlg::cEdCmdStatusOp2Dlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                       cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) StateChangeNewDefaults(c);
    // Copies at most three parameters; if the command has fewer, the rest of m_anWork stays 0.
    for (int i = 0; i < 3 && i < (int)c.m_Params.size(); i++) m_anWork[i] = c.m_Params[(size_t)i];
    for (const STATE_DEF& s : g_CharaStateDef) m_vCharaStates.push_back(s.strName);
    for (const STATE_DEF& s : g_SystemStateDef) m_vSystemStates.push_back(s.strName);
    m_cgCombo.resize(3);
    m_cgCombo[0].m_Data.Set(IDC_ST_SUBJECT, &m_anWork[0], g_szSubject3, 0);
    // The state combo starts on the character list and is switched to the system list below when
    // the stored subject calls for it, so the stored state number is read against the right list.
    m_cgCombo[1].m_Data.Set(IDC_ST_STATE, &m_anWork[1], &m_vCharaStates, 0);
    m_cgCombo[2].m_Data.Set(IDC_ST_VALUE, &m_anWork[2], &m_vValues, 0);
    const int shown = StateListOf(m_anWork[0]);
    if (shown == kStateListSystem) m_cgCombo[1].m_Data.lpItems = &m_vSystemStates;
    // The value list is filled only when the stored subject and state name a definition. The
    // offset makes position 0 stand for nMin: with nMin 1, the first label means value 1.
    if (const STATE_DEF* s = StateDefOf(m_anWork[0], m_anWork[1])) {
        m_vValues.assign(s->vLabels.begin(), s->vLabels.end());
        m_cgCombo[2].m_Data.nOffset = s->nMin;
    }
}

cEdCmdStatusOp2Dlg::~cEdCmdStatusOp2Dlg() { Destroy(); }

void cEdCmdStatusOp2Dlg::RefreshValues() {
    // Reads the subject and state from the combos rather than m_anWork, so a choice the user has
    // just made is used.
    const int subject = FindCtrl(m_cgCombo, IDC_ST_SUBJECT)->GetCurData();
    const STATE_DEF* s = StateDefOf(subject, FindCtrl(m_cgCombo, IDC_ST_STATE)->GetCurData());
    // With no definition for the pair, the value list and its numbering are left as they were.
    if (!s) return;
    CTRL_COMBO_CLASS<int>* values = FindCtrl(m_cgCombo, IDC_ST_VALUE);
    // The value shown stays where the new state has it, else the nearest end.
    int v = values->GetCurData();
    // Only the lower end is raised here: old value 0 with a new nMin of 1 becomes 1.
    // SetItemsClamped handles a value past the last label.
    if (v < s->nMin) v = s->nMin;
    m_vValues.assign(s->vLabels.begin(), s->vLabels.end());
    // The new first number is set before the items, so the kept value is placed under the new
    // numbering.
    values->SetMin(s->nMin);
    SetItemsClamped(values, &m_vValues, v);
}

void cEdCmdStatusOp2Dlg::UpdateControls() {
    const int list = StateListOf(FindCtrl(m_cgCombo, IDC_ST_SUBJECT)->GetCurData());
    CTRL_COMBO_CLASS<int>* states = FindCtrl(m_cgCombo, IDC_ST_STATE);
    // Any other list kind leaves the state items unchanged.
    if (list == kStateListChara) SetItemsClamped(states, &m_vCharaStates);
    else if (list == kStateListSystem) SetItemsClamped(states, &m_vSystemStates);
    // The state selection may have moved when the list was swapped, so the value list is rebuilt
    // from it.
    RefreshValues();
}

void cEdCmdStatusOp2Dlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    RefreshValues();
    UpdateControls();
    // Set last, so notifications raised while the controls are being filled are ignored by
    // OnKindCommand.
    m_bInit = 1;
}

void cEdCmdStatusOp2Dlg::OnAccept() {
    cEdCommand& c = Cmd();
    // Only OK writes the work copy back. Closing any other way leaves the command untouched.
    for (int i = 0; i < 3 && i < (int)c.m_Params.size(); i++) c.m_Params[(size_t)i] = m_anWork[i];
}

bool cEdCmdStatusOp2Dlg::OnKindCommand(WPARAM wParam) {
    // Other ids return false so the caller handles them; IDC_ST_STATE counts as handled even
    // before init.
    if (LOWORD(wParam) != IDC_ST_STATE) return false;
    if (m_bInit) RefreshValues();
    return true;
}

// ---- アイテムの取得

namespace {

const cVector<cEdItem>& PaletteItems(int palette) {
    // Palette 1 is the stage's item palette; any other value gives the common palette.
    return palette == 1 ? g_Stage.m_vPltItem : g_CommonPalette.m_vItem;
}

}  // namespace

cEdCmdGetItemDlg::cEdCmdGetItemDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) GetItemNewDefaults(c);
    // The combos below write straight into the command's first two parameters.
    int* p = c.m_Params.data();
    // Items are listed only for palette 0 or 1; any other stored value leaves m_vItems empty.
    if (p[0] == 0 || p[0] == 1) MakeRecordNameList(m_vItems, PaletteItems(p[0]));
    m_cgCombo.resize(2);
    // A common-palette entry cannot name the stage's palette.
    m_cgCombo[0].m_Data.Set(IDC_GI_PALETTE, &p[0], g_EdState.m_nEditFrom == 2 ? g_szPaletteSrcCommon : g_szPaletteSrc,
                            0);
    // Offset 1 makes the first listed item number 1.
    m_cgCombo[1].m_Data.Set(IDC_GI_ITEM, &p[1], &m_vItems, 1);
    m_cgNote.m_Data.Set(IDC_GI_NOTE);
}

cEdCmdGetItemDlg::~cEdCmdGetItemDlg() { Destroy(); }

void cEdCmdGetItemDlg::UpdateControls() {
    const int palette = FindCtrl(m_cgCombo, IDC_GI_PALETTE)->GetCurData();
    // Any other palette value keeps the current item list.
    if (palette != 0 && palette != 1) return;
    MakeRecordNameList(m_vItems, PaletteItems(palette));
    SetItemsClamped(FindCtrl(m_cgCombo, IDC_GI_ITEM), &m_vItems);
}

void cEdCmdGetItemDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrl(m_cgNote);
    AllDataToCtrl();
    UpdateControls();
    // The item flow-operation dialog's flows are not tracked yet: only a character's flows count.
    m_cgNote.m_Ctrl.Show(GetItemNoteShown(g_EdState.m_lpCharaDataFrame != nullptr,
                                          g_EdState.m_lpItemDataFrame != nullptr, false));
    m_bInit = 1;
}

cEdCmdDlg* MakeCmdStatusOp2Dlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* anchor) {
    // The nothrow form returns nullptr if allocation fails rather than throwing.
    return new (std::nothrow) cEdCmdStatusOp2Dlg(resID, palette, 1, context, list, anchor, TRUE);
}

cEdCmdDlg* MakeCmdGetItemDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdGetItemDlg(resID, palette, 1, context, list, anchor, TRUE);
}
