// The flow page (template 201): the flows of a character, each with its ID, group, timing,
// test-play flag, basic conditions, key conditions and commands. The fourth page of the
// character editor, or a dialog of its own (フローデータ) on the flows of an item command.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/commands/win32/key_cond_dlg.h"
#include "editor/palettes/flow_rules.h"
#include "editor/palettes/win32/entry_page.h"

class cEdFlowPage : public cEdEntryPage<cEdChara> {
public:
    cFlowList m_vFlowWork;
    cEdFlow m_CurFlow;  // the selected flow; the settings and the inner lists edit it
    CTRL_GROUP<CTRL_LIST_CLASS<cEdFlow>> m_cgFlowList;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdCondition>> m_cgFlowCond;
    cVector<cEdCondition> m_vFlowCondWork;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdKeyCond>> m_cgKeyCondList;
    cVector<cEdKeyCond> m_vKeyCondWork;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdCommand>> m_cgCmdList;
    cVector<cEdCommand> m_vCmdWork;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    CTRL_GROUP<CTRL_EDITVAL_CLASS<int8_t>> m_cgEase;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;
    cDlgPtr<cEdCondPaletteDlg> m_CondDlg;
    cDlgPtr<cEdKeyCondDlg> m_KeyCondDlg;
    cDlgPtr<cEdCmdPaletteDlg> m_CmdDlg;

    cEdFlowPage(uint32_t resID, cEdEntryFrame<cEdChara>* frame, int index, cWndList* list);
    // The item-flow dialog on the list g_EdState.m_lpItemFlowList points to: its OK writes the
    // edited flows there, its cancel leaves them.
    cEdFlowPage(uint32_t resID, WND_CLASS* parent, cWndList* list);
    ~cEdFlowPage() override;

    void BindControls() override;
    void AttachControls(bool again) override;
    void RunStateHandlers() override;
    bool OnWatch(WPARAM wParam) override;
    void DrawPreviews() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The note of the chosen timing, and the group combo usable with timing 0 only.
    void UpdateFlowNote();

private:
    int32_t m_bLoading = 0;  // controls being filled: their change reports are not edits
    int32_t m_bItemFlow = 0;  // run on an item command's flows

    void Prepare();
    void AcceptItemFlows();

    bool HasFlow();
    // The settings and inner lists into the selected flow, and its line redrawn.
    void StoreFlow();
    // The selected flow into the settings and inner lists.
    void ShowFlow();
    void SelectFirstLines();
    bool OnListCommand(WORD id, WORD code, WPARAM wParam);
    void InsertCondition();
    void EditCondition();
    void InsertKeyCond();
    void EditKeyCond();
    void InsertCommand();
    void EditCommand();
    void PasteFlows(WPARAM wParam);
    template <class T>
    void PasteInto(CTRL_LIST_CLASS<T>& list, WPARAM wParam, const char* what);
    void TellPasteCutShort(const char* what, int max, int offered, int pasted);
};
