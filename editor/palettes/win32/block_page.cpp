// The block data page: bindings, the rules that follow the graphic kind, the mark display, the
// action and the obtained item, the pickers and the previews.
#include "editor/palettes/win32/block_page.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/core/graphic_list.h"

namespace {

// The 継承 boxes of the block's eleven groups and the controls each one ties.
const INHERIT_BOX kBlockBoxes[kBlockInheritGroups] = {
    {IDC_EP_INHERIT0, {IDC_EP_NAME}},
    {IDC_EP_INHERIT0 + 1,
     {IDC_EP_COND_LIST, IDC_EP_COND_INSERT, IDC_EP_COND_EDIT, IDC_EP_COND_DELETE, IDC_EP_COND_JUDGE, IDC_EP_COND_ONCE}},
    {IDC_EP_INHERIT0 + 2, {IDC_BP_GRAPHIC_KIND, IDC_BP_GRAPHIC, IDC_BP_GRAPHIC_LIST, IDC_BP_FRAME}},
    {IDC_EP_INHERIT0 + 3, {IDC_BP_FRONT}},
    {IDC_EP_INHERIT0 + 4, {IDC_BP_TRANSPARENT}},
    {IDC_EP_INHERIT0 + 5, {IDC_BP_MARK_MODE, IDC_BP_MARK, IDC_BP_MARK_LIST}},
    {IDC_EP_INHERIT0 + 6, {IDC_BP_BLOCK_TYPE}},
    {IDC_EP_INHERIT0 + 7, {IDC_BP_IGNORE_FACTION}},
    {IDC_EP_INHERIT0 + 8, {IDC_BP_ACTION, IDC_BP_ACTION_X}},
    {IDC_EP_INHERIT0 + 9, {IDC_BP_ITEM_KIND, IDC_BP_ITEM_ENTRY}},
    {IDC_EP_INHERIT0 + 10, {IDC_BP_SUMMON_PROOF}},
};

}  // namespace

// Sets the inheritance settings, the watch table and the group sizes, then loads the session's
// current record if there is a session; the sizes here must match the indices BindControls fills.
cEdBlockDataPage::cEdBlockDataPage(uint32_t resID, cEdEntryFrame<cEdBlock>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdBlock>(resID, frame, index, list) {
    // Eleven 継承 boxes from group 0, with the inheritance source, the condition list and the
    // refusal to paste distance conditions.
    m_lpBoxes = kBlockBoxes;
    m_nBoxes = kBlockInheritGroups;
    m_nFirstGroup = 0;
    m_bSource = 1;
    m_bConditions = 1;
    m_bRefuseDistance = 1;
    using P = cEdBlockDataPage;
    // Each watch ties a control change to a handler; edits of graphic, frame and mark only redraw,
    // and the item entry combo is watched with no handler.
    struct { int kind; WORD id; void (P::*handler)(); } watches[] = {
        {CTRL_TYPE_COMBO, IDC_BP_GRAPHIC_KIND, &P::OnGraphicKindByUser},
        {CTRL_TYPE_EDITVAL, IDC_BP_GRAPHIC, &P::Redraw},
        {CTRL_TYPE_EDITVAL, IDC_BP_FRAME, &P::Redraw},
        {CTRL_TYPE_EDITVAL, IDC_BP_MARK, &P::Redraw},
        {CTRL_TYPE_BUTTON, IDC_BP_GRAPHIC_LIST, &P::PickGraphic},
        {CTRL_TYPE_COMBO, IDC_BP_MARK_MODE, &P::OnMarkMode},
        {CTRL_TYPE_BUTTON, IDC_BP_MARK_LIST, &P::PickMark},
        {CTRL_TYPE_COMBO, IDC_BP_ACTION, &P::OnAction},
        {CTRL_TYPE_COMBO, IDC_BP_ITEM_KIND, &P::OnItemKind},
        {CTRL_TYPE_COMBO, IDC_BP_ITEM_ENTRY, nullptr},
    };
    m_vWatch.resize(std::size(watches));
    for (size_t i = 0; i < std::size(watches); i++)
        m_vWatch[i].Set(watches[i].kind, watches[i].id, watches[i].handler);
    // One name field, seven combos, three short fields, two checks, two previews and two buttons;
    // the item entry and the action parameter are single groups.
    m_cgText.resize(1);
    m_cgCombo.resize(7);
    m_cgShort.resize(3);
    m_cgCheck.resize(2);
    m_cgPreview.resize(2);
    m_cgButton.resize(2);
    m_cgButton[0].m_Data.Set(IDC_BP_GRAPHIC_LIST);
    m_cgButton[1].m_Data.Set(IDC_BP_MARK_LIST);
    m_cgPreview[0].m_Data.Set(IDC_BP_PREVIEW, 32, 32);
    m_cgPreview[1].m_Data.Set(IDC_BP_PREVIEW_TOP, 32, 32);
    if (cEntrySession<cEdBlock>* s = Session()) LoadControls(s->Current());
}

cEdBlockDataPage::~cEdBlockDataPage() { Destroy(); }

// The names come from the item list that the chosen source kind leads to; with no such list the
// names are emptied.
void cEdBlockDataPage::BuildItemNames(int kind) {
    const PALETTE_LISTS* lists = InheritLists(kind);
    if (lists && lists->pItem) MakeRecordNameList(m_vItemNames, *lists->pItem);
    else m_vItemNames.clear();
}

void cEdBlockDataPage::BindControls() {
    cEdBlock& b = m_Work;
    m_cgText[0].m_Data.Set(IDC_EP_NAME, &b.m_szName, 20, TRUE);
    // Where ObtainItemChoices gives 2 (common palette and default records), the table without
    // ステージパレット is used.
    const cString* items = ObtainItemChoices(From()) == 2 ? g_szObtainItemCommon : g_szObtainItem;
    m_cgCombo[0].m_Data.Set(IDC_BP_GRAPHIC_KIND, &b.m_nGraphicKind, g_szBlockGraphicKind, 0);
    m_cgCombo[1].m_Data.Set(IDC_BP_TRANSPARENT, &b.m_bTransparent, g_szTransparent, 0);
    m_cgCombo[2].m_Data.Set(IDC_BP_MARK_MODE, &b.m_nMarkMode, g_szMarkDisplay, 0);
    m_cgCombo[3].m_Data.Set(IDC_BP_BLOCK_TYPE, &b.m_nBlockType, g_szBlockType, 0);
    m_cgCombo[4].m_Data.Set(IDC_BP_IGNORE_FACTION, &b.m_nIgnoreFaction, g_szIgnoreFaction, -1);
    m_cgCombo[5].m_Data.Set(IDC_BP_ACTION, &b.m_nAction, g_szBlockAction, 0);
    m_cgCombo[6].m_Data.Set(IDC_BP_ITEM_KIND, &b.m_nItemKind, items, 0);
    // Built before the entry combo is bound, so the combo starts with the names for the stored
    // kind.
    BuildItemNames(b.m_nItemKind);
    m_cgItemEntry.m_Data.Set(IDC_BP_ITEM_ENTRY, &b.m_nItemIndex, &m_vItemNames, 1);
    // The graphic range 1..999 and frame range 0..999 are only outer limits; OnGraphicKind narrows
    // them by sheet kind.
    m_cgShort[0].m_Data.Set(IDC_BP_GRAPHIC, &b.m_nGraphic, 1, 999, IDC_BP_GRAPHIC_SPIN, 1);
    m_cgShort[1].m_Data.Set(IDC_BP_FRAME, &b.m_nFrame, 0, 999, IDC_BP_FRAME_SPIN, 1);
    m_cgShort[2].m_Data.Set(IDC_BP_MARK, &b.m_nMark, 0, 119, IDC_BP_MARK_SPIN, 1);
    m_cgActionX.m_Data.Set(IDC_BP_ACTION_X, &b.m_nActionX, -999, 999, IDC_BP_ACTION_X_SPIN, 1);
    m_cgCheck[0].m_Data.Set(IDC_BP_FRONT, &b.m_bFront);
    m_cgCheck[1].m_Data.Set(IDC_BP_SUMMON_PROOF, &b.m_bSummonProof);
}

void cEdBlockDataPage::AttachControls(bool again) {
    // A second attach re-attaches only the bound groups; previews and buttons are added once.
    if (again) {
        ReattachCtrls(m_cgText);
        ReattachCtrls(m_cgCombo);
        ReattachCtrl(m_cgItemEntry);
        ReattachCtrls(m_cgShort);
        ReattachCtrl(m_cgActionX);
        ReattachCtrls(m_cgCheck);
        return;
    }
    AddCtrls(m_cgText);
    AddCtrls(m_cgCombo);
    AddCtrl(m_cgItemEntry);
    AddCtrls(m_cgShort);
    AddCtrl(m_cgActionX);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgPreview);
    AddCtrls(m_cgButton);
}

void cEdBlockDataPage::RunStateHandlers() {
    // Applies all four state rules, each reading the values now on screen.
    OnGraphicKind();
    OnMarkMode();
    OnAction();
    OnItemKind();
}

bool cEdBlockDataPage::OnWatch(WPARAM wParam) { return RunWatches(this, m_vWatch.data(), (int)m_vWatch.size(), wParam); }

int cEdBlockDataPage::ComboValue(WORD id) {
    // Returns 0 when the id is not among the combos.
    CTRL_COMBO_CLASS<int8_t>* c = FindCtrl(m_cgCombo, id);
    return c ? (int)c->GetCurData() : 0;
}

int cEdBlockDataPage::ShortValue(WORD id) {
    CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, id);
    return c ? (int)c->GetValue() : 0;
}

void cEdBlockDataPage::OnGraphicKind() {
    // Ranges change only while the kind combo is enabled; the previews are redrawn either way.
    if (IsEnabledId(IDC_BP_GRAPHIC_KIND)) {
        const GRAPHIC_RANGES r =
            GraphicRangesFor(ComboValue(IDC_BP_GRAPHIC_KIND), (int)g_Database.m_vBmpCharaExc.size());
        auto range = [&](WORD id, bool on, int min, int max) { NarrowShort(FindCtrl(m_cgShort, id), on, min, max); };
        range(IDC_BP_FRAME, r.bFrameEnabled, r.nFrameMin, r.nFrameMax);
        range(IDC_BP_GRAPHIC, r.bGraphicEnabled, r.nGraphicMin, r.nGraphicMax);
        EnableId(IDC_BP_GRAPHIC_LIST, r.bListEnabled);
    }
    DrawPreviews();
}

void cEdBlockDataPage::OnMarkMode() {
    if (IsEnabledId(IDC_BP_MARK_MODE)) {
        const bool shown = ComboValue(IDC_BP_MARK_MODE) != 0;
        EnableId(IDC_BP_MARK, shown);
        EnableId(IDC_BP_MARK_LIST, shown);
    }
    DrawPreviews();
}

void cEdBlockDataPage::OnAction() {
    // A disabled action combo returns at once, leaving the parameter untouched.
    if (!IsEnabledId(IDC_BP_ACTION)) return;
    const int action = ComboValue(IDC_BP_ACTION);
    const BLOCK_ACTION_PARAM& p = BlockActionParam(action);
    const bool has = BlockActionHasParam(action);
    EnableId(IDC_BP_ACTION_X, has);
    CTRL_EDITVAL_CLASS<int32_t>& x = m_cgActionX.m_Ctrl;
    if (has) {
        x.SetRange(p.nMin, p.nMax);
        // The value on screen is clamped into the new range; for example, 600 becomes 500 under
        // action 3.
        x.SetValue(std::clamp(x.GetValue(), p.nMin, p.nMax));
    }
    // Only a real change of action resets the parameter to that action's default (0 for an action
    // without a parameter); after a load m_nLastAction is -1, so the loaded value stays.
    if (m_nLastAction >= 0 && m_nLastAction != action) x.SetValue(p.nDefault);
    m_nLastAction = action;
}

void cEdBlockDataPage::OnItemKind() {
    if (!IsEnabledId(IDC_BP_ITEM_KIND)) return;
    const int kind = ComboValue(IDC_BP_ITEM_KIND);
    // Kind 0 leaves the entry combo off and its names as they were.
    EnableId(IDC_BP_ITEM_ENTRY, kind != 0);
    if (kind == 0) return;
    BuildItemNames(kind);
    // The rebuilt names replace the combo's items for the new kind.
    m_cgItemEntry.m_Ctrl.SetItems(&m_vItemNames);
}

void cEdBlockDataPage::PickGraphic() {
    int32_t cell = 0;
    // The picked cell is used only when the list closes with IDOK.
    if (OpenGraphicListByKind(&cell, ComboValue(IDC_BP_GRAPHIC_KIND), this, &m_cgButton[0].m_Ctrl) != IDOK) return;
    if (CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, IDC_BP_GRAPHIC)) c->SetValue((int16_t)cell);
    DrawPreviews();
}

void cEdBlockDataPage::PickMark() {
    int32_t cell = 0;
    // The same for the mark list, stored into the mark field.
    if (OpenGraphicList(&cell, kListMark, this, &m_cgButton[1].m_Ctrl) != IDOK) return;
    if (CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, IDC_BP_MARK)) c->SetValue((int16_t)cell);
    DrawPreviews();
}

// Both previews show the values on screen, stored or not.
void cEdBlockDataPage::DrawPreviews() {
    // Nothing is drawn before the window and the short fields exist.
    if (!m_hWnd || m_cgShort.empty() || !m_cgShort[0].m_Ctrl.m_hWnd) return;
    const int kind = ComboValue(IDC_BP_GRAPHIC_KIND), chip = ShortValue(IDC_BP_GRAPHIC);
    const int frame = ShortValue(IDC_BP_FRAME), markMode = ComboValue(IDC_BP_MARK_MODE);
    const int mark = ShortValue(IDC_BP_MARK);
    for (auto& g : m_cgPreview) {
        CTRL_PICTURE_CLASS& pic = g.m_Ctrl;
        // A preview without a back buffer is skipped; a missing window DC only skips the copy to
        // the screen.
        if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) continue;
        pic.m_dsBack.Fill(0);
        // The mark is drawn only when the mark mode is not 0.
        DrawChip(&pic.m_dsBack, 0, 0, kChipRecordBlock, kind, chip, frame, nullptr, markMode != 0, mark, FALSE);
        if (pic.m_dsWindow.m_hDC)
            pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
    }
}
