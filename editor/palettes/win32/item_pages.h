// The item editor's pages: the basic page (template 202) with the inheritance source, the name,
// the appearance conditions, the start offsets, the graphic, the depth, transparency and mark.
#pragma once
#include "editor/palettes/win32/entry_page.h"

class cEdItemBasicPage : public cEdEntryPage<cEdItem> {
public:
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    CTRL_GROUP<CTRL_EDITVAL_CLASS<int8_t>> m_cgZ;
    cVector<CTRL_GROUP<CTRL_PICTURE_CLASS>> m_cgPreview;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;

    cEdItemBasicPage(uint32_t resID, cEdEntryFrame<cEdItem>* frame, int index, cWndList* list);
    ~cEdItemBasicPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    void DrawPreviews() override;

    void OnGraphicKind();
    void OnMarkMode();

private:
    int ComboValue(WORD id);
    int ShortValue(WORD id);
};
