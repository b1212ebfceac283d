// The record list box's record side: the working copy and its source, the lines, the page's
// current-record buffer, the list's own clipboard and the seven editing operations. Portable:
// it drives its list box through the seam of list_select.h.
#pragma once
#include "common/log.h"
#include "common/text_helpers.h"
#include "editor/controls/list_select.h"

#include <algorithm>
#include <string>
#include <type_traits>

// Writes the line text of one record: (text, record index in the working copy, record).
template <class T>
using LISTTEXTFUNC = void (*)(cString*, int, const T*);

// The data block of a record list box. Plain: Set fills every field.
template <class T>
struct CTRL_LIST_DATA {
    uint32_t wId;      // the list box's dialog item
    int32_t nSrcMode;  // 1 vector, 0 list
    BOOL bMulti;
    cVector<T>* lpSrcVector;
    cList<T>* lpSrcList;
    cVector<T>* lpWorkVector;
    cList<T>* lpWorkList;
    T* lpCurrent;
    BOOL bNumbering;
    int32_t nMinCount;
    int32_t nMaxCount;
    int32_t nFirst;
    BOOL bEndLine;
    BOOL bAllowNone;
    LISTTEXTFUNC<T> lpTextFunc;

    void Set(uint16_t id, cVector<T>* src, cVector<T>* work, T* current, BOOL multi, LISTTEXTFUNC<T> textFunc,
             BOOL numbering, int minCount, int maxCount, int first, BOOL endLine, BOOL allowNone) {
        wId = id;
        nSrcMode = 1;
        lpSrcList = nullptr;
        lpWorkList = nullptr;
        lpSrcVector = src;
        lpWorkVector = work;
        lpCurrent = current;
        bMulti = multi;
        lpTextFunc = textFunc;
        bNumbering = numbering;
        nMinCount = minCount;
        nMaxCount = maxCount;
        nFirst = first;
        bEndLine = endLine;
        bAllowNone = allowNone;
    }
};

// A record back to its defaults: its Init, or a fresh value for a type without one.
template <class T>
void ResetRecord(T& r) {
    if constexpr (requires { r.Init(); }) r.Init();
    else r = T();
}

template <class T>
class cRecordList : public cListSelect {
public:
    cList<T>* m_lpSrcList = nullptr;
    cVector<T>* m_lpSrcVector = nullptr;  // null: the page fills and reads the working copy
    cVector<T>* m_lpWorkVector = nullptr;
    cList<T>* m_lpWorkList = nullptr;
    T* m_lpCurrent = nullptr;             // the page's current-record buffer, or null
    cVector<T> m_vClip;                   // this list's own clipboard
    T m_DefaultRecord{};
    LISTTEXTFUNC<T> m_lpTextFunc = nullptr;

    int RecordCount() const override {
        if (m_nSrcMode == 1) return m_lpWorkVector ? (int)m_lpWorkVector->size() : 0;
        if (m_nSrcMode == 0) return m_lpWorkList ? (int)m_lpWorkList->size() : 0;
        return 0;
    }

    // Takes the settings and the working copy of a data block and shows the lines.
    void Bind(const CTRL_LIST_DATA<T>* d) {
        m_nSrcMode = d->nSrcMode;
        if (m_nSrcMode == 1) {
            m_lpSrcList = nullptr;
            m_lpWorkList = nullptr;
            m_lpSrcVector = d->lpSrcVector;
            m_lpWorkVector = d->lpWorkVector;
            if (m_lpSrcVector && m_lpWorkVector) m_lpWorkVector->Assign(*m_lpSrcVector);
            if (m_lpWorkVector && d->bMulti) {
                int n = (int)m_lpWorkVector->size() - d->nFirst + (d->bEndLine ? 1 : 0);
                if (n > 0) m_vSelFlag.resize((size_t)n, 0);
            }
        }
        m_lpCurrent = d->lpCurrent;
        m_bMulti = d->bMulti;
        m_lpTextFunc = d->lpTextFunc;
        m_bNumbering = d->bNumbering;
        m_nMinCount = d->nMinCount;
        m_nMaxCount = d->nMaxCount;
        m_nFirst = d->nFirst;
        m_bEndLine = d->bEndLine;
        m_bAllowNone = d->bAllowNone;
        // A list that may be empty and has no end line may also have no current line.
        if (m_nMinCount <= 0 && !m_bEndLine) m_bAllowNone = TRUE;
        m_nCurSel = m_nLastSel = m_nAnchor = -1;
        m_nTopIndex = 0;
        if (m_nSrcMode == 1 && RecordCount() >= 1) SetCurSel(0, TRUE);
        Fill();
        Redraw();
    }

    // Source to working copy (uncommitted changes are dropped), selection kept in range.
    void DataToCtrl() {
        if (m_nSrcMode == 1 && m_lpSrcVector) {
            if (m_lpWorkVector) m_lpWorkVector->Assign(*m_lpSrcVector);
            if (m_lpCurrent) {
                int i = GetCurIndex();
                if ((unsigned)i >= (unsigned)RecordCount()) {
                    int line = RecordCount() - 1;
                    if (m_bMulti) ClearSel(line, TRUE);
                    else SetCurSel(line, TRUE);
                }
                LoadCurrent();
            }
        } else if (m_nSrcMode == 0 && m_lpSrcList) {
            if (m_lpWorkList) m_lpWorkList->Assign(*m_lpSrcList);
        }
        Fill();
    }

    // Working copy to source.
    void CtrlToData() {
        if (m_nSrcMode == 1 && m_lpSrcVector && m_lpWorkVector) m_lpSrcVector->Assign(*m_lpWorkVector);
        else if (m_nSrcMode == 0 && m_lpSrcList && m_lpWorkList) m_lpSrcList->Assign(*m_lpWorkList);
    }

    // Rebuilds every line from the working copy, then puts the stored selection back. The box
    // is painted once afterwards, not on each line added or selected (999 lines of a shown
    // list took seconds).
    void Fill() {
        m_lpBox->LbSetRedraw(FALSE);
        if (m_nSrcMode == 1) {
            int count = RecordCount();
            int width = m_bNumbering ? CountDigits(count - m_nFirst) : 0;
            m_lpBox->LbResetContent();
            for (int i = m_nFirst; i < count; i++) {
                cString text;
                if (m_lpTextFunc) m_lpTextFunc(&text, i, &(*m_lpWorkVector)[(size_t)i]);
                if (m_bNumbering) {
                    cString number;
                    IntToStrZero(number, i - m_nFirst + 1, width);
                    text = number + " " + text;
                }
                m_lpBox->LbAddString(text.c_str());
            }
            if (m_bEndLine) m_lpBox->LbAddString(m_strEndLine.c_str());
        }
        ApplyState();
        m_lpBox->LbSetRedraw(TRUE);
    }

    void LoadCurrent() override {
        if (m_nCurSel == -1 || !m_lpCurrent || IsEndLine(m_nCurSel)) return;
        if (m_nSrcMode == 1 && m_lpWorkVector) *m_lpCurrent = m_lpWorkVector->CheckedAt(m_nFirst + m_nCurSel);
        else if (m_nSrcMode == 0 && m_lpWorkList) *m_lpCurrent = m_lpWorkList->At(m_nFirst + m_nCurSel);
    }

    // The buffer back into the current record of the working copy.
    BOOL ApplyCurrent() {
        if (m_nCurSel == -1 || IsEndLine(m_nCurSel)) return FALSE;
        if (m_nSrcMode == 1 && m_lpCurrent && m_lpWorkVector)
            m_lpWorkVector->CheckedAt(m_nFirst + m_nCurSel) = *m_lpCurrent;
        Fill();
        Redraw();
        return TRUE;
    }

    // Reads the list box's selection after LBN_SELCHANGE and loads the buffer.
    BOOL OnSelChange() {
        m_nTopIndex = m_lpBox->LbGetTopIndex();
        if (m_bMulti) {
            int n = std::max(0, m_lpBox->LbGetCount());
            m_vSelFlag.resize((size_t)n, 0);
            m_vLastSelFlag.resize((size_t)n, 0);
            for (int i = 0; i < n; i++) m_vSelFlag[(size_t)i] = m_lpBox->LbGetSel(i);
            m_nCurSel = GetCaret();
            m_nAnchor = GetAnchor();
            if (m_lpCurrent && m_nCurSel >= 0 && m_nCurSel < n && !m_vSelFlag[(size_t)m_nCurSel]) {
                // The caret left the selection: the lowest selected line is the current one.
                for (int i = 0; i < n; i++)
                    if (m_vSelFlag[(size_t)i]) {
                        m_nCurSel = i;
                        break;
                    }
            }
        } else {
            m_nCurSel = GetCurSel();
        }
        if (m_nCurSel == -1 || IsEndLine(m_nCurSel)) {
            if (!m_lpCurrent) return FALSE;
            *m_lpCurrent = m_DefaultRecord;
            Fill();
            return FALSE;
        }
        if (m_nSrcMode == 1 && m_lpCurrent && m_lpWorkVector)
            *m_lpCurrent = m_lpWorkVector->CheckedAt(m_nFirst + m_nCurSel);
        Fill();
        return TRUE;
    }

    // ---- editing

    BOOL RunOperation(int op) override {
        switch (op) {
        case LIST_CUT: return Cut();
        case LIST_COPY: return Copy();
        case LIST_PASTE: return Paste();
        case LIST_ADD: return Add();
        case LIST_INSERT: return Insert();
        case LIST_CLEAR: return Clear();
        case LIST_DELETE: return Delete(-1, FALSE);
        default: return FALSE;
        }
    }

    BOOL Cut() {
        if (!Copy()) return FALSE;
        return Delete(-1, FALSE) ? TRUE : FALSE;
    }

    BOOL Copy() {
        if (!HasVector()) {
            if (GetCurSel() == -1) return Refuse();
            return TRUE;
        }
        if (!m_bMulti) {
            m_nCurSel = GetCurSel();
            if (!ShowsRecord(m_nCurSel)) return Refuse();
            m_vClip.clear();
            m_vClip.push_back(Work().CheckedAt(m_nFirst + m_nCurSel));
            return TRUE;
        }
        m_vClip.clear();
        for (size_t i = 0; i < m_vSelFlag.size(); i++)
            if (m_vSelFlag[i] && ShowsRecord((int)i)) m_vClip.push_back(Work().CheckedAt(m_nFirst + (int)i));
        return TRUE;
    }

    // Inserts the clipboard before the current line: as many records as the maximum leaves
    // room for; a paste that does not fit whole beeps and says so in the report log.
    BOOL Paste() {
        m_nCurSel = GetCurSel();
        if (m_nCurSel == -1) return Refuse();
        if (!HasVector()) return Refresh();
        if (Full()) return Refuse();
        if (!m_vClip.empty()) {
            size_t room = (size_t)((int64_t)m_nFirst + m_nMaxCount - RecordCount());
            size_t n = std::min(m_vClip.size(), room);
            unsigned at = (unsigned)(m_nFirst + m_nCurSel);
            for (size_t k = 0; k < n; k++) Work().Insert(at + (unsigned)k, m_vClip[k]);
            if (n < m_vClip.size()) {
                m_lpBox->LbBeep();
                ReportLog("貼り付け: 最大数 %d のため %d 件中 %d 件を貼り付けました", m_nMaxCount, (int)m_vClip.size(),
                          (int)n);
            }
            if (m_lpCurrent) *m_lpCurrent = Work().CheckedAt(std::min((int)at, RecordCount() - 1));
        }
        return Refresh();
    }

    BOOL Add() {
        if (!HasVector()) return Refresh();
        if (Full()) return Refuse();
        Work().push_back(T());
        m_nCurSel = RecordCount() - 1 - m_nFirst;
        if (m_lpCurrent) *m_lpCurrent = Work().back();
        return Refresh();
    }

    BOOL Insert() {
        m_nCurSel = GetCurSel();
        if (m_nCurSel == -1) m_nCurSel = 0;
        if (!HasVector()) return Refresh();
        if (Full()) return Refuse();
        int at = std::min(m_nFirst + m_nCurSel, RecordCount());
        Work().Insert((unsigned)at, T());
        if (m_lpCurrent) *m_lpCurrent = Work().CheckedAt(at);
        if (m_bMulti) {
            // Flags keep their line positions: the new line takes the current line's state.
            m_vSelFlag.push_back(0);
            m_vLastSelFlag.push_back(0);
        }
        return Refresh();
    }

    BOOL Clear() {
        if (!HasVector()) return Refresh();
        if (!m_bMulti) {
            m_nCurSel = GetCurSel();
            if (ShowsRecord(m_nCurSel)) {
                T& r = Work().CheckedAt(m_nFirst + m_nCurSel);
                ResetRecord(r);
                if (m_lpCurrent) *m_lpCurrent = r;
            }
        } else {
            for (size_t i = 0; i < m_vSelFlag.size(); i++)
                if (m_vSelFlag[i] && ShowsRecord((int)i)) ResetRecord(Work().CheckedAt(m_nFirst + (int)i));
            if (ShowsRecord(m_nCurSel) && m_lpCurrent) *m_lpCurrent = Work().CheckedAt(m_nFirst + m_nCurSel);
        }
        return Refresh();
    }

    // Erases the current record (single selection: the given line, -1 the selected one), or
    // in multiple selection the selected records, never below the minimum.
    BOOL Delete(int line, BOOL onlyCurrent) {
        if (!HasVector()) return Refresh();
        if (!m_bMulti) {
            m_nCurSel = line == -1 ? GetCurSel() : line;
            if (!ShowsRecord(m_nCurSel)) return Refresh();
            if (AtMin()) return Refuse();
            Work().Erase((unsigned)(m_nFirst + m_nCurSel));
            if (m_nFirst + m_nCurSel >= RecordCount()) {
                m_nCurSel--;
                m_lpBox->LbSetCurSel(m_nCurSel);
                if (RecordCount() <= m_nFirst) {
                    if (m_lpCurrent) ResetRecord(*m_lpCurrent);
                    m_nCurSel = -1;
                } else if (m_lpCurrent) {
                    *m_lpCurrent = Work().CheckedAt(m_nFirst + m_nCurSel);
                }
            } else if (m_lpCurrent) {
                *m_lpCurrent = Work().CheckedAt(m_nFirst + m_nCurSel);
            }
            return Refresh();
        }
        if (AtMin()) return Refuse();
        int erased = 0;
        for (int i = 0; i < (int)m_vSelFlag.size();) {
            if (onlyCurrent && i != m_nCurSel) {
                i++;
                continue;
            }
            if (AtMin()) break;
            if (!m_vSelFlag[(size_t)i] || !ShowsRecord(i)) {
                i++;
                continue;
            }
            if (i < m_nCurSel) m_nCurSel--;
            Work().Erase((unsigned)(m_nFirst + i));
            m_vSelFlag.Erase((unsigned)i);
            erased++;
            if (onlyCurrent) break;
        }
        if (!erased) return Refuse();
        m_vSelFlag.Fill(0);
        if (m_nCurSel >= 0 && m_nCurSel < (int)m_vSelFlag.size()) m_vSelFlag[(size_t)m_nCurSel] = 1;
        if (m_lpCurrent) {
            if (ShowsRecord(m_nCurSel)) {
                *m_lpCurrent = Work().CheckedAt(m_nFirst + m_nCurSel);
            } else {
                ResetRecord(*m_lpCurrent);
                if (RecordCount() <= m_nFirst) m_nCurSel = -1;
            }
        }
        return Refresh();
    }

    // Grows or shrinks the working copy to n records shown.
    BOOL SetCount(int n) {
        if (n < m_nMinCount || n > m_nMaxCount) return Refuse();
        if (!HasVector()) return Refresh();
        Work().resize((size_t)(m_nFirst + n), T());
        if (ShowsRecord(m_nCurSel)) {
            if (m_lpCurrent) *m_lpCurrent = Work().CheckedAt(m_nFirst + m_nCurSel);
        } else {
            m_nCurSel = 0;
            m_lpBox->LbSetCurSel(0);
            if (m_lpCurrent) {
                if (RecordCount() <= m_nFirst) {
                    ResetRecord(*m_lpCurrent);
                    m_nCurSel = -1;
                } else {
                    *m_lpCurrent = Work().CheckedAt(m_nFirst);
                }
            }
        }
        return Refresh();
    }

    // Inserts a default record, edits it with edit() (the dialog's result) and takes it out
    // again when that is 0, leaving records, selection and buffer as they were before.
    template <class F>
    BOOL InsertAndEdit(F&& edit) {
        cVector<int> flags = m_vSelFlag, lastFlags = m_vLastSelFlag;
        int cur = m_nCurSel, anchor = m_nAnchor, last = m_nLastSel, top = m_nTopIndex;
        T buffer{};
        if (m_lpCurrent) buffer = *m_lpCurrent;
        if (!Insert()) return FALSE;
        int line = m_nCurSel;
        if (m_bMulti) {
            // The new line is the one edited, selected or not before.
            CoverLines(line + 1);
            m_vSelFlag[(size_t)line] = 1;
            m_lpBox->LbSetSel(TRUE, line);
            m_lpBox->LbSetCaretIndex(line);
        }
        if (edit() == 0) {
            if (HasVector()) Work().Erase((unsigned)(m_nFirst + line));
            m_vSelFlag = flags;
            m_vLastSelFlag = lastFlags;
            m_nCurSel = cur;
            m_nAnchor = anchor;
            m_nLastSel = last;
            m_nTopIndex = top;
            if (m_lpCurrent) *m_lpCurrent = buffer;
            Refresh();
            return FALSE;
        }
        SelectNext(TRUE);
        return TRUE;
    }

    // ---- the file-name list

    void AddItem(const cString& item, BOOL unique)
        requires std::is_same_v<T, cString>
    {
        if (!m_lpWorkVector) return;
        if (!unique || !Contains(item)) m_lpWorkVector->push_back(item);
        AfterItems();
    }
    void AddItem(const cVector<cString>& items, BOOL unique)
        requires std::is_same_v<T, cString>
    {
        if (!m_lpWorkVector) return;
        for (const cString& s : items)
            if (!unique || !Contains(s)) m_lpWorkVector->push_back(s);
        AfterItems();
    }
    void Reset()
        requires std::is_same_v<T, cString>
    {
        if (m_lpWorkVector) m_lpWorkVector->resize((size_t)std::max(0, m_nFirst));
        AfterItems();
    }

    BOOL Refresh() {
        Fill();
        Redraw();
        return TRUE;
    }

    // The record of the selected line in the working vector; null on the end line or with none.
    T* CurrentRecord() {
        if (!HasVector() || m_nCurSel == -1 || IsEndLine(m_nCurSel)) return nullptr;
        const int i = m_nFirst + m_nCurSel;
        return i >= 0 && i < (int)Work().size() ? &Work()[(size_t)i] : nullptr;
    }

protected:
    bool HasVector() const { return m_nSrcMode == 1 && m_lpWorkVector; }
    cVector<T>& Work() { return *m_lpWorkVector; }
    BOOL Refuse() {
        m_lpBox->LbBeep();
        return FALSE;
    }
    // Counts compared unsigned, as the limits of the tables are.
    BOOL Full() const { return (uint32_t)RecordCount() >= (uint32_t)(m_nFirst + m_nMaxCount); }
    BOOL AtMin() const { return (uint32_t)RecordCount() <= (uint32_t)(m_nFirst + m_nMinCount); }
    bool Contains(const cString& s) const
        requires std::is_same_v<T, cString>
    {
        for (const cString& e : *m_lpWorkVector)
            if (StrEqual(e, s)) return true;
        return false;
    }
    void AfterItems() {
        OnSelChange();
        Fill();
        Redraw();
    }
};
