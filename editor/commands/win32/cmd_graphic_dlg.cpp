/*
 * Builds the dialogs for the graphic change command and for the two animation commands. Each
 * control is bound to a slot of the command's params, so AllDataToCtrl fills the controls from the
 * command. In the graphic dialog the kind combo drives the rest: UpdateControls asks GraphicRule
 * what that kind allows, re-ranges the number and shift edits, and repaints the preview from the
 * values on screen. The list button opens a picker for the kind and writes the pick into the
 * number edit. The constructors only bind; OnInit attaches the controls before any data is pushed
 * into them.
 */
#include "editor/commands/win32/cmd_graphic_dlg.h"

#include "data/flow_tables.h"
#include "data/palette_tables.h"
#include "editor/commands/cmd_graphic.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/core/graphic_list.h"

#include <new>

// ---- グラフィックの変更

cEdCmdChangeGraphicDlg::cEdCmdChangeGraphicDlg(uint32_t resID, WND_CLASS* parent, int mode,
                                               const EDIT_CONTEXT& context, cWndList* list, CTRL_CLASS* place,
                                               BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    // A new command gets its defaults before anything is bound, so its controls open on those
    // defaults.
    cEdCommand& c = Cmd();
    if (m_Context.bNew) GraphicNewDefaults(c);
    int* p = c.m_Params.data();
    m_cgEdit.resize(2);
    // p[1] is the graphic number (1 to 119), p[2] the shift (-999 to 999 until UpdateControls
    // narrows it), and p[0] the kind, picked from g_szGraphicKind with first value 0.
    m_cgEdit[0].m_Data.Set(IDC_GR_NO, &p[1], 1, 119, IDC_GR_NO_SPIN, 1);
    m_cgEdit[1].m_Data.Set(IDC_GR_SHIFT, &p[2], -999, 999, IDC_GR_SHIFT_SPIN, 1);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_GR_KIND, &p[0], g_szGraphicKind, 0);
    // The preview is a 32 by 32 picture.
    m_cgPreview.m_Data.Set(IDC_GR_PREVIEW, 32, 32);
    m_cgList.m_Data.Set(IDC_GR_LIST);
}

cEdCmdChangeGraphicDlg::~cEdCmdChangeGraphicDlg() { Destroy(); }

void cEdCmdChangeGraphicDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    // The base init runs first. The groups are then attached and filled from the params, and only
    // after that are they ranged, because UpdateControls reads the combo's current item. m_bInit
    // is set last, so the OnPaint that UpdateControls calls during setup draws nothing.
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCombo);
    AddCtrl(m_cgPreview);
    AddCtrl(m_cgList);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdChangeGraphicDlg::UpdateControls() {
    // The rule depends on the kind shown on screen and on the count of m_vBmpCharaExc entries. It
    // says whether shift is editable, whether its range changes, what range the number has, and
    // whether the list button works.
    const GRAPHIC_RULE r =
        GraphicRule(FindCtrl(m_cgCombo, IDC_GR_KIND)->GetCurData(), (int)g_Database.m_vBmpCharaExc.size());
    CTRL_EDITVAL_CLASS<int>* no = FindCtrl(m_cgEdit, IDC_GR_NO);
    CTRL_EDITVAL_CLASS<int>* shift = FindCtrl(m_cgEdit, IDC_GR_SHIFT);
    shift->Enable(r.bShift);
    // When the rule gives no shift range, the shift keeps its previous one. After a new range, the
    // current value is set again under the new bounds.
    if (r.bShiftRange) {
        shift->SetRange(r.nShiftMin, r.nShiftMax);
        shift->SetValue(shift->GetValue());
    }
    // The number is re-ranged for every kind, with the same write-back.
    no->SetRange(r.nNoMin, r.nNoMax);
    no->SetValue(no->GetValue());
    m_cgList.m_Ctrl.Enable(r.bList);
    OnPaint();
}

void cEdCmdChangeGraphicDlg::OnPaint() {
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    // Draws nothing until init is done and both the picture window and its back buffer exist.
    if (!m_bInit || !pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    pic.m_dsBack.Fill(RGB(0, 0, 0));
    // A scratch character takes the on-screen kind, number and shift (as its frame), so the
    // preview follows edits that are not yet saved. The casts narrow these values to int8_t and
    // int16_t.
    cEdChara chara;
    chara.m_nGraphicKind = (int8_t)FindCtrl(m_cgCombo, IDC_GR_KIND)->GetCurData();
    chara.m_nGraphic = (int16_t)FindCtrl(m_cgEdit, IDC_GR_NO)->GetValue();
    chara.m_nFrame = (int16_t)FindCtrl(m_cgEdit, IDC_GR_SHIFT)->GetValue();
    DrawCharaChip(&pic.m_dsBack, 0, 0, chara, FALSE);
    // The chip is drawn off screen first and then copied to the window in one blit the size of the
    // back buffer.
    BitBlt(pic.m_dsWindow.m_hDC, 0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack.m_hDC, 0, 0,
           SRCCOPY);
}

bool cEdCmdChangeGraphicDlg::OnKindCommand(WPARAM wParam) {
    // Only the list button is handled here; returning false lets every other id go on to the
    // caller. The button's notifications other than a click are consumed.
    if (LOWORD(wParam) != IDC_GR_LIST) return false;
    if (HIWORD(wParam) != BN_CLICKED) return true;
    int32_t picked = 0;
    const int kind = FindCtrl(m_cgCombo, IDC_GR_KIND)->GetCurData();
    // The picker opens for the kind shown on screen. On cancel the number is kept, but the preview
    // is repainted either way.
    if (OpenGraphicListByKind(&picked, kind, this, &m_cgList.m_Ctrl) == IDOK)
        FindCtrl(m_cgEdit, IDC_GR_NO)->SetValue(picked);
    OnPaint();
    return true;
}

// ---- 基本アニメセットの変更, アニメの実行

cEdCmdAnimeDlg::cEdCmdAnimeDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) GraphicNewDefaults(c);
    m_cgCombo.resize(1);
    // Flow kind 26 lists animation sets with first value 0. Every other kind lists animations with
    // first value 1, so the value in p[0] sits one above the item's index.
    if (FlowKindOf(c) == 26) {
        // Every set from record 0, numbered from 001.
        MakeRecordNameListEx(m_vNames, g_Database.m_vAnimeSet, nullptr, 0, 3, 1);
        // m_vNames is a member of the dialog, and the combo keeps pointing at it.
        m_cgCombo[0].m_Data.Set(IDC_AS_SET, &c.m_Params[0], &m_vNames, 0);
    } else {
        MakeRecordNameListEx(m_vNames, g_Database.m_vAnime, nullptr, 1, 3, 0);
        m_cgCombo[0].m_Data.Set(IDC_PA_ANIME, &c.m_Params[0], &m_vNames, 1);
    }
}

cEdCmdAnimeDlg::~cEdCmdAnimeDlg() { Destroy(); }

void cEdCmdAnimeDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    // Nothing here depends on another control, so there is no UpdateControls step.
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    m_bInit = 1;
}

// new (std::nothrow) yields null instead of throwing when allocation fails.
cEdCmdDlg* MakeCmdChangeGraphicDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdChangeGraphicDlg(resID, palette, 1, context, list, anchor, TRUE);
}

// Both animation makers build the same class; the command's flow kind, read in the constructor,
// picks between sets and animations.
cEdCmdDlg* MakeCmdChangeAnimeSetDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                    cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdAnimeDlg(resID, palette, 1, context, list, anchor, TRUE);
}

cEdCmdDlg* MakeCmdPlayAnimeDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdAnimeDlg(resID, palette, 1, context, list, anchor, TRUE);
}
