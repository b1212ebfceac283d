// The item editor's pages: bindings, the graphic kind and mark rules, the pickers and previews.
#include "editor/palettes/win32/item_pages.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/core/graphic_list.h"

namespace {

// m_nFirstGroup is 0, so box k is item group k; box 1 locks the whole condition list together with
// its buttons.
const INHERIT_BOX kItemBasicBoxes[] = {
    {IDC_EP_INHERIT0, {IDC_EP_NAME}},
    {IDC_EP_INHERIT0 + 1,
     {IDC_EP_COND_LIST, IDC_EP_COND_INSERT, IDC_EP_COND_EDIT, IDC_EP_COND_DELETE, IDC_EP_COND_JUDGE, IDC_EP_COND_ONCE}},
    {IDC_EP_INHERIT0 + 2, {IDC_IB_OFFSET_X}},
    {IDC_EP_INHERIT0 + 3, {IDC_IB_OFFSET_Y}},
    {IDC_EP_INHERIT0 + 4, {IDC_IB_GRAPHIC_KIND, IDC_IB_GRAPHIC, IDC_IB_GRAPHIC_LIST, IDC_IB_FRAME}},
    {IDC_EP_INHERIT0 + 5, {IDC_IB_Z}},
    {IDC_EP_INHERIT0 + 6, {IDC_IB_TRANSPARENT}},
    {IDC_EP_INHERIT0 + 7, {IDC_IB_MARK_MODE, IDC_IB_MARK, IDC_IB_MARK_LIST}},
};

}  // namespace

cEdItemBasicPage::cEdItemBasicPage(uint32_t resID, cEdEntryFrame<cEdItem>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdItem>(resID, frame, index, list) {
    m_lpBoxes = kItemBasicBoxes;
    m_nBoxes = (int)std::size(kItemBasicBoxes);
    m_nFirstGroup = 0;
    // BindControls fills one text, three combos and five number fields by index; these sizes must
    // match. The two 32×32 previews show the same chip.
    m_bSource = 1;
    m_bConditions = 1;
    m_bRefuseDistance = 1;
    m_bClearAllFlags = 1;
    m_cgText.resize(1);
    m_cgCombo.resize(3);
    m_cgShort.resize(5);
    m_cgPreview.resize(2);
    m_cgPreview[0].m_Data.Set(IDC_IB_PREVIEW, 32, 32);
    m_cgPreview[1].m_Data.Set(IDC_IB_PREVIEW_TOP, 32, 32);
    m_cgButton.resize(2);
    m_cgButton[0].m_Data.Set(IDC_IB_GRAPHIC_LIST);
    m_cgButton[1].m_Data.Set(IDC_IB_MARK_LIST);
    if (cEntrySession<cEdItem>* s = Session()) LoadControls(s->Current());
}

cEdItemBasicPage::~cEdItemBasicPage() { Destroy(); }

void cEdItemBasicPage::BindControls() {
    cEdItem& it = m_Work;
    // The name is bound with a length of 20. The ranges are: offsets −640 to 640, graphic 1 to
    // 999, frame 0 to 999, mark 0 to 119, Z 0 to 7.
    m_cgText[0].m_Data.Set(IDC_EP_NAME, &it.m_szName, 20, TRUE);
    m_cgCombo[0].m_Data.Set(IDC_IB_GRAPHIC_KIND, &it.m_nGraphicKind, g_szGraphicKind, 0);
    m_cgCombo[1].m_Data.Set(IDC_IB_TRANSPARENT, &it.m_bTransparent, g_szTransparent, 0);
    m_cgCombo[2].m_Data.Set(IDC_IB_MARK_MODE, &it.m_nMarkMode, g_szMarkDisplay, 0);
    m_cgShort[0].m_Data.Set(IDC_IB_OFFSET_X, &it.m_nOffsetX, -640, 640, IDC_IB_OFFSET_X_SPIN, 1);
    m_cgShort[1].m_Data.Set(IDC_IB_OFFSET_Y, &it.m_nOffsetY, -640, 640, IDC_IB_OFFSET_Y_SPIN, 1);
    m_cgShort[2].m_Data.Set(IDC_IB_GRAPHIC, &it.m_nGraphic, 1, 999, IDC_IB_GRAPHIC_SPIN, 1);
    m_cgShort[3].m_Data.Set(IDC_IB_FRAME, &it.m_nFrame, 0, 999, IDC_IB_FRAME_SPIN, 1);
    m_cgShort[4].m_Data.Set(IDC_IB_MARK, &it.m_nMark, 0, 119, IDC_IB_MARK_SPIN, 1);
    m_cgZ.m_Data.Set(IDC_IB_Z, &it.m_nZ, 0, 7, IDC_IB_Z_SPIN, 1);
}

void cEdItemBasicPage::AttachControls(bool again) {
    // On a second attach only the data-bound controls are reattached. The previews and buttons
    // carry no item field.
    if (again) {
        ReattachCtrls(m_cgText);
        ReattachCtrls(m_cgCombo);
        ReattachCtrls(m_cgShort);
        ReattachCtrl(m_cgZ);
        return;
    }
    AddCtrls(m_cgText);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgShort);
    AddCtrl(m_cgZ);
    AddCtrls(m_cgPreview);
    AddCtrls(m_cgButton);
}

void cEdItemBasicPage::RunStateHandlers() {
    // Both handlers end by redrawing, so the previews are drawn twice here.
    OnGraphicKind();
    OnMarkMode();
}

// Returns 0 when the ID is not among the combos. A missing mark mode combo therefore reads as 0,
// which disables the mark fields.
int cEdItemBasicPage::ComboValue(WORD id) {
    CTRL_COMBO_CLASS<int8_t>* c = FindCtrl(m_cgCombo, id);
    return c ? (int)c->GetCurData() : 0;
}

int cEdItemBasicPage::ShortValue(WORD id) {
    CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, id);
    return c ? (int)c->GetValue() : 0;
}

void cEdItemBasicPage::OnGraphicKind() {
    // Narrowing is skipped while the kind combo is disabled, but the previews still redraw.
    if (IsEnabledId(IDC_IB_GRAPHIC_KIND)) {
        // The ranges depend on the kind and on the count of m_vBmpCharaExc entries. Each number
        // field is narrowed to its range, or disabled when its flag is off.
        const GRAPHIC_RANGES r =
            GraphicRangesFor(ComboValue(IDC_IB_GRAPHIC_KIND), (int)g_Database.m_vBmpCharaExc.size());
        auto range = [&](WORD id, bool on, int min, int max) { NarrowShort(FindCtrl(m_cgShort, id), on, min, max); };
        range(IDC_IB_FRAME, r.bFrameEnabled, r.nFrameMin, r.nFrameMax);
        range(IDC_IB_GRAPHIC, r.bGraphicEnabled, r.nGraphicMin, r.nGraphicMax);
        EnableId(IDC_IB_GRAPHIC_LIST, r.bListEnabled);
    }
    DrawPreviews();
}

void cEdItemBasicPage::OnMarkMode() {
    if (IsEnabledId(IDC_IB_MARK_MODE)) {
        const bool shown = ComboValue(IDC_IB_MARK_MODE) != 0;
        EnableId(IDC_IB_MARK, shown);
        EnableId(IDC_IB_MARK_LIST, shown);
    }
    DrawPreviews();
}

bool cEdItemBasicPage::OnWatch(WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    // Only the graphic kind change runs through AsUser; the mark mode change calls its handler
    // directly.
    if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_IB_GRAPHIC_KIND, wParam)) AsUser([this] { OnGraphicKind(); });
    else if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_IB_MARK_MODE, wParam)) OnMarkMode();
    else if (IsCtrlChange(CTRL_TYPE_EDITVAL, id, wParam) &&
             (id == IDC_IB_GRAPHIC || id == IDC_IB_FRAME || id == IDC_IB_MARK))
        DrawPreviews();
    else if (IsCtrlChange(CTRL_TYPE_BUTTON, IDC_IB_GRAPHIC_LIST, wParam)) {
        int32_t cell = 0;
        // The picked cell reaches the graphic field only on IDOK; any other result leaves the
        // field, and the previews redraw either way.
        if (OpenGraphicListByKind(&cell, ComboValue(IDC_IB_GRAPHIC_KIND), this, &m_cgButton[0].m_Ctrl) == IDOK)
            if (CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, IDC_IB_GRAPHIC)) c->SetValue((int16_t)cell);
        DrawPreviews();
    } else if (IsCtrlChange(CTRL_TYPE_BUTTON, IDC_IB_MARK_LIST, wParam)) {
        int32_t cell = 0;
        // The mark picker works in the same way, on the kListMark list.
        if (OpenGraphicList(&cell, kListMark, this, &m_cgButton[1].m_Ctrl) == IDOK)
            if (CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, IDC_IB_MARK)) c->SetValue((int16_t)cell);
        DrawPreviews();
    } else {
        // Every other notification is left to the caller.
        return false;
    }
    return true;
}

// An item made of the values on screen, stored or not.
void cEdItemBasicPage::DrawPreviews() {
    // The window of the first number field signals that the controls exist; without it, ShortValue
    // would read every field as 0.
    if (!m_hWnd || m_cgShort.empty() || !m_cgShort[0].m_Ctrl.m_hWnd) return;
    // A default item receives only the five fields the chip drawing uses, all read from the
    // screen, so unsaved edits show at once.
    cEdItem it;
    it.m_nGraphicKind = (int8_t)ComboValue(IDC_IB_GRAPHIC_KIND);
    it.m_nGraphic = (int16_t)ShortValue(IDC_IB_GRAPHIC);
    it.m_nFrame = (int16_t)ShortValue(IDC_IB_FRAME);
    it.m_nMarkMode = (int8_t)ComboValue(IDC_IB_MARK_MODE);
    it.m_nMark = (int16_t)ShortValue(IDC_IB_MARK);
    for (auto& g : m_cgPreview) {
        CTRL_PICTURE_CLASS& pic = g.m_Ctrl;
        // A preview lacking its window or back surface is skipped, and the rest are still drawn.
        if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) continue;
        pic.m_dsBack.Fill(0);
        DrawItemChip(&pic.m_dsBack, 0, 0, it, FALSE);
        if (pic.m_dsWindow.m_hDC)
            pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
    }
}
