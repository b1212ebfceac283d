// The item effect page: bindings, the effect command list with its own clipboard, the sound
// preview and the chip.
#include "editor/palettes/win32/item_effect_page.h"
#include "editor/commands/cmd_summary.h"
#include "editor/commands/win32/cmd_shot_dlg.h"
#include "editor/commands/win32/item_cmd_palette.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/palettes/win32/item_flow_dlg.h"

namespace {

// Passed as the upper count in the command list's binding in BindControls, so the effect list
// holds at most 999 commands.
constexpr int kMaxItemCommands = 999;

// The 継承 boxes of item groups 8 to 12.
const INHERIT_BOX kItemEffectBoxes[] = {
    {IDC_EP_INHERIT0, {IDC_IE_GIANT}},
    {IDC_EP_INHERIT0 + 1, {IDC_IE_TAKE_MODE}},
    {IDC_EP_INHERIT0 + 2, {IDC_IE_SHOW_ON_TAKE}},
    {IDC_EP_INHERIT0 + 3, {IDC_IE_SOUND}},
    {IDC_EP_INHERIT0 + 4, {IDC_IE_CMD_INSERT, IDC_IE_CMD_EDIT, IDC_IE_CMD_DELETE, IDC_IE_CMD_LIST}},
};

// Enlargement values from 1 (none).
const cString kGiantNames[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};

}  // namespace

// The index argument is ignored. The text is cleared first, so a null command gives an empty line
// rather than the previous line's text. A null text pointer returns at once.
void FormatItemCmdSummary(cString* text, int, const cEdCommand* cmd) {
    if (!text) return;
    text->clear();
    if (cmd) FormatCmdSummary(*text, *cmd);
}

cEdItemEffectPage::cEdItemEffectPage(uint32_t resID, cEdEntryFrame<cEdItem>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdItem>(resID, frame, index, list) {
    m_lpBoxes = kItemEffectBoxes;
    m_nBoxes = (int)std::size(kItemEffectBoxes);
    // Box k of kItemEffectBoxes stands for item group 8 + k: the sound box, IDC_EP_INHERIT0 + 3,
    // is group 11, and the command list box is group 12.
    m_nFirstGroup = 8;
    // BindControls fills m_cgCombo[0..1], m_cgSound[0] and the three buttons by index, so these
    // sizes must stay at least that large.
    m_cgCombo.resize(2);
    m_cgSound.resize(1);
    m_cgButton.resize(3);
    m_cgButton[0].m_Data.Set(IDC_IE_CMD_INSERT);
    m_cgButton[1].m_Data.Set(IDC_IE_CMD_EDIT);
    m_cgButton[2].m_Data.Set(IDC_IE_CMD_DELETE);
    m_cgPreview.m_Data.Set(IDC_IE_PREVIEW, 32, 32);
    // Controls are loaded only when a session exists; without one the page opens on whatever
    // m_Work already holds.
    if (cEntrySession<cEdItem>* s = Session()) LoadControls(s->Current());
    // The command palette this page opens runs its kind 1 in the flow-change dialog here.
    g_pfnOpenItemFlowChange = OpenItemFlowChange;
}

// Calls Destroy from this class's own destructor, before the base parts of the page are torn down.
cEdItemEffectPage::~cEdItemEffectPage() { Destroy(); }

void cEdItemEffectPage::BindControls() {
    cEdItem& it = m_Work;
    // If the database yields no names, a lone なし line keeps the sound combo from being bound to an
    // empty list.
    MakeRecordNameListEx(m_vSoundNames, g_Database.m_vSound, "なし", 0, 2, 0);
    if (m_vSoundNames.empty()) m_vSoundNames.push_back("なし");
    // The trailing 1 makes the first line map to stored value 1: しない is 1, ×4 is 2 and ×9 is 3,
    // whereas the take mode combo starts its values at 0.
    m_cgCombo[0].m_Data.Set(IDC_IE_GIANT, &it.m_nGiant, kGiantNames, 1);
    m_cgCombo[1].m_Data.Set(IDC_IE_TAKE_MODE, &it.m_nTakeMode, g_szTakeType, 0);
    m_cgSound[0].m_Data.Set(IDC_IE_SOUND, &it.m_nTakeSound, &m_vSoundNames, 0);
    m_cgShowOnTake.m_Data.Set(IDC_IE_SHOW_ON_TAKE, &it.m_bShowOnTake);
    m_cgCmdList.m_Data.Set(IDC_IE_CMD_LIST, &it.m_vCommand, &m_vCmdWork, nullptr, TRUE, FormatItemCmdSummary, FALSE,
                           0, kMaxItemCommands, 0, TRUE, FALSE);
}

// On a second attach only the controls bound to m_Work fields are reattached; the buttons and the
// preview carry only an ID and stay as they are.
void cEdItemEffectPage::AttachControls(bool again) {
    if (again) {
        ReattachCtrls(m_cgCombo);
        ReattachCtrls(m_cgSound);
        ReattachCtrl(m_cgShowOnTake);
        ReattachCtrl(m_cgCmdList);
        return;
    }
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgSound);
    AddCtrl(m_cgShowOnTake);
    AddCtrl(m_cgCmdList);
    AddCtrls(m_cgButton);
    AddCtrl(m_cgPreview);
}

void cEdItemEffectPage::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdEntryPage<cEdItem>::OnInit(wParam, lParam);
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    // Cut, copy, paste and delete are wired to the list. Insert arrives separately, as
    // ID_LIST1_POP_INSERT in OnWatch.
    list.SetAccelCustom(IDR_LIST_ACCEL_1_INS, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE);
    list.SetPopupCustom(IDR_LIST_POPUP_1_INS, ID_LIST1_POP_CUT, ID_LIST1_POP_COPY, ID_LIST1_POP_PASTE, 0, 0, 0,
                        ID_LIST1_POP_DELETE);
    SelectFirstCommand();
}

void cEdItemEffectPage::SelectFirstCommand() {
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    // The list window may not exist yet. In that case nothing is selected.
    if (!list.m_hWnd) return;
    list.ClearSel(0, TRUE);
    list.Refresh();
}

void cEdItemEffectPage::RunStateHandlers() {
    // After a load or an inherit change, the command lines and the chip are redrawn from m_Work.
    if (m_cgCmdList.m_Ctrl.m_hWnd) m_cgCmdList.m_Ctrl.Refresh();
    DrawPreviews();
}

int cEdItemEffectPage::EditCommand(bool insert) {
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    // Opens the item command palette on the current record, with isNew passed in bNew. It returns
    // 0 when no line is selected. The holder is local, so the palette lives only for this call.
    auto run = [&](int isNew) {
        cEdCommand* cmd = list.CurrentRecord();
        if (!cmd) return 0;
        EDIT_CONTEXT context;
        context.lpRecord = cmd;
        context.bNew = isNew;
        cDlgPtr<cEdItemCmdPaletteDlg> holder;
        return list.EditItem(holder, IDD_ITEM_CMD_PALETTE, &context, m_lpWndList, 0, TRUE, nullptr);
    };
    if (!insert) return run(0);
    // The end line is a place too: an insert there appends.
    if (list.GetCurSel() == -1) return 0;
    const int line = list.GetCurSel();
    if (!list.InsertAndEdit([&] { return run(1); })) return 0;
    // The line after the new command.
    list.ClearSel(line + 1, TRUE);
    list.Refresh();
    return 1;
}

bool cEdItemEffectPage::OnWatch(WPARAM wParam) {
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    // Each ID handled here returns true even for notification codes it ignores, so these IDs never
    // fall through to the accelerator and popup handling below.
    case IDC_IE_CMD_INSERT:
        if (code == BN_CLICKED) EditCommand(true);
        return true;
    case IDC_IE_CMD_EDIT:
        if (code == BN_CLICKED) EditCommand(false);
        return true;
    case IDC_IE_CMD_DELETE:
        if (code == BN_CLICKED) list.Delete(-1, FALSE);
        return true;
    case IDC_IE_CMD_LIST:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        else if (code == LBN_DBLCLK) EditCommand(false);
        return true;
    case IDC_IE_SOUND:
        // Only a change of selection plays a preview of the chosen sound.
        if (code == CBN_SELCHANGE) PreviewComboSoundShort(m_hWnd, m_cgSound, IDC_IE_SOUND);
        return true;
    case ID_LIST1_POP_INSERT: EditCommand(true); return true;
    default: break;
    }
    // Decided before the list handles the command, because the palette-reference check applies
    // only to the two paste IDs, on whichever command is current after the paste.
    const bool paste = id == ID_LIST1_PASTE || id == ID_LIST1_POP_PASTE;
    if (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam)) {
        // A pasted command may name palette entries this palette lacks.
        if (paste)
            if (cEdCommand* c = list.CurrentRecord()) c->CheckPaletteRefs();
        list.Refresh();
        return true;
    }
    // IDs the page does not recognize go back to the caller unhandled.
    return false;
}

int cEdItemEffectPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base handler runs first, and its result is returned unchanged. The clipboard swap and
    // popup below only add to it.
    const int r = cEdEntryPage<cEdItem>::MsgProc(hwnd, msg, wParam, lParam);
    CTRL_LIST_CLASS<cEdCommand>& list = m_cgCmdList.m_Ctrl;
    switch (msg) {
    // The effect commands' own clipboard, kept apart from the flow commands'.
    case WM_INITDIALOG: list.m_vClip = g_EdState.m_vClipItemCommand; break;
    // Written back when the page closes, so commands cut or copied here are available to the next
    // effect page that opens.
    case WM_DESTROY: g_EdState.m_vClipItemCommand = list.m_vClip; break;
    case WM_CONTEXTMENU:
        // The menu opens only for the command list, only when the list has a menu and only on the
        // current page. The stored popup point must first land on a line.
        if ((HWND)wParam == list.m_hWnd && list.m_hMenu && IsCurrentPage()) {
            POINT pt = {m_nPopupX, m_nPopupY};
            if (list.SelectAtPoint(&pt)) PopupMenu(list.m_hMenu);
        }
        break;
    default: break;
    }
    return r;
}

void cEdItemEffectPage::DrawPreviews() {
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    // Each of these can be missing while the page is being built or torn down; skipping the draw
    // then avoids drawing into an absent surface.
    if (!m_hWnd || !pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    pic.m_dsBack.Fill(0);
    // Unlike the basic page, the chip is drawn from m_Work itself. It is cleared to 0 first, then
    // copied to the window only when that surface exists.
    DrawItemChip(&pic.m_dsBack, 0, 0, m_Work, FALSE);
    if (pic.m_dsWindow.m_hDC)
        pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
}
