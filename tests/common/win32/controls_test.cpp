// Controls on a live dialog: the string edit's limits as the user types, text helpers, picture.
#include "tests/common/win32/win_fixture.h"

#include <string>

namespace {

class ControlsTest : public WinTest {
protected:
    // A modeless test dialog whose multi-line edit is bound to m_str with the given block.
    void Open(const CTRL_EDITSTR_DATA& data) {
        m_Edit.m_Data = data;
        m_Dlg.onInit = [this](cTestDlg* p) { p->AddCtrl(m_Edit); };
        m_Dlg.DoModeless(0, TRUE);
        ASSERT_NE(m_Dlg.m_hWnd, nullptr);
        m_hEdit = GetDlgItem(m_Dlg.m_hWnd, IDC_MULTI);
    }
    // Types text at the caret as the user would.
    void Type(const char* text) { SendMessageA(m_hEdit, EM_REPLACESEL, TRUE, (LPARAM)text); }
    std::string Text() {
        char buf[512] = "";
        GetWindowTextA(m_hEdit, buf, sizeof buf);
        return buf;
    }
    int Caret() {
        DWORD s = 0, e = 0;
        SendMessageA(m_hEdit, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
        return (int)e;
    }
    // The dialog is the foreground window and the edit has the focus, where real keys go.
    bool Focused() { return TakeFocus(m_Dlg.m_hWnd, m_hEdit, WndListMsg); }
    // Presses and releases a key through the system's input queue; true when its press was seen
    // as held, and its messages have run.
    bool Stroke(WORD vk) {
        SendKey(vk, false);
        const bool held = PumpUntil([&] { return (GetAsyncKeyState(vk) & 0x8000) != 0; }, 2000);
        SendKey(vk, true);
        const bool up = PumpUntil([&] { return (GetAsyncKeyState(vk) & 0x8000) == 0; }, 2000);
        return PumpIdle(WndListMsg) && held && up;
    }
    void TearDown() override {
        m_Dlg.Destroy();
        WinTest::TearDown();
    }
    std::string m_str;
    CTRL_GROUP<CTRL_EDITSTR_CLASS> m_Edit;
    cTestDlg m_Dlg{IDD_TEST, &m_Main, 1, &g_WndList};
    HWND m_hEdit = nullptr;
};

CTRL_EDITSTR_DATA Block(std::string* s, int bytes, int lineLen, int lines, BOOL dw) {
    CTRL_EDITSTR_DATA d;
    d.Set(IDC_MULTI, s, bytes - 1, dw);
    d.nLineLen = lineLen;
    d.nLineCount = lines;
    return d;
}

}  // namespace

TEST_F(ControlsTest, EnterIsUndoneOnAOneLineEdit) {
    m_str = "abc";
    CTRL_EDITSTR_DATA d;
    d.Set(IDC_MULTI, &m_str, 20, FALSE);
    EXPECT_EQ(d.nByteLimit, 21);
    EXPECT_EQ(d.nLineLen, 0);
    EXPECT_EQ(d.nLineCount, 1);
    Open(d);
    EXPECT_EQ(m_Edit.m_Ctrl.m_nLineLen, 1024);
    EXPECT_EQ(m_Edit.m_Ctrl.m_nType, CTRL_TYPE_EDITSTR);
    EXPECT_EQ(m_Edit.m_Ctrl.m_nEditKind, 2);
    EXPECT_EQ(Text(), "abc");
    SendMessageA(m_hEdit, EM_SETSEL, 3, 3);
    Type("\r\n");
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Caret(), 3);
    Type("d");
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(m_str, "abc");  // the bound string changes only with CtrlToData
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(m_str, "abcd");
}

TEST_F(ControlsTest, ReshapingAsTheUserTypes) {
    struct Case { const char* name; const char* start; int lineLen, lines; BOOL dw; int caret; const char* typed; const char* want; int wantCaret; };
    Case cases[] = {
        {"overflow joins the next line", "abcde\r\nxy", 5, 3, FALSE, 5, "Z", "abcde\r\nZxy", 8},
        {"overflow of the last line opens a line", "abcde", 5, 2, FALSE, 5, "f", "abcde\r\nf", 8},
        {"too many lines undone, the caret left as the edit had it", "ab\r\ncd", 5, 2, FALSE, 2, "\r\n", "ab\r\ncd", 4},
        {"double width counts characters", "あいう", 3, 2, TRUE, -1, "え", "あいう\r\nえ", -1},
        {"paste within the limits", "", 4, 3, FALSE, 0, "wxyz", "wxyz", 4},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        m_Dlg.Destroy();
        m_str = c.start;
        Open(Block(&m_str, 64, c.lineLen, c.lines, c.dw));
        EXPECT_EQ(Text(), c.start);
        // Carets of Shift-JIS texts are byte positions on Windows but character positions under
        // Wine, so those rows type at the end and leave the caret unchecked.
        SendMessageA(m_hEdit, EM_SETSEL, c.caret, c.caret);
        Type(c.typed);
        EXPECT_EQ(Text(), std::string(c.want));
        if (c.wantCaret >= 0) {
            EXPECT_EQ(Caret(), c.wantCaret);
        }
    }
}

TEST_F(ControlsTest, BackspaceJoinOntoAFullLineIsUndone) {
    m_str = "abcde\r\nfg";
    Open(Block(&m_str, 64, 5, 3, FALSE));
    ASSERT_TRUE(Focused());
    SendMessageA(m_hEdit, EM_SETSEL, 7, 7);
    if (!Stroke(VK_BACK)) GTEST_SKIP() << "no key state from SendInput here";
    EXPECT_EQ(Text(), "abcde\r\nfg");
    // A join onto a shorter line stays.
    m_Dlg.Destroy();
    m_str = "abc\r\nfg";
    Open(Block(&m_str, 64, 5, 3, FALSE));
    ASSERT_TRUE(Focused());
    SendMessageA(m_hEdit, EM_SETSEL, 5, 5);
    EXPECT_TRUE(Stroke(VK_BACK));
    EXPECT_EQ(Text(), "abcfg");
}

TEST_F(ControlsTest, ByteLimitOfADoubleWidthEdit) {
    // A limit of b characters reads at most 2b - 2 bytes: whole characters only.
    m_str = "";
    CTRL_EDITSTR_DATA d;
    d.Set(IDC_MULTI, &m_str, 3, TRUE);
    d.nLineLen = 100;
    Open(d);
    EXPECT_EQ(m_Edit.m_Ctrl.ReadMax(), 7);
    Type("あいうえ");
    EXPECT_EQ(Text(), "あいう");
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(m_str, "あいう");
    m_Edit.m_Ctrl.SetText("abcdefgh");
    std::string out;
    m_Edit.m_Ctrl.GetText(out);
    EXPECT_EQ(out, "abcdef");
    m_Edit.m_Ctrl.SetText("aあいう");  // seven bytes: the last character does not fit whole
    m_Edit.m_Ctrl.GetText(out);
    EXPECT_EQ(out, "aあい");
}

TEST_F(ControlsTest, InitialTextLongerThanTheLineIsCut) {
    m_str = "abcdefgh";
    Open(Block(&m_str, 64, 4, 1, FALSE));
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(m_str, "abcdefgh");
}

TEST_F(ControlsTest, TextHelpers) {
    m_str = "";
    CTRL_EDITSTR_DATA d;
    d.Set(IDC_MULTI, &m_str, 4000, FALSE);
    Open(d);
    CTRL_GROUP<CTRL_BUTTON_CLASS> label;
    label.m_Data.Set(IDC_LABEL);
    m_Dlg.ReattachCtrl(label);
    CTRL_CLASS& c = label.m_Ctrl;
    EXPECT_EQ(c.m_nType, CTRL_TYPE_BUTTON);
    c.SetText("表示");
    std::string out;
    c.GetText(out);
    EXPECT_EQ(out, "表示");
    c.AppendText("と編集");
    c.AppendTextf("%d件", 3);
    c.GetText(out);
    EXPECT_EQ(out, "表示と編集3件");
    c.SetString("");
    c.GetText(out);
    EXPECT_EQ(out, "");
    // Read limits never leave half a character.
    std::string big(1021, 'x');
    c.SetText((big + "あい").c_str());
    c.GetText(out);
    EXPECT_EQ(out, big + "あ");
    std::string got;
    GetDlgItemString(m_Dlg.m_hWnd, IDC_LABEL, got, 1024);
    EXPECT_EQ(got, big + "あ");
    EXPECT_EQ(CountChars("ab\r\nあ"), 4);
    EXPECT_TRUE(c.IsEnabled());
    EXPECT_TRUE(c.HasStyle(WS_VISIBLE | WS_CHILD));
    c.Enable(FALSE);
    EXPECT_FALSE(c.IsEnabled());
}

TEST_F(ControlsTest, PictureTakesItsSizeAndABackSurface) {
    struct Case { const char* name; int w, h; bool resized; };
    Case cases[] = {{"template size", 0, 0, false}, {"one zero keeps the template", 0, 40, false}, {"resized", 50, 20, true}};
    m_str = "";
    CTRL_EDITSTR_DATA d;
    d.Set(IDC_MULTI, &m_str, 10, FALSE);
    Open(d);
    HWND h = GetDlgItem(m_Dlg.m_hWnd, IDC_PICTURE);
    RECT tmpl;
    ::GetClientRect(h, &tmpl);
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        CTRL_GROUP<CTRL_PICTURE_CLASS> pic;
        pic.m_Data.Set(IDC_PICTURE, c.w, c.h);
        m_Dlg.ReattachCtrl(pic);
        EXPECT_EQ(pic.m_Ctrl.m_nType, CTRL_TYPE_PICTURE);
        ASSERT_NE(pic.m_Ctrl.m_dsBack.m_lpBits, nullptr);
        EXPECT_EQ(pic.m_Ctrl.m_dsBack.m_nWidth, c.resized ? c.w : tmpl.right);
        EXPECT_EQ(pic.m_Ctrl.m_dsBack.m_nHeight, c.resized ? c.h : tmpl.bottom);
        EXPECT_EQ(pic.m_Ctrl.m_dsBack.m_Bitmap.bmBitsPixel, 32);
        EXPECT_NE(pic.m_Ctrl.m_dsWindow.m_hDC, nullptr);
        if (c.resized) {
            RECT now;
            ::GetClientRect(h, &now);
            EXPECT_EQ(now.right, c.w);
            EXPECT_EQ(now.bottom, c.h);
        }
        // Drawing through the window surface.
        pic.m_Ctrl.m_dsBack.Fill(RGB(0, 0, 255));
        pic.m_Ctrl.m_dsWindow.Blt(0, 0, 10, 10, pic.m_Ctrl.m_dsBack, 0, 0, FALSE);
        CTRL_PICTURE_CLASS copy(pic.m_Ctrl);
        EXPECT_EQ(copy.m_hWnd, pic.m_Ctrl.m_hWnd);
        EXPECT_EQ(copy.m_dsBack.m_hBitmap, nullptr);  // surfaces keep one owner
    }
}

TEST_F(ControlsTest, GroupsCopyAndAssignControls) {
    m_str = "";
    CTRL_EDITSTR_DATA d;
    d.Set(IDC_MULTI, &m_str, 10, FALSE);
    Open(d);
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> buttons(2);
    buttons[0].m_Data.Set(IDC_BUTTON);
    buttons[1].m_Data.Set(IDOK);
    size_t before = m_Dlg.m_vCtrl.size();
    EXPECT_EQ(m_Dlg.AddCtrls(buttons), 2);
    EXPECT_EQ(m_Dlg.ReattachCtrls(buttons), 2);
    EXPECT_EQ(m_Dlg.m_vCtrl.size(), before + 2);  // reattaching adds no entries
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> none;
    EXPECT_EQ(m_Dlg.AddCtrls(none), 0);
    EXPECT_EQ(buttons[1].m_Ctrl.m_wID, IDOK);
    // Assignment takes window, id and tool tip; the target keeps its parent and type.
    CTRL_EDITSTR_CLASS target;
    target.m_strTip = "old";
    CTRL_CLASS& base = target;
    base = buttons[0].m_Ctrl;
    EXPECT_EQ(target.m_wID, IDC_BUTTON);
    EXPECT_EQ(target.m_hWnd, buttons[0].m_Ctrl.m_hWnd);
    EXPECT_EQ(target.m_nType, CTRL_TYPE_EDITSTR);
    EXPECT_EQ(target.m_lpParent, nullptr);
    EXPECT_EQ(target.m_strTip, "");
    CTRL_BUTTON_CLASS copy(buttons[0].m_Ctrl);
    EXPECT_EQ(copy.m_lpParent, &m_Dlg);
    m_Dlg.m_vCtrl.resize(before);
}
