// The character and screen effect pages (a kind and its five parameters) and the picture,
// sound and music pages (a file with a preview).
#include "common/message_box.h"
#include "common/paths.h"
#include "common/win32/mci_sound.h"
#include "editor/core/globals.h"
#include "editor/core/win32/sheet_files.h"
#include "editor/database/app/database_res.h"
#include "editor/database/win32/db_pages.h"

#include <algorithm>

namespace {

// Index i of each of the three tables belongs to parameter i + 1, so the edits, spins and labels
// must stay in the same order.
const WORD kParamEdit[kEffectParams] = {IDC_KE_P1, IDC_KE_P2, IDC_KE_P3, IDC_KE_P4, IDC_KE_P5};
const WORD kParamSpin[kEffectParams] = {IDC_KE_P1_SPIN, IDC_KE_P2_SPIN, IDC_KE_P3_SPIN, IDC_KE_P4_SPIN,
                                        IDC_KE_P5_SPIN};
const WORD kParamLabel[kEffectParams] = {IDC_KE_L1, IDC_KE_L2, IDC_KE_L3, IDC_KE_L4, IDC_KE_L5};
// Kind for which the colour swatch is shown; DrawColourSample reads its colour from the IDC_KE_P4
// edit.
constexpr int kColourKind = 13;  // 色変化: parameter 4 is a palette colour

}  // namespace

// ---- effect kinds

template <class T>
cEdEffectKindPage<T>::cEdEffectKindPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page,
                                        cVector<T>& src, const EFFECT_KINDS* kinds, const cString* names,
                                        BOOL swatch)
    : cEdDbListPage<T>(resID, parent, kind, list, page, src), m_lpKinds(kinds), m_lpNames(names), m_bSwatch(swatch) {
    // Every control is bound to m_Current, the working copy of the selected record, not to the
    // vector entry itself.
    T& r = this->m_Current;
    this->m_cgText.resize(1);
    this->m_cgText[0].m_Data.Set(IDC_DB_NAME, &r.m_strName, 12, TRUE);
    this->m_cgCombo.resize(1);
    this->m_cgCombo[0].m_Data.Set(IDC_KE_KIND, &r.m_nKind, names, 1);
    this->m_cgInt.resize(kEffectParams);
    for (int i = 0; i < kEffectParams; i++)
        this->m_cgInt[(size_t)i].m_Data.Set(kParamEdit[i], &r.m_anParam[i], 0, 9999, kParamSpin[i], 1);
    this->m_cgStatic.resize(kEffectParams + 1);
    for (int i = 0; i < kEffectParams; i++) this->m_cgStatic[(size_t)i].m_Data.Set(kParamLabel[i]);
    // The slot after the five labels holds the note that describes the selected kind.
    this->m_cgStatic[kEffectParams].m_Data.Set(IDC_KE_NOTE);
    // Only the character effect page passes TRUE, so only that page owns the picture control for
    // the swatch.
    if (swatch) {
        this->m_cgSample.m_Data.Set(IDC_KE_SWATCH, 32, 32);
        this->m_bSample = 1;
    }
}

// Returns the item data of the kind combo's selection, or 0 when the combo is not found.
template <class T>
int cEdEffectKindPage<T>::CurKind() {
    CTRL_COMBO_CLASS<int>* c = FindCtrl(this->m_cgCombo, IDC_KE_KIND);
    return c ? c->GetCurData() : 0;
}

template <class T>
void cEdEffectKindPage<T>::ApplyEffectKind(int setRanges, int resetDefaults) {
    // Clamped or default values are shown only; the command's own data step stores them.
    this->m_nQuiet++;
    ApplyKindToCtrls(setRanges, resetDefaults);
    this->m_nQuiet--;
}

// Looks up the selected kind's note and its per-parameter label and range. Any parameter whose
// label is empty is disabled.
template <class T>
void cEdEffectKindPage<T>::ApplyKindToCtrls(int setRanges, int resetDefaults) {
    const int kind = CurKind();
    if (CTRL_STATIC_CLASS* note = FindCtrl(this->m_cgStatic, IDC_KE_NOTE)) note->SetText(EffectNote(*m_lpKinds, kind).c_str());
    for (int i = 0; i < kEffectParams; i++) {
        const EFFECTPARAM& p = EffectParam(*m_lpKinds, kind, i + 1);
        if (CTRL_STATIC_CLASS* label = FindCtrl(this->m_cgStatic, kParamLabel[i])) label->SetText(p.label.c_str());
        CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(this->m_cgInt, kParamEdit[i]);
        if (!edit) continue;
        edit->Enable(!p.label.empty());
        if (setRanges) {
            edit->SetRange(p.min, p.max);
            edit->SetText(edit->GetValue(), FALSE);  // clamped into the kind's range
        }
    }
    if (m_bSwatch) {
        this->m_cgSample.m_Ctrl.Show(kind == kColourKind);
        if (kind == kColourKind) DrawColourSample();
    }
    // With resetDefaults off, m_nPrevKind is not updated. Selecting a record therefore leaves the
    // kind that the next kind change is compared against unchanged.
    if (!resetDefaults) return;
    // EffectKindResets decides whether moving from the previous kind to this one replaces all five
    // values with the new kind's defaults.
    if (EffectKindResets(m_nPrevKind, kind)) {
        int32_t def[kEffectParams];
        EffectDefaults(*m_lpKinds, kind, def);
        for (int i = 0; i < kEffectParams; i++)
            if (CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(this->m_cgInt, kParamEdit[i])) edit->SetValue(def[i]);
    }
    m_nPrevKind = kind;
}

// Widens every parameter so that a record's stored values are not limited by the previous record's
// kind range while they are loaded; ApplyEffectKind narrows them again afterwards.
template <class T>
void cEdEffectKindPage<T>::WidenParamRanges() {
    for (int i = 0; i < kEffectParams; i++)
        if (CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(this->m_cgInt, kParamEdit[i])) edit->SetRange(-9999, 9999);
}

template <class T>
void cEdEffectKindPage<T>::OnRecordSelected() {
    WidenParamRanges();
    cEdDbListPage<T>::OnRecordSelected();
    // Before the page is initialised there are no controls to adjust. Afterwards, ranges are
    // applied without defaults, so the record's stored values are kept, shown clamped.
    if (this->m_bInit) ApplyEffectKind(1, 0);
}

template <class T>
void cEdEffectKindPage<T>::InitOwn() {
    // On first showing, the selected kind's ranges, labels and note are applied, and defaults may
    // be set as for a kind change.
    ApplyEffectKind(1, 1);
}

template <class T>
BOOL cEdEffectKindPage<T>::OwnCommand(WORD id, WORD, WPARAM) {
    // Only a change of kind resets defaults. Every other command is accepted unchanged.
    if (id == IDC_KE_KIND && this->m_bInit) ApplyEffectKind(1, 1);
    return TRUE;
}

// Fills the back buffer with the palette entry named by parameter 4 and copies it to the window
// DC. A value of 300 is clamped to entry 255; without the edit, entry 16 is used.
template <class T>
void cEdEffectKindPage<T>::DrawColourSample() {
    if (!m_bSwatch || !this->m_bInit) return;
    CTRL_PICTURE_CLASS& pic = this->m_cgSample.m_Ctrl;
    // Nothing is drawn while the swatch is hidden, for example for any kind other than
    // kColourKind, or before its DCs exist.
    if (!pic.m_hWnd || !pic.m_dsBack.m_hDC || !IsWindowVisible(pic.m_hWnd)) return;
    CTRL_EDITVAL_CLASS<int>* colour = FindCtrl(this->m_cgInt, IDC_KE_P4);
    const int n = colour ? std::clamp(colour->GetValue(), 0, 255) : 16;
    const PALQUAD& p = g_DIBPalette[n];
    pic.m_dsBack.Fill(RGB(p.rgbRed, p.rgbGreen, p.rgbBlue));
    BitBlt(pic.m_dsWindow.m_hDC, 0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack.m_hDC, 0, 0,
           SRCCOPY);
}

template <class T>
int cEdEffectKindPage<T>::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // After the base handles a message, the page repaints, except on WM_DESTROY, so that the
    // swatch is redrawn after edits.
    int r = cEdDbPageBase::MsgProc(hwnd, msg, wParam, lParam);
    if (r && msg != WM_DESTROY) OnPaint();
    return r;
}

cEdCharaEffectPage::cEdCharaEffectPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdEffectKindPage(resID, parent, kind, list, 5, g_Database.m_vCharaEffect, &g_CharaEffectKinds,
                        g_szCharaEffectKind, TRUE) {}

cEdScrEffectPage::cEdScrEffectPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdEffectKindPage(resID, parent, kind, list, 6, g_Database.m_vScrEffect, &g_ScrEffectKinds,
                        g_szScrEffectKind, FALSE) {}

// Explicit instantiations, because the template's members are defined only in this file.
template class cEdEffectKindPage<cEdCharaEffect>;
template class cEdEffectKindPage<cEdScrEffect>;

// ---- pictures, sounds, music

namespace {
// Open-dialog settings for one file page: start folder, title, filter and default extension.
struct FILE_PAGE {
    const char* folder;
    const char* title;
    const char* filter;
    const char* ext;
};
// Indexed by page number minus 7: picture 7, sound 8, music 9. Each filter is a list ended by a
// double null, as the open dialog expects.
const FILE_PAGE kFilePages[3] = {
    {"bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"},
    {"wave", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"},
    {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0", "mid;ogg"},
};
}  // namespace

template <class T>
cEdFilePage<T>::cEdFilePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page, cVector<T>& src)
    : cEdDbListPage<T>(resID, parent, kind, list, page, src) {
    T& r = this->m_Current;
    this->m_cgText.resize(2);
    this->m_cgText[0].m_Data.Set(IDC_DB_NAME, &r.m_strName, 12, TRUE);
    this->m_cgText[1].m_Data.Set(IDC_DB_PATH, &r.m_strPath, 260, FALSE);
    this->m_cgCheck.resize(1);
    this->m_cgCheck[0].m_Data.Set(IDC_DB_SAME_NAME, &r.m_bNameFromFile);
    this->m_cgButton.resize(2);
    this->m_cgButton[1].m_Data.Set(IDC_DB_BROWSE);
}

template <class T>
BOOL cEdFilePage<T>::OwnCommand(WORD id, WORD code, WPARAM) {
    // Only button clicks act; every other notification is accepted.
    if (code != BN_CLICKED) return TRUE;
    // Only pages 7 to 9 are built from this template, so the index stays between 0 and 2.
    const FILE_PAGE& f = kFilePages[this->m_nPage - 7];
    if (id == IDC_DB_BROWSE) return this->Browse(IDC_DB_PATH, f.folder, f.title, f.filter, f.ext);
    // Play does nothing for an empty path, and neither does the picture page, which has no play
    // branch.
    if (id != IDC_DB_PLAY || this->m_Current.m_strPath.empty()) return TRUE;
    if (this->m_nPage == 8) {
        // The sound player takes a fixed buffer. The buffer starts zeroed, and at most sizeof path
        // - 1 characters are copied, so the text stays terminated; longer paths are refused with
        // an error.
        char path[kMaxPath] = "";
        if (this->m_Current.m_strPath.size() >= sizeof path) {
            ErrorBoxf("読み込み失敗！");
            return TRUE;
        }
        this->m_Current.m_strPath.copy(path, sizeof path - 1);
        if (!MciPlayFile(this->m_hWnd, &g_EdWaveMci, 0, path, 0)) ErrorBoxf("読み込み失敗！");
        return TRUE;
    }
    // Music is loaded into slot 0 and played. A failure is reported and the command returns FALSE.
    if (this->m_nPage == 9) {
        g_EdBgm.SetFile(0, this->m_Current.m_strPath.c_str());
        if (!g_EdBgm.Play(0, 0, TRUE, FALSE, TRUE)) {
            ErrorBoxf("読み込み失敗！");
            return FALSE;
        }
    }
    return TRUE;
}

// The page numbers passed here select the kFilePages row through m_nPage - 7.
cEdPicturePage::cEdPicturePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdFilePage(resID, parent, kind, list, 7, g_Database.m_vPicture) {}
cEdSoundPage::cEdSoundPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdFilePage(resID, parent, kind, list, 8, g_Database.m_vSound) {}
cEdBgmPage::cEdBgmPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list)
    : cEdFilePage(resID, parent, kind, list, 9, g_Database.m_vBgm) {}

template class cEdFilePage<cEdPicture>;
template class cEdFilePage<cEdSound>;
template class cEdFilePage<cEdBgm>;
