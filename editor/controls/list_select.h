// The record list box's part that does not depend on the record type: the list-box seam, the
// selection state with its redraw, and the key and command maps of its seven operations.
#pragma once
#include "common/checked.h"
#include "common/types.h"
#include "data/cstring.h"

#include <cstdint>

// The list-box messages a record list sends, and the few window services around them. The
// Windows control answers them with LB_* messages; the tests with a stand-in list box.
class cListBoxPort {
public:
    virtual ~cListBoxPort() {}
    virtual void LbResetContent() {}
    virtual void LbAddString(const char* text) {}
    virtual int LbGetCount() { return 0; }
    virtual void LbSetSel(BOOL select, int line) {}
    virtual int LbGetSel(int line) { return -1; }
    virtual void LbSetCurSel(int line) {}
    virtual int LbGetCurSel() { return -1; }
    virtual void LbSetCaretIndex(int line) {}
    virtual int LbGetCaretIndex() { return 0; }
    virtual void LbSetAnchorIndex(int line) {}
    virtual int LbGetAnchorIndex() { return -1; }
    virtual void LbSetTopIndex(int line) {}
    virtual int LbGetTopIndex() { return 0; }
    virtual void LbSetRedraw(BOOL on) {}
    // MessageBeep(MB_OK): the refusal of a list operation.
    virtual void LbBeep() {}
    virtual BOOL LbHasFocus() { return FALSE; }
    virtual void LbSetFocus() {}
    // WM_COMMAND with the identifier (notification 0) sent to the list's dialog.
    virtual void LbSendCommand(uint16_t id) {}
    // Whether a screen point lies on the list box's window, and the top of that window.
    virtual BOOL LbHitTest(int x, int y) { return FALSE; }
    virtual int LbWindowTop() { return 0; }
};

// The seven list operations, in command-slot order.
enum { LIST_CUT = 0, LIST_COPY, LIST_PASTE, LIST_ADD, LIST_INSERT, LIST_CLEAR, LIST_DELETE, LIST_OPS };

// The identifiers of one command set (type 1-4, flag 0 add/clear or 1 insert/delete), in
// operation order; FALSE for a type or flag without a set.
BOOL ListAccelIds(int type, int flag, uint16_t ids[LIST_OPS]);
BOOL ListPopupIds(int type, int flag, uint16_t ids[LIST_OPS]);

class cListSelect {
public:
    int32_t m_nCurSel = -1;   // current line (caret line of a multiple selection); -1 none
    int32_t m_nAnchor = -1;
    cVector<int> m_vSelFlag;  // per line of a multiple selection, non-zero = selected
    int32_t m_nLastSel = -1;  // as the last Redraw applied them
    cVector<int> m_vLastSelFlag;
    int32_t m_nTopIndex = 0;
    int32_t m_nSrcMode = 1;   // 1 vector, 0 list
    BOOL m_bMulti = FALSE;
    BOOL m_bNumbering = FALSE;
    int32_t m_nMinCount = 0, m_nMaxCount = 0;  // records shown, counted from the first index
    BOOL m_bAllowNone = FALSE;
    int32_t m_nFirst = 0;
    BOOL m_bEndLine = FALSE;
    uint16_t m_wAccelId[LIST_OPS];
    uint16_t m_wPopupId[LIST_OPS];
    cString m_strEndLine;
    cListBoxPort* m_lpBox;

    cListSelect();
    virtual ~cListSelect() {}
    cListSelect(const cListSelect&) = delete;
    cListSelect& operator=(const cListSelect&) = delete;

    // Records in the working copy.
    virtual int RecordCount() const = 0;
    // Copies the current line's record into the page's buffer.
    virtual void LoadCurrent() = 0;
    // Runs operation op; nonzero when it was done.
    virtual BOOL RunOperation(int op) = 0;

    BOOL IsEndLine(int line) const;
    // A line that shows a record.
    BOOL ShowsRecord(int line) const { return line >= 0 && m_nFirst + line < RecordCount(); }
    int GetCount() { return m_lpBox->LbGetCount(); }

    void SetCurSel(int line, BOOL load);
    void ClearSel(int line, BOOL load);
    int GetCurSel();
    int GetCurIndex();
    int GetCaret() { return m_lpBox->LbGetCaretIndex(); }
    int GetAnchor() { return m_lpBox->LbGetAnchorIndex(); }
    static int CountSel(const cVector<int>& flags);
    void SelectNext(BOOL load);
    // Selects the line under a screen point, focuses the list and loads the buffer.
    BOOL SelectAtPoint(int x, int y);

    // Puts the stored top line, flags, caret and anchor (or the single selection) back.
    void ApplyState();
    void Redraw();
    void OnKillFocus() { m_lpBox->LbSetCurSel(m_nCurSel); }

    void SetAccelIds(const uint16_t ids[LIST_OPS]);
    void SetPopupIds(const uint16_t ids[LIST_OPS]);
    // The key of a modal dialog: sends the command of every operation that owns it.
    void OnKeyDown(uint32_t key, BOOL ctrlHeld);
    BOOL OnAccelCommand(uintptr_t wParam) { return RunCommand(wParam, m_wAccelId); }
    BOOL OnPopupCommand(uintptr_t wParam) { return RunCommand(wParam, m_wPopupId); }

protected:
    // Grows both flag vectors to cover n lines (new entries 0).
    void CoverLines(int n);

private:
    BOOL RunCommand(uintptr_t wParam, const uint16_t ids[LIST_OPS]);
};
