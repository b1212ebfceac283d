// Bound combo boxes and check boxes on a live dialog, and combo items from record names.
#include "data/var_name.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/record_combo.h"
#include "tests/editor/controls/win32/ctrl_fixture.h"

namespace {

// Item tables end at their first empty string; kNone holds no items.
const cString kThree[] = {"一", "二", "三", ""};
const cString kTwo[] = {"い", "ろ", ""};
const cString kNone[] = {""};

class ComboTest : public CtrlTest {
protected:
    // Gives -1 (CB_ERR) when no item is selected.
    int Sel() { return (int)SendMessageA(Item(IDC_T_COMBO), CB_GETCURSEL, 0, 0); }
    int Count() { return (int)SendMessageA(Item(IDC_T_COMBO), CB_GETCOUNT, 0, 0); }
    void Select(int pos) {
        SendMessageA(Item(IDC_T_COMBO), CB_SETCURSEL, pos, 0);
    }
    // One int combo on IDC_T_COMBO bound to m_n with the table and offset.
    void OpenInt(const cString* table, int offset) {
        m_vInt.resize(1, CTRL_GROUP<CTRL_COMBO_CLASS<int>>());
        // Binds m_n with the item table and offset; the position shown is value minus offset, so
        // offset 1 with value 3 selects position 2.
        m_vInt[0].m_Data.Set(IDC_T_COMBO, &m_n, table, offset);
        Open([this](cCtrlTestDlg* d) {
            d->AddCtrls(m_vInt);
            // AllDataToCtrl runs in init, so the combo already shows m_n when Open returns.
            d->AllDataToCtrl();
        });
    }
    CTRL_COMBO_CLASS<int>& Combo() { return m_vInt[0].m_Ctrl; }
    int m_n = 0;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_vInt;
};

}  // namespace

TEST_F(ComboTest, OffsetOneBoundToZeroShowsNothingAndStoresZero) {
    m_n = 0;
    OpenInt(kThree, 1);
    // With offset 1, value 0 maps to position -1, so none of the three items is selected.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Sel(), -1);
    m_n = 5;
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(m_n, 0);  // no selection stores offset - 1
    m_n = 3;
    m_Dlg.AllDataToCtrl();
    EXPECT_EQ(Sel(), 2);
    Select(0);
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(m_n, 1);
}

TEST_F(ComboTest, ValuesFollowTheOffset) {
    struct Case { int offset, value, pos; };
    // Position is value minus offset. Value 2 with offset -1 gives 3, past the three items, and
    // value 4 with offset 5 gives -1; both show no selection.
    const Case cases[] = {{-1, -1, 0}, {-1, 0, 1}, {-1, 1, 2}, {-1, 2, -1}, {0, 0, 0}, {5, 7, 2}, {5, 4, -1}};
    m_n = 0;
    OpenInt(kThree, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " value " << c.value);
        m_vInt[0].m_Data.nOffset = c.offset;
        m_n = c.value;
        // Reattaching picks up the nOffset just written into m_Data.
        m_Dlg.ReattachCtrls(m_vInt);
        m_Dlg.AllDataToCtrl();
        EXPECT_EQ(Sel(), c.pos);
        if (c.pos >= 0) {
            EXPECT_EQ(Combo().DataToPos(c.value), c.pos);
            EXPECT_EQ(Combo().PosToData(c.pos), c.value);
        }
    }
}

TEST_F(ComboTest, NewItemsKeepTheValueOrSelectTheFirst) {
    m_n = 1;
    OpenInt(kThree, 0);
    EXPECT_EQ(Sel(), 1);
    // SetItems keeps the current position when the new items still reach it.
    Combo().SetItems(kTwo);  // value 1 still has an item
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Sel(), 1);
    Combo().SetItems(kThree);
    Select(2);
    Combo().SetItems(kTwo);  // value 2 has none: the first item
    EXPECT_EQ(Sel(), 0);
    Combo().SetItems(kNone);  // nothing to select
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Sel(), -1);

    cVector<cString> items;
    items.push_back("a");
    items.push_back("");
    items.push_back("c");
    // From a vector, the size alone sets the item count, so the empty middle string is an item;
    // nothing had a selection, so the first item is chosen.
    Combo().SetItems(&items);  // empty elements of a vector are items too
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Sel(), 0);
    Select(2);
    items.push_back("d");
    // RefreshItems reads the same vector again, with its new fourth element, and keeps position 2.
    Combo().RefreshItems();
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(Sel(), 2);
}

TEST_F(ComboTest, ConversionTable) {
    m_n = 0;
    OpenInt(kThree, 0);
    cVector<int> conv;
    conv.push_back(10);
    conv.push_back(20);
    conv.push_back(10);
    // With m_lpConv set, position i stands for conv[i]; 10 sits at 0 and 2, and DataToPos returns
    // the lower position. PosToData gives -1 for -1 and for positions past the end.
    Combo().m_lpConv = &conv;
    EXPECT_EQ(Combo().DataToPos(10), 0);  // the lowest position
    EXPECT_EQ(Combo().DataToPos(20), 1);
    EXPECT_EQ(Combo().DataToPos(30), -1);
    EXPECT_EQ(Combo().PosToData(1), 20);
    EXPECT_EQ(Combo().PosToData(-1), -1);
    EXPECT_EQ(Combo().PosToData(3), -1);   // past the end
    EXPECT_EQ(Combo().PosToData(-2), -1);  // counts as past the end
    Select(1);
    Combo().Adjust();  // refused: left as it was
    // With a conversion table, SetMin also changes nothing: the selection and offset stay as they
    // were.
    Combo().SetMin(5);
    EXPECT_EQ(Sel(), 1);
    EXPECT_EQ(Combo().m_nOffset, 0);
}

TEST_F(ComboTest, SetMinRaisesTheBoundValue) {
    short s = 1;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<short>>> v(1);
    v[0].m_Data.Set(IDC_T_COMBO, &s, kThree, 0);
    Open([&](cCtrlTestDlg* d) {
        d->AddCtrls(v);
        d->AllDataToCtrl();
    });
    EXPECT_EQ(Sel(), 1);
    // SetMin(3) moves the offset to 3 and raises s from 1 to 3, which now maps to position 0.
    v[0].m_Ctrl.SetMin(3);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(v[0].m_Ctrl.m_nOffset, 3);
    m_Dlg.AllDataToCtrl();
    EXPECT_EQ(Sel(), 0);
}

TEST_F(ComboTest, ItemsFromRecordNames) {
    cVector<cEdVarName> vars(4);
    for (int i = 0; i < 4; i++) vars[i].m_strName.Format("名前%d", i);
    short s = 2;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<short>>> v(1);
    // Offset 1 leaves out record 0, so the items are records 1 to 3 and value 2 selects position
    // 1.
    v[0].m_Data.Set(IDC_T_COMBO, &s, kNone, 1);
    cVector<cString> lines;
    Open([&](cCtrlTestDlg* d) { d->AddCtrls(v); });
    // Fills lines from vars and makes them the items of the group with this id; m_lpItems points
    // at lines, so lines must outlive the combo.
    MakeComboFromRecords(v, IDC_T_COMBO, lines, vars);
    m_Dlg.AllDataToCtrl();
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Sel(), 1);
    char buf[64] = "";
    SendMessageA(Item(IDC_T_COMBO), CB_GETLBTEXT, 1, (LPARAM)buf);
    EXPECT_STREQ(buf, "002 名前2");
    EXPECT_EQ(v[0].m_Ctrl.m_lpItems, &lines);

    cRecordingPlatform plat;  // an id that is not on the page sets nothing
    MakeComboFromRecords(v, IDC_T_COMBO2, lines, vars);
    // The missing id is counted once, and the combo keeps its three items.
    EXPECT_EQ(plat.destroys, 1);
    EXPECT_EQ(Count(), 3);
}

TEST_F(CtrlTest, CheckBoxesShowAndReadTheirStates) {
    // The bound value is the check state: 2 shows indeterminate and 1 shows checked.
    unsigned char u = 2;
    char c = 1;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<unsigned char>>> vu(1);
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<char>>> vc(1);
    vu[0].m_Data.Set(IDC_T_CHECK, &u);
    vc[0].m_Data.Set(IDC_T_CHECK2, &c);
    Open([&](cCtrlTestDlg* d) {
        d->AddCtrls(vu);
        d->AddCtrls(vc);
        d->AllDataToCtrl();
    });
    EXPECT_EQ(SendMessageA(Item(IDC_T_CHECK), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(SendMessageA(Item(IDC_T_CHECK2), BM_GETCHECK, 0, 0), BST_CHECKED);
    // 9 is written into both flags first, so the read-back must put back the states shown.
    u = 9;
    c = 9;
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(u, 2);
    EXPECT_EQ(c, 1);
    vc[0].m_Ctrl.SetCheck(0);  // the bound flag is left alone
    EXPECT_EQ(vc[0].m_Ctrl.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(c, 1);
    // A click counts as a value change of the dialog.
    EXPECT_EQ(m_Dlg.IsDataChange(MAKEWPARAM(IDC_T_CHECK2, BN_CLICKED)), IDC_T_CHECK2);
}
