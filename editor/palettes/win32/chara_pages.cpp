// The character editor's pages: bindings, the player rules and the previews.
#include "editor/palettes/win32/chara_pages.h"
#include "data/file_name.h"
#include "data/flow_tables.h"
#include "editor/core/chip_draw.h"
#include "editor/core/globals.h"
#include "editor/core/graphic_list.h"

namespace {

// The basic page's nine 継承 boxes, groups 0..8; groups 1, 4 and 6 are the ones CharaBasicEnables
// reads.
const INHERIT_BOX kBasicBoxes[] = {
    {IDC_EP_INHERIT0, {IDC_EP_NAME}},
    {IDC_EP_INHERIT0 + 1, {IDC_CB_CONTROL}},
    {IDC_EP_INHERIT0 + 2, {IDC_CB_FACTION}},
    {IDC_EP_INHERIT0 + 3, {IDC_CB_CHARA_ID}},
    {IDC_EP_INHERIT0 + 4,
     {IDC_EP_COND_LIST, IDC_EP_COND_INSERT, IDC_EP_COND_EDIT, IDC_EP_COND_DELETE, IDC_EP_COND_JUDGE, IDC_EP_COND_ONCE}},
    {IDC_EP_INHERIT0 + 5, {IDC_CB_FACE_RIGHT}},
    {IDC_EP_INHERIT0 + 6, {IDC_CB_CLONES}},
    {IDC_EP_INHERIT0 + 7, {IDC_CB_OFFSET_X, IDC_CB_STEP_X, IDC_CB_MIRROR_X}},
    {IDC_EP_INHERIT0 + 8, {IDC_CB_OFFSET_Y, IDC_CB_STEP_Y, IDC_CB_MIRROR_Y}},
};

// The same six controls as group 4, enabled together by ApplyPlayerRules.
const WORD kConditionCtrls[] = {IDC_EP_COND_LIST, IDC_EP_COND_INSERT, IDC_EP_COND_EDIT,
                                IDC_EP_COND_DELETE, IDC_EP_COND_JUDGE, IDC_EP_COND_ONCE};

}  // namespace

// ---- the basic page

cEdCharaBasicPage::cEdCharaBasicPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdChara>(resID, frame, index, list) {
    // Groups start at 0, with the source choice and the condition list, as on the block page.
    m_lpBoxes = kBasicBoxes;
    m_nBoxes = (int)std::size(kBasicBoxes);
    m_nFirstGroup = 0;
    m_bSource = 1;
    m_bConditions = 1;
    m_bRefuseDistance = 0;  // a character may carry distance conditions
    // One name, two combos, three byte fields, four short fields and three checks, matching the
    // indices BindControls fills.
    m_cgText.resize(1);
    m_cgCombo.resize(2);
    m_cgByte.resize(3);
    m_cgShort.resize(4);
    m_cgCheck.resize(3);
    m_cgPreview.m_Data.Set(IDC_CB_PREVIEW, 32, 32);
    // Loads the session's current record when the page belongs to a session.
    if (cEntrySession<cEdChara>* s = Session()) LoadControls(s->Current());
}

cEdCharaBasicPage::~cEdCharaBasicPage() { Destroy(); }

// Binds every control to m_Work; for example, the clone count is limited to 0..32 and the four
// shift fields to -640..640.
void cEdCharaBasicPage::BindControls() {
    cEdChara& c = m_Work;
    m_cgText[0].m_Data.Set(IDC_EP_NAME, &c.m_szName, 20, TRUE);
    m_cgCombo[0].m_Data.Set(IDC_CB_CONTROL, &c.m_nControl, g_szControl, 0);
    m_cgCombo[1].m_Data.Set(IDC_CB_PLAYER_NO, &c.m_nPlayerNo, g_szPlayerNo, 0);
    m_cgByte[0].m_Data.Set(IDC_CB_FACTION, &c.m_nFaction, 0, 7, IDC_CB_FACTION_SPIN, 1);
    m_cgByte[1].m_Data.Set(IDC_CB_CHARA_ID, &c.m_nCharaId, 0, 99, IDC_CB_CHARA_ID_SPIN, 1);
    m_cgByte[2].m_Data.Set(IDC_CB_CLONES, &c.m_nClones, 0, 32, IDC_CB_CLONES_SPIN, 1);
    m_cgShort[0].m_Data.Set(IDC_CB_OFFSET_X, &c.m_nShiftX, -640, 640, IDC_CB_OFFSET_X_SPIN, 1);
    m_cgShort[1].m_Data.Set(IDC_CB_STEP_X, &c.m_nShiftStepX, -640, 640, IDC_CB_STEP_X_SPIN, 1);
    m_cgShort[2].m_Data.Set(IDC_CB_OFFSET_Y, &c.m_nShiftY, -640, 640, IDC_CB_OFFSET_Y_SPIN, 1);
    m_cgShort[3].m_Data.Set(IDC_CB_STEP_Y, &c.m_nShiftStepY, -640, 640, IDC_CB_STEP_Y_SPIN, 1);
    m_cgCheck[0].m_Data.Set(IDC_CB_FACE_RIGHT, &c.m_bFaceRight);
    m_cgCheck[1].m_Data.Set(IDC_CB_MIRROR_X, &c.m_bMirrorShiftX);
    m_cgCheck[2].m_Data.Set(IDC_CB_MIRROR_Y, &c.m_bMirrorShiftY);
}

void cEdCharaBasicPage::AttachControls(bool again) {
    // A second attach re-attaches only the bound groups; the preview is added once.
    if (again) {
        ReattachCtrls(m_cgText);
        ReattachCtrls(m_cgCombo);
        ReattachCtrls(m_cgByte);
        ReattachCtrls(m_cgShort);
        ReattachCtrls(m_cgCheck);
        return;
    }
    AddCtrls(m_cgText);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgByte);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgCheck);
    AddCtrl(m_cgPreview);
}

void cEdCharaBasicPage::RunStateHandlers() {
    // The rules first, then the preview of the record as it stands.
    ApplyPlayerRules();
    DrawPreviews();
}

void cEdCharaBasicPage::ApplyPlayerRules() {
    // A group's 継承 box is IDC_EP_INHERIT0 plus its group number.
    auto checked = [&](int group) {
        return IsDlgButtonChecked(m_hWnd, (WORD)(IDC_EP_INHERIT0 + group)) == BST_CHECKED;
    };
    CTRL_COMBO_CLASS<int8_t>& control = m_cgCombo[0].m_Ctrl;
    // The operation comes from the combo on screen, and hasParent from the record's inheritance
    // kind. Example: a placed computer character with nothing inherited keeps 操作 and its box off
    // but gets conditions and clones.
    const CHARA_BASIC_ENABLES e = CharaBasicEnables(control.GetCurData(), From(), checked(1), checked(4), checked(6),
                                                    m_Work.m_nInheritKind != 0);
    EnableId(IDC_CB_CONTROL, e.bControl);
    EnableId(IDC_EP_INHERIT0 + 1, e.bControlBox);
    // All six condition controls follow one flag.
    for (WORD id : kConditionCtrls) EnableId(id, e.bConditions);
    EnableId(IDC_CB_CLONES, e.bClones);
}

bool cEdCharaBasicPage::OnWatch(WPARAM wParam) {
    // A change of the control combo applies the rules only while the combo is enabled, but is
    // reported as handled either way.
    if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_CB_CONTROL, wParam)) {
        if (IsEnabledId(IDC_CB_CONTROL)) ApplyPlayerRules();
        return true;
    }
    if (IsCtrlChange(CTRL_TYPE_CHECK, IDC_CB_FACE_RIGHT, wParam)) {
        DrawPreviews();
        return true;
    }
    return false;
}

// The record as the other pages left it, facing as the box shows now.
void cEdCharaBasicPage::DrawPreviews() {
    // Without a window or a back buffer there is nothing to draw.
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    // A copy, so the box's facing reaches the preview without changing the record.
    cEdChara c = m_Work;
    c.m_bFaceRight = IsDlgButtonChecked(m_hWnd, IDC_CB_FACE_RIGHT) == BST_CHECKED ? 1 : 0;
    pic.m_dsBack.Fill(0);
    DrawCharaChip(&pic.m_dsBack, 0, 0, c, FALSE);
    if (pic.m_dsWindow.m_hDC) pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
}

// ---- the display page

namespace {

// Fourteen boxes for groups 9..22: twelve consecutive ids, then IDC_CD_INHERIT21 and
// IDC_CD_INHERIT22 for groups 21 and 22.
const INHERIT_BOX kDisplayBoxes[] = {
    {IDC_EP_INHERIT0, {IDC_CD_GRAPHIC_KIND, IDC_CD_GRAPHIC, IDC_CD_GRAPHIC_LIST, IDC_CD_FRAME}},
    {IDC_EP_INHERIT0 + 1, {IDC_CD_ANIME_SET}},
    {IDC_EP_INHERIT0 + 2, {IDC_CD_Z}},
    {IDC_EP_INHERIT0 + 3, {IDC_CD_TRANSPARENT}},
    {IDC_EP_INHERIT0 + 4, {IDC_CD_START_EFFECT, IDC_CD_START_RUN, IDC_CD_START_LOOP}},
    {IDC_EP_INHERIT0 + 5, {IDC_CD_DEATH_EFFECT, IDC_CD_DEATH_RUN}},
    {IDC_EP_INHERIT0 + 6, {IDC_CD_MARK_MODE, IDC_CD_MARK, IDC_CD_MARK_LIST}},
    {IDC_EP_INHERIT0 + 7, {IDC_CD_FIXED_FACING}},
    {IDC_EP_INHERIT0 + 8, {IDC_CD_FLYING}},
    {IDC_EP_INHERIT0 + 9, {IDC_CD_INVINCIBLE, IDC_CD_INV_EFFECT}},
    {IDC_EP_INHERIT0 + 10, {IDC_CD_BLOCK}},
    {IDC_EP_INHERIT0 + 11, {IDC_CD_GIANT}},
    {IDC_CD_INHERIT21, {IDC_CD_SCROLL_SYNC}},
    {IDC_CD_INHERIT22, {IDC_CD_SIGHT, IDC_CD_SIGHT_RANGE}},
};

}  // namespace

cEdCharaDisplayPage::cEdCharaDisplayPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdChara>(resID, frame, index, list) {
    m_lpBoxes = kDisplayBoxes;
    m_nBoxes = (int)std::size(kDisplayBoxes);
    // Follows the basic page's groups 0..8; 9 plus these fourteen boxes ends at group 22.
    m_nFirstGroup = 9;
    // Eleven combos, three record lists, three short and two byte fields, three checks, two
    // previews and two buttons.
    m_cgCombo.resize(11);
    m_cgList.resize(3);
    m_cgShort.resize(3);
    m_cgByte.resize(2);
    m_cgCheck.resize(3);
    m_cgPreview.resize(2);
    m_cgPreview[0].m_Data.Set(IDC_CD_PREVIEW, 32, 32);
    m_cgPreview[1].m_Data.Set(IDC_CD_PREVIEW_TOP, 32, 32);
    m_cgButton.resize(2);
    m_cgButton[0].m_Data.Set(IDC_CD_GRAPHIC_LIST);
    m_cgButton[1].m_Data.Set(IDC_CD_MARK_LIST);
    // Loads the current record at the end, as the basic page does.
    if (cEntrySession<cEdChara>* s = Session()) LoadControls(s->Current());
}

cEdCharaDisplayPage::~cEdCharaDisplayPage() { Destroy(); }

void cEdCharaDisplayPage::BindControls() {
    cEdChara& c = m_Work;
    // The eleven table rows fill m_cgCombo in order, so the table and the resize must keep the
    // same length; IDC_CD_GIANT is the only one bound with offset 1.
    struct { WORD id; int8_t* var; const cString* table; int offset; } combos[] = {
        {IDC_CD_GRAPHIC_KIND, &c.m_nGraphicKind, g_szGraphicKind, 0},
        {IDC_CD_TRANSPARENT, &c.m_bTransparent, g_szTransparent, 0},
        {IDC_CD_START_RUN, &c.m_nStartEffectRun, g_szEffectPlayMode, 0},
        {IDC_CD_DEATH_RUN, &c.m_nDeathEffectRun, g_szEffectPlayMode, 0},
        {IDC_CD_MARK_MODE, &c.m_nMarkMode, g_szMarkDisplay, 0},
        {IDC_CD_FLYING, &c.m_nFlying, g_szFlying, 0},
        {IDC_CD_INVINCIBLE, &c.m_nInvincible, g_szInvincible, 0},
        {IDC_CD_INV_EFFECT, &c.m_nInvincibleEffect, g_ColorName, 0},
        {IDC_CD_BLOCK, &c.m_bBlock, g_szCharaBlock, 0},
        {IDC_CD_GIANT, &c.m_nGiant, g_szEnlarge, 1},
        {IDC_CD_SIGHT, &c.m_nSightShape, g_szSightShape, 0},
    };
    for (size_t i = 0; i < std::size(combos); i++)
        m_cgCombo[i].m_Data.Set(combos[i].id, combos[i].var, combos[i].table, combos[i].offset);
    // Animation sets are numbered from 01, effects from 001 after "なし".
    struct { WORD id; int16_t* var; int which; } lists[] = {
        {IDC_CD_ANIME_SET, &c.m_nAnimeSet, 0}, {IDC_CD_START_EFFECT, &c.m_nStartEffect, 1},
        {IDC_CD_DEATH_EFFECT, &c.m_nDeathEffect, 2}};
    // Each list is rebuilt from its database table around the stored value. With a value table
    // (keep), combo positions convert through it; otherwise the position is the value. Example:
    // with five names and a stored 7, a sixth line "?" stands for 7 and the others for 0..4.
    for (auto& l : lists) {
        const bool keep = l.which == 0
                              ? NamesKeepingUnknown(m_vNames[0], m_vValues[0], g_Database.m_vAnimeSet, nullptr, 2, 1, *l.var)
                              : NamesKeepingUnknown(m_vNames[l.which], m_vValues[l.which], g_Database.m_vCharaEffect,
                                                    "なし", 3, 0, *l.var);
        // which indexes m_cgList as well as the name and value tables.
        auto& d = m_cgList[(size_t)l.which].m_Data;
        d.Set(l.id, l.var, &m_vNames[l.which], 0);
        d.lpConv = keep ? &m_vValues[l.which] : nullptr;
    }
    m_cgShort[0].m_Data.Set(IDC_CD_GRAPHIC, &c.m_nGraphic, 1, 999, IDC_CD_GRAPHIC_SPIN, 1);
    // The frame is a signed shift, narrowed later by CharaGraphicRangesFor.
    m_cgShort[1].m_Data.Set(IDC_CD_FRAME, &c.m_nFrame, -999, 999, IDC_CD_FRAME_SPIN, 1);
    m_cgShort[2].m_Data.Set(IDC_CD_MARK, &c.m_nMark, 0, 119, IDC_CD_MARK_SPIN, 1);
    m_cgByte[0].m_Data.Set(IDC_CD_Z, &c.m_nZ, 0, 7, IDC_CD_Z_SPIN, 1);
    m_cgByte[1].m_Data.Set(IDC_CD_SIGHT_RANGE, &c.m_nSightRange, 0, 40, IDC_CD_SIGHT_RANGE_SPIN, 1);
    m_cgCheck[0].m_Data.Set(IDC_CD_START_LOOP, &c.m_bStartEffectLoop);
    m_cgCheck[1].m_Data.Set(IDC_CD_FIXED_FACING, &c.m_bFixedFacing);
    m_cgCheck[2].m_Data.Set(IDC_CD_SCROLL_SYNC, &c.m_bScrollSync);
}

void cEdCharaDisplayPage::AttachControls(bool again) {
    if (again) {
        ReattachCtrls(m_cgCombo);
        ReattachCtrls(m_cgList);
        ReattachCtrls(m_cgShort);
        ReattachCtrls(m_cgByte);
        ReattachCtrls(m_cgCheck);
        return;
    }
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgList);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgByte);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgPreview);
    AddCtrls(m_cgButton);
}

void cEdCharaDisplayPage::RunStateHandlers() {
    // Graphic ranges, then the mark fields, then the block and sight rules; the first two also
    // redraw the previews.
    OnGraphicKind();
    OnMarkMode();
    ApplyStateRules();
}

int cEdCharaDisplayPage::ComboValue(WORD id) {
    CTRL_COMBO_CLASS<int8_t>* c = FindCtrl(m_cgCombo, id);
    return c ? (int)c->GetCurData() : 0;
}

int cEdCharaDisplayPage::ShortValue(WORD id) {
    CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, id);
    return c ? (int)c->GetValue() : 0;
}

void cEdCharaDisplayPage::OnGraphicKind() {
    // As on the block page, but the frame range is mirrored around 0 (キャラ -19..19).
    if (IsEnabledId(IDC_CD_GRAPHIC_KIND)) {
        const GRAPHIC_RANGES r =
            CharaGraphicRangesFor(ComboValue(IDC_CD_GRAPHIC_KIND), (int)g_Database.m_vBmpCharaExc.size());
        auto range = [&](WORD id, bool on, int min, int max) { NarrowShort(FindCtrl(m_cgShort, id), on, min, max); };
        range(IDC_CD_FRAME, r.bFrameEnabled, r.nFrameMin, r.nFrameMax);
        range(IDC_CD_GRAPHIC, r.bGraphicEnabled, r.nGraphicMin, r.nGraphicMax);
        EnableId(IDC_CD_GRAPHIC_LIST, r.bListEnabled);
    }
    DrawPreviews();
}

void cEdCharaDisplayPage::OnMarkMode() {
    // The mark field and its list button are on only for a mark mode other than 0.
    if (IsEnabledId(IDC_CD_MARK_MODE)) {
        const bool shown = ComboValue(IDC_CD_MARK_MODE) != 0;
        EnableId(IDC_CD_MARK, shown);
        EnableId(IDC_CD_MARK_LIST, shown);
    }
    DrawPreviews();
}

// ブロック and 視界 follow the operation chosen on the basic page.
void cEdCharaDisplayPage::ApplyStateRules() {
    auto checked = [&](WORD box) { return IsDlgButtonChecked(m_hWnd, box) == BST_CHECKED; };
    // The operation is read from m_Work, not from a control on this page, while the 視界 combo on
    // screen decides the range; IDC_EP_INHERIT0 + 10 is group 19 (ブロック) and IDC_CD_INHERIT22 is
    // group 22 (視界).
    const CHARA_DISPLAY_ENABLES e = CharaDisplayEnables(m_Work.m_nControl, ComboValue(IDC_CD_SIGHT),
                                                        checked(IDC_EP_INHERIT0 + 10), checked(IDC_CD_INHERIT22));
    EnableId(IDC_CD_BLOCK, e.bBlock);
    EnableId(IDC_CD_SIGHT, e.bSight);
    EnableId(IDC_CD_SIGHT_RANGE, e.bSightRange);
}

bool cEdCharaDisplayPage::OnWatch(WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    // The first matching change wins: the kind combo's rules run through AsUser, the mark and
    // sight combos apply their rules directly, and edits of the graphic fields or of the combos
    // that change the drawn chip only redraw.
    if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_CD_GRAPHIC_KIND, wParam)) AsUser([this] { OnGraphicKind(); });
    else if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_CD_MARK_MODE, wParam)) OnMarkMode();
    else if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_CD_SIGHT, wParam)) ApplyStateRules();
    else if (IsCtrlChange(CTRL_TYPE_EDITVAL, id, wParam) &&
             (id == IDC_CD_GRAPHIC || id == IDC_CD_FRAME || id == IDC_CD_MARK))
        DrawPreviews();
    else if (IsCtrlChange(CTRL_TYPE_COMBO, id, wParam) &&
             (id == IDC_CD_FLYING || id == IDC_CD_INVINCIBLE || id == IDC_CD_BLOCK || id == IDC_CD_ANIME_SET))
        DrawPreviews();
    else if (IsCtrlChange(CTRL_TYPE_BUTTON, IDC_CD_GRAPHIC_LIST, wParam)) {
        int32_t cell = 0;
        // The picked cell is stored only on IDOK; the previews are redrawn in both cases.
        if (OpenGraphicListByKind(&cell, ComboValue(IDC_CD_GRAPHIC_KIND), this, &m_cgButton[0].m_Ctrl) == IDOK)
            if (CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, IDC_CD_GRAPHIC)) c->SetValue((int16_t)cell);
        DrawPreviews();
    } else if (IsCtrlChange(CTRL_TYPE_BUTTON, IDC_CD_MARK_LIST, wParam)) {
        int32_t cell = 0;
        if (OpenGraphicList(&cell, kListMark, this, &m_cgButton[1].m_Ctrl) == IDOK)
            if (CTRL_EDITVAL_CLASS<int16_t>* c = FindCtrl(m_cgShort, IDC_CD_MARK)) c->SetValue((int16_t)cell);
        DrawPreviews();
    } else {
        // Any other change is left unhandled.
        return false;
    }
    return true;
}

// The record with the display values on screen, stored or not.
void cEdCharaDisplayPage::DrawPreviews() {
    if (!m_hWnd || m_cgShort.empty() || !m_cgShort[0].m_Ctrl.m_hWnd) return;
    // A copy of the record whose drawn display values are all taken from the screen, so unsaved
    // edits show.
    cEdChara c = m_Work;
    c.m_nGraphicKind = (int8_t)ComboValue(IDC_CD_GRAPHIC_KIND);
    c.m_nGraphic = (int16_t)ShortValue(IDC_CD_GRAPHIC);
    c.m_nFrame = (int16_t)ShortValue(IDC_CD_FRAME);
    c.m_nAnimeSet = m_cgList[0].m_Ctrl.GetCurData();
    c.m_nFlying = (int8_t)ComboValue(IDC_CD_FLYING);
    c.m_nInvincible = (int8_t)ComboValue(IDC_CD_INVINCIBLE);
    c.m_bBlock = (int8_t)ComboValue(IDC_CD_BLOCK);
    c.m_nMarkMode = (int8_t)ComboValue(IDC_CD_MARK_MODE);
    c.m_nMark = (int16_t)ShortValue(IDC_CD_MARK);
    for (auto& g : m_cgPreview) {
        CTRL_PICTURE_CLASS& pic = g.m_Ctrl;
        if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) continue;
        pic.m_dsBack.Fill(0);
        DrawCharaChip(&pic.m_dsBack, 0, 0, c, FALSE);
        if (pic.m_dsWindow.m_hDC)
            pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
    }
}

// ---- the ability page

namespace {

// Thirteen boxes for groups 23..35: twelve consecutive ids, then IDC_CA_INHERIT35 for the carried
// item.
const INHERIT_BOX kAbilityBoxes[] = {
    {IDC_EP_INHERIT0, {IDC_CA_HP}},
    {IDC_EP_INHERIT0 + 1, {IDC_CA_SP}},
    {IDC_EP_INHERIT0 + 2, {IDC_CA_RAM_RANGE}},
    {IDC_EP_INHERIT0 + 3, {IDC_CA_RAM_POWER}},
    {IDC_EP_INHERIT0 + 4, {IDC_CA_RAM_IMPACT}},
    {IDC_EP_INHERIT0 + 5, {IDC_CA_RAM_EFFECT}},
    {IDC_EP_INHERIT0 + 6, {IDC_CA_DEFENCE}},
    {IDC_EP_INHERIT0 + 7, {IDC_CA_RESIST}},
    {IDC_EP_INHERIT0 + 8, {IDC_CA_STOP_EASE}},
    {IDC_EP_INHERIT0 + 9, {IDC_CA_ACT_RANGE, IDC_CA_ACT_JUDGE}},
    {IDC_EP_INHERIT0 + 10, {IDC_CA_GROUPED, IDC_CA_GROUP_NO}},
    {IDC_EP_INHERIT0 + 11, {IDC_CA_SCORE}},
    {IDC_CA_INHERIT35, {IDC_CA_HOLD_ITEM}},
};

}  // namespace

cEdCharaAbilityPage::cEdCharaAbilityPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list)
    : cEdEntryPage<cEdChara>(resID, frame, index, list) {
    m_lpBoxes = kAbilityBoxes;
    m_nBoxes = (int)std::size(kAbilityBoxes);
    // Follows the display page's groups 9..22.
    m_nFirstGroup = 23;
    // Five int, two short and two byte fields, three combos and two checks; the effect combo is a
    // single group.
    m_cgInt.resize(5);
    m_cgShort.resize(2);
    m_cgByte.resize(2);
    m_cgCombo.resize(3);
    m_cgCheck.resize(2);
    m_cgPreview.m_Data.Set(IDC_CA_PREVIEW, 32, 32);
    if (cEntrySession<cEdChara>* s = Session()) LoadControls(s->Current());
}

cEdCharaAbilityPage::~cEdCharaAbilityPage() { Destroy(); }

void cEdCharaAbilityPage::BindControls() {
    cEdChara& c = m_Work;
    // HP starts at 1, while SP, defence and the group number may be 0, and ram power and score may
    // be negative.
    m_cgInt[0].m_Data.Set(IDC_CA_HP, &c.m_nHP, 1, 999999, IDC_CA_HP_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_CA_SP, &c.m_nSP, 0, 999999, IDC_CA_SP_SPIN, 1);
    m_cgInt[2].m_Data.Set(IDC_CA_RAM_POWER, &c.m_nRamPower, -999999, 999999, IDC_CA_RAM_POWER_SPIN, 1);
    m_cgInt[3].m_Data.Set(IDC_CA_DEFENCE, &c.m_nDefence, 0, 999999, IDC_CA_DEFENCE_SPIN, 1);
    m_cgInt[4].m_Data.Set(IDC_CA_SCORE, &c.m_nScore, -999999, 999999, IDC_CA_SCORE_SPIN, 1);
    m_cgShort[0].m_Data.Set(IDC_CA_STOP_EASE, &c.m_nStopEase, 0, 200, IDC_CA_STOP_EASE_SPIN, 1);
    m_cgShort[1].m_Data.Set(IDC_CA_GROUP_NO, &c.m_nGroupNo, 0, 59, IDC_CA_GROUP_NO_SPIN, 1);
    m_cgByte[0].m_Data.Set(IDC_CA_RAM_IMPACT, &c.m_nRamImpact, -20, 20, IDC_CA_RAM_IMPACT_SPIN, 1);
    m_cgByte[1].m_Data.Set(IDC_CA_RESIST, &c.m_nImpactResist, 0, 20, IDC_CA_RESIST_SPIN, 1);
    m_cgCombo[0].m_Data.Set(IDC_CA_RAM_RANGE, &c.m_nRamRange, g_szRamRange, 0);
    m_cgCombo[1].m_Data.Set(IDC_CA_ACT_RANGE, &c.m_nActRange, g_szActRange, 0);
    m_cgCombo[2].m_Data.Set(IDC_CA_ACT_JUDGE, &c.m_nActJudge, g_szActJudge, 0);
    // Built like the display page's effect lists but with two digits; a stored value that names no
    // effect gets a "?" line and a value table.
    const bool keep = NamesKeepingUnknown(m_vEffectNames, m_vEffectValues, g_Database.m_vEffect, "なし", 2, 0,
                                          c.m_nRamEffect);
    m_cgEffect.m_Data.Set(IDC_CA_RAM_EFFECT, &c.m_nRamEffect, &m_vEffectNames, 0);
    m_cgEffect.m_Data.lpConv = keep ? &m_vEffectValues : nullptr;
    m_cgCheck[0].m_Data.Set(IDC_CA_GROUPED, &c.m_bGrouped);
    m_cgCheck[1].m_Data.Set(IDC_CA_HOLD_ITEM, &c.m_bHoldItem);
}

void cEdCharaAbilityPage::AttachControls(bool again) {
    if (again) {
        ReattachCtrls(m_cgInt);
        ReattachCtrls(m_cgShort);
        ReattachCtrls(m_cgByte);
        ReattachCtrls(m_cgCombo);
        ReattachCtrl(m_cgEffect);
        ReattachCtrls(m_cgCheck);
        return;
    }
    AddCtrls(m_cgInt);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgByte);
    AddCtrls(m_cgCombo);
    // The effect combo is attached with the other groups; the preview only the first time.
    AddCtrl(m_cgEffect);
    AddCtrls(m_cgCheck);
    AddCtrl(m_cgPreview);
}

// The activity area, the group and the player rules at once: they decide the same controls.
void cEdCharaAbilityPage::RunStateHandlers() {
    // Reads the operation from m_Work and the area from the combo on screen; boxes 9, 10 and 11
    // and IDC_CA_INHERIT35 are groups 32, 33, 34 and 35.
    auto checked = [&](WORD id) { return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; };
    CTRL_COMBO_CLASS<int8_t>* area = FindCtrl(m_cgCombo, IDC_CA_ACT_RANGE);
    const CHARA_ABILITY_ENABLES e =
        CharaAbilityEnables(m_Work.m_nControl, area ? area->GetCurData() : 0, checked(IDC_CA_GROUPED),
                            checked(IDC_EP_INHERIT0 + 9), checked(IDC_EP_INHERIT0 + 10), checked(IDC_EP_INHERIT0 + 11),
                            checked(IDC_CA_INHERIT35));
    // The group box is cleared before the enables, so the group number below reads it already
    // unchecked. Example: area 3 on a computer with nothing inherited unchecks the box and
    // disables both it and the number.
    if (e.bClearGroup) CheckDlgButton(m_hWnd, IDC_CA_GROUPED, BST_UNCHECKED);
    EnableId(IDC_CA_ACT_RANGE, e.bArea);
    EnableId(IDC_CA_ACT_JUDGE, e.bArea);
    EnableId(IDC_CA_GROUPED, e.bGroupBox);
    // The number needs both the rule and the box checked now.
    EnableId(IDC_CA_GROUP_NO, e.bGroupNo && checked(IDC_CA_GROUPED));
    EnableId(IDC_CA_SCORE, e.bScore);
    EnableId(IDC_CA_HOLD_ITEM, e.bHoldItem);
    // The preview is redrawn after every rule pass.
    DrawPreviews();
}

bool cEdCharaAbilityPage::OnWatch(WPARAM wParam) {
    // The area combo and the group box both rerun the whole rule set.
    if (IsCtrlChange(CTRL_TYPE_COMBO, IDC_CA_ACT_RANGE, wParam) || IsCtrlChange(CTRL_TYPE_CHECK, IDC_CA_GROUPED, wParam)) {
        RunStateHandlers();
        return true;
    }
    return false;
}

void cEdCharaAbilityPage::DrawPreviews() {
    // Draws the record as stored in m_Work, without reading the screen as the other pages'
    // previews do.
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    if (!pic.m_hWnd || !pic.m_dsBack.m_hDC) return;
    pic.m_dsBack.Fill(0);
    DrawCharaChip(&pic.m_dsBack, 0, 0, m_Work, FALSE);
    if (pic.m_dsWindow.m_hDC) pic.m_dsWindow.Blt(0, 0, pic.m_dsBack.m_nWidth, pic.m_dsBack.m_nHeight, pic.m_dsBack, 0, 0, TRUE);
}
