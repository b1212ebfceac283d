// The game's start of its screen with the fallback to DirectDraw, the display report, message
// boxes over the game, and frame pacing on a fake clock.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_dialog.h"
#include "game/graphics/dd_report.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>

namespace {
bool ECHas(const char* text) { return FileText("EC_Test.txt").find(text) != std::string::npos; }
bool ReportHas(const std::string& line) {
    auto lines = ReportLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
bool ReportHasPrefix(const std::string& prefix) {
    for (const std::string& l : ReportLines())
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}
}  // namespace

class StartTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ECLogInit(TRUE, "EC_Test.txt");
    }
    BOOL InitGame(int* pD3D) { return DDInitGame(pD3D, m_hWnd, 32, 0, 1, m_Surface, m_Def, 8); }
};

TEST_F(StartTest, Direct3DStartsWhenTheDriverIsRecentEnough) {
    g_DDTestFaults.nDDIVersion = 0;  // read the driver's own
    int ddi = GetDDIVersion();
    EXPECT_GE(ddi, 9);
    int d3d = 1;
    ASSERT_TRUE(InitGame(&d3d));
    EXPECT_EQ(1, d3d);
    ASSERT_NE(nullptr, lpDTCon);
    EXPECT_EQ(nullptr, lpDDCon);
    EXPECT_NE(std::string::npos, lpDTCon->strTexError.find("System.iniファイルで「Direct3D=0」に変更して"));
    EXPECT_TRUE(ECHas("DDInit成功"));
    EXPECT_EQ(1, g_bD3D);
}

TEST_F(StartTest, FallsBackToDirectDrawOnceForAnOldDriver) {
    g_DDTestFaults.nDDIVersion = 8;
    int d3d = 1;
    ASSERT_TRUE(InitGame(&d3d));
    EXPECT_EQ(0, d3d);
    EXPECT_EQ(nullptr, lpDTCon);
    EXPECT_NE(nullptr, lpDDCon);
    EXPECT_EQ(nullptr, g_lpD3D);
    EXPECT_TRUE(ReportHas("ビデオカードのドライバがDirectX9をサポートしていません！ 8"));
    EXPECT_TRUE(ECHas("DDInit成功"));
    EXPECT_TRUE(IsWindowVisible((HWND)m_hWnd));
    // DirectDraw mode everywhere: a fill takes the DirectDraw path.
    g_Palette[2] = {255, 0, 0, 0};
    DDFillRect(&g_BackBuffer, 0, 0, 4, 4, 2);
    EXPECT_EQ(0xFF0000u, PixelAt(&g_BackBuffer, 1, 1));
}

TEST_F(StartTest, FallsBackWhenNoDeviceCanBeMade) {
    g_DDTestFaults.bFailCreateDevice = 1;
    int d3d = 1;
    ASSERT_TRUE(InitGame(&d3d));
    EXPECT_EQ(0, d3d);
    EXPECT_TRUE(ECHas("CreateDevice Err"));
    EXPECT_EQ(nullptr, g_lpD3D);  // the Direct3D start was released completely
    EXPECT_EQ(nullptr, g_lpD3DDevice);
    EXPECT_NE(nullptr, g_lpDD);
}

TEST_F(StartTest, FailsWhenDirectDrawFailsToo) {
    g_DDTestFaults.bFailCreateDevice = 1;
    HWND gone = CreateWindowA("B4GraphicsTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    int d3d = 1;
    EXPECT_FALSE(DDInitGame(&d3d, gone, 32, 0, 1, m_Surface, m_Def, 8));
    EXPECT_EQ(0, d3d);
    EXPECT_TRUE(ECHas("DDInit失敗"));
}

TEST_F(StartTest, OtherDepthsFailDirect3DWithoutAText) {
    int d3d = 1;
    ASSERT_TRUE(DDInitGame(&d3d, m_hWnd, 24, 0, 1, m_Surface, m_Def, 8));
    EXPECT_EQ(0, d3d);
}

TEST_F(StartTest, DisplayReportOfDirect3D) {
    g_DDTestFaults.nDDIVersion = 0;
    ASSERT_TRUE(Start(1));
    EXPECT_TRUE(ReportDisplayInfo(TRUE));
    EXPECT_TRUE(ReportHas("Mode : Window"));
    EXPECT_TRUE(ReportHas("Bpp : 32"));
    EXPECT_FALSE(ReportHasPrefix("VRAM Total"));
    EXPECT_FALSE(ReportHasPrefix("RR : "));
    EXPECT_TRUE(ReportHasPrefix("TextureMem : "));
    EXPECT_TRUE(ReportHas("---デバイス0"));
    EXPECT_TRUE(ReportHasPrefix("Driver : "));
    EXPECT_TRUE(ReportHasPrefix("DDI : "));
    char size[64];
    snprintf(size, sizeof size, "TextureMaxSize : (%d,%d)", (int)lpDTCon->caps.MaxTextureWidth,
             (int)lpDTCon->caps.MaxTextureHeight);
    EXPECT_TRUE(ReportHas(size));
    EXPECT_TRUE(ReportHasPrefix("TextureMaxBlend : ("));
    EXPECT_TRUE(ReportHasPrefix("RT-SU○ RT-TE"));
    EXPECT_TRUE(ReportHasPrefix("WR-SU"));
    EXPECT_TRUE(ReportHasPrefix("\t"));  // the capability dump
}

TEST_F(StartTest, DisplayReportOfDirectDraw) {
    ASSERT_TRUE(Start(0));
    EXPECT_TRUE(ReportDisplayInfo(TRUE));
    auto lines = ReportLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("Mode : Window", lines[0]);
    EXPECT_EQ("Bpp : 32", lines[1]);
    EXPECT_EQ(0u, lines[2].find("VRAM Total : "));
    EXPECT_EQ(0u, lines[3].find("VRAM Free : "));
    EXPECT_EQ(0u, lines[4].find("RR : "));
    int total = -1, free = -1;
    DDGetVideoMemory(&total, &free);
    EXPECT_GE(total, free);
}

TEST_P(GraphicsTest, MessageBoxesOverTheGame) {
    ASSERT_TRUE(Start(D3D()));
    ECLogInit(TRUE, "EC_Test.txt");
    m_pPlat->answer = mb::IdNo;
    // Window mode: the dialog mode does nothing and the box is the system's.
    EXPECT_TRUE(DDSetDialogMode(TRUE));
    EXPECT_EQ(mb::IdNo, MesBox(nullptr, "本文", "題", mb::YesNo));
    ASSERT_EQ(1u, m_pPlat->boxes.size());
    // Full screen: every box goes through the back end, which ends the open scene first.
    g_nScreenMode = 0;
    if (D3D()) DDBeginScene();
    m_pPlat->answer = mb::IdYes;
    int r = MesBox(nullptr, "続けますか？", "確認", mb::YesNo);
    g_nScreenMode = 1;
    if (r == 0) {
        // The back end refused dialog mode on this display: the box is suppressed and logged.
        EXPECT_TRUE(ECHas("DDMesBox 失敗! 続けますか？, 確認"));
        EXPECT_EQ(1u, m_pPlat->boxes.size());
        return;
    }
    EXPECT_EQ(mb::IdYes, r);
    ASSERT_EQ(2u, m_pPlat->boxes.size());
    EXPECT_EQ("続けますか？", m_pPlat->boxes[1].text);
    EXPECT_EQ("確認", m_pPlat->boxes[1].caption);
    if (D3D()) {
        EXPECT_EQ(0, lpDTCon->bInScene);
    }
}

TEST_P(GraphicsTest, ReleaseLeakIsShown) {
    if (D3D()) return;  // only DirectDraw counts what is left
    ASSERT_TRUE(Start(0));
    IDirectDraw7* dd = g_lpDD;
    dd->AddRef();
    DDEnd();
    ASSERT_EQ(1u, m_pPlat->boxes.size());
    EXPECT_EQ("解放漏れがあります", m_pPlat->boxes[0].text);
    EXPECT_EQ("DirectDraw", m_pPlat->boxes[0].caption);
    EXPECT_EQ(mb::IconError, m_pPlat->boxes[0].type);
    dd->Release();
}

TEST_P(GraphicsTest, FramePacing) {
    ASSERT_TRUE(Start(D3D()));
    DDResetFramePace();
    m_pPlat->now = 1000;
    if (!D3D()) {
        EXPECT_TRUE(DDPresent(60, FALSE, nullptr));  // DirectDraw presents in the frame routine
        EXPECT_TRUE(FramePace(60, FALSE, nullptr));
        EXPECT_EQ(1000u, m_pPlat->now);
        return;
    }
    std::vector<uint32_t> at;
    for (int i = 0; i < 62; i++) {
        ASSERT_TRUE(DDPresent(60, FALSE, nullptr));
        at.push_back(m_pPlat->now);
    }
    EXPECT_EQ(1000u, at[0]);
    EXPECT_EQ(1017u, at[1]);   // due at 1016.67
    EXPECT_EQ(1034u, at[2]);   // due at 1033.33
    EXPECT_EQ(1984u, at[59]);  // the 60th frame is due at start + 983.33
    EXPECT_EQ(1984u, at[60]);  // a new window starts at the present time
    EXPECT_EQ(2001u, at[61]);
    // A late frame is presented at once, and the next ones as soon as each is due.
    m_pPlat->now += 100;
    uint32_t late = m_pPlat->now;
    ASSERT_TRUE(DDPresent(60, FALSE, nullptr));
    EXPECT_EQ(late, m_pPlat->now);
    for (int i = 0; i < 5; i++) ASSERT_TRUE(DDPresent(60, FALSE, nullptr));
    EXPECT_EQ(late, m_pPlat->now);
    // With vertical sync the wrapper leaves the pacing to the present.
    g_bVSync = 1;
    uint32_t before = m_pPlat->now;
    for (int i = 0; i < 3; i++) ASSERT_TRUE(DDPresent(60, FALSE, nullptr));
    EXPECT_EQ(before, m_pPlat->now);
    EXPECT_TRUE(FramePace(0, FALSE, nullptr));
}

TEST_F(StartTest, FrameRateText) {
    ASSERT_TRUE(Start(1));
    // A sheet of 8x16 cells, each a colour of its own.
    cPicture sheet(128, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 128; x++) sheet.at(x, y) = (uint32_t)((y / 16) * 16 << 16 | (x / 8) * 16 << 8 | 0x40);
    PutBitmap24("fps.bmp", sheet);
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "fps.bmp", 1, 32, 0, 0, nullptr, 0, 0, 0, FALSE));
    DDResetFramePace();
    m_pPlat->now = 5000;
    EXPECT_TRUE(FramePace(60, TRUE, &sd));
    // "FPS-Ave ..." from (0, 16): F is cell 6 of row 4, P cell 0 of row 5.
    EXPECT_EQ((uint32_t)(4 * 16 << 16 | 6 * 16 << 8 | 0x40), PixelAt(&g_BackBuffer, 1, 17));
    EXPECT_EQ((uint32_t)(5 * 16 << 16 | 0 << 8 | 0x40), PixelAt(&g_BackBuffer, 9, 17));
    // The second line starts one cell lower: "dwTime_OneSec".
    EXPECT_EQ((uint32_t)(6 * 16 << 16 | 4 * 16 << 8 | 0x40), PixelAt(&g_BackBuffer, 1, 33));
    EXPECT_FALSE(FramePace(60, TRUE, &sd));  // the next frame is not due yet
    DDReleaseSurface(&sd);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, GraphicsTest, ::testing::Values(1, 0), BackEndName);
