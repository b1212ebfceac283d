/*
 * Builds the dialogs for the screen-colour command (kind 32) and the background command (kind 33),
 * both editing the command's integer parameters in place. Each constructor first writes defaults
 * into a new command, then binds each control to the address of one entry in m_Params. OnInit
 * registers the bound groups with the base dialog, copies every bound value into its control,
 * applies the enable rules, and only then sets m_bInit. OnPaint checks m_bInit before drawing the
 * colour sample. The makers allocate with nothrow new, so a failed allocation returns null to the
 * caller.
 */
#include "editor/commands/win32/cmd_screen_dlg.h"

#include "data/flow_tables.h"
#include "editor/commands/cmd_screen.h"
#include "editor/commands/win32/cmd_more_util.h"
#include "editor/controls/win32/ctrl_bind.h"

#include <new>

// ---- 画面の色を変更

cEdCmdScreenColorDlg::cEdCmdScreenColorDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                           cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    // A new command gets kind 32's defaults before any address below is taken, so each control
    // starts from those values.
    if (m_Context.bNew) ScreenNewDefaults(c, 32);
    // The bindings keep these raw addresses, so they stay valid only while m_Params keeps its
    // storage for the dialog's lifetime.
    int* p = c.m_Params.data();
    m_cgSlider.resize(4);
    // Each channel slider spans 0 to 255 and names the number control that pairs with it. The
    // strength slider below spans 0 to 100.
    m_cgSlider[0].m_Data.Set(IDC_SC_R, &p[kScRed], 0, 255, 30, 1, IDC_SC_R_NUM);
    m_cgSlider[1].m_Data.Set(IDC_SC_G, &p[kScGreen], 0, 255, 30, 1, IDC_SC_G_NUM);
    m_cgSlider[2].m_Data.Set(IDC_SC_B, &p[kScBlue], 0, 255, 30, 1, IDC_SC_B_NUM);
    m_cgSlider[3].m_Data.Set(IDC_SC_STRENGTH, &p[kScStrength], 0, 100, 10, 1, IDC_SC_STRENGTH_NUM);
    m_cgEdit.resize(2);
    // Time accepts 0 to 999, but the flash count starts at 1, so it can never be entered as zero.
    m_cgEdit[0].m_Data.Set(IDC_SC_TIME, &p[kScTime], 0, 999, IDC_SC_TIME_SPIN, 1);
    m_cgEdit[1].m_Data.Set(IDC_SC_FLASHES, &p[kScFlashes], 1, 99, IDC_SC_FLASHES_SPIN, 1);
    m_cgCheck.resize(2);
    m_cgCheck[0].m_Data.Set(IDC_SC_RESTORE, &p[kScRestore]);
    m_cgCheck[1].m_Data.Set(IDC_SC_FLASH, &p[kScFlash]);
    // The sample is a 32 by 32 picture with no bound data. OnPaint fills it with the slider
    // colour.
    m_cgSample.m_Data.Set(IDC_SC_SAMPLE, 32, 32);
}

// The destructor calls Destroy so the window goes with the object.
cEdCmdScreenColorDlg::~cEdCmdScreenColorDlg() { Destroy(); }

void cEdCmdScreenColorDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgSlider);
    AddCtrl(m_cgSample);
    // AllDataToCtrl comes after every group is registered, so each control shows its bound value.
    // UpdateControls then enables controls from those values. m_bInit is set last, so OnPaint
    // draws nothing during setup.
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdScreenColorDlg::UpdateControls() {
    // The rules take the live check states of restore and flash, not the stored parameters, so
    // enabling follows what is ticked before OK.
    ApplyCtrlRules(this, ScreenColorRules(FindCtrl(m_cgCheck, IDC_SC_RESTORE)->GetCheck() != 0,
                                          FindCtrl(m_cgCheck, IDC_SC_FLASH)->GetCheck() != 0));
}

void cEdCmdScreenColorDlg::OnPaint() {
    CTRL_PICTURE_CLASS& pic = m_cgSample.m_Ctrl;
    // Painting is skipped before init and whenever the picture window or its back buffer has no
    // handle.
    if (!m_bInit || !pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    // The colour comes from the live slider positions rather than the parameters; for example,
    // positions 255, 0 and 0 fill the buffer pure red. The whole back buffer is then copied to the
    // window.
    pic.m_dsBack.Fill(RGB(m_cgSlider[0].m_Ctrl.GetPos(), m_cgSlider[1].m_Ctrl.GetPos(), m_cgSlider[2].m_Ctrl.GetPos()));
    BitBlt(pic.m_dsWindow.m_hDC, 0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack.m_hDC, 0, 0,
           SRCCOPY);
}

// ---- 背景の変更

cEdCmdChangeBackgroundDlg::cEdCmdChangeBackgroundDlg(uint32_t resID, WND_CLASS* parent, int mode,
                                                     const EDIT_CONTEXT& context, cWndList* list, CTRL_CLASS* place,
                                                     BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    // A new background command gets kind 33's defaults before its parameters are bound.
    if (m_Context.bNew) ScreenNewDefaults(c, 33);
    int* p = c.m_Params.data();
    m_cgEdit.resize(1);
    // Parameter 0 is the background number, limited to 1 through 8 with a spin. Parameter 1 is
    // picked from the g_szBackShow table at offset 0.
    m_cgEdit[0].m_Data.Set(IDC_BG_NO, &p[0], 1, 8, IDC_BG_NO_SPIN, 1);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_BG_ACTION, &p[1], g_szBackShow, 0);
}

cEdCmdChangeBackgroundDlg::~cEdCmdChangeBackgroundDlg() { Destroy(); }

// This uses the same order as the colour dialog: register, copy data to the controls, apply the
// rules, then mark the dialog initialised.
void cEdCmdChangeBackgroundDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

cEdCmdDlg* MakeCmdScreenColorDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor) {
    // The palette becomes the parent, in mode 1 and centred. Callers must handle a null return.
    return new (std::nothrow) cEdCmdScreenColorDlg(resID, palette, 1, context, list, anchor, TRUE);
}
cEdCmdDlg* MakeCmdChangeBackgroundDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                      cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdChangeBackgroundDlg(resID, palette, 1, context, list, anchor, TRUE);
}
