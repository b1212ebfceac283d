// Selection state, redraw and command maps of the record list box.
#include "editor/controls/list_select.h"
#include "editor/controls/app/list_cmd.h"

namespace {

// Answers nothing: a list that was never given a list box.
cListBoxPort s_NoBox;

// Indexed as [type - 1][flag][operation]: set 0 holds add and clear, set 1 insert and delete, and
// a 0 marks an operation with no command in that set.
const uint16_t kAccelIds[4][2][LIST_OPS] = {
    {{ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, ID_LIST1_ADD, 0, ID_LIST1_CLEAR, 0},
     {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, ID_LIST1_INSERT, 0, ID_LIST1_DELETE}},
    {{ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, ID_LIST2_ADD, 0, ID_LIST2_CLEAR, 0},
     {ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, 0, ID_LIST2_INSERT, 0, ID_LIST2_DELETE}},
    {{ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, ID_LIST3_ADD, 0, ID_LIST3_CLEAR, 0},
     {ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, 0, ID_LIST3_INSERT, 0, ID_LIST3_DELETE}},
    {{ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, ID_LIST4_ADD, 0, ID_LIST4_CLEAR, 0},
     {ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, 0, ID_LIST4_INSERT, 0, ID_LIST4_DELETE}},
};

// Same layout as the accelerator table, except that neither set has a popup command for add.
const uint16_t kPopupIds[4][2][LIST_OPS] = {
    {{ID_LIST1_POP_CUT, ID_LIST1_POP_COPY, ID_LIST1_POP_PASTE, 0, 0, ID_LIST1_POP_CLEAR, 0},
     {ID_LIST1_POP_CUT, ID_LIST1_POP_COPY, ID_LIST1_POP_PASTE, 0, ID_LIST1_POP_INSERT, 0, ID_LIST1_POP_DELETE}},
    {{ID_LIST2_POP_CUT, ID_LIST2_POP_COPY, ID_LIST2_POP_PASTE, 0, 0, ID_LIST2_POP_CLEAR, 0},
     {ID_LIST2_POP_CUT, ID_LIST2_POP_COPY, ID_LIST2_POP_PASTE, 0, ID_LIST2_POP_INSERT, 0, ID_LIST2_POP_DELETE}},
    {{ID_LIST3_POP_CUT, ID_LIST3_POP_COPY, ID_LIST3_POP_PASTE, 0, 0, ID_LIST3_POP_CLEAR, 0},
     {ID_LIST3_POP_CUT, ID_LIST3_POP_COPY, ID_LIST3_POP_PASTE, 0, ID_LIST3_POP_INSERT, 0, ID_LIST3_POP_DELETE}},
    {{ID_LIST4_POP_CUT, ID_LIST4_POP_COPY, ID_LIST4_POP_PASTE, 0, 0, ID_LIST4_POP_CLEAR, 0},
     {ID_LIST4_POP_CUT, ID_LIST4_POP_COPY, ID_LIST4_POP_PASTE, 0, ID_LIST4_POP_INSERT, 0, ID_LIST4_POP_DELETE}},
};

// The key of each operation and whether it needs Ctrl held.
const uint32_t kOpKey[LIST_OPS] = {'X', 'C', 'V', 'I', 'I', 0x2E, 0x2E};  // 0x2E: VK_DELETE
// Cut, copy, paste, add and insert fire only with Ctrl held; clear and delete fire on the bare
// key.
const BOOL kOpCtrl[LIST_OPS] = {TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE};

// Leaves ids untouched and returns FALSE for a type outside 1-4 or a flag outside 0-1; type 2 with
// flag 1, for example, copies table[1][1].
BOOL CopyIds(const uint16_t table[4][2][LIST_OPS], int type, int flag, uint16_t ids[LIST_OPS]) {
    if (type < 1 || type > 4 || flag < 0 || flag > 1) return FALSE;
    for (int i = 0; i < LIST_OPS; i++) ids[i] = table[type - 1][flag][i];
    return TRUE;
}

}  // namespace

BOOL ListAccelIds(int type, int flag, uint16_t ids[LIST_OPS]) { return CopyIds(kAccelIds, type, flag, ids); }
BOOL ListPopupIds(int type, int flag, uint16_t ids[LIST_OPS]) { return CopyIds(kPopupIds, type, flag, ids); }

// The end line is 64 dashes. Until a box is attached, every call goes to the shared do-nothing
// port, which answers with its defaults (count 0, no current line).
cListSelect::cListSelect() : m_strEndLine(64, '-'), m_lpBox(&s_NoBox) {
    static const uint16_t accel[LIST_OPS] = {ID_LIST1_CUT,    ID_LIST1_COPY,  ID_LIST1_PASTE, ID_LIST1_ADD,
                                             ID_LIST1_INSERT, ID_LIST1_CLEAR, ID_LIST1_DELETE};
    // The default popup set has no add command, so a popup command never reaches add.
    static const uint16_t popup[LIST_OPS] = {ID_LIST1_POP_CUT,    ID_LIST1_POP_COPY,  ID_LIST1_POP_PASTE, 0,
                                             ID_LIST1_POP_INSERT, ID_LIST1_POP_CLEAR, ID_LIST1_POP_DELETE};
    SetAccelIds(accel);
    SetPopupIds(popup);
}

BOOL cListSelect::IsEndLine(int line) const {
    if (!m_bEndLine || (m_nSrcMode != 0 && m_nSrcMode != 1)) return FALSE;
    return line == RecordCount() - m_nFirst;
}

// Only grows, so flags beyond n are kept.
void cListSelect::CoverLines(int n) {
    if (n > (int)m_vSelFlag.size()) m_vSelFlag.resize((size_t)n, 0);
    if (n > (int)m_vLastSelFlag.size()) m_vLastSelFlag.resize((size_t)n, 0);
}

// ---- selection

void cListSelect::SetCurSel(int line, BOOL load) {
    m_nCurSel = line;
    if (m_nCurSel == -1 && !m_bAllowNone) m_nCurSel = 0;
    int lines = RecordCount() - m_nFirst + (m_bEndLine ? 1 : 0);
    if (m_nCurSel < 0 || m_nCurSel >= lines) m_nCurSel = -1;
    // LoadCurrent reads m_nCurSel, so the line must be settled first.
    if (load) LoadCurrent();
    if (!m_bMulti) {
        m_lpBox->LbSetCurSel(m_nCurSel);
        return;
    }
    // Other flags stay set, so the selection grows; ClearSel clears them first. A line without a
    // flag moves the caret to the last flagged line, or -1 when there are none.
    if (m_nCurSel >= 0 && m_nCurSel < (int)m_vSelFlag.size()) m_vSelFlag[(size_t)m_nCurSel] = 1;
    else m_nCurSel = (int)m_vSelFlag.size() - 1;
    // Line -1 would select every line of the box.
    if (m_nCurSel >= 0) m_lpBox->LbSetSel(TRUE, m_nCurSel);
    // Caret and anchor both move to the current line, so a later shift-click extends from it.
    m_lpBox->LbSetCaretIndex(m_nCurSel);
    m_nAnchor = m_nCurSel;
    m_lpBox->LbSetAnchorIndex(m_nCurSel);
}

void cListSelect::ClearSel(int line, BOOL load) {
    // Pushes the cleared flags to the box line by line before SetCurSel selects the single line.
    if (m_bMulti) {
        m_nCurSel = -1;
        m_lpBox->LbSetCaretIndex(-1);
        m_nAnchor = -1;
        m_lpBox->LbSetAnchorIndex(-1);
        m_vSelFlag.Fill(0);
        for (size_t i = 0; i < m_vSelFlag.size(); i++) m_lpBox->LbSetSel(m_vSelFlag[i], (int)i);
    }
    SetCurSel(line, load);
}

// An empty box has no current line. In multiple selection the caret counts only when its line is
// flagged.
int cListSelect::GetCurSel() {
    if (m_lpBox->LbGetCount() <= 0) return -1;
    if (!m_bMulti) return m_lpBox->LbGetCurSel();
    int c = m_lpBox->LbGetCaretIndex();
    if (c >= 0 && c < (int)m_vSelFlag.size() && m_vSelFlag[(size_t)c]) return c;
    return -1;
}

int cListSelect::GetCurIndex() {
    int s = GetCurSel();
    if (s == -1 || IsEndLine(s)) return -1;
    return s + m_nFirst;
}

int cListSelect::CountSel(const cVector<int>& flags) {
    int n = 0;
    for (int f : flags) n += f != 0;
    return n;
}

void cListSelect::SelectNext(BOOL load) {
    if (m_bMulti) {
        m_vSelFlag.Fill(0);
        // A record added without a flag of its own may leave the vector one line short.
        CoverLines(m_nCurSel + 2);
        m_vSelFlag.CheckedAt(m_nCurSel + 1) = 1;
    }
    SetCurSel(m_nCurSel + 1, load);
}

BOOL cListSelect::SelectAtPoint(int x, int y) {
    if (!m_lpBox->LbHitTest(x, y)) return FALSE;
    int dy = y - m_lpBox->LbWindowTop();
    m_nTopIndex = m_lpBox->LbGetTopIndex();
    // Every line counts as 12 pixels below a 2-pixel margin.
    int line = (dy - 2) / 12 + m_nTopIndex;
    // Only a vector-sourced list selects by point.
    if (m_nSrcMode != 1) return FALSE;
    int count = m_lpBox->LbGetCount();
    if (line < 0 || line >= count) return FALSE;
    if (m_bMulti) {
        m_lpBox->LbSetAnchorIndex(line);
        m_lpBox->LbSetCaretIndex(line);
        // Both flag vectors take the box's line count, growing or shrinking.
        m_vSelFlag.resize((size_t)count, 0);
        m_vLastSelFlag.resize((size_t)count, 0);
        if (m_vSelFlag[(size_t)line]) {
            m_lpBox->LbSetSel(TRUE, line);  // a click inside the selection keeps all of it
        } else {
            // A click outside the selection leaves only that line selected.
            m_vSelFlag.Fill(0);
            m_vSelFlag[(size_t)line] = 1;
            for (size_t i = 0; i < m_vSelFlag.size(); i++) m_lpBox->LbSetSel(m_vSelFlag[i], (int)i);
        }
    } else {
        m_lpBox->LbSetCurSel(line);
    }
    // Set before LoadCurrent, which reads it.
    m_nCurSel = line;
    m_lpBox->LbSetFocus();
    LoadCurrent();
    return TRUE;
}

// ---- redraw

void cListSelect::ApplyState() {
    // Fill calls this after rebuilding the lines, which drops the box's selection.
    m_lpBox->LbSetTopIndex(m_nTopIndex);
    if (m_bMulti) {
        for (size_t j = 0; j < m_vSelFlag.size(); j++) m_lpBox->LbSetSel(m_vSelFlag[j], (int)j);
        m_lpBox->LbSetCaretIndex(m_nCurSel);
        m_lpBox->LbSetAnchorIndex(m_nAnchor);
    } else {
        m_lpBox->LbSetCurSel(m_nCurSel);
    }
}

void cListSelect::Redraw() {
    if (m_bMulti) {
        if (!m_bAllowNone) {
            // Extra flags from removed lines are cut to the box's count.
            unsigned lines = (unsigned)GetCount();
            if (m_vSelFlag.size() > lines) {
                m_vSelFlag.resize(lines, 0);
                m_vLastSelFlag.resize(lines, 0);
                if (CountSel(m_vSelFlag) == 0) {
                    if (!m_vSelFlag.empty()) m_vSelFlag[0] = 1;
                    m_nCurSel = 0;
                }
            }
            if (CountSel(m_vSelFlag) == 0) {
                // Nothing left selected: back to what the last redraw showed, else line 0.
                if (m_vSelFlag.size() == m_vLastSelFlag.size()) {
                    m_vSelFlag.Assign(m_vLastSelFlag);
                    m_nCurSel = m_nLastSel;
                    if (CountSel(m_vSelFlag) == 0 && !m_vSelFlag.empty()) m_vSelFlag[0] = 1;
                } else if (!m_vSelFlag.empty()) {
                    m_vSelFlag[0] = 1;
                    m_nCurSel = 0;
                } else {
                    m_vSelFlag.resize(1, 0);
                    m_vSelFlag[0] = 1;
                    m_nCurSel = 0;
                }
                m_nAnchor = m_nCurSel;
            }
        }
        for (size_t j = 0; j < m_vSelFlag.size(); j++) m_lpBox->LbSetSel(m_vSelFlag[j], (int)j);
        m_lpBox->LbSetAnchorIndex(m_nAnchor);
        m_lpBox->LbSetCaretIndex(m_nCurSel);
        m_lpBox->LbSetTopIndex(m_nTopIndex);
        // The snapshot the next Redraw falls back on when nothing is selected.
        m_vLastSelFlag.Assign(m_vSelFlag);
    } else {
        if (!m_bAllowNone) {
            if (m_nCurSel == -1) m_nCurSel = m_nLastSel == -1 ? 0 : m_nLastSel;
            if (m_nCurSel >= GetCount()) m_nCurSel = 0;
        }
        m_lpBox->LbSetCurSel(m_nCurSel);
        m_lpBox->LbSetTopIndex(m_nTopIndex);
    }
    m_nLastSel = m_nCurSel;
    // Painting is turned back on for callers that switched it off.
    m_lpBox->LbSetRedraw(TRUE);
}

// ---- command maps

void cListSelect::SetAccelIds(const uint16_t ids[LIST_OPS]) {
    for (int i = 0; i < LIST_OPS; i++) m_wAccelId[i] = ids[i];
}

void cListSelect::SetPopupIds(const uint16_t ids[LIST_OPS]) {
    for (int i = 0; i < LIST_OPS; i++) m_wPopupId[i] = ids[i];
}

void cListSelect::OnKeyDown(uint32_t key, BOOL ctrlHeld) {
    // Every list of a modal dialog hears the key; only the focused one acts on the command.
    for (int op = 0; op < LIST_OPS; op++) {
        // Empty slots are skipped.
        if (!m_wAccelId[op] || (kOpCtrl[op] && !ctrlHeld)) continue;
        // Only sends the command; RunCommand, which needs focus, decides whether it runs.
        if (key == kOpKey[op]) m_lpBox->LbSendCommand(m_wAccelId[op]);
    }
}

// Only a focused list acts; the low word of wParam is the command id. Id 0 never matches, so empty
// slots cannot run, and the first matching slot wins.
BOOL cListSelect::RunCommand(uintptr_t wParam, const uint16_t ids[LIST_OPS]) {
    if (!m_lpBox->LbHasFocus()) return FALSE;
    uint16_t id = (uint16_t)(wParam & 0xFFFF);
    if (!id) return FALSE;
    for (int op = 0; op < LIST_OPS; op++)
        if (ids[op] == id) return RunOperation(op) != 0;
    return FALSE;
}
