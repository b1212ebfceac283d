// The animation-set and animation pages with their animated sample, and the animation
// pattern dialog.
#include "common/log.h"
#include "data/palette_tables.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/core/graphic_list.h"
#include "editor/database/app/database_res.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/database/win32/db_pages.h"
#include "editor/database/editor_frames.h"

#include <new>

namespace {

// Each animation set holds exactly this many animations; indices 2 and 3 are the flying actions
// that get the fly shift.
constexpr size_t kActions = 4;  // 立ち, 立ち移動, 飛行, 飛行移動

// Line callbacks for the list controls; the index argument is not used.
void ActionText(cString* text, int, const cEdAnime* a) { ActionLine(*text, *a); }
void FrameText(cString* text, int, const cEdAnimeFrame* f) { AnimeFrameLine(*text, *f); }

// The sample edits of a page bound to one animation's sample fields.
void BindSample(cEdDbPageBase* page, cEdAnime& a) {
    // m_cgByteCombo and m_cgShort are resized, replacing earlier groups, but m_cgButton only grows
    // by one, so callers size it before calling.
    page->m_cgByteCombo.resize(1);
    page->m_cgByteCombo[0].m_Data.Set(IDC_AS_SAMPLE_KIND, &a.m_nSampleKind, g_szGraphicKind, 0);
    page->m_cgShort.resize(2);
    // The initial ranges (number 1-119, frame 0-19) match SampleRange's defaults;
    // UpdateSampleCtrls adjusts them for the chosen kind.
    page->m_cgShort[0].m_Data.Set(IDC_AS_SAMPLE_NO, &a.m_nSampleNo, (int16_t)1, (int16_t)119, IDC_AS_SAMPLE_NO_SPIN,
                                  (int16_t)1);
    page->m_cgShort[1].m_Data.Set(IDC_AS_SAMPLE_FRAME, &a.m_nSampleFrame, (int16_t)0, (int16_t)19,
                                  IDC_AS_SAMPLE_FRAME_SPIN, (int16_t)1);
    page->m_cgButton.resize(page->m_cgButton.size() + 1);
    page->m_cgButton.back().m_Data.Set(IDC_AS_SAMPLE_LIST);
    page->m_cgSample.m_Data.Set(IDC_AS_SAMPLE, 32, 32);
    page->m_bSample = 1;
}

int SampleKind(cEdDbPageBase* page) {
    CTRL_COMBO_CLASS<int8_t>* c = FindCtrl(page->m_cgByteCombo, IDC_AS_SAMPLE_KIND);
    // Kind 1 is assumed when the combo is not bound.
    return c ? c->GetCurData() : 1;
}
int16_t ShortValue(cEdDbPageBase* page, WORD id) {
    CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(page->m_cgShort, id);
    return c ? c->GetValue() : 0;
}

// Ranges by sample kind; stored marks a difference between the stored and shown values.
void UpdateSampleCtrls(cEdDbPageBase* page, const cEdAnime* stored, int32_t& resync) {
    // The dedicated-bitmap record count only matters for kind 4, where it bounds the graphic
    // number.
    const SAMPLE_RANGE r = SampleRange(SampleKind(page), (int)g_Database.m_vBmpCharaExc.size());
    if (CTRL_EDITVAL_CLASS<int16_t>* f = FindCtrl(page->m_cgShort, IDC_AS_SAMPLE_FRAME)) {
        f->Enable(r.bFrameOn);
        f->SetRange((int16_t)r.nFrameMin, (int16_t)r.nFrameMax);
        f->SetText(f->GetValue(), FALSE);  // a value outside the new range is clamped
    }
    if (CTRL_EDITVAL_CLASS<int16_t>* n = FindCtrl(page->m_cgShort, IDC_AS_SAMPLE_NO)) {
        n->Enable(r.bNumberOn);
        n->SetRange((int16_t)r.nNumberMin, (int16_t)r.nNumberMax);
        n->SetText(n->GetValue(), FALSE);
    }
    EnableCtrl(page->m_cgButton, IDC_AS_SAMPLE_LIST, r.bListOn);
    // When the shown values no longer equal the stored ones (for instance after clamping), resync
    // is set and the next Update puts the stored values back through ResyncSample.
    if (stored && (stored->m_nSampleNo != ShortValue(page, IDC_AS_SAMPLE_NO) ||
                   stored->m_nSampleFrame != ShortValue(page, IDC_AS_SAMPLE_FRAME)))
        resync = 1;
}

void ResyncSample(cEdDbPageBase* page, const cEdAnime* stored, int32_t& resync) {
    // Does nothing before init, without a record, or when no resync is pending; the flag is
    // cleared first so it acts once per request.
    if (!page->m_bInit || !stored || !resync) return;
    resync = 0;
    if (CTRL_EDITVAL_CLASS<int16_t>* n = FindCtrl(page->m_cgShort, IDC_AS_SAMPLE_NO))
        if (n->GetValue() != stored->m_nSampleNo) n->SetValue(stored->m_nSampleNo);
    if (CTRL_EDITVAL_CLASS<int16_t>* f = FindCtrl(page->m_cgShort, IDC_AS_SAMPLE_FRAME))
        if (f->GetValue() != stored->m_nSampleFrame) f->SetValue(stored->m_nSampleFrame);
}

// A picture cleared to colour 0 with one character chip on it.
void DrawChipSample(CTRL_PICTURE_CLASS& pic, int kind, int number, int frame) {
    if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    const PALQUAD& c = g_DIBPalette[0];
    // The background is palette entry 0 turned into a COLORREF.
    pic.m_dsBack.Fill(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
    cEdChara rec;
    // A temporary chara record facing left carries the kind, number and frame to draw.
    rec.m_bFaceRight = 0;
    rec.m_nGraphicKind = (int8_t)kind;
    rec.m_nGraphic = (int16_t)number;
    rec.m_nFrame = (int16_t)frame;
    DrawCharaChip(&pic.m_dsBack, 0, 0, rec, FALSE);
    // The chip is drawn off-screen, then the whole back surface is copied to the window in one
    // blit.
    BitBlt(pic.m_dsWindow.m_hDC, 0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack.m_hDC, 0, 0,
           SRCCOPY);
}

void DrawPageSample(cEdDbPageBase* page, int shift, int advance) {
    if (!page->m_bInit || !page->m_bSample) return;
    // The frame drawn is the start frame plus shift plus the player's offset: start 2, shift 10
    // and player frame 3 draw frame 15.
    int frame = ShortValue(page, IDC_AS_SAMPLE_FRAME) + shift;
    // With advance the player steps on; without it the current frame is drawn again; an empty
    // sequence adds nothing.
    if (!g_EdAnimePlayer.m_vSeq.empty()) frame += advance ? g_EdAnimePlayer.Step() : g_EdAnimePlayer.GetFrame();
    DrawChipSample(page->m_cgSample.m_Ctrl, SampleKind(page), ShortValue(page, IDC_AS_SAMPLE_NO), (int16_t)frame);
}

void BuildPreview(const cEdAnime& a) {
    ANIMESEQS seqs;
    BuildAnimePreview(seqs, a);
    // The player is rebuilt from the animation each time the page's data changes.
    g_EdAnimePlayer.SetData(seqs);
}

// The graphic list on the sample's kind; a chosen cell becomes the sample number.
void PickSampleGraphic(cEdDbPageBase* page) {
    int32_t cell = 0;
    // Only an IDOK close changes the number, to the cell the list wrote.
    if (OpenGraphicListByKind(&cell, SampleKind(page), page, FindCtrl(page->m_cgButton, IDC_AS_SAMPLE_LIST)) != IDOK)
        return;
    if (CTRL_EDITVAL_CLASS<int16_t>* n = FindCtrl(page->m_cgShort, IDC_AS_SAMPLE_NO)) n->SetValue((int16_t)cell);
}

}  // namespace

// ---- animation sets

cEdAnimeSetPage::cEdAnimeSetPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdDbListPage(resID, parent, kind, list, 0, g_Database.m_vAnimeSet) {
    // The sample edits point into the buffer's first action, and the game reads four: a set
    // from a damaged file gets exactly four.
    for (size_t i = 0; i < g_Database.m_vAnimeSet.size(); i++) {
        cVector<cEdAnime>& actions = g_Database.m_vAnimeSet[i].m_vAnime;
        if (actions.size() == kActions) continue;
        // Each changed set is logged with its index and old count before being resized to four.
        ReportLog("基本アニメセット %d のアニメが %d 個なので 4 個にしました", (int)i, (int)actions.size());
        actions.resize(kActions);
    }
    // The work copy is taken after the repair, so every set the page edits has four animations.
    m_vWork.Assign(g_Database.m_vAnimeSet);
    // m_Current gets its four animations before BindSample keeps pointers into the first, so later
    // resizing cannot move them.
    m_Current.m_vAnime.resize(kActions);
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_DB_NAME, &m_Current.m_strName, 12, TRUE);
    m_cgInt.resize(3);
    m_cgInt[0].m_Data.Set(IDC_AS_FLY_SHIFT, &m_Current.m_nFlyShift, 0, 999, IDC_AS_FLY_SHIFT_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_AS_INV_SHIFT, &m_Current.m_nInvincibleShift, 0, 999, IDC_AS_INV_SHIFT_SPIN, 1);
    m_cgInt[2].m_Data.Set(IDC_AS_BLOCK_SHIFT, &m_Current.m_nBlockShift, 0, 999, IDC_AS_BLOCK_SHIFT_SPIN, 1);
    // Two button groups, of which this constructor binds only the second; BindSample then appends
    // the list button.
    m_cgButton.resize(2);
    m_cgButton[1].m_Data.Set(IDC_AS_EDIT);
    BindSample(this, m_Current.m_vAnime[0]);
    // The actions list works on m_Current's animations, with m_Action as the edited row and
    // ActionText for each line.
    m_cgActions.m_Data.Set(IDC_AS_ACTIONS, nullptr, &m_Current.m_vAnime, &m_Action, FALSE, ActionText, FALSE, 4, 4, 0,
                           FALSE, FALSE);
}

cEdAnimeSetPage::~cEdAnimeSetPage() { Destroy(); }

void cEdAnimeSetPage::AttachSub() { AddCtrl(m_cgActions); }

void cEdAnimeSetPage::InitOwn() {
    // The first action is selected so CurAction has a valid row before the sample ranges are set.
    m_cgActions.m_Ctrl.SetCurSel(0, TRUE);
    RefreshOwn();
}

int cEdAnimeSetPage::CurAction() { return m_cgActions.m_Ctrl.GetCurSel(); }

int cEdAnimeSetPage::FlyShift() {
    // Reads the edit as shown, so an unapplied change already moves the sample; 0 when the edit is
    // not bound.
    CTRL_EDITVAL_CLASS<int>* c = FindCtrl(m_cgInt, IDC_AS_FLY_SHIFT);
    return c ? c->GetValue() : 0;
}

void cEdAnimeSetPage::OnRecordSelected() {
    cEdDbListPage::OnRecordSelected();
    // After the base page loads the record, the actions list is refilled with its animations.
    m_cgActions.m_Ctrl.Fill();
}

void cEdAnimeSetPage::RedrawOwn() { m_cgActions.m_Ctrl.Redraw(); }

BOOL cEdAnimeSetPage::OwnCommand(WORD id, WORD code, WPARAM) {
    if (id == IDC_AS_ACTIONS && code == LBN_SELCHANGE) m_cgActions.m_Ctrl.OnSelChange();
    if ((id == IDC_AS_EDIT && code == BN_CLICKED) || (id == IDC_AS_ACTIONS && code == LBN_DBLCLK)) {
        const int a = CurAction();
        // With no action selected (CurAction -1) nothing opens.
        if (a >= 0 && a < (int)m_Current.m_vAnime.size()) {
            cEdAnime& edit = m_Current.m_vAnime[(size_t)a];
            const cEdAnime& first = m_Current.m_vAnime[0];
            // The set's sample settings live in its first animation.
            edit.m_nSampleKind = first.m_nSampleKind;
            edit.m_nSampleNo = first.m_nSampleNo;
            edit.m_nSampleFrame = first.m_nSampleFrame;
            // The pattern dialog edits this animation through g_EdState.m_lpEditAnime, so it must
            // point into m_Current while the dialog is open.
            g_EdState.m_lpEditAnime = &edit;
            // When the dialog ends with success the record is applied at once.
            if (m_cgActions.m_Ctrl.EditItem(m_PatternDlg, IDD_DB_ANIMEPATTERN, &g_WndList, 0, TRUE))
                ApplyCurrentRecord();
        }
    }
    if (id == IDC_AS_SAMPLE_LIST && code == BN_CLICKED) PickSampleGraphic(this);
    return TRUE;
}

void cEdAnimeSetPage::RefreshOwn() {
    const int i = m_cgList.m_Ctrl.GetCurIndex();
    // The stored sample values live in the work copy's first animation; null when no record is
    // current or it has no animations.
    const cEdAnime* stored = i >= 0 && i < (int)m_vWork.size() && !m_vWork[(size_t)i].m_vAnime.empty()
                                 ? &m_vWork[(size_t)i].m_vAnime[0]
                                 : nullptr;
    UpdateSampleCtrls(this, stored, m_bResync);
}

void cEdAnimeSetPage::AfterData() {
    const int a = CurAction();
    if (a >= 0 && a < (int)m_Current.m_vAnime.size()) BuildPreview(m_Current.m_vAnime[(size_t)a]);
}

void cEdAnimeSetPage::Update() {
    const int i = m_cgList.m_Ctrl.GetCurIndex();
    if (i < 0 || i >= (int)m_vWork.size() || m_vWork[(size_t)i].m_vAnime.empty()) return;
    ResyncSample(this, &m_vWork[(size_t)i].m_vAnime[0], m_bResync);
}

void cEdAnimeSetPage::DrawSample(int advance) {
    const int a = CurAction();
    // Actions 2 and 3 (flying) draw with the set's fly shift added to the frame.
    DrawPageSample(this, a == 2 || a == 3 ? FlyShift() : 0, advance);
}

int cEdAnimeSetPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = cEdDbPageBase::MsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NOTIFY) {
        const NMHDR* hdr = (const NMHDR*)lParam;
        // Apply saves the whole database through the frame, not just this page.
        if (hdr && hdr->code == (UINT)PSN_APPLY) {
            cEdDatabaseFrame* f = Frame();
            // A failed write keeps the window open with its edits.
            const BOOL saved = f ? f->SaveAll() : FALSE;
            // PSNRET_INVALID_NOCHANGEPAGE keeps the sheet open on this page.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, saved ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            r = 1;
        }
    } else if (msg == WM_DESTROY) {
        // Closing stops the music and tells the stage window the database window is gone;
        // returning here skips the sample redraw.
        g_EdBgm.Stop();
        ProjectEditorLinks().OnDatabaseClosed();
        return 1;
    }
    // Any handled message redraws the sample without advancing the animation.
    if (r) DrawSample(0);
    return r;
}

// ---- animations

cEdAnimePage::cEdAnimePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdDbListPage(resID, parent, kind, list, 1, g_Database.m_vAnime) {
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_DB_NAME, &m_Current.m_strName, 12, TRUE);
    m_cgButton.resize(2);
    m_cgButton[1].m_Data.Set(IDC_AN_PATTERN);
    // Here the sample is bound to the record itself, not to a first action.
    BindSample(this, m_Current);
}

cEdAnimePage::~cEdAnimePage() { Destroy(); }

void cEdAnimePage::InitOwn() { RefreshOwn(); }

BOOL cEdAnimePage::OwnCommand(WORD id, WORD code, WPARAM) {
    // Nothing opens without a current record.
    if (id == IDC_AN_PATTERN && code == BN_CLICKED && m_cgList.m_Ctrl.GetCurIndex() >= 0) {
        g_EdState.m_lpEditAnime = &m_Current;
        // All windows are disabled while the dialog runs modally and re-enabled afterwards, also
        // when allocation failed.
        g_WndList.EnableAll(FALSE);
        // nothrow new gives null instead of throwing, which is reported as out of memory.
        m_PatternDlg.m_pDlg = new (std::nothrow)
            cEdAnimePatternDlg(IDD_DB_ANIMEPATTERN, this, 1, &g_WndList, FindCtrl(m_cgButton, IDC_AN_PATTERN), TRUE);
        if (m_PatternDlg.m_pDlg) {
            m_PatternDlg.m_pDlg->DoModal(0);
            SafeDelete(m_PatternDlg.m_pDlg);
        } else {
            OutOfMemory();
        }
        g_WndList.EnableAll(TRUE);
    }
    if (id == IDC_AS_SAMPLE_LIST && code == BN_CLICKED) PickSampleGraphic(this);
    return TRUE;
}

void cEdAnimePage::RefreshOwn() {
    const int i = m_cgList.m_Ctrl.GetCurIndex();
    // The stored values come from the work copy of the current record, or none when no record is
    // current.
    UpdateSampleCtrls(this, i >= 0 && i < (int)m_vWork.size() ? &m_vWork[(size_t)i] : nullptr, m_bResync);
}

void cEdAnimePage::AfterData() { BuildPreview(m_Current); }

void cEdAnimePage::Update() {
    const int i = m_cgList.m_Ctrl.GetCurIndex();
    if (i >= 0 && i < (int)m_vWork.size()) ResyncSample(this, &m_vWork[(size_t)i], m_bResync);
}

// Animations draw with no extra frame shift.
void cEdAnimePage::DrawSample(int advance) { DrawPageSample(this, 0, advance); }

// ---- the animation pattern dialog

cEdAnimePatternDlg::cEdAnimePatternDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place,
                                       BOOL center)
    : DLG_CLASS(resID, parent, kind, list, place, center) {
    SetWindowInfo(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    static cEdAnime s_Spare;  // edited when no animation was named
    m_lpAnime = g_EdState.m_lpEditAnime ? g_EdState.m_lpEditAnime : &s_Spare;
    // The dialog always starts with at least one frame.
    if (m_lpAnime->m_vFrame.empty()) m_lpAnime->m_vFrame.resize(1);
    // Frames are edited on a copy and written back only on OK, so cancelling leaves the animation
    // as it was.
    m_vFrame = m_lpAnime->m_vFrame;
    // The flying offset applies to the set page's flying actions only.
    if (cEdAnimeSetPage* page = dynamic_cast<cEdAnimeSetPage*>(parent)) m_nAction = page->CurAction();
    m_cgFrames.m_Data.Set(IDC_AP_FRAMES, nullptr, &m_vFrame, &m_Frame, TRUE, FrameText, FALSE, 1, 99, 0, TRUE, FALSE);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_AP_EXEC, &m_Frame.m_bExecCommand);
    m_cgInt.resize(2);
    m_cgInt[0].m_Data.Set(IDC_AP_FRAME, &m_Frame.m_nFrame, 0, 299, IDC_AP_FRAME_SPIN, 1);
    // A display time is at least 1.
    m_cgInt[1].m_Data.Set(IDC_AP_TIME, &m_Frame.m_nTime, 1, 9999, IDC_AP_TIME_SPIN, 1);
    m_cgSample.m_Data.Set(IDC_AP_SAMPLE, 32, 32);
}

cEdAnimePatternDlg::~cEdAnimePatternDlg() { Destroy(); }

void cEdAnimePatternDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrl(m_cgFrames);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgInt);
    AddCtrl(m_cgSample);
    m_cgFrames.m_Ctrl.SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
    m_cgFrames.m_Ctrl.SetCurSel(0, TRUE);
    // Frames of a basic animation run no commands.
    DLG_CLASS* page = dynamic_cast<DLG_CLASS*>(m_lpParentClass);
    cEdDatabaseFrame* frame = page ? dynamic_cast<cEdDatabaseFrame*>(page->m_lpSheet) : nullptr;
    // Sheet page 0 is the animation-set page, the first entry of g_DbPages.
    if (frame && frame->GetCurSel() == 0) EnableCtrl(m_cgCheck, IDC_AP_EXEC, FALSE);
    AllDataToCtrl();
    m_bInit = 1;
}

void cEdAnimePatternDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    // m_nQuiet ignores notifications raised while the dialog is filling its own edits.
    if (m_nQuiet) return;
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    CTRL_LIST_CLASS<cEdAnimeFrame>& list = m_cgFrames.m_Ctrl;
    // The current frame into the edits without storing a half-shown frame.
    auto show = [&] {
        m_nQuiet++;
        OtherDataToCtrl(&list);
        m_nQuiet--;
    };
    switch (id) {
    case IDC_DB_OK:
    case IDOK:
        // The edits are stored and the current row committed to the list before the copy replaces
        // the animation's frames.
        AllCtrlToData();
        list.ApplyCurrent();
        m_lpAnime->m_vFrame = m_vFrame;
        End(IDOK);
        return;
    case IDC_DB_CANCEL:
    case IDCANCEL: End(0); return;
    case IDC_AP_INSERT:
        if (code == BN_CLICKED && list.Insert()) show();
        break;
    case IDC_AP_DELETE:
        if (code == BN_CLICKED && list.Delete(-1, FALSE)) show();
        break;
    case IDC_AP_FRAMES:
        if (code == LBN_SELCHANGE) {
            list.OnSelChange();
            show();
        }
        break;
    default:
        // Commands without a control (lParam 0) come from accelerators or the popup menu.
        if (!lParam && (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam))) show();
        break;
    }
    // Edits go into m_Frame and then the current row; insert and delete are left out because show
    // just loaded the row they produced.
    if (m_bInit && IsDataChange(wParam) && id != IDC_AP_INSERT && id != IDC_AP_DELETE) {
        for (auto& g : m_cgInt) g.m_Ctrl.CtrlToData();
        for (auto& g : m_cgCheck) g.m_Ctrl.CtrlToData();
        list.ApplyCurrent();
    }
    // A change of the frame number redraws the sample at once.
    if (m_bInit && id == IDC_AP_FRAME) OnPaint();
    list.Redraw();
}

int cEdAnimePatternDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CONTEXTMENU && (HWND)wParam == m_cgFrames.m_Ctrl.m_hWnd && m_cgFrames.m_Ctrl.m_hMenu) {
        POINT pt = {m_nPopupX, m_nPopupY};
        // The row under the menu point is selected and shown before the menu opens; a point off
        // the rows opens no menu, yet the message still counts as handled.
        if (m_cgFrames.m_Ctrl.SelectAtPoint(&pt)) {
            m_nQuiet++;
            OtherDataToCtrl(&m_cgFrames.m_Ctrl);
            m_nQuiet--;
            PopupMenu(m_cgFrames.m_Ctrl.m_hMenu);
        }
        return 1;
    }
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    // After init every message redraws the sample.
    if (m_bInit) OnPaint();
    return r;
}

void cEdAnimePatternDlg::OnPaint() {
    if (!m_bInit) return;
    // The frame is the animation's start frame plus this row's frame, plus the fly shift for
    // actions 2 and 3: start 0, frame 4 and shift 20 draw frame 24.
    int frame = m_lpAnime->m_nSampleFrame;
    if (CTRL_EDITVAL_CLASS<int>* f = FindCtrl(m_cgInt, IDC_AP_FRAME)) frame += f->GetValue();
    if (m_nAction == 2 || m_nAction == 3)
        if (cEdAnimeSetPage* page = dynamic_cast<cEdAnimeSetPage*>(m_lpParentClass)) frame += page->FlyShift();
    DrawChipSample(m_cgSample.m_Ctrl, m_lpAnime->m_nSampleKind, m_lpAnime->m_nSampleNo, frame);
}
