// The condition palette and the base of the condition kinds' dialogs.
#include "editor/commands/cond_palette.h"

#include "common/message_box.h"
#include "editor/commands/cond_rules.h"
#include "editor/commands/app/cond_res.h"
#include "editor/commands/win32/cond_dialogs.h"
#include "editor/core/globals.h"

#include <new>

// Button id of each condition kind; entry 0 is unused so that kind k reads entry k, and the
// palette constructor copies it into m_aButton[k].
const uint16_t g_CondButtonId[kCondKinds + 1] = {0, 1267, 1268, 1269, 1270, 1271, 1272, 1273};
// Dialog template of each kind, indexed like g_CondButtonId; OpenKind passes entry k as the
// resource id of kind k's dialog.
const uint16_t g_CondDlgTemplate[kCondKinds + 1] = {0, 196, 197, 218, 269, 274, 275, 219};

namespace {
// Bitmap control that the palette hides in its OnInit.
constexpr WORD kPaletteBitmap = 1006;
// Bitmap control that every kind dialog hides in cEdCondDlg::OnInit.
constexpr WORD kKindBitmap = 1075;
}  // namespace

// ---- the base of the kind dialogs

cEdCondDlg::cEdCondDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center)
    : cEdKindDlg(resID, parent, mode, context, list, place, center) {}

cEdCondDlg::~cEdCondDlg() { Destroy(); }

// The base OnInit runs first, so the control exists before GetDlgItem looks for it; a template
// without it is left as it is.
void cEdCondDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdKindDlg::OnInit(wParam, lParam);
    if (HWND bmp = GetDlgItem(m_hWnd, kKindBitmap)) ShowWindow(bmp, SW_HIDE);
}

// ---- the palette

cEdCondPaletteDlg::cEdCondPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdKindPaletteDlg(resID, parent, mode, context, list, place, center) {
    // Kind k's button also gets holder k - 1 of m_aKindDlg, which OpenKind hands to the dialog it
    // opens.
    for (int k = 1; k <= kCondKinds; k++) {
        m_aButton[k].wID = g_CondButtonId[k];
        m_aButton[k].wTemplate = g_CondDlgTemplate[k];
        m_aButton[k].lpHolder = &m_aKindDlg[k - 1];
    }
    // Group k - 1 binds button k, so a kind's button group is found at index kind - 1.
    m_cgButton.resize(kCondKinds);
    for (int k = 1; k <= kCondKinds; k++) m_cgButton[(size_t)k - 1].m_Data.Set(m_aButton[k].wID);
}

cEdCondPaletteDlg::~cEdCondPaletteDlg() { Destroy(); }

void cEdCondPaletteDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    if (HWND bmp = GetDlgItem(m_hWnd, kPaletteBitmap)) ShowWindow(bmp, SW_HIDE);
    AddCtrls(m_cgButton);
    // The labels are set after AddCtrls, once the groups are attached to their controls.
    for (int k = 1; k <= kCondKinds; k++) m_cgButton[(size_t)k - 1].m_Ctrl.SetString(g_szCondKind[k]);
    // By the kind of entry being edited, not by the current layer: a block or an item must
    // never get a distance condition, whichever layer is current.
    if (!CondDistanceOffered(m_Context.bDistanceOk, &g_EdState)) m_cgButton[kCondKinds - 1].m_Ctrl.Enable(FALSE);
    AllDataToCtrl();
    // Without a record there is nothing to edit, so the palette ends with 0 before any kind dialog
    // opens.
    if (!m_Context.lpRecord) {
        End(0);
        return;
    }
    if (!m_Context.bNew) {
        // An existing condition goes straight to its kind's dialog; the palette never shows.
        const int kind = Cond().m_nKind;
        // A stored kind outside 1 to kCondKinds has no dialog; the error box names it and the
        // palette ends with 0.
        if (kind < 1 || kind > kCondKinds) {
            ErrorBoxf("条件の種類 (%d) が正しくありません！", kind);
            End(0);
            return;
        }
        // The click is sent, not posted, so OnCommand opens the kind dialog modally and ends the
        // palette with its result before this returns; m_bInit stays unset on this path.
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_aButton[kind].wID, BN_CLICKED), 0);
        return;
    }
    // Only a new condition reaches this point, where the palette stays open for the user to pick a
    // kind.
    m_bInit = 1;
}

void cEdCondPaletteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    if (id == IDCANCEL) {
        End(0);
        return;
    }
    // An id that is no kind button is ignored here, after DLG_CLASS has seen it.
    for (int k = 1; k <= kCondKinds; k++) {
        if (m_aButton[k].wID != id) continue;
        // A greyed button can still be reached by a message; a stored distance condition of
        // a block or item is still edited as it is.
        if (m_Context.bNew && !IsWindowEnabled(GetDlgItem(m_hWnd, id))) return;
        // The kind is stored before the dialog opens and stays stored even if that dialog is
        // cancelled; the palette then ends with the kind dialog's result.
        Cond().m_nKind = (int8_t)k;
        End(OpenKind(k));
        return;
    }
}

template <class D>
int cEdCondPaletteDlg::Open(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list) {
    // The dialog is built in mode 1, with the palette as parent, a copy of the palette's context
    // and the palette's anchor, centred; the holder owns it only while it runs modally.
    holder.m_pDlg = new (std::nothrow) D(resID, this, 1, m_Context, list, m_lpAnchor, TRUE);
    // When allocation fails, nothing opens and 0 is returned.
    if (!holder.m_pDlg) {
        OutOfMemory();
        return 0;
    }
    const int r = holder.m_pDlg->DoModal(0);
    // The dialog is deleted as soon as DoModal returns, so the holder is empty again afterwards.
    SafeDelete(holder.m_pDlg);
    return r;
}

// Each of these wrappers fixes the dialog class of one kind for Open.
int cEdCondPaletteDlg::OpenCommonVar(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondCommonVarDlg>(h, id, l);
}
int cEdCondPaletteDlg::OpenStageVar(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondStageVarDlg>(h, id, l);
}
int cEdCondPaletteDlg::OpenCharaVar(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondCharaVarDlg>(h, id, l);
}
int cEdCondPaletteDlg::OpenStatus(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondStatusDlg>(h, id, l);
}
int cEdCondPaletteDlg::OpenStatus2(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondStatus2Dlg>(h, id, l);
}
int cEdCondPaletteDlg::OpenStatus3(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondStatus3Dlg>(h, id, l);
}
int cEdCondPaletteDlg::OpenDistance(cDlgPtr<cEdCondDlg>& h, uint32_t id, cWndList* l) {
    return Open<cEdCondDistanceDlg>(h, id, l);
}

int cEdCondPaletteDlg::OpenKind(int kind) {
    // The range check lets the default case stand for kind 7 alone.
    if (kind < 1 || kind > kCondKinds) return 0;
    cDlgPtr<cEdCondDlg>& h = *m_aButton[kind].lpHolder;
    const uint32_t id = m_aButton[kind].wTemplate;
    switch (kind) {
    case 1: return OpenCommonVar(h, id, &g_WndList);
    case 2: return OpenStageVar(h, id, &g_WndList);
    case 3: return OpenCharaVar(h, id, &g_WndList);
    case 4: return OpenStatus(h, id, &g_WndList);
    case 5: return OpenStatus2(h, id, &g_WndList);
    case 6: return OpenStatus3(h, id, &g_WndList);
    default: return OpenDistance(h, id, &g_WndList);
    }
}

// Returns 0 when the list has no current record; otherwise it returns what EditItem returns for
// the palette, run on that record with the three given flags.
int EditConditionByPalette(CTRL_LIST_CLASS<cEdCondition>& list, int isNew, int distanceAllowed, cWndList* owners) {
    cEdCondition* cond = list.CurrentRecord();
    if (!cond) return 0;
    EDIT_CONTEXT context;
    context.lpRecord = cond;
    context.bNew = isNew;
    context.bDistanceOk = distanceAllowed;
    cDlgPtr<cEdCondPaletteDlg> holder;
    return list.EditItem(holder, IDD_COND_PALETTE, &context, owners, 0, TRUE, nullptr);
}
