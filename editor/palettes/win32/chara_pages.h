// The character editor's pages: the basic page (template 140) with the inheritance source, the
// name, the operation, faction and ID, the appearance conditions, the facing, the clones and
// their start offsets.
#pragma once
#include "editor/palettes/win32/entry_page.h"

class cEdCharaBasicPage : public cEdEntryPage<cEdChara> {
public:
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int8_t>>> m_cgByte;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;

    cEdCharaBasicPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list);
    ~cEdCharaBasicPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    void DrawPreviews() override;

    // A player has no appearance conditions and no clones; a placed object keeps its operation.
    void ApplyPlayerRules();
};

// The display page (template 200): graphic, animation set, depth, transparency, effects, mark
// and the state settings, with two previews.
class cEdCharaDisplayPage : public cEdEntryPage<cEdChara> {
public:
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgList;  // animation set, start and death effect
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int8_t>>> m_cgByte;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_PICTURE_CLASS>> m_cgPreview;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;
    cVector<cString> m_vNames[3];
    cVector<int16_t> m_vValues[3];

    cEdCharaDisplayPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list);
    ~cEdCharaDisplayPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    void DrawPreviews() override;

    void OnGraphicKind();
    void OnMarkMode();
    void ApplyStateRules();

private:
    int ComboValue(WORD id);
    int ShortValue(WORD id);
};

// The ability page (template 143): HP, SP, body attack, defence, activity condition, group,
// score and the carried item.
class cEdCharaAbilityPage : public cEdEntryPage<cEdChara> {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int32_t>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int8_t>>> m_cgByte;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>> m_cgEffect;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;
    cVector<cString> m_vEffectNames;
    cVector<int16_t> m_vEffectValues;

    cEdCharaAbilityPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list);
    ~cEdCharaAbilityPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    void DrawPreviews() override;
};
