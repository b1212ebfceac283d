// The bound drop-down list: an enumerated value shown as one item of a list of texts, the
// item at position p standing for p + offset (or for entry p of a conversion table).
#pragma once
#include "common/checked.h"
#include "common/message_box.h"
#include "common/win32/ctrl_class.h"
#include "data/cstring.h"

template <class T>
struct CTRL_COMBO_DATA {
    WORD wID;
    T* lpVar;
    const cString* lpTable;            // texts ended by the first empty one
    const cVector<cString>* lpItems;   // or every element of a vector
    int32_t nOffset;                   // the value of the item at position 0
    const cVector<T>* lpConv;          // the value of each item by position; null: the offset

    void Set(WORD id, T* var, const cString* table, int offset) {
        wID = id;
        lpVar = var;
        lpTable = table;
        lpItems = nullptr;
        nOffset = offset;
        lpConv = nullptr;
    }
    void Set(WORD id, T* var, const cVector<cString>* items, int offset) {
        wID = id;
        lpVar = var;
        lpTable = nullptr;
        lpItems = items;
        nOffset = offset;
        lpConv = nullptr;
    }
};

template <class T>
class CTRL_COMBO_CLASS : public CTRL_CLASS {
public:
    T* m_lpVar = nullptr;
    const cString* m_lpTable = nullptr;
    const cVector<cString>* m_lpItems = nullptr;
    int32_t m_nOffset = 0;
    const cVector<T>* m_lpConv = nullptr;

    CTRL_COMBO_CLASS() { m_nType = CTRL_TYPE_COMBO; }

    void Attach(DLG_CLASS* parent, const CTRL_COMBO_DATA<T>* data) {
        CTRL_CLASS::Attach(parent, data->wID);
        m_lpVar = data->lpVar;
        m_lpTable = data->lpTable;
        m_lpItems = data->lpItems;
        // Filled with the previous binding's offset: the data pass that follows selects.
        if (m_lpTable) SetItems(m_lpTable);
        else if (m_lpItems) SetItems(m_lpItems);
        m_nOffset = data->nOffset;
        m_lpConv = data->lpConv;
    }

    void DataToCtrl() override {
        if (m_lpVar) SelectPos(DataToPos(*m_lpVar));
    }
    // No selection stores offset - 1.
    void CtrlToData() override {
        if (m_lpVar) *m_lpVar = PosToData((int)SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
    }

    int DataToPos(T value) const {
        if (!m_lpConv) return (int)value - m_nOffset;
        for (size_t i = 0; i < m_lpConv->size(); i++)
            if ((*m_lpConv)[i] == value) return (int)i;
        return -1;
    }
    T PosToData(int pos) const {
        if (!m_lpConv || pos == -1) return (T)(pos + m_nOffset);
        if ((unsigned)pos >= m_lpConv->size()) {
            DebugErrorBoxf("コンボボックスのPosToDataに失敗！");
            return (T)-1;
        }
        return (*m_lpConv)[(size_t)pos];
    }
    T GetCurData() const { return PosToData((int)SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)); }
    void SetCurData(T value) { SelectPos(DataToPos(value)); }
    // A position without an item clears the selection (not every combo box does so itself).
    void SelectPos(int pos) {
        const int count = (int)SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0);
        SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)(pos >= 0 && pos < count ? pos : -1), 0);
    }

    // New items; the selected value stays when an item still stands for it.
    void SetItems(const cString* table) {
        m_lpTable = table;
        m_lpItems = nullptr;
        T cur = GetCurData();
        SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
        for (int i = 0; table && !table[i].empty(); i++) SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)table[i].c_str());
        SetCurData(cur);
        Adjust();
    }
    void SetItems(const cVector<cString>* items) {
        m_lpItems = items;
        m_lpTable = nullptr;
        T cur = GetCurData();
        SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
        if (items)
            for (const cString& s : *items) SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)s.c_str());
        SetCurData(cur);
        Adjust();
    }
    void RefreshItems() {
        if (m_lpTable) SetItems(m_lpTable);
        else if (m_lpItems) SetItems(m_lpItems);
    }
    int ItemCount() const {
        if (m_lpTable) {
            int n = 0;
            while (!m_lpTable[n].empty()) n++;
            return n;
        }
        return m_lpItems ? (int)m_lpItems->size() : 0;
    }
    // Brings the selection into the items' range; nothing selected selects the first item.
    void Adjust() {
        if (m_lpConv) {
            DebugErrorBoxf("Adjust Err 変換テーブルポインタには未対応です");
            return;
        }
        const T min = (T)m_nOffset, max = (T)(m_nOffset + ItemCount() - 1);
        const T cur = GetCurData();
        if (cur < min) SetCurData(min);
        else if (cur > max) SetCurData(max);
    }
    // A new first value; a bound value below it is raised to it.
    void SetMin(int value) {
        if (m_lpConv) {
            DebugErrorBoxf("SetMin Err 変換テーブルポインタには未対応です");
            return;
        }
        m_nOffset = value;
        if (m_lpVar && *m_lpVar < value) *m_lpVar = (T)value;
        RefreshItems();
    }
};
