// The command palette, which opens the dialog of a command's kind, and the base of those
// dialogs. A flow page's command list opens the palette on a new command (its buttons choose
// the kind) or on an existing one (its kind's dialog opens at once and the palette never shows).
#pragma once
#include "common/checked.h"
#include "data/command.h"
#include "data/flow_tables.h"
#include "editor/commands/kind_dlg.h"

// The base of the command kinds' dialogs: a kind dialog whose parameter vector is fitted to
// the kind.
class cEdCmdDlg : public cEdKindDlg {
public:
    cEdCmdDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
              CTRL_CLASS* place, BOOL center);
    ~cEdCmdDlg() override;
    cEdCommand& Cmd() const { return *static_cast<cEdCommand*>(m_Context.lpRecord); }
};

class cEdCmdPaletteDlg;
// Makes the dialog of one flow command kind on the palette's context, anchored (centred) on
// the command list; null when it cannot be made.
using CmdDlgMaker = cEdCmdDlg* (*)(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* anchor);

// One button of the palette: its id, the kind dialog's template (0: none) and whether it shows.
struct CMD_BUTTON_DATA {
    uint16_t wID = 0;
    uint16_t wTemplate = 0;
    int32_t bVisible = 0;
};

constexpr int kCmdPaletteEntries = 46;
// The dialog template of each flow command kind (entry 0: none).
extern const uint16_t g_CmdDlgTemplate[kCmdKinds + 1];
// The dialog of each flow command kind; null for a kind whose dialog is not built yet, which
// the palette answers with a plain message, changing nothing.
extern CmdDlgMaker g_CmdDlgMakers[kCmdKinds + 1];

class cEdCmdPaletteDlg : public cEdKindPaletteDlg {
public:
    CMD_BUTTON_DATA m_aButton[kCmdPaletteEntries];
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;  // entries 1 to 45
    cDlgPtr<cEdCmdDlg> m_aKindDlg[kCmdKinds];          // the kind dialog while it runs

    cEdCmdPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    ~cEdCmdPaletteDlg() override;
    cEdCommand& Cmd() const { return *static_cast<cEdCommand*>(m_Context.lpRecord); }

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    // Runs the dialog of flow kind `kind` modally on the command; its result (1 accepted).
    int OpenKind(int kind);
    // Runs a kind dialog just made (null: out of memory) modally from the holder; its result.
    int RunInSlot(cDlgPtr<cEdCmdDlg>& slot, cEdCmdDlg* dlg);

protected:
    // The command set the palette offers: the flow set here, the item set in the item palette.
    virtual int CommandSet() const { return 0; }
    virtual int KindCount() const { return kCmdKinds; }
    virtual const cString& KindName(int kind) const { return g_CmdKindTable[kind].strName; }
    virtual bool HasKindDialog(int kind) const { return g_CmdDlgMakers[kind] != nullptr; }
    // Runs the dialog of a kind of the set; its result (1 accepted).
    virtual int RunKind(int kind) { return OpenKind(kind); }
};

// Button id of palette entry e (1 to 45).
inline uint16_t CmdButtonId(int e) { return (uint16_t)(e <= 32 ? 1266 + e : 1267 + e); }
