// The block data page (template 137), the block editor's only page: every property of one block
// with its two previews.
#pragma once
#include "editor/palettes/win32/entry_page.h"

class cEdBlockDataPage : public cEdEntryPage<cEdBlock> {
public:
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    // The item entry combo, whose names follow the obtained-item kind.
    CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>> m_cgItemEntry;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    // The action parameter, whose range OnAction sets from the chosen action.
    CTRL_GROUP<CTRL_EDITVAL_CLASS<int32_t>> m_cgActionX;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_PICTURE_CLASS>> m_cgPreview;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;
    cVector<cString> m_vItemNames;
    cVector<CTRL_WATCH<cEdBlockDataPage>> m_vWatch;
    int32_t m_nLastAction = -1;  // -1: not known, so a loaded parameter is kept

    cEdBlockDataPage(uint32_t resID, cEdEntryFrame<cEdBlock>* frame, int index, cWndList* list);
    ~cEdBlockDataPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    // Each load forgets the last action, so OnAction keeps the loaded parameter.
    void OnLoaded() override { m_nLastAction = -1; }
    void DrawPreviews() override;

    void OnGraphicKind();
    // The watch table's handler for the kind combo; RunStateHandlers calls OnGraphicKind directly.
    void OnGraphicKindByUser() { AsUser([this] { OnGraphicKind(); }); }
    void OnMarkMode();
    void OnAction();
    void OnItemKind();
    void PickGraphic();
    void PickMark();
    // The watch handler for graphic, frame and mark edits.
    void Redraw() { DrawPreviews(); }

private:
    // Both readers take the control now on screen by id, giving 0 when it is not found.
    int ComboValue(WORD id);
    int ShortValue(WORD id);
    void BuildItemNames(int kind);
};
