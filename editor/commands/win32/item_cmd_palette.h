// The item command palette: one button per item command kind. Kinds 2 to 21 open the dialogs
// of flow kinds 17 to 36; kind 1 opens the flow-change dialog.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/commands/item_cmd_kinds.h"

// Built on the flow palette so that the flow kinds' dialogs take it as their palette.
class cEdItemCmdPaletteDlg : public cEdCmdPaletteDlg {
public:
    cEdItemCmdPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context, cWndList* list,
                         CTRL_CLASS* place, BOOL center);
    ~cEdItemCmdPaletteDlg() override;

    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;

protected:
    int CommandSet() const override { return 1; }
    int KindCount() const override { return kEventCmdKinds; }
    const cString& KindName(int kind) const override;
    bool HasKindDialog(int kind) const override;
    // 0 and nothing opened when no item editor is open.
    int RunKind(int kind) override;

private:
    int32_t m_bWasItemCommands = 0;
};

// Item kind 1: runs the flow-change dialog on the palette's command; its result (1 accepted). The
// dialog edits flows in the flow page of the entry editors, which install it here; null: kind 1
// opens nothing.
extern int (*g_pfnOpenItemFlowChange)(cEdItemCmdPaletteDlg* palette);
