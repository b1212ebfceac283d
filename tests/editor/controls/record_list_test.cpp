// The record list box over a stand-in list box: lines, selection, the seven operations against
// the limits, insertion through a dialog, the list's own clipboard and the command maps.
#include "data/database_records.h"
#include "editor/controls/app/list_cmd.h"
#include "tests/editor/controls/fake_list_box.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

// Every member builds for a plain value (the stage window's unattached list of int) and for
// the file-name list's strings.
template class cRecordList<int>;
template class cRecordList<cString>;

namespace {

void SoundName(cString* text, int, const cEdSound* r) { *text = r->m_strName; }

cVector<cEdSound> Sounds(int n, const char* stem = "s") {
    cVector<cEdSound> v((size_t)n);
    for (int i = 0; i < n; i++) v[(size_t)i].m_strName = stem + std::to_string(i);
    return v;
}

std::vector<std::string> Names(const cVector<cEdSound>& v) {
    std::vector<std::string> out;
    for (auto& r : v) out.push_back(r.m_strName);
    return out;
}

const std::string kEndLine(64, '-');

// A database page's list: first index 1, numbering, end line, multiple selection, buffer.
struct TableList {
    cVector<cEdSound> source, work;
    cEdSound current;
    cTestList<cEdSound> list;
    TableList(int records, int min = 1, int max = 999, int first = 1, BOOL multi = TRUE, BOOL buffer = TRUE) {
        source = Sounds(records);
        list.data.Set(1057, &source, &work, buffer ? &current : nullptr, multi, SoundName, TRUE, min, max, first,
                      TRUE, FALSE);
        list.Attach();
    }
};

// A sub-record list: first index 0, no numbering, end line, multiple selection, no buffer.
struct SubList {
    cVector<cEdSound> work;
    cTestList<cEdSound> list;
    SubList(int records, int min, int max, BOOL multi = TRUE) {
        work = Sounds(records);
        list.data.Set(1215, nullptr, &work, nullptr, multi, SoundName, FALSE, min, max, 0, TRUE, FALSE);
        list.Attach();
    }
};

}  // namespace

TEST(RecordList, DatabaseTableHidesRecordZeroAndNumbersFromOne) {
    TableList t(6);
    std::vector<std::string> want = {"1 s1", "2 s2", "3 s3", "4 s4", "5 s5", kEndLine};
    EXPECT_EQ(t.list.box.lines, want);
    EXPECT_EQ(t.list.GetCurIndex(), 1);  // line 0 shows record 1
    EXPECT_EQ(t.current.m_strName, "s1");
    EXPECT_TRUE(t.list.IsEndLine(5));
    EXPECT_FALSE(t.list.IsEndLine(4));
}

TEST(RecordList, NumberWidthFollowsTheRecordsShown) {
    struct Case { int shown; const char* first; const char* last; } cases[] = {
        {9, "1 s0", "9 s8"}, {10, "01 s0", "10 s9"}, {100, "001 s0", "100 s99"}, {1, "1 s0", "1 s0"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.shown);
        cVector<cEdSound> work = Sounds(c.shown);
        cTestList<cEdSound> l;
        l.data.Set(1, nullptr, &work, nullptr, TRUE, SoundName, TRUE, 0, 999, 0, TRUE, FALSE);
        l.Attach();
        ASSERT_EQ(l.box.lines.size(), (size_t)c.shown + 1);
        EXPECT_EQ(l.box.lines.front(), c.first);
        EXPECT_EQ(l.box.lines[(size_t)c.shown - 1], c.last);
        EXPECT_EQ(l.box.lines.back(), kEndLine);  // never numbered
    }
}

TEST(RecordList, EndLineAlone) {
    // Fewer records than the first index: only the end line.
    TableList t(1);
    EXPECT_EQ(t.list.box.lines, std::vector<std::string>{kEndLine});
    EXPECT_EQ(t.list.GetCurIndex(), -1);
    EXPECT_FALSE(t.list.ApplyCurrent());

    // An empty multiple-selection list: the end line is selected, current and anchor.
    SubList s(0, 0, 99);
    EXPECT_EQ(s.list.box.lines, std::vector<std::string>{kEndLine});
    EXPECT_EQ(s.list.box.Selected(), std::vector<int>{0});
    EXPECT_EQ(s.list.m_nCurSel, 0);
    EXPECT_EQ(s.list.box.caret, 0);
    EXPECT_EQ(s.list.box.anchor, 0);

    // Without the end-line flag no line is the end line, and an empty list may have none.
    cVector<cEdSound> work = Sounds(2);
    cTestList<cEdSound> l;
    l.data.Set(1, nullptr, &work, nullptr, FALSE, SoundName, FALSE, 0, 4, 0, FALSE, FALSE);
    l.Attach();
    EXPECT_EQ(l.box.lines.size(), 2u);
    for (int line = -1; line < 4; line++) EXPECT_FALSE(l.IsEndLine(line));
    EXPECT_TRUE(l.m_bAllowNone);
}

TEST(RecordList, SevenOperationsAgainstTheLimits) {
    // A sub-record list with first index 0; line 1 selected; the clipboard holds three records.
    struct Case {
        int op;
        int shown, min, max;
        BOOL result;
        int after;  // records afterwards
        int beeps;
    } cases[] = {
        {LIST_ADD, 4, 1, 5, TRUE, 5, 0},     {LIST_ADD, 5, 1, 5, FALSE, 5, 1},
        {LIST_INSERT, 4, 1, 5, TRUE, 5, 0},  {LIST_INSERT, 5, 1, 5, FALSE, 5, 1},
        {LIST_PASTE, 2, 1, 5, TRUE, 5, 0},   {LIST_PASTE, 4, 1, 5, TRUE, 5, 1},  // only one fits
        {LIST_PASTE, 5, 1, 5, FALSE, 5, 1},  {LIST_DELETE, 2, 1, 5, TRUE, 1, 0},
        {LIST_DELETE, 1, 1, 5, FALSE, 1, 1}, {LIST_CUT, 2, 1, 5, TRUE, 1, 0},
        {LIST_CUT, 1, 1, 5, FALSE, 1, 1},    {LIST_CLEAR, 5, 1, 5, TRUE, 5, 0},
        {LIST_COPY, 5, 1, 5, TRUE, 5, 0},    {LIST_DELETE, 3, 0, 5, TRUE, 2, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " shown " << c.shown << " max " << c.max);
        SubList s(c.shown, c.min, c.max);
        s.list.Select({c.shown > 1 ? 1 : 0}, c.shown > 1 ? 1 : 0);
        s.list.m_vClip = Sounds(3, "c");
        EXPECT_EQ(s.list.RunOperation(c.op), c.result);
        EXPECT_EQ((int)s.work.size(), c.after);
        EXPECT_EQ(s.list.box.beeps, c.beeps);
        EXPECT_LE((int)s.work.size(), c.max);
        // The list box always shows the working copy and its end line.
        EXPECT_EQ(s.list.box.lines.size(), s.work.size() + 1);
    }
}

TEST(RecordList, PasteInsertsBeforeTheCurrentLineAndOnTheEndLineAppends) {
    SubList s(3, 0, 99);
    s.list.m_vClip = Sounds(2, "c");
    s.list.Select({1}, 1);
    EXPECT_TRUE(s.list.Paste());
    EXPECT_EQ(Names(s.work), (std::vector<std::string>{"s0", "c0", "c1", "s1", "s2"}));
    EXPECT_EQ(s.list.m_vClip.size(), 2u);  // the clipboard stays for another paste
    s.list.Select({5}, 5);                 // the end line
    EXPECT_TRUE(s.list.Paste());
    EXPECT_EQ(Names(s.work), (std::vector<std::string>{"s0", "c0", "c1", "s1", "s2", "c0", "c1"}));
}

class RecordListLog : public ScratchTest {};

TEST_F(RecordListLog, PasteThatDoesNotFitWholeSaysSo) {
    SubList s(3, 0, 4);
    s.list.m_vClip = Sounds(3, "c");
    s.list.Select({0}, 0);
    EXPECT_TRUE(s.list.Paste());
    EXPECT_EQ(Names(s.work), (std::vector<std::string>{"c0", "s0", "s1", "s2"}));
    EXPECT_EQ(s.list.box.beeps, 1);
    auto lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("3 件中 1 件"), std::string::npos) << lines.back();
}

TEST(RecordList, CopyAndCutTakeTheSelectedRecordsOnly) {
    SubList s(5, 1, 99);
    s.list.Select({1, 3, 5}, 3);  // line 5 is the end line
    EXPECT_TRUE(s.list.Copy());
    EXPECT_EQ(Names(s.list.m_vClip), (std::vector<std::string>{"s1", "s3"}));
    // Cutting everything stops at the minimum and keeps the last record.
    s.list.Select({0, 1, 2, 3, 4}, 0);
    EXPECT_TRUE(s.list.Cut());
    EXPECT_EQ(s.list.m_vClip.size(), 5u);
    EXPECT_EQ(Names(s.work), std::vector<std::string>{"s4"});
    // No line selected: an empty clipboard without a beep.
    s.list.Select({}, 0);
    EXPECT_TRUE(s.list.Copy());
    EXPECT_TRUE(s.list.m_vClip.empty());
    EXPECT_EQ(s.list.box.beeps, 0);
}

TEST(RecordList, DeleteOfSelectedLinesKeepsTheCaretRecordCurrent) {
    SubList s(7, 0, 99);
    s.list.Select({2, 4}, 5);  // the caret line 5 itself is not selected
    EXPECT_TRUE(s.list.Delete(-1, FALSE));
    EXPECT_EQ(Names(s.work), (std::vector<std::string>{"s0", "s1", "s3", "s5", "s6"}));
    EXPECT_EQ(s.list.m_nCurSel, 3);
    EXPECT_EQ(s.list.box.lines[3], "s5");
    EXPECT_EQ(s.list.box.Selected(), std::vector<int>{3});
}

TEST(RecordList, SingleSelectionDeleteOfTheLastRecordMovesUp) {
    cVector<cEdSound> work = Sounds(3);
    cEdSound cur;
    cTestList<cEdSound> l;
    l.data.Set(1, nullptr, &work, &cur, FALSE, SoundName, FALSE, 0, 9, 0, TRUE, FALSE);
    l.Attach();
    l.Select({}, 2);
    EXPECT_TRUE(l.Delete(-1, FALSE));
    EXPECT_EQ(l.m_nCurSel, 1);
    EXPECT_EQ(cur.m_strName, "s1");
    l.Delete(-1, FALSE);
    l.Delete(-1, FALSE);
    EXPECT_TRUE(work.empty());
    EXPECT_EQ(l.m_nCurSel, 0);  // Redraw puts a single selection back on the end line
    EXPECT_EQ(cur.m_strName, "");
}

TEST(RecordList, ClearResetsSelectedRecordsOnly) {
    TableList t(5);
    t.list.m_vClip = Sounds(1, "c");
    t.list.Select({0, 2}, 2);
    EXPECT_TRUE(t.list.Clear());
    EXPECT_EQ(Names(*t.list.m_lpWorkVector), (std::vector<std::string>{"s0", "", "s2", "", "s4"}));
    EXPECT_EQ(t.current.m_strName, "");
    EXPECT_EQ(t.list.m_vClip.size(), 1u);
}

TEST(RecordList, InsertThroughItsDialogThenCancelRestoresTheList) {
    struct Case { std::vector<int> selected; int caret; } cases[] = {
        {{2}, 2}, {{2, 3}, 2}, {{1, 3}, 3}, {{4}, 2}, {{5}, 5}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.caret);
        SubList s(5, 0, 99);
        s.list.Select(c.selected, c.caret);
        s.list.Redraw();
        auto records = Names(s.work);
        auto lines = s.list.box.lines;
        auto selected = s.list.box.Selected();
        int curSel = s.list.m_nCurSel;
        int dialogs = 0;
        BOOL r = s.list.InsertAndEdit([&] {
            dialogs++;
            EXPECT_NE(s.list.GetCurIndex(), -1);  // the dialog edits the new record
            s.work[(size_t)s.list.GetCurIndex()].m_strName = "typed";
            return 0;
        });
        EXPECT_FALSE(r);
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(Names(s.work), records);
        EXPECT_EQ(s.list.box.lines, lines);
        EXPECT_EQ(s.list.box.Selected(), selected);
        EXPECT_EQ(s.list.m_nCurSel, curSel);
    }
}

TEST(RecordList, InsertThroughItsDialogAcceptedSelectsTheFormerLine) {
    SubList s(3, 0, 99);
    s.list.Select({1}, 1);
    BOOL r = s.list.InsertAndEdit([&] {
        s.work[(size_t)s.list.GetCurIndex()].m_strName = "new";
        return 1;
    });
    EXPECT_TRUE(r);
    EXPECT_EQ(Names(s.work), (std::vector<std::string>{"s0", "new", "s1", "s2"}));
    EXPECT_EQ(s.list.m_nCurSel, 2);
    s.list.Redraw();  // the page's redraw pass after the command
    EXPECT_EQ(s.list.box.Selected(), std::vector<int>{2});

    // A full list opens no dialog and answers FALSE.
    SubList full(3, 0, 3);
    full.list.Select({0}, 0);
    int dialogs = 0;
    EXPECT_FALSE(full.list.InsertAndEdit([&] { return ++dialogs; }));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(full.list.box.beeps, 1);
}

TEST(RecordList, DeleteOfTheCurrentLastRecordLeavesTheEndLineCurrent) {
    TableList t(4, 1, 999, 0);
    t.list.Select({3}, 3);
    EXPECT_EQ(t.current.m_strName, "s3");
    EXPECT_TRUE(t.list.Delete(-1, FALSE));
    EXPECT_EQ(t.list.m_nCurSel, 3);
    EXPECT_TRUE(t.list.IsEndLine(3));
    EXPECT_EQ(t.current.m_strName, "");
}

TEST(RecordList, EachListKeepsItsOwnClipboard) {
    SubList a(3, 0, 99), b(3, 0, 99);
    a.list.Select({0}, 0);
    EXPECT_TRUE(a.list.Copy());
    b.list.Select({0}, 0);
    EXPECT_TRUE(b.list.Paste());  // b's clipboard is empty: nothing changes
    EXPECT_EQ(b.work.size(), 3u);
    EXPECT_TRUE(a.list.Paste());
    EXPECT_EQ(Names(a.work), (std::vector<std::string>{"s0", "s0", "s1", "s2"}));
    EXPECT_TRUE(b.list.m_vClip.empty());
}

TEST(RecordList, SelectionLoadsTheBufferAndTheEndLineLoadsDefaults) {
    TableList t(4);
    EXPECT_TRUE(t.list.Select({2}, 2));
    EXPECT_EQ(t.current.m_strName, "s3");
    t.current.m_strName = "edited";
    EXPECT_TRUE(t.list.ApplyCurrent());
    EXPECT_EQ(t.list.box.lines[2], "3 edited");
    EXPECT_EQ(t.source[3].m_strName, "s3");  // the source only at CtrlToData
    EXPECT_FALSE(t.list.Select({3}, 3));      // the end line
    EXPECT_EQ(t.current.m_strName, "");
    t.list.CtrlToData();
    EXPECT_EQ(t.source[3].m_strName, "edited");
    // Ctrl-clicking the caret line away makes the lowest selected line current.
    t.list.Select({0, 1}, 2);
    EXPECT_EQ(t.list.m_nCurSel, 0);
    EXPECT_EQ(t.current.m_strName, "s1");
}

TEST(RecordList, ReloadMovesALostSelectionToTheLastLine) {
    TableList t(6);
    t.list.Select({4}, 4);
    t.source.resize(3);
    t.list.DataToCtrl();
    // First index 1 and an end line: count - 1 is the end line; the buffer is not reloaded.
    EXPECT_EQ(t.list.m_nCurSel, 2);
    EXPECT_TRUE(t.list.IsEndLine(2));
    EXPECT_EQ(t.current.m_strName, "s5");
}

TEST(RecordList, RightClickSelectsTheLineUnderThePoint) {
    struct Case { int dy; int line; BOOL hit; } cases[] = {
        {0, 0, TRUE}, {13, 0, TRUE}, {14, 1, TRUE}, {25, 1, TRUE}, {26, 2, TRUE}, {2 + 12 * 6, 6, FALSE}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.dy);
        SubList s(5, 0, 99);
        s.list.Select({3, 4}, 4);
        EXPECT_EQ(s.list.SelectAtPoint(10, s.list.box.windowTop + c.dy), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(s.list.m_nCurSel, c.line);
        EXPECT_EQ(s.list.box.Selected(), std::vector<int>{c.line});
        EXPECT_TRUE(s.list.box.focus);
    }
    // A click inside a multiple selection keeps all of it.
    SubList s(5, 0, 99);
    s.list.Select({1, 2}, 2);
    EXPECT_TRUE(s.list.SelectAtPoint(10, s.list.box.windowTop + 14));
    EXPECT_EQ(s.list.box.Selected(), (std::vector<int>{1, 2}));
    EXPECT_EQ(s.list.m_nCurSel, 1);
    EXPECT_FALSE(s.list.SelectAtPoint(500, s.list.box.windowTop + 14));
}

TEST(RecordList, RedrawPutsBackTheLastSelectionWhenNoneIsLeft) {
    SubList s(4, 0, 99);
    s.list.Select({2}, 2);
    s.list.Redraw();
    s.list.Select({}, 3);  // every line deselected
    s.list.Redraw();
    EXPECT_EQ(s.list.box.Selected(), std::vector<int>{2});
    EXPECT_EQ(s.list.m_nCurSel, 2);
}

TEST(RecordList, SetCountKeepsTheRangeAndMovesALostLineToTheTop) {
    TableList t(6);
    t.list.Select({4}, 4);
    EXPECT_FALSE(t.list.SetCount(0));
    EXPECT_FALSE(t.list.SetCount(1000));
    EXPECT_EQ(t.list.box.beeps, 2);
    EXPECT_TRUE(t.list.SetCount(2));
    EXPECT_EQ(t.list.m_lpWorkVector->size(), 3u);  // record 0 plus two shown
    EXPECT_EQ(t.current.m_strName, "s1");
    EXPECT_TRUE(t.list.SetCount(4));
    EXPECT_EQ(t.list.box.lines[3], "4 ");
}

TEST(RecordList, FileListAddsUniquePathsAndResets) {
    cVector<cString> files;
    cTestList<cString> l;
    l.data.Set(1328, nullptr, &files, nullptr, FALSE, [](cString* t, int, const cString* s) { *t = *s; }, FALSE, 0,
               1000, 0, TRUE, FALSE);
    l.Attach();
    l.AddItem(cString("a.bmp"), TRUE);
    l.AddItem(cVector<cString>{"a.bmp", "A.bmp", "b.bmp", "b.bmp"}, TRUE);
    EXPECT_EQ(std::vector<std::string>(files.begin(), files.end()),
              (std::vector<std::string>{"a.bmp", "A.bmp", "b.bmp"}));
    EXPECT_EQ(l.box.lines.size(), 4u);
    l.Reset();
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(l.box.lines, std::vector<std::string>{kEndLine});
    EXPECT_EQ(l.box.cur, 0);
}

// ---- command maps

TEST(ListCommands, TypesFillTheMapsAndUnknownTypesAreRefused) {
    uint16_t ids[LIST_OPS];
    ASSERT_TRUE(ListAccelIds(3, 1, ids));
    EXPECT_EQ(std::vector<uint16_t>(ids, ids + LIST_OPS), (std::vector<uint16_t>{40029, 40022, 40027, 0, 40036, 0, 40037}));
    ASSERT_TRUE(ListPopupIds(2, 0, ids));
    EXPECT_EQ(std::vector<uint16_t>(ids, ids + LIST_OPS), (std::vector<uint16_t>{40103, 40104, 40105, 0, 0, 40113, 0}));
    EXPECT_FALSE(ListAccelIds(5, 0, ids));
    EXPECT_FALSE(ListPopupIds(1, 2, ids));
}

TEST(ListCommands, KeysSendTheCommandsOfTheirOperations) {
    struct Case { uint32_t key; BOOL ctrl; int type, flag; std::vector<uint16_t> sent; } cases[] = {
        {'C', TRUE, 0, 0, {40001}},
        {'C', FALSE, 0, 0, {}},
        {'I', TRUE, 0, 0, {40002, 40033}},  // constructor maps: add, then insert
        {0x2E, FALSE, 0, 0, {40008, 40032}},
        {0x2E, TRUE, 1, 1, {40032}},         // Delete with Ctrl held still counts
        {'I', FALSE, 1, 1, {}},
        {'I', TRUE, 1, 1, {40033}},
        {'V', TRUE, 4, 0, {40096}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        SubList s(2, 0, 99);
        uint16_t ids[LIST_OPS];
        if (c.type && ListAccelIds(c.type, c.flag, ids)) s.list.SetAccelIds(ids);
        s.list.OnKeyDown(c.key, c.ctrl);
        EXPECT_EQ(s.list.box.sent, c.sent);
    }
}

TEST(ListCommands, InAModalDialogEveryListSendsAndOnlyTheFocusedOneActs) {
    // Two lists of one modal dialog, both with the type-1 maps; the page hands every command
    // to each list in turn.
    SubList a(3, 0, 99), b(3, 0, 99);
    std::vector<cTestList<cEdSound>*> page = {&a.list, &b.list};
    int handled = 0;
    auto dispatch = [&](uint16_t id) {
        for (auto* l : page)
            if (l->OnAccelCommand(id) || l->OnPopupCommand(id)) handled++;
    };
    a.list.box.onCommand = b.list.box.onCommand = dispatch;
    a.list.Select({1}, 1);
    b.list.Select({0}, 0);
    b.list.box.focus = true;
    for (auto* l : page) l->OnKeyDown('C', TRUE);
    EXPECT_EQ(a.list.box.sent.size() + b.list.box.sent.size(), 2u);  // 40001 twice
    EXPECT_EQ(handled, 2);                                           // b copied once per command
    EXPECT_TRUE(a.list.m_vClip.empty());
    EXPECT_EQ(Names(b.list.m_vClip), std::vector<std::string>{"s0"});
    // A pop-up command while another control has the focus is ignored.
    b.list.box.focus = false;
    EXPECT_FALSE(b.list.OnPopupCommand(ID_LIST1_POP_CUT));
    EXPECT_EQ(b.work.size(), 3u);
}
