// Lost devices and lost surfaces: everything comes back, blank surfaces are flagged for redraw.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "common/log.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>

namespace {
// kKey is the colour that SetUp passes to DDSetTransmit(255, 0, 255), written as 0xRRGGBB. kRed
// and kBlue are the two colours of pic.bmp.
constexpr uint32_t kKey = 0xFF00FF, kRed = 0xFF0000, kBlue = 0x0000FF;

// A font as the recovery sees it: it counts what it is told.
struct cCountingFont : cDeviceFont {
    // Tests read these counters to see how often the recovery reported a loss and how often it
    // asked for a restore.
    int lost = 0, restored = 0;
    // The comma expression counts the call and then returns 0 to the recovery.
    long OnLostDevice() override { return ++lost, 0; }
    void Restore() override { restored++; }
};

// Searches the whole log file that SetUp opens with ECLogInit, so any line written earlier in the
// test also counts.
bool ECHas(const char* text) { return FileText("EC_Test.txt").find(text) != std::string::npos; }
}  // namespace

class RestoreTest : public GraphicsTest {
protected:
    // The counting font goes into g_FontList so the recovery notifies it. pic.bmp is 8x4 red with
    // a blue pixel at (0,0), so a reload can be told apart from a blank surface.
    void SetUp() override {
        GraphicsTest::SetUp();
        ECLogInit(TRUE, "EC_Test.txt");
        g_FontList.push_back(&m_Font);
        cPicture p(8, 4, kRed);
        p.at(0, 0) = kBlue;
        PutBitmap24("pic.bmp", p);
    }
    // g_FontList holds a pointer to m_Font, which dies with the fixture, so the list is emptied
    // before the base class tears down.
    void TearDown() override {
        g_FontList.clear();
        GraphicsTest::TearDown();
    }
    cCountingFont m_Font;
};

TEST_F(RestoreTest, Direct3DDeviceLossRebuildsEverySurface) {
    ASSERT_TRUE(Start(1));
    DDSetTransmit(255, 0, 255);
    // pic and mirrored are loaded from the file; mirrored passes 4 where pic passes 0. blank is a
    // video-memory render target with no file behind it, and sys lives in system memory.
    DDSURFACEDATA pic{}, blank{}, sys{}, mirrored{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&pic, "pic.bmp", 1, 32, 0, 0, nullptr, 0, 0, 0, FALSE));
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&mirrored, "pic.bmp", 0, 32, 0, 0, nullptr, 0, 4, 0, FALSE));
    ASSERT_TRUE(DDCreateSurface(&blank, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
    ASSERT_TRUE(DDCreateSurface(&sys, 16, 16, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, FALSE));
    DDFillRGB(&blank, 0xFF0000FF);
    DDFillRGB(&sys, 0xFF00FF00);
    // The test keeps the system texture pointer to prove that the same object survives the loss.
    IDirect3DTexture9* sysTexture = sys.lpDT->lpTexture;

    // With these faults present, the first present fails and the first DDRestoreSurface finds the
    // device not resettable. The second attempt succeeds.
    g_DDTestFaults.bDeviceLost = 1;
    g_DDTestFaults.nNotResettable = 1;
    EXPECT_FALSE(DDPresent(60, FALSE, nullptr));
    // Not resettable yet: everything of the video memory is let go, and the call fails.
    EXPECT_FALSE(DDRestoreSurface());
    EXPECT_TRUE(ECHas("復旧失敗…リセット可能な状態ではありません…"));
    EXPECT_EQ(nullptr, pic.lpDT->lpTexture);
    EXPECT_EQ(nullptr, blank.lpDT->lpTexture);
    EXPECT_EQ(sysTexture, sys.lpDT->lpTexture);  // system memory survives a lost device
    // The font has been told of the loss once and has not been restored.
    EXPECT_EQ(1, m_Font.lost);
    EXPECT_EQ(0, m_Font.restored);
    EXPECT_FALSE(DDPresent(60, FALSE, nullptr));

    EXPECT_TRUE(DDRestoreSurface());
    // The loss count rises to 2 because the second attempt notifies the fonts again before the
    // single restore.
    EXPECT_EQ(2, m_Font.lost);
    EXPECT_EQ(1, m_Font.restored);
    // A successful restore clears the fault flag, so later presents work.
    EXPECT_EQ(0, g_DDTestFaults.bDeviceLost);
    // Both corners match pic.bmp, so the texture was reloaded from its file.
    EXPECT_EQ(kBlue, PixelAt(&pic, 0, 0));
    EXPECT_EQ(kRed, PixelAt(&pic, 7, 3));
    // The blue pixel written at x=0 reads back at x=3 after the reload, so the mirroring is
    // applied again.
    EXPECT_EQ(kBlue, PixelAt(&mirrored, 3, 0));  // cells mirrored again
    EXPECT_EQ(0, pic.bLost);
    EXPECT_EQ(1, blank.bLost);                     // its owner redraws it
    int alpha = -1;
    // 0xFF00FF with alpha 255 is the transparent colour, opaque, which is the content of a freshly
    // created surface.
    EXPECT_EQ(kKey, PixelAt(&blank, 1, 1, &alpha));  // cleared like a new surface
    EXPECT_EQ(255, alpha);
    // The virtual back buffer has no file either, so it is flagged for redraw.
    EXPECT_EQ(1, g_VirBackBuffer.bLost);
    for (const char* line : {"Restore In", "a-", "a", "Restore Out", "Font i = 0",
                             "lpSD->szSurfaceType = OffScreenFromFile lpSD->szFileName = pic.bmp Size = (8,4)"})
        EXPECT_TRUE(ECHas(line)) << line;
    // The device draws and presents again.
    EXPECT_TRUE(DDPresent(60, FALSE, nullptr));
    // Palette entry 2 is red, and DDFillRect fills with that index.
    g_Palette[2] = {255, 0, 0, 0};
    DDFillRect(&g_BackBuffer, 0, 0, 4, 4, 2);
    // A transparent blit at (10,10) puts pic's blue (0,0) pixel at (10,10) of the back buffer.
    DDBlt(&g_BackBuffer, 10, 10, 8, 4, &pic, 0, 0, kBltTransmit);
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 1, 1));
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 10, 10));
    for (DDSURFACEDATA* sd : {&pic, &blank, &sys, &mirrored}) DDReleaseSurface(sd);
}

// DirectDraw back end. Row 1 comes from pic.bmp, row 2 is an 8x8 surface with no file ("E"), and
// row 3 is a system-memory copy of row 2.
TEST_F(RestoreTest, DirectDrawLostSurfacesAreReloaded) {
    ASSERT_TRUE(Start(0));
    snprintf(m_Def[1].szFileName, 260, "pic.bmp");
    snprintf(m_Def[2].szFileName, 260, "E");
    m_Def[2].nWidth = m_Def[2].nHeight = 8;
    m_Def[3] = m_Def[2];
    m_Def[3].bSystemMemory = 1;
    const int rows[] = {1, 2, 3};
    ASSERT_TRUE(DDLoadSurfaces(m_Surface, rows, 3));
    // Green marks the surface, so a reload shows up as the file's colours coming back.
    DDFillRGB(&m_Surface[1], 0x00FF00);  // what a lost surface may hold
    // With nothing lost, DDRestore reloads nothing and does not restore fonts.
    EXPECT_TRUE(DDRestore());             // nothing is lost yet
    EXPECT_EQ(0x00FF00u, PixelAt(&m_Surface[1], 0, 0));
    EXPECT_EQ(0, m_Font.restored);
    // From here the surfaces report themselves lost to DDRestore.
    g_DDTestFaults.bLoseSurfaces = 1;
    EXPECT_TRUE(DDRestore());
    // (0,0) blue and (1,0) red: row 1 was reloaded from pic.bmp.
    EXPECT_EQ(kBlue, PixelAt(&m_Surface[1], 0, 0));
    EXPECT_EQ(kRed, PixelAt(&m_Surface[1], 1, 0));
    EXPECT_EQ(0, m_Surface[1].bLost);
    // Row 2 has no file to reload from, so it is flagged for its owner to redraw.
    EXPECT_EQ(1, m_Surface[2].bLost);
    EXPECT_EQ(0, m_Surface[3].bLost);  // system memory is never lost
    // Fonts are restored once, and only when something was lost.
    EXPECT_EQ(1, m_Font.restored);
}

// Each back end's recovery call, made on the other back end, returns true and only logs. DDLock
// under Direct3D returns false and logs.
TEST_F(RestoreTest, EachRecoveryBelongsToOneBackEnd) {
    ASSERT_TRUE(Start(0));
    EXPECT_TRUE(DDRestoreSurface());
    EXPECT_TRUE(ECHas("DDではDDRestoreSurfaceは未対応"));
    DDEnd();
    ASSERT_TRUE(Start(1));
    EXPECT_TRUE(DDRestore());
    EXPECT_TRUE(ECHas("D3DではDDRestoreは未対応"));
    DDSURFACEDATA sd{};
    ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 0, 0, 0, nullptr, FALSE));
    void* bits = nullptr;
    // DDLock receives this buffer as a description area. The test reads nothing from it.
    uint8_t desc[256];
    EXPECT_FALSE(DDLock(&sd, desc, &bits, 32));
    EXPECT_TRUE(ECHas("D3DではDDLockは未対応"));
    DDReleaseSurface(&sd);
}
