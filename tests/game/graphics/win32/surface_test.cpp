// Surfaces of both back ends: surface tables, palettes read from bitmaps, the transparent
// colour from a file, palette-index maps and the surface containers.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "common/log.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>
#include <cstring>

namespace {
// kKey is the transparent colour that SetUp sets with DDSetTransmit(255, 0, 255).
constexpr uint32_t kKey = 0xFF00FF, kRed = 0xFF0000;

// By default a row is transparent, required, and has size 0, so its size is taken from the file.
DDSURFACEDEF Row(const char* file, int transmit = 1, int optional = 0, int w = 0, int h = 0) {
    DDSURFACEDEF d{};
    snprintf(d.szFileName, sizeof d.szFileName, "%s", file);
    d.bTransmit = transmit;
    d.bOptional = optional;
    d.nWidth = w;
    d.nHeight = h;
    return d;
}

// Matches a whole report line, not a prefix.
bool HasLine(const std::string& line) {
    auto lines = ReportLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

class SurfaceTest : public GraphicsTest {
protected:
    // Each test runs on the back end chosen by the parameter, with magenta as the transparent
    // colour.
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(Start(D3D()));
        DDSetTransmit(255, 0, 255);
    }
};

TEST_P(SurfaceTest, LoadsASurfaceTable) {
    PutBitmap24("pic.bmp", cPicture(12, 6, kRed));
    m_Def[1] = Row("pic.bmp");
    // An "E" row has no file and is created at the given 32x16 size. Direct3D clears it to the
    // transparent colour; DirectDraw leaves 0.
    m_Def[2] = Row("E", 1, 0, 32, 16);
    // Row 3 is optional, so its missing file shows no box. Row 4 is required, so it fails the load
    // and shows one error box.
    m_Def[3] = Row("missing.bmp", 1, 1);
    m_Def[4] = Row("missing.bmp", 1, 0);
    const int first[] = {1, 2, 3};
    EXPECT_TRUE(DDLoadSurfaces(m_Surface, first, 3));
    EXPECT_EQ(12, m_Surface[1].nWidth);
    EXPECT_EQ(kRed, PixelAt(&m_Surface[1], 11, 5));
    EXPECT_EQ(32, m_Surface[2].nWidth);
    EXPECT_EQ(16, m_Surface[2].nHeight);
    EXPECT_EQ(D3D() ? kKey : 0u, PixelAt(&m_Surface[2], 31, 15));
    EXPECT_TRUE(m_pPlat->boxes.empty());
    // Row 1 is loaded a second time.
    const int second[] = {1, 4};
    EXPECT_FALSE(DDLoadSurfaces(m_Surface, second, 2));
    ASSERT_EQ(1u, m_pPlat->boxes.size());
    EXPECT_EQ("missing.bmp の読み込みに失敗！", m_pPlat->boxes[0].text);
    EXPECT_EQ("エラー", m_pPlat->boxes[0].caption);
    // Loading again releases first: the restore list holds each surface once.
    if (D3D()) {
        EXPECT_EQ(1, std::count(g_SurfaceList.begin(), g_SurfaceList.end(), &m_Surface[1]));
    }
}

TEST_P(SurfaceTest, AMissingBitmapIsReported) {
    DDSURFACEDATA sd{};
    // Only Direct3D writes a report line for the missing bitmap.
    EXPECT_EQ(DDCS_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&sd, "none.bmp", 1, 32, 0, 0, nullptr, 0, 0, 0, FALSE));
    if (D3D()) {
        EXPECT_TRUE(HasLine("LoadImage Err none.bmp"));
    }
    // Load and creation errors count as failure, while DDCS_OK and the mirror error count as
    // success.
    EXPECT_FALSE(DDCreateError(DDCS_LOADIMAGE_ERR));
    EXPECT_FALSE(DDCreateError(DDCS_CREATESURFACE_ERR));
    EXPECT_TRUE(DDCreateError(DDCS_OK));
    EXPECT_TRUE(DDCreateError(DDCS_MIRROR_ERR));
    DDReleaseSurface(&sd);
}

TEST_P(SurfaceTest, ReadsThePaletteFromAPicture) {
    // An 8-bit palette picture: rows 8-23 hold the indices 0-255 in order.
    std::vector<uint32_t> colors(256);
    // Entry i has red i, green 255-i and blue 0x80; for example, entry 17 is (17, 238, 0x80).
    for (int i = 0; i < 256; i++) colors[i] = (uint32_t)(i << 16 | (255 - i) << 8 | 0x80);
    std::vector<uint8_t> idx(16 * 24, 0);
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 16; c++) idx[(8 + r) * 16 + c] = (uint8_t)(r * 16 + c);
    PutBitmap8("pal.bmp", 16, 24, idx, colors);
    PALENTRY pal[256] = {};
    EXPECT_TRUE(DDLoadPaletteFromFile(pal, "pal.bmp", 0));
    for (int i : {1, 17, 128, 255}) {
        SCOPED_ROW(i);
        EXPECT_EQ(i, pal[i].peRed);
        EXPECT_EQ(255 - i, pal[i].peGreen);
        EXPECT_EQ(0x80, pal[i].peBlue);
        if (D3D()) {
            // Direct3D also marks each entry with flags 255.
            EXPECT_EQ(255, pal[i].peFlags);
        }
    }
    EXPECT_FALSE(DDLoadPaletteFromFile(pal, "none.bmp", 0));
}

TEST_P(SurfaceTest, TakesTheTransparentColourFromAFile) {
    cPicture p(4, 4, kRed);
    // The colour at (0,0) becomes the transparent colour.
    p.at(0, 0) = 0x00FF80;
    PutBitmap24("key.bmp", p);
    ASSERT_TRUE(DDSetTransmit("key.bmp"));
    if (D3D()) {
        EXPECT_EQ(0x80, lpDTCon->rgbTransmit.rgbtBlue);
        EXPECT_EQ(0xFF, lpDTCon->rgbTransmit.rgbtGreen);
        EXPECT_EQ(0x00, lpDTCon->rgbTransmit.rgbtRed);
        // The opaque form is alpha 0xFF over the colour: 0xFF000000 | 0x00FF80.
        EXPECT_EQ(0xFF00FF80u, lpDTCon->dwTransmitOpaque);
        EXPECT_EQ(0u, lpDTCon->dwTransparent);
    } else {
        EXPECT_EQ(0x00FF80u, g_dwTransmit & 0xFFFFFF);
        EXPECT_EQ(0x80, lpDDCon->rgbKey32.rgbtBlue);
        EXPECT_EQ(0xFF, lpDDCon->rgbKey32.rgbtGreen);
    }
    // The log is opened right before the failing call so the check sees its line.
    ECLogInit(TRUE, "EC_Test.txt");
    EXPECT_FALSE(DDSetTransmit("none.bmp"));
    EXPECT_NE(std::string::npos, FileText("EC_Test.txt").find("none.bmp 作成失敗！"));
}

TEST_P(SurfaceTest, PaletteIndexMap) {
    // Entries 7 and 9 are red and blue, so the red picture maps to 7 and its blue pixel at (3,1)
    // maps to 9.
    g_Palette[7] = {255, 0, 0, 0};
    g_Palette[9] = {0, 0, 255, 0};
    cPicture p(4, 2, kRed);
    p.at(3, 1) = 0x0000FF;
    PutBitmap24("map.bmp", p);
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "map.bmp", 0, 32, 0, 0, nullptr, 1, 0, 0, FALSE));
    const uint8_t* map = DDPalIndexMap(&sd);
    ASSERT_NE(nullptr, map);
    int pitch;
    {
        cSurfaceLock lock(&sd);
        pitch = lock.m_nPitch;
    }
    EXPECT_EQ(7, map[0]);
    // The map uses the surface pitch, so (3,1) is at pitch+3.
    EXPECT_EQ(9, map[pitch + 3]);
    DDReleaseSurface(&sd);
}

TEST_P(SurfaceTest, BitmapSizeCheck) {
    PutBitmap24("big.bmp", cPicture(100, 50));
    int tooLarge = -1;
    EXPECT_TRUE(DDCheckBitmapSize(&tooLarge, "big.bmp", 64, 64));
    // The 100x50 bitmap is too large for 64x64 but fits 100x50 exactly. Under Direct3D the flag
    // stays -1.
    EXPECT_EQ(D3D() ? -1 : 1, tooLarge);  // Direct3D checks nothing
    EXPECT_TRUE(DDCheckBitmapSize(&tooLarge, "big.bmp", 100, 50));
    EXPECT_EQ(D3D() ? -1 : 0, tooLarge);
    // A missing file returns true under Direct3D and false under DirectDraw.
    EXPECT_EQ(D3D() != 0, DDCheckBitmapSize(&tooLarge, "none.bmp", 64, 64) != 0);
}

TEST_P(SurfaceTest, SurfaceContainers) {
    std::vector<DDSURFACEDATA> vSD;
    std::vector<DDSURFACEDEF> vDef;
    // Widths 8 to 13, each with a new definition row added to vDef.
    for (int i = 0; i < 6; i++) ASSERT_TRUE(DDCreateSurfaceVec(vSD, vDef, 8 + i, 8, 1, 0, 0, nullptr));
    ASSERT_EQ(6u, vDef.size());
    EXPECT_EQ(1, vDef[0].bTransmit);
    if (D3D()) {
        // The vector moved its records while it grew; the restore list points at them still.
        for (DDSURFACEDATA& sd : vSD)
            EXPECT_EQ(1, std::count(g_SurfaceList.begin(), g_SurfaceList.end(), &sd));
    }
    EXPECT_EQ(13, vSD[5].nWidth);
    DDReleaseSurfaceVec(vSD);
    std::list<DDSURFACEDATA> lSD;
    std::list<DDSURFACEDEF> lDef;
    ASSERT_TRUE(DDCreateSurfaceList(lSD, lDef, 8, 8, 0, 0, 0, nullptr));
    ASSERT_TRUE(DDCreateSurfaceList(lSD, lDef, 9, 9, 0, 0, 0, nullptr));
    DDSURFACEDATA* second = &lSD.back();
    // A surface is removed together with its definition. A pointer that is not in the list returns
    // false.
    EXPECT_TRUE(DDRemoveSurface(lSD, lDef, second));
    EXPECT_EQ(1u, lSD.size());
    EXPECT_EQ(1u, lDef.size());
    DDSURFACEDATA other{};
    EXPECT_FALSE(DDRemoveSurface(lSD, lDef, &other));
    DDReleaseSurfaceList(lSD);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SurfaceTest, ::testing::Values(1, 0), BackEndName);
