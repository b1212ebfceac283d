// The bound number edit on a live dialog: typed characters for every bound width, the
// up-down's steps, leaving the field, the input method's result, enabling and showing.
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "tests/editor/controls/win32/ctrl_fixture.h"

#include <imm.h>

namespace {

// Types text character by character as the keyboard would, at the caret.
void Type(HWND edit, const char* text) {
    // The cast through unsigned char keeps bytes above 127 from being sign-extended into the
    // WPARAM; lParam 1 is a repeat count of one.
    for (const char* p = text; *p; p++) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
}
void Clear(HWND edit) {
    // Selecting everything and then sending backspace deletes the text through the edit's own key
    // handling, as a user would.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CHAR, VK_BACK, 1);
}

class EditValTest : public CtrlTest {
protected:
    // One edit of type T on IDC_T_EDIT with the up-down IDC_T_SPIN, bound to var.
    template <class T>
    CTRL_EDITVAL_CLASS<T>& Bind(cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<T>>>& v, T* var, T min, T max, T step,
                                WORD edit = IDC_T_EDIT, WORD spin = IDC_T_SPIN) {
        // Set takes the edit id, bound variable, range, up-down id and step; the reference
        // returned points into v and holds only while v keeps its size.
        v.resize(1, CTRL_GROUP<CTRL_EDITVAL_CLASS<T>>());
        v[0].m_Data.Set(edit, var, min, max, spin, step);
        Open([&v](cCtrlTestDlg* d) {
            d->AddCtrls(v);
            d->AllDataToCtrl();
        });
        return v[0].m_Ctrl;
    }
    int Caret(HWND edit) {
        DWORD s = 0, e = 0;
        SendMessageA(edit, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
        // The selection end is the caret position when nothing is selected.
        return (int)e;
    }
    // Sends the WM_NOTIFY that the up-down sends to its dialog; a positive delta steps up.
    void Click(WORD spin, int delta) {
        NMUPDOWN nm = {};
        nm.hdr.hwndFrom = Item(spin);
        nm.hdr.idFrom = spin;
        nm.hdr.code = UDN_DELTAPOS;
        nm.iDelta = delta;
        SendMessageA(m_Dlg.m_hWnd, WM_NOTIFY, spin, (LPARAM)&nm);
    }
    // Sends the EN_KILLFOCUS the edit sends when focus leaves it.
    void KillFocus(WORD edit) { SendMessageA(m_Dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), (LPARAM)Item(edit)); }
};

// Types into a cleared field and checks the text and the value read back.
struct TypeCase { const char* typed; const char* shown; long long value; };

template <class T>
void RunTable(HWND edit, CTRL_EDITVAL_CLASS<T>& c, const TypeCase* cases, size_t n) {
    // Each case starts from a cleared field; values go through long long so that one table type
    // serves every bound width.
    for (size_t i = 0; i < n; i++) {
        SCOPED_TRACE(cases[i].typed);
        Clear(edit);
        Type(edit, cases[i].typed);
        EXPECT_EQ(WindowText(edit), cases[i].shown);
        EXPECT_EQ((long long)c.GetValue(), cases[i].value);
    }
}

}  // namespace

TEST_F(EditValTest, TypedCharactersForEveryWidth) {
    {
        int n = 5;
        cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> v;
        CTRL_EDITVAL_CLASS<int>& c = Bind<int>(v, &n, -1000, 1000, 1);
        HWND edit = Item(IDC_T_EDIT);
        EXPECT_EQ(WindowText(edit), "5");
        // The edit has no ES_NUMBER and the up-down has no UDS_SETBUDDYINT, so the filtering and
        // the number text come from the bound control.
        EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_NUMBER);
        EXPECT_FALSE(GetWindowLongA(Item(IDC_T_SPIN), GWL_STYLE) & UDS_SETBUDDYINT);
        // Letters, spaces and a minus after the first digit are dropped; leading zeros go ("007"
        // shows "7"); a lone "-" stays and reads 0; "." becomes "0"; values past ±1000 show the
        // limit; a non-ASCII digit is dropped.
        const TypeCase cases[] = {
            {"12a3", "123", 123},  {"1-2", "12", 12},  {"007", "7", 7},     {"abc", "", 0},
            {"-", "-", 0},         {"-00", "-0", 0},   {"-12", "-12", -12}, {".", "0", 0},
            {"5000", "1000", 1000}, {"-5000", "-1000", -1000}, {"1 2", "12", 12}, {"１", "", 0},
        };
        RunTable(edit, c, cases, std::size(cases));
        m_Dlg.Destroy();
    }
    // The type's own range clamps before the field's range.
    {
        short s = 0;
        cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<short>>> v;
        CTRL_EDITVAL_CLASS<short>& c = Bind<short>(v, &s, -32768, 32767, 1);
        // The field's range equals short's range, and 99999 shows as 32767.
        const TypeCase cases[] = {{"99999", "32767", 32767}, {"-99999", "-32768", -32768}, {"0042", "42", 42}};
        RunTable(Item(IDC_T_EDIT), c, cases, std::size(cases));
        m_Dlg.Destroy();
    }
    {
        char ch = 0;
        cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<char>>> v;
        CTRL_EDITVAL_CLASS<char>& c = Bind<char>(v, &ch, -128, 127, 1);
        // For char, 300 shows as 127 and -300 as -128.
        const TypeCase cases[] = {{"300", "127", 127}, {"-300", "-128", -128}, {"-7", "-7", -7}};
        RunTable(Item(IDC_T_EDIT), c, cases, std::size(cases));
        m_Dlg.Destroy();
    }
    {
        unsigned char u = 0;
        cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<unsigned char>>> v;
        CTRL_EDITVAL_CLASS<unsigned char>& c = Bind<unsigned char>(v, &u, 0, 255, 1);
        // A minus sign cannot take unsigned char below zero, so "-4" shows "0".
        const TypeCase cases[] = {{"256", "255", 255}, {"-4", "0", 0}, {"200", "200", 200}};
        RunTable(Item(IDC_T_EDIT), c, cases, std::size(cases));
        m_Dlg.AllCtrlToData();
        // The value of the last case, 200, is written back to u.
        EXPECT_EQ(u, 200);
    }
}

TEST_F(EditValTest, MinimumAboveZeroAndLeavingTheField) {
    int n = 20;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> v;
    CTRL_EDITVAL_CLASS<int>& c = Bind<int>(v, &n, 10, 99, 1);
    HWND edit = Item(IDC_T_EDIT);
    Clear(edit);
    EXPECT_EQ(WindowText(edit), "");  // an empty field stays empty while typing
    // An empty field reads as the minimum, 10.
    EXPECT_EQ(c.GetValue(), 10);
    Type(edit, "1");
    // "1" is below the minimum and shows as "10", but the caret stays after the typed digit, so
    // the next "5" makes 150.
    EXPECT_EQ(WindowText(edit), "10");
    EXPECT_EQ(Caret(edit), 1);
    Type(edit, "5");
    EXPECT_EQ(WindowText(edit), "99");  // 150 shown as max
    Clear(edit);
    // Leaving an empty field fills it with the minimum.
    KillFocus(IDC_T_EDIT);
    EXPECT_EQ(WindowText(edit), "10");
    Clear(edit);
    Type(edit, "-");
    EXPECT_EQ(WindowText(edit), "-");
    KillFocus(IDC_T_EDIT);
    EXPECT_EQ(WindowText(edit), "10");  // 0 clamped to the range
    Clear(edit);
    Type(edit, "-");
    m_Dlg.AllDataToCtrl();  // the bound value, not the minus sign
    EXPECT_EQ(WindowText(edit), "20");
}

TEST_F(EditValTest, SpinStepsAndClamps) {
    int n = 5;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> v;
    CTRL_EDITVAL_CLASS<int>& c = Bind<int>(v, &n, 0, 20, 5);
    HWND edit = Item(IDC_T_EDIT);
    struct Case { int delta; const char* shown; };
    // Each click moves by delta times the step of 5 and is clamped to 0 through 20: 20 stays 20,
    // and 15 less 50 shows 0.
    const Case cases[] = {{1, "10"}, {1, "15"}, {1, "20"}, {1, "20"}, {3, "20"}, {-1, "15"}, {-10, "0"}, {-1, "0"}};
    for (const Case& k : cases) {
        Click(IDC_T_SPIN, k.delta);
        EXPECT_EQ(WindowText(edit), k.shown) << k.delta;
    }
    EXPECT_EQ(n, 5);  // the bound value changes only with CtrlToData
    m_Dlg.AllCtrlToData();
    EXPECT_EQ(n, 0);
    // An empty field steps from min when min > 0, else 0; a notification of another id is not ours.
    Clear(edit);
    // The minimum is 0 here, so the empty field steps from 0 to 5.
    Click(IDC_T_SPIN, 1);
    EXPECT_EQ(WindowText(edit), "5");
    // The notification from IDC_T_SPIND does not change this edit.
    Click(IDC_T_SPIND, 1);
    EXPECT_EQ(WindowText(edit), "5");
    // The real up-down, clicked on its upper half, sends its own notification.
    RECT r;
    GetClientRect(Item(IDC_T_SPIN), &r);
    // The point is a quarter of the way down the up-down, in its upper half; Pump runs the
    // notification, which steps 5 up to 10.
    SendMessageA(Item(IDC_T_SPIN), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 4));
    SendMessageA(Item(IDC_T_SPIN), WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 4));
    Pump();
    EXPECT_EQ(WindowText(edit), "10");
    c.SetRange(0, 7);  // a narrowed range shows once OnChange runs
    EXPECT_EQ(WindowText(edit), "10");
    c.OnChange();
    EXPECT_EQ(WindowText(edit), "7");
    // SetRange also gave the up-down the range 0 to 7.
    int lo = -1, hi = -1;
    SendMessageA(Item(IDC_T_SPIN), UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 7);
}

TEST_F(EditValTest, DoublesKeepTheirDigitsUntilTheFieldIsLeft) {
    double d = 0.5;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<double>>> v;
    // A step of 0.1 gives one decimal of precision.
    CTRL_EDITVAL_CLASS<double>& c = Bind<double>(v, &d, -2.5, 3.5, 0.1, IDC_T_EDITD, IDC_T_SPIND);
    HWND edit = Item(IDC_T_EDITD);
    EXPECT_EQ(c.m_nPrecision, 1);
    EXPECT_EQ(WindowText(edit), "0.5");
    Click(IDC_T_SPIND, 1);
    EXPECT_EQ(WindowText(edit), "0.6");
    Clear(edit);
    Type(edit, "0.50");
    // Extra digits stay while typing; leaving the field rewrites the text at the step's precision.
    EXPECT_EQ(WindowText(edit), "0.50");
    KillFocus(IDC_T_EDITD);
    EXPECT_EQ(WindowText(edit), "0.5");
    Clear(edit);
    Type(edit, "9");
    // 9 is past the maximum and shows 3.5.
    EXPECT_EQ(WindowText(edit), "3.5");
    Clear(edit);
    Type(edit, "1.2x6");
    // The letter is dropped, and the second decimal stays until the field is left.
    EXPECT_EQ(WindowText(edit), "1.26");
    m_Dlg.AllCtrlToData();
    EXPECT_DOUBLE_EQ(d, 1.3);  // rounded to the step's decimals
    int lo = 0, hi = 0;
    SendMessageA(Item(IDC_T_SPIND), UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi);
    EXPECT_EQ(lo, -2);  // cut toward zero
    // The up-down holds whole numbers, so the maximum 3.5 becomes 3.
    EXPECT_EQ(hi, 3);
}

TEST_F(EditValTest, InputMethodResultWithoutAContextInsertsNothing) {
    int n = 3;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> v;
    Bind<int>(v, &n, 0, 100, 1);
    HWND edit = Item(IDC_T_EDIT);
    // With no input context, the result message returns 0 and the text stays "3".
    EXPECT_EQ(SendMessageA(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
    EXPECT_EQ(WindowText(edit), "3");
    EXPECT_EQ(SendMessageA(edit, WM_CHAR, 'z', 1), 0);  // swallowed
}

TEST_F(EditValTest, EnableSwitchesBothWindowsShowOnlyTheEdit) {
    int n = 1;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> v;
    Bind<int>(v, &n, 0, 9, 1);
    // EnableCtrl switches both the edit and its up-down.
    EnableCtrl(v, IDC_T_EDIT, FALSE);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_T_EDIT)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_T_SPIN)));
    EnableCtrl(v, IDC_T_EDIT, TRUE);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_T_SPIN)));
    // ShowCtrl hides only the edit; the up-down stays visible.
    ShowCtrl(v, IDC_T_EDIT, FALSE);
    EXPECT_FALSE(Shown(IDC_T_EDIT));
    EXPECT_TRUE(Shown(IDC_T_SPIN));
}

TEST_F(EditValTest, ReattachKeepsOneSubclassAndReopeningSubclassesAgain) {
    int a = 1, b = 2;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> v;
    Bind<int>(v, &a, 0, 9, 1);
    HWND edit = Item(IDC_T_EDIT);
    // After rebinding to b, the reattach shows 2, and the filter still drops "x", so the edit's
    // subclass is still working.
    v[0].m_Data.lpVar = &b;
    m_Dlg.ReattachCtrls(v);
    EXPECT_EQ(WindowText(edit), "2");
    Type(edit, "x");  // still filtered
    EXPECT_EQ(WindowText(edit), "2");
    m_Dlg.Destroy();
    // Destroy restores the edit's window procedure and clears m_lpOldProc.
    EXPECT_EQ(v[0].m_Ctrl.m_lpOldProc, nullptr);
    // Reopening attaches to the new edit window and subclasses it again, so "q" is dropped.
    Open([&](cCtrlTestDlg* d) { d->AddCtrls(v); });
    Clear(Item(IDC_T_EDIT));
    Type(Item(IDC_T_EDIT), "4q");
    EXPECT_EQ(WindowText(Item(IDC_T_EDIT)), "4");
}
