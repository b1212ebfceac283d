// Modeless property sheets: pages, current page, closing through the window registry.
#include "tests/common/win32/win_fixture.h"

namespace {

class cTestFrame : public cPropSheet {
public:
    cTestDlg m_Page1, m_Page2;
    static int s_nDeleted;
    cTestFrame(WND_CLASS* parent, cTestFrame** slot)
        : cPropSheet(0, parent, &g_WndList), m_Page1(IDD_PAGE1, parent, 2, &g_WndList),
          m_Page2(IDD_PAGE2, parent, 2, &g_WndList) {
        m_vPage.push_back(&m_Page1);
        m_vPage.push_back(&m_Page2);
        m_lpRegistKey = this;
        g_WndList.Add(this, slot);
        Create();
        SetWindowTextA(m_hSheet, "設定");
    }
    ~cTestFrame() override { s_nDeleted++; }
};
int cTestFrame::s_nDeleted = 0;

class PropSheetTest : public WinTest {};

}  // namespace

TEST_F(PropSheetTest, PagesAndCurrentPage) {
    cTestFrame* frame = nullptr;
    frame = new cTestFrame(&m_Main, &frame);
    ASSERT_NE(frame->m_hSheet, nullptr);
    EXPECT_EQ(frame->m_nMode, 1);
    EXPECT_EQ(frame->GetCurSel(), 0);
    for (DLG_CLASS* p : frame->m_vPage) {
        EXPECT_EQ(p->m_nKind, 2);
        EXPECT_EQ(p->m_nMode, 1);
        EXPECT_EQ(p->m_lpSheet, frame);
        EXPECT_EQ(p->m_hSheet, frame->m_hSheet);
        EXPECT_EQ(p->m_lpParentClass, &m_Main);
    }
    EXPECT_FALSE(GetWindowLongPtrA(frame->m_hSheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    // The first page is bound to its window from its first message on.
    ASSERT_NE(frame->m_Page1.m_hWnd, nullptr);
    ASSERT_FALSE(frame->m_Page1.msgs.empty());
    EXPECT_TRUE(frame->m_Page1.msgs[0].msg == WM_SETFONT || frame->m_Page1.msgs[0].msg == WM_INITDIALOG);
    char text[64] = "";
    GetDlgItemTextA(frame->m_Page1.m_hWnd, IDC_PAGELABEL, text, sizeof text);
    EXPECT_STREQ(text, "一枚目");
    frame->SetCurSel(1);
    EXPECT_TRUE(PumpUntil([&] { return frame->GetCurSel() == 1 && frame->m_Page2.m_hWnd; }));
    EXPECT_EQ(frame->GetCurSel(), 1);
    ASSERT_NE(frame->m_Page2.m_hWnd, nullptr);
    EXPECT_EQ((HWND)SendMessageA(frame->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0), frame->m_Page2.m_hWnd);
    EXPECT_EQ(frame->m_Page2.initListSize, 0);
    frame->PaintCurrent();
    // Disabling the registry reaches the sheet.
    g_WndList.EnableAll(FALSE);
    EXPECT_TRUE(GetWindowLongPtrA(frame->m_hSheet, GWL_STYLE) & WS_DISABLED);
    g_WndList.EnableAll(TRUE);
    EXPECT_FALSE(GetWindowLongPtrA(frame->m_hSheet, GWL_STYLE) & WS_DISABLED);
    // The owner deletes an open frame directly.
    HWND sheet = frame->m_hSheet;
    frame->Destroy(0);
    EXPECT_FALSE(IsWindow(sheet));
    SafeDelete(frame);
    EXPECT_TRUE(g_WndList.m_lSheet.empty());
}

TEST_F(PropSheetTest, ClosingClearsTheOwnersSlot) {
    struct Case { const char* name; UINT msg; WPARAM wParam; LPARAM lParam; };
    Case cases[] = {
        {"cancel button", PSM_PRESSBUTTON, PSBTN_CANCEL, 0},
        {"OK button", PSM_PRESSBUTTON, PSBTN_OK, 0},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, 0},
    };
    // The pre-translation alone, without the loop's look for closed sheets.
    auto preTranslate = [](MSG& m) { return g_WndList.PreTranslate(&m) != 0; };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cTestFrame::s_nDeleted = 0;
        cTestFrame* frame = nullptr;
        frame = new cTestFrame(&m_Main, &frame);
        HWND sheet = frame->m_hSheet;
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(g_WndList.m_lSheet.size(), 1u);
        EXPECT_TRUE(PumpIdle(WndListMsg));
        EXPECT_FALSE(g_WndList.DestroyClosedSheets());
        EXPECT_NE(frame, nullptr);  // open sheets stay
        PostMessageA(sheet, c.msg, c.wParam, c.lParam);
        EXPECT_TRUE(PumpIdle(preTranslate));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
        // A message after the close is the window's, not taken for the closed sheet.
        MSG next = {g_hwnd, WM_NULL, 0, 0};
        EXPECT_FALSE(g_WndList.PreTranslate(&next));
        // The loop's look after a message (or before it waits) deletes the frame, once.
        EXPECT_TRUE(g_WndList.DestroyClosedSheets());
        EXPECT_EQ(frame, nullptr);
        EXPECT_FALSE(g_WndList.DestroyClosedSheets());
        EXPECT_EQ(cTestFrame::s_nDeleted, 1);
        EXPECT_FALSE(IsWindow(sheet));
        EXPECT_TRUE(g_WndList.m_lSheet.empty());
        EXPECT_TRUE(g_WndList.m_lWnd.empty());  // the pages left the registry with the frame
        SafeDelete(frame);
    }
    // Two sheets closed by one message go together; an open one stays.
    cTestFrame::s_nDeleted = 0;
    cTestFrame *a = nullptr, *b = nullptr, *open = nullptr;
    a = new cTestFrame(&m_Main, &a);
    b = new cTestFrame(&m_Main, &b);
    open = new cTestFrame(&m_Main, &open);
    SendMessageA(a->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    SendMessageA(b->m_hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(PumpIdle(preTranslate));
    EXPECT_TRUE(g_WndList.DestroyClosedSheets());
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(cTestFrame::s_nDeleted, 2);
    EXPECT_EQ(g_WndList.m_lSheet.size(), 1u);
    open->Destroy(0);
    SafeDelete(open);
}

TEST_F(PropSheetTest, FrameWithoutItsEntryReportsIt) {
    cRecordingPlatform plat;
    cTestFrame* frame = nullptr;
    frame = new cTestFrame(&m_Main, &frame);
    g_WndList.m_lSheet.clear();
    frame->Destroy(0);
    SafeDelete(frame);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, std::string("ウインドウの破棄に失敗！"));
}
