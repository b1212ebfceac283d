// The Windows input source: the keyboard through a window that has the focus, a key
// configuration file read and used, and the path taken when no joystick can be read.
#include "game/shell/input.h"
#include "game/shell/input_source.h"
#include "game/shell/key_config.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

LRESULT CALLBACK KeyWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

void Pump() { PumpQueued(); }

class InputWin32Test : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        SetInputSource(nullptr);
        m_Old = g_KeyConfig;
        WNDCLASSA wc{};
        wc.lpfnWndProc = KeyWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "B4InputTest";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "B4InputTest", "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 240,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        ASSERT_TRUE(TakeFocus(m_hWnd, m_hWnd));
    }
    void TearDown() override {
        for (WORD k : m_Down) SendKey(k, true);
        WaitFor([&] { return Count(m_Down) == 0; }, 5000, Pump);
        DestroyWindow(m_hWnd);
        g_KeyConfig = m_Old;
        ScratchTest::TearDown();
    }
    // Presses the keys; false when this display gives no key state to GetAsyncKeyState.
    bool Press(std::initializer_list<WORD> keys) {
        for (WORD k : keys) {
            SendKey(k, false);
            m_Down.push_back(k);
        }
        return WaitFor([&] { return Count(keys) == keys.size(); }, 2000, Pump);
    }
    // How many of the keys are down, as the game reads them.
    template <class Keys>
    static size_t Count(const Keys& keys) {
        size_t n = 0;
        for (WORD k : keys) n += (GetAsyncKeyState(k) & 0x8000) != 0;
        return n;
    }
    HWND m_hWnd = nullptr;
    KEYCONFIG m_Old{};
    std::vector<WORD> m_Down;
};

TEST_F(InputWin32Test, KeyConfigFileRemapsTheKeyboard) {
    // Button 1 on Q, up on W; written and read back as the game reads it.
    KEYCONFIG kc;
    DefaultKeyConfig(kc);
    kc.Entry[4].nCode = 'Q';
    kc.Entry[2].nCode = 'W';
    kc.bUse = 1;
    ASSERT_TRUE(SaveKeyConfig("KeyConfig.dat", kc));
    ASSERT_EQ(LoadKeyConfig("KeyConfig.dat", g_KeyConfig), 1);
    if (!Press({'Q', 'W', 'Z'})) GTEST_SKIP() << "no key state from SendInput here";
    cInput in;
    EXPECT_EQ(in.Poll(0, 3, 60), 0);
    EXPECT_EQ(in.PollConfig(1, 60), 1);
    EXPECT_EQ(in.m_nButton, 1);  // Q; Z is no longer a button
    EXPECT_EQ(in.m_nDir, kDirUp);
    EXPECT_EQ(in.m_nDirCode, 2);
    // The built-in keys again: Z is button 1, Q nothing.
    DefaultKeyConfig(g_KeyConfig);
    EXPECT_EQ(in.Poll(0, 3, 60), 1);
    EXPECT_EQ(in.m_nButton, 1);
    EXPECT_EQ(in.m_nDir, 0);
    EXPECT_TRUE(KeyHeld('Q'));
    EXPECT_FALSE(KeyHeld(vk::F1));
}

TEST_F(InputWin32Test, NoJoystickWaitsBeforeTheNextRead) {
    JOYINFOEX ji{};
    ji.dwSize = sizeof ji;
    ji.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(0, &ji) == JOYERR_NOERROR) GTEST_SKIP() << "a joystick is present";
    DefaultKeyConfig(g_KeyConfig);
    cInput in;
    EXPECT_EQ(in.Poll(0, 3, 60), 1);
    EXPECT_EQ(in.m_bJoyReady, 0);
    EXPECT_EQ(in.m_nJoyRetry, 120);
    for (int i = 0; i < 120; i++) in.Poll(0, 3, 60);
    EXPECT_EQ(in.m_nJoyRetry, 0);
    in.Poll(0, 3, 60);  // read again, failed again
    EXPECT_EQ(in.m_nJoyRetry, 120);
    JOYSTATE js;
    EXPECT_FALSE(InputSource().ReadJoystick(0, &js));
    EXPECT_FALSE(InputSource().ReadJoystick(16, &js));
}

}  // namespace
