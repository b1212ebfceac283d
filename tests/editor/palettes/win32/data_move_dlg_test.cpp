// The palette data-move dialog under Wine, driven with real keys and clicks: the range, target
// and mode typed and chosen, the question about changed references declined and then accepted.
#include "common/message_box.h"
#include "data/palette_lists.h"
#include "editor/core/globals.h"
#include "editor/palettes/app/data_move_res.h"
#include "editor/palettes/data_move_dlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/driven_dlg.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/test_platform.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

using cTestPlatform = cMainWndPlatform;

using cDrivenMoveDlg = cDrivenDlg<cEdDataMoveDlg>;

// The messages of the running dialog go through its dialog manager, as in its modal loop.
MsgFilter DialogKeys(HWND dlg) {
    return [dlg](MSG& m) { return IsWindow(dlg) && IsDialogMessageA(dlg, &m); };
}

bool Settle(HWND dlg, WORD vk, bool down) {
    const bool seen = WaitFor([&] { return ((GetAsyncKeyState(vk) & 0x8000) != 0) == down; }, 2000,
                              [&] { PumpQueued(DialogKeys(dlg)); });
    return PumpIdle(DialogKeys(dlg)) && seen;
}

bool Key(HWND dlg, WORD vk) {
    SendKey(vk, false);
    const bool down = Settle(dlg, vk, true);
    SendKey(vk, true);
    return Settle(dlg, vk, false) && down;
}

// Replaces the focused edit's number with another, key by key.
bool TypeNumber(HWND dlg, char digit) {
    return Key(dlg, VK_END) && Key(dlg, VK_BACK) && Key(dlg, VK_BACK) && Key(dlg, (WORD)digit);
}

// A real left click in the middle of a control, once the pointer is there.
bool Click(HWND dlg, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dlg, id), &r);
    const POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    in[0].mi.dx = (LONG)((at.x * 65535) / (w - 1));
    in[0].mi.dy = (LONG)((at.y * 65535) / (h - 1));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, in, sizeof in[0]);
    const bool there = WaitFor(
        [&] {
            POINT p;
            return GetCursorPos(&p) && WindowFromPoint(p) == GetDlgItem(dlg, id);
        },
        2000, [&] { PumpQueued(DialogKeys(dlg)); });
    SendInput(2, in + 1, sizeof in[0]);
    return Settle(dlg, VK_LBUTTON, false) && there;
}

std::string Text(HWND dlg, int id) {
    char buf[64] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

cEdBlock Named(const char* name) {
    cEdBlock b;
    b.m_szName.Set(name);
    b.m_nGraphic = 1;
    return b;
}

std::string Names(const cVector<cEdBlock>& v) {
    std::string s;
    for (size_t i = 1; i < v.size(); i++) s += v[i].m_szName.c_str();
    return s;
}

class DataMoveDlgTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    HWND main = nullptr;
    PALETTE_LISTS oldCommon;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateWindowExA(0, "STATIC", "root", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        plat = new cTestPlatform;
        plat->main = main;
        oldCommon = g_CommonPaletteLists;
        g_CommonPaletteLists = {&g_CommonPalette.m_vBlock, &g_CommonPalette.m_vChara, &g_CommonPalette.m_vItem};
        g_EdState.Reset();
        g_Stage = cEdStage();
        ASSERT_TRUE(g_Stage.SetSize(20, 15, 0, 0));
        cVector<cEdBlock>& common = g_CommonPalette.m_vBlock;
        common.assign(1, cEdBlock());
        for (const char* n : {"A", "B", "C", "D", "E"}) common.push_back(Named(n));
        // A stage entry that takes its name from common entry 3.
        g_Stage.m_vPltBlock.assign(2, cEdBlock());
        cEdBlock& child = g_Stage.m_vPltBlock[1];
        child = Named("p");
        child.m_nInheritKind = kInheritCommon;
        child.m_nInheritIndex = 3;
        child.m_bbInherit.assign(kBlockInheritGroups, 0);
        child.m_bbInherit[0] = 1;
        child.ApplyInherit();
    }
    void TearDown() override {
        g_CommonPalette.m_vBlock.clear();
        g_CommonPaletteLists = oldCommon;
        g_Stage = cEdStage();
        g_EdState.Reset();
        DestroyWindow(main);
        delete plat;
        ScratchTest::TearDown();
    }
};

TEST_F(DataMoveDlgTest, MovesTheTypedRangeAfterAskingAboutTheReferencesItChanges) {
    ASSERT_EQ(g_Stage.m_vPltBlock[1].m_szName, cString("C"));
    plat->answer = mb::IdNo;
    bool drove = false, targetOff = false, targetOn = false, stayed = false;
    std::string reached;  // the last step that was taken
    cDrivenMoveDlg dlg(IDD_DATA_MOVE, nullptr, 1, &g_WndList, &g_CommonPalette.m_vBlock, nullptr, nullptr, 0, 0, 100,
                       100);
    dlg.endIfLeftOpen = true;
    dlg.steps = [&](HWND h) {
        const HWND target = GetDlgItem(h, IDC_DM_TARGET);
        // The modal loop would show it only once its queue is empty.
        ShowWindow(h, SW_SHOW);
        reached = "focus";
        if (!TakeFocus(h, GetDlgItem(h, IDC_DM_FIRST), DialogKeys(h))) return;
        reached = "typing";
        // 2 ～ 3 番を 5 番へ.
        if (!TypeNumber(h, '2') || !Key(h, VK_TAB) || !TypeNumber(h, '3') || !Key(h, VK_TAB) ||
            !TypeNumber(h, '5') || !Key(h, VK_TAB))
            return;
        reached = "typed " + Text(h, IDC_DM_FIRST) + "," + Text(h, IDC_DM_LAST) + "," + Text(h, IDC_DM_TARGET);
        if (Text(h, IDC_DM_FIRST) != "2" || Text(h, IDC_DM_LAST) != "3" || Text(h, IDC_DM_TARGET) != "5") return;
        reached = "mode";
        // 削除 asks for no target; back to 移動.
        if (!Key(h, VK_DOWN) || !Key(h, VK_DOWN)) return;
        targetOff = !IsWindowEnabled(target);
        if (!Key(h, VK_UP) || !Key(h, VK_UP)) return;
        targetOn = IsWindowEnabled(target) != 0;
        // Declined: nothing moves and the dialog stays for another choice.
        reached = "first OK";
        if (!Click(h, IDC_DM_OK)) return;
        reached = "second OK";
        stayed = IsWindowVisible(h) && plat->boxes.size() == 1 && Names(g_CommonPalette.m_vBlock) == "ABCDE";
        plat->answer = mb::IdYes;
        drove = Click(h, IDC_DM_OK);
    };
    const int r = dlg.DoModal(0);
    EXPECT_TRUE(drove) << reached;
    EXPECT_TRUE(targetOff);
    EXPECT_TRUE(targetOn);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(Names(g_CommonPalette.m_vBlock), "ADBCE");
    ASSERT_EQ(plat->boxes.size(), 2u);
    EXPECT_THAT(plat->boxes[0].text, ::testing::HasSubstr("パレットデータの継承：1 個"));
    EXPECT_THAT(plat->boxes[0].text, ::testing::HasSubstr("配置済みのオブジェクト：0 個"));
    // The stage entry keeps its number, which now names B.
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_nInheritIndex, 3);
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_szName, cString("B"));
    EXPECT_EQ(g_EdState.m_bCommonModified, 1);
    EXPECT_EQ(g_EdState.m_bStageModified, 0);
}

}  // namespace
