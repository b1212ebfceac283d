// The item editor's second page (template 203): enlargement, take type and sound, and the
// effect commands run when the item is taken, edited through the item command palette.
#pragma once
#include "editor/palettes/app/item_effect_res.h"
#include "editor/palettes/win32/entry_page.h"

class cEdItemCmdPaletteDlg;

class cEdItemEffectPage : public cEdEntryPage<cEdItem> {
public:
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgSound;
    CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>> m_cgShowOnTake;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdCommand>> m_cgCmdList;
    cVector<cEdCommand> m_vCmdWork;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;
    cVector<cString> m_vSoundNames;

    cEdItemEffectPage(uint32_t resID, cEdEntryFrame<cEdItem>* frame, int index, cWndList* list);
    ~cEdItemEffectPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    void DrawPreviews() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Opens the item command palette on the selected command (a new one when inserting);
    // its result (1 accepted).
    int EditCommand(bool insert);

private:
    void SelectFirstCommand();
};

// The line of an effect command in the list.
void FormatItemCmdSummary(cString* text, int index, const cEdCommand* cmd);
