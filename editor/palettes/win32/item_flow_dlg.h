// The dialog of item command kind 1, フローの変更: the operation on the taker's flows, the flow
// ID it removes, and the flows it hands over, edited in the flow page run as a dialog.
#pragma once
#include "editor/commands/cmd_flow_dlgs.h"
#include "editor/palettes/win32/flow_page.h"

class cEdItemCmdPaletteDlg;

class cEdItemFlowOpDlg : public cEdCmdParamDlg {
public:
    // The command's flows while the dialog runs; OK hands them to the command, cancel drops them.
    cFlowList m_vFlows;
    cDlgPtr<cEdFlowPage> m_FlowPage;  // the flow page while it runs

    cEdItemFlowOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    ~cEdItemFlowOpDlg() override;

    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    void OnAccept() override;
    bool OnKindCommand(WPARAM wParam) override;

private:
    void EditFlows();
};

// Item kind 1 of the item command palette: runs the dialog on the palette's command; its result
// (1 accepted).
int OpenItemFlowChange(cEdItemCmdPaletteDlg* palette);
