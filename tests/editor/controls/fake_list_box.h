// A list box as Windows keeps one, for the native tests of the record list: its lines, the
// single or extended selection, caret, anchor and top line, refusing lines out of range as
// the real control does; and what the list asked of its window (beeps, commands, focus).
#pragma once
#include "editor/controls/record_list.h"

#include <functional>
#include <string>
#include <vector>

class cFakeListBox : public cListBoxPort {
public:
    bool multi = false;
    std::vector<std::string> lines;
    std::vector<int> sel;  // extended selection
    int cur = -1;          // single selection
    int caret = 0, anchor = -1, top = 0;
    int page = 8;          // lines the box shows at once
    int beeps = 0;
    bool focus = false, redraw = true;
    int windowTop = 100, lineHeight = 12, windowHeight = 100;
    std::vector<uint16_t> sent;
    std::function<void(uint16_t)> onCommand;  // what the dialog does with a sent command

    bool In(int line) const { return line >= 0 && line < (int)lines.size(); }

    void LbResetContent() override {
        lines.clear();
        sel.clear();
        cur = -1;
        caret = 0;
        anchor = -1;
        top = 0;
    }
    void LbAddString(const char* text) override {
        lines.push_back(text);
        sel.push_back(0);
    }
    int LbGetCount() override { return (int)lines.size(); }
    void LbSetSel(BOOL select, int line) override {
        if (!multi) return;
        if (line == -1)
            for (int& s : sel) s = select ? 1 : 0;
        else if (In(line)) sel[(size_t)line] = select ? 1 : 0;
    }
    int LbGetSel(int line) override {
        if (!In(line)) return -1;
        return multi ? sel[(size_t)line] : line == cur;
    }
    void LbSetCurSel(int line) override {
        if (multi) return;
        if (line == -1) cur = -1;
        else if (In(line)) cur = caret = line;
    }
    int LbGetCurSel() override { return multi ? caret : cur; }
    void LbSetCaretIndex(int line) override {
        if (In(line)) caret = line;
    }
    int LbGetCaretIndex() override { return caret; }
    void LbSetAnchorIndex(int line) override {
        if (line == -1 || In(line)) anchor = line;
    }
    int LbGetAnchorIndex() override { return anchor; }
    void LbSetTopIndex(int line) override {
        int max = std::max(0, (int)lines.size() - page);
        top = std::clamp(line, 0, max);
    }
    int LbGetTopIndex() override { return top; }
    void LbSetRedraw(BOOL on) override { redraw = on != 0; }
    void LbBeep() override { beeps++; }
    BOOL LbHasFocus() override { return focus; }
    void LbSetFocus() override { focus = true; }
    void LbSendCommand(uint16_t id) override {
        sent.push_back(id);
        if (onCommand) onCommand(id);
    }
    BOOL LbHitTest(int x, int y) override { return x >= 0 && x < 200 && y >= windowTop && y <= windowTop + windowHeight; }
    int LbWindowTop() override { return windowTop; }

    // The user's click or ctrl-click: the selected lines and the caret, as the box reports them.
    void UserSelect(std::vector<int> selected, int caretLine) {
        if (multi) {
            for (int& s : sel) s = 0;
            for (int l : selected)
                if (In(l)) sel[(size_t)l] = 1;
            caret = caretLine;
            anchor = caretLine;
        } else {
            cur = caret = caretLine;
        }
    }
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (size_t i = 0; i < sel.size(); i++)
            if (sel[i]) out.push_back((int)i);
        return out;
    }
};

// A record list driving a stand-in list box.
template <class T>
class cTestList : public cRecordList<T> {
public:
    cFakeListBox box;
    CTRL_LIST_DATA<T> data{};
    cTestList() { this->m_lpBox = &box; }
    void Attach() {
        box.multi = data.bMulti != 0;
        this->Bind(&data);
    }
    // The user's selection, then the page's reaction to LBN_SELCHANGE.
    BOOL Select(std::vector<int> selected, int caretLine) {
        box.UserSelect(selected, caretLine);
        return this->OnSelChange();
    }
};
