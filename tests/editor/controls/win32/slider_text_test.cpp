// The bound track bar with its companion edit, and text put into and taken out of a string edit.
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/ctrl_slider.h"
#include "tests/editor/controls/win32/ctrl_fixture.h"

TEST_F(CtrlTest, SliderShowsItsPositionInTheCompanion) {
    int red = 40;
    cVector<CTRL_GROUP<CTRL_SLIDER_CLASS>> v(1);
    v[0].m_Data.Set(IDC_T_SLIDER, &red, 0, 255, 30, 1, IDC_T_SLIDEREDIT);
    Open([&](cCtrlTestDlg* d) {
        d->AddCtrls(v);
        d->AllDataToCtrl();
    });
    CTRL_SLIDER_CLASS& s = v[0].m_Ctrl;
    HWND bar = Item(IDC_T_SLIDER), edit = Item(IDC_T_SLIDEREDIT);
    EXPECT_EQ(m_Dlg.m_vCtrl.size(), 1u);  // the companion is reached through the slider only
    EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0), 255);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPAGESIZE, 0, 0), 30);
    EXPECT_EQ(s.GetPos(), 40);
    EXPECT_EQ(WindowText(edit), "40");

    // Each step of the thumb shows in the edit; the bound value changes with CtrlToData.
    SendMessageA(bar, TBM_SETPOS, TRUE, 100);
    SendMessageA(m_Dlg.m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 100), (LPARAM)bar);
    EXPECT_EQ(WindowText(edit), "100");
    SendMessageA(bar, WM_KEYDOWN, VK_NEXT, 0);  // a page: the track bar reports it itself
    Pump();
    EXPECT_EQ(s.GetPos(), 130);
    EXPECT_EQ(WindowText(edit), "130");
    EXPECT_EQ(red, 40);
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(red, 130);

    // A value outside the range: both at the nearest end, and that end is stored.
    red = 300;
    m_Dlg.AllDataToCtrl();
    EXPECT_EQ(s.GetPos(), 255);
    EXPECT_EQ(WindowText(edit), "255");
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(red, 255);

    EnableCtrl(v, IDC_T_SLIDER, FALSE);
    EXPECT_FALSE(IsWindowEnabled(bar));
    EXPECT_FALSE(IsWindowEnabled(edit));
}

TEST_F(CtrlTest, StringEditTextIsCutToItsLimit) {
    std::string str = "abc";
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> v(1);
    v[0].m_Data.Set(IDC_T_STR, &str, 6, FALSE);
    Open([&](cCtrlTestDlg* d) {
        d->AddCtrls(v);
        d->AllDataToCtrl();
    });
    CTRL_EDITSTR_CLASS& e = v[0].m_Ctrl;
    e.SetText("0123456789");
    std::string out;
    e.GetText(out);
    EXPECT_EQ(out, "012345");
    EXPECT_EQ(WindowText(Item(IDC_T_STR)), "012345");
    EXPECT_EQ(str, "abc");
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(str, "012345");

    // Double width: the limit counts characters.
    v[0].m_Data.Set(IDC_T_STR, &str, 3, TRUE);
    m_Dlg.ReattachCtrls(v);
    e.SetText("あいうえお");
    e.GetText(out);
    EXPECT_EQ(out, "あいう");
}
